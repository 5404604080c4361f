/*
 * Routes scripted edits of the import set list through a command instead of touching the workspace
 * directly. A caller finds a set's position with WorkspacePositionOf, builds a ListChange, edits
 * the set at that position in the command's list, and calls Process.
 */
#include "core/scripting/SetScriptAccess.h"

#include "core/prefs/PrefSetAccess.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"

namespace setscript {

InterfacePtr<IKLVImportPrefs> QueryWorkspacePrefs()
{
    ISession* session = GetExecutionContextSession();
    if (!session) return {};
    InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
    return InterfacePtr<IKLVImportPrefs>(workspace, UseDefaultIID());
}

int32 WorkspacePositionOf(IKLVPrefSet* set)
{
    InterfacePtr<IKLVImportPrefs> prefs = QueryWorkspacePrefs();
    if (!prefs || !set) return -1;
    for (int32 i = 0; i < prefs->GetCount(); ++i)
        if (prefs->GetSet(i) == set) return i;
    return -1;
}

InterfacePtr<IKLVPrefSet> SetOf(IScript* object) { return InterfacePtr<IKLVPrefSet>(object, UseDefaultIID()); }

ListChange::ListChange()
{
    InterfacePtr<IKLVImportPrefs> prefs = QueryWorkspacePrefs();
    if (!prefs) return;
    fCommand.reset(CreateModifyPrefsCommand(prefs));
    // The list is an interface of the command object itself, so the raw pointer kept in fList
    // lives as long as fCommand holds the command.
    InterfacePtr<IKLVImportPrefs> list(fCommand, UseDefaultIID());
    if (!list) return;
    list->CopyFrom(prefs);
    fList = list.get();
}

IKLVPrefSet* ListChange::SetAt(int32 position) const { return fList ? fList->GetSet(position) : nullptr; }

ErrorCode ListChange::Process()
{
    // A constructor that stopped early, as it does without a session, leaves fList null and ends
    // here.
    if (!fCommand || !fList) return kFailure;
    const ErrorCode result = CmdUtils::ProcessCommand(fCommand);
    // The script hears of a failure through its result; it does not stay pending.
    if (result != kSuccess) ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return result;
}

}  // namespace setscript
