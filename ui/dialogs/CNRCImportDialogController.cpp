// Controller of the import dialog for classified files (dialog 4361): the display-ad import
// dialog's fields without the edition, the workspace's classified sets, and the page range as
// page names of the issue, checked through the import facade against the classified import
// that is running. Validation refuses what the apply step could not write, so that an accepted
// dialog always leaves the whole of its choices in the facade.

#include "core/facade/IImportFacade.h"
#include "host/app/Alerts.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/dialogs/ImportDialogParts.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace plexaui;
using namespace importdialog;

namespace {

class CNRCImportDialogController : public CDialogController {
public:
    using CDialogController::CDialogController;
    ~CNRCImportDialogController() override = default;

    void InitializeDialogFields(IActiveContext* context) override
    {
        CDialogController::InitializeDialogFields(context);
        Utils<IImportFacade> facade;
        if (!facade) return;
        IPanelControlData* panel = GetPanelControlData();
        InitializeRangeAndNumbering(*this, context);
        // The classified importer has stored the first and last page names.
        SetTextControlData(kFirstFolioWidgetID, Untranslated(facade->GetFirstFolio()));
        SetTextControlData(kLastFolioWidgetID, Untranslated(facade->GetLastFolio()));
        FillPrefSets(panel, SetKind::kClassified);
        const int16 mode = facade->GetImportMode();
        FillFrontDocumentControls(*this, mode);
        ShowModeWidgets(*this, mode);
    }

    WidgetID ValidateDialogFields(IActiveContext*) override
    {
        IPanelControlData* panel = GetPanelControlData();
        Utils<IImportFacade> facade;
        const bool range = IsOn(panel, kPageRangeRadioWidgetID);
        if (range) {
            // Each field names a page of the issue on its own: a range whose last name the
            // issue lacks would otherwise be read as its first page alone.
            for (WidgetID field : {kFirstFolioWidgetID, kLastFolioWidgetID}) {
                if (!facade || !facade->CheckPageRange(Untranslated(FieldText(panel, field)))) {
                    CAlert::ErrorAlert(PMString("0x15a300BAD FOLIO"));
                    return kFirstFolioWidgetID;
                }
            }
        }
        // The whole issue is checked here too: a range that the apply step would refuse
        // would leave the mode's choices of an earlier import in the facade.
        if (!facade || !facade->CheckPageRange(range ? FieldRangeText(panel) : FacadeRangeText())) {
            // Both pages are in the issue: the first comes after the last.
            CAlert::ErrorAlert(PMString(range ? "0x15a300kFirstPageAfterLast" : "0x15a300BAD FOLIO"));
            return range ? kFirstFolioWidgetID : kAllPagesRadioWidgetID;
        }
        return CheckPageFields(panel);
    }

    void ApplyDialogFields(IActiveContext*, const WidgetID&) override
    {
        Utils<IImportFacade> facade;
        if (!facade) return;
        IPanelControlData* panel = GetPanelControlData();
        facade->SetAccepted();
        const int16 mode = facade->GetImportMode();
        const bool keepNumbers = IsOn(panel, kOverlayKeepNumbersWidgetID);
        facade->SetMatchPageNumbers(mode == IImportFacade::kOverlayPages && keepNumbers ? 1 : 0);

        if (IsOn(panel, kPageRangeRadioWidgetID)) {
            const int16 allPages = 0;
            facade->SetAllPages(&allPages);
            facade->SetFirstFolio(Untranslated(FieldText(panel, kFirstFolioWidgetID)));
            facade->SetLastFolio(Untranslated(FieldText(panel, kLastFolioWidgetID)));
            // The range text is this range's, never the one an earlier import left.
            facade->SetRangeText(FieldRangeText(panel));
        } else {
            const int16 allPages = 1;
            facade->SetAllPages(&allPages);
            facade->SetFirstPage(1);
            facade->SetLastPage(facade->GetPageCount());
            const PMString whole = FacadeRangeText();
            if (!facade->CheckPageRange(whole)) return;  // refused by ValidateDialogFields already
            facade->SetRangeText(whole);
        }

        const int32 master = GetSelectedListIndex(kMasterListWidgetID, panel);
        if (mode == IImportFacade::kOverlayPages) {
            // ValidateDialogFields has refused a start page outside the field's limits.
            facade->SetOverlayStartPage(
                keepNumbers ? int16(1) : int16(WholeValue(GetTextValue(kOverlayStartPageWidgetID), -32768, 32767)));
            facade->SetMasterIndex(&master);
        } else if (mode == IImportFacade::kInsertPages) {
            const uint16 page = uint16(WholeValue(GetTextValue(kInsertPageWidgetID), 0, 65535));
            facade->SetInsertPage(&page);
            const int32 position = GetSelectedListIndex(kInsertPositionWidgetID, panel);
            facade->SetInsertPosition(&position);
            facade->SetMasterIndex(&master);
        } else if (facade->GetAllPages() == 0) {
            facade->SetStartOnLeftPage(IsOn(panel, kStartOnLeftWidgetID) ? 1 : 0);
        }
    }

    void ClosingDialog(IActiveContext* context) override
    {
        ClearLists(GetPanelControlData(), {kPrefSetListWidgetID});
        CDialogController::ClosingDialog(context);
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CNRCImportDialogController, plexaui::kNRCImportDialogControllerImpl)
