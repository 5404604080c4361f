// plexa: the command-line host. Loads the plug-ins and opens layout files as the host does.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "host/app/Alerts.h"
#include "host/app/HostApp.h"
#include "host/app/HostFolders.h"
#include "host/app/Session.h"
#include "host/platform/PlatformSettings.h"
#include "host/ui/Actions.h"
#include "host/ui/Answers.h"
#include "host/ui/Dialogs.h"
#include "Commands.h"
#include "Interruption.h"
#include "WorkspaceSave.h"

#ifndef PLEXA_VERSION
// Used when the build does not define the version; --version prints it.
#define PLEXA_VERSION "0.0.0"
#endif

using namespace plexa;
namespace fs = std::filesystem;

namespace {

// Printed with fputs, so a percent sign in this text needs no doubling. The commands, defaults and
// exit codes it states are set by the code below, and a change there has to be repeated here.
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
    "                  workspace is saved in its place. A FILE that does not exist starts a\n"
    "                  new workspace (standard error says so)\n"
    "  --log-dir DIR   the folder of the plug-ins' logs (default: each plug-in's folder), made\n"
    "                  by an import when missing. Each import's lines in the import log\n"
    "                  begin with a line naming the time and the layout file; the reason of\n"
    "                  a failed import is appended. When the log cannot be written, standard\n"
    "                  error says so and lists the missing artwork\n"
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
    "                  be applied fails the command (exit 64), answers that were not used\n"
    "                  are named and end a command that was done with 3\n"
    "  --interactive   show each dialog and alert on the terminal and read the answers\n"
    "                  typed on standard input ('help' lists them); the end of the input\n"
    "                  cancels the dialog that is open\n"
    "                  Without either, each dialog is accepted as it opens, each alert gets\n"
    "                  its default button, each chooser is cancelled; standard error says\n"
    "                  what was answered.\n"
    "  -h, --help      this text\n"
    "  --version       the program's version\n"
    "\n"
    "An option that takes a path refuses an empty value (exit 64).\n"
    "\n"
    "Exit codes: 0 done, 1 failed (also when the workspace's changes were not saved), 2\n"
    "declined (import), 3 done with warnings (every command: answers of the answers file\n"
    "that were not used, each named; import: records left unread, the records ended at an\n"
    "unknown record tag, pages beyond the document's page limit left out, an edition the\n"
    "file lacks, options not used for the file's kind), 64 a bad command line or answers\n"
    "file.\n";

// Looks at the whole argument list, so "run x.json --help" prints the help of run and does not run
// the script.
bool WantsHelp(const std::vector<std::string>& args)
{
    for (const auto& a : args)
        if (a == "-h" || a == "--help") return true;
    return false;
}

std::string DefaultWorkspaceFile()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // A variable that is set but empty counts as unset. XDG_CONFIG_HOME=/c gives
    // /c/plexa/workspace.plxws; without it, HOME=/h gives /h/.config/plexa/workspace.plxws; with
    // neither, the path is relative to the current directory.
    std::string base = xdg && *xdg ? xdg : home && *home ? std::string(home) + "/.config" : ".";
    return base + "/plexa/workspace.plxws";
}

// Goes two levels up from the program and down into plugins: /opt/x/bin/plexa gives
// /opt/x/plugins.
std::string DefaultPluginDir(const char* argv0)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    // The fallback is weaker than the link: argv[0] may be a bare name that the shell found
    // through PATH, and absolute() would place it in the current directory.
    if (ec) self = fs::absolute(argv0, ec);
    return (self.parent_path().parent_path() / "plugins").string();
}

// While a save of the workspace holds its lock, an interruption waits for the save.
void GuardWorkspaceSave(bool saving)
{
    // Static, because the hold has to outlive the call that makes it: it begins in the call with
    // true and ends in a later one with false. Resetting an empty optional does nothing, so a
    // false without a true before it has no effect.
    static std::optional<Interruption::Hold> hold;
    if (saving)
        hold.emplace();
    else
        hold.reset();
}

}  // namespace

std::string plexa::gLogDir;

// Parses the global options, picks the command, checks the files it was given, installs the dialog
// answers, loads the plug-ins, starts the session, runs the one command, saves the workspace and
// shuts down. The returns ahead of HostApp::Startup have nothing to shut down; those after it call
// Shutdown and then Answers::Uninstall, and a new early return there has to do the same.
int main(int argc, char** argv)
{
    // Comes first so that the handling is in place for all that follows, the workspace save with
    // its hold included.
    Interruption::Install();
    std::string pluginDir;
    std::string workspaceFile;
    std::string answersFile;
    bool interactive = false;
    // The command and its arguments. While this is empty the loop is still among the global
    // options; the first word that is none of them lands here and ends that phase. Later words
    // pass through to the command, apart from --answers and --interactive, which are taken in
    // either place.
    std::vector<std::string> rest;
    // The global options that take a value, with the value's name.
    const std::pair<const char*, const char*> valued[] = {{"--plugins", "DIR"},  {"--workspace", "FILE"},
                                                          {"--log-dir", "DIR"},  {"--locale", "HEX"},
                                                          {"--answers", "FILE"}, {"--network-settings", "FILE"}};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Set when the word is an option that takes a value at this position. The two checks that
        // follow rely on it, and they make sure that argv[i + 1] exists before a branch below
        // steps onto it with ++i.
        const char* valueName = nullptr;
        for (const auto& [option, value] : valued)
            if (a == option && (rest.empty() || a == "--answers")) valueName = value;
        if (valueName && i + 1 >= argc) {
            std::fprintf(stderr, "plexa: %s takes a value (%s)\n", a.c_str(), valueName);
            return 64;
        }
        // An empty path (an unset variable in a script) never falls back to a default.
        if (valueName && std::string(valueName) != "HEX" && !*argv[i + 1]) {
            // An empty --locale does not get here: its own branch refuses it with a message about
            // the hexadecimal word.
            std::fprintf(stderr, "plexa: %s takes a %s, not an empty value\n", a.c_str(), valueName);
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
            // Done while parsing, so the folder is known to the host before a plug-in is loaded.
            HostFolders::SetLogFolder(gLogDir);
        } else if (rest.empty() && a == "--network-settings") {
            std::string error;
            // The increment happens in this condition, so argv[i] in the message below is already
            // the file's name and no longer the option.
            if (!Platform::LoadSettings(IDFile(argv[++i]), &error)) {
                std::fprintf(stderr, "plexa: --network-settings %s: %s\n", argv[i], error.c_str());
                return 64;
            }
        } else if (rest.empty() && a == "--locale") {
            char* end = nullptr;
            const char* text = argv[++i];
            unsigned long v = std::strtoul(text, &end, 16);
            // strtoul stops at the first character that is not a hexadecimal digit, so a nonzero
            // *end means trailing text: "01g0" stops at the g and is refused. Empty text leaves
            // nothing over and needs its own test. The range ends at FFFF; 10000 is refused, and
            // the cast to uint16 below loses nothing.
            if (!*text || !end || *end || v > 0xFFFF) {
                std::fprintf(stderr, "plexa: --locale takes a 16-bit hexadecimal word (such as 0100), not '%s'\n", text);
                return 64;
            }
            PMLocaleId locale;
            locale.fUserInterfaceId = uint16(v);
            WLocaleSetting::SetLocale(locale);
        } else if (rest.empty() && (a == "-h" || a == "--help")) {
            // Answers at once, so later words are not looked at, while the options before it have
            // already been applied and checked.
            std::fputs(kUsage, stdout);
            return 0;
        } else if (rest.empty() && a == "--version") {
            std::printf("plexa %s\n", PLEXA_VERSION);
            return 0;
        } else if (rest.empty() && a.size() > 1 && a[0] == '-') {
            // Applies ahead of the command; after it, words with a dash are the command's own to
            // judge. A lone "-" is too short for this test and is taken as the command's name.
            std::fprintf(stderr, "plexa: unknown global option '%s' (plexa --help lists them)\n", a.c_str());
            return 64;
        } else {
            rest.push_back(a);
        }
    }
    if (rest.empty()) {
        std::fprintf(stderr, "plexa: no command given\n(plexa --help lists the commands and the global options)\n");
        return 64;
    }
    // The check above guarantees at least one word, so front() and begin() + 1 are valid; args is
    // empty when the command stands alone.
    const std::string command = rest.front();
    std::vector<std::string> args(rest.begin() + 1, rest.end());
    // The lookup of the help text is also the test for a known command: null means there is none
    // of that name. A new command needs an entry here and a branch in the dispatch further down;
    // with the entry alone it would fall through to Import.
    const char* help = command == "plugins" ? kPluginsHelp
                       : command == "probe" ? kProbeHelp
                       : command == "import" ? kImportHelp
                       : command == "run"    ? kRunHelp
                       : command == "show"   ? kShowHelp
                       : command == "action" ? kActionHelp
                       : command == "preferences" ? kPreferencesHelp
                                             : nullptr;
    if (!help) {
        std::fprintf(stderr, "plexa: unknown command '%s'\n(plexa --help lists the commands)\n", command.c_str());
        return 64;
    }
    // A global option after the command is no option of the command's.
    for (const std::string& a : args)
        for (const auto& [option, value] : valued)
            if (a == option && a != "--answers") {
                // The parse loop left this option and its value among the command's arguments. It
                // is caught here to name the right place for it, and ahead of the help check, so
                // it is reported even when --help is also present.
                std::fprintf(stderr,
                             "plexa: %s: %s is a global option: global options go before the command (plexa %s %s %s "
                             "...)\n",
                             command.c_str(), a.c_str(), a.c_str(), value, command.c_str());
                return 64;
            }
    // Answered before the workspace and the plug-ins are looked at, so a command's help can be
    // read without either.
    if (WantsHelp(args)) {
        std::fputs(help, stdout);
        return 0;
    }

    // The workspace file: a folder or a file that is not a workspace is never touched.
    const bool namedWorkspace = !workspaceFile.empty();
    // namedWorkspace is fixed before the default is filled in, because a missing or unreadable
    // file is handled differently when the user named it.
    if (!namedWorkspace) workspaceFile = DefaultWorkspaceFile();
    std::string why;
    if (!HostApp::CheckWorkspaceFile(workspaceFile, &why)) {
        std::fprintf(stderr, "plexa: %s%s %s; it is left as it is\n", namedWorkspace ? "--workspace " : "the workspace ",
                     workspaceFile.c_str(), why.c_str());
        return 64;
    }
    {
        // With an error code these calls report failure instead of throwing, and a path that
        // cannot be examined counts as not existing. exists() follows a link and symlink_status()
        // does not, which is how a link without a target is told from a plain missing file.
        std::error_code ec;
        // A link whose target does not exist (a share not mounted) starts a new workspace too.
        if (namedWorkspace && !fs::exists(workspaceFile, ec))
            std::fprintf(stderr,
                         "plexa: --workspace %s does not exist%s: a new workspace is started (it is saved there when the "
                         "command changes it)\n",
                         workspaceFile.c_str(),
                         fs::is_symlink(fs::symlink_status(workspaceFile, ec)) ? " (it is a link to a file that does not exist)"
                                                                               : "");
    }
    if (pluginDir.empty()) pluginDir = DefaultPluginDir(argv[0]);
    {
        // The default folder passes through the same test, so a missing one is refused just as a
        // named one is.
        std::error_code ec;
        if (!fs::is_directory(pluginDir, ec)) {
            std::fprintf(stderr, "plexa: --plugins %s: no such folder\n", pluginDir.c_str());
            return 64;
        }
    }

    // Loaded ahead of the plug-ins, so an answers file that cannot be used ends the run before any
    // of them is started.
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
    // Dialog text and reports go to standard error, which keeps standard output for the results a
    // command prints.
    answering.out = &std::cerr;
    answering.report = &std::cerr;
    // The import dialogs' edition and preference-set lists: their names compare as --edition
    // and --set do, ignoring case.
    answering.namesIgnoringCase = {0x15A30A, 0x15A30C};
    // Installed before the host starts and the plug-ins load, so a dialog or alert raised during
    // either finds the answers in place.
    host::Answers::Install(answering);
    host::Alerts::SetEcho(!interactive);  // the person sees each alert in the dialog text

    HostApp::Startup();
    std::vector<std::string> errors;
    // The errors of single plug-ins are printed and the run goes on with the others; it ends when
    // not one was loaded.
    const int32 loaded = HostApp::LoadPluginFolder(pluginDir, &errors);
    for (const auto& e : errors) std::fprintf(stderr, "plexa: %s\n", e.c_str());
    if (loaded == 0) {
        std::fprintf(stderr, "plexa: --plugins %s: the folder holds no plug-in that loads\n", pluginDir.c_str());
        HostApp::Shutdown();
        host::Answers::Uninstall();
        return 64;
    }
    // The path and the save guard are set before StartSession, which reads the workspace: its read
    // error is tested right after that call.
    HostApp::SetWorkspaceFile(workspaceFile);
    HostApp::SetWorkspaceSaveGuard(&GuardWorkspaceSave);
    HostApp::StartSession();
    if (!HostApp::WorkspaceReadError().empty()) {
        if (namedWorkspace) {
            std::fprintf(stderr, "plexa: --workspace %s cannot be read (%s); nothing was done and the file is left as it is\n",
                         workspaceFile.c_str(), HostApp::WorkspaceReadError().c_str());
            // Has to precede Shutdown, since the end of the session may save a workspace that
            // still has a path.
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

    // Starts as the command's result and is adjusted by the steps after it: a failed save turns 0
    // or 3 into 1 and leaves a 2 as it is, unused answers turn 0 into 3, an answer that failed
    // gives 64. A command that returned 0, with a failed save and one unused answer, ends with 1,
    // because the status is no longer 0 when the unused answers are counted.
    int status = 0;
    // Unknown names were refused at the help lookup, so the last branch can stand for import.
    // Action and Preferences are also told whether answers come from the terminal or a file.
    if (command == "plugins")
        status = Plugins(args);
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
    // The workspace is saved whole or not at all; the wait for its lock can be interrupted.
    if (!SaveWorkspaceOfCommand(workspaceFile) && (status == 0 || status == 3)) status = 1;
    // Follows the save and precedes the count of unused answers, so an answer used up during the
    // shutdown is not reported as left over.
    HostApp::Shutdown();
    // Answers that nothing asked for: the command did not go as the answers file foresaw.
    if (const std::vector<std::string> unused = host::Answers::UnusedAnswers(); !unused.empty()) {
        std::string list;
        for (const auto& u : unused) list += (list.empty() ? "" : ", ") + u;
        std::fprintf(stderr, "plexa: --answers %s: %d %s of the answers file %s not used: %s\n", answersFile.c_str(),
                     int(unused.size()), unused.size() == 1 ? "answer" : "answers", unused.size() == 1 ? "was" : "were",
                     list.c_str());
        if (status == 0) status = 3;
    }
    if (!host::Answers::Failure().empty()) {
        std::fprintf(stderr, "plexa: --answers %s: %s\n", answersFile.c_str(), host::Answers::Failure().c_str());
        // Unlike the unused answers, this replaces whatever status was reached, including the 1 of
        // a failed command or save.
        status = 64;
    }
    // Comes last because the unused answers and the failure text are still read from host::Answers
    // above.
    host::Answers::Uninstall();
    return status;
}
