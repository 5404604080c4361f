// Controller of the import dialog for display-ad layouts (dialog 5002): fills the fields from
// the import facade, the layout's editions and the workspace's display-ad sets, checks the page
// range through the running importer and writes the user's choices into the facade.

#include "ui/dialogs/CKLVImportDialogController.h"

#include <algorithm>
#include <cmath>

#include "core/doctools/DocQuery.h"
#include "core/facade/IImportFacade.h"
#include "core/importer/ICKLVFileImporter.h"
#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/PrefSetAccess.h"
#include "host/app/Alerts.h"
#include "host/commands/CmdUtils.h"
#include "host/document/DocUtils.h"
#include "host/document/IDocument.h"
#include "host/objmodel/DataBase.h"
#include "ui/bridge/ImportUIBridge.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace plexaui;

namespace klvimportdialog {
namespace {

using doctools::Query;

InterfacePtr<IKLVImportPrefs> WorkspacePrefs()
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IWorkspace> workspace(session ? session->QueryWorkspace() : nullptr);
    return InterfacePtr<IKLVImportPrefs>(workspace, plexa::IID_IKLVIMPORTPREFS);
}

bool IsDisplaySet(IKLVImportPrefs* prefs, int32 position)
{
    int16 kind = 0;
    prefs->GetSetKind(position, &kind);
    return kind != 0;
}

UIDRef FrontDocument()
{
    Utils<ILayoutUtils> layout;
    return layout ? layout->GetFrontDocument() : UIDRef();
}

int32 PageCountOf(const UIDRef& document)
{
    InterfacePtr<IPageList> pages = Query<IPageList>(document, host::IID_IDOCUMENTPAGELIST);
    return pages ? pages->GetPageCount() : -1;
}

PMString Untranslated(PMString text)
{
    text.SetTranslatable(kFalse);
    return text;
}

}  // namespace

int32 FrontDocumentPageCount() { return PageCountOf(FrontDocument()); }

std::vector<PMString> FrontDocumentMasterNames()
{
    std::vector<PMString> names;
    const UIDRef doc = FrontDocument();
    InterfacePtr<IMasterSpreadList> masters = Query<IMasterSpreadList>(doc, host::IID_IMASTERSPREADLIST);
    for (int32 i = 0; masters && i < masters->GetMasterSpreadCount(); ++i) {
        InterfacePtr<ISpread> spread =
            Query<ISpread>(UIDRef(doc.GetDataBase(), masters->GetNthMasterSpreadUID(i)), host::IID_ISPREAD);
        names.push_back(Untranslated(spread ? spread->GetName() : PMString()));
    }
    return names;
}

int32 DisplaySetPosition(int32 row)
{
    InterfacePtr<IKLVImportPrefs> prefs = WorkspacePrefs();
    if (!prefs || row < 0) return -1;
    for (int32 i = 0, shown = 0; i < prefs->GetCount(); ++i) {
        if (!IsDisplaySet(prefs, i)) continue;
        if (shown++ == row) return i;
    }
    return -1;
}

void SelectImportPrefSet(IPanelControlData* panel)
{
    if (!panel || !panel->FindWidget(kPrefSetListWidgetID)) return;
    const int32 position = DisplaySetPosition(GetSelectedListIndex(kPrefSetListWidgetID, panel));
    InterfacePtr<IKLVImportPrefs> prefs = WorkspacePrefs();
    if (position < 0 || !prefs) return;
    InterfacePtr<ICommand> command(CreateModifyPrefsCommand(prefs));
    InterfacePtr<IKLVImportPrefs> newList(command, plexa::IID_IKLVIMPORTPREFS);
    if (!newList) return;
    newList->CopyFrom(prefs);
    newList->SetDisplaySetIndex(position);
    CmdUtils::ProcessCommand(command);
}

bool16 IsOn(IPanelControlData* panel, const WidgetID& widget)
{
    InterfacePtr<ITriStateControlData> state(panel ? panel->FindWidget(widget) : nullptr,
                                             host::IID_ITRISTATECONTROLDATA);
    return state && state->IsSelected();
}

namespace {
PMString FieldText(IPanelControlData* panel, const WidgetID& widget)
{
    InterfacePtr<ITextControlData> text(panel ? panel->FindWidget(widget) : nullptr, host::IID_ITEXTCONTROLDATA);
    return text ? text->GetString() : PMString();
}
}  // namespace

namespace {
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
}  // namespace

PMString RangeText(IPanelControlData* panel)
{
    PMString range;
    if (IsOn(panel, kPageRangeRadioWidgetID)) {
        range = FieldText(panel, kFirstFolioWidgetID);
        range.Append("-").Append(FieldText(panel, kLastFolioWidgetID));
    } else {
        Utils<IImportFacade> facade;
        if (facade) range = facade->GetFirstFolio();
        range.Append("-");
        if (facade) range.Append(facade->GetLastFolio());
    }
    return Untranslated(range);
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

using namespace klvimportdialog;

// A field's value as a whole number within [low, high] (towards zero, then clamped).
int32 WholeValue(PMReal value, int32 low, int32 high)
{
    const double v = std::trunc(value);
    return v < low ? low : v > high ? high : int32(v);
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
        IPanelControlData* panel = GetPanelControlData();
        facade->ClearAccepted();

        SetTriStateControlData(kAllPagesRadioWidgetID, kTrue);
        EnableDialogWidget(kFirstFolioWidgetID, panel, kFalse);
        EnableDialogWidget(kLastFolioWidgetID, panel, kFalse);

        SetTriStateControlData(kStartOnLeftWidgetID, facade->GetStartOnLeftPage() != 0);
        SetClusterControlData(kOverlayNumberingClusterWidgetID, facade->GetMatchPageNumbers() != 0
                                                                    ? kOverlayKeepNumbersWidgetID
                                                                    : kOverlayStartAtWidgetID);
        EnableDialogWidget(kOverlayStartPageWidgetID, panel,
                           GetClusterControlData(kOverlayNumberingClusterWidgetID) == kOverlayStartAtWidgetID);

        if (const int32 pages = context ? PageCountOf(context->GetContextDocument()) : -1; pages >= 0) {
            SetTextValueLimits(kOverlayStartPageWidgetID, 1, pages);
            SetTextValueLimits(kInsertPageWidgetID, 1, pages);
        }

        FillEditions();
        FillPrefSets(panel);

        const int16 mode = facade->GetImportMode();
        const int32 frontPages = FrontDocumentPageCount();
        if (frontPages >= 0 && mode != IImportFacade::kNewDocument) {
            InterfacePtr<IStringListControlData> masters(panel->FindWidget(kMasterListWidgetID),
                                                         host::IID_ISTRINGLISTCONTROLDATA);
            if (masters) {
                masters->Clear();
                masters->AddString(PMString("[None]", PMString::kDontTranslateDuringCall));
                for (const PMString& name : FrontDocumentMasterNames()) masters->AddString(name);
            }
            SelectListIndex(kMasterListWidgetID, panel, 0, kFalse);
            SetTextValue(kInsertPageWidgetID, frontPages);
            SelectListIndex(kInsertPositionWidgetID, panel, 0, kFalse);
        }

        ShowModeWidgets(mode, frontPages);
    }

    WidgetID ValidateDialogFields(IActiveContext*) override
    {
        IPanelControlData* panel = GetPanelControlData();
        // Without the running importer the range cannot be checked: it is refused.
        ICKLVFileImporter* importer = GetCurrentImporter();
        if (!importer || !importer->SetPageRange(RangeText(panel))) {
            CAlert::ErrorAlert(PMString(importer && IsReversedRange(importer, panel) ? "0x15a300kFirstPageAfterLast"
                                                                                     : "0x15a300BAD FOLIO"));
            return kFirstFolioWidgetID;
        }
        // The page fields the user can reach in this mode hold a page within their limits.
        for (WidgetID field : {kOverlayStartPageWidgetID, kInsertPageWidgetID}) {
            IControlView* view = panel ? panel->FindWidget(field) : nullptr;
            InterfacePtr<ITextValue> value(view, host::IID_ITEXTVALUE);
            if (!value || !view->IsVisible() || !view->IsEnabled()) continue;
            PMString error;
            if (!value->CheckValue(&error)) {
                CAlert::ErrorAlert(error);
                return field;
            }
        }
        return host::kInvalidWidgetID;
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
        for (WidgetID list : {kEditionListWidgetID, kPrefSetListWidgetID}) {
            InterfacePtr<IStringListControlData> rows(GetPanelControlData()->FindWidget(list),
                                                      host::IID_ISTRINGLISTCONTROLDATA);
            if (rows) rows->Clear(kTrue, kFalse);
        }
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

    void FillPrefSets(IPanelControlData* panel)
    {
        InterfacePtr<IKLVImportPrefs> prefs = WorkspacePrefs();
        InterfacePtr<IStringListControlData> rows(panel->FindWidget(kPrefSetListWidgetID),
                                                  host::IID_ISTRINGLISTCONTROLDATA);
        if (rows) rows->Clear();
        const int32 count = prefs ? prefs->GetCount() : 0;
        if (count > 0 && rows) {
            const int32 current = prefs->GetDisplaySetIndex();
            int32 classifiedBefore = 0;
            for (int32 i = 0; i < count; ++i) {
                if (IsDisplaySet(prefs, i)) {
                    PMString name;
                    prefs->GetSetName(i, name);
                    rows->AddString(name);
                } else if (i < current) {
                    ++classifiedBefore;
                }
            }
            int32 row = current - classifiedBefore;
            if (row < 0 || row >= rows->Length()) row = 0;
            InterfacePtr<IDropDownListController> selection(rows, host::IID_IDROPDOWNLISTCONTROLLER);
            if (selection) selection->Select(rows->Length() > 0 ? row : IDropDownListController::kNoSelection);
            SelectImportPrefSet(panel);
        }
        EnableDialogWidget(kPrefSetLabelWidgetID, panel, count > 0);
        EnableDialogWidget(kPrefSetListWidgetID, panel, count > 0);
    }

    void Show(const WidgetID& widget, bool show)
    {
        if (IControlView* view = GetPanelControlData()->FindWidget(widget)) view->Show(show ? kTrue : kFalse);
    }

    void ShowModeWidgets(int16 mode, int32 frontPages)
    {
        const bool insert = mode == IImportFacade::kInsertPages;
        const bool overlay = mode == IImportFacade::kOverlayPages;
        const bool newDocument = !insert && !overlay;
        PMString allPages(insert    ? "0x15a300kInsertAllPages"
                          : overlay ? "0x15a300kOverlayAllPages"
                                    : "0x15a300kPageRangeAll");
        if (newDocument) {
            allPages.Translate();
            allPages.Append(u'\t');
            allPages.SetTranslatable(kFalse);
        }
        SetTextControlData(kAllPagesRadioWidgetID, allPages);
        SetTextControlData(kPageRangeRadioWidgetID, PMString(insert    ? "0x15a300kInsertPages"
                                                             : overlay ? "0x15a300kOverlayPages"
                                                                       : "0x15a300kPageRangePages:"));
        SetTextControlData(kModeHeadingWidgetID, PMString(insert    ? "0x15a300kInsertPagesTitle"
                                                          : overlay ? "0x15a300kOverlayPagesTitle"
                                                                    : "0x15a300kNewDocumentButtonTextKey"));
        for (WidgetID w : {kOverlayNumberingClusterWidgetID, kOverlayNumberingLabelWidgetID, kOverlayStartPageWidgetID,
                           kOverlayNoteWidgetID, kOverlayNote2WidgetID})
            Show(w, overlay);
        for (WidgetID w :
             {kInsertPageLabelWidgetID, kInsertPageWidgetID, kInsertLabelWidgetID, kInsertPositionWidgetID})
            Show(w, insert);
        for (WidgetID w : {kMasterLabelWidgetID, kMasterListWidgetID}) Show(w, !newDocument);
        if (insert) EnableDialogWidget(kInsertPageWidgetID, GetPanelControlData(), frontPages != 1);
        for (WidgetID w : {kEditionLabelWidgetID, kPageRangeLabelWidgetID, kPageRangeClusterWidgetID}) Show(w, true);
        Show(kStartOnLeftWidgetID, newDocument);
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CKLVImportDialogController, plexaui::kKLVImportDialogControllerImpl)
