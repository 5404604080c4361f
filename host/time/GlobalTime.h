#pragma once

#include "host/base/HostAPI.h"
#include "host/base/Types.h"
#include "host/text/PMString.h"

// The host's time: ticks of 100 ns (10,000,000 a second) since 1601-01-01 00:00:00 on the
// proleptic Gregorian calendar. There is no time zone: every date is UTC, and the texts are
// English whatever the locale.
class HOST_API GlobalTime {
public:
    static constexpr int64 kTicksPerSecond = 10'000'000;
    static constexpr int64 kTicksPerDay = 86'400 * kTicksPerSecond;

    GlobalTime() = default;
    explicit GlobalTime(int64 ticks) : fTicks(ticks) {}

    int64 GetTicks() const { return fTicks; }
    void SetTicks(int64 ticks) { fTicks = ticks; }

    // Sets a calendar date and time of day. kFailure, with the time unchanged, for a month
    // outside 1..12, a day outside its month, a time of day outside 00:00:00..23:59:59 or a
    // date outside the range of the tick count.
    ErrorCode SetTime(int32 year, int32 month, int32 day, int32 hour = 0, int32 minute = 0, int32 second = 0);
    // The calendar parts; any pointer may be null. Day of the week: 0 Sunday .. 6 Saturday.
    void GetTime(int32* year, int32* month, int32* day, int32* hour = nullptr, int32* minute = nullptr,
                 int32* second = nullptr, int32* dayOfWeek = nullptr) const;

    // Seconds as ticks, saturated at the ends of the int64 range.
    static int64 SecondsToTicks(int64 seconds);

    // Moves by a number of ticks (negative: back); saturates at the ends of the range.
    GlobalTime& operator+=(int64 ticks);
    GlobalTime& operator-=(int64 ticks);
    friend GlobalTime operator+(GlobalTime t, int64 ticks) { return t += ticks; }
    friend GlobalTime operator-(GlobalTime t, int64 ticks) { return t -= ticks; }
    friend bool operator==(const GlobalTime& a, const GlobalTime& b) { return a.fTicks == b.fTicks; }
    friend bool operator<(const GlobalTime& a, const GlobalTime& b) { return a.fTicks < b.fTicks; }

    // The date (no time of day), marked not to be translated:
    //   short form  "1/2/2020"                   month/day/year, no leading zeros
    //   long form   "Thursday, January 2, 2020"  weekday, month name, day, year
    // Years are plain decimal numbers in astronomical numbering (0 is 1 BC; earlier years negative).
    void DateToString(PMString& out, bool16 longForm = kFalse) const;

private:
    int64 fTicks = 0;
};
