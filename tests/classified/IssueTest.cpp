// The classified file reader on files from the classified writer: settings, descriptors, page
// names, composites and the page index; damaged files fail promptly and within bounds.
#include <gtest/gtest.h>

#include "classified/importer/CNRCImportContext.h"
#include "classified/importer/CNRCImportContextScope.h"
#include "classified/reader/CIssue.h"
#include "fixtures/NrcWriter.h"
#include "host/files/StreamUtil.h"

namespace {

using nrcfix::Field;
using nrcfix::FourCC;

// Builds classified files in memory with the fixture writer, reads them with CIssue and compares
// the results. Open takes in the settings, descriptors, page names and composites; ReadPageIndex
// then turns the page range of the current context into a byte span for each item kind. The tests
// go from a rich file through missing settings and page ranges to truncated and patched bytes,
// where a call must fail cleanly or stay within the data. The writer's Field lookup gives the byte
// position of a named field, which the tests use both to check offsets and to damage a value.
InterfacePtr<IPMStream> StreamOf(const nrcfix::Bytes& bytes)
{
    // Static, so the address given to the stream stays valid after the function returns.
    static IDFile file("/tests/issue.nrc");
    InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(std::vector<uint8>(bytes.begin(), bytes.end()), &file));
    s->SetSwapping(kTrue);
    return s;
}

// Replaces the first field with the same tag where it stands, so the order of the record is kept.
// A tag the record lacks is added at the end.
void SetField(nrcfix::Record& r, const Field& f)
{
    for (auto& x : r.fields)
        if (x.tag == f.tag) {
            x = f;
            return;
        }
    r.fields.push_back(f);
}

// Removes all fields with the tag; a record without it is left as it is.
void RemoveField(nrcfix::Record& r, uint32_t tag)
{
    std::erase_if(r.fields, [&](const Field& f) { return f.tag == tag; });
}

TEST(Issue, ReadsSettingsDescriptorsPagesAndComposites)
{
    nrcfix::File f = nrcfix::RichFile(4);
    SetField(f.issue, Field::Enum(FourCC("pHRl"), FourCC("tCOL")));
    SetField(f.issue, Field::Enum(FourCC("pVRl"), FourCC("tPOI")));
    SetField(f.issue, Field::Short(FourCC("piFP"), 5));
    const nrcfix::Bytes bytes = f.Build();
    auto stream = StreamOf(bytes);
    CNRCImportContext context;
    // Opens the scope before the issue is read, so the context is current during Open. The page
    // count checked below reaches the context that way.
    CNRCImportContextScope scope(context);
    CIssue issue;
    context.SetIssue(&issue);
    ASSERT_EQ(issue.Open(stream, PMString("issue.nrc")), 0);
    EXPECT_TRUE(issue.IsValid());
    // Open has read the chunks by now, yet leaves the stream at the start of their section.
    EXPECT_EQ(stream->GetPosition(), int64(f.Field("chunks.count")));  // at the chunk section

    EXPECT_EQ(issue.GetPageCount(), 4);
    EXPECT_EQ(context.GetIssuePageCount(), 4);
    EXPECT_EQ(issue.GetHorizontalUnit(), kNRCUnitOther);
    EXPECT_EQ(issue.GetWidthsInColumns(), 1);
    EXPECT_EQ(issue.GetVerticalUnit(), kNRCUnitPoints);
    EXPECT_EQ(issue.GetDepthsInRows(), 0);
    // Sizes, margins and column and row counts are fixed-point numbers with 16 fraction bits: 612
    // is held as 612 * 65536 = 40108032.
    EXPECT_EQ(issue.GetPageWidth(), 612 << 16);
    EXPECT_EQ(issue.GetPageDepth(), 792 << 16);
    EXPECT_EQ(issue.GetColumns(), 6 << 16);
    EXPECT_EQ(issue.GetRows(), 100 << 16);
    EXPECT_EQ(issue.GetLeftMargin(), 30 << 16);
    EXPECT_EQ(issue.GetRightMargin(), 31 << 16);
    EXPECT_EQ(issue.GetFirstPageNumber(), 5);

    for (int16 kind = kNRCKindDisplayAd; kind <= kNRCKindFiller; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(issue.CountDescriptors(kind), 3);
        // Descriptor numbers count from 1, so 3 is the last of three; number 4 below gives 0.
        EXPECT_EQ(issue.GetDescriptorTag(kind, 3), int32(FourCC("qRun")));
        EXPECT_EQ(issue.CountInfoFields(kind), 2);
    }
    EXPECT_EQ(issue.CountDescriptors(kNRCKindLineRule), 0);
    EXPECT_EQ(issue.GetDescriptorTag(kNRCKindDisplayAd, 4), 0);
    // GetInfoDescriptorIndex and GetInfoFieldLabel take no kind, so it is set on the context
    // first. Info fields count from 0: with two of them, 2 is already outside and gives 0xFFFF, as
    // -1 does.
    context.SetCurrentKind(kNRCKindLiner);
    EXPECT_EQ(issue.GetInfoDescriptorIndex(1), 2);  // the second info field is descriptor 2
    EXPECT_EQ(issue.GetInfoDescriptorIndex(2), 0xFFFF);
    EXPECT_EQ(issue.GetInfoDescriptorIndex(-1), 0xFFFF);
    PMString label;
    issue.GetInfoFieldLabel(label, 1);
    EXPECT_EQ(label.GetUTF8String(), "Run dates");
    // The label still holds Run dates from the call above, so this also shows that a number out of
    // range clears the string.
    issue.GetInfoFieldLabel(label, 5);
    EXPECT_TRUE(label.IsEmpty());

    EXPECT_EQ(issue.GetPageNames(), (std::vector<std::string>{"A1", "A2", "A3", "A4"}));
    EXPECT_EQ(context.GetPageName(2).GetUTF8String(), "A2");
    const auto& composites = issue.GetPageComposite().GetPages();
    ASSERT_EQ(composites.size(), 4u);
    EXPECT_EQ(composites[1].pageNumber.GetUTF8String(), "2");
    EXPECT_EQ(composites[1].fileName.GetUTF8String(), "composites/A2.pdf");
    EXPECT_TRUE(composites[0].fileName.IsEmpty());
}

TEST(Issue, SettingsFallBackAndPageNamesAreBuilt)
{
    nrcfix::File f;
    f.issue = nrcfix::IssueRecord(4);
    // With pLtM gone, the pair pInM and pOtM supplies the left and right margins.
    RemoveField(f.issue, FourCC("pLtM"));
    RemoveField(f.issue, FourCC("piFP"));
    SetField(f.issue, Field::Points(FourCC("pInM"), 20));
    SetField(f.issue, Field::Points(FourCC("pOtM"), 21));
    nrcfix::Chunk pages = nrcfix::Chunk::Of(nrcfix::kPag);
    const std::string part(200, 'x');
    // Page 1 has no parts, so its number is its name. Page 2 joins three parts of 200 characters
    // and is cut from 600 to 255. Page 3 lacks the first part, so the number takes its place
    // before the A. Page 5 lies beyond the issue's four pages and adds no name.
    pages.pages = {nrcfix::Page(1, ""), nrcfix::Page(2, part, part, part), nrcfix::Page(3, "", "A"),
                   nrcfix::Page(4, std::string(256, 'y'), "B"), nrcfix::Page(5, "extra")};
    f.chunks = {pages};
    auto stream = StreamOf(f.Build());
    CIssue issue;
    ASSERT_EQ(issue.Open(stream, PMString("x.nrc")), 0);
    EXPECT_EQ(issue.GetLeftMargin(), 20 << 16);
    EXPECT_EQ(issue.GetRightMargin(), 21 << 16);  // 'pRtM' is ignored without 'pLtM'
    EXPECT_EQ(issue.GetFirstPageNumber(), 1);
    ASSERT_EQ(issue.GetPageNames().size(), 4u);
    EXPECT_EQ(issue.GetPageNames()[0], "1");
    EXPECT_EQ(issue.GetPageNames()[1], std::string(255, 'x'));
    EXPECT_EQ(issue.GetPageNames()[2], "3A");
    EXPECT_EQ(issue.GetPageNames()[3], "4B");  // a part longer than 255 counts as missing

    // Without an issue record: the initial settings.
    nrcfix::File bare;
    bare.presence = 0;
    bare.pageIndex = false;
    CIssue none;
    auto s2 = StreamOf(bare.Build());
    ASSERT_EQ(none.Open(s2, PMString("y.nrc")), 0);
    EXPECT_EQ(none.GetPageCount(), 0);
    EXPECT_EQ(none.GetFirstPageNumber(), 1);
    NRCSpan spans[kNRCKindCount];
    // A file without a page index is not an error: the call returns 0 and the spans are empty.
    EXPECT_EQ(none.ReadPageIndex(s2, spans), 0);
    for (const NRCSpan& s : spans) EXPECT_TRUE(s.IsEmpty());
}

TEST(Issue, PageIndexGivesTheSpansOfTheRange)
{
    for (int16 pages : {int16(1), int16(3), int16(6)}) {
        SCOPED_TRACE(pages);
        nrcfix::File f = nrcfix::RichFile(pages);
        const nrcfix::Bytes bytes = f.Build();
        auto stream = StreamOf(bytes);
        CNRCImportContext context;
        CNRCImportContextScope scope(context);
        CIssue issue;
        ASSERT_EQ(issue.Open(stream, PMString("i.nrc")), 0);
        // Gives the requested pages and the range that should result. With 3 pages, 5 to 2 becomes
        // 1 to 2: 5 is outside and leaves 1, and 2 is then valid. With 6 pages, 5 stands, and 2
        // comes before it and leaves 6.
        struct Range {
            int16 first, last;
            int32 a, b;  // the pages expected
        };
        // A first page outside the issue leaves 1, a last page before the first or outside leaves P.
        const std::vector<Range> ranges =
            pages == 6   ? std::vector<Range>{{-1, -1, 1, 6}, {3, 4, 3, 4}, {0, 9, 1, 6}, {5, 2, 5, 6}}
            : pages == 3 ? std::vector<Range>{{-1, -1, 1, 3}, {3, 4, 3, 3}, {0, 9, 1, 3}, {5, 2, 1, 2}}
                         : std::vector<Range>{{-1, -1, 1, 1}, {3, 4, 1, 1}, {0, 9, 1, 1}, {5, 2, 1, 1}};
        for (const Range& r : ranges) {
            // A first page of -1 means no range here, so the flag stays off and the whole issue is
            // expected.
            context.SetFlag(CNRCImportContext::kPageRange, r.first != -1);
            context.SetFirstPage(r.first);
            context.SetLastPage(r.last);
            const int32 a = r.a, b = r.b;
            const int64 position = stream->GetPosition();
            NRCSpan spans[kNRCKindCount];
            ASSERT_EQ(issue.ReadPageIndex(stream, spans), 0);
            // ReadPageIndex puts the stream back where it was, so one stream serves all the
            // ranges.
            EXPECT_EQ(stream->GetPosition(), position);
            for (int t = 0; t < kNRCKindCount; ++t) {
                const std::string table = "index.table[" + std::to_string(t) + "]";
                const int32 start = klvfix::ReadInt32BE(bytes, f.Field(table + ".offset[" + std::to_string(a - 1) + "]"));
                // Entry n of a table is where page n + 1 starts, so the end of page b is entry b,
                // and the last page needs one entry more than there are pages. Pages 3 to 4 use
                // entries 2 and 4.
                const int32 end = klvfix::ReadInt32BE(bytes, f.Field(table + ".offset[" + std::to_string(b) + "]"));
                EXPECT_EQ(spans[t].start, start) << r.first << "-" << r.last;
                EXPECT_EQ(spans[t].end, end);
                // The span starts at the range's first item of that kind.
                const std::string chunk = "chunk[" + std::to_string(t < 2 ? 2 + t : 3 + t) + "]";
                // The rich file has one item of each kind on a page, so item a - 1 is the first of
                // the range. The span begins 4 bytes before that item's N field.
                EXPECT_EQ(spans[t].start, int64(f.Field(chunk + ".item[" + std::to_string(a - 1) + "].N")) - 4);
            }
        }
    }
}

TEST(Issue, EveryPrefixOfARichFileEndsCleanly)
{
    const nrcfix::Bytes bytes = nrcfix::RichFile(3).Build();
    // Runs from an empty file to one byte short of the whole. Open may succeed or fail on a
    // prefix; what counts is that it returns, and that no span ends beyond the bytes present.
    for (size_t n = 0; n < bytes.size(); ++n) {
        nrcfix::Bytes prefix(bytes.begin(), bytes.begin() + n);
        auto stream = StreamOf(prefix);
        CIssue issue;
        if (issue.Open(stream, PMString("p.nrc")) == 0) {
            NRCSpan spans[kNRCKindCount];
            issue.ReadPageIndex(stream, spans);  // no index in a prefix: fails or finds nothing
            for (const NRCSpan& s : spans) EXPECT_LE(s.end, int64(n));
        }
    }
}

TEST(Issue, CorruptCountsLengthsAndOffsetsFail)
{
    const nrcfix::File f = nrcfix::RichFile(3);
    const nrcfix::Bytes good = f.Build();
    // Each case overwrites one 32-bit value of a good file and names the call that has to notice
    // it.
    struct Case {
        const char* what;
        std::string field;
        int32 value;
        bool atOpen;  // fails at Open; else at ReadPageIndex
    };
    const Case cases[] = {
        {"issue record length", "issue.length", 0x7FFFFFF0, true},
        {"chunk count", "chunks.count", 0x7FFFFFFF, true},
        {"negative chunk count", "chunks.count", -1, false},  // no chunks: the index still reads
        {"chunk length past the end", "chunk[0].length", 0x7FFFFFF0, true},
        {"negative chunk length", "chunk[1].length", -8, true},
        {"array count", "chunk[1].arrays.count", 0x40000000, true},
        {"descriptor count", "chunk[1].array[0].count", 0x01000000, true},
        {"negative descriptor count", "chunk[1].array[2].count", -3, true},
        {"k block", "chunk[0].k", 0x7FFFFFFF, true},
        {"negative k block", "chunk[0].k", -1, true},
        {"page entry count", "chunk[0].pages.count", 1000, true},
        {"L block", "chunk[0].page[1].L", 0x7FFFFFFF, true},
        {"M block", "chunk[0].page[0].M", -5, true},
        {"K count", "chunk[0].page[2].K", 0x20000000, true},
        {"page record length", "chunk[0].page[1].record.length", 1 << 20, true},
        {"page record field size", "chunk[0].page[1].record.field[0].size", 1 << 20, true},
        {"index length", "index.T", 0x7FFFFFFF, false},
        {"index length too short", "index.T", 10, false},
        {"offset past the file", "index.table[0].offset[3]", 0x7FFFFFF0, false},
        {"negative offset", "index.table[1].offset[0]", -100, false},
        {"reversed span", "index.table[2].offset[0]", 0x7FFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so the damage does not add up.
        nrcfix::Bytes bytes = good;
        klvfix::PatchInt32BE(bytes, f.Field(c.field), c.value);
        auto stream = StreamOf(bytes);
        CIssue issue;
        const int32 opened = issue.Open(stream, PMString("c.nrc"));
        if (c.atOpen) {
            EXPECT_EQ(opened, -1);
            EXPECT_FALSE(issue.IsValid());
            // After a failed Open there are no settings to read an index with.
            continue;
        }
        ASSERT_EQ(opened, 0);
        NRCSpan spans[kNRCKindCount];
        const int32 read = issue.ReadPageIndex(stream, spans);
        // A negative chunk count is read as no chunks and leaves the index intact, so this case is
        // exempt from the failure check.
        if (c.field != "chunks.count") {
            EXPECT_EQ(read, -1);
        }
        // A failed read must hand back no partial result: spans of tables read before the bad one
        // are empty too.
        if (read != 0) {
            for (const NRCSpan& s : spans) EXPECT_TRUE(s.IsEmpty());
        }
    }
    // A negative page count names no pages.
    nrcfix::File negative = f;
    SetField(negative.issue, Field::Short(FourCC("ppCt"), -2));
    // Sets the page count of the index apart from the issue record, so that -2 stands in the
    // record alone.
    negative.indexPageCount = 3;
    auto stream = StreamOf(negative.Build());
    CIssue issue;
    EXPECT_EQ(issue.Open(stream, PMString("n.nrc")), -1);

    // A label length byte beyond its slot stays within the label.
    nrcfix::File longLabel = f;
    longLabel.chunks[1].arrays[0].descriptors[0].labelLength = 200;
    auto s2 = StreamOf(longLabel.Build());
    CIssue labelled;
    ASSERT_EQ(labelled.Open(s2, PMString("l.nrc")), 0);
    // The length byte claims 200 characters, but the label is cut to 31.
    EXPECT_EQ(labelled.GetDescriptors(kNRCKindDisplayAd)[0].label.size(), 31u);
}

TEST(Issue, DescriptorsWithoutInfoFieldsAndUnknownKinds)
{
    nrcfix::File f;
    nrcfix::Chunk fia = nrcfix::Chunk::Of(nrcfix::kFiA);
    // The last argument marks a descriptor as an info field: A with 0 is counted as a descriptor
    // but not as an info field. The array of unknown kind cZzz is passed over, and the arrays
    // after it are still read.
    fia.arrays = {nrcfix::DescriptorArray::Of(nrcfix::kLAd, {nrcfix::Descriptor::Of("A", FourCC("qA  "), 0)}),
                  nrcfix::DescriptorArray::Of(FourCC("cZzz"), {nrcfix::Descriptor::Of("Z", FourCC("qZ  "), 1)}),
                  nrcfix::DescriptorArray::Of(nrcfix::kDAd, {nrcfix::Descriptor::Of("B", FourCC("qB  "), 1)}),
                  nrcfix::DescriptorArray::Of(nrcfix::kDAd, {nrcfix::Descriptor::Of("C", FourCC("qC  "), 0),
                                                             nrcfix::Descriptor::Of("D", FourCC("qD  "), 1)})};
    f.chunks = {fia};
    auto stream = StreamOf(f.Build());
    CIssue issue;
    ASSERT_EQ(issue.Open(stream, PMString("d.nrc")), 0);
    EXPECT_EQ(issue.CountDescriptors(kNRCKindLiner), 1);
    EXPECT_EQ(issue.CountInfoFields(kNRCKindLiner), 0);
    // The second display-ad array replaces the first and is not added to it: C and D remain,
    // giving 2 and not 3.
    EXPECT_EQ(issue.CountDescriptors(kNRCKindDisplayAd), 2);  // the later array of a kind holds
    EXPECT_EQ(issue.GetDescriptorTag(kNRCKindDisplayAd, 2), int32(FourCC("qD  ")));
    EXPECT_EQ(issue.CountInfoFields(kNRCKindDisplayAd), 1);
}

}  // namespace
