// plexa: the command-line host. Loads the plug-ins and opens layout files as the host does.

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "host/app/Alerts.h"
#include "host/app/HostApp.h"
#include "host/app/HostFolders.h"
#include "host/app/ImportService.h"
#include "host/app/Session.h"
#include "host/document/Documents.h"
#include "host/document/IDocument.h"
#include "host/objmodel/HostIDs.h"
#include "host/platform/PlatformSettings.h"
#include "host/files/StreamUtil.h"
#include "host/scripting/Scripting.h"
#include "host/ui/Actions.h"
#include "host/ui/Answers.h"
#include "host/ui/DialogDriver.h"
#include "host/ui/PreferencesDialog.h"
#include "ImportSummary.h"
#include "WorkspaceSave.h"

#ifndef PLEXA_VERSION
#define PLEXA_VERSION "0.0.0"
#endif

namespace {

std::string gLogDir;  // --log-dir, empty when not given

const char* kUsage =
    "usage: plexa [GLOBAL OPTIONS] COMMAND [OPTIONS] [ARGS]\n"
    "       plexa --help | --version\n"
    "\n"
    "Loads the plug-ins, starts a session with the workspace and serves one command.\n"
    "\n"
    "Commands (each command's options: plexa COMMAND --help):\n"
    "  plugins         list the loaded plug-ins, their implementations, boss classes and\n"
    "                  menu actions\n"
    "  probe FILE...   ask each import provider whether it can import each file\n"
    "  import [OPTIONS] FILE  open the file through the import service, as the host does;\n"
    "                  --out DIR saves the imported document and its proofs\n"
    "  show DOC.json --out DIR  draw the page proofs of a saved document\n"
    "  run SCRIPT      run a script of the host (a JSON array of steps), printing each reply\n"
    "  action ID       perform a plug-in's menu action (IDs listed by 'plexa plugins')\n"
    "  preferences     open the Preferences dialog (the plug-ins' panels, such as the\n"
    "                  preference sets)\n"
    "\n"
    "Global options (before the command):\n"
    "  --plugins DIR   the folder of the plug-ins (*.so with their .resources.json); default:\n"
    "                  the plugins folder beside this program's folder. A folder that does\n"
    "                  not exist or holds no plug-in is an error (exit 64)\n"
    "  --workspace FILE  the workspace (preference sets) read at start and saved when a\n"
    "                  command changed its content, through a link to its target and with\n"
    "                  the file's mode; a workspace that another command saved meanwhile is\n"
    "                  not written over: the command names the sets it did not save and\n"
    "                  exits 1 (default: $XDG_CONFIG_HOME/plexa/workspace.plxws,\n"
    "                  else ~/.config/plexa/workspace.plxws). A folder or a file that is not\n"
    "                  a workspace is refused (exit 64) and never touched; a named workspace\n"
    "                  that cannot be read fails the command (exit 1), the default one starts\n"
    "                  anew. An unreadable file is set aside as FILE.damaged only when a new\n"
    "                  workspace is saved in its place\n"
    "  --log-dir DIR   the folder of the plug-ins' logs (default: each plug-in's folder); the\n"
    "                  reason of a failed import is appended to the import log there\n"
    "  --locale HEX    the host's locale word (hexadecimal, default 0100). It decides which\n"
    "                  document an insert or an overlay acts on: with a high byte of 01 or\n"
    "                  FF the front document (--front, or --into when given), else only the\n"
    "                  document of --into. Without --into a scripted import always makes a\n"
    "                  new document\n"
    "  --network-settings FILE  the network drives, shares and file server that the network\n"
    "                  paths of placed files resolve through, and the local folders that\n"
    "                  Windows paths stand for on this machine (a JSON file, see the README);\n"
    "                  default: none. A file that cannot be read or is not valid is an error\n"
    "                  (exit 64)\n"
    "  --answers FILE  answers for the dialogs, alerts and file choosers that the plug-ins\n"
    "                  show, in order of appearance (docs/answers.md); an answer that cannot\n"
    "                  be applied fails the command (exit 64)\n"
    "  --interactive   show each dialog and alert on the terminal and read the answers\n"
    "                  typed on standard input ('help' lists them)\n"
    "                  Without either, each dialog is accepted as it opens, each alert gets\n"
    "                  its default button, each chooser is cancelled; standard error says\n"
    "                  what was answered.\n"
    "  -h, --help      this text\n"
    "  --version       the program's version\n"
    "\n"
    "Exit codes: 0 done, 1 failed (also when the workspace's changes were not saved), 2\n"
    "declined (import), 3 done with warnings (import: records left unread, the records ended\n"
    "at an unknown record tag, or pages beyond the document's page limit left out), 64 a bad\n"
    "command line or answers file.\n";

const char* kPluginsHelp =
    "usage: plexa plugins\n"
    "Prints each loaded plug-in with its ID, the implementation IDs it registered (hex),\n"
    "the boss classes of its resources and its menu actions.\n";

const char* kActionHelp =
    "usage: plexa action ID\n"
    "Performs the menu action ID (hexadecimal, as 'plexa plugins' lists it) as the menu\n"
    "would: the plug-in's action component does it, and the dialogs it opens are answered\n"
    "like any other (--answers, --interactive, else by default). Without --answers and\n"
    "--interactive, a dialog that it leaves open (the about box) is first shown on standard\n"
    "output with the lines it draws. Exits 0 when the action was performed, 1 when its\n"
    "component cannot be made, 64 for an ID no plug-in declares.\n";

const char* kPreferencesHelp =
    "usage: plexa preferences\n"
    "Opens the host's Preferences dialog with the plug-ins' panels. Answer it with --answers\n"
    "or --interactive (docs/answers.md); OK saves the changed preference sets in the\n"
    "workspace. Without either, the dialog is shown on standard output and closed with\n"
    "Cancel: nothing changes. Exits 0 when the dialog was shown, 1 when it cannot be opened.\n";

const char* kProbeHelp =
    "usage: plexa probe FILE...\n"
    "For each file and each import provider, one line:\n"
    "  FILE: FORMAT NAMES: ANSWER\n"
    "where ANSWER is 2 when the provider can import the file and 0 when it cannot.\n";

const char* kImportHelp =
    "usage: plexa import [OPTIONS] FILE\n"
    "Opens FILE through the import service: every provider probes it and the first that\n"
    "answers 2 imports it. Exits with the import's result: 0 done, 1 failed or refused\n"
    "(also when no provider takes the file or an option cannot be set), 2 declined, 64 a\n"
    "bad command line; 3 done with warnings: the import succeeded but left records of the\n"
    "file unread (a damaged record ends the records; the ads before it are placed), the\n"
    "records ended at an unknown record tag, or pages of the edition beyond the document's\n"
    "page limit (9999 pages) were left out with the ads on them (the pages that fit are\n"
    "placed). A failed import says why on standard error, and after every import standard\n"
    "error gets a summary: pages made, inserted or overlaid; ads placed, with artwork, with\n"
    "missing artwork (names and paths in the import log), without artwork; info boxes; folio\n"
    "boxes; records that could not be read; pages left out beyond the page limit.\n"
    "\n"
    "A scripted import (the options set the application's scripted import properties\n"
    "through the host's scripting before the file is opened, as a script would):\n"
    "  --no-dialog       import without the import dialog\n"
    "  --set NAME        the preference set to use (else the workspace's current display-ad\n"
    "                    set); a name the workspace lacks fails the import (exit 1)\n"
    "  --edition NAME    the edition to import; names ignore case; an edition the file lacks\n"
    "                    is reported and the first edition is imported\n"
    "  --first FOLIO     the first page of the range, by folio name (exact, case included)\n"
    "  --last FOLIO      the last page of the range, by folio name; a folio the edition lacks\n"
    "                    or a first page after the last fails the import (exit 1)\n"
    "  --start-left      a new document starts with a left-hand page\n"
    "  --match-pages     an overlay keeps the range's own page numbers\n"
    "--set, --edition, --first, --last, --start-left and --match-pages are read only by an\n"
    "import without its dialog: without --no-dialog they are refused (exit 64); the dialog\n"
    "has its own fields (answer them with --answers or --interactive). Only the KLV import\n"
    "(*.klv) reads them all; a classified import (*.nrc, *.cf) reads --set and imports the\n"
    "whole issue; the others are reported as not used. The import of a JSON export (*.klvx)\n"
    "reads none of them, --no-dialog included: it always shows its dialog (answered by\n"
    "default with all pages and the current display-ad set, or from --answers or\n"
    "--interactive); they are reported as not used and the import goes on.\n"
    "\n"
    "Documents:\n"
    "  --into DOC.json   open DOC.json as the front document and make it the scripted\n"
    "                    import target (insert and overlay act on it)\n"
    "  --front DOC.json  open DOC.json as the front document only\n"
    "  --out DIR         save the imported document as DIR/NAME.json and its page proofs\n"
    "                    as DIR/NAME-spread-N.svg (NAME: the document's name, made safe);\n"
    "                    older proofs DIR/NAME-spread-N.svg beyond the document's spreads are\n"
    "                    removed. A file this command opened is never written over: such an\n"
    "                    output is refused (exit 1). Without --out nothing is saved.\n";

const char* kShowHelp =
    "usage: plexa show DOC.json --out DIR\n"
    "Opens a saved document and draws each spread as DIR/NAME-spread-N.svg, NAME being the\n"
    "document file's name without its extension; older proofs DIR/NAME-spread-N.svg beyond\n"
    "the document's spreads are removed. Exits 0 done, 1 when DOC.json is not a saved\n"
    "document (a layout file is imported with 'plexa import'), 64 a bad command line.\n";

const char* kRunHelp =
    "usage: plexa run SCRIPT\n"
    "Runs the steps of SCRIPT, a JSON array of {target, property or method, value,\n"
    "parameters} (docs/scripting.md), in order. Prints one line per reply, \"N: VALUE\" or\n"
    "\"N: ok\". Stops at the first step that fails, says which one and why on standard\n"
    "error and exits 1.\n";

std::string Hex(uint32 v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

bool WantsHelp(const std::vector<std::string>& args)
{
    for (const auto& a : args)
        if (a == "-h" || a == "--help") return true;
    return false;
}

int Plugins()
{
    IObjectModel* om = GetObjectModelInstance();
    for (const LoadedPlugin& p : HostApp::Plugins()) {
        std::printf("%s %s %s\n", p.name.c_str(), Hex(p.id.Get()).c_str(), p.libraryPath.c_str());
        std::printf("  implementations:");
        for (ImplementationID id : om->ImplementationsOf(p.id)) std::printf(" %s", Hex(id.Get()).c_str());
        std::printf("\n  classes:\n");
        for (ClassID c : om->ClassesOf(p.id)) {
            const BossClassDef* def = om->FindClass(c);
            std::printf("    %s %s\n", Hex(c.Get()).c_str(), def ? def->name.c_str() : "");
        }
        bool any = false;
        for (const host::ui::ActionDef& a : host::ui::Actions()) {
            if (a.plugin != p.id.Get()) continue;
            if (!any) std::printf("  actions:\n");
            any = true;
            std::printf("    %s \"%s\"\n", Hex(a.id).c_str(), a.name.c_str());
        }
    }
    return 0;
}

int Action(const std::vector<std::string>& args, bool answered)
{
    std::string text = args.size() == 1 ? args[0] : std::string();
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = text.substr(2);
    char* end = nullptr;
    const unsigned long id = text.empty() || text.size() > 8 ? 0 : std::strtoul(text.c_str(), &end, 16);
    if (!id || !end || *end) {
        std::fprintf(stderr, "plexa: action: %s\n\n%s",
                     args.size() != 1 ? "takes one action ID" : "the action ID is not a hexadecimal number",
                     kActionHelp);
        return 64;
    }
    if (!host::ui::FindAction(uint32(id))) {
        std::fprintf(stderr, "plexa: no plug-in has the action %s\n", Hex(uint32(id)).c_str());
        return 64;
    }
    InterfacePtr<IActionManager> actions(GetExecutionContextSession(), UseDefaultIID());
    if (!actions || !actions->PerformAction(ActionID(uint32(id)))) {
        std::fprintf(stderr, "plexa: action %s: its component cannot be made\n", Hex(uint32(id)).c_str());
        return 1;
    }
    // A modeless dialog that the action opened (the about box) is answered now; unanswered,
    // it is shown on standard output first, with what its custom widgets draw.
    InterfacePtr<IApplication> app(GetExecutionContextSession(), host::IID_IAPPLICATION);
    InterfacePtr<IDialogMgr> dialogs(app ? app->QueryDialogMgr() : nullptr);
    if (!answered)
        for (IDialog* d : dialogs ? dialogs->GetOpenDialogs() : std::vector<IDialog*>())
            std::fputs(host::DialogView(d).Describe().c_str(), stdout);
    host::ui::AnswerOpenDialogs();
    return 0;
}

std::string FormatNames(IImportProvider* provider)
{
    std::string names;
    for (int32 i = 0; i < provider->CountFormats(); ++i) {
        if (i) names += ", ";
        names += provider->GetFormatName(i).GetUTF8String();
    }
    return names;
}

int Probe(const std::vector<std::string>& files)
{
    if (files.empty()) {
        std::fprintf(stderr, "plexa: probe: no file named\n\n%s", kProbeHelp);
        return 64;
    }
    int status = 0;
    for (const auto& f : files) {
        InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(IDFile(f)));
        if (!stream) {
            std::fprintf(stderr, "plexa: %s: cannot be opened\n", f.c_str());
            status = 1;
            continue;
        }
        for (auto& a : ImportService::Probe(stream))
            std::printf("%s: %s: %d\n", f.c_str(), FormatNames(a.provider).c_str(), a.answer);
    }
    return status;
}

// An import option: the scripted import property it sets on the application.
struct ImportOption {
    const char* name;
    ScriptID property;
    bool takesValue;
};

const ImportOption kImportOptions[] = {
    {"--no-dialog", ScriptCode("siif"), false},  {"--set", ScriptCode("pset"), true},
    {"--edition", ScriptCode("sedn"), true},     {"--first", ScriptCode("ifpg"), true},
    {"--last", ScriptCode("ilpg"), true},        {"--start-left", ScriptCode("lhpg"), false},
    {"--match-pages", ScriptCode("mtch"), false},
};

// Sets the property through the host's scripting; false with a message when it cannot be set.
bool SetImportProperty(const ImportOption& option, const std::string& value)
{
    InterfacePtr<IScript> application(Scripting::QueryApplication());
    ScriptData data = option.takesValue ? ScriptData::Text(PMString(value, PMString::kDontTranslateDuringCall))
                      : option.property == ScriptCode("siif") ? ScriptData::Boolean(kFalse)
                                                                : ScriptData::Boolean(kTrue);
    ErrorCode err = Scripting::SetProperty(application, option.property, data);
    if (err == kSuccess) return true;
    if (err == kScriptNoSuchPropertyError)
        std::fprintf(stderr, "plexa: %s: no plug-in declares the import property '%s' of the application\n",
                     option.name, ScriptIDText(option.property).c_str());
    else
        std::fprintf(stderr, "plexa: %s: the import property '%s' of the application: %s\n", option.name,
                     ScriptIDText(option.property).c_str(), ScriptErrorText(err).c_str());
    return false;
}

// A file name from a document name: no folder separators, control characters or leading
// dots, so that the output stays inside its folder.
std::string SafeFileName(const std::string& name, const std::string& fallback)
{
    std::string out;
    for (unsigned char c : name) out.push_back(c < 0x20 || c == 0x7F || c == '/' || c == '\\' ? '_' : char(c));
    while (!out.empty() && (out.front() == '.' || out.front() == ' ')) out.erase(0, 1);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (out.size() > 200) out.resize(200);
    return out.empty() ? fallback : out;
}

namespace fs = std::filesystem;

// A file the command opened: an output of the same name would destroy it.
struct OpenedFile {
    std::string path;
    std::string as;  // "--into", "--front", "the layout file", ...
};

bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code ec;
    return fs::exists(a, ec) && fs::exists(b, ec) && fs::equivalent(a, b, ec);
}

int32 SpreadCount(IDataBase* db)
{
    InterfacePtr<ISpreadList> spreads(static_cast<ISpreadList*>(db->Instantiate(db->GetRootUID(), host::IID_ISPREADLIST)));
    return spreads ? spreads->GetSpreadCount() : 0;
}

std::string ProofName(const std::string& name, int32 n) { return name + "-spread-" + std::to_string(n) + ".svg"; }

// Proofs NAME-spread-N.svg of the folder whose N lies beyond the document's spreads (left
// by an earlier document of that name).
std::vector<fs::path> StaleProofs(const std::string& dir, const std::string& name, int32 spreads)
{
    std::vector<fs::path> stale;
    const std::string prefix = name + "-spread-";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        const std::string leaf = e.path().filename().string();
        if (leaf.size() <= prefix.size() + 4 || leaf.compare(0, prefix.size(), prefix) != 0 ||
            leaf.compare(leaf.size() - 4, 4, ".svg") != 0)
            continue;
        const std::string n = leaf.substr(prefix.size(), leaf.size() - prefix.size() - 4);
        if (n.empty() || n.size() > 6 || n[0] == '0' || n.find_first_not_of("0123456789") != std::string::npos) continue;
        if (std::stoi(n) > spreads && e.is_regular_file(ec)) stale.push_back(e.path());
    }
    std::sort(stale.begin(), stale.end());
    return stale;
}

// Saves the document (json) and draws its proofs into dir; refuses, before writing anything,
// an output that is a file the command opened. Says each file written and removed.
bool WriteDocument(IDataBase* db, const std::string& dir, const std::string& name, bool json,
                   const std::vector<OpenedFile>& opened)
{
    const int32 spreads = SpreadCount(db);
    std::vector<std::string> outputs;
    if (json) outputs.push_back((fs::path(dir) / (name + ".json")).string());
    for (int32 n = 1; n <= spreads; ++n) outputs.push_back((fs::path(dir) / ProofName(name, n)).string());
    std::vector<fs::path> stale = StaleProofs(dir, name, spreads);
    for (const auto& o : opened) {
        for (const auto& out : outputs)
            if (SameFile(out, o.path)) {
                std::fprintf(stderr, "plexa: --out: %s would overwrite %s, which this command opened (%s); nothing was saved\n",
                             out.c_str(), o.path.c_str(), o.as.c_str());
                return false;
            }
        stale.erase(std::remove_if(stale.begin(), stale.end(), [&](const fs::path& p) { return SameFile(p, o.path); }),
                    stale.end());
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    std::string error;
    if (json && !host::SaveDocument(db, outputs[0], &error)) {
        std::fprintf(stderr, "plexa: %s\n", error.c_str());
        return false;
    }
    if (json) std::fprintf(stderr, "plexa: wrote %s (the document)\n", outputs[0].c_str());
    std::vector<std::string> written;
    const bool drawn = host::WriteSpreadProofs(db, dir, name, &written, &error);
    for (const auto& w : written) std::fprintf(stderr, "plexa: wrote %s\n", w.c_str());
    if (!drawn) {
        std::fprintf(stderr, "plexa: %s\n", error.c_str());
        return false;
    }
    for (const auto& p : stale) {
        if (fs::remove(p, ec))
            std::fprintf(stderr, "plexa: removed %s (an older proof: the document has %d spreads)\n", p.string().c_str(),
                         int(spreads));
        else
            std::fprintf(stderr, "plexa: %s: an older proof that cannot be removed (%s)\n", p.string().c_str(),
                         ec.message().c_str());
    }
    return true;
}

bool HasExtension(const std::string& path, const char* extension)
{
    std::string e = fs::path(path).extension().string();
    for (char& c : e) c = char(std::tolower(static_cast<unsigned char>(c)));
    return e == extension;
}

// Why the file is no saved document, in a sentence (after "plexa: FILE "), from a look at
// the file and the open's own message.
std::string NotADocument(const std::string& path, const std::string& openError)
{
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "is a folder, not a saved document";
    if (!fs::exists(path, ec)) return "does not exist";
    if (HasExtension(path, ".klv") || HasExtension(path, ".klvx") || HasExtension(path, ".nrc") ||
        HasExtension(path, ".cf"))
        return "is a layout file, not a saved document: use plexa import";
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot be read";
    char lead[8] = {};
    in.read(lead, sizeof lead);
    if (in.gcount() == 0) return "is empty, not a saved document";
    if (IDataBase::BeginsLikeDataBase(lead, size_t(in.gcount()))) return "is a workspace file, not a saved document";
    // The open's message without the file name and without the JSON library's own text.
    std::string why = openError;
    if (why.compare(0, path.size() + 2, path + ": ") == 0) why = why.substr(path.size() + 2);
    if (why.compare(0, 8, "not JSON") == 0) return "is not a saved document (it is not JSON)";
    if (const size_t at = why.find(" ("); at != std::string::npos && why.compare(0, 24, "a value of the wrong kind") == 0)
        why = why.substr(0, at);
    return "is not a saved document that can be opened: " + why;
}

IDataBase* OpenDocument(const std::string& path, const char* as)
{
    std::string error;
    IDataBase* db = host::Documents::Open(path, &error);
    if (!db) std::fprintf(stderr, "plexa: %s%s %s\n", as, path.c_str(), NotADocument(path, error).c_str());
    return db;
}

// Makes the document the scripted import target, through the host's scripting.
bool SetImportTarget(IDataBase* db)
{
    InterfacePtr<IScript> application(Scripting::QueryApplication());
    InterfacePtr<IScript> document(static_cast<IScript*>(db->Instantiate(db->GetRootUID(), host::IID_ISCRIPT)));
    ErrorCode err = document ? Scripting::SetProperty(application, ScriptCode("orly"), ScriptData::Object(document))
                             : kFailure;
    if (err != kSuccess)
        std::fprintf(stderr, "plexa: --into: the import target document cannot be set: %s\n",
                     ScriptErrorText(err).c_str());
    return err == kSuccess;
}

int Show(const std::vector<std::string>& args)
{
    std::string doc, out;
    bool usage = false;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else if (doc.empty() && args[i].compare(0, 2, "--") != 0)
            doc = args[i];
        else
            usage = true;
    }
    if (usage || doc.empty() || out.empty()) {
        std::fprintf(stderr, "plexa: show: %s\n\n%s",
                     usage          ? "takes one document and --out DIR"
                     : doc.empty()  ? "no document named"
                                    : "--out DIR is missing",
                     kShowHelp);
        return 64;
    }
    IDataBase* db = OpenDocument(doc, "");
    if (!db) return 1;
    return WriteDocument(db, out, SafeFileName(fs::path(doc).stem().string(), "document"), false, {{doc, "the document"}})
               ? 0
               : 1;
}

// The options that only an import without its dialog reads.
bool IsScriptedOnly(const ImportOption& option) { return option.property != ScriptCode("siif"); }

// The reason a failed import ended, in words: the error alert it showed, the dialog that
// was cancelled, the question answered No; empty when nothing says.
std::string FailureReason(size_t alertsBefore, int32 result)
{
    const auto& alerts = host::Alerts::Shown();
    for (size_t i = alerts.size(); i > alertsBefore; --i)
        if (alerts[i - 1].kind == CAlert::kError) return alerts[i - 1].message;
    if (!host::Answers::LastDismissal().empty()) return host::Answers::LastDismissal();
    for (size_t i = alerts.size(); i > alertsBefore; --i) {
        const host::AlertRecord& r = alerts[i - 1];
        if (r.kind != CAlert::kModal) continue;
        const std::string button = r.answer >= 1 && size_t(r.answer) <= r.buttons.size()
                                       ? "\"" + r.buttons[size_t(r.answer - 1)] + "\""
                                       : std::to_string(r.answer);
        if (result == 2) return "the question \"" + r.message + "\" was answered " + button;
    }
    return {};
}

// The import log of the import plug-in, in the folder given with --log-dir: the reason of a
// failed import is appended to what the plug-in writes there.
void AppendToImportLog(const std::string& line)
{
    if (gLogDir.empty()) return;
    std::error_code ec;
    fs::create_directories(HostFolders::GetLogFolder("Plexa").GetPath(), ec);
    std::ofstream log(fs::path(HostFolders::GetLogFolder("Plexa").GetPath()) / "QXLogs", std::ios::binary | std::ios::app);
    if (log) log << line << "\n";
}

int Import(const std::vector<std::string>& args)
{
    std::vector<std::pair<const ImportOption*, std::string>> settings;
    std::vector<std::string> files;
    std::string into, front, out;
    bool noDialog = false;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string* docOption = args[i] == "--into" ? &into : args[i] == "--front" ? &front : args[i] == "--out" ? &out : nullptr;
        if (docOption) {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "plexa: import: %s takes a value\n\n%s", args[i].c_str(), kImportHelp);
                return 64;
            }
            *docOption = args[++i];
            continue;
        }
        const ImportOption* option = nullptr;
        for (const auto& o : kImportOptions)
            if (args[i] == o.name) option = &o;
        if (!option) {
            if (args[i].size() > 2 && args[i].compare(0, 2, "--") == 0) {
                std::fprintf(stderr, "plexa: import: unknown option '%s'\n\n%s", args[i].c_str(), kImportHelp);
                return 64;
            }
            files.push_back(args[i]);
            continue;
        }
        if (option->takesValue && i + 1 >= args.size()) {
            std::fprintf(stderr, "plexa: import: %s takes a value\n\n%s", option->name, kImportHelp);
            return 64;
        }
        if (!IsScriptedOnly(*option)) noDialog = true;
        settings.push_back({option, option->takesValue ? args[++i] : std::string()});
    }
    if (files.size() != 1) {
        std::fprintf(stderr, "plexa: import: %s\n\n%s", files.empty() ? "no file named" : "takes one file",
                     kImportHelp);
        return 64;
    }
    const std::string& file = files[0];
    const char* name = file.c_str();
    std::string scriptedOnly;
    for (const auto& [option, value] : settings)
        if (IsScriptedOnly(*option)) scriptedOnly += std::string(scriptedOnly.empty() ? "" : ", ") + option->name;
    // A JSON export's import always shows its dialog and reads none of them: they are
    // reported as not used below.
    const bool json = HasExtension(file, ".klvx");
    if (!scriptedOnly.empty() && !noDialog && !json) {
        std::fprintf(stderr,
                     "plexa: import: %s %s read only by an import without its dialog: add --no-dialog, or leave %s out "
                     "and answer the dialog's fields (--answers, --interactive)\n",
                     scriptedOnly.c_str(), scriptedOnly.find(',') == std::string::npos ? "is" : "are",
                     scriptedOnly.find(',') == std::string::npos ? "it" : "them");
        return 64;
    }

    std::vector<OpenedFile> opened{{file, "the layout file"}};
    if (!front.empty()) {
        if (!OpenDocument(front, "--front ")) return 1;
        opened.push_back({front, "--front"});
    }
    if (!into.empty()) {
        IDataBase* target = OpenDocument(into, "--into ");
        if (!target || !SetImportTarget(target)) return 1;
        opened.push_back({into, "--into"});
    }
    IDFile idFile(file);
    InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(idFile));
    if (!stream) {
        std::fprintf(stderr, "plexa: %s: cannot be opened\n", name);
        return 1;
    }
    bool taken = false;
    for (auto& a : ImportService::Probe(stream))
        if (a.answer == 2) taken = true;
    if (!taken) {
        std::fprintf(stderr, "plexa: %s: no import provider takes this file\n", name);
        return 1;
    }
    // The KLV import reads every scripted import property; a classified import reads the set
    // and the dialog switch only; other imports show their dialog and take nothing of them.
    const bool classified = HasExtension(file, ".nrc") || HasExtension(file, ".cf");
    if (!HasExtension(file, ".klv") && !settings.empty()) {
        auto readByClassified = [](const ImportOption* o) {
            return o->property == ScriptCode("siif") || o->property == ScriptCode("pset");
        };
        std::string unused;
        std::vector<std::pair<const ImportOption*, std::string>> kept;
        for (const auto& setting : settings) {
            if (classified && readByClassified(setting.first))
                kept.push_back(setting);
            else
                unused += std::string(unused.empty() ? "" : ", ") + setting.first->name;
        }
        if (unused.empty())
            ;
        else if (json)
            std::fprintf(stderr,
                         "plexa: %s: not used for a .klvx file: %s (the import of a JSON export always shows its "
                         "dialog: answer it with --answers or --interactive)\n",
                         name, unused.c_str());
        else
            std::fprintf(stderr, classified ? "plexa: %s: not used for a classified file: %s (it imports the whole issue)\n"
                                            : "plexa: %s: not used: %s (only the import of *.klv files reads them)\n",
                         name, unused.c_str());
        settings = std::move(kept);
    }
    for (const auto& [option, value] : settings)
        if (!SetImportProperty(*option, value)) return 1;

    const size_t alertsBefore = host::Alerts::Shown().size();
    UIDRef document;
    ImportSummary::Clear();
    const int32 result = ImportService::ImportFromStream(stream, &document);
    // Done with warnings (exit 3): records left unread or pages left out; the import's own
    // result stays 0.
    const bool warned = ImportSummary::Print(name);
    const int done = warned ? 3 : 0;
    if (result != 0) {
        std::string reason = FailureReason(alertsBefore, result);
        if (!host::Answers::Failure().empty() && reason.empty()) reason = host::Answers::Failure();
        if (reason.empty()) reason = ImportSummary::Failure();
        const std::string what = result == 2 ? "the import was declined" : result == 1 ? "the import failed"
                                                                          : "the import ended with " + std::to_string(result);
        const std::string line = std::string(name) + ": " + what + (reason.empty() ? "" : ": " + reason);
        std::fprintf(stderr, "plexa: %s\n", line.c_str());
        AppendToImportLog("plexa import " + line);
        return result;
    }
    IDataBase* db = document.GetDataBase();
    if (!db || !host::Documents::IsOpen(db)) {
        std::fprintf(stderr, "plexa: %s: the import gave no document%s\n", name, out.empty() ? "" : " to save");
        return out.empty() ? done : 1;
    }
    std::string docName;
    if (InterfacePtr<IDocument> doc{static_cast<IDocument*>(db->Instantiate(db->GetRootUID(), IDocument::kDefaultIID))})
        docName = doc->GetName().GetUTF8String();
    if (out.empty()) {
        std::fprintf(stderr,
                     "plexa: %s: imported into the document \"%s\"; nothing was saved (add --out DIR to save it and "
                     "its page proofs)\n",
                     name, docName.c_str());
        return done;
    }
    if (!WriteDocument(db, out, SafeFileName(docName, SafeFileName(fs::path(file).stem().string(), "document")), true,
                       opened))
        return 1;
    return done;
}

// The host's Preferences dialog; unanswered, it is shown and cancelled.
int Preferences(const std::vector<std::string>& args, bool answered)
{
    if (!args.empty()) {
        std::fprintf(stderr, "plexa: preferences takes no arguments\n%s", kPreferencesHelp);
        return 64;
    }
    if (!answered)
        host::DialogDriver::Push([](host::DialogView& d) {
            std::fputs(d.Describe().c_str(), stdout);
            d.Press(host::kCancelButton_WidgetID);
        });
    bool confirmed = false;
    if (!host::ui::OpenPreferencesDialog(host::kInvalidWidgetID, &confirmed)) {
        std::fprintf(stderr, "plexa: the Preferences dialog cannot be opened\n");
        return 1;
    }
    if (confirmed)
        std::fprintf(stderr, "plexa: the Preferences dialog was closed with OK\n");
    else
        std::fprintf(stderr, "plexa: the Preferences dialog was closed with Cancel%s; nothing was changed\n",
                     answered ? "" : " (neither --answers nor --interactive)");
    return 0;
}

int Run(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fprintf(stderr, "plexa: run: %s\n\n%s", args.empty() ? "no script named" : "takes one script",
                     kRunHelp);
        return 64;
    }
    ScriptFile::Outcome outcome = ScriptFile::RunFile(args[0]);
    for (const auto& line : outcome.replies) std::printf("%s\n", line.c_str());
    if (HostApp::WorkspaceChanged())
        std::fprintf(stderr, "plexa: the script changed the preference sets of the workspace\n");
    if (outcome.ok) return 0;
    std::fprintf(stderr, "plexa: %s: %s\n", args[0].c_str(), outcome.error.c_str());
    return 1;
}

std::string DefaultWorkspaceFile()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    std::string base = xdg && *xdg ? xdg : home && *home ? std::string(home) + "/.config" : ".";
    return base + "/plexa/workspace.plxws";
}

std::string DefaultPluginDir(const char* argv0)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
    return (self.parent_path().parent_path() / "plugins").string();
}

}  // namespace

int main(int argc, char** argv)
{
    std::string pluginDir;
    std::string workspaceFile;
    std::string answersFile;
    bool interactive = false;
    std::vector<std::string> rest;
    // The global options that take a value, with the value's name.
    const std::pair<const char*, const char*> valued[] = {{"--plugins", "DIR"},  {"--workspace", "FILE"},
                                                          {"--log-dir", "DIR"},  {"--locale", "HEX"},
                                                          {"--answers", "FILE"}, {"--network-settings", "FILE"}};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* valueName = nullptr;
        for (const auto& [option, value] : valued)
            if (a == option && (rest.empty() || a == "--answers")) valueName = value;
        if (valueName && i + 1 >= argc) {
            std::fprintf(stderr, "plexa: %s takes a value (%s)\n", a.c_str(), valueName);
            return 64;
        }
        if (a == "--answers") {
            answersFile = argv[++i];
        } else if (a == "--interactive") {
            interactive = true;
        } else if (rest.empty() && a == "--plugins") {
            pluginDir = argv[++i];
        } else if (rest.empty() && a == "--workspace") {
            workspaceFile = argv[++i];
        } else if (rest.empty() && a == "--log-dir") {
            gLogDir = argv[++i];
            HostFolders::SetLogFolder(gLogDir);
        } else if (rest.empty() && a == "--network-settings") {
            std::string error;
            if (!Platform::LoadSettings(IDFile(argv[++i]), &error)) {
                std::fprintf(stderr, "plexa: --network-settings %s: %s\n", argv[i], error.c_str());
                return 64;
            }
        } else if (rest.empty() && a == "--locale") {
            char* end = nullptr;
            const char* text = argv[++i];
            unsigned long v = std::strtoul(text, &end, 16);
            if (!*text || !end || *end || v > 0xFFFF) {
                std::fprintf(stderr, "plexa: --locale takes a 16-bit hexadecimal word (such as 0100), not '%s'\n", text);
                return 64;
            }
            PMLocaleId locale;
            locale.fUserInterfaceId = uint16(v);
            WLocaleSetting::SetLocale(locale);
        } else if (rest.empty() && (a == "-h" || a == "--help")) {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (rest.empty() && a == "--version") {
            std::printf("plexa %s\n", PLEXA_VERSION);
            return 0;
        } else if (rest.empty() && a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "plexa: unknown global option '%s' (plexa --help lists them)\n", a.c_str());
            return 64;
        } else {
            rest.push_back(a);
        }
    }
    if (rest.empty()) {
        std::fputs(kUsage, stderr);
        return 64;
    }
    const std::string command = rest.front();
    std::vector<std::string> args(rest.begin() + 1, rest.end());
    const char* help = command == "plugins" ? kPluginsHelp
                       : command == "probe" ? kProbeHelp
                       : command == "import" ? kImportHelp
                       : command == "run"    ? kRunHelp
                       : command == "show"   ? kShowHelp
                       : command == "action" ? kActionHelp
                       : command == "preferences" ? kPreferencesHelp
                                             : nullptr;
    if (!help) {
        std::fprintf(stderr, "plexa: unknown command '%s'\n\n%s", command.c_str(), kUsage);
        return 64;
    }
    if (WantsHelp(args)) {
        std::fputs(help, stdout);
        return 0;
    }

    // The workspace file: a folder or a file that is not a workspace is never touched.
    const bool namedWorkspace = !workspaceFile.empty();
    if (!namedWorkspace) workspaceFile = DefaultWorkspaceFile();
    std::string why;
    if (!HostApp::CheckWorkspaceFile(workspaceFile, &why)) {
        std::fprintf(stderr, "plexa: %s%s %s; it is left as it is\n", namedWorkspace ? "--workspace " : "the workspace ",
                     workspaceFile.c_str(), why.c_str());
        return 64;
    }
    if (pluginDir.empty()) pluginDir = DefaultPluginDir(argv[0]);
    {
        std::error_code ec;
        if (!fs::is_directory(pluginDir, ec)) {
            std::fprintf(stderr, "plexa: --plugins %s: no such folder\n", pluginDir.c_str());
            return 64;
        }
    }

    if (!answersFile.empty()) {
        std::string error;
        if (!host::Answers::Load(answersFile, &error)) {
            std::fprintf(stderr, "plexa: --answers: %s\n", error.c_str());
            return 64;
        }
    }
    host::Answers::Options answering;
    answering.interactive = interactive;
    answering.in = &std::cin;
    answering.out = &std::cerr;
    answering.report = &std::cerr;
    host::Answers::Install(answering);
    host::Alerts::SetEcho(!interactive);  // the person sees each alert in the dialog text

    HostApp::Startup();
    std::vector<std::string> errors;
    const int32 loaded = HostApp::LoadPluginFolder(pluginDir, &errors);
    for (const auto& e : errors) std::fprintf(stderr, "plexa: %s\n", e.c_str());
    if (loaded == 0) {
        std::fprintf(stderr, "plexa: --plugins %s: the folder holds no plug-in that loads\n", pluginDir.c_str());
        HostApp::Shutdown();
        host::Answers::Uninstall();
        return 64;
    }
    HostApp::SetWorkspaceFile(workspaceFile);
    HostApp::StartSession();
    if (!HostApp::WorkspaceReadError().empty()) {
        if (namedWorkspace) {
            std::fprintf(stderr, "plexa: --workspace %s cannot be read (%s); nothing was done and the file is left as it is\n",
                         workspaceFile.c_str(), HostApp::WorkspaceReadError().c_str());
            HostApp::SetWorkspaceFile("");  // nothing is saved over it
            HostApp::Shutdown();
            host::Answers::Uninstall();
            return 1;
        }
        std::fprintf(stderr,
                     "plexa: the workspace %s cannot be read (%s); a new workspace is used. The file is left as it is "
                     "unless the new workspace is saved: then it is kept as %s.damaged\n",
                     workspaceFile.c_str(), HostApp::WorkspaceReadError().c_str(), workspaceFile.c_str());
    }

    int status = 0;
    if (command == "plugins")
        status = Plugins();
    else if (command == "probe")
        status = Probe(args);
    else if (command == "run")
        status = Run(args);
    else if (command == "show")
        status = Show(args);
    else if (command == "action")
        status = Action(args, interactive || !answersFile.empty());
    else if (command == "preferences")
        status = Preferences(args, interactive || !answersFile.empty());
    else
        status = Import(args);
    // Dialogs that a command left open (modeless ones) are answered like modal ones.
    host::ui::AnswerOpenDialogs();
    if (!SaveWorkspaceOfCommand(workspaceFile) && (status == 0 || status == 3)) status = 1;
    HostApp::Shutdown();
    if (host::Answers::Unused() > 0)
        std::fprintf(stderr, "plexa: %d answers of the answers file were not used\n", int(host::Answers::Unused()));
    if (!host::Answers::Failure().empty()) {
        std::fprintf(stderr, "plexa: --answers %s: %s\n", answersFile.c_str(), host::Answers::Failure().c_str());
        status = 64;
    }
    host::Answers::Uninstall();
    return status;
}
