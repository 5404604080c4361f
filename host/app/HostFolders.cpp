/*
 * Keeps two process-wide folder strings; once a log folder is set, GetLogFolder answers it for
 * every plug-in, without a subfolder for the plug-in's name.
 */
#include "host/app/HostFolders.h"

namespace {
std::string gPlugIns;
std::string gLogs;
}  // namespace

namespace HostFolders {
IDFile GetPlugInsFolder() { return IDFile(gPlugIns); }
void SetPlugInsFolder(const std::string& folder) { gPlugIns = folder; }
IDFile GetLogFolder(const std::string& pluginName)
{
    if (!gLogs.empty()) return IDFile(gLogs);
    return IDFile(gPlugIns.empty() ? pluginName : gPlugIns + "/" + pluginName);
}
void SetLogFolder(const std::string& folder) { gLogs = folder; }
}  // namespace HostFolders
