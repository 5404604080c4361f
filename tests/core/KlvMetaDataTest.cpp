/*
 * Puts metadata items into the first ad of a built file, parses them with CMetaDataList from the
 * list's count on, and checks value texts, byte order, lookups and the handling of damage. Items
 * follow one another without offsets, so each must consume exactly its own bytes; some tests
 * therefore place another item behind the one in question and read it back. One test leaves the
 * list out and reads a single CKLVTypedDataBlob from an item's length field.
 */
#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include "core/doctools/ValueFormat.h"
#include "core/klvfile/CMetaDataList.h"
#include "tests/core/KlvTestSupport.h"

using namespace klvtest;

namespace {

struct ListFile {
    Builder b;
    Bytes f;
    size_t at = 0;
};

// Field is asked after Build, and the builder is returned with the bytes so that tests can look up
// the places of single items in them.
ListFile WithMetadata(std::vector<MetaItem> items)
{
    ListFile lf;
    lf.b.records[0].ad.metadata = std::move(items);
    lf.f = lf.b.Build();
    lf.at = lf.b.Field("ad[0].metadata.count");
    return lf;
}

// A null item gives an empty string, so a failed lookup shows up as a text mismatch instead of a
// crash.
std::string ValueText(const CMetaData* item)
{
    PMString text;
    if (item) item->GetValueText(text);
    return U(text);
}

std::string InUnit(double points, uint32 unitClass)
{
    PMString text;
    FormatInUnit(points, ClassID(unitClass), text);
    return U(text);
}

TEST(KlvMetaData, ValueTextsByType)
{
    const uint32 key = Code("kkkk");
    // Lengths are shown in the unit of their type, and the expected texts convert to points first
    // where InUnit is used: 2 pica are 24 points, 2.54 cnti are 72. A fixd of 2.5 is 2.5 * 65536 =
    // 0x28000. The key matters too: a doub is shown in full as 0.1, but under p$$$ it is rounded
    // to two decimals, 12.345 to 12.35.
    const struct Case {
        const char* what;
        MetaItem item;
        // A function, so that the expected text is formatted inside the loop, while the trace
        // names the case.
        std::function<std::string()> expected;
    } cases[] = {
        {"TEXT", MetaItem::Text(key, "Sports page"), [] { return std::string("Sports page"); }},
        {"TEXT of 1 byte", MetaItem::Text(key, "x"), [] { return std::string("x"); }},
        {"TEXT of 2 bytes", MetaItem::Text(key, "xy"), [] { return std::string("xy"); }},
        {"TEXT of 3 bytes", MetaItem::Text(key, "xyz"), [] { return std::string("xyz"); }},
        {"sctn", MetaItem::Sctn(key, "B"), [] { return std::string("B"); }},
        {"bool 1", MetaItem::Bool(key, true), [] { return T("0x15a300TRUE"); }},
        {"bool 0", MetaItem::Bool(key, false), [] { return T("0x15a300FALSE"); }},
        {"shor in its slot", MetaItem::Short(key, 42), [] { return std::string("42"); }},
        {"shor negative", MetaItem::Short(key, -7), [] { return std::string("-7"); }},
        {"long 00 00 01 00", MetaItem::Raw(key, kTypeLong, {0, 0, 1, 0}), [] { return std::string("256"); }},
        {"tblI", MetaItem::TblI(key, -123456), [] { return std::string("-123456"); }},
        {"fixd", MetaItem::Fixd(key, 2.5), [] { return U(PMString::AsFixed(0x28000)); }},
        {"type", MetaItem::Type(key, Code("pSec")), [] { return std::string("pSec"); }},
        {"doub", MetaItem::Doub(key, 0.1), [] { return std::string("0.1"); }},
        {"doub of p$$$", MetaItem::Doub(Code("p$$$"), 12.345), [] { return std::string("12.35"); }},
        {"ldt ", MetaItem::Date(key, 3786825600LL),
         [] {
             PMString t;
             MacSecondsToDateText(3786825600LL, kFalse, t);
             return U(t);
         }},
        {"pnts", MetaItem::Length(key, kTypePnts, 10), [] { return InUnit(10, 0x1201); }},
        {"agat", MetaItem::Length(key, kTypeAgat, 10), [] { return InUnit(10, 0x1201); }},
        {"pica", MetaItem::Length(key, kTypePica, 2), [] { return InUnit(24, 0x1202); }},
        {"inch", MetaItem::Length(key, kTypeInch, 1.5), [] { return std::string("1.5 in"); }},
        {"mili", MetaItem::Length(key, kTypeMili, 25.4), [] { return std::string("25.4 mm"); }},
        {"cnti", MetaItem::Length(key, kTypeCnti, 2.54), [] { return InUnit(72, 0x1206); }},
        {"cice", MetaItem::Length(key, kTypeCice, 1), [] { return InUnit(12.903874015748032, 0x1207); }},
        {"CFob cfst, text with zeros", MetaItem::Raw(key, kTypeCFob, {'a', 'b', 'c', 0, 0}),
         [] { return std::string("abc"); }},
        {"CFob sub-kind 7", MetaItem::CFobText(key, "seven", 7), [] { return std::string("seven"); }},
        {"CFob other sub-kind", MetaItem::CFobText(key, "none", Code("cfsX")), [] { return std::string(); }},
        {"Tobj", MetaItem::Tobj(key, {1, 2, 3, 4, 5}), [] { return std::string(); }},
        {"unknown type", MetaItem::Raw(key, Code("wxyz"), {1, 2, 3, 4}), [] { return std::string(); }},
        {"no value", MetaItem::Raw(key, kTypeTEXT, {}), [] { return std::string(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The item between two others: what it consumes must end exactly at the next item.
        ListFile lf = WithMetadata({MetaItem::Text(Code("aaaa"), "before"), c.item, MetaItem::Long(Code("zzzz"), 99)});
        InterfacePtr<IPMStream> s = ReaderAt(lf.f, lf.at);
        CMetaDataList list(s);
        ASSERT_TRUE(list.IsValid());
        ASSERT_EQ(list.Count(), 3);
        EXPECT_EQ(list.GetItem(1)->GetType(), c.item.type);
        EXPECT_EQ(ValueText(list.GetItem(1)), c.expected());
        EXPECT_EQ(ValueText(list.FindItem(Code("zzzz"))), "99");
    }
}

TEST(KlvMetaData, SlotValuesAdvanceFourBytesAfterTheLength)
{
    ListFile lf = WithMetadata({MetaItem::Short(Code("shor"), 42)});
    // Starts at the length field, behind the key and type, which is why both are passed to the
    // constructor.
    InterfacePtr<IPMStream> s = ReaderAt(lf.f, lf.b.Field("ad[0].metadata.item[0].length"));
    CKLVTypedDataBlob blob(s, kTypeShor, Code("shor"));
    ASSERT_TRUE(blob.IsValid());
    EXPECT_EQ(blob.GetLength(), 2);
    // The length says 2, but a short sits in a four-byte slot: 4 bytes of length plus 4 of slot
    // make 8. Advancing by the length alone would leave the next item two bytes off.
    EXPECT_EQ(s->GetPosition(), int64(lf.b.Field("ad[0].metadata.item[0].length") + 8));
}

TEST(KlvMetaData, FixedSizeValuesConsumeTheirSizeWhateverTheLengthSays)
{
    MetaItem date = MetaItem::Date(Code("date"), 100);
    date.length = 20;  // the value still takes 8 bytes
    MetaItem dbl = MetaItem::Doub(Code("doub"), 2.5);
    // Here the stated length is too small, where the date's was too large; neither may move the
    // start of the next item.
    dbl.length = 4;
    MetaItem bleed = MetaItem::Bleed(1, 2, 3, 4);
    bleed.length = 8;
    ListFile lf = WithMetadata({date, dbl, bleed, MetaItem::Text(Code("last"), "end")});
    InterfacePtr<IPMStream> s = ReaderAt(lf.f, lf.at);
    CMetaDataList list(s);
    ASSERT_TRUE(list.IsValid());
    EXPECT_EQ(ValueText(list.FindItem(Code("doub"))), "2.5");
    const CMetaData* b = list.FindItem(Code("BldS"));
    // GetLength repeats what the file says, so it is no bound for the values held: the fourth
    // number, index 3, is still there.
    EXPECT_EQ(b->GetLength(), 8);
    PMReal d = 0;
    ASSERT_TRUE(b->GetDoubleAt(3, d));
    EXPECT_EQ(d, 4);
    EXPECT_EQ(ValueText(list.FindItem(Code("last"))), "end");
}

TEST(KlvMetaData, LastItemWithAKeyWinsAndGetTextAnswers)
{
    ListFile lf = WithMetadata({MetaItem::Long(kKeyGUAR, 1), MetaItem::Long(kKeyGUAR, 0)});
    InterfacePtr<IPMStream> s = ReaderAt(lf.f, lf.at);
    CMetaDataList list(s);
    ASSERT_EQ(list.Count(), 2);
    // Compares pointers, which proves that the second item itself is returned. The edit-object
    // lists do the opposite and take the first match.
    EXPECT_EQ(list.FindItem(kKeyGUAR), list.GetItem(1));
    EXPECT_EQ(list.FindItem(kKeyGUAR)->GetInt32Value(), 0);
    PMString text("unchanged");
    // A missing key answers 1 and leaves the caller's text as it was, so a default can be set
    // beforehand; a found key answers 0.
    EXPECT_EQ(list.GetText(Code("none"), text), 1);
    EXPECT_EQ(U(text), "unchanged");
    EXPECT_EQ(list.GetText(kKeyGUAR, text), 0);
    EXPECT_EQ(U(text), "0");
}

TEST(KlvMetaData, ByteOrderRule)
{
    // Raw big-endian numbers are turned into host order; texts, booleans and slot shorts stay.
    ListFile lf = WithMetadata({MetaItem::Long(Code("long"), 0x01020304), MetaItem::Text(Code("text"), "abcd"),
                                MetaItem::Raw(Code("blob"), kTypeBlob, {1, 2, 3, 4}),
                                MetaItem::Length(Code("inch"), kTypeInch, 2)});
    InterfacePtr<IPMStream> s = ReaderAt(lf.f, lf.at);
    CMetaDataList list(s);
    ASSERT_TRUE(list.IsValid());
    // The four bytes all differ, so a missing swap on a little-endian host would show as
    // 0x04030201.
    EXPECT_EQ(list.FindItem(Code("long"))->GetInt32Value(), 0x01020304);
    // The text is as long as a number, four bytes, so a swap chosen by size instead of type would
    // turn it into "dcba".
    const uint8* text = list.FindItem(Code("text"))->GetData();
    EXPECT_EQ(std::string(text, text + 4), "abcd");
    EXPECT_EQ(list.FindItem(Code("blob"))->GetData()[0], 1);
    PMReal inches = 0;
    ASSERT_TRUE(list.FindItem(Code("inch"))->GetDoubleAt(0, inches));
    EXPECT_EQ(inches, 2);
    // The held buffer ends with a zero byte after the value.
    EXPECT_EQ(list.FindItem(Code("text"))->GetData()[4], 0);
}

TEST(KlvMetaData, DamagedListsAreInvalid)
{
    ListFile lf = WithMetadata({MetaItem::Text(Code("aaaa"), "text"), MetaItem::Tobj(Code("tobj"), {1, 2})});
    const size_t item0 = lf.b.Field("ad[0].metadata.item[0].length");
    const size_t item1 = lf.b.Field("ad[0].metadata.item[1].length");
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
        bool valid;
    };
    // An item takes at least 12 bytes for key, type and length, so a count of size / 12 + 1 cannot
    // fit. A negative count gives a valid empty list. The Tobj skip number lies 8 bytes behind the
    // item's length; a negative one is accepted, and as the Tobj is last, no later item depends on
    // where it ends.
    const Case cases[] = {
        {"count huge", lf.at, 0x7FFFFFFF, false},
        {"count past the end", lf.at, int32_t(lf.f.size() / 12 + 1), false},
        {"count negative", lf.at, -1, true},
        {"length huge", item0, 0x7FFFFFFF, false},
        {"length negative: the text bytes are read as the next item", item0, -100, false},
        {"Tobj skip huge", item1 + 8, 0x7FFFFFFF, false},
        {"Tobj skip negative", item1 + 8, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes f = lf.f;
        PatchInt32BE(f, c.at, c.value);
        InterfacePtr<IPMStream> s = ReaderAt(f, lf.at);
        CMetaDataList list(s);
        EXPECT_EQ(list.IsValid(), c.valid);
        // Items read before the damage are given up as well: in the case of the huge skip the
        // first text item is intact, and still the count is 0.
        if (!c.valid) {
            EXPECT_EQ(list.Count(), 0);
        }
    }
}

}  // namespace
