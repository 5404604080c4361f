// The placement of one ad: its page, its rectangle, its frame with the artwork, the info
// box and the script labels.
#include "core/importer/CKLVFileImporter.h"

#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/ImportReportHelper.h"
#include "core/doctools/CInfoBox.h"
#include "core/doctools/CPageRange.h"
#include "core/doctools/Prompts.h"
#include "core/doctools/ScriptLabels.h"
#include "core/importer/ImporterHelpers.h"
#include "host/app/Session.h"
#include "core/klvfile/CKLVAd.h"
#include "core/klvfile/CKLVIssueHeaderAndLists.h"
#include "core/klvfile/KLVPrefSetFields.h"
#include "core/prefs/CKLVLayerMgr.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/document/DocUtils.h"
#include "jsonimport/model/LMRPlaceable.h"
#include "jsonimport/model/LMRPlacement.h"
#include "host/commands/ErrorUtils.h"
#include "host/files/FileUtils.h"

using klvimport::Options;

namespace {

// A "file://" URL of an absolute path: every byte but letters, digits, "/", "-", "_", "." and "~"
// percent-escaped, so that decoding the URL gives the path back.
std::string FileURLOfPath(const std::string& path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    // Reading the bytes as unsigned keeps c >> 4 between 0 and 15; where char is signed, a byte of
    // 0x80 or above would otherwise index before the table. A space (0x20) becomes "%20", and "é"
    // in UTF-8 (C3 A9) becomes "%C3%A9".
    for (unsigned char c : path) {
        // "%" is not in the plain set, so a path that already contains "%20" turns into "%2520"
        // and still decodes to itself.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            url.push_back(char(c));
        } else {
            url.push_back('%');
            url.push_back(hex[c >> 4]);
            url.push_back(hex[c & 15]);
        }
    }
    return url;
}
}  // namespace

// Decides whether and where an ad is placed. An ad that is left out also gives 0, because the
// record loop ends at the first non-zero result.
int32 CKLVFileImporter::PlaceAdOnPages(CKLVAd* ad, uint32 tag)
{
    Utils<ITarnDocUtils> tk;
    const int16 p = ad->GetPage();
    // Must come before PlaceAdOnPage, which replaces the ad's page with an index into the
    // document.
    ad->SetPlacedPage(p);
    // Page 0 means no placement. An ad not placed in the edition is still taken when the layout
    // has just one edition.
    if (p == 0 || (!ad->IsPlacedInEdition() && CountEditions() != 1)) return 0;
    if (fLayerMgr && tk) tk->SetTargetLayer(fLayerMgr->AdLayer);
    const CPageRange* range = fPlan.range;
    // Counted before the return below, which would otherwise drop these ads without a trace.
    if (range && !range->Contains(p) && range->IsBeyondLimit(p)) ++fAdsBeyondLimit;
    if (!range || !range->Contains(p)) return 0;
    // Inserted pages take the ads whatever the match-page-numbers option says: matching
    // would lay them over the target's own pages.
    const int32 offset = fPlan.AdPageOffset();
    PMString label;
    range->GetPageLabel(p, label);
    bool ok = false;
    // The position comes from the page's label within the range, not from the page number itself;
    // a label that is not a number leaves the ad out.
    const int32 position = label.GetAsNumber(&ok);
    if (!ok) return 0;
    return PlaceAdOnPage(ad, position, offset, tag);
}

int32 CKLVFileImporter::PlaceAdOnPage(CKLVAd* ad, int32 position, int32 pageOffset, uint32)
{
    const int32 index = pageOffset + position - 1;
    ad->SetPage(int16(index));
    PMPoint corners[2];
    PMRect rect;
    ComputeAdRect(ad, corners, rect);
    UIDRef page, frame;
    const bool placed = PlaceAdContent(nullptr, nullptr, ad, index, ad->GetFileName(), &page, rect, &frame);
    ReportGlobalError();
    if (fAdLeftOut) return 0;
    // Bleed ads on right-hand pages: the content is moved by the difference of two
    // measurements of the same frame, which is always 0; nothing to do.
    PMString id;
    id.AppendNumber(ad->GetID());
    PMString field;
    ad->GetFieldText(FourCC("pCF1"), field, kFalse);
    PlaceInfoBoxAndLabels(frame, ad, nullptr, nullptr, corners, rect, index, placed, ad->GetName(), ad->GetFileName(),
                          id, field, kFalse);
    return 0;
}

// Works in two steps: the rectangle is brought into page coordinates, then a bleed ad is grown
// outwards. The corners and the rectangle describe the same area on return.
void CKLVFileImporter::ComputeAdRect(CKLVAd* ad, PMPoint corners[2], PMRect& rect)
{
    Utils<ITarnDocUtils> tk;
    UIDRef page;
    const bool hasPage = tk && tk->GetPage(ad->GetPage(), &page) == kSuccess && page.IsValid();
    const PMReal width = fEdition ? fEdition->GetPageWidth() : PMReal(0);
    PMPoint tl, br;
    ad->GetCornerPoints(tl, br);
    rect = PMRect(tl.X(), tl.Y(), br.X(), br.Y());
    // Ads on the right half of a spread are measured from the left page, so they move back by one
    // page width. With a width of 600, a left edge of 610 becomes 10 and one of 599.5 becomes
    // -0.5, while 598 stays. Without an edition the width is 0 and nothing moves.
    if (rect.Left() >= width - 1 - 1e-8) rect.MoveRel(-width, 0);
    tl = rect.LeftTop();
    br = PMPoint(rect.Right(), rect.Bottom());
    if (ad->IsBleed()) {
        Utils<IPageUtils> pages;
        // A page that cannot be found counts as not being a left-hand page.
        const bool16 left = hasPage && pages && pages->GetPagePosition(page) == kLeftPage ? kTrue : kFalse;
        PMReal x = 0, y = 0;
        ad->GetBleedTopLeft(left, x, y);
        // Top left is reduced and bottom right increased: with 9 on each side, (0,0)-(300,400)
        // becomes (-9,-9)-(309,409).
        tl = PMPoint(tl.X() - x, tl.Y() - y);
        x = 0;
        y = 0;
        ad->GetBleedBottomRight(left, x, y);
        br = PMPoint(br.X() + x, br.Y() + y);
    }
    corners[0] = tl;
    corners[1] = br;
    rect = PMRect(tl.X(), tl.Y(), br.X(), br.Y());
}

bool CKLVFileImporter::PlaceAdContent(LMRPlaceable* placeable, LMRPlacement* placement, CKLVAd* ad,
                                      int32 pageIndex, PMString path, UIDRef* page, const PMRect& rect, UIDRef* frame)
{
    *frame = UIDRef();
    Utils<ITarnDocUtils> tk;
    if (!tk) return false;
    if (fLayerMgr) tk->SetTargetLayer(fLayerMgr->AdLayer);
    PMRect r = rect;
    UIDRef layer;
    IDFile file;
    bool hasFile = false, found = false;
    fAdLeftOut = false;
    if (!LocateAdFile(placeable, ad, pageIndex, r, &layer, page, file, path, hasFile, found)) return false;
    // An ad whose frame the host refuses (a place beyond the pasteboard it allows) is left out
    // whole, with the host's reason.
    const PMString name = ad ? ad->GetName() : placeable ? placeable->GetName() : PMString();
    auto leftOut = [&]() {
        PMString what("ad \"", PMString::kDontTranslateDuringCall);
        what.Append(name);
        what.Append(PMString("\" on page ", PMString::kDontTranslateDuringCall));
        what.AppendNumber(pageIndex + 1);
        ImportReportHelper::LeftOut(what);
        *frame = UIDRef();
        fAdLeftOut = true;
        return false;
    };
    if (hasFile && found) {
        PlaceLinkedGraphic(frame, file, pageIndex, r);
        if (!frame->IsValid()) return leftOut();
        ReportGlobalError();
        if (fPrefSet) {
            tk->FitFrameContent(*frame, fPrefSet->GetImageFitting());
            ReportGlobalError();
        }
    } else if (hasFile || (placeable && placeable->GetContentKind() != LMRPlaceable::kTextItem)) {
        // A placeable without a file keeps its place on the page; a text item gets its
        // text frame below.
        if (tk->CreateRectangleFrame(pageIndex, r, frame) != kSuccess || !frame->IsValid()) return leftOut();
    }
    if (IsLMRImporter() == 1) {
        PlaceLMRContent(placeable, placement, pageIndex, layer, r, hasFile && found, frame);
        if (!frame->IsValid() && ErrorUtils::PMGetGlobalErrorCode() != kSuccess) return leftOut();
    }
    ReportGlobalError();
    ImportReportHelper::Add(IImportReport::kAdsPlaced);
    ImportReportHelper::Add(!hasFile  ? IImportReport::kAdsWithoutArtwork
                            : found   ? IImportReport::kAdsWithArtwork
                                      : IImportReport::kAdsMissingArtwork);
    if (hasFile && !found) ImportReportHelper::MissingArtwork(name, path);
    // A style that cannot be applied leaves the frame as it is: the ad is placed all the same.
    if (frame->IsValid()) ApplyFrameStyle(*frame);
    return hasFile && found;
}

bool CKLVFileImporter::LocateAdFile(LMRPlaceable* placeable, CKLVAd* ad, int32 pageIndex, PMRect&, UIDRef* layer,
                                    UIDRef* page, IDFile& file, PMString& path, bool& hasFile, bool& fileFound)
{
    // The rectangle stays in the page's coordinates: the toolkit's frame operations take those.
    Utils<ITarnDocUtils> tk;
    if (pageIndex < 0 || !tk) return false;
    *layer = tk->GetPageLayer(pageIndex, page);
    if (!layer->IsValid()) return false;
    fileFound = false;
    hasFile = !path.IsEmpty();
    if (!hasFile) return true;
    PMString used;
    FileFromPathText(file, path, used);
    fileFound = FileUtils::DoesFileExist(file) && !FileUtils::IsDirectory(file);
    if (!fileFound) fileFound = AskForMissingFile(placeable, ad, file, path);
    return true;
}

bool CKLVFileImporter::AskForMissingFile(LMRPlaceable* placeable, CKLVAd* ad, IDFile& file, PMString& path)
{
    if (!fPrefSet || !fPrefSet->GetPromptMissingFiles()) return false;
    if (++fMissingFiles == 2 && AskTooManyLinks() == plexa::prompt::kStopAsking) fStopPrompting = 1;
    IDFile chosen;
    const PMString name = placeable ? placeable->GetName() : PMString();
    if (fStopPrompting || PromptForMissingLink(chosen, path, name) != plexa::prompt::kLinkChosen) return false;
    // A chosen path that names no file places nothing: the artwork stays missing.
    if (!FileUtils::DoesFileExist(chosen) || FileUtils::IsDirectory(chosen)) return false;
    path = FileUtils::IDFileToPMString(chosen);
    if (ad) ad->SetFileName(path);
    if (placeable) placeable->SetFilePaths(path.GetUTF8String());
    file = chosen;
    return true;
}

// An absolute path goes through a file URL, and falls back to the plain conversion if the host
// rejects it; other paths are converted directly. The result is the caller's own file object, and
// used receives the text that was tried first.
IDFile& CKLVFileImporter::FileFromPathText(IDFile& file, const PMString& path, PMString& used)
{
    const std::string text = path.GetUTF8String();
    if (!text.empty() && text[0] == '/') {
        used = PMString(FileURLOfPath(text).c_str(), PMString::kDontTranslateDuringCall);
        if (!FileUtils::FileURLToSysFile(used, file)) file = FileUtils::PMStringToSysFile(path);
    } else {
        used = path;
        file = FileUtils::PMStringToSysFile(path);
    }
    return file;
}

void CKLVFileImporter::PlaceLinkedGraphic(UIDRef* frame, const IDFile& file, int32 pageIndex, const PMRect& rect)
{
    *frame = UIDRef();
    Utils<ITarnDocUtils> tk;
    UIDRef made;
    // The frame is handed out only once it exists, so on these failures the caller sees an empty
    // reference.
    if (!tk || tk->CreateRectangleFrame(pageIndex, rect, &made) != kSuccess || !made.IsValid()) return;
    // A file the host cannot import leaves the frame empty: the ad keeps its frame.
    if (tk->ImportFileIntoFrame(file, made) == tarn::kImportedIntoFrame) tk->FitFrameContent(made, 4);
    *frame = made;
}

void CKLVFileImporter::PlaceInfoBoxAndLabels(const UIDRef& placed, CKLVAd* ad, LMRPlaceable* placeable,
                                             LMRPlacement* placement, const PMPoint corners[2], const PMRect& rect,
                                             int32 pageIndex, bool graphicPlaced, const PMString& name,
                                             const PMString& path, const PMString& idText, const PMString& fieldText,
                                             bool16 doubleTruck)
{
    Utils<ITarnDocUtils> tk;
    Utils<IImportFacade> facade;
    UIDRef infoBox;
    if (fPrefSet && tk && (graphicPlaced ? fPrefSet->GetInfoBoxForLinked() : fPrefSet->GetInfoBoxForUnlinked())) {
        // If boxes belong on the ad layer, the target is left as PlaceAdContent set it.
        if (fLayerMgr && facade && facade->GetKLVInfoBoxOnAdLayer() == 0) tk->SetTargetLayer(fLayerMgr->InfoboxLayer);
        if (ad)
            PlaceAdInfoBox(ad, corners, pageIndex, &infoBox);
        else if (placeable && placement && !placement->GetInfoBoxFrame().IsValid())
            PlaceLMRInfoBox(placeable, pageIndex, rect, &infoBox);
        ReportGlobalError();
    }
    if (infoBox.IsValid()) ImportReportHelper::Add(IImportReport::kInfoBoxes);
    if (infoBox.IsValid() && tk) {
        ApplyInfoBoxStyle(infoBox, graphicPlaced);
        // Remembering the box is what keeps the check above from making a second one for the same
        // placement.
        if (placement) placement->SetInfoBoxFrame(infoBox);
        // A group is the ad's frame and its box: an ad without a frame keeps its box alone.
        if (fPrefSet && fPrefSet->GetGroupInfoBox() == 1 && placed.IsValid()) {
            tk->GroupItems(UIDList(placed), infoBox);
            ReportGlobalError();
        }
    }
    // Reached on every path: the placed frame, the info box or both may be empty references here.
    WriteAdScriptLabels(placed, name, path, infoBox, idText, fieldText, doubleTruck, kFalse, kFalse);
}

void CKLVFileImporter::PlaceAdInfoBox(CKLVAd* ad, const PMPoint corners[2], int32 pageIndex, UIDRef* infoBox)
{
    *infoBox = UIDRef();
    if (!ad) return;
    CInfoBox box(ad);
    box.PlaceInfoBox(corners, pageIndex);
    if (InfoBoxLeftOut(box.GetFrame(), ad->GetName(), pageIndex)) return;
    ReportGlobalError();
    if (box.FillInfoBoxText(fPrefSet) == kSuccess) *infoBox = box.GetFrame();
    ReportGlobalError();
}

bool CKLVFileImporter::InfoBoxLeftOut(const UIDRef& frame, const PMString& adName, int32 pageIndex)
{
    if (frame.IsValid() || ErrorUtils::PMGetGlobalErrorCode() == kSuccess) return false;
    PMString what("the info box of ad \"", PMString::kDontTranslateDuringCall);
    what.Append(adName);
    what.Append(PMString("\" on page ", PMString::kDontTranslateDuringCall));
    what.AppendNumber(pageIndex + 1);
    ImportReportHelper::LeftOut(what);
    return true;
}

void CKLVFileImporter::GetAdFieldText(PMString* out, CKLVAd* ad, PMString fieldName)
{
    if (!out) return;
    *out = PMString();
    if (!ad) return;
    fieldName.SetTranslatable(kFalse);
    int32 code = -1;
    if (ad->GetHeader() && ad->GetHeader()->GetVersion() >= 64) {
        // The file's own column names.
        const CKLVEditObjList* cols = CKLVEditObjListArray::Instance().FindList(int32(FourCC("Cols")));
        const CKLVEditObj* item = cols ? cols->FindItemByText(fieldName) : nullptr;
        if (item) code = item->GetKey();
    } else {
        code = KLVPrefSetFields::CodeForName(fPrefSet ? fPrefSet : ad->GetPrefSet(), fieldName);
    }
    if (code != -1) ad->GetFieldText(uint32(code), *out, kFalse);
}

int32 CKLVFileImporter::PlaceArtworkIfValid(const UIDRef& frame, CKLVAd* ad, const PMRect& bounds)
{
    return frame.IsValid() ? PlaceArtwork(ad, frame, bounds) : 0;
}

// Measures against the document's first page, not the edition. With a width of 600, a left edge of
// exactly 600 counts as beyond; a width that cannot be read gives false.
bool CKLVFileImporter::StartsBeyondPageWidth(const PMRect& rect)
{
    Utils<ITarnDocUtils> tk;
    PMReal width = 0;
    UIDRef page;
    if (!tk || tk->GetPageWidth(0, &width, &page) != kSuccess) return false;
    return rect.Left() >= width - 1e-8;
}

int32 CKLVFileImporter::PlaceArtwork(CKLVAd* ad, const UIDRef& frame, const PMRect&)
{
    // The ad's file into a frame that exists: 1 when its content is in the frame.
    Utils<ITarnDocUtils> tk;
    if (!ad || !tk || !frame.IsValid()) return 0;
    PMString path = ad->GetFileName();
    if (path.IsEmpty()) return 0;
    IDFile file;
    PMString used;
    FileFromPathText(file, path, used);
    const bool found = (FileUtils::DoesFileExist(file) && !FileUtils::IsDirectory(file)) ||
                       AskForMissingFile(nullptr, ad, file, path);
    if (!found || tk->ImportFileIntoFrame(file, frame) != tarn::kImportedIntoFrame) {
        ReportGlobalError();
        return 0;
    }
    if (fPrefSet) tk->FitFrameContent(frame, fPrefSet->GetImageFitting());
    ReportGlobalError();
    // The content of ads on right-hand pages is moved by the difference of two measurements
    // of the same frame, as in the ad placement: always 0, nothing to do.
    return 1;
}
