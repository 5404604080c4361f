#pragma once

#include <string>

// Saves the session workspace when the command changed it (HostApp::SaveChangedWorkspace)
// and says so when it could not: when another command changed the file meanwhile, which
// sets this command made, changed or removed, none of which were saved. False when a change
// was not saved.
namespace plexa {

bool SaveWorkspaceOfCommand(const std::string& file);

}  // namespace plexa
