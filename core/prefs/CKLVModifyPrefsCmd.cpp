/*
 * Replaces the session workspace's set list with the one the command carries, then tells the
 * observers. The command's own list must be filled before Do runs, and DoNotify depends on the
 * item list, not on the workspace that Do looked up.
 */
#include "core/prefs/CKLVModifyPrefsCmd.h"

#include "core/prefs/IKLVImportPrefs.h"
#include "host/app/Session.h"
#include "host/commands/ErrorUtils.h"
#include "host/commands/Subject.h"
#include "host/objmodel/DataBase.h"

void CKLVModifyPrefsCmd::Do()
{
    InterfacePtr<IKLVImportPrefs> newPrefs(this, UseDefaultIID());
    // Stays null without a session, so that case and a missing interface meet in the one check
    // below.
    InterfacePtr<IKLVImportPrefs> workspacePrefs;
    if (ISession* session = GetExecutionContextSession()) {
        InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
        workspacePrefs = InterfacePtr<IKLVImportPrefs>(workspace, UseDefaultIID());
    }
    if (!newPrefs || !workspacePrefs) {
        ErrorUtils::PMSetGlobalErrorCode(kFailure);
        return;
    }
    workspacePrefs->CopyFrom(newPrefs);
}

void CKLVModifyPrefsCmd::DoNotify()
{
    const UIDList* items = GetItemList();
    if (!items || items->IsEmpty()) return;
    // The change is broadcast on the first item; without a valid one nobody is told.
    const UIDRef ref = items->GetRef(0);
    if (!ref.IsValid()) return;
    InterfacePtr<ISubject> subject(
        static_cast<ISubject*>(ref.GetDataBase()->Instantiate(ref.GetUID(), ISubject::kDefaultIID)));
    if (subject)
        subject->Change(plexa::kKLVModifyPrefsChange, plexa::kKLVImportPrefsProtocol, static_cast<ICommand*>(this));
}

PMString* CKLVModifyPrefsCmd::CreateName() { return new PMString("0x15a300ModKLVPrefs"); }
