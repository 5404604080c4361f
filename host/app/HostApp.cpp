/*
 * Runs the host's life cycle. Startup registers the host's own classes, the load functions add
 * plug-ins, StartSession makes the session with its workspace and service providers, and
 * EndSession and Shutdown take these down again. The workspace lives in a database that is filled
 * from a file at the start and written back under a lock, and only while the file still holds the
 * bytes that were read. File-level variables carry this state from one function to the next.
 * Plug-ins have to be loaded before StartSession, because the provider list is built there from
 * the classes registered by then.
 */
#include "host/app/HostApp.h"
#include "host/app/ImportReport.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "host/app/DisplayPrefs.h"
#include "host/app/PlacePrefs.h"
#include "host/app/WorkspaceLock.h"
#include "host/app/WorkspaceStyles.h"
#include "host/app/HostFolders.h"
#include "host/app/Resources.h"
#include "host/app/ServiceRegistry.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/document/Documents.h"
#include "host/files/StreamUtil.h"
#include "host/objmodel/HostIDs.h"
#include "host/objmodel/HostRegistration.h"
#include "host/scripting/Scripting.h"
#include "host/text/StringTables.h"
#include "host/ui/Dialogs.h"

namespace host {
void RegisterStreamClasses(IObjectModel* om);
void RegisterCommandClasses(IObjectModel* om);
void RegisterUnitClasses(IObjectModel* om);
void ResetCommandState();
}  // namespace host

namespace {

std::vector<LoadedPlugin> gPlugins;
ISession* gSession = nullptr;    // one reference, held from StartSession to EndSession
IDataBase* gWorkspaceDB = nullptr;
std::string gWorkspaceFile;
std::string gWorkspaceReadError;  // why the file could not be read at the start
// The workspace file's bytes as this session read them (none: there was no file), and the
// workspace as it was written right after that: a save checks the one against the file and
// the other against the workspace now.
std::optional<std::vector<uint8>> gWorkspaceReadBytes;
std::vector<uint8> gWorkspaceBaseline;
bool gWorkspaceSaveRefused = false;  // another command changed the file since it was read
// May be null. Save calls it with true before it checks and replaces the file, and with false when
// it leaves.
void (*gWorkspaceSaveGuard)(bool saving) = nullptr;
IPMUnknown* gUtils = nullptr;    // the utilities object's boss, likewise
PMLocaleId gLocale;
bool gStarted = false;

class Workspace : public CPMUnknown<IWorkspace> {
public:
    using CPMUnknown<IWorkspace>::CPMUnknown;
    int32 GetKind() const override { return 1; }
};

class Session : public CPMUnknown<ISession> {
public:
    using CPMUnknown<ISession>::CPMUnknown;
    IWorkspace* QueryWorkspace() const override
    {
        if (fWorkspace) fWorkspace->AddRef();
        return fWorkspace.get();
    }
    void SetWorkspace(IWorkspace* workspace) override
    {
        // Counted before reset lets go of the old object, so that setting the same workspace again
        // cannot drop its last reference in between.
        if (workspace) workspace->AddRef();
        fWorkspace.reset(workspace);
    }

private:
    InterfacePtr<IWorkspace> fWorkspace;
};

// One object per provider class, made when the session starts, in class order.
class ServiceRegistry : public CPMUnknown<IServiceRegistry> {
public:
    using CPMUnknown<IServiceRegistry>::CPMUnknown;
    ~ServiceRegistry() override { Clear(); }

    // Appends to the list, so Clear has to run before another Build. A class whose object cannot
    // be made is left out without a message.
    void Build()
    {
        IObjectModel* om = GetObjectModelInstance();
        for (ClassID c : om->AllClasses()) {
            const BossClassDef* def = om->FindClass(c);
            if (!def || !def->service.IsValid()) continue;
            if (IPMUnknown* provider = om->CreateObject(c, IID_IPMUNKNOWN))
                fProviders.push_back({def->service, provider});
        }
    }
    void Clear()
    {
        for (auto& p : fProviders) p.object->Release();
        fProviders.clear();
    }

    int32 GetServiceProviderCount(ServiceID service) const override
    {
        return int32(std::count_if(fProviders.begin(), fProviders.end(),
                                   [&](const Provider& p) { return p.service == service; }));
    }
    IPMUnknown* QueryNthServiceProvider(ServiceID service, int32 n) const override
    {
        // n goes down only at a provider of the wanted service, since && stops at the first false
        // operand. With providers of services A, B, A and n = 1 for A, the first takes n to 0, B
        // leaves it alone and the third is answered. A negative n finds nothing.
        for (const auto& p : fProviders)
            if (p.service == service && n-- == 0) {
                p.object->AddRef();
                return p.object;
            }
        return nullptr;
    }
    IPMUnknown* QueryServiceProviderByClassID(ServiceID service, ClassID provider) const override
    {
        for (const auto& p : fProviders)
            if (p.service == service && ::GetClass(p.object) == provider) {
                p.object->AddRef();
                return p.object;
            }
        return nullptr;
    }

private:
    struct Provider {
        ServiceID service;
        IPMUnknown* object;
    };
    std::vector<Provider> fProviders;
};

void RegisterAppClasses(IObjectModel* om)
{
    using namespace host;
    RegisterHostImplementation<Session>(om, kSessionImpl);
    RegisterHostImplementation<Workspace>(om, kWorkspaceImpl);
    RegisterHostImplementation<ServiceRegistry>(om, kServiceRegistryImpl);
    // Registry, display preferences and import report sit on the session's own object, so code
    // that holds gSession reaches them by QueryInterface.
    om->RegisterClass({kSessionBoss, kInvalidClass, "kSessionBoss", kHostPluginID,
                       {{IID_ISESSION, kSessionImpl}, {IID_ISERVICEREGISTRY, kServiceRegistryImpl},
                        {IID_ISUBJECT, kSubjectImpl}, {IID_IDISPLAYPERFORMANCEPREFS, kDisplayPerformancePrefsImpl},
                        {IID_IIMPORTREPORT, kImportReportImpl}},
                       {}});
    RegisterDisplayPrefsClasses(om);
    RegisterImportReportClasses(om);
    om->RegisterClass({kWorkspaceBoss, kInvalidClass, "kWorkspaceBoss", kHostPluginID,
                       {{IID_IWORKSPACE, kWorkspaceImpl}, {IID_ISUBJECT, kSubjectImpl}}, {}});
    RegisterWorkspaceStyleClasses(om);
    RegisterPlacePrefsClasses(om);
    om->RegisterClass({kUtilsBoss, kInvalidClass, "kUtilsBoss", kHostPluginID, {}, {}});
}

// The resources are installed first because they supply the name and id that Load and the error
// texts use. The library handle stays the caller's to close until this answers true.
bool StartPlugin(LoadedPlugin lp, GetPlugInProc getPlugIn, std::string* error)
{
    PluginResources res;
    if (!Resources::Install(lp.resourcePath, &res, error)) return false;
    lp.name = res.name;
    lp.id = res.id;
    lp.plugIn = getPlugIn ? getPlugIn() : nullptr;
    if (!lp.plugIn) {
        if (error) *error = lp.name + ": GetPlugIn answered no plug-in";
        return false;
    }
    // Refused implementations do not stop the plug-in: the result is still true, so error can hold
    // a text after a success.
    if (!lp.plugIn->Load(lp.id) && error) *error = lp.name + ": some implementations were refused";
    gPlugins.push_back(lp);
    return true;
}

}  // namespace

ISession* GetExecutionContextSession() { return gSession; }

// Null outside a session; otherwise the caller owns the reference it gets.
IPMUnknown* QuerySessionPreferences(PMIID interfaceID)
{
    return gSession ? gSession->QueryInterface(interfaceID) : nullptr;
}

namespace UtilsBoss {
IPMUnknown* QueryUtils(PMIID interfaceID) { return gUtils ? gUtils->QueryInterface(interfaceID) : nullptr; }
}  // namespace UtilsBoss

namespace WLocaleSetting {
PMLocaleId GetLocale() { return gLocale; }
void SetLocale(const PMLocaleId& locale) { gLocale = locale; }
}  // namespace WLocaleSetting

namespace HostApp {

void Startup()
{
    // Keeps the classes from being registered twice; Shutdown clears the flag, so the host can
    // start again.
    if (gStarted) return;
    gStarted = true;
    IObjectModel* om = GetObjectModelInstance();
    host::RegisterStreamClasses(om);
    host::RegisterCommandClasses(om);
    host::RegisterUnitClasses(om);
    host::RegisterDocumentClasses(om);
    host::RegisterScriptingClasses(om);
    RegisterAppClasses(om);
    host::ui::RegisterUIClasses(om);
}

bool LoadPlugin(const std::string& libraryPath, std::string* error)
{
    namespace fs = std::filesystem;
    fs::path lib(libraryPath);
    LoadedPlugin lp;
    lp.libraryPath = libraryPath;
    // The resources lie beside the library under its stem: /p/Foo.so goes with
    // /p/Foo.resources.json.
    lp.resourcePath = (lib.parent_path() / (lib.stem().string() + ".resources.json")).string();
    // RTLD_NOW makes an unresolved symbol fail here instead of at some later call. RTLD_LOCAL
    // keeps the symbols apart, as each library exports a GetPlugIn of its own.
    void* handle = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error) *error = dlerror();
        return false;
    }
    auto getPlugIn = reinterpret_cast<GetPlugInProc>(dlsym(handle, "GetPlugIn"));
    if (!getPlugIn) {
        if (error) *error = libraryPath + ": no GetPlugIn";
        dlclose(handle);
        return false;
    }
    // Must be set before StartPlugin, which stores a copy of lp; Shutdown closes the library
    // through the handle in that copy.
    lp.handle = handle;
    if (!StartPlugin(lp, getPlugIn, error)) {
        dlclose(handle);
        return false;
    }
    return true;
}

// For a plug-in that is linked into the host: no library is opened here, so no handle is recorded
// to be closed later.
bool LoadLinkedPlugin(GetPlugInProc getPlugIn, const std::string& resourcePath, std::string* error)
{
    LoadedPlugin lp;
    lp.resourcePath = resourcePath;
    return StartPlugin(lp, getPlugIn, error);
}

int32 LoadPluginFolder(const std::string& folder, std::vector<std::string>* errors)
{
    namespace fs = std::filesystem;
    HostFolders::SetPlugInsFolder(folder);
    std::vector<std::string> libs;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".so") libs.push_back(e.path().string());
    if (ec && errors) errors->push_back(folder + ": " + ec.message());
    // A directory iterator promises no order. Sorting fixes the load order, and with it the
    // reverse order in which Shutdown unloads.
    std::sort(libs.begin(), libs.end());
    int32 n = 0;
    for (const auto& l : libs) {
        std::string err;
        if (LoadPlugin(l, &err))
            ++n;
        else if (errors)
            errors->push_back(err);
    }
    return n;
}

void SetWorkspaceFile(const std::string& path) { gWorkspaceFile = path; }
const std::string& GetWorkspaceFile() { return gWorkspaceFile; }
IDataBase* GetWorkspaceDataBase() { return gWorkspaceDB; }

namespace {

// A fresh workspace database whose root is the workspace boss.
void MakeWorkspace()
{
    delete gWorkspaceDB;
    gWorkspaceDB = new IDataBase("workspace");
    UID root = gWorkspaceDB->NewUID(host::kWorkspaceBoss);
    gWorkspaceDB->SetRootUID(root);
    InterfacePtr<IWorkspace> ws(static_cast<IWorkspace*>(gWorkspaceDB->Instantiate(root, host::IID_IWORKSPACE)));
    gSession->SetWorkspace(ws);
}

// The first name not taken: with w.damaged and w.damaged-2 present, w.damaged gives w.damaged-3.
std::string FreeName(const std::string& base)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(base, ec)) return base;
    for (int i = 2;; ++i) {
        std::string name = base + "-" + std::to_string(i);
        if (!fs::exists(name, ec)) return name;
    }
}

// The file a path names, through any symbolic links (a link to a target that does not exist
// yet names that target); the path itself when it is no link.
std::string LinkTarget(const std::string& path)
{
    namespace fs = std::filesystem;
    fs::path p(path);
    std::error_code ec;
    // The limit of 40 hops ends the loop when links point at each other.
    for (int hops = 0; hops < 40 && fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
        fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        // A relative target counts from the link's folder, not from the current one: /a/w pointing
        // to ../b/w becomes /a/../b/w.
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p.string();
}

// A lock that is not held does not stop the work; it only gives a message, and only when the lock
// has a note.
void NoteLock(const WorkspaceLock& lock, const char* what)
{
    if (!lock.Held() && !lock.Note().empty())
        std::fprintf(stderr, "host: %s; the workspace is %s without a lock\n", lock.Note().c_str(), what);
}

// The whole file; none when it does not exist. False when it exists but cannot be read.
bool ReadWhole(const std::string& path, std::optional<std::vector<uint8>>* out)
{
    out->reset();
    std::error_code ec;
    // exists answers false both for a missing file and for a failed check; ec tells the two apart,
    // so only the missing file counts as success.
    if (!std::filesystem::exists(path, ec)) return !ec;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return false;
    *out = std::move(bytes);
    return true;
}

// The workspace as a save would write it now. Empty when there is no database or the write fails,
// which Save treats as a failure.
std::vector<uint8> WorkspaceBytes()
{
    InterfacePtr<IPMStream> out(StreamUtil::CreateMemoryStreamWrite());
    if (!gWorkspaceDB || !out || !gWorkspaceDB->Write(out)) return {};
    return StreamUtil::GetMemoryStreamBytes(out);
}

// Leaves a usable workspace whatever the file holds. With no path set or no file there, the fresh
// one from MakeWorkspace stays; after a failed read a new one is made and the reason is kept in
// gWorkspaceReadError.
void ReadWorkspaceFile()
{
    gWorkspaceReadError.clear();
    gWorkspaceReadBytes.reset();
    gWorkspaceSaveRefused = false;
    const std::string target = gWorkspaceFile.empty() ? std::string() : LinkTarget(gWorkspaceFile);
    std::error_code ec;
    if (!target.empty() && std::filesystem::exists(target, ec)) {
        std::string error;
        bool ok = false;
        if (!CheckWorkspaceFile(target, &error)) {
            // Never read as a workspace; SaveWorkspace refuses it too.
        } else {
            bool read = false;
            {
                // Held only while the bytes are copied; parsing works on the copy, so other
                // commands need not wait for it.
                WorkspaceLock lock(target, WorkspaceLock::Mode::kShared);
                NoteLock(lock, "read");
                read = ReadWhole(target, &gWorkspaceReadBytes);
            }
            // ReadWhole also succeeds without bytes, when the file went away after the check
            // above.
            if (!read || !gWorkspaceReadBytes) {
                error = "cannot be opened";
            } else {
                const IDFile file(gWorkspaceFile);
                InterfacePtr<IPMStream> in(StreamUtil::CreateMemoryStreamRead(*gWorkspaceReadBytes, &file));
                ok = gWorkspaceDB->Read(in, &error);
            }
        }
        if (!ok) {
            // The user's file stays as it is; a save sets it aside first (SaveWorkspace).
            gWorkspaceReadError = error;
            // A failed Read may have filled part of the database, so it is replaced. The session
            // lets go of its workspace object first, because MakeWorkspace deletes the database
            // that object came from.
            gSession->SetWorkspace(nullptr);
            MakeWorkspace();
        }
    }
    // Taken from the workspace in memory and not from the file, so that a file laid out
    // differently from what Write produces does not by itself count as a change.
    gWorkspaceBaseline = WorkspaceBytes();
}

}  // namespace

// True means that the path may be read or replaced, so a missing file passes too. The error is
// only the end of a sentence, such as "is not a regular file"; Save puts the file's name before
// it.
bool CheckWorkspaceFile(const std::string& path, std::string* error)
{
    namespace fs = std::filesystem;
    auto fail = [&](const std::string& m) {
        if (error) *error = m;
        return false;
    };
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Has to come before the test of ec, which status sets for a missing file as well.
    if (status.type() == fs::file_type::not_found) return true;
    if (ec) return fail("cannot be read (" + ec.message() + ")");
    if (status.type() == fs::file_type::directory) return fail("is a folder, not a workspace file");
    // Tested before the file is opened, since opening a pipe for reading would wait for a writer.
    if (status.type() != fs::file_type::regular) return fail("is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened");
    char lead[16] = {};
    in.read(lead, sizeof lead);
    // A file shorter than 16 bytes is no read error here: gcount passes on the number of bytes
    // really read.
    if (!IDataBase::BeginsLikeDataBase(lead, size_t(in.gcount())))
        return fail(in.gcount() == 0 ? "is an empty file, not a workspace file" : "is not a workspace file");
    return true;
}

const std::string& WorkspaceReadError() { return gWorkspaceReadError; }

namespace {
// A file that could not be read at the start is kept for rescue: moved aside before the
// new workspace takes its place.
bool SetAsideUnreadFile(const std::string& target, std::string* kept, std::string* error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // After a good read there is nothing to move; kept stays empty, and from that Save knows that
    // no file was set aside.
    if (gWorkspaceReadError.empty() || !fs::exists(target, ec)) return true;
    std::string why;
    if (!CheckWorkspaceFile(target, &why)) {
        if (error) *error = gWorkspaceFile + " " + why + "; it is not replaced";
        return false;
    }
    *kept = FreeName(target + ".damaged");
    fs::rename(target, *kept, ec);
    if (ec) {
        if (error) *error = "the unreadable " + gWorkspaceFile + " cannot be set aside (" + ec.message() + ")";
        return false;
    }
    // Once the bad file is out of the way the error is forgotten, or the next save would move the
    // good new file aside too.
    gWorkspaceReadError.clear();
    return true;
}

// Writes the bytes as a new file beside the target, with the mode and owner of the file it
// replaces (the owner where this user may give it; a new file's mode by the umask), and
// renames it over the target once it is complete on disk.
bool ReplaceFile(const std::string& target, const std::vector<uint8>& bytes, std::string* error)
{
    namespace fs = std::filesystem;
    struct stat old {};
    const bool replacing = stat(target.c_str(), &old) == 0;
    // The temporary file is made in the target's own folder, so the rename stays within one file
    // system and puts the new file in place in one step. mkostemp writes the real name over the
    // X's, which is why it gets a writable, null-terminated copy.
    std::string pattern = target + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        *error = "cannot create a file beside " + target + " (" + std::strerror(errno) + ")";
        return false;
    }
    const std::string temp(name.data());
    bool ok = true;
    std::string why;
    // write may take fewer bytes than asked for. If the first call takes 6 of 10, the next one
    // starts at offset 6 with 4 left; a call interrupted by a signal is repeated.
    for (size_t done = 0; ok && done < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = false;
            why = std::strerror(errno);
        } else {
            done += size_t(n);
        }
    }
    if (ok && replacing) {
        // Tries owner and group, then the group alone, because an ordinary user may not give a
        // file away. The mode comes afterwards, since a change of owner can clear the set-user-ID
        // and set-group-ID bits.
        if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, uid_t(-1), old.st_gid) != 0) {
            // Another user's file becomes this user's; its group and mode stay where allowed.
        }
        fchmod(fd, old.st_mode & 07777);
    } else if (ok) {
        // The mask can only be read by setting it, so it is put back at once. mkostemp makes the
        // file private to its owner; with a mask of 022 the mode becomes 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);  // a new file: the mode any file made here gets
        ::umask(mask);
        fchmod(fd, 0666 & ~mask);
    }
    // Before the rename, so that after a crash the target's name does not stand for data that
    // never reached the disk.
    if (ok && fsync(fd) != 0) {
        ok = false;
        why = std::strerror(errno);
    }
    // Closes the file even after a failure, but a close error counts only when nothing failed
    // earlier, so why keeps the first cause.
    if (close(fd) != 0 && ok) {
        ok = false;
        why = std::strerror(errno);
    }
    std::error_code ec;
    if (!ok) {
        fs::remove(temp, ec);
        *error = "cannot write " + temp + " (" + why + ")";
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        fs::remove(temp, ec);
        *error = "cannot replace " + gWorkspaceFile + " (" + ec.message() + ")";
        return false;
    }
    return true;
}

WorkspaceSaveResult Save(std::string* error)
{
    namespace fs = std::filesystem;
    std::string why;
    auto fail = [&](WorkspaceSaveResult result, const std::string& m) {
        if (error) *error = m;
        return result;
    };
    if (!gWorkspaceDB || gWorkspaceFile.empty()) return fail(WorkspaceSaveResult::kFailed, "no workspace file");
    // A refusal lasts until a session reads the file again, because the workspace in memory rests
    // on contents that are out of date.
    if (gWorkspaceSaveRefused)
        return fail(WorkspaceSaveResult::kChangedMeanwhile, gWorkspaceFile + " was changed by another command meanwhile");
    // Links are resolved first: a rename over a link would replace the link and leave the file
    // behind it as it was.
    const std::string target = LinkTarget(gWorkspaceFile);
    fs::path folder = fs::path(target).parent_path();
    std::error_code ec;
    if (!folder.empty()) fs::create_directories(folder, ec);
    // Made before the lock is taken, so that the lock is held for less time and a workspace that
    // cannot be written leaves the file untouched.
    const std::vector<uint8> bytes = WorkspaceBytes();
    if (bytes.empty()) return fail(WorkspaceSaveResult::kFailed, "the workspace cannot be written");

    // Taken before the file is compared and held until the function returns, so that another
    // command using this lock cannot save between the comparison and the replacement.
    WorkspaceLock lock(target, WorkspaceLock::Mode::kExclusive);
    NoteLock(lock, "saved");
    // From here on the steps go together: an interruption waits for them (the host's guard).
    struct Guard {
        Guard()
        {
            if (gWorkspaceSaveGuard) gWorkspaceSaveGuard(true);
        }
        // As a destructor it covers each return below. The guard is declared after the lock and so
        // destroyed before it: the call with false comes while the lock is still held.
        ~Guard()
        {
            if (gWorkspaceSaveGuard) gWorkspaceSaveGuard(false);
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;
    } guard;
    if (!CheckWorkspaceFile(target, &why))
        return fail(WorkspaceSaveResult::kFailed, gWorkspaceFile + " " + why + "; it is not replaced");
    // Only over the file this session read: another command's save since then stays.
    std::optional<std::vector<uint8>> now;
    if (!ReadWhole(target, &now)) return fail(WorkspaceSaveResult::kFailed, gWorkspaceFile + " cannot be read back");
    // Two empty optionals are equal, so a file that was missing at the start may be created now. A
    // file that has appeared or vanished since then counts as changed.
    if (now != gWorkspaceReadBytes) {
        gWorkspaceSaveRefused = true;
        return fail(WorkspaceSaveResult::kChangedMeanwhile, gWorkspaceFile + " was changed by another command meanwhile");
    }
    std::string kept;
    if (!SetAsideUnreadFile(target, &kept, &why)) return fail(WorkspaceSaveResult::kFailed, why);
    if (!kept.empty())
        std::fprintf(stderr, "host: the unreadable workspace %s is kept as %s\n", gWorkspaceFile.c_str(), kept.c_str());
    if (!ReplaceFile(target, bytes, &why)) return fail(WorkspaceSaveResult::kFailed, why);
    // The file now holds these bytes. Without this line the next save of the session would take
    // its own earlier one for another command's change.
    gWorkspaceReadBytes = bytes;
    gWorkspaceBaseline = bytes;
    gWorkspaceDB->SetModified(false);
    return WorkspaceSaveResult::kSaved;
}

}  // namespace

bool WorkspaceChanged()
{
    // The modified flag is the quick test; the workspace is written out and compared only when it
    // is set. A change that was taken back to the same bytes is therefore no change.
    return gWorkspaceDB && gWorkspaceDB->IsModified() && WorkspaceBytes() != gWorkspaceBaseline;
}

bool SaveWorkspace(std::string* error) { return Save(error) == WorkspaceSaveResult::kSaved; }

void SetWorkspaceSaveGuard(void (*guard)(bool saving)) { gWorkspaceSaveGuard = guard; }

WorkspaceSaveResult SaveChangedWorkspace(std::string* error)
{
    if (!gWorkspaceDB || gWorkspaceFile.empty() || !WorkspaceChanged()) return WorkspaceSaveResult::kUnchanged;
    return Save(error);
}

// Reads the baseline into the database that is already there, which brings back the state of the
// last save or of the session's start. The file is not touched.
bool RevertWorkspace()
{
    if (!gWorkspaceDB || gWorkspaceBaseline.empty()) return false;
    InterfacePtr<IPMStream> in(StreamUtil::CreateMemoryStreamRead(gWorkspaceBaseline));
    return in && gWorkspaceDB->Read(in, nullptr);
}

void StartSession()
{
    if (gSession) return;
    IObjectModel* om = GetObjectModelInstance();
    gUtils = om->CreateObject(host::kUtilsBoss, IID_IPMUNKNOWN);
    gSession = static_cast<ISession*>(om->CreateObject(host::kSessionBoss, host::IID_ISESSION));
    // gUtils is kept even when no session could be made; EndSession releases it either way.
    if (!gSession) return;
    MakeWorkspace();
    ReadWorkspaceFile();
    // The providers are made last, so that their code can already reach the session and its
    // workspace. The cast holds because the session boss is registered with this file's
    // ServiceRegistry for that interface.
    InterfacePtr<IServiceRegistry> services(gSession, IServiceRegistry::kDefaultIID);
    if (services) static_cast<ServiceRegistry*>(services.get())->Build();
}

void EndSession()
{
    host::CloseAllDocuments();
    if (gSession) {
        // Runs the commands still waiting before the save, so that what they change in the
        // workspace is saved with it.
        CmdUtils::ProcessScheduledCmds();
        std::string error;
        if (!gWorkspaceSaveRefused) {
            const WorkspaceSaveResult saved = SaveChangedWorkspace(&error);
            if (saved == WorkspaceSaveResult::kFailed || saved == WorkspaceSaveResult::kChangedMeanwhile)
                std::fprintf(stderr, "host: the workspace was not saved: %s\n", error.c_str());
        }
        {
            // The block releases the services pointer before the session goes, and Clear lets the
            // providers go while the session still exists.
            InterfacePtr<IServiceRegistry> services(gSession, IServiceRegistry::kDefaultIID);
            if (services) static_cast<ServiceRegistry*>(services.get())->Clear();
        }
        gSession->SetWorkspace(nullptr);
        gSession->Release();
        gSession = nullptr;
    }
    delete gWorkspaceDB;
    gWorkspaceDB = nullptr;
    if (gUtils) {
        gUtils->Release();
        gUtils = nullptr;
    }
}

void Shutdown()
{
    host::ui::ResetUIState();
    EndSession();
    host::ResetCommandState();
    for (auto it = gPlugins.rbegin(); it != gPlugins.rend(); ++it) {
        if (it->plugIn) it->plugIn->Unload();
    }
    // The object model and the string tables are emptied between the unloads and the closing of
    // the libraries, because an object whose code lies in a closed library could not even be
    // destroyed.
    GetObjectModelInstance()->Reset();
    StringTables::Instance().Clear();
    for (auto it = gPlugins.rbegin(); it != gPlugins.rend(); ++it)
        if (it->handle) dlclose(it->handle);
    gPlugins.clear();
    gLocale = PMLocaleId();
    gStarted = false;
}

const std::vector<LoadedPlugin>& Plugins() { return gPlugins; }

}  // namespace HostApp
