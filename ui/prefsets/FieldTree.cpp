/*
 * Moves check states from the rows of the info-field tree into a preference set, and has the tree
 * built afresh. Applying leaves the tree alone and rebuilding saves no checks, so a caller that
 * changes the fields has to apply first and rebuild afterwards.
 */
#include "ui/prefsets/FieldTree.h"

#include "core/prefs/CKLVFieldInfo.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/objmodel/DataBase.h"
#include "host/ui/TreeView.h"
#include "ui/prefsets/CFieldNodeID.h"
#include "ui/registry/PlexaUIIDs.h"

using namespace plexaui;

void ApplyFieldTreeChecks(IPanelControlData* dialog, IKLVPrefSet* set)
{
    IControlView* tree = dialog ? dialog->FindWidget(kFieldTreeWidgetID) : nullptr;
    InterfacePtr<ITreeViewMgr> mgr(tree, host::IID_ITREEVIEWMGR);
    InterfacePtr<IPanelControlData> rows(tree, host::IID_IPANELCONTROLDATA);
    if (!set || !mgr || !rows) return;
    const UIDRef setRef = GetUIDRef(set);
    // Only rows that exist as widgets are read; other fields keep their Enabled value.
    for (int32 i = 0; i < rows->Length(); ++i) {
        InterfacePtr<ITreeNodeIDData> node(rows->GetWidget(i), host::IID_ITREENODEIDDATA);
        const CFieldNodeID* field = node ? CFieldNodeID::FieldOf(node->Get()) : nullptr;
        // A position counts only in the set the row was built for, so rows of another set and
        // nodes without a field are passed over.
        if (!field || field->GetSetRef() != setRef) continue;
        InterfacePtr<ITriStateControlData> box(host::ui::FindWidget(rows->GetWidget(i), kFieldRowCheckWidgetID),
                                               host::IID_ITRISTATECONTROLDATA);
        CKLVFieldInfo* entry = set->GetFieldAt(field->GetPosition());
        if (box && entry) entry->Enabled = box->IsSelected() ? kTrue : kFalse;
    }
}

void RebuildFieldTree(IPanelControlData* dialog)
{
    InterfacePtr<ITreeViewMgr> mgr(dialog ? dialog->FindWidget(kFieldTreeWidgetID) : nullptr, host::IID_ITREEVIEWMGR);
    if (!mgr) return;
    mgr->ClearTree();
    mgr->ChangeRoot();
}
