/*
 * Hands callers their own copies of the workspace's preference sets, and makes the command through
 * which the list is changed. The three getters share one path: CopyOfWorkspaceSet asks the
 * session's workspace for its list, settles the index and has the list copy that set into a newly
 * created object. The alignment reader uses the list's own set where there is one and falls back
 * on the copying path otherwise.
 */
#include "core/prefs/PrefSetAccess.h"

#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/objmodel/DataBase.h"
#include "host/objmodel/ObjectModel.h"

namespace {

InterfacePtr<IKLVImportPrefs> QueryWorkspacePrefs()
{
    ISession* session = GetExecutionContextSession();
    // Without a session the empty pointer goes back, which the callers turn into null or false.
    if (!session) return {};
    InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
    return InterfacePtr<IKLVImportPrefs>(workspace, UseDefaultIID());
}

enum class Which { kIndex, kDisplay, kClassified };

IKLVPrefSet* CopyOfWorkspaceSet(Which which, int32 index)
{
    InterfacePtr<IKLVImportPrefs> prefs(QueryWorkspacePrefs());
    if (!prefs) return nullptr;
    // The current index replaces the argument, so the 0 passed by the two current-set getters has
    // no effect.
    if (which == Which::kDisplay) index = prefs->GetDisplaySetIndex();
    if (which == Which::kClassified) index = prefs->GetClassifiedSetIndex();
    // Only a current index is refused when negative. An index chosen by the caller goes on to
    // CopySetTo, which leaves the new set bare when it is outside the list.
    if (which != Which::kIndex && index < 0) return nullptr;
    IKLVPrefSet* set = CreateObject2<IKLVPrefSet>(plexa::kKLVPrefSetBoss);
    if (set) prefs->CopySetTo(index, set);
    return set;
}

}  // namespace

ICommand* CreateModifyPrefsCommand(IKLVImportPrefs* prefs)
{
    if (!prefs) return nullptr;
    const UIDRef ref = GetUIDRef(prefs);
    if (!ref.IsValid()) return nullptr;
    ICommand* command = CmdUtils::CreateCommand(plexa::kKLVModifyPrefsCmdBoss);
    if (command) command->SetItemList(UIDList(ref));
    return command;
}

IKLVPrefSet* GetPrefSetByIndex(int32 index) { return CopyOfWorkspaceSet(Which::kIndex, index); }
IKLVPrefSet* GetDisplayPrefSet() { return CopyOfWorkspaceSet(Which::kDisplay, 0); }
IKLVPrefSet* GetClassifiedPrefSet() { return CopyOfWorkspaceSet(Which::kClassified, 0); }

bool GetDisplaySetInfoBoxAlignment(int16* vertical, int16* horizontal)
{
    InterfacePtr<IKLVImportPrefs> prefs(QueryWorkspacePrefs());
    if (!prefs || prefs->GetDisplaySetIndex() < 0) return false;
    IKLVPrefSet* set = prefs->GetSet(prefs->GetDisplaySetIndex());
    InterfacePtr<IKLVPrefSet> bare;
    if (!set) {  // an index beyond the list: the values of a bare set
        // bare owns the new set and releases it on return, after both values have been read from
        // it.
        bare.reset(CopyOfWorkspaceSet(Which::kDisplay, 0));
        set = bare.get();
    }
    if (!set) return false;
    *vertical = set->GetInfoBoxVertAlign();
    *horizontal = set->GetInfoBoxHorzAlign();
    return true;
}
