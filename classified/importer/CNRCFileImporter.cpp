/*
 * Runs one classified import from an open stream to finished document pages. Import publishes a
 * context for the length of the run, and the methods and free functions below fetch the mode,
 * flags and page range from it or from the import facade instead of passing them along. Run
 * settles mode, preference set and range first, then checks the page index, prepares the pages and
 * layers, and walks the items after that. Folio boxes and layer locking come last, since they need
 * both the pages and the layer manager. FinishRun then detaches everything the context pointed to.
 */
#include "classified/importer/CNRCFileImporter.h"

#include <cmath>

#include "classified/importer/CNRCImportContext.h"
#include "classified/importer/CNRCImportContextScope.h"
#include "classified/importer/PlaceSettings.h"
#include "core/doctools/CFolioBox.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/CPageRange.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/ImportReportHelper.h"
#include "core/doctools/Prompts.h"
#include "core/doctools/ValueFormat.h"
#include "core/facade/CKLVImportDialogOptions.h"
#include "core/facade/IImportFacade.h"
#include "core/prefs/CKLVLayerMgr.h"
#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/prefs/PrefSetAccess.h"
#include "core/registry/PlexaIDs.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "host/app/DisplayPrefs.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/DocUtils.h"
#include "host/document/IDocument.h"
#include "host/files/FileUtils.h"
#include "host/files/IFileSpecification.h"
#include "host/objmodel/DataBase.h"
#include "host/objmodel/DataInterfaces.h"
#include "ui/bridge/IImportUIBridge.h"

namespace {
constexpr int32 kDone = 0;
constexpr int32 kFailed = 1;
constexpr int32 kDeclined = 2;
constexpr PMIID IID_IWORKSPACEDOCCHOICES{0x6602};

// Ends the import with 1 and says why (the import log, and the host's import report).
int32 Failed(const char* reason)
{
    ImportReportHelper::Fail(reason);
    return kFailed;
}

// Looked up afresh on each call and possibly null, so callers test the result before using it.
CKLVImportDialogOptions* Options() { return CKLVImportDialogOptions::Current(CKLVImportDialogOptions::kClassified); }
PMString Plain(const char* s) { return PMString(s, PMString::kDontTranslateDuringCall); }
// The issue's measures are fixed-point numbers with 16 fraction bits: 40108032 gives 612.0 and
// 98304 gives 1.5.
PMReal Fixed(int32 v) { return v / 65536.0; }

// Applies the session display settings of the level (an unknown level changes nothing).
void ApplyDisplayLevel(IDisplayPerformancePrefs* display, int32 level)
{
    DisplayPerformanceCmdValues v;
    if (!display || !display->GetSettingsForLevel(level, &v.settings)) return;
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kDisplayPerformanceCmdBoss));
    InterfacePtr<IDisplayPerformanceCmdData> data(cmd, UseDefaultIID());
    if (!cmd || !data) return;
    v.flags[0] = v.flags[1] = kTrue;
    data->Set(v);
    CmdUtils::ProcessCommand(cmd);
}

// A target without a database or page list counts as 0 pages. SetUpTarget relies on this: no
// insert page from 1 up can be within 0, so such a target is refused.
int32 TargetPageCount(const UIDRef& target)
{
    IDataBase* db = target.GetDataBase();
    InterfacePtr<IPageList> pages(db ? static_cast<IPageList*>(db->Instantiate(target.GetUID(), IPageList::kDefaultIID))
                                     : nullptr);
    return pages ? pages->GetPageCount() : 0;
}
}  // namespace

// The stream is stored but not read yet, so it must stay alive until Import has returned. No
// member keeps the options object made here; the destructor finds it again through Options().
CNRCFileImporter::CNRCFileImporter(IPMStream* stream) : fStream(stream)
{
    new CKLVImportDialogOptions(this);  // publishes itself
}

CNRCFileImporter::~CNRCFileImporter()
{
    // The published options may by now belong to another importer, so they are deleted only when
    // they name this one as their owner.
    if (CKLVImportDialogOptions* options = Options(); options && options->GetClassifiedImporter() == this)
        delete options;
    SetPrefSet(nullptr);
}

// No reference is added here, so the pointer must arrive with one of its own, as set.forget()
// supplies in ChoosePrefSet. Null just gives up the set held so far.
void CNRCFileImporter::SetPrefSet(IKLVPrefSet* set)
{
    if (fPrefSet) fPrefSet->Release();
    fPrefSet = set;
}

// ---- The driver ----

int32 CNRCFileImporter::Import()
{
    InterfacePtr<IDisplayPerformancePrefs> display(QuerySessionPreferences<IDisplayPerformancePrefs>());
    InterfacePtr<IFileSpecification> spec(fStream, plexa::IID_IHOSTFILESPEC);
    Utils<IImportFacade> facade;
    Utils<ITarnDocUtils> tk;
    CKLVImportDialogOptions* options = Options();
    // No context is published yet at this point, so resetting the scripted properties is all the
    // clean-up this exit needs; the later exits go through FinishRun.
    if (!display || !spec || !facade || !tk || !options) {
        ResetNRCScriptedImportProperties();
        return kFailed;
    }
    PMString fileName;
    FileUtils::GetFileName(spec->GetFile(), fileName);

    CPageRange range;
    CNRCImportContext context;
    int32 result = kDone;
    {
        // The context holds plain pointers to the range and the issue. The range is declared
        // before the context and so outlives it, and FinishRun clears both pointers while the
        // context is still published.
        CNRCImportContextScope published(context);
        context.SetIssue(&fIssue);
        context.SetPageRange(&range);
        result = Run(context, range, display, fileName);
        FinishRun(context, result);
    }
    return result;
}

// The early returns carry no clean-up because Import passes whatever code comes back to FinishRun.
// Everything that can be refused without touching a document (file, preference set, range, page
// index, page size) is checked before the pages are made, so keep new checks of that kind above
// the set-up calls.
int32 CNRCFileImporter::Run(CNRCImportContext& context, CPageRange& range, IDisplayPerformancePrefs* display,
                            const PMString& fileName)
{
    Utils<IImportFacade> facade;
    Utils<ITarnDocUtils> tk;
    CKLVImportDialogOptions* options = Options();
    // Must precede Open, which already reads from this stream.
    fStream->SetSwapping(kTrue);
    if (fIssue.Open(fStream, fileName) != 0) return Failed("the classified file could not be read (a damaged file?)");

    UIDRef target;
    // The high byte of the locale's interface id decides where the target comes from: an id of
    // 0x0123 gives 0x01 and takes the front document, while 0x0223 gives 0x02 and takes the
    // document set through scripting.
    const uint8 high = uint8(WLocaleSetting::GetLocale().GetUserInterfaceId() >> 8);
    if (high == 0x01 || high == 0xFF) {
        Utils<ILayoutUtils> layout;
        target = layout ? layout->GetFrontDocument() : UIDRef();
    } else {
        target = ScriptedImport::GetTargetDocument();
    }
    // A default UIDRef fails this test, so having no open document and having no layout utilities
    // both end up as "no target".
    const bool hasTarget = target.GetDataBase() && target.GetUID().IsValid();

    const bool scripted = !ScriptedImport::GetShowDialog();
    int16 mode = IImportFacade::kNewDocument;
    int32 result = kDone;
    // With a dialog the user is asked only when there is a target; an answer other than 1, 2 or
    // kNoAnswer keeps the new-document mode. A refusal is held in result and returned after the
    // facade has been given its mode and folios. A scripted run asks nothing: it inserts into a
    // valid scripted target or makes a new document, and does not overlay.
    if (!scripted) {
        if (hasTarget) {
            if (fileName.IsEmpty()) {
                result = kFailed;
            } else {
                const int16 answer = AskImportChoice(fileName);
                if (answer == 1)
                    mode = IImportFacade::kInsertPages;
                else if (answer == 2)
                    mode = IImportFacade::kOverlayPages;
                else if (answer == plexa::prompt::kNoAnswer)
                    result = kDeclined;
            }
        }
    } else if (ScriptedImport::GetTargetDocument().IsValid()) {
        mode = IImportFacade::kInsertPages;
    }
    facade->SetImportMode(mode);

    // A classified import starts from the whole issue.
    options->SetAllPages(0);
    ScriptedImport::SetFirstPage(PMString());
    ScriptedImport::SetLastPage(PMString());
    options->SetAllPages(1);
    // These are the starting values for the preference set step. Run reads the folios back from
    // the facade afterwards, so what the facade holds once a dialog has closed decides the range.
    facade->SetFirstFolio(context.GetPageName(1));
    facade->SetLastFolio(context.GetPageName(fIssue.GetPageCount()));

    if (result != kDone) return result;
    if ((result = ChoosePrefSet(scripted)) != kDone) return result;
    // ChoosePrefSet can report success without having found a set, so the pointer is tested
    // separately. The set-up below counts on it.
    if (!fPrefSet) return Failed("the workspace has no classified preference set");

    context.MasterIndex = facade->GetMasterIndex();
    context.SetStartOnLeftPage(facade->GetStartOnLeftPage());
    context.InsertPosition = facade->GetInsertPosition();
    context.InsertPage = facade->GetInsertPage();
    context.SetFlag(CNRCImportContext::kMatchPageNumbers, facade->GetMatchPageNumbers());

    // For a 24-page issue without page names the folios are "1" and "24", and the text becomes
    // "1-24".
    PMString text = facade->GetFirstFolio();
    text.Append(Plain("-"));
    text.Append(facade->GetLastFolio());
    range.LowerBound = 1;
    range.UpperBound = fIssue.GetPageCount();
    range.SetText(text);
    if (!range.Valid || range.PageCount < 1) return Failed("the classified file has no pages to import");
    facade->SetFirstPage(int16(range.GetMinPage()));
    // The last page is the larger of the highest page and the number of pages in the range, capped
    // at the issue's length. In a 24-page issue, pages 5 to 8 have a maximum of 8 and a count of
    // 4, so last is 8.
    int32 last = std::max(range.GetMaxPage(), range.PageCount);
    if (last > 0) last = std::min<int32>(last, fIssue.GetPageCount());
    facade->SetLastPage(int16(last));
    context.SetRangePageCount(int16(range.PageCount));
    facade->SetPageCount(int16(range.PageCount));

    // Has to follow the SetFirstPage and SetLastPage calls on the facade, because it copies those
    // values into the context, where the folio boxes and the page set-up read them.
    LoadContextFromSet();
    // The page index at the end of the file holds an entry per page: a page count it does not
    // cover is damage, found before any page is made for it.
    NRCSpan spans[kNRCKindCount];
    if (fIssue.ReadPageIndex(fStream, spans) != 0)
        return Failed("the page index of the classified file does not cover its pages (a damaged file?)");

    // The document: a new one, or pages of the target. Nothing is placed unless it is ready.
    if (mode == IImportFacade::kNewDocument) {
        const int16 image = context.ImageDisplay;
        // Settings 0 to 2 are display levels; any other value, such as 3, is passed as -1 and
        // leaves the session's display as it is.
        ApplyDisplayLevel(display, image >= 0 && image <= 2 ? image : -1);
        if (SetUpNewDocument() != 0) return Failed("the new document could not be set up");
        ActivateDefaultLayer(fLayerMgr.get());
    } else {
        if (!hasTarget) return Failed("there is no target document to insert into or overlay");
        const bool overlay = mode == IImportFacade::kOverlayPages;
        PMReal width = 0, height = 0;
        IDataBase* db = target.GetDataBase();
        InterfacePtr<IDocument> document(static_cast<IDocument*>(db->Instantiate(target.GetUID(), IDocument::kDefaultIID)));
        // One unit of the file's fixed-point measures is 1/65536, about 0.000015, so with a
        // tolerance of 1e-8 a page that differs by a single unit already counts as another size. A
        // size that cannot be read counts as different too, and the question is asked.
        const bool same = tk->GetFirstPageSize(document, &width, &height) == 0 &&
                          std::fabs(width - Fixed(fIssue.GetPageWidth())) < 1e-8 &&
                          std::fabs(height - Fixed(fIssue.GetPageDepth())) < 1e-8;
        // Asked before SetUpTarget, so declining ends the run with no pages added to the target.
        if (!same && !AskNRCSizeMismatch(overlay ? 1 : 0)) return kDeclined;
        if (SetUpTarget(target, overlay) != 0)
            return Failed(overlay ? "the target document's pages could not be laid over (a start page it lacks?)"
                                  : "the pages could not be inserted into the target document (a page it lacks?)");
    }

    ApplyHostPreferences();
    // A failed walk does not return here. Split ads and folio boxes are still handled for the
    // items that were placed, but the layer locking and the after-import action below are skipped
    // because result is no longer kDone.
    if (fIssue.ImportPages(fStream) != 0)
        result = Failed("the items of the classified file could not be walked (a damaged file?)");
    ImportReportHelper::Add(IImportReport::kRecordsUnread, fIssue.GetUnreadableItemCount());
    fIssue.LinkBreakables();
    // The flags lie in threes for each layer with the use flag first, so three times the layer's
    // number finds it. LoadContextFromSet puts the Labels flag at index 12.
    if (context.LayerFlags[3 * CKLVLayerMgr::kLabels]) CKLVLayerMgr::ActivateLabelsLayer(fLayerMgr.get());
    PlaceFolioBoxes(context.GetFlag(CNRCImportContext::kPlacePageLabels) ? 1 : 0);
    if (result == kDone) {
        if (fLayerMgr) {
            fLayerMgr->LockLayers();
            fLayerMgr->HideLayers();
        }
        tk->MarkDocument(tk->GetDocument());
        // The action's code replaces the result, so an import whose items all went in still
        // reports a non-zero code when this step returns one.
        if (context.GetFlag(CNRCImportContext::kAfterImportStep)) result = tk->RunDocumentAction();
    }
    return result;
}

// Runs on success and failure alike. The layer manager is only detached from the context here;
// fLayerMgr keeps owning it until the next MakeLayers or the destructor. The set-up methods put
// the document flag at 0, and it goes to 1 only for a run that ended with kDone.
void CNRCFileImporter::FinishRun(CNRCImportContext& context, int32 result)
{
    context.SetIssue(nullptr);
    context.GetTextFile().Close();
    context.GetTextFile().SetState(PortFile::kNew);
    context.SetPageRange(nullptr);
    context.SetLayerMgr(nullptr);
    Utils<ITarnDocUtils> tk;
    if (result == kDone && tk) tk->SetDocumentFlag(1);
    ResetNRCScriptedImportProperties();
}

// A scripted run picks the set by name, a run with a dialog takes the one the dialog returns. In
// both cases a set is stored only when one was found, so Run must still test fPrefSet after kDone.
int32 CNRCFileImporter::ChoosePrefSet(bool scripted)
{
    if (scripted) {
        ISession* session = GetExecutionContextSession();
        InterfacePtr<IWorkspace> workspace(session ? session->QueryWorkspace() : nullptr);
        InterfacePtr<IKLVImportPrefs> prefs(workspace, plexa::IID_IKLVIMPORTPREFS);
        if (!prefs) return kDone;
        IKLVPrefSet* set = nullptr;
        const PMString& wanted = ScriptedImport::GetPrefSetName();
        // The loop ends at the first set obtained, so with duplicate names the lower index wins.
        for (int32 i = 0; i < prefs->GetCount() && !set; ++i) {
            PMString name;
            prefs->GetSetName(i, name);
            if (name.Compare(kFalse, wanted) == 0) set = GetPrefSetByIndex(i);
        }
        if (!set) {
            // An empty name means that no particular set was asked for, so falling back to the
            // current classified set needs no warning.
            if (!wanted.IsEmpty()) {
                PMString message = Plain("The workspace has no preference set named \"");
                message.Append(wanted);
                message.Append(Plain("\": the current classified set is used."));
                message.SetTranslatable(kFalse);
                ShowImportAlert(message, plexa::prompt::kWarningAlert);
            }
            set = GetClassifiedPrefSet();
        }
        if (set) SetPrefSet(set);
        return kDone;
    }
    // Starts as a failure so that a session without the bridge ends as one. When the bridge is
    // there and the answer is still kFailed, the user is told that no dialog could be shown.
    int32 answer = kFailed;
    InterfacePtr<IKLVPrefSet> set;
    InterfacePtr<IImportUIBridge> bridge(GetExecutionContextSession(), IImportUIBridge::kDefaultIID);
    const int16 displayAd = 0;
    if (bridge) answer = bridge->DoImportDialog(set, nullptr, &displayAd);
    Utils<IImportFacade> facade;
    if (bridge && answer == kFailed)
        ShowImportAlert(Plain("No import dialog for classified files could be shown: import them without the dialog."),
                        plexa::prompt::kErrorAlert);
    if (answer != kDone) return kFailed;
    if (!facade || !facade->IsAccepted()) return kFailed;
    if (set) SetPrefSet(set.forget());
    return kDone;
}

// The facade's options are copied whether or not there is a preference set; everything after the
// check of the set is left at the context's earlier values without one. Without a published
// context the call does nothing.
void CNRCFileImporter::LoadContextFromSet()
{
    CNRCImportContext* c = GetCurrentNRCImportContext();
    Utils<IImportFacade> facade;
    if (!c || !facade) return;
    // The flag has the opposite sense of the facade's option: it is 1 when the import covers a
    // range and 0 when it covers all pages.
    c->SetFlag(CNRCImportContext::kPageRange, facade->GetAllPages() ? 0 : 1);
    c->SetFirstPage(facade->GetFirstPage());
    c->SetLastPage(facade->GetLastPage());
    c->SetStartOnLeftPage(facade->GetStartOnLeftPage());
    c->SetFlag(CNRCImportContext::kMatchPageNumbers, facade->GetMatchPageNumbers());
    c->SetImportMode(facade->GetImportMode());
    IKLVPrefSet* s = fPrefSet;
    if (!s) return;
    c->SetFlag(CNRCImportContext::kAfterImportStep, s->GetAfterImportStep());
    c->SetFlag(CNRCImportContext::kPlacePageLabels, s->GetPlacePageLabels());
    c->MarginTextFrames = s->GetMarginTextFrames();
    c->SetFlag(CNRCImportContext::kPromptMissingFiles, s->GetPromptMissingFiles());
    c->ImageDisplay = s->GetImageDisplay();
    c->ImageFitting = s->GetImageFitting();
    c->ObjectStyleName = s->GetObjectStyleName();
    c->UseObjectStyle = s->GetUseObjectStyle();
    s->GetStrokeSwatch(c->StrokeSwatch);
    s->GetFillSwatch(c->FillSwatch);
    c->ShowFieldLabels = uint8(s->GetShowFieldLabels() ? 1 : 0);
    c->OneFieldPerLine = uint8(s->GetOneFieldPerLine() ? 1 : 0);
    c->SetFlag(CNRCImportContext::kGroupInfoBox, s->GetGroupInfoBox());
    c->InfoBoxForLinked = uint8(s->GetInfoBoxForLinked() ? 1 : 0);
    c->InfoBoxForUnlinked = uint8(s->GetInfoBoxForUnlinked() ? 1 : 0);
    c->InfoBoxFlagLinked = uint8(s->GetInfoBoxFlagLinked() ? 1 : 0);
    c->InfoBoxFlagUnlinked = uint8(s->GetInfoBoxFlagUnlinked() ? 1 : 0);
    // The order must match the layer numbers used to index LayerFlags: entry 3 is the use flag of
    // the Editorial layer (1 * 3), and entry 5 its second post action (1 * 3 + 2).
    const int16 flags[15] = {
        s->GetUseAdLayer(),        s->GetAdLayerPostAction1(),        s->GetAdLayerPostAction2(),
        s->GetUseEditorialLayer(), s->GetEditorialLayerPostAction1(), s->GetEditorialLayerPostAction2(),
        s->GetUseFolioLayer(),     s->GetFolioLayerPostAction1(),     s->GetFolioLayerPostAction2(),
        s->GetUseInfoboxLayer(),   s->GetInfoboxLayerPostAction1(),   s->GetInfoboxLayerPostAction2(),
        s->GetUseLabelsLayer(),    s->GetLabelsLayerPostAction1(),    s->GetLabelsLayerPostAction2()};
    for (int i = 0; i < 15; ++i) c->LayerFlags[i] = flags[i] ? 1 : 0;
    c->InfoBoxStyle = s->GetInfoBoxStyle();
    c->InfoBoxVertAlign = s->GetInfoBoxVertAlign();
    c->InfoBoxHorzAlign = s->GetInfoBoxHorzAlign();
    c->TextFilter = s->GetTextFilter();
    c->ImportView = s->GetImportView();
    c->CompositeFolder = s->GetCompositeFolder();
    c->SetAdjustDepth(s->GetAdjustDepth());
    c->LoadFieldEnables(s);
}

// ---- Document set-up ----

int32 CNRCFileImporter::MakeLayers()
{
    // Any earlier manager is destroyed by the reset, so the context is given the new pointer right
    // away. CreateNRCMarginTextFrames takes the manager from the context, which is why both set-up
    // methods call this before it.
    CNRCImportContext* context = GetCurrentNRCImportContext();
    fLayerMgr.reset(CKLVLayerMgr::Create(fPrefSet, Options(), fIssue.GetFileName()));
    if (context) context->SetLayerMgr(fLayerMgr.get());
    return fLayerMgr ? 0 : kFailed;
}

// The steps form a chain in which the first non-zero code stops the ones after it, and that code
// is returned.
int32 CNRCFileImporter::SetUpNewDocument()
{
    Utils<ITarnDocUtils> tk;
    CNRCImportContext* context = GetCurrentNRCImportContext();
    if (!tk || !context) return kFailed;
    const PMRect margins = RectFromFixed(fIssue.GetLeftMargin(), fIssue.GetTopMargin(), fIssue.GetRightMargin(),
                                         fIssue.GetBottomMargin());
    const PMRect page(0, 0, Fixed(fIssue.GetPageWidth()), Fixed(fIssue.GetPageDepth()));
    // A page has one column at least, whatever the file says.
    const PMReal columns = std::max(Fixed(fIssue.GetColumns()), PMReal(1)), gutter = Fixed(fIssue.GetGutter());
    int32 result = tk->NewDocument(columns, gutter, margins, page);
    if (result != 0) {
        // A page size or margin beyond what the host allows: no document, the host's reason.
        const std::string reason = "the document could not be made: " + ImportReportHelper::PendingErrorText();
        ReportGlobalError();
        ImportReportHelper::Fail(reason.c_str());
    }
    if (result == 0) {
        fIssue.SetTargetDocument(tk->GetDocument());
        int16 spreads = 0;
        if (result == 0) result = tk->SetDocumentFlag(0);
        if (result == 0) result = tk->SetDocumentName(fIssue.GetFileName());
        if (result == 0) result = tk->SetColumns(columns, gutter);
        // The issue's spreads are appended behind what the new document starts with, and their
        // number is then needed by RemoveLeadingSpreads. This call must therefore stay ahead of
        // the removal.
        if (result == 0) result = AddPages(&spreads);
        if (result == 0) result = tk->SetPageMargins(margins);
        if (result == 0) result = tk->RunDocumentCommand();
        if (result == 0) result = tk->RemoveLeadingSpreads(spreads);
        if (result == 0) result = tk->SetDisplayQuality(fPrefSet ? fPrefSet->GetImageDisplay() : int16(3));
        if (result == 0) {
            context->SetUnits(fIssue.GetHorizontalUnit(), fIssue.GetVerticalUnit());
            result = tk->SetMeasurementUnits(ClassID(uint32(context->GetHorizontalUnitID())),
                                             ClassID(uint32(context->GetVerticalUnitID())));
        }
        if (result == 0) result = MakeLayers();
        if (result == 0 && context->MarginTextFrames == 1) result = CreateNRCMarginTextFrames();
    }
    // One call sets the page option of the whole document.
    if (fPrefSet && tk->GetDocument().IsValid()) {
        const int16 facing = fPrefSet->GetPageOption() ? 1 : 0;
        tk->SetFacingPages(tk->GetDocument(), &facing);
    }
    // A leftover host error is cleared so that it does not carry over into later steps; a failure
    // is reported through result alone.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return result;
}

// Appends the pages spread by spread and counts the spreads made. An error ends it at once, with
// spreadCount holding those appended so far.
int32 CNRCFileImporter::AddPages(int16* spreadCount)
{
    *spreadCount = 0;
    Utils<ITarnDocUtils> tk;
    Utils<IImportFacade> facade;
    CNRCImportContext* context = GetCurrentNRCImportContext();
    CKLVImportDialogOptions* options = Options();
    if (!tk || !facade || !context || !options) return kFailed;
    const PMRect page(0, 0, Fixed(fIssue.GetPageWidth()), Fixed(fIssue.GetPageDepth()));
    int32 P = fIssue.GetPageCount(), f = 1;
    const bool rangeOnly = context->GetPageRangeFlag();
    // For a range, f is its first issue page and P the number of pages to make, not the last page
    // number: pages 4 to 6 give f = 4 and P = 3.
    if (rangeOnly) {
        const CPageRange* range = context->GetPageRange();
        f = range ? range->GetFirstPage() : 1;
        P = context->GetRangePageCount() > 0 ? context->GetRangePageCount() : options->GetLastPage();
    }
    const int16 optionLeft = facade->GetStartOnLeftPage();
    // A range that begins on an even page starts on the left whatever the option says; an odd
    // first page, or the whole issue, follows the option.
    const bool16 startLeft = (!rangeOnly || f % 2 == 1) ? bool16(optionLeft != 0) : kTrue;
    // Eight pages from page 1 without the left start make spreads of 1, 2, 2, 2 and 1 pages; with
    // it they make four spreads of 2. A range of three pages from page 4 makes 2 and 1. A lone
    // last page gets a spread of one, so the sum stays at P.
    for (int32 m = 1; m <= P;) {
        int32 pages = 2;
        if (m == 1)
            pages = P > 1 ? ((f % 2 == 1 && optionLeft == 0) ? 1 : 2) : 1;
        else if (m == P)
            pages = 1;
        if (int32 err = tk->AppendSpread(pages, page, startLeft, -1)) return err;
        ImportReportHelper::Add(IImportReport::kPagesMade, pages);
        ++*spreadCount;
        m += pages;
    }
    return 0;
}

int32 CNRCFileImporter::SetUpTarget(const UIDRef& target, bool overlay)
{
    Utils<ITarnDocUtils> tk;
    Utils<IImportFacade> facade;
    CNRCImportContext* context = GetCurrentNRCImportContext();
    if (!tk || !facade || !context || !target.IsValid()) return kFailed;
    tk->SetDocument(target);
    fIssue.SetTargetDocument(target);
    if (int32 err = tk->SetDocumentFlag(0)) return err;
    const int32 count = context->GetRangePageCount();
    if (overlay) {
        const int16 start = facade->GetOverlayStartPage();
        // A start page below 1 is acceptable only when page numbers are matched, since
        // MapIssuePage then uses the issue page itself and ignores the start page.
        if (start < 1 && !facade->GetMatchPageNumbers()) return kFailed;
        // Counted before the call so that the report shows just the growth: 24 pages before and 28
        // after are reported as 4 added.
        const int32 pagesBefore = TargetPageCount(target);
        if (int32 err = tk->EnsurePageCount(count, context->GetLastPage(), facade->GetMatchPageNumbers(), uint16(start),
                                            context->MasterIndex))
            return err;
        ImportReportHelper::Add(IImportReport::kPagesOverlaid, count);
        ImportReportHelper::Add(IImportReport::kPagesAdded, TargetPageCount(target) - pagesBefore);
    } else {
        const int32 pageCount = TargetPageCount(target);
        // The resolved position and page are written back to the context because MapIssuePage uses
        // them later to place the items. At the end of a 10-page target InsertPage becomes 10, and
        // the item page numbered 1 goes on page 11.
        if (context->InsertPosition == IImportFacade::kAtStart)
            context->InsertPage = 1;
        else if (context->InsertPosition == IImportFacade::kAtEnd)
            context->InsertPage = pageCount;
        // After page 0 is before the first page.
        if (context->InsertPosition == IImportFacade::kAfterPage && context->InsertPage == 0 && pageCount > 0) {
            context->InsertPosition = IImportFacade::kBeforePage;
            context->InsertPage = 1;
        }
        // A page to insert at that the target lacks would put the items on its own pages.
        if (count < 1 || context->InsertPosition < IImportFacade::kAfterPage ||
            context->InsertPosition > IImportFacade::kAtEnd || context->InsertPage < 1 ||
            context->InsertPage > pageCount)
            return kFailed;
        const InsertPosition where = InsertPosition(context->InsertPosition);
        if (int32 err = tk->InsertPages(&count, &where, &context->InsertPage, &context->MasterIndex)) return err;
        ImportReportHelper::Add(IImportReport::kPagesInserted, count);
    }
    if (MakeLayers() != 0) return kFailed;
    ActivateDefaultLayer(fLayerMgr.get());
    if (context->MarginTextFrames == 1)
        if (int32 err = CreateNRCMarginTextFrames()) return err;
    // The code is kept in err before the global error is cleared, so clearing it does not hide a
    // failure from the caller.
    const int32 err = tk->SetDisplayQuality(fPrefSet ? fPrefSet->GetImageDisplay() : int16(3));
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return err;
}

// Run calls this once the pages exist and before the items are walked, so that the items are
// placed under the set's place settings.
void CNRCFileImporter::ApplyHostPreferences()
{
    if (!fPrefSet) return;
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IWorkspace> workspace(session ? session->QueryWorkspace() : nullptr);
    // This host has no document-choice settings; the import passes the set's values only
    // when it has them.
    InterfacePtr<IIntData> choices(workspace, IID_IWORKSPACEDOCCHOICES);
    if (choices) {
        choices->Set(fPrefSet->GetDocChoiceA() ? 7 : 8);
        choices->Set(fPrefSet->GetDocChoiceB() ? 9 : 10);
        choices->Set(fPrefSet->GetDocChoiceC() ? 12 : 13);
    }
    // The workspace's place settings with the set's index and then its flag.
    const bool16 flag = fPrefSet->GetPlacePrefFlag() ? kTrue : kFalse;
    PlaceSettings::Set(fPrefSet->GetPlacePrefIndex(), &flag);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

// Goes through the issue pages from first to last, skipping those outside the range and those
// without a document page. Nothing is placed without a layer manager.
void CNRCFileImporter::PlaceFolioBoxes(int16 placeLabels)
{
    CNRCImportContext* context = GetCurrentNRCImportContext();
    const CPageRange* range = context ? context->GetPageRange() : nullptr;
    if (!range || !fLayerMgr) return;
    for (int32 i = context->GetFirstPage(); i <= context->GetLastPage(); ++i) {
        if (!range->Contains(i)) continue;
        int32 target = 0;
        if (MapIssuePage(i, target) && target > 0) PlaceFolioBox(target, int16(i), placeLabels);
    }
}

// The two page numbers differ on purpose: issuePage supplies the name that the box shows,
// targetPage is the document page it goes on.
void CNRCFileImporter::PlaceFolioBox(int32 targetPage, int16 issuePage, int16 placeLabels)
{
    CNRCImportContext* context = GetCurrentNRCImportContext();
    Utils<IImportFacade> facade;
    Utils<ITarnDocUtils> tk;
    if (!context || !facade || !tk) return;
    CFolioBox box(context->GetPageName(issuePage), Fixed(fIssue.GetPageWidth()), context->GetFirstPage(),
                  context->GetLastPage(), int16(targetPage), facade->GetStartOnLeftPage());
    box.FillFolioPlaceholders();
    if (placeLabels && fLayerMgr) {
        // The Labels layer is the target only while the box is placed; afterwards the Editorial
        // layer takes over again. Without labels the target layer is not changed.
        tk->SetTargetLayer(fLayerMgr->LabelsLayer);
        box.PlaceFolioBox(1);
        fLayerMgr->LockLayers();
        tk->SetTargetLayer(fLayerMgr->EditorialLayer);
    } else {
        box.PlaceFolioBox(0);
    }
    // Counted only when a frame really exists, so the report does not include boxes that could not
    // be made.
    if (box.GetFrame().IsValid()) ImportReportHelper::Add(IImportReport::kFolioBoxes);
    box.FillFolioPlaceholders();
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

// ---- Free operations ----

bool MapIssuePage(int32 issuePage, int32& targetPage)
{
    targetPage = 0;
    CNRCImportContext* context = GetCurrentNRCImportContext();
    const CPageRange* range = context ? context->GetPageRange() : nullptr;
    Utils<IImportFacade> facade;
    if (!range || !facade) return false;
    // The page's label within the range is the number that the arithmetic below starts from. A
    // label that is not a number, or is negative, means the page has no place in the document.
    PMString label;
    range->GetPageLabel(issuePage, label);
    bool ok = false;
    const int32 n = label.GetAsNumber(&ok);
    if (!ok || n < 0) return false;
    if (context->GetFlag(CNRCImportContext::kMatchPageNumbers) &&
        context->GetImportMode() != IImportFacade::kInsertPages) {
        // Inserted pages take their items whatever the option says: matching would lay them
        // over the target's own pages.
        targetPage = issuePage;
        return targetPage > 0;
    }
    // A new document uses the number as it is. With number 3, an overlay starting at page 5 gives
    // 3 + 5 - 1 = 7, an insert after page 4 gives 7, and an insert before page 4 gives 6.
    targetPage = n;
    if (context->GetImportMode() == IImportFacade::kOverlayPages) {
        targetPage += facade->GetOverlayStartPage() - 1;
    } else if (context->GetImportMode() == IImportFacade::kInsertPages) {
        targetPage += context->InsertPage;
        if (context->InsertPosition == IImportFacade::kBeforePage || context->InsertPosition == IImportFacade::kAtStart)
            targetPage -= 1;
    }
    return targetPage > 0;
}

// The layer is written straight into the manager's field. A null manager is accepted and changes
// nothing, so callers pass their pointer without testing it.
void ActivateDefaultLayer(CKLVLayerMgr* manager)
{
    Utils<ITarnDocUtils> tk;
    if (!manager || !tk) return;
    tk->GetDefaultLayer(&manager->DefaultLayer);
    tk->SetTargetLayer(manager->DefaultLayer);
}

int32 CreateNRCMarginTextFrames()
{
    CNRCImportContext* context = GetCurrentNRCImportContext();
    Utils<ITarnDocUtils> tk;
    Utils<IImportFacade> facade;
    if (!context || !tk || !facade) return kFailed;
    ActivateDefaultLayer(context->GetLayerMgr());
    if (!Options()) return kFailed;
    // b and c start as the first and last issue page and are shifted together onto document pages.
    // In each branch c must be changed first, as the shift is worked out from the old b.
    int32 b = facade->GetFirstPage(), c = facade->GetLastPage();
    const int16 mode = facade->GetImportMode();
    if (mode == IImportFacade::kOverlayPages && !facade->GetMatchPageNumbers()) {
        // For issue pages 3 to 6 laid over from page 10, c becomes 6 + 10 - 3 = 13 and b becomes
        // 10.
        c += facade->GetOverlayStartPage() - b;
        b = facade->GetOverlayStartPage();
    } else if (mode == IImportFacade::kInsertPages) {
        // The frames go on the inserted pages, not on the target's own.
        int32 first = 0;
        const CPageRange* range = context->GetPageRange();
        if (!range || !MapIssuePage(range->GetFirstPage(), first)) return kFailed;
        // If issue pages 3 to 6 begin on document page 8, the frames go on pages 8 to 11.
        c += first - b;
        b = first;
    } else if (context->GetPageRangeFlag()) {
        // In a new document, a range of issue pages 3 to 6 occupies pages 1 to 4.
        c += 1 - b;
        b = 1;
    }
    return tk->CreateMarginTextFrames(b, int16(c));
}

bool AskNRCSizeMismatch(int16 overlay)
{
    PMString message(overlay ? "0x15a300OVERLAY_MISMATCH" : "0x15a300INSERT_MISMATCH");
    message.Translate();
    InterfacePtr<IImportUIBridge> bridge(GetExecutionContextSession(), IImportUIBridge::kDefaultIID);
    // Without a way to ask, the answer is No, so Run declines the import rather than going on with
    // a size that does not match.
    if (!bridge) return false;
    // Closing the question leaves the target as it is: its cancel answer is "No".
    const int16 defaultButton = 2, cancelButton = 1;
    return bridge->ShowModalAlert(message, Plain("No"), Plain("Yes"), PMString(), &defaultButton, &cancelButton) == 2;
}

void ResetNRCScriptedImportProperties()
{
    // Every property but the edition name.
    const PMString edition = ScriptedImport::GetEditionName();
    // The reset would clear the edition name as well, so a copy is taken before it and written
    // back after it.
    ResetScriptedImportProperties();
    ScriptedImport::SetEditionName(edition);
}
