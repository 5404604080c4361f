// The Import panel: the composite folder's chooser and its check box, and the classified note.
#include "core/prefs/IKLVPrefSet.h"
#include "host/sdk/SDKFolderChooser.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/prefsets/PrefSetPanelFields.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace prefsetwidgets;

namespace {

class CPSImportPanelObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;
    ~CPSImportPanelObserver() override = default;

    void AutoAttach() override
    {
        CDialogObserver::AutoAttach();
        IPanelControlData* dialog = DialogPanelOf(GetDialog());
        // The dialog carries the scratch set that the tab dialog's controller fills from the
        // edited set; this observer reads the kind from it only here, on attaching.
        InterfacePtr<IKLVPrefSet> scratch(GetDialog(), plexa::IID_IKLVPREFSET);
        // The note shows for kind 0 and is hidden for every other kind; without a dialog panel,
        // note widget or scratch set it is left as it is.
        if (IControlView* note = dialog ? dialog->FindWidget(kClassifiedNote) : nullptr; note && scratch) {
            if (scratch->GetKind())
                note->Hide();
            else
                note->Show();
        }
        AttachToWidget(kFolderButton, host::IID_IBOOLEANCONTROLDATA, dialog);
        AttachToWidget(kImportView, host::IID_ITRISTATECONTROLDATA, dialog);
    }
    void AutoDetach() override
    {
        IPanelControlData* dialog = DialogPanelOf(GetDialog());
        DetachFromWidget(kFolderButton, host::IID_IBOOLEANCONTROLDATA, dialog);
        DetachFromWidget(kImportView, host::IID_ITRISTATECONTROLDATA, dialog);
        CDialogObserver::AutoDetach();
    }
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override
    {
        CDialogObserver::Update(change, subject, protocol, changedBy);
        IPanelControlData* dialog = DialogPanelOf(GetDialog());
        const WidgetID widget = host::ui::WidgetIDOf(subject);
        if (widget == kFolderButton && change == host::kTrueStateMessage) {
            SDKFolderChooser chooser;
            PMString title("Choose a Folder");
            title.Translate();
            chooser.SetTitle(title);
            chooser.ShowDialog();
            // Cancelling the chooser leaves the folder text untouched.
            if (!chooser.IsChosen()) return;
            PMString path = chooser.GetPath();
            // A path is user data, so it must not be looked up as a string key when it is
            // displayed.
            path.SetTranslatable(kFalse);
            InterfacePtr<ITextControlData> text(dialog ? dialog->FindWidget(kCompositeFolder) : nullptr,
                                                host::IID_ITEXTCONTROLDATA);
            // Only the text widget changes here and no set is touched, so leaving the dialog
            // unconfirmed drops the chosen folder.
            if (text) text->SetString(path);
        } else if (widget == kImportView) {
            // A message other than the true-state one counts as off: the button and the path field
            // are then disabled together, while the path's text stays.
            const bool on = change == host::kTrueStateMessage;
            EnableDialogWidget(kFolderButton, dialog, on);
            EnableDialogWidget(kCompositeFolder, dialog, on);
        }
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CPSImportPanelObserver, plexaui::kPSImportPanelObserverImpl)
