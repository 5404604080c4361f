// plexa: the command-line host. Loads the plug-ins and opens layout files as the host does.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
#include "host/files/StreamUtil.h"
#include "host/scripting/Scripting.h"
#include "host/ui/Actions.h"
#include "host/ui/Answers.h"

namespace {

const char* kUsage =
    "usage: plexa [--plugins DIR] [--workspace FILE] [--log-dir DIR] [--locale HEX]\n"
    "             [--answers FILE] [--interactive] COMMAND [ARGS]\n"
    "\n"
    "Loads every plug-in in DIR (default: the plugins folder beside this program's folder)\n"
    "and serves one command:\n"
    "  plugins         list the loaded plug-ins, their implementations and boss classes\n"
    "  probe FILE...   ask each import provider whether it can import each file\n"
    "  import [OPTIONS] FILE  open the file through the import service, as the host does\n"
    "  run SCRIPT      run a script of the host (a JSON array of steps), printing each reply\n"
    "  show DOC.json --out DIR  draw the page proofs of a saved document\n"
    "  action ID       perform a plug-in's menu action (IDs listed by 'plexa plugins')\n"
    "\n"
    "Options:\n"
    "  --plugins DIR   the folder of the plug-ins (*.so with their .resources.json)\n"
    "  --workspace FILE  the workspace (preference sets) read at start and saved when\n"
    "                  changed (default: $XDG_CONFIG_HOME/plexa/workspace.plxws, else\n"
    "                  ~/.config/plexa/workspace.plxws)\n"
    "  --log-dir DIR   the folder of the plug-ins' logs (default: each plug-in's folder)\n"
    "  --locale HEX    the host's locale word; its high byte 01 or FF makes imports\n"
    "                  target the front document (default 0100)\n"
    "  --answers FILE  answers for the dialogs, alerts and file choosers that the plug-ins\n"
    "                  show, in order of appearance (docs/answers.md)\n"
    "  --interactive   show each dialog and alert on the terminal and read the answers\n"
    "                  typed on standard input\n"
    "                  Without either, each dialog is accepted as it opens, each alert gets\n"
    "                  its default button, each chooser is cancelled; standard error says\n"
    "                  what was answered.\n"
    "  -h, --help      this text; 'plexa COMMAND --help' describes one command\n";

const char* kPluginsHelp =
    "usage: plexa plugins\n"
    "Prints each loaded plug-in with its ID, the implementation IDs it registered (hex),\n"
    "the boss classes of its resources and its menu actions.\n";

const char* kActionHelp =
    "usage: plexa action ID\n"
    "Performs the menu action ID (hexadecimal, as 'plexa plugins' lists it) as the menu\n"
    "would: the plug-in's action component does it, and the dialogs it opens are answered\n"
    "like any other (--answers, --interactive, else by default). Exits 0 when the action\n"
    "was performed, 1 when its component cannot be made, 64 for an ID no plug-in declares.\n";

const char* kProbeHelp =
    "usage: plexa probe FILE...\n"
    "For each file and each import provider, one line:\n"
    "  FILE: FORMAT NAMES: ANSWER\n"
    "where ANSWER is 2 when the provider can import the file and 0 when it cannot.\n";

const char* kImportHelp =
    "usage: plexa import [OPTIONS] FILE\n"
    "Opens FILE through the import service: every provider probes it and the first that\n"
    "answers 2 imports it. Exits with the import's result: 0 done, 1 failed or refused\n"
    "(also when no provider takes the file or an option cannot be set), 2 declined.\n"
    "\n"
    "The options set the application's scripted import properties through the host's\n"
    "scripting before the file is opened, as a script would:\n"
    "  --no-dialog       import without the import dialog\n"
    "  --set NAME        the preference set to use\n"
    "  --edition NAME    the edition to import\n"
    "  --first FOLIO     the first page of the range, by folio name\n"
    "  --last FOLIO      the last page of the range, by folio name\n"
    "  --start-left      a new document starts with a left-hand page\n"
    "  --match-pages     an overlay keeps the range's own page numbers\n"
    "\n"
    "Documents:\n"
    "  --into DOC.json   open DOC.json as the front document and make it the scripted\n"
    "                    import target (insert and overlay act on it)\n"
    "  --front DOC.json  open DOC.json as the front document only\n"
    "  --out DIR         save the imported document as DIR/NAME.json and its page proofs\n"
    "                    as DIR/NAME-spread-N.svg (NAME: the document's name, made safe)\n";

const char* kShowHelp =
    "usage: plexa show DOC.json --out DIR\n"
    "Opens a saved document and draws each spread as DIR/NAME-spread-N.svg, NAME being the\n"
    "document file's name without its extension.\n";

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

int Action(const std::vector<std::string>& args)
{
    std::string text = args.size() == 1 ? args[0] : std::string();
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) text = text.substr(2);
    char* end = nullptr;
    const unsigned long id = text.empty() || text.size() > 8 ? 0 : std::strtoul(text.c_str(), &end, 16);
    if (!id || !end || *end) {
        std::fputs(kActionHelp, stderr);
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
        std::fputs(kProbeHelp, stderr);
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

bool WriteDocument(IDataBase* db, const std::string& dir, const std::string& name, bool json)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string error;
    if (json && !host::SaveDocument(db, (std::filesystem::path(dir) / (name + ".json")).string(), &error)) {
        std::fprintf(stderr, "plexa: %s: %s\n", dir.c_str(), error.c_str());
        return false;
    }
    std::vector<std::string> written;
    if (!host::WriteSpreadProofs(db, dir, name, &written, &error)) {
        std::fprintf(stderr, "plexa: %s: %s\n", dir.c_str(), error.c_str());
        return false;
    }
    for (const auto& w : written) std::fprintf(stderr, "plexa: wrote %s\n", w.c_str());
    return true;
}

IDataBase* OpenDocument(const std::string& path)
{
    std::string error;
    IDataBase* db = host::Documents::Open(path, &error);
    if (!db) std::fprintf(stderr, "plexa: %s: %s\n", path.c_str(), error.c_str());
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
        std::fputs(kShowHelp, stderr);
        return 64;
    }
    IDataBase* db = OpenDocument(doc);
    if (!db) return 1;
    return WriteDocument(db, out, SafeFileName(std::filesystem::path(doc).stem().string(), "document"), false) ? 0 : 1;
}

int Import(const std::vector<std::string>& args)
{
    std::vector<std::pair<const ImportOption*, std::string>> settings;
    std::vector<std::string> files;
    std::string into, front, out;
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
        settings.push_back({option, option->takesValue ? args[++i] : std::string()});
    }
    if (files.size() != 1) {
        std::fputs(kImportHelp, stderr);
        return 64;
    }
    if (!front.empty() && !OpenDocument(front)) return 1;
    if (!into.empty()) {
        IDataBase* target = OpenDocument(into);
        if (!target || !SetImportTarget(target)) return 1;
    }
    for (const auto& [option, value] : settings)
        if (!SetImportProperty(*option, value)) return 1;
    IDFile file(files[0]);
    InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(file));
    if (!stream) {
        std::fprintf(stderr, "plexa: %s: cannot be opened\n", files[0].c_str());
        return 1;
    }
    bool taken = false;
    for (auto& a : ImportService::Probe(stream))
        if (a.answer == 2) taken = true;
    UIDRef document;
    int32 result = taken ? ImportService::ImportFromStream(stream, &document) : 1;
    const char* name = files[0].c_str();
    if (!taken)
        std::fprintf(stderr, "plexa: %s: no import provider takes this file\n", name);
    else if (result == 1)
        std::fprintf(stderr, "plexa: %s: the import failed\n", name);
    else if (result == 2)
        std::fprintf(stderr, "plexa: %s: the import was declined\n", name);
    else if (result != 0)
        std::fprintf(stderr, "plexa: %s: the import ended with %d\n", name, result);
    if (result == 0 && !out.empty()) {
        IDataBase* db = document.GetDataBase();
        if (!db || !host::Documents::IsOpen(db)) {
            std::fprintf(stderr, "plexa: %s: the import gave no document to save\n", name);
            return 1;
        }
        std::string docName;
        if (InterfacePtr<IDocument> doc{static_cast<IDocument*>(db->Instantiate(db->GetRootUID(), IDocument::kDefaultIID))})
            docName = doc->GetName().GetUTF8String();
        if (!WriteDocument(db, out, SafeFileName(docName, SafeFileName(std::filesystem::path(files[0]).stem().string(), "document")), true))
            return 1;
    }
    return result;
}

int Run(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        std::fputs(kRunHelp, stderr);
        return 64;
    }
    ScriptFile::Outcome outcome = ScriptFile::RunFile(args[0]);
    for (const auto& line : outcome.replies) std::printf("%s\n", line.c_str());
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
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--answers" && i + 1 < argc) {
            answersFile = argv[++i];
        } else if (a == "--interactive") {
            interactive = true;
        } else if (rest.empty() && a == "--plugins" && i + 1 < argc) {
            pluginDir = argv[++i];
        } else if (rest.empty() && a == "--workspace" && i + 1 < argc) {
            workspaceFile = argv[++i];
        } else if (rest.empty() && a == "--log-dir" && i + 1 < argc) {
            HostFolders::SetLogFolder(argv[++i]);
        } else if (rest.empty() && a == "--locale" && i + 1 < argc) {
            char* end = nullptr;
            unsigned long v = std::strtoul(argv[++i], &end, 16);
            if (!end || *end || v > 0xFFFF) {
                std::fprintf(stderr, "plexa: --locale takes a 16-bit hexadecimal word\n");
                return 64;
            }
            PMLocaleId locale;
            locale.fUserInterfaceId = uint16(v);
            WLocaleSetting::SetLocale(locale);
        } else if (rest.empty() && (a == "-h" || a == "--help")) {
            std::fputs(kUsage, stdout);
            return 0;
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
                                             : nullptr;
    if (!help) {
        std::fprintf(stderr, "plexa: unknown command '%s'\n\n%s", command.c_str(), kUsage);
        return 64;
    }
    if (WantsHelp(args)) {
        std::fputs(help, stdout);
        return 0;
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
    if (pluginDir.empty()) pluginDir = DefaultPluginDir(argv[0]);
    std::vector<std::string> errors;
    HostApp::LoadPluginFolder(pluginDir, &errors);
    for (const auto& e : errors) std::fprintf(stderr, "plexa: %s\n", e.c_str());
    HostApp::SetWorkspaceFile(workspaceFile.empty() ? DefaultWorkspaceFile() : workspaceFile);
    HostApp::StartSession();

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
        status = Action(args);
    else
        status = Import(args);
    HostApp::Shutdown();
    if (host::Answers::Unused() > 0)
        std::fprintf(stderr, "plexa: %d answers of the answers file were not used\n", int(host::Answers::Unused()));
    host::Answers::Uninstall();
    return status;
}
