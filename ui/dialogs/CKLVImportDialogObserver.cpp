// Observer of the import dialog for display-ad layouts (dialog 5002): follows the user's
// changes while the dialog is open (edition, preference set, page range, overlay numbering,
// insert page and position) and lays out the controls of the import mode.

#include "core/facade/IImportFacade.h"
#include "host/ui/Dialogs.h"
#include "ui/bridge/ImportUIBridge.h"
#include "ui/dialogs/CKLVImportDialogController.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace plexaui;
using namespace importdialog;
using namespace klvimportdialog;

namespace {

// Pairs a widget with the interface whose changes the observer listens to. AutoAttach and
// AutoDetach both walk the same table, so what was attached is also detached.
struct Attachment {
    WidgetID widget;
    PMIID protocol;
};

// A branch of Update for one of these widgets depends on its entry here. The start-at button needs
// none: the keep-numbers button's own false message tells that the numbering has switched.
const Attachment kAttachments[] = {
    {kPageRangeRadioWidgetID, host::IID_ITRISTATECONTROLDATA},
    {kOverlayKeepNumbersWidgetID, host::IID_ITRISTATECONTROLDATA},
    {kEditionListWidgetID, host::IID_IDROPDOWNLISTCONTROLLER},
    {kPrefSetListWidgetID, host::IID_IDROPDOWNLISTCONTROLLER},
    {kInsertPositionWidgetID, host::IID_IDROPDOWNLISTCONTROLLER},
    {kInsertPageWidgetID, host::IID_ITEXTCONTROLDATA},
};

// Keeps the open dialog consistent: each change goes to the facade, to the workspace's preference
// sets or to the enabled state of other controls, through the functions both import dialogs share.
// The edition and the limit on the insert page are handled here alone.
class CKLVImportDialogObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;
    ~CKLVImportDialogObserver() override = default;

    // Widget and message are tested together, so other messages from the same widget pass through
    // untouched. At most one branch runs, and the base class gets the message afterwards in every
    // case.
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override
    {
        IPanelControlData* panel = GetPanelControlData();
        const WidgetID widget = host::ui::WidgetIDOf(subject);
        const bool turnedOn = theChange == host::kTrueStateMessage;
        const bool turnedOff = theChange == host::kFalseStateMessage;
        Utils<IImportFacade> facade;
        if (widget == host::kCancelButton_WidgetID) {
            ResetRangeChoices();
        } else if (widget == kOverlayKeepNumbersWidgetID && (turnedOn || turnedOff)) {
            EnableDialogWidget(kOverlayStartPageWidgetID, panel, turnedOff);
        } else if (widget == kEditionListWidgetID && theChange == host::kListSelectionChangedMessage && facade) {
            const int32 row = GetSelectedListIndex(kEditionListWidgetID, panel);
            // Rows count from 0 and editions from 1, so row 2 sets edition 3. Without a selection
            // the row is -1 and the facade keeps its edition.
            if (row >= 0) {
                facade->SetEdition(row + 1);
                ShowEditionFolios(panel, GetCurrentImporter(), row + 1);
            }
        } else if (widget == kPrefSetListWidgetID && theChange == host::kListSelectionChangedMessage) {
            SelectImportPrefSet(panel, SetKind::kDisplayAd);
        } else if (widget == kPageRangeRadioWidgetID && (turnedOn || turnedOff)) {
            SwitchPageRange(panel, GetDialog(), turnedOn);
        } else if (widget == kInsertPageWidgetID && theChange == host::kTextChangedMessage) {
            LimitInsertPage(panel);
        } else if (widget == kInsertPositionWidgetID && theChange == host::kListSelectionChangedMessage) {
            EnableInsertPage(panel);
        }
        CDialogObserver::Update(theChange, subject, protocol, changedBy);
    }

    // The final call puts the facade and the folio fields in the all-pages state, so the dialog
    // starts with the range fields disabled.
    void AutoAttach() override
    {
        CDialogObserver::AutoAttach();
        for (const Attachment& a : kAttachments) AttachToWidget(a.widget, a.protocol);
        PlaceModeControls(GetPanelControlData(), ImportMode());
        SwitchPageRange(GetPanelControlData(), GetDialog(), false);
    }

    void AutoDetach() override
    {
        for (const Attachment& a : kAttachments) DetachFromWidget(a.widget, a.protocol);
        CDialogObserver::AutoDetach();
    }

private:
    // A reference page beyond the front document's last page becomes its last page.
    static void LimitInsertPage(IPanelControlData* panel)
    {
        // The count is -1 without a front document, and then the typed page stays as it is.
        const int32 pages = FrontDocumentPageCount();
        InterfacePtr<ITextValue> value(panel ? panel->FindWidget(kInsertPageWidgetID) : nullptr, host::IID_ITEXTVALUE);
        if (pages < 0 || !value) return;
        bool16 valid = kFalse;
        const PMReal page = value->GetTextAsValue(&valid);
        // With 8 pages, a typed 12 becomes 8. A change message caused by this rewrite would find
        // 8, which is not beyond 8, and so write nothing more.
        if (page > pages) value->SetTextFromValue(pages, kTrue, kFalse);
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CKLVImportDialogObserver, plexaui::kKLVImportDialogObserverImpl)
