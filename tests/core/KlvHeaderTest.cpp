/*
 * Builds small files in memory, reads them back through CKLVIssueHeader and CKLVIssue, and
 * compares values, stream position and validity with what the builder wrote. Constructing a header
 * also refills the one shared CKLVEditObjListArray, so checks on the lists belong between that
 * construction and the next. Damage is made by patching or cutting the built bytes at places that
 * Builder::Field names once Build has run. The issue tests start either at the issue record
 * without a header, or in ReadsUISQ, which passes the header so that its offsets lead to the chunk
 * block.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/klvfile/CKLVIssueHeaderAndLists.h"
#include "tests/core/KlvTestSupport.h"

using namespace klvtest;

namespace {

Builder WithLists()
{
    Builder b;
    b.editObjLists = {
        {kListCols, "Columns", {{int32_t(Code("pCF1")), 0, "Ad number"}, {int32_t(Code("XYZ1")), 7, "Custom"}}},
        {kListKlas, "Types", {{5, 0, "Display"}, {6, 0, "Classified"}, {5, 1, "Second five"}}},
    };
    return b;
}

TEST(KlvHeader, ReadsVersionOffsetsAndEditObjListsByVersion)
{
    for (int v : {int(kVersion2x), 48, 63, 64, 80, 81, 87}) {
        SCOPED_TRACE(v);
        Builder b = WithLists();
        b.version = int16_t(v);
        Bytes f = b.Build();
        InterfacePtr<IPMStream> s = Reader(f);
        CKLVIssueHeader header(s, 0);
        ASSERT_TRUE(header.IsValid());
        EXPECT_EQ(header.GetVersion(), v);
        EXPECT_EQ(header.Is2xFile(), v == kVersion2x);
        for (int k = 0; k < 14; ++k) EXPECT_EQ(header.GetOffset(k), b.Offsets()[size_t(k)]) << k;
        EXPECT_EQ(header.GetOffset(-1), 0);
        EXPECT_EQ(header.GetOffset(14), 0);
        EXPECT_EQ(header.GetHeaderBlock().size(), 88u);

        const CKLVEditObjListArray& lists = CKLVEditObjListArray::Instance();
        // The stream position shows how far the constructor read: through the lists from version
        // 64 on, and just the fixed 146 bytes before that, although the builder is given lists for
        // every version.
        if (v >= 64) {
            ASSERT_EQ(lists.Count(), 2);
            EXPECT_EQ(U(lists.GetList(0)->GetName()), "Columns");
            EXPECT_EQ(lists.GetList(1)->Count(), 3);
            EXPECT_EQ(s->GetPosition(), int64(b.Offsets()[0]));  // the issue block follows the lists
        } else {
            EXPECT_EQ(lists.Count(), 0);  // nothing is read after offset 146
            EXPECT_EQ(s->GetPosition(), 146);
        }
    }
}

TEST(KlvHeader, EveryHeaderReadReplacesTheListsOfTheFileBefore)
{
    Builder rich = WithLists();
    InterfacePtr<IPMStream> s1 = Reader(rich.Build());
    CKLVIssueHeader first(s1, 0);
    ASSERT_EQ(CKLVEditObjListArray::Instance().Count(), 2);

    Builder old = WithLists();
    old.version = 63;
    InterfacePtr<IPMStream> s2 = Reader(old.Build());
    CKLVIssueHeader second(s2, 0);
    EXPECT_TRUE(second.IsValid());
    EXPECT_EQ(CKLVEditObjListArray::Instance().Count(), 0);

    // A damaged header leaves no lists of an earlier file behind either.
    InterfacePtr<IPMStream> s3 = Reader(rich.Build());
    // Fills the shared array again. Without this step it would still be empty from the version 63
    // file, and the last check would prove nothing.
    CKLVIssueHeader third(s3, 0);
    Bytes cut = rich.Build();
    // Ends the file two bytes into the four-byte count of the second list. The first list is
    // complete by then, yet it must not survive, because a failed read leaves the array empty.
    Truncate(cut, rich.Field("editObjList[1].count") + 2);
    InterfacePtr<IPMStream> s4 = Reader(cut);
    CKLVIssueHeader damaged(s4, 0);
    EXPECT_FALSE(damaged.IsValid());
    EXPECT_EQ(CKLVEditObjListArray::Instance().Count(), 0);
}

TEST(KlvHeader, LookupsTakeTheFirstListAndItemWithAKey)
{
    Builder b = WithLists();
    b.editObjLists.push_back({kListKlas, "Later types", {{5, 0, "Not this one"}}});
    InterfacePtr<IPMStream> s = Reader(b.Build());
    CKLVIssueHeader header(s, 0);
    const CKLVEditObjListArray& lists = CKLVEditObjListArray::Instance();

    const CKLVEditObjList* klas = lists.FindList(int32(kListKlas));
    ASSERT_NE(klas, nullptr);
    EXPECT_EQ(U(klas->GetName()), "Types");
    EXPECT_EQ(U(klas->FindItem(5)->GetText()), "Display");
    EXPECT_EQ(klas->FindItem(99), nullptr);
    EXPECT_EQ(lists.FindList(int32(kListStat)), nullptr);

    EXPECT_EQ(U(lists.TypeName(6)), "Classified");
    EXPECT_EQ(U(lists.TypeName(5)), "Display");
    EXPECT_EQ(U(lists.TypeName(42)), T("0x44400NO DATA"));

    b.editObjLists.clear();
    InterfacePtr<IPMStream> s2 = Reader(b.Build());
    CKLVIssueHeader without(s2, 0);
    EXPECT_EQ(U(CKLVEditObjListArray::Instance().TypeName(5)), T("0x44400NO DATA"));
}

// Of the five items the first "pnam" and "Conv" go, which leaves three. The second "pnam" stays
// because a code removes one item at most, "ABCD" and -1 stay because they are not built-in codes,
// and the second kListCols list is not touched.
TEST(KlvHeader, PruningRemovesTheFirstItemOfEachBuiltInCodeFromTheFirstColsList)
{
    auto key = [](const char (&code)[5]) { return int32_t(Code(code)); };
    Builder b;
    b.editObjLists = {
        {kListCols, "", {{key("pnam"), 0, "Name"}, {key("ABCD"), 0, "Custom"}, {key("pnam"), 0, "Name again"},
                         {key("Conv"), 0, "Last code"}, {-1, 0, "No code"}}},
        {kListCols, "second", {{key("pnam"), 0, "kept"}}},
    };
    for (int16 prune : {0, 1}) {
        SCOPED_TRACE(prune);
        InterfacePtr<IPMStream> s = Reader(b.Build());
        // Each pass reads the file anew and so refills the shared array; what one pass prunes
        // cannot reach the next. The list pointer has to be fetched after this line.
        CKLVIssueHeader header(s, prune);
        const CKLVEditObjList* cols = CKLVEditObjListArray::Instance().GetList(0);
        std::vector<std::string> texts;
        for (int32 i = 0; i < cols->Count(); ++i) texts.push_back(U(cols->GetItem(i)->GetText()));
        if (prune)
            EXPECT_EQ(texts, (std::vector<std::string>{"Custom", "Name again", "No code"}));
        else
            EXPECT_EQ(texts.size(), 5u);
        EXPECT_EQ(CKLVEditObjListArray::Instance().GetList(1)->Count(), 1);
    }
}

TEST(KlvHeader, BuiltInFieldCodesAreTheSixtyNineCodesInOrder)
{
    const std::vector<uint32>& codes = BuiltInFieldCodes();
    ASSERT_EQ(codes.size(), 69u);
    EXPECT_EQ(codes.front(), Code("pCF0"));
    EXPECT_EQ(codes[7], Code("pnam"));
    EXPECT_EQ(codes[63], Code("ID  "));
    EXPECT_EQ(codes.back(), Code("Conv"));
    EXPECT_EQ(std::set<uint32>(codes.begin(), codes.end()).size(), 69u);
}

TEST(KlvHeader, DamagedHeadersAndListsAreInvalid)
{
    Builder b = WithLists();
    const Bytes good = b.Build();
    struct Case {
        const char* what;
        std::string field;
        int32_t value;
    };
    const Case cases[] = {
        {"list count negative", "editObjLists.count", -1},  // read as no lists
        {"list count huge", "editObjLists.count", 0x7FFFFFFF},
        {"item count huge", "editObjList[0].count", 0x40000000},
        {"item count negative", "editObjList[0].count", -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes f = good;
        PatchInt32BE(f, b.Field(c.field), c.value);
        InterfacePtr<IPMStream> s = Reader(f);
        CKLVIssueHeader header(s, 0);
        // A negative count stands for an empty list and keeps the header valid, while a count
        // larger than the file can hold makes it invalid and clears the lists.
        if (c.value < 0) {
            EXPECT_TRUE(header.IsValid());
        } else {
            EXPECT_FALSE(header.IsValid());
            EXPECT_EQ(CKLVEditObjListArray::Instance().Count(), 0);
        }
    }
    // A text length byte running past the end of the file.
    Bytes f = good;
    // The cut keeps the length byte and two of the eleven characters of "Second five".
    Truncate(f, b.Field("editObjList[1].item[2].textLength") + 3);
    InterfacePtr<IPMStream> s = Reader(f);
    EXPECT_FALSE(CKLVIssueHeader(s, 0).IsValid());
    for (size_t n : {size_t(0), size_t(1), size_t(57), size_t(145)}) {
        Bytes cut = good;
        Truncate(cut, n);
        InterfacePtr<IPMStream> c = Reader(cut);
        EXPECT_FALSE(CKLVIssueHeader(c, 0).IsValid()) << n;
    }
    // A stream already at its end state does not read.
    InterfacePtr<IPMStream> failed = Reader(good);
    // The bytes are intact here, so the stream state alone must make the read fail.
    failed->SetStreamState(kStreamStateEOF);
    EXPECT_FALSE(CKLVIssueHeader(failed, 0).IsValid());
}

// ---- Issue and 'UISQ' ----

InterfacePtr<IPMStream> AtIssue(const Bytes& f, const Builder& b) { return ReaderAt(f, b.Field("issue")); }

// Returns whether the search found a UISQ chunk. The expectations inside hold for every caller:
// whatever the chunk block contains, the issue stays valid and the stream ends up good and just
// behind the 240-byte record.
bool ReadsUISQ(const Builder& b, const Bytes& f)
{
    InterfacePtr<IPMStream> s = ReaderAt(f, 0);
    CKLVIssueHeader header(s, 0);
    s->Seek(int64(header.GetOffset(0)) + 82, kSeekFromStart);
    CKLVIssue issue(s, &header);
    EXPECT_TRUE(issue.IsValid());
    EXPECT_EQ(s->GetPosition(), int64(b.Field("issue") + 240));  // restored after the walk
    EXPECT_EQ(s->GetStreamState(), kStreamStateGood);
    return issue.HasUISQ();
}

UisqChunk Chunk(const char (&tag)[5], uint32_t kind, Bytes body = {1, 2, 3})
{
    UisqChunk c;
    c.tag = Code(tag);
    c.kind = kind;
    c.body = std::move(body);
    return c;
}

UisqChunk Meta(std::vector<UisqChunk> children)
{
    UisqChunk c = Chunk("abcd", kChunkMeta, {});
    c.children = std::move(children);
    return c;
}

TEST(KlvIssue, ReadsTheNameAndEndsAtTheRecordEnd)
{
    Builder b;
    b.issueName = "Morning Post, 12 May";
    Bytes f = b.Build();
    InterfacePtr<IPMStream> s = AtIssue(f, b);
    // With no header there are no offsets that could lead to a chunk block, so HasUISQ stays false
    // and just the record is read.
    CKLVIssue issue(s, nullptr);
    ASSERT_TRUE(issue.IsValid());
    EXPECT_EQ(U(issue.GetName()), "Morning Post, 12 May");
    EXPECT_FALSE(issue.GetName().GetTranslatable());
    EXPECT_FALSE(issue.HasUISQ());
    EXPECT_EQ(s->GetPosition(), int64(b.Field("issue") + 240));

    // A length byte above 31 takes no more than the 31 characters of the field.
    CorruptByte(f, b.Field("issue.nameLength"), 200);
    InterfacePtr<IPMStream> s2 = AtIssue(f, b);
    CKLVIssue longName(s2, nullptr);
    EXPECT_EQ(longName.GetName().CharCount(), 31);

    Truncate(f, b.Field("issue") + 239);
    InterfacePtr<IPMStream> s3 = AtIssue(f, b);
    EXPECT_FALSE(CKLVIssue(s3, nullptr).IsValid());
}

TEST(KlvIssue, UISQTest)
{
    const uint32_t other = Code("xxxx");
    UisqChunk cfstOther = Chunk("cfob", kChunkCFob);
    cfstOther.subKind = Code("zzzz");  // no body bytes follow
    UisqChunk cfst = Chunk("cfob", kChunkCFob, Bytes(40, 7));
    std::vector<UisqChunk> deep = {Chunk("UISQ", kChunkHndl)};
    // Meta takes its list by value, so deep can be wrapped in itself. After 16 turns the UISQ
    // chunk lies inside 16 meta chunks, the deepest level still searched; tooDeep adds a
    // seventeenth.
    for (int d = 0; d < 16; ++d) deep = {Meta(deep)};
    std::vector<UisqChunk> tooDeep = {Meta(deep)};

    struct Case {
        const char* what;
        // No value means a file without a chunk block, an empty vector a block with zero chunks.
        // Both answer false.
        std::optional<std::vector<UisqChunk>> chunks;
        bool expected;
    };
    // In the "after" cases the search succeeds only if it steps over exactly the bytes of the
    // chunk in front. "after hndl" also gives the UISQ chunk itself a different kind, which shows
    // that the tag decides and not the kind.
    const Case cases[] = {
        {"no block", std::nullopt, false},
        {"first chunk", std::vector<UisqChunk>{Chunk("UISQ", kChunkHndl)}, true},
        {"after hndl", std::vector<UisqChunk>{Chunk("aaaa", kChunkHndl, Bytes(300, 1)), Chunk("UISQ", other)}, true},
        {"after CFob cfst", std::vector<UisqChunk>{cfst, Chunk("UISQ", kChunkHndl)}, true},
        {"after CFob other sub-kind", std::vector<UisqChunk>{cfstOther, Chunk("UISQ", kChunkHndl)}, true},
        {"after Tobj", std::vector<UisqChunk>{Chunk("tobj", kChunkTobj, Bytes(9, 1)), Chunk("UISQ", kChunkHndl)}, true},
        {"after other kind", std::vector<UisqChunk>{Chunk("oooo", other, Bytes(5, 1)), Chunk("UISQ", kChunkHndl)}, true},
        {"inside meta", std::vector<UisqChunk>{Meta({Chunk("aaaa", kChunkHndl), Chunk("UISQ", kChunkHndl)})}, true},
        {"after meta", std::vector<UisqChunk>{Meta({Chunk("aaaa", kChunkHndl)}), Chunk("UISQ", kChunkHndl)}, true},
        {"nested as deep as allowed", deep, true},
        {"nested deeper than allowed", tooDeep, false},
        {"absent", std::vector<UisqChunk>{Chunk("aaaa", kChunkHndl), Meta({Chunk("bbbb", kChunkHndl)})}, false},
        {"empty list", std::vector<UisqChunk>{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Builder b;
        b.uisqChunks = c.chunks;
        EXPECT_EQ(ReadsUISQ(b, b.Build()), c.expected);
    }
}

TEST(KlvIssue, UISQBlockIsOnlyLookedAtWhenTheOffsetsAgree)
{
    Builder b;
    b.uisqChunks = std::vector<UisqChunk>{Chunk("UISQ", kChunkHndl)};
    b.Build();
    const int32_t at12 = b.Offsets()[12];
    b.offsetOverrides = {{12, 0}};
    EXPECT_FALSE(ReadsUISQ(b, b.Build()));
    // Offset 3 must lie at least 64 bytes past offset 12: 63 is refused, 64 accepted. Assigning
    // the list also drops the override of offset 12 from the case before, so one offset is changed
    // at a time.
    b.offsetOverrides = {{3, at12 + 63}};
    EXPECT_FALSE(ReadsUISQ(b, b.Build()));
    b.offsetOverrides = {{3, at12 + 64}};
    EXPECT_TRUE(ReadsUISQ(b, b.Build()));
}

TEST(KlvIssue, DamagedUISQBlocksCountAsNotFound)
{
    Builder b;
    b.uisqChunks = std::vector<UisqChunk>{Chunk("aaaa", kChunkHndl, Bytes(8, 1)), Chunk("UISQ", kChunkHndl)};
    const Bytes good = b.Build();
    ASSERT_TRUE(ReadsUISQ(b, good));
    struct Case {
        const char* what;
        std::string field;
        int32_t value;
    };
    // With the count patched to 0x7FFFFFFF the UISQ chunk is still the second one, so the expected
    // false means that an impossible count rejects the block before the search gets that far.
    const Case cases[] = {
        {"c is 0", "uisq.c", 0},
        {"c past the end", "uisq.c", int32_t(good.size()) + 1},
        {"c negative", "uisq.c", -8},
        {"count huge", "uisq.chunks.count", 0x7FFFFFFF},
        {"count negative", "uisq.chunks.count", -1},
        {"size past the end", "uisq.chunk[0].size", 0x7FFFFFF0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes f = good;
        PatchInt32BE(f, b.Field(c.field), c.value);
        EXPECT_FALSE(ReadsUISQ(b, f));
    }
}

}  // namespace
