/*
 * Walks the edition records of a layout file, then the sections and pages below them.
 * CPreEditionList and CKLVEdition share the count and head readers: the first visits every
 * edition, the second hops to one and reads on through its geometry. ReadSectionLists goes on from
 * there, down through ReadPageObjectList to ReadPageObject. Each step wraps the same IPMStream in
 * its own KLVStream, so all depend on one shared position and on every record being passed to its
 * exact end.
 */
#include "core/klvfile/CKLVEditionAndSections.h"

#include <cmath>

#include "core/doctools/ITarnDocUtils.h"
#include "core/klvfile/CKLVDataBlob.h"
#include "core/klvfile/CMetaDataList.h"
#include "core/klvfile/KLVStream.h"
#include "host/app/Session.h"

namespace {

constexpr int32 kMinPageEntryBytes = 12 + 4 + 4 + 4;  // skipped, flag, skipped, empty folio
// Two skipped runs, the page count and the trailer count: 72 bytes for a section without pages.
constexpr int32 kMinSectionBytes = 4 + 64 + 2 + 2;
// Counts only what is there when flagA and countE are 0, so the optional parts add nothing: 162
// bytes.
constexpr int32 kMinPageObjectBytes = 36 + 6 * 4 + 34 + 4 + 16 + 40 + 4 + 4;

// The part of an edition that both edition readers read: everything before the 98 bytes
// that precede the geometry block.
struct EditionHead {
    int32 next = 0;
    int32 key = 0;
    PMString name;
    int16 pageCount = 0;
    std::vector<int64> folioPositions;
};

bool ReadEditionHead(KLVStream& in, EditionHead& head)
{
    if (!in.ReadInt32(head.next) || !in.ReadInt32(head.key) || !klv::ReadStringBlob(in, head.name) ||
        !in.SkipBlob() || !in.SkipBlob() || !in.ReadInt16(head.pageCount) ||
        !in.RequireCount(head.pageCount, kMinPageEntryBytes))
        return false;
    for (int32 j = 0; j < head.pageCount; ++j) {
        int32 flag = 0;
        if (!in.Skip(12) || !in.ReadInt32(flag) || !in.Skip(4)) return false;
        // Noted before the blob is passed, so the position is that of the folio's length field and
        // a later reader can seek straight to it.
        head.folioPositions.push_back(in.Position());
        if (!in.SkipBlob()) return false;
        // A nonzero flag means that a second blob follows the folio.
        if (flag != 0 && !in.SkipBlob()) return false;
    }
    return true;
}

// Editions only ever follow each other: the next one starts at or after what was read of this one.
bool SeekToNextEdition(KLVStream& in, const EditionHead& head)
{
    // Refusing a step back keeps a damaged offset from sending the walk round in circles: with 620
    // bytes read, a next offset of 500 fails.
    if (int64(head.next) < in.Position()) return in.Fail();
    return in.SeekTo(head.next);
}

// int32 not used, int32 edition count.
bool ReadEditionCount(KLVStream& in, int32& count)
{
    int32 unused = 0;
    return in.ReadInt32(unused) && in.ReadInt32(count) && in.RequireCount(count, klv::kMinEditionBytes);
}

}  // namespace

// ---- Edition list ----

CPreEditionList::CPreEditionList(IPMStream* stream)
{
    KLVStream in(stream);
    int32 count = 0;
    if (!ReadEditionCount(in, count)) return;
    for (int32 i = 0; i < count; ++i) {
        // Made anew for each edition, because ReadEditionHead appends to folioPositions and the
        // vector is moved out below.
        EditionHead head;
        if (!ReadEditionHead(in, head)) {
            fItems.clear();
            return;
        }
        fItems.push_back(std::make_unique<CKLVPreEdition>(head.key, head.name, stream,
                                                          std::move(head.folioPositions), head.pageCount));
        // The seek also passes the 98 bytes and the geometry block, which are not read here. The
        // last edition's next offset is not followed, so its value does not matter.
        if (i + 1 < count && !SeekToNextEdition(in, head)) {
            fItems.clear();
            return;
        }
    }
    fValid = true;
}

const CKLVPreEdition* CPreEditionList::Item(int32 index) const
{
    return index >= 1 && index <= Count() ? fItems[size_t(index - 1)].get() : nullptr;
}

// ---- Edition ----

CKLVEdition::CKLVEdition(IPMStream* stream, int32 number)
{
    KLVStream in(stream);
    int32 count = 0;
    if (!ReadEditionCount(in, count) || count <= 0) return;
    fNumber = number <= 0 ? 1 : number > count ? count : number;
    // Earlier editions are passed by their next-edition offsets, which only lead forward.
    for (int32 i = 1; i < fNumber; ++i) {
        const int64 start = in.Position();
        int32 next = 0;
        if (!in.ReadInt32(next)) return;
        // The body of a passed edition is not read, so the offset can only be compared with the
        // record's start. That is looser than SeekToNextEdition but still makes each hop go
        // forward.
        if (int64(next) <= start) return;
        if (!in.SeekTo(next)) return;
    }
    EditionHead head;
    if (!ReadEditionHead(in, head) || !in.Skip(98)) return;
    fKey = head.key;
    fName = head.name;
    // The block is three 16-bit values, 16 skipped bytes and eight 16.16 values: 6 + 16 + 32 = 54,
    // which is kGeometrySize. The page count kept is the one from this block, not head.pageCount.
    // The field order in the loop is the file's order, with margins running top, right, bottom,
    // left.
    if (!in.ReadInt16(fPageCount) || !in.ReadInt16(fHorizontalUnit) || !in.ReadInt16(fVerticalUnit) ||
        !in.Skip(16))
        return;
    for (int32* field : {&fPageWidth, &fPageHeight, &fGutter, &fColumns, &fTopMargin, &fRightMargin,
                         &fBottomMargin, &fLeftMargin})
        if (!in.ReadInt32(*field)) return;
    fValid = true;
}

PMRect CKLVEdition::GetMarginRect() const
{
    // The rect only carries four distances from the page edges; it is not an area on the page.
    return PMRect(GetLeftMargin(), GetTopMargin(), GetRightMargin(), GetBottomMargin());
}

bool CKLVEdition::MatchesDocumentPageSize(IPMUnknown* document) const
{
    Utils<ITarnDocUtils> toolkit;
    PMReal width = 0, height = 0;
    if (!document || !toolkit || toolkit->GetFirstPageSize(document, &width, &height) != kSuccess) return false;
    // One 16.16 step is about 1.5e-5 points, far above the tolerance, so only rounding noise is
    // forgiven and a page one step wider does not match.
    return std::fabs(GetPageWidth() - width) < 1e-8 && std::fabs(GetPageHeight() - height) < 1e-8;
}

PMReal CKLVEdition::GetColumnWidth() const
{
    PMReal columns = GetColumnCount();
    if (!(columns > 0)) return 0;
    // A 612-point page with 36-point side margins, a 12-point gutter and 3 columns gives (612 - 72
    // - 24) / 3 = 172.
    return (GetPageWidth() - GetRightMargin() - GetLeftMargin() - GetGutter() * (columns - 1)) / columns;
}

// ---- Sections ----

const CKLVPageObject* CKLVPageObjectList::Get(int32 index) const
{
    return index >= 0 && index < Count() ? fPages[size_t(index)].get() : nullptr;
}

const CKLVPageObjectList* CKLVSectionList::Get(int32 index) const
{
    return index >= 0 && index < Count() ? fSections[size_t(index)].get() : nullptr;
}

int32 CKLVSectionList::CountPageObjects() const
{
    int32 n = 0;
    for (const auto& s : fSections) n += s->Count();
    return n;
}

std::unique_ptr<CKLVPageObject> ReadPageObject(IPMStream* stream)
{
    KLVStream in(stream);
    PMReal gutter = 0, columns = 0, top = 0, right = 0, bottom = 0, left = 0;
    int32 flagA = 0;
    // Margins are stored top, right, bottom, left and are put into PMRect order only when the
    // object is built.
    if (!in.Skip(36) || !in.ReadFixed(gutter) || !in.ReadFixed(columns) || !in.ReadFixed(top) ||
        !in.ReadFixed(right) || !in.ReadFixed(bottom) || !in.ReadFixed(left) || !in.Skip(34) ||
        !in.ReadInt32(flagA) || !in.Skip(16) || !in.Skip(40))
        return nullptr;
    if (flagA != 0) {
        // This list is read just to move the shared stream past it; its content is dropped. Three
        // optional parts follow, each led by its own flag, and a wrong skip in one would shift the
        // final metadata list that holds the folio.
        CMetaDataList inner(stream);
        if (!inner.IsValid()) return nullptr;
        int32 flag = 0, n = 0;
        if (!in.ReadInt32(flag)) return nullptr;
        // The count is a 32-bit value from the file, so the product is widened to 64 bits before
        // it can overflow.
        if (flag != 0 && (!in.Skip(1) || !in.ReadInt32(n) || !in.Skip(int64(n) * 17))) return nullptr;
        if (!in.ReadInt32(flag)) return nullptr;
        if (flag != 0 && (!in.ReadInt32(n) || !in.Skip(int64(n) * 33))) return nullptr;
        if (!in.ReadInt32(flag)) return nullptr;
        uint8 k = 0;
        if (flag != 0 && (!in.Skip(4) || !in.ReadByte(k) || !in.Skip(k) || !in.Skip(134))) return nullptr;
    }
    int32 countE = 0;
    if (!in.ReadInt32(countE) || !in.Skip(int64(countE) * 12)) return nullptr;
    CMetaDataList metadata(stream);
    if (!metadata.IsValid()) return nullptr;
    PMString folio;
    metadata.GetText(FourCC("RFol"), folio);
    folio.SetTranslatable(kFalse);
    return std::make_unique<CKLVPageObject>(folio, gutter, columns, PMRect(left, top, right, bottom));
}

std::unique_ptr<CKLVPageObjectList> ReadPageObjectList(IPMStream* stream)
{
    KLVStream in(stream);
    int16 count = 0;
    if (!in.Skip(4) || !in.Skip(64) || !in.ReadInt16(count) || !in.RequireCount(count, kMinPageObjectBytes))
        return nullptr;
    auto list = std::make_unique<CKLVPageObjectList>();
    for (int32 k = 0; k < count; ++k) {
        std::unique_ptr<CKLVPageObject> page = ReadPageObject(stream);
        if (!page) return nullptr;
        list->Append(std::move(page));
    }
    int16 trailer = 0;
    // The 4-byte trailer items are not used, but they must be passed for the next section to start
    // at the right place.
    if (!in.ReadInt16(trailer) || !in.Skip(int64(trailer) * 4)) return nullptr;
    return list;
}

bool ReadSectionLists(IPMStream* stream, CKLVSectionList& sections)
{
    sections.Clear();
    KLVStream in(stream);
    int16 count = 0;
    if (!in.Skip(48) || !in.ReadInt16(count) || !in.RequireCount(count, kMinSectionBytes)) return false;
    for (int32 s = 0; s < count; ++s) {
        std::unique_ptr<CKLVPageObjectList> list = ReadPageObjectList(stream);
        if (!list) {
            sections.Clear();
            return false;
        }
        sections.Append(std::move(list));
    }
    return true;
}
