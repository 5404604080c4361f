// Controller of the Preferences panel: shows the sets of the panel's copy of the workspace
// list, and when the host's Preferences dialog is confirmed replaces the workspace list with
// that copy through the modify-preferences command, as one command.

#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/PrefSetAccess.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace plexaui;

namespace {

// The live list of the workspace, as opposed to the panel's copy. Both callers test the result,
// since there may be no session or workspace.
InterfacePtr<IKLVImportPrefs> WorkspacePrefs()
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IWorkspace> workspace(session ? session->QueryWorkspace() : nullptr);
    return InterfacePtr<IKLVImportPrefs>(workspace, plexa::IID_IKLVIMPORTPREFS);
}

class CImportPrfDialogController : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields(IActiveContext*) override
    {
        // The flag stays down while the rows are filled and goes up again at the end even when an
        // interface was missing and nothing was filled.
        SetInitialized(kFalse);
        InterfacePtr<IKLVImportPrefs> workspace = WorkspacePrefs();
        InterfacePtr<IKLVImportPrefs> copy(this, plexa::IID_IKLVIMPORTPREFS);
        IPanelControlData* panel = GetPanelControlData();
        IControlView* listBox = panel ? panel->FindWidget(kPrefSetListBoxWidgetID) : nullptr;
        InterfacePtr<IListControlData> rows(listBox, host::IID_ILISTCONTROLDATA);
        if (workspace && copy && rows) {
            // The copy is overwritten each time the fields are initialized, so changes that were
            // never confirmed do not come back.
            copy->CopyFrom(workspace);
            // The selection is dropped while its rows still exist; after Clear a selected index
            // would point at no row.
            if (InterfacePtr<IListBoxController> list(listBox, host::IID_ILISTBOXCONTROLLER); list) list->DeselectAll();
            rows->Clear();
            for (int32 i = 0; i < copy->GetCount(); ++i) {
                PMString name;
                copy->GetSetName(i, name);
                // The 1 stands until GetSetKind overwrites it. Any kind but 0 is labelled KLV and
                // 0 is labelled NRC, the same rule as KindLabel in the observer.
                int16 kind = 1;
                copy->GetSetKind(i, &kind);
                // Appending in list order makes row i show set i. The observer relies on this, as
                // it passes row numbers to the copy as set numbers.
                AddListBoxRow(listBox, name, PMString(kind ? "KLV" : "NRC", PMString::kDontTranslateDuringCall),
                              kPrefSetRowNameWidgetID, kPrefSetRowKindWidgetID, IListControlData::kEnd);
            }
        }
        SetInitialized(kTrue);
    }

    WidgetID ValidateDialogFields(IActiveContext*) override { return host::kInvalidWidgetID; }

    void ApplyDialogFields(IActiveContext*, const WidgetID&) override
    {
        InterfacePtr<IKLVImportPrefs> workspace = WorkspacePrefs();
        InterfacePtr<IKLVImportPrefs> copy(this, plexa::IID_IKLVIMPORTPREFS);
        if (!workspace || !copy) return;
        InterfacePtr<ICommand> command(CreateModifyPrefsCommand(workspace));
        // The command carries a list of its own, which has to be filled before ProcessCommand
        // runs. The workspace list is not written to directly here.
        InterfacePtr<IKLVImportPrefs> newList(command, plexa::IID_IKLVIMPORTPREFS);
        if (!newList) return;
        newList->CopyFrom(copy);
        CmdUtils::ProcessCommand(command);
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CImportPrfDialogController, kImportPrfDialogControllerImpl)
