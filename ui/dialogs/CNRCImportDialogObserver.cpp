// Observer of the import dialog for classified files (dialog 4361): the classified set, the
// page range, the overlay numbering and the insert position follow the user's changes; the
// mode's controls are laid out as in the display-ad import dialog.

#include "host/ui/Dialogs.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/dialogs/ImportDialogParts.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace plexaui;
using namespace importdialog;

namespace {

// One entry stands for one attachment; attaching and detaching read the same pairs, so they cannot
// drift apart.
struct Attachment {
    WidgetID widget;
    PMIID protocol;
};

// The insert page field is not observed here, so typing in it triggers nothing; its value is
// checked by CheckPageFields when the user accepts the dialog.
const Attachment kAttachments[] = {
    {kPageRangeRadioWidgetID, host::IID_ITRISTATECONTROLDATA},
    {kOverlayKeepNumbersWidgetID, host::IID_ITRISTATECONTROLDATA},
    {kPrefSetListWidgetID, host::IID_IDROPDOWNLISTCONTROLLER},
    {kInsertPositionWidgetID, host::IID_IDROPDOWNLISTCONTROLLER},
};

// Passes changes in the open dialog to the shared import dialog functions, always with the
// classified kind where a preference set is chosen. It holds no state of its own: choices go to
// the facade or the workspace.
class CNRCImportDialogObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;
    ~CNRCImportDialogObserver() override = default;

    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override
    {
        IPanelControlData* panel = GetPanelControlData();
        const WidgetID widget = host::ui::WidgetIDOf(subject);
        const bool turnedOn = theChange == host::kTrueStateMessage;
        const bool turnedOff = theChange == host::kFalseStateMessage;
        if (widget == host::kCancelButton_WidgetID) {
            ResetRangeChoices();
        } else if (widget == kOverlayKeepNumbersWidgetID && (turnedOn || turnedOff)) {
            // The start page counts only while numbers are not kept, so the field's state is the
            // opposite of the button's.
            EnableDialogWidget(kOverlayStartPageWidgetID, panel, turnedOff);
        } else if (widget == kPrefSetListWidgetID && theChange == host::kListSelectionChangedMessage) {
            SelectImportPrefSet(panel, SetKind::kClassified);
        } else if (widget == kPageRangeRadioWidgetID && (turnedOn || turnedOff)) {
            SwitchPageRange(panel, GetDialog(), turnedOn);
        } else if (widget == kInsertPositionWidgetID && theChange == host::kListSelectionChangedMessage) {
            EnableInsertPage(panel);
        }
        CDialogObserver::Update(theChange, subject, protocol, changedBy);
    }

    // Controls are placed for the current mode once the widgets are attached; then the range is
    // switched off, which also tells the facade to take all pages.
    void AutoAttach() override
    {
        CDialogObserver::AutoAttach();
        for (const Attachment& a : kAttachments) AttachToWidget(a.widget, a.protocol);
        PlaceModeControls(GetPanelControlData(), ImportMode());
        SwitchPageRange(GetPanelControlData(), GetDialog(), false);
    }

    // Undoes AutoAttach in reverse: the table's widgets first, the base class last.
    void AutoDetach() override
    {
        for (const Attachment& a : kAttachments) DetachFromWidget(a.widget, a.protocol);
        CDialogObserver::AutoDetach();
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CNRCImportDialogObserver, plexaui::kNRCImportDialogObserverImpl)
