/*
 * Reads the front part and the page index of a classified-page file and answers queries about what
 * it found. Open positions the stream and runs ReadHeader, which takes the issue settings first,
 * because the page count and first page number from them shape the page names read from the chunks
 * after them. ReadPageIndex runs later, since it needs that page count and the end of the chunk
 * section, and leaves per-page offsets that PageSpanAt searches. The descriptor queries look into
 * fKinds, filled by ReadFieldDescriptors; those without a kind parameter depend on the current
 * import context. Failures come back as -1 or false.
 */
#include "classified/reader/CIssue.h"

#include <algorithm>
#include <cstring>

#include "classified/importer/CNRCImportContext.h"
#include "classified/records/CRecord.h"
#include "core/klvfile/KLVStream.h"

int16 NRCKindOfTag(int32 tag)
{
    // The position in kNRCKindTags is the kind number itself, and it also indexes fKinds,
    // fPageStarts and the span arrays, so the tag order must stay in step with the kNRCKind
    // constants.
    for (int16 k = 0; k < kNRCKindCount; ++k)
        if (kNRCKindTags[k] == tag) return k;
    return -1;
}

int16 NRCUnitCode(int32 ruler)
{
    // Rulers in columns ('tCOL') or rows ('tROW') have no unit code and fall to the default;
    // TakeSettings records them in separate flags.
    switch (ruler) {
        case FourChar("tAGA"): return kNRCUnitAgates;
        case FourChar("tCEN"): return kNRCUnitCentimetres;
        case FourChar("tCIC"): return kNRCUnitCiceros;
        case FourChar("tINC"): return kNRCUnitInches;
        case FourChar("tMIL"): return kNRCUnitMillimetres;
        case FourChar("tPOI"): return kNRCUnitPoints;
        default: return kNRCUnitOther;
    }
}

void RegisterSkippedLists(CRSaveReg& registry)
{
    // The read function gets the field's bytes and stores none of them, which is what keeps the
    // field out of the record. It captures nothing, so it converts to the plain function pointer
    // the registry takes.
    auto keepNothing = [](CRecord&, const uint8*, int32) {};
    registry.Register(kNRCTagCrossRefs, kRecTypeList, nullptr, keepNothing);
    registry.Register(kNRCTagUnknownList, kRecTypeList, nullptr, keepNothing);
}

namespace {

constexpr int32 kRecordCapacity = 80;
constexpr int32 kTypeShort = FourChar("shor");
constexpr int32 kTypeLong = FourChar("long");
constexpr int32 kTypeEnum = FourChar("enum");
constexpr int32 kTypePoints = FourChar("nPOI");

// A 2- or 4-byte field in the machine's order; false (value untouched) when it is missing or
// of another type or size.
template <typename T>
bool Fetch(CRecord& r, int32 tag, int32 type, T& value)
{
    // The field lands in a local first, so a failed read leaves the caller's value alone.
    // TakeSettings relies on this to keep earlier values for absent fields.
    T v{};
    int32 t = type, size = int32(sizeof v);
    if (r.GetField(tag, t, size, &v, true) != kCRecOK || size != int32(sizeof v)) return false;
    value = v;
    return true;
}

// A text field of at most kNRCMaxPageName characters; false when missing or longer.
bool FetchText(CRecord& r, int32 tag, std::string& out)
{
    // One byte more than the capacity given to GetField, so the text is followed by a zero even at
    // full length. The string is built from the returned size, not from that zero.
    char buffer[kNRCMaxPageName + 1] = {};
    int32 type = kRecTypeText, size = kNRCMaxPageName;
    if (r.GetField(tag, type, size, buffer, true) != kCRecOK) return false;
    out.assign(buffer, size_t(std::clamp(size, int32(0), kNRCMaxPageName)));
    return true;
}

// Whole count to 16.16: 6 columns become 393216. The full int16 range fits, as -32768 x 65536 is
// exactly the lowest int32.
int32 CountToFixed(int16 n) { return int32(n) * 65536; }

int32 GetBE32(const uint8* p) { return klv::GetInt32BE(p); }

}  // namespace

int16 CIssue::CurrentKind() const
{
    // Without an import context the queries fall back to display ads.
    CNRCImportContext* context = GetCurrentNRCImportContext();
    return context ? context->GetCurrentKind() : kNRCKindDisplayAd;
}

int32 CIssue::Open(IPMStream* stream, const PMString& fileName)
{
    if (!stream) return -1;
    // The seek must land exactly behind the file header; a shorter file fails here, before
    // anything is parsed.
    if (stream->Seek(kNRCFileHeaderSize, kSeekFromStart) != kNRCFileHeaderSize ||
        stream->GetStreamState() != kStreamStateGood)
        return -1;
    if (ReadHeader(stream) != 0) return -1;
    fFileName = fileName;
    if (CNRCImportContext* context = GetCurrentNRCImportContext()) context->SetIssuePageCount(fPageCount);
    return 0;
}

void CIssue::TakeSettings(CRecord& issue)
{
    Fetch(issue, FourChar("ppCt"), kTypeShort, fPageCount);
    int32 ruler = 0;
    // Both units are reset first, so a missing ruler field counts as "other" instead of keeping
    // the unit of an earlier read.
    fHorizontalUnit = fVerticalUnit = kNRCUnitOther;
    if (Fetch(issue, FourChar("pHRl"), kTypeEnum, ruler)) {
        fHorizontalUnit = NRCUnitCode(ruler);
        fWidthsInColumns = ruler == FourChar("tCOL");
    }
    if (Fetch(issue, FourChar("pVRl"), kTypeEnum, ruler)) {
        fVerticalUnit = NRCUnitCode(ruler);
        fDepthsInRows = ruler == FourChar("tROW");
    }
    Fetch(issue, FourChar("pWth"), kTypePoints, fPageWidth);
    Fetch(issue, FourChar("pDth"), kTypePoints, fPageDepth);
    Fetch(issue, FourChar("pGut"), kTypePoints, fGutter);
    int16 n = 0;
    if (Fetch(issue, FourChar("pCol"), kTypeShort, n)) fColumns = CountToFixed(n);
    n = 0;
    if (Fetch(issue, FourChar("pRow"), kTypeShort, n)) fRows = CountToFixed(n);
    Fetch(issue, FourChar("pTpM"), kTypePoints, fTopMargin);
    // The left margin decides which pair is used: with 'pLtM' present the right margin comes from
    // 'pRtM', otherwise inside and outside margins fill the left and right members.
    if (Fetch(issue, FourChar("pLtM"), kTypePoints, fLeftMargin)) {
        Fetch(issue, FourChar("pRtM"), kTypePoints, fRightMargin);
    } else {
        Fetch(issue, FourChar("pInM"), kTypePoints, fLeftMargin);
        Fetch(issue, FourChar("pOtM"), kTypePoints, fRightMargin);
    }
    Fetch(issue, FourChar("pBtM"), kTypePoints, fBottomMargin);
    int16 first = 0;
    Fetch(issue, FourChar("piFP"), kTypeShort, first);
    // A missing or zero first page number means numbering starts at 1, which PageName then adds to
    // the 0-based entry index.
    fFirstPageNumber = first == 0 ? 1 : first;
}

int32 CIssue::ReadHeader(IPMStream* stream)
{
    // Stays false on every early return below; only a header read to its end sets it again.
    fValid = false;
    if (!stream) return -1;
    KLVStream in(stream);
    int32 presence = 0;
    if (!in.ReadInt32(presence)) return -1;
    if (presence != 0) {
        CRecord issue(kRecordCapacity);
        // The record reads from the same stream that `in` wraps, so the position taken below is
        // the byte after the image.
        if (issue.ReadFromStream(stream) != kCRecOK) return -1;
        TakeSettings(issue);
    }
    // A negative page count names no page and has no page index.
    if (fPageCount < 0) return -1;

    const int64 chunkSection = in.Position();
    // One empty name per page up front: pages without an entry in the page chunk keep an empty
    // name, and ReadPages can assign by index.
    fPageNames.assign(size_t(fPageCount), std::string());
    int32 chunkCount = 0;
    // A chunk takes at least its 8-byte head, which bounds the count before the loop starts.
    if (!in.ReadInt32(chunkCount) || !in.RequireCount(chunkCount, 8)) return -1;
    for (int32 i = 0; i < chunkCount; ++i) {
        int32 tag = 0, length = 0;
        if (!in.ReadInt32(tag) || !in.ReadInt32(length) || !in.Require(length)) return -1;
        const int64 bodyEnd = in.Position() + length;
        if (tag == kNRCChunkFields) {
            if (!ReadFieldDescriptors(in, bodyEnd)) return -1;
        } else if (tag == kNRCChunkPages) {
            if (!ReadPages(in, length)) return -1;
        }
        // Going to the computed end steps over chunks with other tags and over body bytes a reader
        // left unread, so the next head is always read from the right place.
        if (!in.SeekTo(bodyEnd)) return -1;
    }
    // ReadPageIndex uses this as the lowest offset at which the index may begin.
    fChunkSectionEnd = in.Position();
    // Back to the chunk count, so that the chunks can be walked again from here.
    if (!in.SeekTo(chunkSection)) return -1;
    if (CNRCImportContext* context = GetCurrentNRCImportContext()) context->SetPageNames(fPageNames);
    fValid = true;
    return 0;
}

bool CIssue::ReadFieldDescriptors(KLVStream& in, int64 bodyEnd)
{
    int32 arrays = 0;
    if (!in.ReadInt32(arrays)) return false;
    // Each array has an 8-byte head, so the rest of the body limits how many there can be.
    if (arrays < 0 || arrays > (bodyEnd - in.Position()) / 8) return in.Fail();
    for (int32 a = 0; a < arrays; ++a) {
        int32 kindTag = 0, count = 0;
        if (!in.ReadInt32(kindTag) || !in.ReadInt32(count)) return false;
        // The INT16_MAX limit matters because descriptor positions are stored as int16 in the info
        // fields.
        if (count < 0 || count > INT16_MAX || int64(count) * kNRCDescriptorSize > bodyEnd - in.Position())
            return in.Fail();
        const int16 kind = NRCKindOfTag(kindTag);
        // Line rules keep no descriptors and unknown tags have no slot in fKinds; their bytes are
        // still passed over so that the next array head lines up.
        if (kind < 0 || kind == kNRCKindLineRule) {
            if (!in.Skip(int64(count) * kNRCDescriptorSize)) return false;
            continue;
        }
        std::vector<uint8> bytes;
        if (!in.ReadBytes(int64(count) * kNRCDescriptorSize, bytes)) return false;
        Kind& k = fKinds[kind];  // a later array of a kind replaces the earlier one
        k.descriptors.clear();
        k.infoFields.clear();
        for (int32 d = 0; d < count; ++d) {
            const uint8* p = bytes.data() + size_t(d) * kNRCDescriptorSize;
            Descriptor desc;
            // The label is a length byte and up to 31 characters, so it ends where the tag begins
            // at byte 32. A larger length byte is cut to 31.
            desc.label.assign(reinterpret_cast<const char*>(p + 1), std::min<size_t>(p[0], kNRCMaxLabel));
            desc.tag = GetBE32(p + 32);
            desc.flags = p[50];
            // Info fields refer to descriptors by position: flags 0, 1, 0, 1 give info fields
            // pointing at descriptors 1 and 3, both disabled at first.
            if (desc.flags & 1) k.infoFields.push_back(InfoField{int16(d), 0});
            k.descriptors.push_back(std::move(desc));
        }
    }
    return true;
}

bool CIssue::ReadPages(KLVStream& in, int64 bodyLength)
{
    int32 k = 0, entries = 0;
    if (!in.ReadInt32(k)) return false;
    // The 8 bytes are k itself and the entry count behind the k skipped bytes; what remains of the
    // body is the entry block.
    if (k < 0 || int64(k) + 8 > bodyLength) return in.Fail();
    if (!in.Skip(k) || !in.ReadInt32(entries)) return false;
    std::vector<uint8> block;
    if (!in.ReadBytes(bodyLength - k - 8, block)) return false;
    const uint8* data = block.data();
    const int64 size = int64(block.size());
    // Declared outside the loop because the entry records hold a pointer to it while they are
    // read.
    CRSaveReg registry;
    RegisterSkippedLists(registry);
    int64 at = 0;
    // Passes over a counted block by moving `at`. With 20 bytes left after the count and a unit of
    // 8, n = 2 moves on by 16 and n = 3 fails.
    auto blockOf = [&](int64 unit) -> bool {  // int32 n, then n x unit bytes
        if (size - at < 4) return false;
        const int64 n = GetBE32(data + at);
        at += 4;
        if (n < 0 || n > (size - at) / unit) return false;
        at += n * unit;
        return true;
    };
    // An entry is an int32, a counted byte block, the record image, another counted byte block and
    // a counted block of 8-byte units. Entries have no overall length, so a part that fails ends
    // the whole read.
    for (int32 i = 0; i < entries; ++i) {
        if (size - at < 4) return in.Fail();
        at += 4;
        if (!blockOf(1)) return in.Fail();
        CRecord entry(kRecordCapacity);
        entry.SetSaveRegistry(&registry);
        if (entry.ReadFromHandle(data, size, &at) != kCRecOK) return in.Fail();
        // Entries beyond the page count get no name, but are still parsed and still add a
        // composite page below.
        if (i < fPageCount) fPageNames[size_t(i)] = PageName(entry, i);
        if (!blockOf(1) || !blockOf(8)) return in.Fail();
        std::string composite;
        FetchText(entry, FourChar("pFln"), composite);
        int16 number = 0;
        Fetch(entry, FourChar("iPag"), kTypeShort, number);
        fComposite.AddPage(PMString::AsNumber(number), klv::TextFromBytes(
                                                           reinterpret_cast<const uint8*>(composite.data()),
                                                           composite.size()));
    }
    return true;
}

std::string CIssue::PageName(CRecord& entry, int32 index) const
{
    // Example: the entry at index 2 of an issue starting at page 5, with no first part and a
    // second part "A", is named "7A". Three full parts could reach 765 characters, hence the cut
    // at the end.
    std::string name, part;
    if (FetchText(entry, FourChar("pFL1"), part) && !part.empty())
        name = part;
    else
        name = std::to_string(int64(index) + fFirstPageNumber);
    if (FetchText(entry, FourChar("pFL2"), part)) name += part;
    if (FetchText(entry, FourChar("pFL3"), part)) name += part;
    if (name.size() > size_t(kNRCMaxPageName)) name.resize(kNRCMaxPageName);
    return name;
}

int32 CIssue::ReadPageIndex(IPMStream* stream, NRCSpan spans[kNRCKindCount])
{
    // Clearing first means that any later return leaves empty spans and no page starts. Results
    // are gathered in locals and stored only once all five tables have passed.
    for (int16 k = 0; k < kNRCKindCount; ++k) {
        spans[k] = NRCSpan{};
        fPageStarts[k].clear();
        fIndexHasTable[k] = false;
    }
    const int32 P = fPageCount;
    if (!stream || P <= 0) return 0;
    int32 first = 1, last = P;
    if (CNRCImportContext* context = GetCurrentNRCImportContext(); context && context->GetPageRangeFlag()) {
        const int32 a = context->GetFirstPage(), b = context->GetLastPage();
        // A bound outside the issue is ignored, not an error: with 8 pages, a range of 3 to 20
        // becomes 3 to 8.
        if (a >= 1 && a <= P) first = a;
        if (b >= first && b <= P) last = b;
    }
    KLVStreamRestorer restore(stream);
    KLVStream in(stream);
    const int64 E = in.Length();
    // A table is an 8-byte head and P + 1 offsets, the last one closing the final page. For P = 2
    // that is 20 bytes, so T is at least 2 + 100 + 4 = 106.
    const int64 tableBytes = 8 + 4 * (int64(P) + 1);
    int32 T = 0;
    if (E < 4 || !in.SeekTo(E - 4) || !in.ReadInt32(T)) return -1;
    // The index: the int16, five tables and T itself.
    if (int64(T) < 2 + 5 * tableBytes + 4 || int64(T) > E) return -1;
    // The index follows the chunks: one that would begin inside them is not the file's.
    if (E - T < fChunkSectionEnd) return -1;
    // T counts back from the end of the file and includes itself; the 2 steps over the leading
    // int16. With E = 1000 and T = 106 the tables start at 896 and end at 996, where T lies.
    const int64 base = E - T + 2;
    NRCSpan found[kNRCKindCount];
    bool tables[kNRCKindCount] = {};
    std::vector<int64> starts[kNRCKindCount];
    for (int32 t = 0; t < 5; ++t) {
        const int64 table = base + t * tableBytes;
        int32 tag = 0;
        if (!in.SeekTo(table) || !in.ReadInt32(tag)) return -1;
        const int16 kind = NRCKindOfTag(tag);
        if (kind < 0) continue;
        // The offsets of the imported pages; the tables lie inside the index (T is bounded above).
        std::vector<int64> offsets;
        if (!in.SeekTo(table + 8 + 4 * int64(first - 1))) return -1;
        // Reads one offset more than there are pages, since a page ends where the next begins:
        // pages 2 to 3 need offsets[1] to offsets[3].
        for (int32 p = first - 1; p <= last; ++p) {
            int32 offset = 0;
            if (!in.ReadInt32(offset)) return -1;
            offsets.push_back(offset);
        }
        const int64 start = offsets.front(), end = offsets.back();
        // Items lie before the index; a span outside that or reversed is damage.
        if (start < 0 || start > end || end > E - T) return -1;
        found[kind] = NRCSpan{start, end};
        tables[kind] = true;
        // The pages' own offsets tell where each page's items begin, when they rise page by page.
        if (std::is_sorted(offsets.begin(), offsets.end())) starts[kind] = std::move(offsets);
    }
    for (int16 k = 0; k < kNRCKindCount; ++k) {
        spans[k] = found[k];
        fPageStarts[k] = std::move(starts[k]);
        fIndexHasTable[k] = tables[k];
    }
    fIndexFirstPage = first;
    fIndexLastPage = last;
    return 0;
}

NRCPageSpan CIssue::PageSpanAt(int16 kind, int64 position, const NRCSpan& span) const
{
    NRCPageSpan out{fIndexFirstPage, fIndexLastPage, span.start, span.end};
    if (kind < 0 || kind >= kNRCKindCount) return out;
    const std::vector<int64>& starts = fPageStarts[kind];
    // Starts are used only if they belong to exactly this span. The position test also keeps
    // upper_bound strictly between the first and the last element, so both the step back and the
    // read of *after are valid.
    if (starts.size() < 2 || starts.front() != span.start || starts.back() != span.end || position < span.start ||
        position >= span.end)
        return out;
    // The page whose items begin last at or before the position (pages without items of the
    // kind begin where the next one does); its items end where the next page's begin.
    const auto after = std::upper_bound(starts.begin(), starts.end(), position);
    // Example: first page 3 and starts 100, 100, 250, 400. Position 100 gives page 4 with 100 to
    // 250, as page 3 is empty; position 250 gives page 5 with 250 to 400.
    const size_t page = size_t(after - starts.begin()) - 1;
    out.firstPage = out.lastPage = fIndexFirstPage + int32(page);
    out.start = starts[page];
    out.end = *after;
    return out;
}

int16 CIssue::CountDescriptors(int16 kind) const
{
    return kind >= 0 && kind < kNRCKindCount ? int16(fKinds[kind].descriptors.size()) : 0;
}

const std::vector<CIssue::Descriptor>& CIssue::GetDescriptors(int16 kind) const
{
    // Static, so the reference returned for an invalid kind stays valid after the call.
    static const std::vector<Descriptor> none;
    return kind >= 0 && kind < kNRCKindCount ? fKinds[kind].descriptors : none;
}

int32 CIssue::GetDescriptorTag(int16 kind, int16 number) const
{
    const auto& d = GetDescriptors(kind);
    return number >= 1 && size_t(number) <= d.size() ? d[size_t(number - 1)].tag : 0;
}

uint16 CIssue::CountInfoFields(int16 kind) const
{
    return kind >= 0 && kind < kNRCKindCount ? uint16(fKinds[kind].infoFields.size()) : 0;
}

uint16 CIssue::CountInfoFields() const { return CountInfoFields(CurrentKind()); }

uint16 CIssue::GetInfoDescriptorIndex(int16 index) const
{
    const int16 kind = CurrentKind();
    // 0xFFFF cannot be mistaken for a real index, because a kind holds at most 32767 descriptors.
    if (index < 0 || index >= CountInfoFields(kind)) return 0xFFFF;
    return uint16(fKinds[kind].infoFields[size_t(index)].descriptorIndex);
}

void CIssue::GetInfoFieldLabel(PMString& label, int16 index) const
{
    label.Clear();
    const uint16 d = GetInfoDescriptorIndex(index);
    if (d == 0xFFFF) return;
    // The index fits this list because descriptors and info fields of a kind are rebuilt together.
    const std::string& text = fKinds[CurrentKind()].descriptors[d].label;
    label = klv::TextFromBytes(reinterpret_cast<const uint8*>(text.data()), text.size());
}

bool CIssue::GetInfoFieldEnabled(int16 kind, int32 index, int16& enabled) const
{
    if (index < 0 || index >= CountInfoFields(kind)) return false;
    enabled = fKinds[kind].infoFields[size_t(index)].enabled;
    return true;
}

bool CIssue::SetInfoFieldEnabled(int16 kind, int32 index, int16 enabled)
{
    if (index < 0 || index >= CountInfoFields(kind)) return false;
    // The setting lasts until the kind's descriptors are read again, which sets its info fields
    // back to disabled.
    fKinds[kind].infoFields[size_t(index)].enabled = enabled;
    return true;
}
