// The document set-up of an import: a new document with the edition's pages, or pages
// inserted into the target or the target's pages overlaid; then the import layers, the
// margin text frames and the folio boxes of the imported pages.
#include "core/importer/CKLVFileImporter.h"

#include "core/doctools/DocQuery.h"
#include "core/doctools/CFolioBox.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/ImportReportHelper.h"
#include "core/doctools/CPageRange.h"
#include "core/doctools/ValueFormat.h"
#include "core/importer/ImporterHelpers.h"
#include "core/prefs/CKLVLayerMgr.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/document/DocCommands.h"
#include "host/document/DocUtils.h"
#include "host/document/IDocument.h"
#include "host/files/FileUtils.h"
#include "host/files/IFileSpecification.h"
#include "host/objmodel/DataBase.h"
#include "ui/bridge/IImportUIBridge.h"

using klvimport::kImportDeclined;
using klvimport::kImportDone;
using klvimport::kImportFailed;
using klvimport::Options;

namespace {

// The part of a path after its last "/" or "\".
PMString LeafName(const PMString& path)
{
    // The separators are single ASCII bytes, which never occur inside a multi-byte UTF-8
    // character, so cutting by bytes is sound. "/jobs/week.klv" gives "week.klv", a path without a
    // separator comes back whole, and one that ends in a separator gives an empty name.
    const std::string s = path.GetUTF8String();
    const size_t cut = s.find_last_of("/\\");
    return PMString((cut == std::string::npos ? s : s.substr(cut + 1)).c_str(), PMString::kDontTranslateDuringCall);
}

// Runs a host page command with its data on one page.
template <class Data>
void ProcessPageCommand(ClassID cls, const typename Data::Values& values, const UIDRef& page)
{
    // A command or data interface that cannot be had leaves the page as it is, and the caller is
    // not told. The values must be in the data interface before the command is processed.
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(cls));
    if (!cmd) return;
    InterfacePtr<Data> data(cmd, Data::kDefaultIID);
    if (!data) return;
    data->Set(values);
    cmd->SetItemList(UIDList(page));
    CmdUtils::ProcessCommand(cmd);
}
}  // namespace

// Builds the new document in a fixed order: clamp the range, compute the plan, make the document
// and its pages, then the layers, and last what depends on pages and layers. Returns 0 on success
// and otherwise the first error, leaving the later steps undone.
int32 CKLVFileImporter::CreateImportDocument()
{
    if (!fEdition) return kImportFailed;
    Utils<ITarnDocUtils> tk;
    CKLVImportDialogOptions* options = Options();
    if (!tk || !options) return kImportFailed;
    // The plan comes after the clamp and before any page is made, because AppendImportSpreads,
    // ApplyPageColumns and PlaceMarginTextFrames all read fPlan.
    options->ClampPageRange(fEdition.get(), fPreEditions ? fPreEditions->Item(fEdition->GetNumber()) : nullptr);
    ComputePagePlan();

    const PMRect pageRect(0, 0, fEdition->GetPageWidth(), fEdition->GetPageHeight());
    if (int32 err = tk->NewDocument(fEdition->GetColumnCount(), fEdition->GetGutter(), fEdition->GetMarginRect(), pageRect)) {
        // A page size or margin beyond what the host allows: no document, the host's reason.
        const std::string reason = "the document could not be made: " + ImportReportHelper::PendingErrorText();
        // The reason has already been copied into a string here, so reporting the global error
        // cannot take it away from the message that follows.
        ReportGlobalError();
        ImportReportHelper::Fail(reason.c_str());
        return err;
    }
    if (int32 err = tk->SetDocumentFlag(0)) return err;
    // Facing pages from the start when the set asks for them: bleeds go by the page sides.
    if (fPrefSet && fPrefSet->GetPageOption() != 0) {
        const int16 facing = 1;
        tk->SetFacingPages(tk->GetDocument(), &facing);
    }

    // A stream without a file specification leaves the document unnamed, which is no error.
    // Otherwise the name joins file and edition, as in "week.klv - Main".
    InterfacePtr<IFileSpecification> spec(fStream, plexa::IID_IHOSTFILESPEC);
    if (spec) {
        PMString name = LeafName(FileUtils::IDFileToPMString(spec->GetFile()));
        name.Append(PMString(" - ", PMString::kDontTranslateDuringCall));
        name.Append(fEdition->GetName());
        if (int32 err = tk->SetDocumentName(name)) return err;
    }
    if (int32 err = tk->SetColumns(fEdition->GetColumnCount(), fEdition->GetGutter())) return err;
    int16 spreads = 0;
    if (int32 err = AddDocumentPages(&spreads)) return err;
    // Margins come from one of two places. Below this version the edition's single margin
    // rectangle serves for the whole document; from it on, ApplyPageColumns sets margins and
    // columns page by page once the pages exist.
    if (fHeader && fHeader->GetVersion() < klv::kSectionListVersion)
        if (int32 err = tk->SetPageMargins(fEdition->GetMarginRect())) return err;
    if (int32 err = tk->RunDocumentCommand()) return err;
    if (int32 err = tk->RemoveLeadingSpreads(spreads)) return err;
    if (int32 err = tk->SetDisplayQuality(fPrefSet ? fPrefSet->GetImageDisplay() : int16(3))) return err;
    if (int32 err = tk->SetMeasurementUnits(UnitClassForCode(fEdition->GetHorizontalUnit()),
                                            UnitClassForCode(fEdition->GetVerticalUnit())))
        return err;
    // The layers must exist before the margin text frames: PlaceMarginTextFrames stores the
    // default layer in fLayerMgr and makes it the target layer.
    fLayerMgr.reset(CKLVLayerMgr::Create(fPrefSet, options, fEdition->GetName()));
    if (fHeader && fHeader->GetVersion() >= klv::kSectionListVersion) ApplyPageColumns();
    if (fPrefSet && fPrefSet->GetMarginTextFrames() == 1)
        if (int32 err = PlaceMarginTextFrames()) return err;
    return 0;
}

// Hands over the edition's full page count; AppendImportSpreads narrows it when the plan does not
// take all pages.
int32 CKLVFileImporter::AddDocumentPages(int16* spreadCount)
{
    *spreadCount = 0;
    if (!fEdition) return kImportFailed;
    const PMRect pageRect(0, 0, fEdition->GetPageWidth(), fEdition->GetPageHeight());
    return AppendImportSpreads(fEdition->GetPageCount(), pageRect, spreadCount);
}

// Appends the imported pages spread by spread. spreadCount counts spreads, not pages, since
// CreateImportDocument passes it to RemoveLeadingSpreads. On an error it holds the spreads
// appended so far, and those are not taken back here.
int32 CKLVFileImporter::AppendImportSpreads(int32 layoutPageCount, const PMRect& pageRect, int16* spreadCount)
{
    *spreadCount = 0;
    Utils<IImportFacade> facade;
    Utils<ITarnDocUtils> tk;
    if (!facade || !tk) return kImportFailed;

    // The layout's page count holds only when all pages are imported. Otherwise the plan's range
    // gives both the first page, whose parity decides the side to start on, and the number of
    // pages.
    int32 n = layoutPageCount;
    int32 first = 1;
    if (!fPlan.allPages) {
        first = fPlan.range ? fPlan.rangeFirstPage : fPlan.firstPage;
        n = fPlan.range && fPlan.rangePageCount > 0 ? fPlan.rangePageCount : fPlan.lastPage;
    }
    // The document holds no more pages than the limit; the range leaves out the pages beyond
    // it (and the record loop says which).
    n = std::min(n, DocumentPageLimit());
    const bool optionLeft = fPlan.startOnLeftPage == 1;
    const bool16 startLeft = (!fPlan.allPages && first % 2 == 0) || optionLeft ? kTrue : kFalse;

    // The first spread is a single page when the import starts on an odd page without the
    // left-page option, and a last page left over stands alone too. Four pages from page 1 give
    // spreads of 1, 2 and 1; four pages from page 2 give 2 and 2.
    for (int32 i = 1; i <= n;) {
        int32 pages = 2;
        if (i == 1)
            pages = (n < 2 || (first % 2 == 1 && !optionLeft)) ? 1 : 2;
        else if (i == n)
            pages = 1;
        if (int32 err = tk->AppendSpread(pages, pageRect, startLeft, -1)) return err;
        ImportReportHelper::Add(IImportReport::kPagesMade, pages);
        ++*spreadCount;
        i += pages;
    }
    return 0;
}

// Gives each imported page the margins and columns of its own page object. With neither all pages
// nor a range in the plan, count stays 0 and nothing is changed.
void CKLVFileImporter::ApplyPageColumns()
{
    Utils<IImportFacade> facade;
    Utils<ITarnDocUtils> tk;
    if (!fEdition || !facade || !tk) return;

    int32 first = 1, count = 0;
    if (fPlan.allPages) {
        count = fEdition->GetPageCount();
    } else if (fPlan.range) {
        first = fPlan.rangeFirstPage;
        count = fPlan.rangePageCount > 0 ? fPlan.rangePageCount : fPlan.lastPage;
    }

    // Two counters run here: i is the edition's page number from 1, carried on across the
    // sections, and d is the document's page index from 0. With first 3 and count 2, pages 1 and 2
    // are skipped, page 3 goes to index 0 and page 4 to index 1.
    int32 i = 0, d = 0;
    for (int32 s = 0; s < fSections.Count(); ++s) {
        const CKLVPageObjectList* section = fSections.Get(s);
        for (int32 p = 0; p < section->Count() && d < count; ++p) {
            ++i;
            if (i < first) continue;
            const CKLVPageObject* object = section->Get(p);
            UIDRef page;
            PMReal width = 0;
            if (tk->GetPageWidth(d, &width, &page) != kSuccess) return;
            const PMRect& m = object->GetMarginRect();
            MarginsCmdValues margins;
            margins.left = m.Left();
            margins.top = m.Top();
            margins.right = m.Right();
            margins.bottom = m.Bottom();
            ProcessPageCommand<IMarginsCmdData>(host::kSetMarginsCmdBoss, margins, page);

            PageColumnsCmdValues columns;
            columns.count = int32(object->GetColumnCount());
            columns.gutter = object->GetGutter();
            ProcessPageCommand<IPageColumnsCmdData>(host::kSetPageColumnsCmdBoss, columns, page);

            // The positions are start and end pairs measured from the left margin. A page 600 wide
            // with side margins of 30 and three columns with a gutter of 12 gives w = (600 - 60 -
            // 24) / 3 = 172, hence 0 to 172, 184 to 356 and 368 to 540.
            const PMReal n = object->GetColumnCount();
            const PMReal g = object->GetGutter();
            ColumnPositionsCmdValues positions;
            // A column count of 0 would divide by zero; the command then runs with an empty list
            // of positions.
            if (n > 0) {
                const PMReal w = (width - m.Left() - m.Right() - (n - 1) * g) / n;
                PMReal start = 0;
                // The column count is a real number. The small tolerance keeps a count a hair
                // above 3 from adding a fourth column.
                for (int32 k = 0; PMReal(k) < n - 1e-8; ++k) {
                    positions.positions.push_back(start);
                    positions.positions.push_back(start + w);
                    start = start + w + g;
                }
            }
            ProcessPageCommand<IColumnPositionsCmdData>(host::kSetColumnPositionsCmdBoss, positions, page);
            ++d;
        }
    }
}

// Needs fPlan to be computed already, and works with or without a layer manager; without one the
// target layer is left as it was.
int32 CKLVFileImporter::PlaceMarginTextFrames()
{
    // A layout file's frames need its edition; a JSON export has none and always takes them.
    if (!fEdition && !IsLMRImporter()) return kImportFailed;
    Utils<ITarnDocUtils> tk;
    Utils<IImportFacade> facade;
    if (!tk || !facade) return kImportFailed;
    if (fLayerMgr) {
        tk->GetDefaultLayer(&fLayerMgr->DefaultLayer);
        tk->SetTargetLayer(fLayerMgr->DefaultLayer);
    }
    if (!Options()) return kImportFailed;
    // The range keeps its length and only its start moves. Pages 5 to 8 become 1 to 4 in a new
    // document, or 11 to 14 when the inserted pages begin at 11. An overlay that matches page
    // numbers keeps 5 to 8, as does a new document with all pages.
    int32 p1 = fPlan.firstPage, p2 = fPlan.lastPage;
    int32 start = p1;
    const int16 mode = fPlan.mode;
    // Inserted pages take the frames whether or not all pages are imported, as they take the
    // ads: unshifted, the frames would land on the target's own pages.
    if (mode == IImportFacade::kInsertPages)
        start = fPlan.firstTargetPage;
    else if (mode == IImportFacade::kOverlayPages && !fPlan.matchPageNumbers)
        start = fPlan.overlayStartPage;
    else if (mode == IImportFacade::kNewDocument && !fPlan.allPages)
        start = 1;
    p2 = start + (p2 - p1);
    p1 = start;
    return tk->CreateMarginTextFrames(p1, int16(p2));
}

// The common first step of SetupOverlay and SetupInsert. It leaves ComputePagePlan to them,
// because SetupInsert must settle the insert page first. The target has to be set before the
// facing-pages question, which names no document.
int32 CKLVFileImporter::PrepareTarget(const UIDRef& target)
{
    Utils<ITarnDocUtils> tk;
    CKLVImportDialogOptions* options = Options();
    if (!tk || !options) return kImportFailed;
    options->ClampPageRange(fEdition.get(), nullptr);
    tk->SetDocument(target);
    if (tk->IsFacingPages()) fTargetIsFacing = 1;
    return 0;
}

// The common last step of overlay and insert, run once the target has its pages. basePage is the
// target page on which the imported pages begin, and it is passed on to the folio boxes.
int32 CKLVFileImporter::FinishTargetSetup(int16 basePage)
{
    Utils<ITarnDocUtils> tk;
    Utils<IImportFacade> facade;
    CKLVImportDialogOptions* options = Options();
    if (!tk || !facade || !options) return kImportFailed;
    // The edition name comes from GetCurrentEditionName, not from fEdition, which can be null on
    // this path.
    fLayerMgr.reset(CKLVLayerMgr::Create(fPrefSet, options, GetCurrentEditionName()));
    if (fPrefSet && fPrefSet->GetMarginTextFrames() == 1)
        if (int32 err = PlaceMarginTextFrames()) return err;
    if (int32 err = tk->SetDisplayQuality(fPrefSet ? fPrefSet->GetImageDisplay() : int16(3))) return err;

    const CKLVFolioList* folios = options->GetFolioList();
    const CPageRange* range = options->GetPageRange();
    PMReal width = 0;
    UIDRef first;
    // Whatever is missing here means no folio boxes, not a failed import, hence the 0. The
    // preference set is tested first because the last condition uses it, and the GetPageWidth call
    // also fills the width needed below.
    if (!fPrefSet || !folios || !range || tk->GetPageWidth(0, &width, &first) != kSuccess || fFolioBoxesPlaced ||
        fPrefSet->GetPlacePageLabels() != 1)
        return 0;
    // Set before the boxes are placed, so a second call does not place them again even if this one
    // fails.
    fFolioBoxesPlaced = 1;
    if (fLayerMgr) CKLVLayerMgr::ActivateLabelsLayer(fLayerMgr.get());
    return PlaceFolioBoxes(folios, width, fPlan.firstPage, fPlan.lastPage, fPlan.startOnLeftPage,
                           fPlan.FolioMatchOption(), *range, basePage, 1);
}

// Lays the range over the target's pages. An invalid target returns 0 with nothing done. The
// refusals stand before EnsurePageCount, so that no page has been added when the import gives up.
int32 CKLVFileImporter::SetupOverlay(const UIDRef& target)
{
    if (!target.IsValid()) return 0;
    Utils<ITarnDocUtils> tk;
    Utils<IImportFacade> facade;
    CKLVImportDialogOptions* options = Options();
    const CPageRange* range = options ? options->GetPageRange() : nullptr;
    if (!tk || !facade || !range) return kImportFailed;
    if (int32 err = PrepareTarget(target)) return err;
    ComputePagePlan();
    const int16 start = fPlan.overlayStartPage;
    // Pages before the first one do not exist: the first pages' ads would be lost.
    if (start < 1 && !fPlan.matchPageNumbers) return kImportFailed;
    // Nor do pages beyond the document's limit: the target stays as it is, and the import says why.
    const int64 needed = fPlan.matchPageNumbers ? int64(fPlan.lastPage) : int64(start) + fPlan.rangePageCount - 1;
    // An overlay from page 8 with 5 pages needs 8 + 5 - 1 = 12 pages. With matching page numbers
    // the last page decides: pages 16 to 20 need 20. The sum is made in 64 bits so that it cannot
    // overflow before this test.
    if (needed > DocumentPageLimit()) {
        klvimport::SayRefused("The pages cannot be laid over the target: the overlay would need " +
                              std::to_string(needed) + " pages, and a document holds at most " +
                              std::to_string(DocumentPageLimit()));
        return kImportFailed;
    }
    if (int32 err = tk->SetDocumentFlag(0)) return err;
    // Counted before EnsurePageCount, since the pages added are reported as a difference: 8 before
    // and 12 after make 4. Without a page list that figure is not reported.
    InterfacePtr<IPageList> pages = doctools::Query<IPageList>(target);
    const int32 pagesBefore = pages ? pages->GetPageCount() : 0;
    if (int32 err = tk->EnsurePageCount(fPlan.rangePageCount, fPlan.lastPage, fPlan.matchPageNumbers,
                                        uint16(start), facade->GetMasterIndex()))
        return err;
    ImportReportHelper::Add(IImportReport::kPagesOverlaid, fPlan.rangePageCount);
    if (pages) ImportReportHelper::Add(IImportReport::kPagesAdded, pages->GetPageCount() - pagesBefore);
    return FinishTargetSetup(start);
}

// Inserts the range's pages into the target. An invalid target returns 0 with nothing done, while
// an unusable position or an empty range returns kImportFailed before any page is inserted.
int32 CKLVFileImporter::SetupInsert(const UIDRef& target)
{
    if (!target.IsValid()) return 0;
    Utils<ITarnDocUtils> tk;
    Utils<IImportFacade> facade;
    CKLVImportDialogOptions* options = Options();
    const CPageRange* range = options ? options->GetPageRange() : nullptr;
    if (!tk || !facade || !range) return kImportFailed;
    if (int32 err = PrepareTarget(target)) return err;

    // A target without a page list counts as having no pages, and with a count of 0 every position
    // is refused below.
    InterfacePtr<IPageList> pages = doctools::Query<IPageList>(target);
    const int32 pageCount = pages ? pages->GetPageCount() : 0;
    const int32 position = facade->GetInsertPosition();
    int32 page = facade->GetInsertPage();
    if (position == IImportFacade::kAtStart)
        page = 1;
    else if (position == IImportFacade::kAtEnd)
        page = pageCount;
    // After page 0 is before the first page.
    const bool atFront = position == IImportFacade::kAfterPage && page == 0 && pageCount > 0;
    // Nothing to insert, or a page to insert at that the target does not have: the ads would
    // be laid over the target's own pages. The target stays as it is.
    if (range->PageCount < 1 || position < IImportFacade::kAfterPage || position > IImportFacade::kAtEnd ||
        (!atFront && (page < 1 || page > pageCount)))
        return kImportFailed;
    // The page settled above goes back to the facade before the plan is computed, so later readers
    // of the facade find that page and not the number first read. The checks above keep it between
    // 0 and the page count.
    const uint16 page16 = uint16(page);
    facade->SetInsertPage(&page16);
    ComputePagePlan();
    if (int32 err = tk->SetDocumentFlag(0)) return err;

    const int32 count = fPlan.rangePageCount;
    // The cast relies on IImportFacade's position codes and InsertPosition having the same
    // numbering. Only "after page 0" is rewritten, to "before page 1"; page itself stays 0, which
    // the base page below counts on.
    const InsertPosition where = atFront ? kInsertBeforePage : InsertPosition(position);
    const int32 at = atFront ? 1 : page;
    const int32 master = facade->GetMasterIndex();
    if (int32 err = tk->InsertPages(&count, &where, &at, &master)) return err;
    ImportReportHelper::Add(IImportReport::kPagesInserted, count);
    // The first inserted page is the insert page itself or the one after it. Before page 5 gives
    // 5, after page 5 gives 6, the end of an 8-page target gives 9, and after page 0 gives 1.
    const bool before = position == IImportFacade::kBeforePage || position == IImportFacade::kAtStart;
    return FinishTargetSetup(int16(before ? page : page + 1));
}

// True only when the user answers "Yes". A null or zero overlay selects the insert question, and
// without a UI bridge the answer is false, the same as "No".
bool CKLVFileImporter::AskSizeMismatch(const int16* overlay)
{
    PMString message(overlay && *overlay != 0 ? "0x15a300OVERLAY_MISMATCH" : "0x15a300INSERT_MISMATCH");
    message.Translate();
    InterfacePtr<IImportUIBridge> bridge(GetExecutionContextSession(), IImportUIBridge::kDefaultIID);
    if (!bridge) return false;
    // Closing the question leaves the target as it is: its cancel answer is "No".
    const int16 defaultButton = 2, cancelButton = 1;
    // The answer is the button's number, counted from 1 in argument order: "No" is 1 and "Yes" is
    // 2. Reordering the buttons means changing this comparison and both button constants together.
    return bridge->ShowModalAlert(message, PMString("No"), PMString("Yes"), PMString(), &defaultButton,
                                  &cancelButton) == 2;
}
