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
using namespace klvimportdialog;

namespace {

struct Attachment {
    WidgetID widget;
    PMIID protocol;
};

const Attachment kAttachments[] = {
    {kPageRangeRadioWidgetID, host::IID_ITRISTATECONTROLDATA},
    {kOverlayKeepNumbersWidgetID, host::IID_ITRISTATECONTROLDATA},
    {kEditionListWidgetID, host::IID_IDROPDOWNLISTCONTROLLER},
    {kPrefSetListWidgetID, host::IID_IDROPDOWNLISTCONTROLLER},
    {kInsertPositionWidgetID, host::IID_IDROPDOWNLISTCONTROLLER},
    {kInsertPageWidgetID, host::IID_ITEXTCONTROLDATA},
};

class CKLVImportDialogObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;
    ~CKLVImportDialogObserver() override = default;

    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override
    {
        IPanelControlData* panel = GetPanelControlData();
        const WidgetID widget = host::ui::WidgetIDOf(subject);
        const bool turnedOn = theChange == host::kTrueStateMessage;
        const bool turnedOff = theChange == host::kFalseStateMessage;
        Utils<IImportFacade> facade;
        if (widget == host::kCancelButton_WidgetID && facade) {
            facade->SetFirstPage(0);
            facade->SetLastPage(0);
            facade->SetStartOnLeftPage(0);
            facade->SetMatchPageNumbers(0);
            facade->SetLastFolio(PMString());
            facade->SetFirstFolio(PMString());
        } else if (widget == kOverlayKeepNumbersWidgetID && (turnedOn || turnedOff)) {
            EnableDialogWidget(kOverlayStartPageWidgetID, panel, turnedOff);
        } else if (widget == kEditionListWidgetID && theChange == host::kListSelectionChangedMessage && facade) {
            const int32 row = GetSelectedListIndex(kEditionListWidgetID, panel);
            if (row >= 0) {
                facade->SetEdition(row + 1);
                ShowEditionFolios(panel, GetCurrentImporter(), row + 1);
            }
        } else if (widget == kPrefSetListWidgetID && theChange == host::kListSelectionChangedMessage) {
            SelectImportPrefSet(panel);
        } else if (widget == kPageRangeRadioWidgetID && (turnedOn || turnedOff)) {
            SwitchPageRange(turnedOn);
        } else if (widget == kInsertPageWidgetID && theChange == host::kTextChangedMessage) {
            LimitInsertPage(panel);
        } else if (widget == kInsertPositionWidgetID && theChange == host::kListSelectionChangedMessage) {
            EnableInsertPage(panel);
        }
        CDialogObserver::Update(theChange, subject, protocol, changedBy);
    }

    void AutoAttach() override
    {
        CDialogObserver::AutoAttach();
        for (const Attachment& a : kAttachments) AttachToWidget(a.widget, a.protocol);
        PlaceModeControls();
        SwitchPageRange(false);
    }

    void AutoDetach() override
    {
        for (const Attachment& a : kAttachments) DetachFromWidget(a.widget, a.protocol);
        CDialogObserver::AutoDetach();
    }

private:
    IControlView* Find(const WidgetID& widget) const
    {
        IPanelControlData* panel = GetPanelControlData();
        return panel ? panel->FindWidget(widget) : nullptr;
    }

    static int16 Mode()
    {
        Utils<IImportFacade> facade;
        return facade ? facade->GetImportMode() : int16(IImportFacade::kNewDocument);
    }

    // Moves the widget to the given left and right edges, or top and bottom edges; the
    // other two stay.
    void SetEdges(const WidgetID& widget, bool horizontal, PMReal from, PMReal to)
    {
        IControlView* view = Find(widget);
        if (!view) return;
        const PMRect f = view->GetFrame();
        view->SetFrame(horizontal ? PMRect(from, f.Top(), to, f.Bottom()) : PMRect(f.Left(), from, f.Right(), to));
    }

    PMReal RightOf(const WidgetID& widget) const
    {
        IControlView* view = Find(widget);
        return view ? view->GetFrame().Right() : 0.0;
    }

    void PlaceModeControls()
    {
        const int16 mode = Mode();
        IControlView* insertLabel = Find(kInsertPageLabelWidgetID);
        for (WidgetID w : {kMasterListWidgetID, kMasterLabelWidgetID}) {
            if (mode == IImportFacade::kInsertPages && insertLabel) {
                const PMReal below = insertLabel->GetFrame().Bottom();
                SetEdges(w, false, below + 10, below + 30);
            } else if (mode == IImportFacade::kOverlayPages) {
                SetEdges(w, false, 117, 137);
            }
        }
        const PMReal r = mode == IImportFacade::kInsertPages ? 115 : mode == IImportFacade::kOverlayPages ? 126 : 114;
        SetEdges(kFirstFolioWidgetID, true, r + 2, r + 42);
        SetEdges(kFolioToWidgetID, true, RightOf(kFirstFolioWidgetID) + 10, RightOf(kFirstFolioWidgetID) + 30);
        SetEdges(kLastFolioWidgetID, true, RightOf(kFolioToWidgetID) + 10, RightOf(kFolioToWidgetID) + 50);
    }

    void SwitchPageRange(bool rangeOn)
    {
        IPanelControlData* panel = GetPanelControlData();
        Utils<IImportFacade> facade;
        if (facade) facade->SwitchAllPages(rangeOn ? 0 : 1);
        EnableDialogWidget(kFirstFolioWidgetID, panel, rangeOn);
        EnableDialogWidget(kLastFolioWidgetID, panel, rangeOn);
        EnableDialogWidget(kStartOnLeftWidgetID, panel, Mode() == IImportFacade::kNewDocument && rangeOn);
        if (rangeOn)
            if (IDialog* dialog = GetDialog()) dialog->SetFocus(kFirstFolioWidgetID);
    }

    // A reference page beyond the front document's last page becomes its last page.
    void LimitInsertPage(IPanelControlData* panel)
    {
        const int32 pages = FrontDocumentPageCount();
        InterfacePtr<ITextValue> value(panel ? panel->FindWidget(kInsertPageWidgetID) : nullptr, host::IID_ITEXTVALUE);
        if (pages < 0 || !value) return;
        bool16 valid = kFalse;
        const PMReal page = value->GetTextAsValue(&valid);
        if (page > pages) value->SetTextFromValue(pages, kTrue, kFalse);
    }

    void EnableInsertPage(IPanelControlData* panel)
    {
        const int32 row = GetSelectedListIndex(kInsertPositionWidgetID, panel);
        EnableDialogWidget(kInsertPageWidgetID, panel, !(row > 1 || FrontDocumentPageCount() == 1));
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CKLVImportDialogObserver, plexaui::kKLVImportDialogObserverImpl)
