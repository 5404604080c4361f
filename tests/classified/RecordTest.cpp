// Tagged-field records: fetching by tag and type, the save registry, images read and written.
#include <gtest/gtest.h>

#include <cstring>

#include "classified/records/CRecord.h"
#include "fixtures/NrcWriter.h"

namespace {

using nrcfix::Field;
using nrcfix::FourCC;

// The parameter type takes only a literal of four characters plus the NUL, so a tag of any other
// length fails to compile instead of matching no field.
int32 T(const char (&s)[5]) { return int32(FourCC(s)); }

// Builds the image in a local buffer, parses it and returns the read's result code. The buffer is
// gone once this returns, yet the tests go on fetching fields from `r`, so a record has to own
// copies of what it keeps.
int32 Read(CRecord& r, const nrcfix::Record& image, CRSaveReg* reg = nullptr)
{
    // Attached before the read because registry entries decide how fields are taken in while the
    // image is parsed. Null, the default, reads the fields without one.
    r.SetSaveRegistry(reg);
    nrcfix::Bytes bytes = nrcfix::WriteRecord(image);
    int64 offset = 0;
    return r.ReadFromHandle(bytes.data(), int64(bytes.size()), &offset);
}

// The shared source record. The tests count its eight fields, and the damage test addresses them
// by position ("r.field[1]" is 'long', "r.field[2]" is 'pnam', "r.field[7]" is the list), so
// reordering or adding fields means updating those names too.
nrcfix::Record Sample()
{
    nrcfix::Record r;
    r.headerA = 7;
    r.headerB = -3;
    r.fields = {Field::Short(FourCC("shrt"), 5),
                Field::Long(FourCC("long"), 0x01020304),
                Field::Text(FourCC("pnam"), "abcde"),
                Field::Text(FourCC("wdth"), "12.5", FourCC("tINC")),
                Field::Date(FourCC("date"), 0x0000000100000002LL),
                Field::Rect(FourCC("bnds"), 1, 2, 3, 4),
                Field::Raw(FourCC("empt"), FourCC("long"), {}),
                Field::List(FourCC("list"), 2, {nrcfix::Bytes{1, 2}, nrcfix::Bytes{3, 4}, nrcfix::Bytes{5, 6}})};
    return r;
}

// Fetches through one call and reports result, type and size out, and the buffer's bytes.
struct Fetch {
    int32 result, type, size;
    std::vector<uint8> bytes;
};

// `type` and `size` go in as the request and come back as the answer, so they are copied to locals
// that GetField may overwrite. The buffer holds 16 bytes, hence `size` must not exceed 16.
Fetch Get(CRecord& r, int32 tag, int32 type, int32 size, bool swap, uint8 preset = 0xEE)
{
    // Filled with a preset value so that untouched bytes can be told from written ones. A write
    // beyond the requested size shows up as a changed 0xEE.
    std::vector<uint8> buffer(16, preset);
    int32 t = type, s = size;
    int32 result = r.GetField(tag, t, s, buffer.data(), swap);
    return Fetch{result, t, s, buffer};
}

TEST(Record, FieldsFetchedByTagAndType)
{
    CRecord r(80);
    ASSERT_EQ(Read(r, Sample()), kCRecOK);
    EXPECT_TRUE(r.IsValid());
    EXPECT_EQ(r.CountFields(), 8);
    EXPECT_EQ(r.GetHeaderA(), 7);
    EXPECT_EQ(r.GetHeaderB(), -3);

    struct Case {
        const char* what;
        int32 tag, type, size;
        bool swap;
        int32 result, typeOut, sizeOut;
        std::vector<uint8> bytes;  // the buffer's first bytes afterwards
    };
    // Marks bytes that the fetch must leave alone.
    const uint8 E = 0xEE;
    // Images store numbers high byte first. The short 5 is kept as 00 05, which comes out as 05 00
    // with swapping and unchanged without; the long 0x01020304 comes out as 04 03 02 01. Text is
    // five characters: a size of 6 leaves room for a NUL, 5 takes the characters alone and 4 is
    // refused. A refused fetch leaves type, size and buffer as they were, while asking for any
    // type reports the stored one.
    const Case cases[] = {
        {"short swapped", T("shrt"), T("shor"), 2, true, 0, T("shor"), 2, {5, 0}},
        {"short raw", T("shrt"), T("shor"), 2, false, 0, T("shor"), 2, {0, 5}},
        {"wrong type", T("shrt"), T("long"), 4, true, kCRecTypeMismatch, T("long"), 4, {E, E}},
        {"any type", T("shrt"), kRecTypeAny, 4, true, 0, T("shor"), 2, {5, 0, E}},
        {"long swapped", T("long"), T("long"), 4, true, 0, T("long"), 4, {4, 3, 2, 1}},
        {"long into 2 bytes", T("long"), T("long"), 2, true, kCRecBufferTooSmall, T("long"), 2, {E, E, E, E}},
        {"missing field leaves the buffer", T("none"), T("long"), 4, true, kCRecNoSuchField, T("long"), 4,
         {E, E, E, E}},
        {"text, room for all", T("pnam"), kRecTypeText, 6, true, 0, kRecTypeText, 5, {'a', 'b', 'c', 'd', 'e', 0}},
        {"text, no room for the NUL", T("pnam"), kRecTypeText, 5, false, 0, kRecTypeText, 5,
         {'a', 'b', 'c', 'd', 'e', E}},
        {"text too long", T("pnam"), kRecTypeText, 4, false, kCRecBufferTooSmall, kRecTypeText, 4, {E}},
        {"unit text never reversed", T("wdth"), T("tINC"), 16, true, 0, T("tINC"), 4, {'1', '2', '.', '5', 0}},
        {"long date", T("date"), kRecTypeLongDate, 8, true, 0, kRecTypeLongDate, 8, {2, 0, 0, 0, 1, 0, 0, 0}},
        {"16 bytes unchanged", T("bnds"), T("frct"), 16, true, 0, T("frct"), 16, {0, 0, 0, 1, 0, 0, 0, 2}},
        {"empty field", T("empt"), T("long"), 4, true, 0, T("long"), 0, {E, E, E, E}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fetch f = Get(r, c.tag, c.type, c.size, c.swap);
        EXPECT_EQ(f.result, c.result);
        EXPECT_EQ(f.type, c.typeOut);
        EXPECT_EQ(f.size, c.sizeOut);
        // Only as many bytes as the case lists are compared, so a case that guards against
        // overwriting has to list the untouched bytes after the data as well.
        EXPECT_EQ(std::vector<uint8>(f.bytes.begin(), f.bytes.begin() + c.bytes.size()), c.bytes);
    }
}

TEST(Record, ListFieldsAndTheirBounds)
{
    CRecord r;
    ASSERT_EQ(Read(r, Sample()), kCRecOK);
    CFieldList* list = nullptr;
    // For a list the buffer receives a pointer to the list, not its items, so the size offered is
    // that of the pointer.
    int32 type = kRecTypeList, size = int32(sizeof list);
    ASSERT_EQ(r.GetField(T("list"), type, size, &list, true), kCRecOK);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->ItemSize(), 2);
    // Items are numbered from 1: item 1 is {1, 2} and item 3 is {5, 6}. Index 0 and the index
    // after the last both give null.
    EXPECT_EQ(list->ItemAt(1)[1], 2);
    EXPECT_EQ(list->ItemAt(3)[0], 5);
    EXPECT_EQ(list->ItemAt(0), nullptr);
    EXPECT_EQ(list->ItemAt(4), nullptr);

    // A buffer smaller than the list reference is refused, not overrun.
    uint8 small[2] = {0xEE, 0xEE};
    // Too small for a pointer. The refusal has to come before anything is copied.
    size = 2;
    EXPECT_EQ(r.GetField(T("list"), type, size, small, false), kCRecBufferTooSmall);
    EXPECT_EQ(small[0], 0xEE);

    uint8 item[2] = {9, 9};
    // No size is passed along with the item, so the caller must supply as many bytes as the list's
    // item size, here two.
    EXPECT_EQ(r.AppendListItem(T("list"), item), kCRecOK);
    // The pointer fetched earlier sees the new item: the record hands out its own list, not a
    // copy.
    EXPECT_EQ(list->Count(), 4);
    EXPECT_EQ(r.AppendListItem(T("shrt"), item), kCRecNotAList);
    EXPECT_EQ(r.AppendListItem(T("none"), item), kCRecNoSuchField);
    // A list can grow item by item but can't be overwritten as a plain field, even with data of
    // the right item size.
    EXPECT_EQ(r.SetField(T("list"), kRecTypeList, 2, item), kCRecListNotReplaceable);

    // A list tag that repeats keeps the first list and its items only.
    nrcfix::Record twice;
    twice.fields = {Field::List(FourCC("list"), 1, {nrcfix::Bytes{1}}),
                    Field::List(FourCC("list"), 1, {nrcfix::Bytes{2}, nrcfix::Bytes{3}})};
    CRecord t;
    ASSERT_EQ(Read(t, twice), kCRecOK);
    // `size` was lowered to 2 for the refused fetch above and has to fit a pointer again.
    size = int32(sizeof list);
    ASSERT_EQ(t.GetField(T("list"), type, size, &list, false), kCRecOK);
    // One item, not three: the second list's items are neither merged in nor put in place of the
    // first.
    EXPECT_EQ(list->Count(), 1);
}

TEST(Record, EditingFields)
{
    CRecord r;
    const char text[] = "hello";
    // SetField creates the field when the tag is absent. Five characters are stored as six bytes
    // because text gets a NUL, and those six bytes are then the limit for later replacements.
    EXPECT_EQ(r.SetField(T("pnam"), kRecTypeText, 5, text), kCRecOK);
    EXPECT_EQ(r.GetFieldSize(T("pnam")), 6);
    EXPECT_EQ(r.SetField(T("pnam"), kRecTypeText, 6, "HELLO!"), kCRecDataTooLong);  // no room for the NUL
    // Shorter data fits the existing room, and the fetches below return "abc" with no rest of
    // "hello" behind it.
    EXPECT_EQ(r.SetField(T("pnam"), kRecTypeText, 3, "abc"), kCRecOK);
    EXPECT_EQ(r.SetField(T("pnam"), T("long"), 3, "abc"), kCRecTypeMismatch);
    const int32 v = 0x11223344;
    EXPECT_EQ(r.SetField(T("long"), T("long"), 4, &v), kCRecOK);
    // `v` has only four bytes, so the length has to be refused before anything is read from it.
    EXPECT_EQ(r.SetField(T("long"), T("long"), 8, &v), kCRecDataTooLong);
    // AddField does not replace: a tag that is already there is turned down, and with this code,
    // although the field exists.
    EXPECT_EQ(r.AddField(T("long"), T("long"), 4, &v), kCRecNoSuchField);
    EXPECT_EQ(r.SetTraveller(T("long"), 42), kCRecOK);
    EXPECT_EQ(r.SetTraveller(T("none"), 42), kCRecNoSuchField);

    // Positions walk the fields in tag order ('long' < 'pnam').
    int32 type = kRecTypeAny, size = 8;
    char buffer[8] = {};
    // A position is a multiple of four rather than a field number. With two fields the walk goes
    // 0, 4 and then -1 for the end.
    EXPECT_EQ(r.FirstPosition(), 0);
    EXPECT_EQ(r.NextPosition(0), 4);
    EXPECT_EQ(r.NextPosition(4), -1);
    EXPECT_EQ(r.GetFieldByIndex(4, type, size, buffer), kCRecOK);
    EXPECT_EQ(type, kRecTypeText);
    EXPECT_STREQ(buffer, "abc");
    // Fetching tells a negative position from one beyond the last field by its code, while setting
    // reports the position after the last as no position at all.
    EXPECT_EQ(r.GetFieldByIndex(-1, type, size, buffer), kCRecNoPosition);
    EXPECT_EQ(r.GetFieldByIndex(8, type, size, buffer), kCRecPastLastField);
    EXPECT_EQ(r.SetFieldByIndex(8, kRecTypeAny, 1, "x"), kCRecNoPosition);

    // Removing a field moves the data above it; the others stay readable.
    EXPECT_EQ(r.RemoveField(T("long")), kCRecOK);
    EXPECT_EQ(r.RemoveField(T("long")), kCRecNoSuchField);
    // Both variables serve as input and output, so they are set again before the next fetch.
    type = kRecTypeText;
    size = 8;
    EXPECT_EQ(r.GetField(T("pnam"), type, size, buffer, false), kCRecOK);
    EXPECT_STREQ(buffer, "abc");

    char tags[16];
    CRecord two;
    // Added in the opposite of tag order, so the expected list shows that the order comes from the
    // tags and not from the insertion.
    two.SetField(T("pnam"), kRecTypeText, 1, "x");
    two.SetField(T("ab12"), T("long"), 4, &v);
    EXPECT_EQ(two.GetTagList(tags, sizeof tags, ','), kCRecOK);
    EXPECT_STREQ(tags, "ab12,pnam");
    // "ab12,pnam" has nine characters and needs ten bytes with its NUL, so nine is one short. The
    // buffer is then left as an empty string instead of a cut list.
    EXPECT_EQ(two.GetTagList(tags, 9, ','), kCRecBufferTooSmall);  // the list is bounded by the buffer
    EXPECT_STREQ(tags, "");
}

TEST(Record, ImagesReadWithTheirQuirks)
{
    // No fields: the header values are taken.
    nrcfix::Record empty;
    empty.headerA = 11;
    empty.headerB = 12;
    CRecord e;
    ASSERT_EQ(Read(e, empty), kCRecOK);
    EXPECT_EQ(e.CountFields(), 0);
    EXPECT_EQ(e.GetHeaderB(), 12);
    // Without fields there is no first position, so a walk ends before it starts.
    EXPECT_EQ(e.FirstPosition(), -1);

    // A repeated tag keeps its first data and its last traveller.
    nrcfix::Record twice;
    twice.fields = {Field::Text(FourCC("pnam"), "first"), Field::Text(FourCC("pnam"), "second")};
    twice.fields[0].traveller = 1;
    twice.fields[1].traveller = 2;
    CRecord t;
    ASSERT_EQ(Read(t, twice), kCRecOK);
    char buffer[16] = {};
    int32 type = kRecTypeText, size = 16;
    ASSERT_EQ(t.GetField(T("pnam"), type, size, buffer, true), kCRecOK);
    EXPECT_STREQ(buffer, "first");
    // Data and traveller follow different rules for a repeated tag: the text of the first
    // occurrence stays while the traveller of the second overwrites.
    EXPECT_EQ(t.GetTraveller(T("pnam")), 2);

    // A registry entry that keeps nothing: the field is skipped by its size, also a list.
    CRSaveReg reg;
    // The third argument is the function used when writing and the fourth the one used when
    // reading. This reader ignores its data, so nothing gets stored for the tag.
    reg.Register(T("pCr#"), kRecTypeList, nullptr, [](CRecord&, const uint8*, int32) {});
    reg.Register(T("pCr#"), kRecTypeList, nullptr, nullptr);  // counted, the first entry stays
    EXPECT_EQ(reg.Count(), 2);
    nrcfix::Record listed;
    // The skipped field sits between two ordinary ones. Reading 'zzzz' correctly afterwards proves
    // that the parser moved on by exactly the six bytes of this field instead of interpreting them
    // as list items.
    listed.fields = {Field::Short(FourCC("aaaa"), 1), Field::Raw(FourCC("pCr#"), kRecTypeList, {0, 0, 0, 9, 1, 2}),
                     Field::Short(FourCC("zzzz"), 3)};
    CRecord l;
    ASSERT_EQ(Read(l, listed, &reg), kCRecOK);
    // The size of an absent field is 0, which alone does not tell it from a field that is present
    // but empty.
    EXPECT_EQ(l.GetFieldSize(T("pCr#")), 0);
    int16 z = 0;
    type = T("shor");
    size = 2;
    EXPECT_EQ(l.GetField(T("zzzz"), type, size, &z, true), kCRecOK);
    EXPECT_EQ(z, 3);

    // Two images in one block: the offset moves to the second.
    nrcfix::Bytes a = nrcfix::WriteRecord(Sample()), b = nrcfix::WriteRecord(empty);
    nrcfix::Bytes both = a;
    both.insert(both.end(), b.begin(), b.end());
    CRecord first, second;
    int64 offset = 0;
    ASSERT_EQ(first.ReadFromHandle(both.data(), int64(both.size()), &offset), kCRecOK);
    // The offset advances by the whole first image, so it can be passed unchanged to the next
    // read.
    EXPECT_EQ(offset, int64(a.size()));
    ASSERT_EQ(second.ReadFromHandle(both.data(), int64(both.size()), &offset), kCRecOK);
    EXPECT_EQ(second.GetHeaderA(), 11);
}

TEST(Record, WrittenImagesReadBackTheSame)
{
    CRecord r;
    ASSERT_EQ(Read(r, Sample()), kCRecOK);
    // Set only on the record, not in Sample(), so finding 99 after the round trip shows that
    // travellers are written.
    r.SetTraveller(T("long"), 99);
    MemHandle h = AllocMemHandle(0);
    ASSERT_EQ(r.WriteToHandle(h), kCRecOK);
    ASSERT_EQ(r.WriteToHandle(h), kCRecOK);  // appended
    const nrcfix::Bytes expected = nrcfix::WriteRecord(Sample());
    // The handle started empty and took two images. The changed traveller alters a value but not
    // the image's length, so the sample's size still applies.
    ASSERT_EQ(MemHandleSize(h), 2 * expected.size());
    CRecord back, again;
    int64 offset = 0;
    auto* bytes = static_cast<const uint8*>(LockMemHandle(h));
    ASSERT_EQ(back.ReadFromHandle(bytes, int64(MemHandleSize(h)), &offset), kCRecOK);
    // Continues at the offset that the first read left. Both reads must finish before the handle
    // is unlocked and freed, since `bytes` is valid only until then.
    ASSERT_EQ(again.ReadFromHandle(bytes, int64(MemHandleSize(h)), &offset), kCRecOK);
    UnlockMemHandle(h);
    FreeMemHandle(h);
    EXPECT_EQ(back.CountFields(), r.CountFields());
    EXPECT_EQ(back.GetTraveller(T("long")), 99);
    EXPECT_EQ(back.GetHeaderA(), 7);
    // The list is left out because fetching it yields a pointer, which differs between two records
    // even when their items agree. It is compared by its count below.
    for (int32 tag : {T("shrt"), T("long"), T("pnam"), T("wdth"), T("date"), T("bnds")}) {
        Fetch x = Get(r, tag, kRecTypeAny, 16, false), y = Get(back, tag, kRecTypeAny, 16, false);
        EXPECT_EQ(x.bytes, y.bytes);
        EXPECT_EQ(x.size, y.size);
    }
    CFieldList* list = nullptr;
    int32 type = kRecTypeList, size = 8;
    ASSERT_EQ(back.GetField(T("list"), type, size, &list, false), kCRecOK);
    EXPECT_EQ(list->Count(), 3);

    // A large record is written whole (no fixed-size image buffer).
    CRecord big;
    std::vector<uint8> block(40000, 'x');
    ASSERT_EQ(big.SetField(T("blob"), T("blob"), int32(block.size()), block.data()), kCRecOK);
    MemHandle hb = AllocMemHandle(0);
    ASSERT_EQ(big.WriteToHandle(hb), kCRecOK);
    CRecord bigBack;
    auto* bb = static_cast<const uint8*>(LockMemHandle(hb));
    // A null offset reads from the start of the block and reports no end position.
    ASSERT_EQ(bigBack.ReadFromHandle(bb, int64(MemHandleSize(hb)), nullptr), kCRecOK);
    UnlockMemHandle(hb);
    FreeMemHandle(hb);
    EXPECT_EQ(bigBack.GetFieldSize(T("blob")), 40000);
}

TEST(Record, SaveFunctionsAndCopiesThroughImages)
{
    CRSaveReg reg;
    // Writes "hi" whatever the stored data; the image says 2 bytes.
    reg.Register(T("pnam"), kRecTypeText,
                 [](CRecord&, uint8* dest, int32& size) {
                     // The destination may be null, in which case the function only reports the
                     // size. With a destination it writes only if two bytes fit, and it sets the
                     // size either way.
                     if (dest && size >= 2) std::memcpy(dest, "hi", 2);
                     size = 2;
                 },
                 [](CRecord& r, const uint8* data, int32 size) { r.AddField(T("pnam"), kRecTypeText, size, data); });
    CRecord source;
    source.SetField(T("pnam"), kRecTypeText, 10, "0123456789");
    const int32 v = 5;
    source.SetField(T("long"), T("long"), 4, &v);
    source.SetHeaderA(3);
    // Only the source has the registry, so whatever the copies show of its functions came by way
    // of the source.
    source.SetSaveRegistry(&reg);

    CRecord copy;
    ASSERT_EQ(copy.Assign(source), kCRecOK);
    EXPECT_EQ(copy.GetSaveRegistry(), nullptr);  // borrowed only for the copy
    EXPECT_EQ(copy.GetHeaderA(), 3);
    // Two bytes from the save function, not the ten characters that were set. This shows that
    // Assign goes through an image instead of duplicating the stored fields.
    EXPECT_EQ(copy.GetFieldSize(T("pnam")), 2);
    CRecord other;
    ASSERT_EQ(source.CopyTo(other), kCRecOK);
    EXPECT_EQ(other.GetSaveRegistry(), nullptr);
    // 'long' has no registry entry and passes through with its four bytes.
    EXPECT_EQ(other.GetFieldSize(T("long")), 4);
    // Assigning a record to itself has to succeed.
    EXPECT_EQ(source.Assign(source), kCRecOK);
}

TEST(Record, ARecordHoldsNoMoreFieldsThanAnImageCountCan)
{
    CRecord r(0);
    const uint8 b = 1;
    // The loop counter serves as the tag because AddField refuses a repeated one, so each field
    // needs a tag of its own.
    for (int32 i = 0; i < kCRecMaxFields; ++i) ASSERT_EQ(r.AddField(i, T("bool"), 1, &b), kCRecOK);
    EXPECT_EQ(r.AddField(kCRecMaxFields, T("bool"), 1, &b), kCRecBadImage);
    // The refused field leaves the count at the limit.
    EXPECT_EQ(r.CountFields(), kCRecMaxFields);
}

// Damaged images end with kCRecBadImage, keep what came before the damage and never read
// outside the image or its block.
TEST(Record, DamagedImagesFailWithinTheirBounds)
{
    const nrcfix::Record sample = Sample();
    // Filled by the writer with the byte offset of each named value, such as "r.field[2].size".
    // The cases can then damage one value without knowing the layout.
    std::map<std::string, size_t> off;
    const nrcfix::Bytes good = nrcfix::WriteRecord(sample, &off, "r");
    struct Case {
        const char* what;
        std::string field;
        int32 value;
    };
    // Each case overwrites a single value. The entry that cuts a field head is computed from the
    // offset map, so the image must be written before this table is built.
    const Case cases[] = {
        {"length past the block", "r.length", int32(good.size())},
        {"length below the header", "r.length", 10},
        {"negative length", "r.length", -1},
        {"length cuts a field head", "r.length", int32(off["r.field[1].size"] - 2)},
        {"field size past the image", "r.field[2].size", 1000},
        {"negative field size", "r.field[2].size", -4},
        {"list count past the image", "r.field[7].items", 0x10000000},
        {"negative list count", "r.field[7].items", -1},
        {"huge count and total", "r.total", 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nrcfix::Bytes bytes = good;
        // A fresh copy per case keeps the damage from adding up, and `at` throws on a misspelled
        // name instead of patching offset 0.
        klvfix::PatchInt32BE(bytes, off.at(c.field), c.value);
        std::vector<uint8> exact(bytes.begin(), bytes.end());  // ASan sees the block's end
        CRecord r;
        int64 offset = 0;
        const int32 result = r.ReadFromHandle(exact.data(), int64(exact.size()), &offset);
        // A wrong total alone does not stop the read, so the checks for a failed image don't apply
        // to this case.
        if (c.field == "r.total") {
            EXPECT_EQ(result, kCRecOK);
            continue;
        }
        EXPECT_EQ(result, kCRecBadImage);
        EXPECT_FALSE(r.IsValid());
        // Even after a failure the offset must stay within the block, since a caller may go on
        // from it.
        EXPECT_LE(offset, int64(exact.size()));
    }
    // Every prefix of an image.
    for (size_t n = 0; n < good.size(); ++n) {
        std::vector<uint8> prefix(good.begin(), good.begin() + n);
        CRecord r;
        EXPECT_EQ(r.ReadFromHandle(prefix.data(), int64(n), nullptr), kCRecBadImage) << n;
    }
}

}  // namespace
