#pragma once

#include <string>

#include "host/base/HostAPI.h"
#include "host/files/IDFile.h"

// Folders of the host installation that plug-ins use.
namespace HostFolders {
// The folder the plug-ins are loaded from (the host's plug-in folder).
HOST_API IDFile GetPlugInsFolder();
HOST_API void SetPlugInsFolder(const std::string& folder);
// Where a plug-in keeps its log: the folder named after the plug-in inside the plug-in
// folder, or the log folder the host was given (the command-line host's --log-dir).
HOST_API IDFile GetLogFolder(const std::string& pluginName);
HOST_API void SetLogFolder(const std::string& folder);
}  // namespace HostFolders
