/*
 * Tests how folio records are read singly, how a list reads them at given stream positions, and
 * how texts and numbers are looked up in such a list. Test records are built in layers: Content
 * writes the flags and parts, Record puts any length in front, and Sized puts the true one there.
 * The bytes then go through an in-memory stream into CKLVFolio or CKLVFolioList. Besides the
 * texts, the tests check where the stream is left, since later reads depend on it.
 */
#include <gtest/gtest.h>

#include "core/doctools/CKLVFolioList.h"
#include "core/klvfile/CKLVEditionAndSections.h"
#include "tests/core/KlvTestSupport.h"

using namespace klvtest;

namespace {

PMString P(const std::string& s) { return PMString(s, PMString::kDontTranslateDuringCall); }

// A folio record: int32 L, then the content bytes as given (L may lie about them).
Bytes Record(int32_t length, const Bytes& content)
{
    ByteWriter w;
    w.I32(length);
    w.Raw(content);
    return w.Take();
}

// Each part's length byte is written as given, independent of its characters, so {5, ""} claims
// five characters that do not follow. The length is present even for a part whose flag bit is off.
Bytes Content(uint8_t flags, const std::vector<std::pair<uint8_t, std::string>>& parts)
{
    ByteWriter w;
    w.U8(flags);
    w.U8(0xEE);
    for (const auto& [length, chars] : parts) {
        w.U8(length);
        w.Raw(chars);
    }
    return w.Take();
}

Bytes Sized(const Bytes& content) { return Record(int32_t(content.size()), content); }

TEST(Folio, RecordsOfOnePage)
{
    struct Case {
        const char* name;
        Bytes record;
        int32 page;
        std::string text;
        bool valid;
        int64 end;  // where the stream is left; -1: right behind the record
    };
    // The top flag bits pick the parts in order: 0x80 the first, 0x40 the second, 0x20 the third.
    // 0xC0 therefore takes "ABC" and "DEF". The content is 2 + 4 + 4 + 1 = 11 bytes.
    const Bytes sixChars = Content(0xC0, {{3, "ABC"}, {3, "DEF"}, {0, ""}});
    const std::vector<Case> cases = {
        {"length 0 gives the page number", Record(0, {}), 3, "3", true, -1},
        {"two parts joined", Sized(sixChars), 1, "ABCDEF", true, -1},
        {"third part only", Sized(Content(0x20, {{0, ""}, {0, ""}, {2, "12"}})), 1, "12", true, -1},
        {"flag bit off: length byte only", Sized(Content(0x40, {{5, ""}, {2, "XY"}, {0, ""}})), 1, "XY", true, -1},
        {"length 128 or more: no characters", Sized(Content(0xE0, {{0x80, ""}, {1, "Z"}, {0xFF, ""}})), 1, "Z", true,
         -1},
        {"no part: the page number", Sized(Content(0x00, {{0, ""}, {0, ""}, {0, ""}})), 7, "7", true, -1},
        {"record longer than its parts", Record(int32_t(sixChars.size() + 4), [&] {
             Bytes b = sixChars;
             b.insert(b.end(), 4, 0x55);
             return b;
         }()), 1, "ABCDEF", true, -1},
        {"negative length: nothing follows", Record(-100, {}), 4, "4", true, 4},
        // Damaged records.
        {"part beyond the record", Record(6, Content(0x80, {{9, "ABCDEFGHI"}, {0, ""}, {0, ""}})), 2, "2", false, -2},
        {"record beyond the stream", Record(5000, Content(0x80, {{1, "A"}, {0, ""}, {0, ""}})), 2, "2", false, -2},
        {"record too short for its parts", Record(3, {0x80, 0, 1}), 5, "5", false, -1},
        {"record of one byte", Record(1, {0x80}), 5, "5", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InterfacePtr<IPMStream> s = Reader(c.record);
        // The page number comes from the caller and not from the record, so it must survive damage
        // and serve as the text when the record gives none.
        CKLVFolio folio(s, c.page);
        EXPECT_EQ(folio.IsValid(), c.valid);
        EXPECT_EQ(U(folio.GetText()), c.text);
        EXPECT_FALSE(folio.GetText().GetTranslatable());
        EXPECT_EQ(folio.GetPageNumber(), c.page);
        if (c.end == -1) {
            // The record's own length decides the end, not the parts read: the longer record
            // claims 11 + 4 bytes, so the stream must stand at 4 + 15 = 19, past the padding.
            // Cases with -2 enter neither branch; their position is left open.
            EXPECT_EQ(s->GetPosition(), int64(c.record.size()));
        } else if (c.end >= 0) {
            EXPECT_EQ(s->GetPosition(), c.end);
        }
    }
}

TEST(Folio, ListFromAnEditionsPageEntries)
{
    Builder b;
    b.version = 80;
    Edition e;
    // 0xA0 sets the bits of the first and third part, so the last record reads "xyz" and leaves
    // "skipped" out.
    const std::vector<FolioRecord> folios = {FolioRecord::Of("A1"), FolioRecord{true, {}, {}, {}},
                                             FolioRecord{false, uint8_t(0xA0), {"x", "skipped", "yz"}, {}}};
    for (const auto& f : folios) {
        PageEntry p;
        p.folio = f;
        p.flag = 1;  // a trailing blob after each folio record
        // The five bytes between the records mean that the list cannot run on from one record to
        // the next; it has to seek to each given position.
        p.extraBlob = Bytes(5, 1);
        e.pages.push_back(p);
    }
    b.editions = {e};
    Bytes file = b.Build();
    InterfacePtr<IPMStream> s = ReaderAt(file, b.Field("editionList"));
    CPreEditionList editions(s);
    ASSERT_TRUE(editions.IsValid());
    // Any position away from the start and from the records would do; it lets the check below tell
    // a restored position from a rewound one.
    s->Seek(7, kSeekFromStart);
    CKLVFolioList list(s, editions.Item(1)->GetFolioPositions());
    EXPECT_EQ(s->GetPosition(), 7) << "the stream position is restored";
    ASSERT_TRUE(list.IsValid());
    ASSERT_EQ(list.GetCount(), 3);
    for (int32 i = 1; i <= 3; ++i) {
        PMString text;
        list.GetText(i, text);
        EXPECT_EQ(U(text), folios[size_t(i - 1)].TextFor(i));
        EXPECT_EQ(list.Get(i)->GetPageNumber(), i);
    }
}

// One bad position or record empties the whole list, even when the record at 0 before it is good.
// The three lists cover a record claiming 4000 bytes, a position past the end and a negative one.
TEST(Folio, DamagedListIsEmpty)
{
    Bytes bytes = Sized(Content(0x80, {{2, "A1"}, {0, ""}, {0, ""}}));
    // The first record takes 4 + 7 = 11 bytes, so the damaged one starts at 11.
    const size_t second = bytes.size();
    Bytes broken = Record(4000, {0x80});
    bytes.insert(bytes.end(), broken.begin(), broken.end());
    InterfacePtr<IPMStream> s = Reader(bytes);
    for (const std::vector<int64>& positions : {std::vector<int64>{0, int64(second)}, std::vector<int64>{0, 1 << 20},
                                                std::vector<int64>{-1}}) {
        CKLVFolioList list(s, positions);
        EXPECT_FALSE(list.IsValid());
        EXPECT_EQ(list.GetCount(), 0);
        EXPECT_EQ(s->GetPosition(), 0);
        // The failed read must leave the stream usable, as the next round reads from the same one.
        EXPECT_EQ(s->GetStreamState(), kStreamStateGood);
    }
    // A null stream fails only because there is a position to read; with no positions the list is
    // empty but valid.
    EXPECT_FALSE(CKLVFolioList(nullptr, {0}).IsValid());
    EXPECT_TRUE(CKLVFolioList(s, {}).IsValid());
}

TEST(Folio, TextsAndIndexOf)
{
    CKLVFolioList list;
    for (int32 i = 1; i <= 20; ++i) list.Append(CKLVFolio(P("A" + std::to_string(i)), i));
    // A second "A3" at the end shows that a repeated text gives its first index, 3 and not 21.
    list.Append(CKLVFolio(P("A3"), 21));
    // Starts non-empty so that the checks prove GetText clears it for the indices 0 and 22, just
    // outside the 21 entries.
    PMString text("x");
    list.GetText(0, text);
    EXPECT_TRUE(text.IsEmpty());
    list.GetText(22, text);
    EXPECT_TRUE(text.IsEmpty());
    list.GetText(20, text);
    EXPECT_EQ(U(text), "A20");
    struct Case {
        const char* text;
        int32 index;
    };
    // A folio text is matched exactly, with its case. "12" is no folio's text, so it is taken as a
    // number, which must lie within 1 to 21. Spaces, trailing letters and numbers too large for an
    // int32 find nothing.
    for (const Case& c : {Case{"A3", 3}, Case{"12", 12}, Case{"21", 21}, Case{"22", -1}, Case{"0", -1},
                          Case{"a3", -1}, Case{" 3", -1}, Case{"3x", -1}, Case{"", -1}, Case{"99999999999", -1}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(list.IndexOf(P(c.text)), c.index);
    }
}

TEST(Folio, WholeNumbers)
{
    int32 n = -5;
    EXPECT_TRUE(ReadWholeNumber(P("007"), &n));
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(ReadWholeNumber(P("2147483647"), &n));
    EXPECT_EQ(n, 2147483647);
    // 2147483648 is one more than an int32 holds, and the last entry is a full-width digit, which
    // does not count as one here.
    for (const char* bad : {"", "-1", "+1", "1.5", "2147483648", "１"}) EXPECT_FALSE(ReadWholeNumber(P(bad), &n)) << bad;
}

}  // namespace
