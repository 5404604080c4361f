/*
 * Checks how the workspace survives in a file from one session to the next. A small list of
 * numbers is added to the workspace; tests change it, and ending the session sends it through
 * ReadWrite into the file, from which the next session reads it back. Around that path the tests
 * set damaged files, links, saves by others and a held lock. The session, the workspace path and
 * the added interface belong to the whole process, so each test sets them up and puts them back,
 * and the path is changed only between two sessions.
 */
#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "host/app/HostApp.h"
#include "host/app/Session.h"
#include "host/files/IPMStream.h"
#include "host/sdk/ImplementationRegistration.h"

namespace {

namespace fs = std::filesystem;

constexpr PMIID IID_INOTES{0x0E000701};
constexpr ImplementationID kNotesImpl{0x0E000702};

// A persistent list of numbers on the workspace.
class INotes : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_INOTES;
    virtual void Add(int32 v) = 0;
    virtual void Replace(const std::vector<int32>& values) = 0;
    virtual const std::vector<int32>& All() const = 0;
};

class Notes : public CPMUnknown<INotes> {
public:
    using CPMUnknown<INotes>::CPMUnknown;
    void Add(int32 v) override
    {
        // Announces the change before it is made; this is what later shows as IsModified on the
        // workspace's database.
        PreDirty();
        fValues.push_back(v);
    }
    void Replace(const std::vector<int32>& values) override
    {
        // Runs even when the new list equals the old one, which gives a test a workspace that is
        // marked modified but holds the same values.
        PreDirty();
        fValues = values;
    }
    const std::vector<int32>& All() const override { return fValues; }
    // Serves both directions, since XferInt32 reads or writes as the stream does. The data is the
    // count and then the values at 4 bytes each: {3, -7} takes 12 bytes.
    void ReadWrite(IPMStream* s, ImplementationID)
    {
        int32 n = int32(fValues.size());
        s->XferInt32(n);
        if (s->IsReading()) {
            fValues.clear();
            // The count comes from the file, so it is checked before resize. A negative one would
            // turn into a huge size_t, and one like 0x7F000002 needs 8,522,825,736 bytes, which
            // overflows int32, hence the int64 product.
            if (n < 0 || int64(n) * 4 > s->Remaining()) {
                s->SetStreamState(kStreamStateFailure);
                return;
            }
            fValues.resize(size_t(n));
        }
        for (int32& v : fValues) s->XferInt32(v);
    }

private:
    std::vector<int32> fValues;
};

class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace impl_registration;
        auto* om = GetObjectModelInstance();
        om->RegisterImplementation(PluginID(0x0E000000), kNotesImpl, Create<Notes>, Destroy, Size<Notes>,
                                   impl_registration::ReadWrite<Notes>, nullptr, nullptr);
        // Must come before the Restart below, so that the workspace of the new session is made
        // with the list.
        om->AddIn(host::kWorkspaceBoss, {{IID_INOTES, kNotesImpl}}, PluginID(0x0E000000));
        dir = fs::temp_directory_path() / ("plexa-ws-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The file has a folder of its own below dir, so a test can list that folder for leftovers
        // and keep other workspaces beside it.
        file = (dir / "sub" / "workspace.plxws").string();
        fs::create_directories(dir / "sub");
        Restart(file);
    }
    // The session ends first, while the list is still registered and the path still set, because
    // that end may save. The path is cleared before the next session starts, so that nothing is
    // saved into the folder removed last.
    void TearDown() override
    {
        HostApp::EndSession();
        HostApp::SetWorkspaceFile("");
        GetObjectModelInstance()->RemoveAddIn(host::kWorkspaceBoss, IID_INOTES);
        HostApp::StartSession();
        fs::remove_all(dir);
    }
    // EndSession saves to the path that was set before, so the new path must be set after it.
    // Restart(shared) after work on file therefore saves to file and then reads shared.
    static void Restart(const std::string& path)
    {
        HostApp::EndSession();
        HostApp::SetWorkspaceFile(path);
        HostApp::StartSession();
    }
    // Asks the current session each time, since a restart replaces the workspace; a pointer kept
    // across Restart would belong to the ended session.
    static InterfacePtr<INotes> Notes_()
    {
        InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
        return InterfacePtr<INotes>(ws, IID_INOTES);
    }
    // A missing file gives an empty string too, so tests ask fs::exists where the difference
    // matters.
    static std::string Slurp(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path dir;
    std::string file;
};

TEST_F(WorkspaceTest, ChangedWorkspaceIsThereInTheNextSession)
{
    file = (dir / "new" / "workspace.plxws").string();  // its folder is made on the first save
    Restart(file);
    ASSERT_TRUE(Notes_());
    EXPECT_TRUE(Notes_()->All().empty());
    EXPECT_FALSE(fs::exists(file)) << "an unchanged workspace is not written";
    Restart(file);
    EXPECT_FALSE(fs::exists(file));

    Notes_()->Add(3);
    Notes_()->Add(-7);
    EXPECT_TRUE(HostApp::GetWorkspaceDataBase()->IsModified());
    // 0666 without the bits of 027 is 0640. The mask holds for the whole process, so it is set
    // just around the restart that saves.
    const mode_t mask = ::umask(027);
    Restart(file);
    ::umask(mask);
    ASSERT_TRUE(fs::exists(file));
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0640)) << "a new workspace file has the mode the umask gives, as any file made";
    EXPECT_EQ(Notes_()->All(), (std::vector<int32>{3, -7}));
    for (const auto& e : fs::directory_iterator(fs::path(file).parent_path()))
        EXPECT_EQ(e.path().string(), file) << "no temporary file is left";
}

// A file that begins as a workspace but cannot be read: a new workspace starts, the file
// stays as it is while nothing changes, and is set aside (never written over) by a save.
// A file that does not begin as a workspace at all is never read, moved or written.
TEST_F(WorkspaceTest, UnreadableFileIsTouchedOnlyWhenANewWorkspaceIsSaved)
{
    Notes_()->Add(11);
    Notes_()->Add(12);
    Restart(file);
    const std::string good = Slurp(file);
    // Makes sure that the cuts and offsets below lie inside the file.
    ASSERT_GT(good.size(), 30u);

    struct Case {
        const char* what;
        std::string bytes;
        bool workspace;  // begins as a workspace file
    };
    std::string hugeCount = good;
    // The list {11, 12} takes 12 bytes, a count and two values, so this is the first byte of the
    // count. In either byte order the count becomes far larger than the 8 bytes that follow can
    // hold.
    hugeCount[good.size() - 12] = char(0x7F);  // the list's own count
    std::string negativeObjects = good;
    // The first byte after the eight characters that open a workspace file, as in "PLXDB001"
    // further down.
    negativeObjects[8] = char(0xFF);
    const Case cases[] = {
        {"empty", "", false},
        {"not a workspace", "hello world, not a workspace", false},
        {"cut in the header", good.substr(0, 10), true},
        {"cut in the object", good.substr(0, 24), true},
        {"cut in the data", good.substr(0, good.size() - 3), true},
        {"huge count inside the data", hugeCount, true},
        {"negative object count", negativeObjects, true},
    };
    for (const Case& c : cases) {
        HostApp::EndSession();
        // Clears the .damaged file of the case before, which would otherwise make this case's copy
        // take another name.
        for (const auto& e : fs::directory_iterator(fs::path(file).parent_path())) fs::remove(e.path());
        std::ofstream(file, std::ios::binary) << c.bytes;
        EXPECT_EQ(HostApp::CheckWorkspaceFile(file, nullptr), c.workspace) << c.what;
        HostApp::StartSession();
        ASSERT_TRUE(Notes_()) << c.what;
        EXPECT_TRUE(Notes_()->All().empty()) << c.what;
        EXPECT_FALSE(HostApp::WorkspaceReadError().empty()) << c.what;
        HostApp::EndSession();
        EXPECT_EQ(Slurp(file), c.bytes) << c.what << ": an unchanged session touches no file";
        EXPECT_FALSE(fs::exists(file + ".damaged")) << c.what;

        // The second session reads the same bytes again but changes the list, so its end has
        // something to save.
        HostApp::StartSession();
        Notes_()->Add(1);
        HostApp::EndSession();
        if (c.workspace) {
            EXPECT_EQ(Slurp(file + ".damaged"), c.bytes) << c.what << ": the user's file is kept as it was";
            EXPECT_NE(Slurp(file), c.bytes) << c.what << ": the new workspace is saved under its own name";
        } else {
            EXPECT_EQ(Slurp(file), c.bytes) << c.what << ": never written over";
            EXPECT_FALSE(fs::exists(file + ".damaged")) << c.what;
        }
    }
    // The loop leaves the session ended, while TearDown begins by ending one.
    HostApp::StartSession();
}

TEST_F(WorkspaceTest, FoldersAreNoWorkspaceFiles)
{
    std::string error;
    EXPECT_FALSE(HostApp::CheckWorkspaceFile(dir.string(), &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_TRUE(HostApp::CheckWorkspaceFile((dir / "none.plxws").string(), nullptr)) << "a new file may be made";
}

TEST_F(WorkspaceTest, SetAsideFilesAreNeverOverwritten)
{
    for (const char* bytes : {"PLXDB001first", "PLXDB001second"}) {
        // Written while a session runs; that session has changed nothing, so its end in Restart
        // leaves these bytes alone and the next session reads them.
        std::ofstream(file, std::ios::binary) << bytes;
        Restart(file);
        Notes_()->Add(1);
        Restart(file);
    }
    EXPECT_EQ(Slurp(file + ".damaged"), "PLXDB001first");
    EXPECT_EQ(Slurp(file + ".damaged-2"), "PLXDB001second");
}

// The inode shows a replacement that the bytes hide: a new file renamed over the old one has equal
// content but another inode.
struct FileState {
    std::string bytes;
    ino_t inode = 0;
    mode_t mode = 0;
    bool operator==(const FileState&) const = default;
};

FileState StateOf(const std::string& path)
{
    struct stat st {};
    // A missing file gives the empty state, so two missing files compare equal.
    if (stat(path.c_str(), &st) != 0) return {};
    std::ifstream in(path, std::ios::binary);
    return {std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), st.st_ino,
            st.st_mode & 07777};
}

// A change that leaves every value as it was (a dialog's modify command with the same list)
// is no change: the file is not written, not even renamed.
TEST_F(WorkspaceTest, ChangeToTheSameValuesLeavesTheFileAlone)
{
    Notes_()->Add(5);
    Restart(file);
    fs::permissions(file, fs::perms(0644));
    const FileState before = StateOf(file);
    Notes_()->Replace({5});
    EXPECT_TRUE(HostApp::GetWorkspaceDataBase()->IsModified());
    // IsModified tells that a change was announced, while WorkspaceChanged and the save go by the
    // values.
    EXPECT_FALSE(HostApp::WorkspaceChanged());
    std::string error;
    EXPECT_EQ(HostApp::SaveChangedWorkspace(&error), HostApp::WorkspaceSaveResult::kUnchanged);
    // A detour through another value does not count; what matters is the list at the time of the
    // save.
    Notes_()->Replace({6});
    Notes_()->Replace({5});
    Restart(file);
    EXPECT_EQ(StateOf(file), before);
}

// A save through a link writes the link's target; the link stays a link, the target keeps
// its mode, and no temporary or lock file is left.
TEST_F(WorkspaceTest, SaveWritesThroughALinkAndKeepsTheMode)
{
    const std::string shared = (dir / "shared.plxws").string();
    Restart(shared);
    Notes_()->Add(1);
    Restart(shared);
    // Differs from the 0644 a new file gets under the common umask 022, so a lost mode would show.
    fs::permissions(shared, fs::perms(0664));
    const bool root = geteuid() == 0;  // only root can give a file to another user
    if (root) {
        ASSERT_EQ(chown(shared.c_str(), 65534, 65534), 0);
    }
    // A relative target is resolved from the folder of the link, here sub. The name is still free
    // because the session from SetUp changed nothing and wrote no file.
    fs::create_symlink("../shared.plxws", file);
    Restart(file);
    EXPECT_EQ(Notes_()->All(), (std::vector<int32>{1}));
    Notes_()->Add(2);
    // Ends the session on file, which saves through the link, and then reads the target directly.
    Restart(shared);
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_EQ(Notes_()->All(), (std::vector<int32>{1, 2}));
    EXPECT_EQ(StateOf(shared).mode, mode_t(0664));
    struct stat st {};
    ASSERT_EQ(stat(shared.c_str(), &st), 0);
    if (root) {
        EXPECT_EQ(st.st_uid, uid_t(65534)) << "the owner stays";
    }
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_TRUE(e.path() == shared || e.path() == dir / "sub") << e.path() << " is left";
}

// Another command saved the file after this session read it: this session's save is
// refused, and the other command's file stays, also at the end of the session.
TEST_F(WorkspaceTest, SaveOverAFileChangedMeanwhileIsRefused)
{
    // A valid workspace holding {9}, copied over the file later to play the other command's save.
    const std::string other = (dir / "other.plxws").string();
    Restart(other);
    Notes_()->Add(9);
    Restart(other);
    struct Case {
        const char* what;
        bool existsAtStart;
    };
    for (const Case c : {Case{"changed", true}, Case{"made", false}}) {
        HostApp::EndSession();
        fs::remove(file);
        // In the first case the session starts from a saved file holding {1}; in the second there
        // is none, and one appears while the session runs.
        if (c.existsAtStart) {
            HostApp::SetWorkspaceFile(file);
            HostApp::StartSession();
            Notes_()->Add(1);
            HostApp::EndSession();
        }
        HostApp::SetWorkspaceFile(file);
        HostApp::StartSession();
        Notes_()->Add(2);
        fs::copy_file(other, file, fs::copy_options::overwrite_existing);  // the other command's save
        const FileState theirs = StateOf(file);
        std::string error;
        EXPECT_EQ(HostApp::SaveChangedWorkspace(&error), HostApp::WorkspaceSaveResult::kChangedMeanwhile) << c.what;
        EXPECT_NE(error.find("changed by another command"), std::string::npos) << error;
        EXPECT_FALSE(HostApp::SaveWorkspace(&error)) << c.what;
        // The end of the session tries to save the pending change again and must be refused as
        // well.
        HostApp::EndSession();
        EXPECT_EQ(StateOf(file), theirs) << c.what;
        HostApp::StartSession();
        EXPECT_EQ(Notes_()->All(), (std::vector<int32>{9})) << c.what;
    }
}

// A save waits while another command holds the lock, and a session that changed nothing
// saves nothing and takes no lock.
TEST_F(WorkspaceTest, SaveWaitsForTheLock)
{
    Notes_()->Add(1);
    Restart(file);
    // A flock belongs to the open file, not to the process, so this descriptor also blocks a save
    // made by this same process through its own open.
    const int fd = open((file + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    std::string error;
    // Runs on this thread while the lock is held; a save that took the lock here would wait
    // forever.
    EXPECT_EQ(HostApp::SaveChangedWorkspace(&error), HostApp::WorkspaceSaveResult::kUnchanged);
    Notes_()->Add(2);
    std::atomic<bool> saved{false};
    // The save needs a thread of its own, because this one has to release the lock it waits for.
    std::thread save([&] {
        std::string why;
        saved = HostApp::SaveChangedWorkspace(&why) == HostApp::WorkspaceSaveResult::kSaved;
    });
    // Gives the thread time to reach the lock. A slow start cannot fail the check, since saved
    // stays false until the save is done.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(saved) << "the save waits for the lock";
    // Must come before join, which would otherwise wait for a save that cannot finish.
    flock(fd, LOCK_UN);
    save.join();
    close(fd);
    EXPECT_TRUE(saved);
    Restart(file);
    EXPECT_EQ(Notes_()->All(), (std::vector<int32>{1, 2}));
}

}  // namespace
