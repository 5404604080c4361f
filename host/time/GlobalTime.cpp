/*
 * Converts between calendar dates and a count of ticks by way of whole days: SetTime turns a date
 * into days and seconds and multiplies up to ticks, and GetTime divides back down. The day
 * arithmetic uses years that begin in March, so the leap day falls at the end of a year. Divisions
 * round down rather than toward zero, which keeps dates before 1601 right. SetTime refuses results
 * outside the int64 range, while SecondsToTicks and the operators stop at its ends.
 */
#include "host/time/GlobalTime.h"

#include <cstdint>
#include <string>

namespace {

constexpr const char* kDayNames[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};

// C++ division rounds toward zero; one is taken off when a remainder is left and the signs differ,
// so FloorDiv(-1, 7) is -1 and FloorMod(-1, 7) is 6.
constexpr int64 FloorDiv(int64 a, int64 b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
constexpr int64 FloorMod(int64 a, int64 b)
{
    int64 r = a % b;
    return r != 0 && ((r < 0) != (b < 0)) ? r + b : r;
}

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12), and back.
constexpr int64 DaysFromCivil(int64 y, int64 m, int64 d)
{
    y -= m <= 2;
    int64 era = FloorDiv(y, 400);
    int64 yoe = y - era * 400;                                 // 0..399
    // March counts as month 0, so April 1st gives (153 * 1 + 2) / 5 = 31 and January 1st gives
    // (153 * 10 + 2) / 5 = 306.
    int64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // 0..365, from March 1st
    int64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;         // 0..146096
    return era * 146097 + doe - 719468;
}

void CivilFromDays(int64 z, int64& y, int64& m, int64& d)
{
    z += 719468;
    int64 era = FloorDiv(z, 146097);
    int64 doe = z - era * 146097;
    // Leap days are taken out before dividing by 365: the last day, doe 146096, gives (146096 -
    // 100 + 4 - 1) / 365 = 399, not 400.
    int64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64 mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = yoe + era * 400 + (m <= 2);
}

bool IsLeap(int64 y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int64 DaysInMonth(int64 y, int64 m)
{
    static constexpr int8 kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Day 0 of the tick count, 1601-01-01, in days since 1970-01-01.
constexpr int64 kEpochDays = DaysFromCivil(1601, 1, 1);

}  // namespace

ErrorCode GlobalTime::SetTime(int32 year, int32 month, int32 day, int32 hour, int32 minute, int32 second)
{
    // The month is checked first, as DaysInMonth indexes its table with it.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return kFailure;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return kFailure;
    int64 days = DaysFromCivil(year, month, day) - kEpochDays;
    int64 seconds = days * 86'400 + hour * 3'600 + minute * 60 + second;  // |days| < 2^40: no overflow
    int64 ticks = 0;
    if (__builtin_mul_overflow(seconds, kTicksPerSecond, &ticks)) return kFailure;
    fTicks = ticks;
    return kSuccess;
}

void GlobalTime::GetTime(int32* year, int32* month, int32* day, int32* hour, int32* minute, int32* second,
                         int32* dayOfWeek) const
{
    // Tick -1 gives day -1 and second 86399, that is 1600-12-31 23:59:59.
    int64 days = FloorDiv(fTicks, kTicksPerDay);
    int64 secondOfDay = FloorMod(fTicks, kTicksPerDay) / kTicksPerSecond;
    int64 unixDays = days + kEpochDays;
    int64 y = 0, m = 0, d = 0;
    CivilFromDays(unixDays, y, m, d);
    if (year) *year = int32(y);
    if (month) *month = int32(m);
    if (day) *day = int32(d);
    if (hour) *hour = int32(secondOfDay / 3'600);
    if (minute) *minute = int32(secondOfDay / 60 % 60);
    if (second) *second = int32(secondOfDay % 60);
    if (dayOfWeek) *dayOfWeek = int32(FloorMod(unixDays + 4, 7));  // 1970-01-01 was a Thursday
}

int64 GlobalTime::SecondsToTicks(int64 seconds)
{
    int64 ticks = 0;
    if (__builtin_mul_overflow(seconds, kTicksPerSecond, &ticks)) return seconds < 0 ? INT64_MIN : INT64_MAX;
    return ticks;
}

GlobalTime& GlobalTime::operator+=(int64 ticks)
{
    // An overflow goes the way the sign of ticks points, which picks the end to stop at.
    if (__builtin_add_overflow(fTicks, ticks, &fTicks)) fTicks = ticks < 0 ? INT64_MIN : INT64_MAX;
    return *this;
}

GlobalTime& GlobalTime::operator-=(int64 ticks)
{
    if (__builtin_sub_overflow(fTicks, ticks, &fTicks)) fTicks = ticks > 0 ? INT64_MIN : INT64_MAX;
    return *this;
}

void GlobalTime::DateToString(PMString& out, bool16 longForm) const
{
    int32 y = 0, m = 0, d = 0, wd = 0;
    GetTime(&y, &m, &d, nullptr, nullptr, nullptr, &wd);
    std::string s;
    if (longForm)
        s = std::string(kDayNames[wd]) + ", " + kMonthNames[m - 1] + " " + std::to_string(d) + ", " + std::to_string(y);
    else
        s = std::to_string(m) + "/" + std::to_string(d) + "/" + std::to_string(y);
    out = PMString(s, PMString::kDontTranslateDuringCall);
}
