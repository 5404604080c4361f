/*
 * Reads the place index from the session workspace's settings and changes those settings through a
 * host command, which is filled in on its own settings interface and then processed.
 */
#include "classified/importer/PlaceSettings.h"

#include "host/app/PlacePrefs.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"

namespace {
InterfacePtr<IPlacePrefs> QueryWorkspaceSettings()
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IWorkspace> workspace(session ? session->QueryWorkspace() : nullptr);
    return InterfacePtr<IPlacePrefs>(workspace, IPlacePrefs::kDefaultIID);
}
}  // namespace

namespace PlaceSettings {

bool GetWorkspaceIndex(int16& index)
{
    InterfacePtr<IPlacePrefs> current = QueryWorkspaceSettings();
    if (!current) return false;
    index = current->GetPlaceIndex();
    return true;
}

ErrorCode Set(int16 index, const bool16* flag)
{
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kPlacePrefsCmdBoss));
    InterfacePtr<IPlacePrefs> settings(cmd, IPlacePrefs::kDefaultIID);
    if (!cmd || !settings) return kFailure;
    // The copy comes first: made later, it would overwrite the new index. With no flag given, the
    // command keeps the one copied from the workspace.
    settings->CopyFrom(QueryWorkspaceSettings().get());
    settings->SetPlaceIndex(index);
    if (flag) settings->SetPlaceFlag(*flag);
    return CmdUtils::ProcessCommand(cmd);
}

}  // namespace PlaceSettings
