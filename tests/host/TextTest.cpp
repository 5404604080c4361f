/*
 * Exercises the host's string class and its code page conversions through public calls, comparing
 * the results as UTF-8, UTF-16 or platform bytes. There is no fixture: the tests build their own
 * strings and can run in any order. The translation test also adds an entry to the shared string
 * table and does not take it out again, so its key should not be reused where an untranslated text
 * is expected.
 */
#include <gtest/gtest.h>

#include "host/text/CodePage.h"
#include "host/text/PMString.h"
#include "host/text/StringTables.h"

namespace {

TEST(CodePage, EveryNarrowByteMapsAndRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(char(b));
    PMString s = PMString::FromPlatform(all);
    EXPECT_EQ(s.CharCount(), 256);
    EXPECT_EQ(s.GetPlatformString(), all);
    EXPECT_EQ(s[0x80], char16_t(0x20AC)) << "euro sign";
    EXPECT_EQ(s[0xE9], char16_t(0xE9));
    // Valid UTF-8 whatever the bytes were.
    EXPECT_EQ(PMString(s.GetUTF8String()).GetUTF16(), s.GetUTF16());
    // A character outside Windows-1252 becomes a question mark, and a UTF-8 lead byte with nothing
    // after it decodes to the replacement character.
    EXPECT_EQ(codepage::ToWindows1252(u"\u4E2D"), "?");
    EXPECT_EQ(codepage::FromUTF8("\xC3"), u"\uFFFD");
}

TEST(PMString, CaseInsensitiveComparison)
{
    EXPECT_EQ(PMString("KLV").Compare(kFalse, PMString("klv")), 0);
    EXPECT_NE(PMString("KLV").Compare(kTrue, PMString("klv")), 0);
    // 0xC9 and 0xE9 are one accented letter in two cases, so folding has to reach beyond ASCII.
    EXPECT_EQ(PMString::FromPlatform("\xC9T\xC9").Compare(kFalse, PMString::FromPlatform("\xE9t\xE9")), 0);
    EXPECT_LT(PMString("klv").Compare(kFalse, PMString("KLVX")), 0);
}

TEST(PMString, NumberTexts)
{
    struct Case {
        PMReal value;
        int32 precision;
        bool16 roundIt, zeros;
        const char* text;
    };
    // Without rounding, digits are cut: 1.4996 at three places gives 1.499, and 1.500 with
    // rounding. 72 / (72.0 / 14) may fall a hair beside 14 in binary and must still print 14.000.
    // A value that rounds to zero loses its minus sign.
    const Case cases[] = {
        {14.0, 3, 0, 1, "14.000"}, {72 / (72.0 / 14), 3, 0, 1, "14.000"}, {1.4921, 3, 1, 1, "1.492"}, {1.4996, 3, 1, 1, "1.500"},
        {1.4996, 3, 0, 1, "1.499"}, {2.5, 3, 1, 0, "2.5"},     {3.0, 4, 1, 0, "3"},
        {-0.0001, 2, 1, 0, "0"},    {0.1, -1, 0, 0, "0.1"},    {1234.5, -1, 0, 0, "1234.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PMString::AsNumber(c.value, c.precision, c.roundIt, c.zeros).GetUTF8String(), c.text) << c.value;
    EXPECT_EQ(PMString::AsNumber(-42).GetUTF8String(), "-42");
    // The fixed-point number has 16 fraction bits: 0x18000 / 0x10000 is 1.5.
    EXPECT_EQ(PMString::AsFixed(0x18000).GetUTF8String(), "1.5");
    bool ok = false;
    EXPECT_EQ(PMString(" 12abc").GetAsNumber(&ok), 12);
    EXPECT_TRUE(ok);
    EXPECT_EQ(PMString("x").GetAsNumber(&ok), 0);
    EXPECT_FALSE(ok);
    // A number too large for int32 is held at the maximum instead of wrapping round.
    EXPECT_EQ(PMString("99999999999").GetAsNumber(), INT32_MAX);
}

TEST(PMString, TranslationThroughStringTables)
{
    StringTables::Instance().Add("en_US", "0x15a300TestKey", "Translated");
    PMString key("0x15a300TestKey");
    key.Translate();
    EXPECT_EQ(key.GetUTF8String(), "Translated");
    key.Translate();  // once translated, it is plain text
    EXPECT_EQ(key.GetUTF8String(), "Translated");

    PMString fixed("0x15a300TestKey", PMString::kDontTranslateDuringCall);
    fixed.Translate();
    EXPECT_EQ(fixed.GetUTF8String(), "0x15a300TestKey");

    PMString unknown("0x15a300NoSuchKey");
    unknown.Translate();
    EXPECT_EQ(unknown.GetUTF8String(), "0x15a300NoSuchKey");
}

TEST(PMString, EditingByCharacterIndex)
{
    PMString s("Page 12 of 40");
    EXPECT_EQ(s.IndexOfString(PMString("12")), 5);
    EXPECT_EQ(s.IndexOfString(PMString("99")), -1);
    EXPECT_EQ(s.Substring(5, 2).GetUTF8String(), "12");
    EXPECT_EQ(s.Substring(50).GetUTF8String(), "");
    s.Remove(4, 3);
    EXPECT_EQ(s.GetUTF8String(), "Page of 40");
    // A negative start removes nothing, and an insert position past the end appends, which puts X
    // at index 10.
    s.Remove(-1, 3);
    s.Insert(PMString("X"), 100);
    EXPECT_EQ(s.GetUTF8String(), "Page of 40X");
    EXPECT_EQ(s.LastIndexOfCharacter(u'X'), 10);
}

}  // namespace
