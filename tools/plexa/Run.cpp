/*
 * Checks that one script was named and can be opened, has ScriptFile run it, and prints the
 * collected replies on standard output and messages on standard error. The replies appear after
 * the run has ended, not while its steps execute.
 */
#include "Commands.h"

#include <filesystem>
#include <fstream>

#include "host/app/HostApp.h"
#include "host/scripting/Scripting.h"
#include "DocumentFiles.h"

namespace plexa {

const char* const kRunHelp =
    "usage: plexa run SCRIPT\n"
    "Runs the steps of SCRIPT, a JSON array of {target, property or method, value,\n"
    "parameters} (docs/scripting.md), in order. Prints one line per reply, \"N: VALUE\" or\n"
    "\"N: ok\". Stops at the first step that fails, says which one and why on standard\n"
    "error and exits 1.\n";

int Run(const std::vector<std::string>& args)
{
    if (args.size() != 1) {
        return UsageError("run", args.empty() ? "no script named" : "takes one script");
    }
    if (args[0].size() > 2 && args[0].compare(0, 2, "--") == 0)
        return UsageError("run", "unknown option '" + args[0] + "'");
    {
        std::error_code ec;
        // Opened as a test; the scope closes it before the script runs. Directories need their own
        // check, because on Linux opening one for reading can succeed.
        std::ifstream in(args[0], std::ios::binary);
        if (!in || std::filesystem::is_directory(args[0], ec)) {
            std::fprintf(stderr, "plexa: %s: cannot be opened (%s)\n", args[0].c_str(), WhyUnreadable(args[0]).c_str());
            return 1;
        }
    }
    ScriptFile::Outcome outcome = ScriptFile::RunFile(args[0]);
    // Printed before the outcome is tested, so the replies collected ahead of a failing step still
    // show.
    for (const auto& line : outcome.replies) std::printf("%s\n", line.c_str());
    if (HostApp::WorkspaceChanged())
        std::fprintf(stderr, "plexa: the script changed the preference sets of the workspace\n");
    if (outcome.ok) return 0;
    std::fprintf(stderr, "plexa: %s: %s\n", args[0].c_str(), outcome.error.c_str());
    return 1;
}

}  // namespace plexa
