// The document of a JSON import: a new document with the issue's pages, the page headers
// from the pages' notes and the after-import passes. Inserted and overlaid pages come from
// the base's set-up.
#include "jsonimport/importer/LMRFileImporter.h"

#include <string>

#include "core/doctools/CPageRange.h"
#include "core/doctools/ITarnDocUtils.h"
#include "host/app/Session.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/ImportReportHelper.h"
#include "core/importer/ImporterHelpers.h"
#include "core/prefs/CKLVLayerMgr.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/files/FileUtils.h"
#include "host/objmodel/HostIDs.h"
#include "jsonimport/model/LMRDocument.h"

using klvimport::kImportDone;
using klvimport::kImportFailed;
using klvimport::Options;

namespace {
// Puts the reason in the import report and hands back the failure code, so a caller can report and
// return in one statement.
int32 Failed(const std::string& reason)
{
    ImportReportHelper::Fail(reason.c_str());
    return kImportFailed;
}

// The host unit class of a unit name of the export (exact names; picas otherwise).
ClassID UnitClassForName(const std::string& name)
{
    // The comparison is case-sensitive, so "Inches" does not match and falls through to the last
    // return, as an empty name does.
    if (name == "inches") return ClassID(0x1203);
    if (name == "points") return ClassID(0x1201);
    if (name == "millimeters") return ClassID(0x1205);
    if (name == "ciceros") return ClassID(0x1207);
    if (name == "centimeters") return ClassID(0x1206);
    return ClassID(0x1202);
}

// The file's name less its last ".klvx" when that does not begin the name.
PMString DocumentNameOf(const IDFile& file)
{
    PMString leaf;
    FileUtils::GetFileName(file, leaf);
    std::string name = leaf.GetUTF8String();
    const size_t at = name.rfind(".klvx");
    // The search runs from the end and removes five characters: "Sunday.klvx" becomes "Sunday",
    // "A.klvx.klvx" becomes "A.klvx", and a file named just ".klvx" keeps its name.
    if (at != std::string::npos && at > 0) name.erase(at, 5);
    return PMString(name, PMString::kDontTranslateDuringCall);
}
}  // namespace

// The page's label, not its position in the export, decides where it lands. Callers must test for
// -1 before using the result.
int32 LMRFileImporter::DocumentPageIndex(int32 position) const
{
    const CPageRange* range = fPlan.range;
    PMString label;
    if (!range || !range->Contains(position)) return -1;
    range->GetPageLabel(position, label);
    bool ok = false;
    const int32 number = label.GetAsNumber(&ok);
    if (!ok || number < 1) return -1;
    // Labels count from 1 and indexes from 0: label 5 with an offset of 2 gives 2 + 5 - 1 = 6.
    return fPlan.AdPageOffset() + number - 1;
}

// The order of the steps matters: the range is clamped before the plan is computed, the document
// exists before pages are added, and the layers come last. A result other than kImportDone makes
// Import stop before any ad is placed.
int32 LMRFileImporter::CreateImportDocument()
{
    const LMRIssue* issue = GetLMRIssue();
    if (!issue) return kImportFailed;
    Utils<ITarnDocUtils> tk;
    CKLVImportDialogOptions* options = Options();
    if (!tk || !options) return kImportFailed;
    options->ClampPageRange(nullptr, nullptr);
    ComputePagePlan();

    const LMRColumnSystem& c = issue->GetColumnSystem();
    // A column count the export lacks reads as 0 and is stopped here, before a document is made,
    // with the number in the message.
    if (c.GetColumns() < 1 || c.GetColumns() > tarn::kMaxPageColumns) {
        const std::string why = "the issue's column system has " + std::to_string(c.GetColumns()) +
                                " columns, and a page has 1 to " + std::to_string(tarn::kMaxPageColumns);
        return Failed(why);
    }
    // Not a rectangle on the page: the four margins travel in its left, top, right and bottom
    // fields.
    const PMRect margins(c.GetInsideMargin(), c.GetTopMargin(), c.GetOutsideMargin(), c.GetBottomMargin());
    const PMRect pageRect(0, 0, c.GetPageWidth(), c.GetPageHeight());
    if (int32 err = tk->NewDocument(c.GetColumns(), c.GetGutter(), margins, pageRect)) {
        // A page size or margin beyond what the host allows: no document, the host's reason.
        std::string why = ImportReportHelper::PendingErrorText();
        if (why.empty()) why = "the host cannot make a new document of the issue's page size, margins and gutter";
        ReportGlobalError();
        Failed("the document could not be made: " + why);
        // Failed serves only for its report here; the caller gets the host's own code.
        return err;
    }
    // RunAfterImportSteps sets this flag to 1 once the import's work is finished.
    if (int32 err = tk->SetDocumentFlag(0)) return err;
    // Facing pages from the start when the set asks for them, as for layout files.
    if (fPrefSet && fPrefSet->GetPageOption() != 0) {
        const int16 facing = 1;
        tk->SetFacingPages(tk->GetDocument(), &facing);
    }
    if (int32 err = tk->SetDocumentName(DocumentNameOf(fFile))) return err;
    tk->SetColumns(c.GetColumns(), c.GetGutter());
    int16 spreads = 0;
    // The number of spreads appended here is what RemoveLeadingSpreads receives, so the pages must
    // be added first.
    if (int32 err = AddLMRDocumentPages(&spreads)) return err;
    if (int32 err = tk->RunDocumentCommand()) return err;
    if (int32 err = tk->RemoveLeadingSpreads(spreads)) return err;
    if (int32 err = tk->SetDisplayQuality(fPrefSet ? fPrefSet->GetImageDisplay() : int16(3))) return err;
    // The two directions are independent: a document can measure inches across and picas down.
    if (int32 err = tk->SetMeasurementUnits(UnitClassForName(c.GetSystemWidth()), UnitClassForName(c.GetSystemHeight())))
        return err;
    fLayerMgr.reset(CKLVLayerMgr::Create(fPrefSet, options, GetCurrentEditionName()));
    // The result of placing the margin frames becomes the result of the whole set-up.
    if (fPrefSet && fPrefSet->GetMarginTextFrames() == 1) return PlaceMarginTextFrames();
    return kImportDone;
}

int32 LMRFileImporter::AddLMRDocumentPages(int16* spreadCount)
{
    *spreadCount = 0;
    const LMRIssue* issue = GetLMRIssue();
    // The issue's column system always exists; what it lacks reads as 0 (or picas).
    if (!issue) return kImportFailed;
    const LMRColumnSystem& c = issue->GetColumnSystem();
    // Pages all start at the issue's size; Import applies a page's own structure later, through
    // ApplyPageStructures.
    if (int32 err = AppendImportSpreads(issue->GetPageCount(), PMRect(0, 0, c.GetPageWidth(), c.GetPageHeight()),
                                        spreadCount)) {
        Failed("the host cannot make the issue's pages");
        return err;
    }
    // An append that reports no error but yields no spread still counts as a failure.
    return *spreadCount > 0 ? kImportDone : Failed("the export has no pages");
}

void LMRFileImporter::PlaceLMRPageHeaders()
{
    const LMRIssue* issue = GetLMRIssue();
    Utils<ITarnDocUtils> tk;
    if (!issue || !tk) return;
    if (fLayerMgr) tk->SetTargetLayer(fLayerMgr->LabelsLayer);
    // Each header goes on the page its range label maps to, as the ads do.
    const auto& pages = issue->GetPages();
    for (int32 p = 1; p <= int32(pages.size()); ++p) {
        const LMRPage& page = *pages[size_t(p - 1)];
        if (page.GetNotes().empty()) continue;
        const int32 index = DocumentPageIndex(p);
        // A page outside the range gives -1 and gets no header. The callee takes a 1-based number,
        // hence the added 1.
        if (index >= 0) PlaceLMRPageHeader(page, index + 1);
    }
}

void LMRFileImporter::PlaceLMRPageHeader(const LMRPage& page, int32 pageNumber)
{
    Utils<ITarnDocUtils> tk;
    const LMRIssue* issue = GetLMRIssue();
    UIDRef pageRef;
    if (!tk || !issue || tk->GetPage(pageNumber - 1, &pageRef) != kSuccess || !pageRef.IsValid()) return;
    const PMReal w = issue->GetColumnSystem().GetPageWidth();
    UID story;
    // The frame spans the issue's page width less 12 on either side, from 12 to 78 down: a width
    // of 612 gives a frame 588 by 66.
    const UIDRef frame = tk->CreateTextFrame(PMRect(12, 12, w - 12, 78), pageNumber - 1, &story);
    if (!frame.IsValid()) return;
    tk->InsertText(frame, story, WideString(PMString(page.GetNotesText(), PMString::kDontTranslateDuringCall)));
    ReportGlobalError();
    // A style that cannot be applied costs only the formatting; the frame and its text stay.
    if (ApplyParagraphStyleByName(frame, PMString("Default Style", PMString::kDontTranslateDuringCall), true) !=
        kSuccess)
        ReportGlobalError();
}

int32 LMRFileImporter::RunAfterImportSteps()
{
    Utils<ITarnDocUtils> tk;
    if (!tk) return kImportFailed;
    if (fLayerMgr) fLayerMgr->LockLayers();
    tk->MarkDocument(tk->GetDocument());
    // The action runs only when the preference set asks for step 1. Its result is kept, so the
    // flag below is set even after a failure, and Import returns it.
    const int32 result = fPrefSet && fPrefSet->GetAfterImportStep() == 1 ? tk->RunDocumentAction() : kImportDone;
    tk->SetDocumentFlag(1);
    return result;
}
