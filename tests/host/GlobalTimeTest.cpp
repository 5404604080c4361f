/*
 * Checks the calendar arithmetic of GlobalTime, a signed count of ticks in which 0 is the start of
 * January 1, 1601. Dates go in through At and come out as text or as parts, on both sides of zero
 * and at the ends of the 64-bit range. Invalid dates must be refused without touching the value,
 * and sums that do not fit must stop at the limits.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "host/time/GlobalTime.h"

namespace {

constexpr int64 kSecond = GlobalTime::kTicksPerSecond;

// A date that is refused fails the test but still returns a time, the default one, so the message
// names the date.
GlobalTime At(int32 y, int32 m, int32 d, int32 hh = 0, int32 mm = 0, int32 ss = 0)
{
    GlobalTime t;
    EXPECT_EQ(t.SetTime(y, m, d, hh, mm, ss), kSuccess) << y << "-" << m << "-" << d;
    return t;
}

std::string Text(const GlobalTime& t, bool16 longForm)
{
    PMString s;
    t.DateToString(s, longForm);
    EXPECT_FALSE(s.GetTranslatable());
    return s.GetUTF8String();
}

TEST(GlobalTime, DateTexts)
{
    struct Row {
        GlobalTime time;
        const char* shortText;
        const char* longText;
    };
    // The row one tick below zero must land on the day before, so the division into days has to
    // round down and not towards zero. One day after February 28 is the 29th in 2000 but March 1
    // in 1900, as a century year is a leap year only when 400 divides it.
    const Row rows[] = {
        {GlobalTime(), "1/1/1601", "Monday, January 1, 1601"},
        {GlobalTime(-1), "12/31/1600", "Sunday, December 31, 1600"},
        {At(1904, 1, 1), "1/1/1904", "Friday, January 1, 1904"},
        {At(1904, 1, 1) - kSecond, "12/31/1903", "Thursday, December 31, 1903"},
        {At(2020, 1, 2, 23, 59, 59), "1/2/2020", "Thursday, January 2, 2020"},
        {At(2000, 2, 29), "2/29/2000", "Tuesday, February 29, 2000"},
        {At(2000, 2, 28) + 86'400 * kSecond, "2/29/2000", "Tuesday, February 29, 2000"},
        {At(1900, 2, 28) + 86'400 * kSecond, "3/1/1900", "Thursday, March 1, 1900"},
        {At(1970, 1, 1) + 0x80000000LL * kSecond, "1/19/2038", "Tuesday, January 19, 2038"},
        {At(1904, 1, 1) + 0xFFFFFFFFLL * kSecond, "2/6/2040", "Monday, February 6, 2040"},
        {At(9999, 12, 31), "12/31/9999", "Friday, December 31, 9999"},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(Text(r.time, kFalse), r.shortText);
        EXPECT_EQ(Text(r.time, kTrue), r.longText);
    }
}

TEST(GlobalTime, CalendarParts)
{
    // 3'661 seconds are 1 hour, 1 minute and 1 second, packed below as 10101. The extra half
    // second is dropped.
    GlobalTime t = At(1904, 1, 1) + (3'661 * kSecond + kSecond / 2);
    int32 y = 0, m = 0, d = 0, hh = 0, mm = 0, ss = 0, wd = -1;
    t.GetTime(&y, &m, &d, &hh, &mm, &ss, &wd);
    EXPECT_EQ(y * 10000 + m * 100 + d, 19040101);
    EXPECT_EQ(hh * 10000 + mm * 100 + ss, 10101);
    // Weekdays count from Sunday as 0, so Friday is 5.
    EXPECT_EQ(wd, 5);
    // Before the start of the count the parts still count forward within the day.
    GlobalTime(-kSecond).GetTime(&y, &m, &d, &hh, &mm, &ss, nullptr);
    EXPECT_EQ(y * 10000 + m * 100 + d, 16001231);
    EXPECT_EQ(hh * 10000 + mm * 100 + ss, 235959);
    // 66 years of 365 days and 17 leap days make 24'107 days, times 86'400 seconds.
    EXPECT_EQ((At(1970, 1, 1).GetTicks() - At(1904, 1, 1).GetTicks()) / kSecond, 2'082'844'800);
}

TEST(GlobalTime, InvalidDatesLeaveTheTimeUnchanged)
{
    GlobalTime t = At(1904, 1, 1);
    const int64 before = t.GetTicks();
    EXPECT_EQ(t.SetTime(1900, 2, 29), kFailure);
    EXPECT_EQ(t.SetTime(2100, 2, 29), kFailure);
    EXPECT_EQ(t.SetTime(2021, 4, 31), kFailure);
    EXPECT_EQ(t.SetTime(2021, 13, 1), kFailure);
    EXPECT_EQ(t.SetTime(2021, 0, 1), kFailure);
    EXPECT_EQ(t.SetTime(2021, 1, 0), kFailure);
    EXPECT_EQ(t.SetTime(2021, 1, 1, 24, 0, 0), kFailure);
    EXPECT_EQ(t.SetTime(2021, 1, 1, 0, 60, 0), kFailure);
    EXPECT_EQ(t.SetTime(2021, 1, 1, 0, 0, -1), kFailure);
    EXPECT_EQ(t.SetTime(100000, 1, 1), kFailure);  // beyond the tick range
    EXPECT_EQ(t.GetTicks(), before);
    EXPECT_EQ(t.SetTime(2024, 2, 29), kSuccess);
}

TEST(GlobalTime, ArithmeticSaturates)
{
    EXPECT_EQ((GlobalTime(INT64_MAX) + 1).GetTicks(), INT64_MAX);
    EXPECT_EQ((GlobalTime(INT64_MIN) + -1).GetTicks(), INT64_MIN);
    EXPECT_EQ((GlobalTime(INT64_MIN) - 1).GetTicks(), INT64_MIN);
    // The true result is 2^63, one more than INT64_MAX, so negating the operand first would
    // overflow.
    EXPECT_EQ((GlobalTime(0) - INT64_MIN).GetTicks(), INT64_MAX);
    EXPECT_EQ(GlobalTime::SecondsToTicks(INT64_MAX), INT64_MAX);
    EXPECT_EQ(GlobalTime::SecondsToTicks(INT64_MIN), INT64_MIN);
    EXPECT_EQ(GlobalTime::SecondsToTicks(-3), -3 * kSecond);
    // The ends of the range still have dates.
    EXPECT_EQ(Text(GlobalTime(INT64_MAX), kFalse), "9/14/30828");
    EXPECT_EQ(Text(GlobalTime(INT64_MIN), kFalse), "4/19/-27627");
}

}  // namespace
