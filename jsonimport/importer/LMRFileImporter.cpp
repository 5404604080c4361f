// The import driver of JSON exports: the model, the facade and the dialog (always shown),
// the document set-up, the styles, the page structures and placements, the folio boxes and
// page headers, the after-import passes.
#include "jsonimport/importer/LMRFileImporter.h"

#include <cmath>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "core/doctools/CPageRange.h"
#include "core/doctools/CFolioBox.h"
#include "core/doctools/DocQuery.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/ImportReportHelper.h"
#include "core/doctools/Prompts.h"
#include "core/importer/ImporterHelpers.h"
#include "core/prefs/CKLVLayerMgr.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/registry/Registry.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "host/app/Session.h"
#include "host/document/IDocument.h"
#include "host/files/FileUtils.h"
#include "host/files/IFileSpecification.h"
#include "jsonimport/model/LMRDocument.h"
#include "jsonimport/styles/LMRColorGroup.h"
#include "jsonimport/styles/LMRObjectStyle.h"
#include "jsonimport/styles/LMRStyleCreation.h"
#include "ui/bridge/IImportUIBridge.h"

PLEXA_REGISTER_IMPLEMENTATION(LMRFileImporter, plexa::kLMRFileImporterImpl)

using klvimport::kImportDeclined;
using klvimport::kImportDone;
using klvimport::kImportFailed;
using klvimport::Options;

namespace {
int16 gHeaderLabelCounter = 0;

// Whether two page lengths are the same in whole points, as the target's page size and the
// export's are compared; a length no 32-bit number of points holds (not finite, or beyond
// the host's pages) matches none.
bool SameWholePoints(PMReal a, PMReal b)
{
    auto whole = [](PMReal v, int32* n) {
        if (!std::isfinite(double(v)) || std::fabs(double(v)) >= 2147483647.0) return false;
        *n = int32(v);
        return true;
    };
    int32 x = 0, y = 0;
    return whole(a, &x) && whole(b, &y) && x == y;
}

int32 Failed(const char* reason)
{
    ImportReportHelper::Fail(reason);
    return kImportFailed;
}

PMString Text(const char* s) { return PMString(s, PMString::kDontTranslateDuringCall); }
}  // namespace

int16 LMRFileImporter::GetHeaderLabelCounter() { return gHeaderLabelCounter; }

// The header placement counts through this (LMRFileImporterHeadersAndRules.cpp).
int16 NextLMRHeaderLabel() { return ++gHeaderLabelCounter; }

LMRFileImporter::LMRFileImporter(IPMUnknown* boss) : CKLVFileImporter(boss) {}

LMRFileImporter::~LMRFileImporter()
{
    // The options and their page range borrow the issue's folio list: they forget it before
    // the model goes.
    if (CKLVImportDialogOptions* options = Options(); options && options->GetImporter() == fSelf)
        options->ClearFolioList();
    fDocument.reset();
}

LMRIssue* LMRFileImporter::GetLMRIssue() const { return fDocument ? fDocument->GetIssue() : nullptr; }

void LMRFileImporter::GetEditionName(int32, PMString& out) { out = Text(kBaseEdition); }

PMString LMRFileImporter::GetCurrentEditionName() { return Text(kBaseEdition); }

int16 LMRFileImporter::GetEditionValue(int32)
{
    const LMRIssue* issue = GetLMRIssue();
    return issue ? int16(issue->GetPageCount()) : int16(0);
}

CKLVFolioList* LMRFileImporter::GetFolioList(int32)
{
    LMRIssue* issue = GetLMRIssue();
    return issue ? issue->GetFolioList() : nullptr;
}

bool16 LMRFileImporter::SetPageRange(const PMString& rangeText)
{
    return ApplyPageRangeText(GetFolioList(1), rangeText);
}

int32 LMRFileImporter::AskImportMode(int16* mode, CKLVIssue*)
{
    PMString name;
    FileUtils::GetFileName(fFile, name);
    const int16 answer = AskImportChoice(name);
    *mode = answer;
    return answer == plexa::prompt::kNoAnswer ? kImportDeclined : kImportDone;
}

int32 LMRFileImporter::LoadLMRDocument()
{
    InterfacePtr<IFileSpecification> spec(fStream, plexa::IID_IHOSTFILESPEC);
    if (!spec) return kImportFailed;
    gHeaderLabelCounter = 0;
    LMRPreferences::SetClassificationsVersion(0);
    fFile = spec->GetFile();
    errno = 0;
    std::ifstream in(FileUtils::IDFileToPMString(fFile).GetUTF8String(), std::ios::binary);
    if (!in) {
        WriteImportLog("JSON File is Null\n");
        const std::string why = std::string("the JSON file cannot be opened") +
                                (errno ? std::string(" (") + std::strerror(errno) + ")" : std::string());
        return Failed(why.c_str());
    }
    // A file that does not begin as JSON text (a binary layout under this name) is said to be
    // no export, rather than with the parser's words.
    int lead = in.peek();
    while (lead == ' ' || lead == '\t' || lead == '\r' || lead == '\n') {
        in.get();
        lead = in.peek();
    }
    if (lead == std::char_traits<char>::eof()) return Failed("the file is empty, not a JSON export");
    if (lead != '{' && lead != 0xEF)  // 0xEF: a byte-order mark, which the parser skips
        return Failed("the file is not a JSON export: it does not begin with \"{\" (a display-ad layout file is "
                      "named *.klv)");
    try {
        nlohmann::json tree = nlohmann::json::parse(in);
        fDocument = std::make_unique<LMRDocument>(std::move(tree));
    } catch (const std::exception& e) {
        WriteImportLog("ImportLMRDocument failed\n");
        const std::string why = std::string("the file cannot be read as a JSON export: ") + e.what();
        return Failed(why.c_str());
    }
    return kImportDone;
}

void LMRFileImporter::SayPagesBeyondLimit(const CPageRange& range, const LMRIssue& issue)
{
    if (range.CountPagesBeyondLimit() < 1) return;
    int32 ads = 0;
    const auto& pages = issue.GetPages();
    for (int32 p = 1; p <= int32(pages.size()); ++p) {
        if (range.Contains(p) || !range.IsBeyondLimit(p)) continue;
        for (const auto& placement : pages[size_t(p - 1)]->GetPlacements())
            if (!placement->IsHeader() && !placement->IsRule()) ++ads;
    }
    klvimport::SayPagesBeyondLimit(range, issue.GetFolioList(), ads);
}

int32 LMRFileImporter::ShowImportOptionsDialog()
{
    if (!Options()) return kImportFailed;
    return RunImportDialog();
}

int32 LMRFileImporter::Import()
{
    CKLVImportDialogOptions* options = Options();
    if (!options || !fStream) return kImportFailed;
    Utils<IImportFacade> facade;
    Utils<ITarnDocUtils> tk;
    if (!facade || !tk) return kImportFailed;
    fFolioBoxesPlaced = 0;
    fPlan = KLVImportPagePlan();

    if (LoadLMRDocument() != kImportDone) return kImportFailed;
    // No scripted property reaches a JSON import: its dialog is always shown.
    ResetScriptedImportProperties();
    LMRIssue* issue = GetLMRIssue();
    // Every later step needs the issue: its folios, its page size and its pages.
    if (!issue) return Failed("the export has no issue (its top level or its metadata cannot be read)");
    if (issue->GetPages().empty()) return Failed("the export has no pages: there is nothing to import");

    int16 mode = IImportFacade::kNewDocument;
    UIDRef target;
    if (PrepareImportFacade(&mode, &target) != kImportDone) return kImportFailed;
    fMode = fImportMode = mode;
    facade->SetImportMode(mode);
    if (ShowImportOptionsDialog() != kImportDone) return kImportFailed;

    int16 placeLabels = 1;
    if (int32 err = ApplyPrefSetPreferences(&placeLabels); err != 0) return err;

    const LMRColumnSystem& columns = issue->GetColumnSystem();
    int32 result = kImportDone;
    if (mode == IImportFacade::kNewDocument) {
        result = CreateImportDocument();
    } else {
        if (!target.IsValid()) return Failed("there is no target document to insert into or overlay");
        // The target is not stored as the scripted target: it would reach a later import.
        const int16 overlay = mode == IImportFacade::kOverlayPages ? 1 : 0;
        InterfacePtr<IDocument> document = doctools::Query<IDocument>(target);
        PMReal width = 0, height = 0;
        const bool sameSize = document && tk->GetFirstPageSize(document, &width, &height) == kSuccess &&
                              SameWholePoints(width, columns.GetPageWidth()) &&
                              SameWholePoints(height, columns.GetPageHeight());
        if (!sameSize && !AskSizeMismatch(&overlay)) return kImportDeclined;
        result = overlay ? SetupOverlay(target) : SetupInsert(target);
    }
    if (result != kImportDone) return result;

    const int16 first = facade->GetFirstPage(), last = facade->GetLastPage();
    fColorGroup = GetOrCreateLumoraColorGroup();
    CreateLMRStyles(fDocument->GetPreferences().GetObjectStyles(), fColorGroup);
    AssignRuleSwatches(*issue, fColorGroup);
    ApplyPageStructures(*issue);
    PlaceLMRPages(first, last);
    if (const CPageRange* range = options->GetPageRange()) SayPagesBeyondLimit(*range, *issue);

    if (!fFolioBoxesPlaced) {
        if (placeLabels == 1) {
            fFolioBoxesPlaced = 1;
            CKLVLayerMgr::ActivateLabelsLayer(fLayerMgr.get());
        }
        // The folio texts go on the pages the import made or overlays, as the ads do.
        if (const CPageRange* range = options->GetPageRange())
            result = PlaceFolioBoxes(issue->GetFolioList(), columns.GetPageWidth(), fPlan.firstPage, fPlan.lastPage,
                                     fPlan.startOnLeftPage, fPlan.FolioMatchOption(), *range,
                                     int16(fPlan.firstTargetPage), placeLabels);
    }
    // The page headers do not depend on who placed the folio boxes (an insert or an overlay
    // places them in its set-up).
    PlaceLMRPageHeaders();
    if (result != kImportDone) return result;

    // One page per spread when the set asks for single pages.
    if (fPrefSet && ((mode == IImportFacade::kNewDocument && fPrefSet->GetPageOption() == 0) ||
                     (mode != IImportFacade::kNewDocument && !fTargetIsFacing))) {
        const UIDRef doc = tk->GetDocument();
        InterfacePtr<IPageList> pages = doctools::Query<IPageList>(doc);
        const int16 off = 0;
        for (int32 i = 0; pages && i < pages->GetPageCount(); ++i) tk->SetFacingPages(doc, &off);
    }

    result = RunAfterImportSteps();
    if (fLayerMgr) {
        fLayerMgr->HideLayers();
        fLayerMgr->LockLayers();
    }
    return result;
}
