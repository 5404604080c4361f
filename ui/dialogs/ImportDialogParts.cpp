/*
 * Fills, lays out and checks the controls that the import dialogs share, and passes the user's
 * choices on. Range and numbering choices live in the import facade; the chosen preference set
 * lives in the session workspace and is changed by a command. The classified controller calls
 * InitializeRangeAndNumbering first, then FillPrefSets, FillFrontDocumentControls and
 * ShowModeWidgets; the observers call PlaceModeControls and SwitchPageRange on attaching and the
 * other functions as widgets change. Sets of both kinds share one list, so SetPosition translates
 * between a dialog row and a position in that list.
 */
#include "ui/dialogs/ImportDialogParts.h"

#include <cmath>

#include "core/doctools/DocQuery.h"
#include "core/facade/IImportFacade.h"
#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/PrefSetAccess.h"
#include "host/app/Alerts.h"
#include "host/commands/CmdUtils.h"
#include "host/document/DocUtils.h"
#include "host/document/IDocument.h"
#include "host/objmodel/DataBase.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/registry/PlexaUIIDs.h"

using namespace plexaui;

namespace importdialog {
namespace {

using doctools::Query;

// Gets the preference sets from the session's workspace, not from a document's. The result may be
// null, which the callers test.
InterfacePtr<IKLVImportPrefs> WorkspacePrefs()
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IWorkspace> workspace(session ? session->QueryWorkspace() : nullptr);
    return InterfacePtr<IKLVImportPrefs>(workspace, plexa::IID_IKLVIMPORTPREFS);
}

// Any kind value other than 0 means display ad and 0 means classified. The value starts at 0, so a
// set whose kind is not filled in counts as classified.
bool IsOfKind(IKLVImportPrefs* prefs, int32 position, SetKind kind)
{
    int16 setKind = 0;
    prefs->GetSetKind(position, &setKind);
    return (setKind != 0) == (kind == SetKind::kDisplayAd);
}

// Each kind has its own current set. The index is a position among the sets of both kinds, not a
// row of the dialog's list.
int32 CurrentIndex(IKLVImportPrefs* prefs, SetKind kind)
{
    return kind == SetKind::kDisplayAd ? prefs->GetDisplaySetIndex() : prefs->GetClassifiedSetIndex();
}

UIDRef FrontDocument()
{
    Utils<ILayoutUtils> layout;
    return layout ? layout->GetFrontDocument() : UIDRef();
}

// Answers -1 without a page list, which callers use as the sign that there is no document.
int32 PageCountOf(const UIDRef& document)
{
    InterfacePtr<IPageList> pages = Query<IPageList>(document, host::IID_IDOCUMENTPAGELIST);
    return pages ? pages->GetPageCount() : -1;
}

IControlView* Find(IPanelControlData* panel, const WidgetID& widget)
{
    return panel ? panel->FindWidget(widget) : nullptr;
}

void Show(IPanelControlData* panel, const WidgetID& widget, bool show)
{
    if (IControlView* view = Find(panel, widget)) view->Show(show ? kTrue : kFalse);
}

// Moves the widget to the given left and right edges, or top and bottom edges; the other
// two stay.
void SetEdges(IPanelControlData* panel, const WidgetID& widget, bool horizontal, PMReal from, PMReal to)
{
    IControlView* view = Find(panel, widget);
    if (!view) return;
    const PMRect f = view->GetFrame();
    view->SetFrame(horizontal ? PMRect(from, f.Top(), to, f.Bottom()) : PMRect(f.Left(), from, f.Right(), to));
}

// A missing widget counts as ending at 0, so whatever is placed after it moves to the left edge.
PMReal RightOf(IPanelControlData* panel, const WidgetID& widget)
{
    IControlView* view = Find(panel, widget);
    return view ? view->GetFrame().Right() : 0.0;
}

}  // namespace

int32 FrontDocumentPageCount() { return PageCountOf(FrontDocument()); }

// A master spread that cannot be opened still adds an empty name, so that the index in the result
// stays the index of the master spread.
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

// Turns a row of the dialog's list, which shows one kind only, into a position among all sets.
// With the sets display, classified, display, row 1 of the display ads gives position 2. A
// negative row or one past the last set of the kind gives -1.
int32 SetPosition(SetKind kind, int32 row)
{
    InterfacePtr<IKLVImportPrefs> prefs = WorkspacePrefs();
    if (!prefs || row < 0) return -1;
    for (int32 i = 0, shown = 0; i < prefs->GetCount(); ++i) {
        if (!IsOfKind(prefs, i, kind)) continue;
        if (shown++ == row) return i;
    }
    return -1;
}

void SelectImportPrefSet(IPanelControlData* panel, SetKind kind)
{
    // GetSelectedListIndex answers 0 for a missing widget; without this test a dialog lacking the
    // list would make the first set of the kind current.
    if (!Find(panel, kPrefSetListWidgetID)) return;
    const int32 position = SetPosition(kind, GetSelectedListIndex(kPrefSetListWidgetID, panel));
    InterfacePtr<IKLVImportPrefs> prefs = WorkspacePrefs();
    if (position < 0 || !prefs) return;
    InterfacePtr<ICommand> command(CreateModifyPrefsCommand(prefs));
    InterfacePtr<IKLVImportPrefs> newList(command, plexa::IID_IKLVIMPORTPREFS);
    if (!newList) return;
    // The command carries its own copy of the preferences. It is filled from the current ones
    // first, so that only the index of this kind differs when the command is processed; the
    // workspace's object is not written directly.
    newList->CopyFrom(prefs);
    if (kind == SetKind::kDisplayAd)
        newList->SetDisplaySetIndex(position);
    else
        newList->SetClassifiedSetIndex(position);
    CmdUtils::ProcessCommand(command);
}

// Lists the sets of one kind, selects the current one and makes the selected one current in the
// workspace. The last step matters when the stored index fits no row and row 0 is taken instead.
// The label and list are enabled when there are sets of either kind.
void FillPrefSets(IPanelControlData* panel, SetKind kind)
{
    InterfacePtr<IKLVImportPrefs> prefs = WorkspacePrefs();
    InterfacePtr<IStringListControlData> rows(Find(panel, kPrefSetListWidgetID), host::IID_ISTRINGLISTCONTROLDATA);
    if (rows) rows->Clear();
    const int32 count = prefs ? prefs->GetCount() : 0;
    if (count > 0 && rows) {
        const int32 current = CurrentIndex(prefs, kind);
        int32 otherKindBefore = 0;
        for (int32 i = 0; i < count; ++i) {
            if (IsOfKind(prefs, i, kind)) {
                PMString name;
                prefs->GetSetName(i, name);
                rows->AddString(name);
            } else if (i < current) {
                ++otherKindBefore;
            }
        }
        // The stored position less the sets of the other kind before it gives the row. With
        // display, classified, display and current position 2, one classified set comes before, so
        // the row is 1. An index of -1 or one too large falls back to row 0.
        int32 row = current - otherKindBefore;
        if (row < 0 || row >= rows->Length()) row = 0;
        InterfacePtr<IDropDownListController> selection(rows, host::IID_IDROPDOWNLISTCONTROLLER);
        if (selection) selection->Select(rows->Length() > 0 ? row : IDropDownListController::kNoSelection);
        SelectImportPrefSet(panel, kind);
    }
    EnableDialogWidget(kPrefSetLabelWidgetID, panel, count > 0);
    EnableDialogWidget(kPrefSetListWidgetID, panel, count > 0);
}

// A missing button counts as off, so callers then take the branch for the choice not made.
bool16 IsOn(IPanelControlData* panel, const WidgetID& widget)
{
    InterfacePtr<ITriStateControlData> state(Find(panel, widget), host::IID_ITRISTATECONTROLDATA);
    return state && state->IsSelected();
}

PMString FieldText(IPanelControlData* panel, const WidgetID& widget)
{
    InterfacePtr<ITextControlData> text(Find(panel, widget), host::IID_ITEXTCONTROLDATA);
    return text ? text->GetString() : PMString();
}

// The text is taken by value, so the caller's own string keeps its setting. Page and master names
// go through here so that they are not looked up as string keys.
PMString Untranslated(PMString text)
{
    text.SetTranslatable(kFalse);
    return text;
}

// First folio A1 and last folio A8 give "A1-A8". Empty or missing fields still give the hyphen, so
// the result is never empty.
PMString FieldRangeText(IPanelControlData* panel)
{
    PMString range = FieldText(panel, kFirstFolioWidgetID);
    range.Append("-").Append(FieldText(panel, kLastFolioWidgetID));
    return Untranslated(range);
}

PMString FacadeRangeText()
{
    Utils<IImportFacade> facade;
    PMString range;
    if (facade) range = facade->GetFirstFolio();
    range.Append("-");
    if (facade) range.Append(facade->GetLastFolio());
    return Untranslated(range);
}

// Without a facade the mode counts as a new document, the one that needs no front document.
int16 ImportMode()
{
    Utils<IImportFacade> facade;
    return facade ? facade->GetImportMode() : int16(IImportFacade::kNewDocument);
}

// Sets the starting state from the facade and clears its accepted mark, so that only
// ApplyDialogFields of this run can set it again. The dialog always opens with all pages chosen,
// whatever range was used before.
void InitializeRangeAndNumbering(CDialogController& c, IActiveContext* context)
{
    Utils<IImportFacade> facade;
    if (!facade) return;
    IPanelControlData* panel = c.GetPanelControlData();
    facade->ClearAccepted();

    c.SetTriStateControlData(kAllPagesRadioWidgetID, kTrue);
    EnableDialogWidget(kFirstFolioWidgetID, panel, kFalse);
    EnableDialogWidget(kLastFolioWidgetID, panel, kFalse);

    c.SetTriStateControlData(kStartOnLeftWidgetID, facade->GetStartOnLeftPage() != 0);
    c.SetClusterControlData(kOverlayNumberingClusterWidgetID,
                            facade->GetMatchPageNumbers() != 0 ? kOverlayKeepNumbersWidgetID : kOverlayStartAtWidgetID);
    // The cluster is read back after being set, so the field's state follows the button that is
    // really on.
    EnableDialogWidget(kOverlayStartPageWidgetID, panel,
                       c.GetClusterControlData(kOverlayNumberingClusterWidgetID) == kOverlayStartAtWidgetID);

    // The limits come from the context's document. Without one the count is -1 and the fields keep
    // the limits they have.
    if (const int32 pages = context ? PageCountOf(context->GetContextDocument()) : -1; pages >= 0) {
        c.SetTextValueLimits(kOverlayStartPageWidgetID, 1, pages);
        c.SetTextValueLimits(kInsertPageWidgetID, 1, pages);
    }
}

void FillFrontDocumentControls(CDialogController& c, int16 mode)
{
    IPanelControlData* panel = c.GetPanelControlData();
    const int32 frontPages = FrontDocumentPageCount();
    if (frontPages < 0 || mode == IImportFacade::kNewDocument) return;
    InterfacePtr<IStringListControlData> masters(Find(panel, kMasterListWidgetID), host::IID_ISTRINGLISTCONTROLDATA);
    if (masters) {
        masters->Clear();
        // "[None]" takes row 0, so master spread n stands in row n + 1. The classified controller
        // hands this row to the facade as it is, so the order of the rows must stay.
        masters->AddString(PMString("[None]", PMString::kDontTranslateDuringCall));
        for (const PMString& name : FrontDocumentMasterNames()) masters->AddString(name);
    }
    SelectListIndex(kMasterListWidgetID, panel, 0, kFalse);
    // The insert page starts at the front document's last page.
    c.SetTextValue(kInsertPageWidgetID, frontPages);
    SelectListIndex(kInsertPositionWidgetID, panel, 0, kFalse);
}

// Any mode other than insert or overlay is treated as a new document. Widgets are both shown and
// hidden here, so the result does not depend on what was visible before.
void ShowModeWidgets(CDialogController& c, int16 mode)
{
    IPanelControlData* panel = c.GetPanelControlData();
    const bool insert = mode == IImportFacade::kInsertPages;
    const bool overlay = mode == IImportFacade::kOverlayPages;
    const bool newDocument = !insert && !overlay;
    PMString allPages(insert    ? "0x15a300kInsertAllPages"
                      : overlay ? "0x15a300kOverlayAllPages"
                                : "0x15a300kPageRangeAll");
    if (newDocument) {
        // The text is translated before the tab is added, because the key with a tab would no
        // longer match. It is then marked untranslatable, so that the finished text is not looked
        // up again.
        allPages.Translate();
        allPages.Append(u'\t');
        allPages.SetTranslatable(kFalse);
    }
    c.SetTextControlData(kAllPagesRadioWidgetID, allPages);
    c.SetTextControlData(kPageRangeRadioWidgetID, PMString(insert    ? "0x15a300kInsertPages"
                                                           : overlay ? "0x15a300kOverlayPages"
                                                                     : "0x15a300kPageRangePages:"));
    c.SetTextControlData(kModeHeadingWidgetID, PMString(insert    ? "0x15a300kInsertPagesTitle"
                                                        : overlay ? "0x15a300kOverlayPagesTitle"
                                                                  : "0x15a300kNewDocumentButtonTextKey"));
    for (WidgetID w : {kOverlayNumberingClusterWidgetID, kOverlayNumberingLabelWidgetID, kOverlayStartPageWidgetID,
                       kOverlayNoteWidgetID, kOverlayNote2WidgetID})
        Show(panel, w, overlay);
    for (WidgetID w : {kInsertPageLabelWidgetID, kInsertPageWidgetID, kInsertLabelWidgetID, kInsertPositionWidgetID})
        Show(panel, w, insert);
    for (WidgetID w : {kMasterLabelWidgetID, kMasterListWidgetID}) Show(panel, w, !newDocument);
    // With a single page there is no other reference page to choose, so the field is disabled.
    if (insert) EnableDialogWidget(kInsertPageWidgetID, panel, FrontDocumentPageCount() != 1);
    for (WidgetID w : {kEditionLabelWidgetID, kPageRangeLabelWidgetID, kPageRangeClusterWidgetID}) Show(panel, w, true);
    Show(panel, kStartOnLeftWidgetID, newDocument);
}

// Answers the first field that fails, after showing its error, or kInvalidWidgetID when the dialog
// may be accepted.
WidgetID CheckPageFields(IPanelControlData* panel)
{
    for (WidgetID field : {kOverlayStartPageWidgetID, kInsertPageWidgetID}) {
        IControlView* view = Find(panel, field);
        InterfacePtr<ITextValue> value(view, host::IID_ITEXTVALUE);
        // Fields that are hidden or disabled play no part in the current choice, so a value out of
        // limits there must not stop the user.
        if (!value || !view->IsVisible() || !view->IsEnabled()) continue;
        PMString error;
        if (!value->CheckValue(&error)) {
            CAlert::ErrorAlert(error);
            return field;
        }
    }
    return host::kInvalidWidgetID;
}

// The fraction is cut off towards zero and the value held within low and high before the
// conversion, so that callers can narrow the result to 16 bits. With limits 0 and 65535, 3.9 gives
// 3 and 70000 gives 65535.
int32 WholeValue(PMReal value, int32 low, int32 high)
{
    const double v = std::trunc(value);
    return v < low ? low : v > high ? high : int32(v);
}

void ClearLists(IPanelControlData* panel, const std::vector<WidgetID>& lists)
{
    for (const WidgetID& list : lists) {
        InterfacePtr<IStringListControlData> rows(Find(panel, list), host::IID_ISTRINGLISTCONTROLDATA);
        if (rows) rows->Clear(kTrue, kFalse);
    }
}

// Called when the user cancels, so that the folios, pages and numbering of this run do not reach
// the next import.
void ResetRangeChoices()
{
    Utils<IImportFacade> facade;
    if (!facade) return;
    facade->SetFirstPage(0);
    facade->SetLastPage(0);
    facade->SetStartOnLeftPage(0);
    facade->SetMatchPageNumbers(0);
    facade->SetLastFolio(PMString());
    facade->SetFirstFolio(PMString());
}

void PlaceModeControls(IPanelControlData* panel, int16 mode)
{
    IControlView* insertLabel = Find(panel, kInsertPageLabelWidgetID);
    // The master list moves only for insert and overlay; with a new document ShowModeWidgets hides
    // it. In insert mode it goes below the insert page label: a label ending at 100 puts it at 110
    // to 130.
    for (WidgetID w : {kMasterListWidgetID, kMasterLabelWidgetID}) {
        if (mode == IImportFacade::kInsertPages && insertLabel) {
            const PMReal below = insertLabel->GetFrame().Bottom();
            SetEdges(panel, w, false, below + 10, below + 30);
        } else if (mode == IImportFacade::kOverlayPages) {
            SetEdges(panel, w, false, 117, 137);
        }
    }
    // Left to right, each widget is placed from the right edge of the one before, so the order of
    // the calls matters. For a new document r is 114: the first folio spans 116 to 156, the word
    // between 166 to 186 and the last folio 196 to 236.
    const PMReal r = mode == IImportFacade::kInsertPages ? 115 : mode == IImportFacade::kOverlayPages ? 126 : 114;
    SetEdges(panel, kFirstFolioWidgetID, true, r + 2, r + 42);
    SetEdges(panel, kFolioToWidgetID, true, RightOf(panel, kFirstFolioWidgetID) + 10,
             RightOf(panel, kFirstFolioWidgetID) + 30);
    SetEdges(panel, kLastFolioWidgetID, true, RightOf(panel, kFolioToWidgetID) + 10,
             RightOf(panel, kFolioToWidgetID) + 50);
}

// The facade is told first, then the fields follow. Starting on a left page can be chosen only for
// a range that goes into a new document. The focus moves last, once the first folio field is
// enabled.
void SwitchPageRange(IPanelControlData* panel, IDialog* dialog, bool rangeOn)
{
    Utils<IImportFacade> facade;
    if (facade) facade->SwitchAllPages(rangeOn ? 0 : 1);
    EnableDialogWidget(kFirstFolioWidgetID, panel, rangeOn);
    EnableDialogWidget(kLastFolioWidgetID, panel, rangeOn);
    EnableDialogWidget(kStartOnLeftWidgetID, panel, ImportMode() == IImportFacade::kNewDocument && rangeOn);
    if (rangeOn && dialog) dialog->SetFocus(kFirstFolioWidgetID);
}

void EnableInsertPage(IPanelControlData* panel)
{
    const int32 row = GetSelectedListIndex(kInsertPositionWidgetID, panel);
    // Only rows 0 and 1 use a reference page, so row 2 and beyond disable the field, as does a
    // document of one page. Without a selection the row is -1 and the page count decides alone.
    EnableDialogWidget(kInsertPageWidgetID, panel, !(row > 1 || FrontDocumentPageCount() == 1));
}

}  // namespace importdialog
