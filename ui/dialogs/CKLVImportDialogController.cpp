// Controller of the import dialog for display-ad layouts (dialog 5002): fills the fields from
// the import facade, the layout's editions and the workspace's display-ad sets, checks the page
// range through the running importer and writes the user's choices into the facade.

#include "ui/dialogs/CKLVImportDialogController.h"

#include <algorithm>

#include "core/facade/IImportFacade.h"
#include "core/importer/ICKLVFileImporter.h"
#include "host/app/Alerts.h"
#include "ui/bridge/ImportUIBridge.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace plexaui;

namespace klvimportdialog {

using namespace importdialog;

PMString RangeText(IPanelControlData* panel)
{
    return IsOn(panel, kPageRangeRadioWidgetID) ? FieldRangeText(panel) : FacadeRangeText();
}

void ShowEditionFolios(IPanelControlData* panel, ICKLVFileImporter* importer, int32 edition)
{
    Utils<IImportFacade> facade;
    if (!facade) return;
    if (importer) importer->EditionChanged(edition);
    for (auto [widget, folio] : {std::pair{kFirstFolioWidgetID, facade->GetFirstFolio()},
                                 std::pair{kLastFolioWidgetID, facade->GetLastFolio()}}) {
        InterfacePtr<ITextControlData> text(panel ? panel->FindWidget(widget) : nullptr, host::IID_ITEXTCONTROLDATA);
        if (text) text->SetString(Untranslated(folio));
    }
}

}  // namespace klvimportdialog

namespace {

using namespace importdialog;
using namespace klvimportdialog;

// Each range field names a page of the edition on its own: read as one text, a range whose
// last folio the edition lacks would be its first page alone. The full range is checked
// again last, so that the facade holds what the dialog's range gives.
bool EachFieldNamesAPage(ICKLVFileImporter* importer, IPanelControlData* panel)
{
    const bool found = importer->SetPageRange(Untranslated(FieldText(panel, kFirstFolioWidgetID))) &&
                       importer->SetPageRange(Untranslated(FieldText(panel, kLastFolioWidgetID)));
    importer->SetPageRange(RangeText(panel));
    return found;
}

// Both range fields name a page of the edition, the first after the last. Each field is
// checked as a range of its own; the full range is checked again last, so that the facade
// holds what the dialog's range gives.
bool IsReversedRange(ICKLVFileImporter* importer, IPanelControlData* panel)
{
    Utils<IImportFacade> facade;
    if (!facade || !IsOn(panel, kPageRangeRadioWidgetID)) return false;
    const PMString first = Untranslated(FieldText(panel, kFirstFolioWidgetID));
    const PMString last = Untranslated(FieldText(panel, kLastFolioWidgetID));
    const bool firstFound = importer->SetPageRange(first);
    const int16 firstPage = facade->GetFirstPage();
    const bool lastFound = importer->SetPageRange(last);
    const int16 lastPage = facade->GetFirstPage();
    importer->SetPageRange(RangeText(panel));
    return firstFound && lastFound && firstPage > lastPage;
}

class CKLVImportDialogController : public CDialogController {
public:
    using CDialogController::CDialogController;
    ~CKLVImportDialogController() override = default;

    void InitializeDialogFields(IActiveContext* context) override
    {
        CDialogController::InitializeDialogFields(context);
        Utils<IImportFacade> facade;
        if (!facade) return;
        InitializeRangeAndNumbering(*this, context);
        FillEditions();
        FillPrefSets(GetPanelControlData(), SetKind::kDisplayAd);
        const int16 mode = facade->GetImportMode();
        FillFrontDocumentControls(*this, mode);
        ShowModeWidgets(*this, mode);
    }

    WidgetID ValidateDialogFields(IActiveContext*) override
    {
        IPanelControlData* panel = GetPanelControlData();
        // Without the running importer the range cannot be checked: it is refused.
        ICKLVFileImporter* importer = GetCurrentImporter();
        if (importer && IsOn(panel, kPageRangeRadioWidgetID) && !EachFieldNamesAPage(importer, panel)) {
            CAlert::ErrorAlert(PMString("0x15a300BAD FOLIO"));
            return kFirstFolioWidgetID;
        }
        if (!importer || !importer->SetPageRange(RangeText(panel))) {
            CAlert::ErrorAlert(PMString(importer && IsReversedRange(importer, panel) ? "0x15a300kFirstPageAfterLast"
                                                                                     : "0x15a300BAD FOLIO"));
            return kFirstFolioWidgetID;
        }
        // The page fields the user can reach in this mode hold a page within their limits.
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

        const int16 rangeFlag = 1;
        const int16 rangePages = facade->GetPageCount();
        facade->SetRangeFlag(&rangeFlag);
        facade->SetRangePageCount(&rangePages);
        facade->SetRangeText(RangeText(panel));
        const int16 allPages = IsOn(panel, kPageRangeRadioWidgetID) ? 0 : 1;
        facade->SetAllPages(&allPages);

        const int32 master = GetSelectedListIndex(kMasterListWidgetID, panel);
        if (mode == IImportFacade::kOverlayPages) {
            // ValidateDialogFields has refused a start page outside the field's limits.
            if (!keepNumbers)
                facade->SetOverlayStartPage(int16(WholeValue(GetTextValue(kOverlayStartPageWidgetID), -32768, 32767)));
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
        ClearLists(GetPanelControlData(), {kEditionListWidgetID, kPrefSetListWidgetID});
        CDialogController::ClosingDialog(context);
    }

private:
    void FillEditions()
    {
        Utils<IImportFacade> facade;
        IPanelControlData* panel = GetPanelControlData();
        facade->SetEdition(1);
        ShowEditionFolios(panel, GetCurrentImporter(), 1);
        InterfacePtr<IStringListControlData> rows(panel->FindWidget(kEditionListWidgetID),
                                                  host::IID_ISTRINGLISTCONTROLDATA);
        if (rows) {
            rows->Clear();
            const EditionNameList names = facade->GetEditionNames();
            const size_t count = std::min(names.size(), size_t(std::max<int16>(facade->GetEditionCount(), 0)));
            for (size_t i = 0; i < count; ++i) rows->AddString(Untranslated(names[i]));
        }
        facade->SetEdition(1);
        SelectListIndex(kEditionListWidgetID, panel, 0, kTrue);
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CKLVImportDialogController, plexaui::kKLVImportDialogControllerImpl)
