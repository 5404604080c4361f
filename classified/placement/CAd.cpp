/*
 * Turns one classified record into a frame on a document page. ReadRecord gathers the fields, and
 * Place later uses them to make the frame, fill it, add an info box and write the script labels.
 * Content comes from the record's own text, a slice of a text file or a whole file, tried in that
 * order. The methods share the current import context, which supplies the options, the layer
 * manager, the missing-file count and an open text file, and also the toolkit's target layer.
 * ReadRecord has to run before Place, since without a rectangle or a valid page nothing is placed.
 */
#include "classified/placement/CAd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "classified/importer/CNRCImportContext.h"
#include "classified/placement/TaggedTextFile.h"
#include "classified/reader/CIssue.h"
#include "classified/records/CRecord.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/ImportReportHelper.h"
#include "core/doctools/Prompts.h"
#include "core/doctools/ScriptLabels.h"
#include "core/doctools/ValueFormat.h"
#include "core/doctools/WDXHelper.h"
#include "core/klvfile/KLVStream.h"
#include "core/prefs/CKLVLayerMgr.h"
#include "host/app/ServiceRegistry.h"
#include "host/app/Session.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/DocUtils.h"
#include "host/document/IDocument.h"
#include "host/document/IPageItems.h"
#include "host/document/IText.h"
#include "host/app/IImportProvider.h"
#include "host/files/FileUtils.h"
#include "host/files/StreamUtil.h"
#include "host/objmodel/DataBase.h"

namespace {

constexpr int32 kTypeShort = FourChar("shor");
constexpr int32 kTypeLong = FourChar("long");
constexpr int32 kTypeBool = FourChar("bool");
constexpr int32 kTypePoints = FourChar("nPOI");
constexpr int32 kTypeRect = FourChar("frct");
// Matches what a PString255 can hold, since its length is a single byte; PlaceTextSlice hands the
// path over in that form.
constexpr size_t kMaxPath = 255;

// The field's bytes, whatever its type; false when it is missing or empty.
bool FetchBytes(CRecord& r, int32 tag, std::vector<uint8>& out)
{
    // The stored size is asked for first so that the buffer fits the field exactly. The size
    // reported by the read is then clamped to that buffer, so a larger or negative answer can't
    // resize it wrongly. A list has no plain bytes and counts as a failure.
    const int32 stored = r.GetFieldSize(tag);
    if (stored <= 0) return false;
    out.assign(size_t(stored), 0);
    int32 type = kRecTypeAny, size = stored;
    if (r.GetField(tag, type, size, out.data(), false) != kCRecOK || type == kRecTypeList) return false;
    out.resize(size_t(std::clamp(size, int32(0), stored)));
    return !out.empty();
}

// A text field up to its first NUL, at most max characters.
bool FetchText(CRecord& r, int32 tag, std::string& out, size_t max = std::string::npos)
{
    std::vector<uint8> bytes;
    if (!FetchBytes(r, tag, bytes)) return false;
    // A field without a NUL is used whole. One that starts with a NUL gives an empty string but
    // still answers true, so callers that need text must also test for emptiness.
    size_t n = 0;
    while (n < bytes.size() && bytes[n] != 0) ++n;
    out.assign(reinterpret_cast<const char*>(bytes.data()), std::min(n, max));
    return true;
}

PMString Text(const std::string& bytes)
{
    PMString s = klv::TextFromBytes(reinterpret_cast<const uint8*>(bytes.data()), bytes.size());
    s.SetTranslatable(kFalse);
    return s;
}

// Cuts at 255 bytes before the conversion to a PMString. On failure the output keeps its earlier
// value, which lets ReadRecord try a second tag for the same member.
bool FetchPMText(CRecord& r, int32 tag, PMString& out)
{
    std::string s;
    if (!FetchText(r, tag, s, 255)) return false;
    out = Text(s);
    return true;
}

// A 52-byte descriptor: int32 code, short name (length byte + 15), long name (length byte + 31).
bool FetchDescriptor(CRecord& r, int32 tag, CAd::Descriptor& d)
{
    std::vector<uint8> b;
    // Any other size leaves the descriptor untouched, with present still false. The layout adds up
    // to 52: bytes 0-3 code, 4 length, 5-19 short name, 20 length, 21-51 long name.
    if (r.GetFieldSize(tag) != kNRCDescriptorSize || !FetchBytes(r, tag, b) || b.size() != size_t(kNRCDescriptorSize))
        return false;
    d.present = true;
    // The length byte comes from the record and may exceed the room for the name, so it is capped:
    // a short-name length of 40 still copies 15 characters and doesn't run into the long name.
    d.shortName.assign(reinterpret_cast<const char*>(&b[5]), std::min<size_t>(b[4], 15));
    d.longName.assign(reinterpret_cast<const char*>(&b[21]), std::min<size_t>(b[20], 31));
    return true;
}

// Converts to 16.16 fixed point, rounding to the nearest unit with halves going up: 1.5 becomes
// 98304. The value must stay within the int32 range after scaling, roughly -32768 to 32767.
int32 Round16(double v) { return int32(std::floor(v * 65536.0 + 0.5)); }

}  // namespace

void ActivateAdLayer(CKLVLayerMgr* manager)
{
    Utils<ITarnDocUtils> tk;
    if (manager && tk) tk->SetTargetLayer(manager->AdLayer);
}

CAd::CAd(const UIDRef& layer)
{
    Utils<ITarnDocUtils> tk;
    if (!tk) return;
    tk->SetTargetLayer(layer);
    // Items go into the layer's document, never into another one that happens to be current.
    if (IDataBase* db = layer.GetDataBase()) tk->SetDocument(UIDRef(db, db->GetRootUID()));
}

PMRect CAd::GetRect() const
{
    // The four edges are kept as 16.16 integers, so 4718592 reads back as 72 points. Bleeds and
    // the text depth adjustment are already in them.
    const double k = 1.0 / 65536.0;
    return PMRect(fLeft * k, fTop * k, fRight * k, fBottom * k);
}

PMString CAd::GetFilePath() const { return Text(fFilePath); }

int32 CAd::ReadRecord(CRecord* record, CIssue* issue)
{
    fIssue = issue;
    fRecord = record;
    if (!record || !issue) return kNoSuchField;
    CRecord& r = *record;
    CNRCImportContext* context = GetCurrentNRCImportContext();
    int32 result = 0;

    FetchText(r, FourChar("pnam"), fName);
    int16 page = 0;
    if (FetchRecordValue(r, FourChar("iPag"), kTypeShort, page)) {
        // Turns the issue's page number into a 1-based position in the document. With a first page
        // of 5, an 'iPag' of 7 gives 7 + 1 - 5 = 3. Without 'iPag' the page is -1, which Place
        // turns away.
        fPage = fPageAsRead = int16(int32(page) + 1 - issue->GetFirstPageNumber());
        if (!FetchText(r, FourChar("iFln"), fFilePath, kMaxPath) || fFilePath.empty())
            FetchText(r, FourChar("pFln"), fFilePath, kMaxPath);
        int32 offset = 0;
        if (FetchRecordValue(r, FourChar("pPSO"), kTypeLong, offset)) {
            fSliceOffset = offset;
            // A size that is missing may be made up for below; one that is there and no 'long' stops the item.
            if (!FetchRecordValue(r, FourChar("pPSS"), kTypeLong, fSliceSize))
                result = r.GetFieldSize(FourChar("pPSS")) > 0 ? kCRecTypeMismatch : kNoSuchField;
        }
    } else {
        fPage = fPageAsRead = -1;
    }
    // An item's own text makes up for a missing slice size: either way the item is read.
    if (FetchText(r, FourChar("pPSd"), fInlineText) || result == kNoSuchField) result = 0;

    // Only a slice size of the wrong type, with no inline text to replace it, is still an error
    // here. The rectangle is then not read, so fHasRect stays false and Place does nothing for the
    // item.
    if (result == 0) {
        uint8 rect[16];
        int32 type = kTypeRect, size = 16;
        // The rectangle must be exactly 16 bytes: top, left, bottom and right, each a big-endian
        // 16.16 number. The bytes 00 48 00 00 mean 72 points.
        if (r.GetField(FourChar("pRct"), type, size, rect, false) == kCRecOK && size == 16) {
            fTop = klv::GetInt32BE(&rect[0]);
            fLeft = klv::GetInt32BE(&rect[4]);
            fBottom = klv::GetInt32BE(&rect[8]);
            fRight = klv::GetInt32BE(&rect[12]);
            fHasRect = true;
            // Width and depth are taken before the bleeds widen the edges, so they describe the
            // item itself. The subtraction is done in 64 bits because two int32 edges far apart
            // could overflow.
            fWidth = (int64(fRight) - fLeft) / 65536.0;
            fDepth = (int64(fBottom) - fTop) / 65536.0;
            int32 bleed = 0;
            // A nonzero 'qBle' switches the bleeds on, and each side that has a value moves
            // outward. With a left edge at 72 points and a left bleed of 9, the frame starts at 63
            // while fWidth stays as it was.
            if (FetchRecordValue(r, FourChar("qBle"), kTypeLong, bleed) && bleed != 0) {
                int32 b = 0;
                if (FetchRecordValue(r, FourChar("qBlT"), kTypePoints, b)) fTop -= b;
                b = 0;
                if (FetchRecordValue(r, FourChar("qBlB"), kTypePoints, b)) fBottom += b;
                b = 0;
                if (FetchRecordValue(r, FourChar("qBlL"), kTypePoints, b)) fLeft -= b;
                b = 0;
                if (FetchRecordValue(r, FourChar("qBlR"), kTypePoints, b)) fRight += b;
            }
            ComputeColumnsAndRows();
        } else {
            result = kNoSuchField;
        }
    }

    // From here on the fields are read whatever the result is, so an item that can't be placed
    // still carries its descriptive data.
    int16 kind = 0;
    const bool hasKind = FetchRecordValue(r, FourChar("iGEx"), kTypeShort, kind);
    // Any one sign is enough to make a text item: the kind -2, a nonzero slice size or offset, or
    // inline text. The choice decides whether Place makes a text frame or a rectangle frame.
    fTextItem = (hasKind && kind == -2) || fSliceSize != 0 || fSliceOffset != 0 || HasInlineText() ? 1 : 0;
    // Only the bottom edge moves, and only after the columns and rows were worked out, so the
    // adjustment deepens the frame without changing fDepth or fDepthInRows.
    if (fTextItem && context && context->GetAdjustDepthFlag())
        fBottom += Round16(context->GetAdjustDepth());

    if (!FetchRecordValue(r, FourChar("iRqP"), kTypeShort, fRequestedPage)) fRequestedPage = -1;
    FetchDescriptor(r, FourChar("pClD"), fTypeD);
    FetchDescriptor(r, FourChar("pCfD"), fClassD);
    FetchText(r, FourChar("pCF1"), fItemNumber, 255);
    // The status comes either as a descriptor or as a plain number. The number is tried only when
    // no descriptor was found, and fHasStatusCode tells a real code 0 from a missing one.
    if (!FetchDescriptor(r, FourChar("pSts"), fStatusD))
        fHasStatusCode = FetchRecordValue(r, FourChar("iStC"), kTypeLong, fStatusCode);
    // The field size decides the form: four bytes are a number, anything else is tried as a
    // 52-byte descriptor. A missing field fails the descriptor's size test and leaves both members
    // at their defaults.
    auto numberOrDescriptor = [&r](const char (&tag)[5], int32& number, Descriptor& d) {
        if (r.GetFieldSize(FourChar(tag)) == 4)
            FetchRecordValue(r, FourChar(tag), kTypeLong, number);
        else
            FetchDescriptor(r, FourChar(tag), d);
    };
    numberOrDescriptor("pZon", fZone, fZoneD);
    numberOrDescriptor("pMrk", fMarket, fMarketD);
    numberOrDescriptor("pPrd", fProduct, fProductD);
    const std::pair<const char*, uint8> bits[] = {{"pCou", kCoupon}, {"pRev", kReverse}, {"pInr", kInterest}};
    for (const auto& [tag, bit] : bits) {
        uint8 on = 0;
        int32 type = kTypeBool, size = 1;
        // The tag is a run-time pointer here, so its code is put together by hand, with the first
        // character in the highest byte.
        const int32 code = int32((uint32(uint8(tag[0])) << 24) | (uint32(uint8(tag[1])) << 16) |
                                 (uint32(uint8(tag[2])) << 8) | uint32(uint8(tag[3])));
        // Only the lowest bit of the byte counts as the yes/no value; a missing or mistyped field
        // leaves the flag bit clear.
        if (r.GetField(code, type, size, &on, false) == kCRecOK && size == 1 && (on & 1)) fFlags |= bit;
    }
    FetchPMText(r, FourChar("pCF5"), fExtRefnum);
    if (!FetchPMText(r, FourChar("prCv"), fSizeCode)) FetchPMText(r, FourChar("pCnv"), fSizeCode);
    FetchPMText(r, FourChar("pCF0"), fNotes);
    FetchPMText(r, FourChar("pCF2"), fPickup);
    FetchPMText(r, FourChar("pCom"), fComment);
    FetchPMText(r, FourChar("pCF3"), fPublication);
    FetchPMText(r, FourChar("pKyW"), fKeyword);
    FetchPMText(r, FourChar("pCF4"), fCustomer);
    FetchPMText(r, FourChar("pCl?"), fCloneStatus);
    int32 id = 0;
    // The field is read as a signed number and kept as unsigned, so stored bits that read as -1
    // become 4294967295, the number Place later writes to the label.
    if (FetchRecordValue(r, FourChar("ID  "), kTypeLong, id)) fID = uint32(id);
    FetchRecordValue(r, FourChar("pCrt"), kRecTypeLongDate, fCreated);
    fHasRunsheet = FetchRecordValue(r, FourChar("pCF6"), kRecTypeLongDate, fRunsheet);
    int64 expires = 0;
    // The expiry may be stored as a date or as ready-made text. The date form is tried first and
    // turned into text, so fExpiration holds text in both cases.
    if (FetchRecordValue(r, FourChar("pXDt"), kRecTypeLongDate, expires)) {
        MacSecondsToDateText(expires, kFalse, fExpiration);
        fHasExpiration = true;
    } else if (FetchPMText(r, FourChar("pXDt"), fExpiration)) {
        fHasExpiration = true;
    }
    FetchText(r, FourChar("iKlr"), fColour, 255);
    return result;
}

void CAd::ComputeColumnsAndRows()
{
    if (!fIssue) return;
    // All values 16.16; a grid of no columns or rows has no column width to divide by.
    auto cell = [](int64 extent, int64 a, int64 b, int32 count, int32 gutter) -> double {
        // The count is itself 16.16. For example, a 612-point page with two 36-point margins
        // leaves 540; four columns with 12-point gutters lose 36 to the three gaps, and (540 - 36)
        // / 4 gives columns of 126 points. A count of zero yields 0, which the callers below take
        // as "no grid".
        const double n = count / 65536.0;
        if (n <= 0) return 0;
        const double g = std::floor((n - 1) * (gutter / 65536.0) * 65536.0 + 0.5);
        return std::floor(double(extent - a - b - int64(g)) / n + 0.5);
    };
    const double G = fIssue->GetGutter();
    const double c = cell(fIssue->GetPageWidth(), fIssue->GetLeftMargin(), fIssue->GetRightMargin(),
                          fIssue->GetColumns(), fIssue->GetGutter());
    const double rr = cell(fIssue->GetPageDepth(), fIssue->GetTopMargin(), fIssue->GetBottomMargin(),
                           fIssue->GetRows(), fIssue->GetGutter());
    const double w = fWidth * 65536.0, d = fDepth * 65536.0;
    if (c > 0) {
        // An item wider than one column also spans gutters, so one gutter is added to both sides
        // of the division: 264 points over 126-point columns with a 12-point gutter is 276 / 138 =
        // 2. A narrower item crosses no gutter, so 63 points is 63 / 126 = 0.5. Leaving the gutter
        // out of the first case would give about 2.1.
        const double e = c < w ? (w + G) / (c + G) : w / c;
        fWidthInColumns = Round16(e);
    }
    if (rr > 0) {
        // Rows follow the same rule as columns, with the same gutter value: it is added to both
        // depths only when the item is deeper than one row.
        const bool wide = rr < d;
        const double dd = wide ? d + G : d, r2 = wide ? rr + G : rr;
        if (r2 != 0) fDepthInRows = Round16(dd / r2);
    }
}

int32 CAd::Place(CIssue* issue)
{
    Utils<ITarnDocUtils> tk;
    CNRCImportContext* context = GetCurrentNRCImportContext();
    if (!issue || !tk || !context) return 0;
    const UIDRef doc = issue->GetTargetDocument();
    IDataBase* db = doc.GetDataBase();
    InterfacePtr<IPageList> pages(db ? static_cast<IPageList*>(db->Instantiate(doc.GetUID(), IPageList::kDefaultIID))
                                     : nullptr);
    // Pages are 1-based: page 0 or one beyond the document has nowhere to go.
    if (!pages || !fHasRect || fPage < 1 || fPage > pages->GetPageCount()) return 0;
    // The page list counts from 0 while fPage counts from 1, so page 1 becomes index 0. The range
    // check above keeps the index inside the document.
    const int32 index = fPage - 1;
    fTargetPage = int16(index);
    const PMRect rect = GetRect();
    const PMPoint topLeft = rect.LeftTop(), bottomRight(rect.Right(), rect.Bottom());

    CKLVLayerMgr* layers = context->GetLayerMgr();
    const bool adLayer = context->LayerFlags[0] != 0;
    // The target layer has to be set before the frame is made, because the toolkit puts new items
    // on it.
    if (adLayer) ActivateAdLayer(layers);

    UIDRef frame;
    if (fTextItem) {
        UID story = kInvalidUID;
        frame = tk->CreateTextFrame(rect, index, &story);
    } else if (tk->CreateRectangleFrame(index, rect, &frame) != 0) {
        frame = UIDRef();
    }
    // A frame the host refuses leaves the ad out whole, with the host's reason.
    if (!frame.IsValid()) {
        PMString what("ad \"", PMString::kDontTranslateDuringCall);
        what.Append(Text(fName));
        what.Append(PMString("\" on page ", PMString::kDontTranslateDuringCall));
        what.AppendNumber(fPage);
        ImportReportHelper::LeftOut(what);
    }
    // Clears the error a refused frame may have left, so that the steps below start from success.
    // The same is done before and after the script labels.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);

    int16 linked = 0;
    if (frame.IsValid()) {
        WDXItemRecord record;
        record.mode = 0;
        InterfacePtr<IGeometry> geometry(static_cast<IGeometry*>(
            frame.GetDataBase()->Instantiate(frame.GetUID(), IGeometry::kDefaultIID)));
        if (geometry) {
            // The bounding box is in the frame's own coordinates, so it is moved to pasteboard
            // coordinates before the record takes its edges.
            PMRect b = geometry->GetPathBoundingBox();
            TransformInnerRectToPasteboard(geometry, &b);
            record.left = b.Left();
            record.top = b.Top();
            record.right = b.Right();
            record.bottom = b.Bottom();
        }
        WDXHelper().Apply(UIDList(frame), record);
        fFrame = frame;
        // The style goes on while the frame is still empty. PlaceContent then passes -1 in place
        // of the context's image fitting whenever object styles are in use.
        if (context->UseObjectStyle && !context->ObjectStyleName.IsEmpty())
            ApplyObjectStyleThroughSelection(frame, context->ObjectStyleName);
        linked = PlaceContent(frame);
        // Has to follow PlaceContent, which sets the file outcome that the report counts.
        ReportPlaced();
    }
    // Comes after the content because the linked result picks which of the two sets of info box
    // options applies.
    if (frame.IsValid()) PlaceInfoBoxFor(linked != 0, topLeft, bottomRight);

    // The target layer outlives this item, so it is set again at the end: to the Ad layer when
    // that option is on, otherwise to the default layer, which is looked up anew.
    if (adLayer) {
        ActivateAdLayer(layers);
    } else if (layers) {
        tk->GetDefaultLayer(&layers->DefaultLayer);
        tk->SetTargetLayer(layers->DefaultLayer);
    }
    context->CountPlacedItem();

    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    // Written after the info box step because the labels take the info box reference as well as
    // the frame.
    if (frame.IsValid()) {
        // The ID is an unsigned 32-bit number.
        const PMString id = Text(std::to_string(fID));
        WriteAdScriptLabels(frame, Text(fName), GetFilePath(), fInfoBox, id, PMString(), kFalse, kFalse, kFalse);
    }
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return 0;
}

void CAd::ReportPlaced() const
{
    // A liner's text file counts as its artwork, as a display ad's picture does.
    ImportReportHelper::Add(IImportReport::kAdsPlaced);
    // Each placed item adds to exactly one of the three artwork counts. Inline text never looks
    // for a file, so its outcome stays kNone and it counts as being without artwork.
    ImportReportHelper::Add(fFileOutcome == FileOutcome::kFound     ? IImportReport::kAdsWithArtwork
                            : fFileOutcome == FileOutcome::kMissing ? IImportReport::kAdsMissingArtwork
                                                                    : IImportReport::kAdsWithoutArtwork);
    if (fFileOutcome == FileOutcome::kMissing) ImportReportHelper::MissingArtwork(Text(fName), GetFilePath());
}

void CAd::PlaceInfoBoxFor(bool linked, const PMPoint& topLeft, const PMPoint& bottomRight)
{
    CNRCImportContext* context = GetCurrentNRCImportContext();
    Utils<ITarnDocUtils> tk;
    if (!context || !tk) return;
    if (!(linked ? context->InfoBoxForLinked : context->InfoBoxForUnlinked)) return;
    UIDRef box;
    MakeInfoBox(box, topLeft, bottomRight);
    if (!box.IsValid()) return;
    ImportReportHelper::Add(IImportReport::kInfoBoxes);
    // The linked and unlinked cases have separate switches both for making the box and for keeping
    // it out of print. Grouping comes last, once the box has its nonprinting setting.
    if (linked ? context->InfoBoxFlagLinked : context->InfoBoxFlagUnlinked) tk->SetNonprinting(box.GetUID(), 1);
    if (context->GetFlag(CNRCImportContext::kGroupInfoBox) && fFrame.IsValid())
        tk->GroupItems(UIDList(fFrame), box);
}

int16 CAd::PlaceContent(const UIDRef& frame)
{
    CNRCImportContext* context = GetCurrentNRCImportContext();
    Utils<ITarnDocUtils> tk;
    if (!context || !tk) return 0;
    if (HasInlineText()) {
        // The record's own text, with or without a file path.
        return WriteTaggedTextFile(fInlineText, 0, int32(fInlineText.size()), frame) == 0 ? 1 : 0;
    }
    if (fFilePath.empty()) return 0;
    PMString path = GetFilePath();
    // A path of a single character is treated like no path at all: nothing is looked up and the
    // outcome stays kNone.
    if (path.CharCount() < 2) return 0;
    IDFile file = FileUtils::PMStringToIDFile(path);
    bool exists = FileUtils::DoesFileExist(file) && !FileUtils::IsDirectory(file);
    fFileOutcome = exists ? FileOutcome::kFound : FileOutcome::kMissing;
    // The text frames made for text items take their text from the file; other frames the file itself.
    if (exists && fTextItem) return PlaceTextSlice(frame) ? 1 : 0;
    if (!exists && context->GetFlag(CNRCImportContext::kPromptMissingFiles)) {
        // The count lives in the import context and so runs across items. The first missing file
        // goes straight to the link prompt; the second first asks whether to stop asking. That
        // question isn't repeated, so its answer holds for the third and later files too, and once
        // asking has stopped they are left unlinked without a prompt.
        context->SetMissingFileCount(context->GetMissingFileCount() + 1);
        if (context->GetMissingFileCount() == 2)
            context->SetStopPrompting(AskTooManyLinks() == plexa::prompt::kStopAsking ? 1 : 0);
        IDFile chosen;
        if (!context->GetStopPrompting() && PromptForMissingLink(chosen, path, path) == plexa::prompt::kLinkChosen) {
            InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(chosen));
            // CheckImportableFile answers true when no provider can import the file.
            if (CheckImportableFile(stream))
                ShowImportAlert(PMString("0x15a300kImportErrorPlacing"), plexa::prompt::kErrorAlert);
            file = chosen;
            exists = FileUtils::DoesFileExist(file) && !FileUtils::IsDirectory(file);
            // A replacement picked by the user turns the outcome from missing to found, so the
            // report counts the item as having artwork.
            if (exists) fFileOutcome = FileOutcome::kFound;
        }
    }
    if (!exists) return 0;
    UIDRef item;
    const int16 fit = context->UseObjectStyle ? int16(-1) : context->ImageFitting;
    tk->PlaceFile(frame, file, &item, fit, FourChar("cAd "));
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    // Success is judged by whether the toolkit handed back a placed item, since the global error
    // has just been cleared.
    return item.GetUID().IsValid() ? 1 : 0;
}

bool CAd::CheckImportableFile(IPMStream* stream)
{
    if (!stream) return true;
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IServiceRegistry> services(session, IServiceRegistry::kDefaultIID);
    if (!services) return true;
    for (int32 n = 0; n < services->GetServiceProviderCount(host::kImportProviderService); ++n) {
        InterfacePtr<IPMUnknown> provider(services->QueryNthServiceProvider(host::kImportProviderService, n));
        InterfacePtr<IImportProvider> import(provider, host::IID_IIMPORTPROVIDER);
        if (!import) continue;
        // Each provider may read from the stream or leave it in a failed state, so it is reset and
        // rewound before the next one looks. If the rewind fails, the search ends and the file
        // counts as not importable. Only the answer 2 accepts the file; lower answers move on to
        // the next provider.
        stream->SetStreamState(kStreamStateGood);
        stream->Seek(0, kSeekFromStart);
        if (stream->GetStreamState() != kStreamStateGood) break;
        if (import->CanImportStream(stream) == 2) return false;
    }
    return true;
}

bool CAd::PlaceTextSlice(const UIDRef& frame)
{
    CNRCImportContext* context = GetCurrentNRCImportContext();
    if (!context || fSliceSize == -1 || fFilePath.empty()) return false;
    PString255 path;
    path.Assign(reinterpret_cast<const uint8*>(fFilePath.data()), uint8(std::min(fFilePath.size(), kMaxPath)));
    PortFile& shared = context->GetTextFile();
    // The context's text file stays open between items, so a run of liners cut from one file opens
    // it only once. For a different path, the item's own file object first tests whether it can be
    // opened, and a failed test returns before the shared file is touched.
    if (shared.GetState() != PortFile::kOpen || shared.GetPath().Compare(path) != 0) {
        if (!fOwnFile.CanOpen(&path)) return false;
        if (shared.Open(&path, PortFile::kModeRead, FourChar("????")) != 0) return false;
    }
    // Only the bytes of the slice that the file holds are read, and only those reach the story.
    const int64 length = TaggedTextFileLength(fFilePath);
    if (fSliceSize <= 0 || length < 0) return false;
    if (fSliceOffset < 0 || fSliceOffset >= length) {
        SayShortSlice(length, 0);
        return false;
    }
    // Limits the slice to what the file holds. For a 1000-byte file, offset 900 and size 300 give
    // 100 bytes, and the shortfall is logged; offset 1000 is already outside and places nothing.
    // The 64-bit minimum is at most fSliceSize, so it fits an int32.
    const int32 wanted = int32(std::min<int64>(fSliceSize, length - fSliceOffset));
    if (wanted < fSliceSize) SayShortSlice(length, wanted);
    if (shared.Seek(fSliceOffset, 1)) return false;
    std::string buffer(size_t(wanted), '\0');
    const int32 got = shared.Read(buffer.data(), wanted);
    if (got <= 0) return false;
    // The read may return fewer bytes than asked for; trimming keeps the unread zero padding out
    // of the story.
    buffer.resize(size_t(got));
    return WriteTaggedTextFile(buffer, 0, got, frame) == 0;
}

void CAd::SayShortSlice(int64 fileLength, int32 placed) const
{
    auto plain = [](const std::string& utf8) { return PMString(utf8.c_str(), PMString::kDontTranslateDuringCall); };
    PMString text = plain("The text slice of \"");
    text.Append(Text(fName));
    // A placed count of 0 selects the wording for a slice that starts outside the file; any larger
    // count selects the one for a slice that is cut short.
    text.Append(plain("\" (offset " + std::to_string(fSliceOffset) + ", " + std::to_string(fSliceSize) + " bytes) " +
                      (placed > 0 ? "runs past the end of " : "starts outside ")));
    text.Append(GetFilePath());
    text.Append(plain(" (" + std::to_string(fileLength) + " bytes): " +
                      (placed > 0 ? "its first " + std::to_string(placed) + (placed == 1 ? " byte is" : " bytes are") +
                                        " placed."
                                  : std::string("nothing is placed."))));
    text.SetTranslatable(kFalse);
    std::fprintf(stderr, "%s\n", text.GetUTF8String().c_str());
    // The line break is added only now, because the output to standard error supplies its own.
    text.Append(plain("\n"));
    WriteImportLog(text);
}

int16 ApplyObjectStyleThroughSelection(const UIDRef& frame, const PMString& style)
{
    // This host applies object styles through its object-style facility (service 386), not
    // through a selection; the style that the front document lacks is "[None]".
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IServiceRegistry> services(session, IServiceRegistry::kDefaultIID);
    if (!services || !frame.GetUID().IsValid()) return 0;
    for (int32 n = 0; n < services->GetServiceProviderCount(host::kObjectStyleService); ++n) {
        InterfacePtr<IPMUnknown> provider(services->QueryNthServiceProvider(host::kObjectStyleService, n));
        // Several providers may be registered for this service, so the search goes on until one
        // has the class of the apply facility. If none does, the function answers 0 and the frame
        // is left unstyled.
        if (!provider || ::GetClass(provider) != host::kObjectStyleApplyFacilityBoss) continue;
        InterfacePtr<IObjectStyleApplyFacility> apply(provider, IObjectStyleApplyFacility::kDefaultIID);
        if (!apply) return 0;
        Utils<ILayoutUtils> layout;
        const UIDRef front = layout ? layout->GetFrontDocument() : UIDRef();
        PMString name = style;
        IDataBase* db = front.GetDataBase();
        InterfacePtr<IDocument> document(db ? static_cast<IDocument*>(db->Instantiate(front.GetUID(), IDocument::kDefaultIID))
                                            : nullptr);
        const UIDRef workspace = document ? document->GetDocWorkSpace() : UIDRef();
        InterfacePtr<IStyleGroupManager> styles(workspace.IsValid() ? static_cast<IStyleGroupManager*>(
                                                    workspace.GetDataBase()->Instantiate(workspace.GetUID(),
                                                                                         host::IID_IOBJECTSTYLEGROUP))
                                                                    : nullptr);
        // The name is checked in the front document's style group. Without a front document or a
        // style manager there is nothing to check it against, and "[None]" is applied as well.
        if (!styles || !styles->FindByName(style).IsValid()) name = PMString("[None]", PMString::kDontTranslateDuringCall);
        const ErrorCode err = apply->ApplyObjectStyleByName(UIDList(frame), name, kTrue, kFalse);
        // The error is returned to the caller but removed from the global state, so a failed style
        // doesn't carry over into placing the content.
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        return int16(err);
    }
    return 0;
}
