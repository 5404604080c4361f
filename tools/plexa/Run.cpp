#include "Commands.h"

#include "host/app/HostApp.h"
#include "host/scripting/Scripting.h"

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
    ScriptFile::Outcome outcome = ScriptFile::RunFile(args[0]);
    for (const auto& line : outcome.replies) std::printf("%s\n", line.c_str());
    if (HostApp::WorkspaceChanged())
        std::fprintf(stderr, "plexa: the script changed the preference sets of the workspace\n");
    if (outcome.ok) return 0;
    std::fprintf(stderr, "plexa: %s: %s\n", args[0].c_str(), outcome.error.c_str());
    return 1;
}

}  // namespace plexa
