#include "WorkspaceSave.h"

#include <cstdio>

#include "host/app/HostApp.h"
#include "host/commands/CmdUtils.h"
#include "WorkspaceSets.h"

namespace plexa {

bool SaveWorkspaceOfCommand(const std::string& file)
{
    CmdUtils::ProcessScheduledCmds();  // what the command left queued belongs to it
    std::string error;
    switch (HostApp::SaveChangedWorkspace(&error)) {
        case HostApp::WorkspaceSaveResult::kUnchanged:
        case HostApp::WorkspaceSaveResult::kSaved: return true;
        case HostApp::WorkspaceSaveResult::kFailed:
            std::fprintf(stderr, "plexa: the workspace %s was not saved: %s\n", file.c_str(), error.c_str());
            HostApp::RevertWorkspace();  // said once: the end of the session does not try again
            return false;
        case HostApp::WorkspaceSaveResult::kChangedMeanwhile: break;
    }
    const WorkspaceSets after = WorkspaceSets::Take();
    HostApp::RevertWorkspace();  // the changes are not saved: back to the sets as read
    std::string lost;
    for (const std::string& line : WorkspaceSets::Changes(WorkspaceSets::Take(), after))
        lost += "\n  " + line;
    if (lost.empty()) lost = "\n  the workspace's other settings (the order of the sets, the current sets or the place settings)";
    std::fprintf(stderr,
                 "plexa: the workspace %s was changed by another command meanwhile; this command's changes were "
                 "not saved:%s\n",
                 file.c_str(), lost.c_str());
    return false;
}

}  // namespace plexa
