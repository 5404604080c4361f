// The item walk of a classified import: the items of the imported pages, kind by kind,
// through the page index.
#include <algorithm>
#include <cstdio>
#include <string>

#include "classified/importer/CNRCFileImporter.h"
#include "classified/importer/CNRCImportContext.h"
#include "classified/placement/CAd.h"
#include "classified/reader/CIssue.h"
#include "classified/records/CRSaveReg.h"
#include "classified/records/CRecord.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/CPageRange.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/ImportReportHelper.h"
#include "core/doctools/Prompts.h"
#include "core/klvfile/KLVStream.h"
#include "host/app/Session.h"
#include "host/app/ProgressBar.h"

namespace {
// Capacity handed to the CRecord of each item that importItem reads.
constexpr int32 kItemCapacity = 80;

// The value is taken only when the field is there and comes back exactly four bytes long. On
// failure the caller's variable keeps what it held, so callers preset it.
bool FetchLong(CRecord& r, int32 tag, int32& value)
{
    int32 v = 0, type = FourChar("long"), size = 4;
    if (r.GetField(tag, type, size, &v, true) != kCRecOK || size != 4) return false;
    value = v;
    return true;
}

// 'piPD' of the record; true when absent.
bool CompositeFlag(CRecord& r, bool& present)
{
    // An absent field and one of another size are treated alike: present is false and the result
    // true. Of a field that is there only the lowest bit counts, so 1 and 3 give true, 0 and 2
    // false.
    uint8 on = 0;
    int32 type = FourChar("bool"), size = 1;
    present = r.GetField(FourChar("piPD"), type, size, &on, false) == kCRecOK && size == 1;
    return present ? (on & 1) != 0 : true;
}
}  // namespace

// Files the item's frame under its story, one list per story, so that the pieces of a broken item
// end up together. An item without segment data leaves both the lists and their order alone.
void CIssue::AddBreakable(std::vector<CBreakablesList>& pieces, CAd* item)
{
    CRecord* r = item ? item->GetRecord() : nullptr;
    if (!r) return;
    int32 segment = 0, story = 0;
    // A non-zero segment number makes this a later piece, which names its story in 'pSId'.
    // Otherwise a 'pSg@' of whatever type or size marks the first piece: it becomes segment 0 and
    // its own 'ID  ' is the story.
    if (FetchLong(*r, FourChar("pSg#"), segment) && segment != 0) {
        if (!FetchLong(*r, FourChar("pSId"), story)) return;
    } else if (r->GetFieldSize(FourChar("pSg@")) > 0 || r->GetTraveller(FourChar("pSg@")) != 0 ||
               [&] { int32 t = kRecTypeAny, s = 0; return r->GetField(FourChar("pSg@"), t, s, nullptr, false) != kCRecNoSuchField; }()) {
        segment = 0;
        if (!FetchLong(*r, FourChar("ID  "), story)) return;
    } else {
        return;
    }
    // Only the low 21 bits identify the story, so 0x200005 and 5 fall into the same list.
    const int32 id = story & 0x1FFFFF;
    auto it = std::find_if(pieces.begin(), pieces.end(), [id](CBreakablesList& l) { return l.GetStoryId() == id; });
    if (it == pieces.end()) it = pieces.insert(pieces.end(), CBreakablesList(id));
    it->Pieces().push_back(CBreakables{segment, item->GetFrame()});
}

// An item starts with 4 bytes that are passed over, a 4-byte length n and n more bytes; the record
// image follows. The length must fit before end: with the item at 100 and end at 140 the position
// is 108 after the length, so n may be 32 at most. On false the stream can stand anywhere in the
// head.
bool SkipNRCItemHead(KLVStream& in, int64 end)
{
    int32 n = 0;
    return in.Skip(4) && in.ReadInt32(n) && n >= 0 && n <= end - in.Position() && in.Skip(n);
}

// Reads the image after the head and tells the caller how to go on: kRead and kDamaged leave the
// stream behind the image, kLost leaves it at no usable place, so the caller has to seek.
NRCItemRead ReadNRCItemImage(KLVStream& in, IPMStream* stream, CRecord& record, int64 end)
{
    const int64 imageStart = in.Position();
    // The record reads from the stream that in wraps, so in.Position() shows where the image
    // ended. An image that ran past end has used bytes of the next page's items and counts as
    // lost, even though the record itself was read.
    if (record.ReadFromStream(stream) == kCRecOK) return in.Position() <= end ? NRCItemRead::kRead : NRCItemRead::kLost;
    // A damaged image: the walk goes on after it when its length is readable and ends in time.
    int16 magic = 0;
    int32 length = 0;
    // The image is measured again from its start: 2 bytes of magic, 4 of length, then the data. An
    // image at 200 with length 50 ends at 256, and is skipped only when end is 256 or more.
    if (!in.SeekTo(imageStart) || !in.ReadInt16(magic) || !in.ReadInt32(length) || length < 0 ||
        length > end - in.Position() || !in.Skip(length))
        return NRCItemRead::kLost;
    return NRCItemRead::kDamaged;
}

namespace {
// "liners of page 1 (C1), offsets A to B": the kind, the pages and the bytes, for the log and
// the import report.
std::string UnreadSpanText(int16 kind, const NRCPageSpan& lost)
{
    // Indexed by the kind number, so the order of the names must follow the kNRCKind constants.
    static const char* const kKindNames[kNRCKindCount] = {"display ads", "liners", "headers", "fillers", "line rules"};
    CNRCImportContext* context = GetCurrentNRCImportContext();
    auto page = [context](int32 p) {
        std::string text = std::to_string(p);
        if (context) text += " (" + context->GetPageName(int16(p)).GetUTF8String() + ")";
        return text;
    };
    const std::string pages = lost.firstPage == lost.lastPage
                                  ? "page " + page(lost.firstPage)
                                  : "pages " + page(lost.firstPage) + " to " + page(lost.lastPage);
    return std::string(kind >= 0 && kind < kNRCKindCount ? kKindNames[kind] : "items") + " of " + pages +
           ", offsets " + std::to_string(lost.start) + " to " + std::to_string(lost.end);
}
}  // namespace

// Reports a whole stretch of a kind that cannot be tied to single pages, hence the first and last
// page of the index. Unlike ItemsLost it leaves fUnreadableItems alone, so the closing alert of
// ImportPages does not include it.
void CIssue::ItemsNotFound(int16 kind, const NRCSpan& bytes, const char* why)
{
    const std::string what =
        UnreadSpanText(kind, NRCPageSpan{fIndexFirstPage, fIndexLastPage, bytes.start, bytes.end});
    const std::string text = "The " + what + " of the classified file could not be read: " + why + ".";
    WriteImportLog((text + "\n").c_str());
    std::fprintf(stderr, "%s\n", text.c_str());
    ImportReportHelper::AddUnreadItems(what);
}

// Counts one unreadable item for the whole stretch, because how many items follow the damaged one
// is not known.
void CIssue::ItemsLost(int16 kind, const NRCPageSpan& lost)
{
    ++fUnreadableItems;
    const std::string what = UnreadSpanText(kind, lost);
    const std::string text = "The " + what + " of the classified file could not be read: the item at offset " +
                             std::to_string(lost.start) + " is damaged and the items after it there cannot be found.";
    WriteImportLog((text + "\n").c_str());
    std::fprintf(stderr, "%s\n", text.c_str());
    ImportReportHelper::AddUnreadItems(what);
}

// Walks the file's chunks in file order, but takes each kind's items from the byte span the page
// index gives for it. Returns -1 when the setup, a chunk header or a seek fails; items placed up
// to then stay. A cancelled import returns 0.
int32 CIssue::ImportPages(IPMStream* stream)
{
    CNRCImportContext* context = GetCurrentNRCImportContext();
    Utils<ITarnDocUtils> tk;
    if (!stream || !context || !tk) return -1;
    const int16 savedKind = context->GetCurrentKind();
    fUnreadableItems = 0;
    // One registry serves the records of all kinds, line rules included, so it is filled before
    // the first record is read and lives until the walk ends.
    CRSaveReg registry;
    RegisterSkippedLists(registry);
    KLVStream in(stream);
    int32 chunkCount = 0;
    // Each chunk takes at least 8 bytes, its tag and its length, so a count the file has no room
    // for is refused here.
    if (!in.ReadInt32(chunkCount) || !in.RequireCount(chunkCount, 8)) return -1;
    NRCSpan spans[kNRCKindCount];
    // The chunk loop reads its first tag where the stream stands after this call, which therefore
    // has to be right behind the chunk count.
    if (ReadPageIndex(stream, spans) != 0) return -1;

    const CPageRange* range = context->GetPageRange();
    // The composite-page mode: the pages' composites first.
    if (context->ImportView == 1 && range) {
        // With matching page numbers a range that starts at page 5 gives an offset of 4. The
        // fields and the range must be set before PlaceComposites, and the composites placed
        // before the walk, which asks for their status item by item.
        const bool match = context->GetFlag(CNRCImportContext::kMatchPageNumbers);
        fComposite.PageOffset = int16(match ? range->GetFirstPage() - 1 : range->GetMinPage());
        fComposite.HighestPage = int16(range->GetMaxPage());
        fComposite.MatchPageNumbers = match ? 1 : 0;
        fComposite.CompositeMode = context->ImportView;
        fComposite.FilterPages();
        fComposite.SetRangeEntries(*range);
        fComposite.CompositeFolder = context->CompositeFolder;
        fComposite.PlaceComposites(fTargetDocument, tk->GetTargetLayer());
    }
    // The bar starts one below the first page: pages 5 to 8 run from 4 to 8, so the first page
    // already shows as a step.
    RangeProgressBar bar(PMString("0x15a300kImportProcessing"), range ? range->GetFirstPage() - 1 : 0,
                         range ? range->GetLastPage() : 0, kTrue, kTrue);
    bool rulesSeen = false, cancelled = false;
    bool walked[kNRCKindCount] = {};
    int32 result = 0;

    // One item at the stream's position, whose image ends by `end` (where the next page's
    // items begin). kLost when the item cannot be read and where the next one begins is not known.
    enum class Step { kNext, kLost, kCancelled };
    auto importItem = [&](int64 end) -> Step {
        CAd ad(tk->GetTargetLayer());
        if (!SkipNRCItemHead(in, end)) return Step::kLost;
        CRecord record(kItemCapacity);
        record.SetSaveRegistry(&registry);
        // A cancel here leaves the stream inside the item, which does no harm because the chunk
        // loop seeks to the chunk's end by absolute offset.
        if (bar.WasCancelled()) return Step::kCancelled;
        const NRCItemRead read = ReadNRCItemImage(in, stream, record, end);
        if (read == NRCItemRead::kLost) return Step::kLost;
        if (read == NRCItemRead::kDamaged) {
            // The item is left out; the walk goes on after its image.
            ++fUnreadableItems;
            return Step::kNext;
        }
        if (ad.ReadRecord(&record, this) == 0) {
            const int16 page = ad.GetPage();
            bar.SetPosition(page);
            PMString task("0x15a300kImportPageNumber");
            task.Translate();
            task.AppendNumber(page);
            task.SetTranslatable(kFalse);
            bar.SetTaskText(task, 1);
            // An item outside the range has been read in full but is not placed.
            if (range && range->Contains(page)) {
                int32 target = 0;
                const bool mapped = MapIssuePage(page, target);
                if (context->ImportView == 1) {
                    bool present = false;
                    const bool flag = CompositeFlag(record, present);
                    ad.SetTargetPage(int16(target));
                    // The composite shows the page's items that it holds.
                    const int16 status = fComposite.GetStatus(page);
                    // Once the page's composite is placed, an item with 'piPD' set is left out,
                    // since the composite shows it; one with the flag clear or without the field
                    // is placed on top.
                    if (fComposite.GetFileName(page).IsEmpty() || !present || status == CPageComposite::kNoComposite ||
                        (status == CPageComposite::kPlaced && !flag)) {
                        if (mapped) ad.SetPage(int16(target));
                        ad.Place(this);
                    }
                } else if (context->ImportView == 0) {
                    if (mapped) ad.SetPage(int16(target));
                    ad.SetTargetPage(int16(target));
                    ad.Place(this);
                }
            }
        } else {
            ++fUnreadableItems;
        }
        // Runs for items that were not placed too, and has to run here, while ad and its record
        // still exist.
        AddBreakable(ad.IsTextItem() ? fTextPieces : fGraphicPieces, &ad);
        return Step::kNext;
    };

    for (int32 c = 0; c < chunkCount && !cancelled; ++c) {
        int32 tag = 0, length = 0;
        if (!in.ReadInt32(tag) || !in.ReadInt32(length) || !in.Require(length)) {
            result = -1;
            break;
        }
        // The walk below jumps to offsets from the page index, so the chunk's own start is kept to
        // find the next chunk.
        const int64 bodyStart = in.Position();
        const int16 kind = NRCKindOfTag(tag);
        if (kind >= 0 && kind < kNRCKindLineRule) context->SetCurrentKind(kind);
        if (kind == kNRCKindLineRule) rulesSeen = true;
        if (kind >= 0) {
            walked[kind] = true;
            // A chunk that holds items the page index cannot place: none of them is found.
            if (!fIndexHasTable[kind] && length > 0)
                ItemsNotFound(kind, NRCSpan{bodyStart, bodyStart + length}, "the page index has no table of them");
        }
        if (kind >= 0 && !spans[kind].IsEmpty()) {
            const NRCSpan& span = spans[kind];
            if (!in.SeekTo(span.start)) {
                result = -1;
                break;
            }
            if (kind == kNRCKindLineRule) {
                if (bar.WasCancelled()) break;
                PlaceLineRules(span, stream, registry);
            } else {
                while (in.Position() < span.end) {
                    const NRCPageSpan page = PageSpanAt(kind, in.Position(), span);
                    // What is lost starts at this item, not at the page's first one, since the
                    // items before it have been read.
                    const NRCPageSpan item{page.firstPage, page.lastPage, in.Position(), page.end};
                    const Step step = importItem(page.end);
                    if (step == Step::kCancelled) {
                        cancelled = true;
                        break;
                    }
                    if (step == Step::kLost) {
                        // The items after it on its page cannot be found: the next page's are.
                        ItemsLost(kind, item);
                        // With a page ending at 900 in a span ending at 2000, an item lost at 700
                        // gives up 700 to 900 and the walk resumes at 900. On the span's last page
                        // the kind is finished.
                        if (page.end >= span.end || !in.SeekTo(page.end)) break;
                    }
                }
            }
        }
        // Chunks with an unknown tag or an empty span are passed over by this same seek.
        if (!in.SeekTo(bodyStart + length)) {
            result = -1;
            break;
        }
    }
    // The walk changed the context's kind chunk by chunk; the caller gets back the one it had.
    context->SetCurrentKind(savedKind);
    // Items the page index places in the file, of a kind whose chunk the walk never met.
    if (result == 0 && !cancelled)
        for (int16 k = 0; k < kNRCKindCount; ++k)
            if (!walked[k] && !spans[k].IsEmpty()) ItemsNotFound(k, spans[k], "the file has no chunk of them");
    if (!rulesSeen)
        ShowImportAlert(PMString("0x15a300kNeverFoundLineRulesStr"), plexa::prompt::kWarningAlert);
    // The sum of damaged images, records that ReadRecord refused and lost stretches, each stretch
    // counting as one.
    if (fUnreadableItems > 0) {
        PMString message;
        message.AppendNumber(fUnreadableItems);
        message.Append(PMString(fUnreadableItems == 1 ? " item of the classified file could not be read and was not placed."
                                                      : " items of the classified file could not be read and were not placed.",
                                PMString::kDontTranslateDuringCall));
        message.SetTranslatable(kFalse);
        ShowImportAlert(message, plexa::prompt::kWarningAlert);
    }
    return result;
}
