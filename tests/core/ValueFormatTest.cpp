/*
 * Pins the exact text that numbers, booleans, four-byte codes, dates, lengths and column counts
 * are turned into, and then the helpers that read big-endian streams and byte arrays. Expected
 * words come from the loaded string table through T, so the tests don't depend on the wording, and
 * one test first proves that the keys resolve at all. Stream tests run on bytes in memory and
 * check both position and state, because a skip that runs out of data stops at the end and reports
 * this only through the state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "core/doctools/ValueFormat.h"
#include "core/klvfile/CKLVEditionAndSections.h"
#include "host/files/StreamUtil.h"
#include "tests/fixtures/KlvWriter.h"

namespace {

// A key without a translation comes back as itself, so a comparison could pass on raw keys on both
// sides; TranslatedKeysAreLoaded rules that out.
std::string T(const char* key)
{
    PMString s(key);
    s.Translate();
    return s.GetUTF8String();
}

std::string U(const PMString& s) { return s.GetUTF8String(); }

InterfacePtr<IPMStream> Reader(std::vector<uint8> bytes)
{
    InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(std::move(bytes)));
    // The test bytes are big-endian: without swapping, a little-endian host would read the length
    // 0 0 0 4 as 0x04000000.
    s->SetSwapping(kTrue);
    return s;
}

TEST(ValueFormat, TranslatedKeysAreLoaded)
{
    for (const char* key : {"0x15a300TRUE", "0x15a300FALSE", "0x44400AGATES_MEASUREMENT", "0x15a300COLS_MEASUREMENT",
                            "0x15a300AdNamePrompt", "0x15a300LinkPromptBegin", "0x15a300LinkPromptEnd",
                            "0x15a300LINK_TOOMANY"})
        EXPECT_NE(T(key), key);
}

TEST(ValueFormat, NumbersAndBooleans)
{
    EXPECT_EQ(U(NumberText(0)), "0");
    EXPECT_EQ(U(NumberText(-42)), "-42");
    EXPECT_EQ(U(NumberText(INT32_MIN)), "-2147483648");
    EXPECT_EQ(U(BoolText(1)), T("0x15a300TRUE"));
    // True means equal to 1, not merely nonzero, so 2, -1 and 256 all give the false text.
    for (int16 v : {0, 2, -1, 256}) EXPECT_EQ(U(BoolText(v)), T("0x15a300FALSE")) << v;
    // The text is already final; left translatable, it could be looked up as a key again.
    EXPECT_FALSE(BoolText(1).GetTranslatable());
}

TEST(ValueFormat, FourCharCodes)
{
    EXPECT_TRUE(FourCharCodeText(0).IsEmpty());
    EXPECT_EQ(U(FourCharCodeText(FourCC("pSec"))), "pSec");
    EXPECT_EQ(U(FourCharCodeText(0x00004142)), "AB");
    EXPECT_EQ(U(FourCharCodeText(0x41004200)), "AB");  // every zero byte is left out
    EXPECT_EQ(U(FourCharCodeText(FourCC("cAd "))), "cAd ");
    // 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this case tells
    // the two apart.
    EXPECT_EQ(U(FourCharCodeText(0xA9800000)), "\u00A9\u20AC");  // bytes of the host code page
    EXPECT_FALSE(FourCharCodeText(FourCC("pSec")).GetTranslatable());
}

TEST(ValueFormat, MacDates)
{
    PMString out;
    MacSecondsToDateText(0, kTrue, out);
    EXPECT_EQ(U(out), "1/1/1904");
    MacSecondsToDateText(0, kFalse, out);
    EXPECT_EQ(U(out), "Friday, January 1, 1904");
    // This is 42361 whole days and 9600 seconds after January 1, 1904; the part of a day doesn't
    // show in the text.
    MacSecondsToDateText(3'660'000'000LL, kTrue, out);
    EXPECT_EQ(U(out), "12/24/2019");
    MacSecondsToDateText(-86'400, kTrue, out);
    EXPECT_EQ(U(out), "12/31/1903");
    MacSecondsToDateText(INT64_MAX, kTrue, out);  // beyond the host's range: its last date
    EXPECT_EQ(U(out), "9/14/30828");

    // 32-bit counts are unsigned: dates after 1972 do not turn into dates before 1904.
    MacSecondsToDateText32(0, out);
    EXPECT_EQ(U(out), "Friday, January 1, 1904");
    // The count doesn't fit a signed 32-bit integer and arrives as -634967296, so it must be
    // widened as unsigned.
    MacSecondsToDateText32(int32(uint32(3'660'000'000u)), out);
    EXPECT_EQ(U(out), "Tuesday, December 24, 2019");
    // All bits set is 4294967295 seconds, the latest moment a 32-bit count can hold.
    MacSecondsToDateText32(-1, out);
    EXPECT_EQ(U(out), "Monday, February 6, 2040");
    EXPECT_FALSE(out.GetTranslatable());
}

TEST(ValueFormat, UnitClassForCode)
{
    // Picas have their own code, 8, and are also the fallback for codes without a row of their
    // own, such as 0, 5, -1 and 16.
    const std::pair<int32, ClassID> rows[] = {
        {4, plexa::unit::kInches},       {6, plexa::unit::kPoints}, {7, plexa::unit::kMillimeters},
        {9, plexa::unit::kCiceros},      {15, plexa::unit::kCentimeters}, {8, plexa::unit::kPicas},
        {0, plexa::unit::kPicas},        {5, plexa::unit::kPicas},  {-1, plexa::unit::kPicas},
        {16, plexa::unit::kPicas},
    };
    for (const auto& [code, unitClass] : rows) EXPECT_EQ(UnitClassForCode(code), unitClass) << code;
}

TEST(ValueFormat, FormatInUnitUsesTheHostUnits)
{
    PMString out("stale");
    // Lengths are given in points: 36 / 72 is half an inch. The old text must be replaced, not
    // appended to.
    FormatInUnit(36, plexa::unit::kInches, out);
    EXPECT_EQ(U(out), "0.5 in");
    // 18 points are one pica of 12 points and 6 points over.
    FormatInUnit(18, plexa::unit::kPicas, out);
    EXPECT_EQ(U(out), "1p6");
    FormatInUnit(36, plexa::unit::kMillimeters, out);
    EXPECT_EQ(U(out), "12.7 mm");
    FormatInUnit(108, UnitClassForCode(4), out);
    EXPECT_EQ(U(out), "1.5 in");
    FormatInUnit(36, ClassID(0x1204), out);  // no such unit: empty
    EXPECT_TRUE(out.IsEmpty());
    // Filled again because the call before left it empty; otherwise the last check would pass even
    // if nothing was written.
    out = PMString("stale");
    FormatInUnit(36, kInvalidClass, out);
    EXPECT_TRUE(out.IsEmpty());
}

TEST(ValueFormat, Agates)
{
    const std::string ag = T("0x44400AGATES_MEASUREMENT");
    EXPECT_EQ(U(FormatAgates(72)), "14.000" + ag);
    // The text is truncated, so a quotient that came out just below 10 would show as 9.999.
    EXPECT_EQ(U(FormatAgates(10 * 72.0 / 14)), "10.000" + ag);
    EXPECT_EQ(U(FormatAgates(0)), "0.000" + ag);
    EXPECT_EQ(U(FormatAgates(4)), "0.777" + ag);  // truncated, not rounded
    EXPECT_EQ(U(FormatAgates(-4)), "-0.777" + ag);
}

TEST(ValueFormat, ColumnsOfAGrid)
{
    const std::string col = T("0x15a300COLS_MEASUREMENT");
    struct Row {
        PMReal v, cw, g, lm, pw;
        const char* text;
    };
    // With n whole steps of column plus gutter in v, the result is n + (v - n * 138) / 126. For
    // 1140 that is 8 steps, 1104, and 36 / 126 = 0.2857, shown as 8.286: columns are rounded,
    // unlike agates.
    const Row rows[] = {
        {126, 126, 12, 36, 612, "1.000"},
        {264, 126, 12, 36, 612, "2.000"},  // two columns and a gutter
        {60, 126, 12, 36, 612, "0.476"},
        {200, 126, 12, 36, 612, "1.492"},  // n = 1: (200 - 138) / 126 + 1
        {138, 126, 12, 36, 612, "1.000"},  // one column and its gutter
        {1200, 126, 12, 36, 600, "8.286"},  // across a spread: 1200 - (72 - 12) = 1140
        {0, 126, 12, 36, 612, "0.000"},
        {-5, 126, 12, 36, 612, "-5.000"},  // not above 1e-8: unchanged
        {200, 0, 12, 36, 612, "200.000"},  // no column width: unchanged
        {200, 10, -20, 36, 612, "200.000"},  // column plus gutter not positive: unchanged
    };
    for (const Row& r : rows) EXPECT_EQ(U(FormatColumnsWith(r.v, r.cw, r.g, r.lm, r.pw)), r.text + col) << r.v;
    // Without an edition there is no column width to divide by, so the value keeps its number and
    // only gets the suffix.
    EXPECT_EQ(U(FormatColumns(126, nullptr)), "126.000" + col);
    EXPECT_FALSE(FormatColumns(126, nullptr).GetTranslatable());
}

TEST(ValueFormat, ColumnsOfAnEdition)
{
    klvfix::Builder b;
    b.editions = {klvfix::Edition{}};  // 612 wide, margins 36, gutter 12, 4 columns: 126 each
    klvfix::Bytes bytes = b.Build();
    InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(std::vector<uint8>(bytes.begin(), bytes.end())));
    // The edition is read from where the stream stands, so the seek must come before the
    // constructor.
    s->Seek(b.Offsets()[8], kSeekFromStart);
    CKLVEdition edition(s, 1);
    ASSERT_TRUE(edition.IsValid());
    // (612 - 2 * 36 - 3 * 12) / 4 = 126, which makes 264 below two columns and one gutter.
    ASSERT_DOUBLE_EQ(edition.GetColumnWidth(), 126);
    EXPECT_EQ(U(FormatColumns(264, &edition)), "2.000" + T("0x15a300COLS_MEASUREMENT"));
}

TEST(ValueFormat, SeekAndSkipStayInsideTheStream)
{
    auto s = Reader(std::vector<uint8>(10, 0));
    SeekTo(s, 4);
    EXPECT_EQ(s->GetPosition(), 4);
    Skip(s, 2);
    EXPECT_EQ(s->GetPosition(), 6);
    Skip(s, 0);
    Skip(s, -3);
    EXPECT_EQ(s->GetPosition(), 6);
    Skip(s, 4);
    EXPECT_EQ(s->GetPosition(), 10);
    EXPECT_EQ(s->GetStreamState(), kStreamStateGood);
    // Landing exactly on the end is still good; one byte more fails and leaves the position there.
    Skip(s, 1);
    EXPECT_EQ(s->GetPosition(), 10);
    EXPECT_EQ(s->GetStreamState(), kStreamStateFailure);

    auto t = Reader(std::vector<uint8>(10, 0));
    SeekTo(t, 3);
    Skip(t, INT64_MAX);  // no overflow: stops at the end
    EXPECT_EQ(t->GetPosition(), 10);
    EXPECT_EQ(t->GetStreamState(), kStreamStateFailure);

    SeekTo(nullptr, 1);
    Skip(nullptr, 1);
    SkipBlob(nullptr);
}

TEST(ValueFormat, SkipBlob)
{
    // Each blob is a 4-byte length and then its data, so the positions below are 8, 12, 16 and
    // finally 21, the end of the data.
    auto s = Reader({0, 0, 0, 4, 'a', 'b', 'c', 'd',  // a blob of 4
                     0, 0, 0, 0,                      // empty
                     0xFF, 0xFF, 0xFF, 0xFF,          // -1: no data, nothing skipped
                     0, 0, 0, 0x10, 'x'});            // 16 bytes announced, 1 there
    SkipBlob(s);
    EXPECT_EQ(s->GetPosition(), 8);
    SkipBlob(s);
    EXPECT_EQ(s->GetPosition(), 12);
    SkipBlob(s);
    EXPECT_EQ(s->GetPosition(), 16);
    EXPECT_EQ(s->GetStreamState(), kStreamStateGood);
    SkipBlob(s);
    EXPECT_EQ(s->GetPosition(), 21);
    EXPECT_EQ(s->GetStreamState(), kStreamStateFailure);

    auto cut = Reader({0, 0});  // the length itself is cut off
    SkipBlob(cut);
    EXPECT_EQ(cut->GetPosition(), 2);
    EXPECT_NE(cut->GetStreamState(), kStreamStateGood);
}

TEST(ValueFormat, FixedRects)
{
    auto s = Reader({0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x80, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x7F, 0xFF, 0x00, 0x00});
    // Each coordinate is a signed 16.16 fixed-point number: 0x00028000 / 65536 = 2.5 and
    // 0xFFFF0000 gives -1.
    EXPECT_EQ(ReadFixedRect(s), PMRect(1, 2.5, -1, 32767));
    EXPECT_EQ(s->GetPosition(), 16);
    EXPECT_EQ(RectFromFixed(65536, 32768, -65536, 0), PMRect(1, 0.5, -1, 0));
    EXPECT_EQ(ReadFixedRect(nullptr), PMRect());
}

TEST(ValueFormat, ByteSwaps)
{
    const uint8 a[] = {0x12, 0x34, 0x56, 0x78};
    // The set top bit checks the sign: 0xFFFE must become -2, not 65534.
    const uint8 b[] = {0xFF, 0xFE, 0x00, 0x01};
    const uint8 one[] = {0x3F, 0x80, 0x00, 0x00};
    const uint8 pi[] = {0xC0, 0x49, 0x0F, 0xDB};
    EXPECT_EQ(SwapInt16(a), 0x1234);
    EXPECT_EQ(SwapInt16(b), -2);
    EXPECT_EQ(SwapInt32(a), 0x12345678);
    EXPECT_EQ(SwapInt32(b), int32(0xFFFE0001u));
    EXPECT_EQ(SwapFloat32(one), 1.0f);
    EXPECT_EQ(SwapFloat32(pi), -3.14159274f);
    EXPECT_EQ(SwapInt16(nullptr), 0);
    EXPECT_EQ(SwapInt32(nullptr), 0);
    EXPECT_EQ(SwapFloat32(nullptr), 0.0f);
}

}  // namespace
