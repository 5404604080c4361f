/*
 * Turns numbers, dates and lengths into display text, and decodes the big-endian numbers of the
 * layout formats. Fixed labels and unit suffixes are translated when the text is built, and
 * suffixed texts are then marked untranslatable. The date functions differ only in how they take
 * the count and both end in one tick-based helper. FormatColumns takes the grid from the edition
 * and leaves the arithmetic to FormatColumnsWith. The stream helpers report trouble through the
 * stream's own state, so a caller checks that state after a run of them.
 */
#include "core/doctools/ValueFormat.h"

#include <cmath>
#include <cstring>

#include "core/klvfile/CKLVEditionAndSections.h"
#include "host/app/ServiceRegistry.h"
#include "host/app/Session.h"
#include "host/files/IPMStream.h"
#include "host/objmodel/ObjectModel.h"
#include "host/time/GlobalTime.h"
#include "host/units/IUnitOfMeasure.h"

namespace {

constexpr PMReal kEpsilon = 1e-8;

PMString Translated(const char* key)
{
    PMString s(key);
    s.Translate();
    return s;
}

PMString WithSuffix(PMString number, const char* suffixKey)
{
    number.Append(Translated(suffixKey));
    // The number and suffix are already in their final language, so the joined text must not be
    // looked up as a key again.
    number.SetTranslatable(kFalse);
    return number;
}

void MacTicksToDateText(int64 ticks, bool16 longForm, PMString& out)
{
    GlobalTime t;
    // The ticks are added to an explicit 1904 start, so the result does not depend on where the
    // host's own time count begins.
    t.SetTime(1904, 1, 1, 0, 0, 0);
    t += ticks;
    t.DateToString(out, longForm);
}

}  // namespace

PMString NumberText(int32 value) { return PMString::AsNumber(value); }

PMString BoolText(int16 value) { return Translated(value == 1 ? "0x15a300TRUE" : "0x15a300FALSE"); }

PMString FourCharCodeText(uint32 code)
{
    PMString text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        char c = char((code >> shift) & 0xFF);
        // Zero bytes are dropped wherever they stand: 0x41004200 gives the two characters "AB".
        if (c != 0) text.Append(PMString::FromPlatform(std::string_view(&c, 1)));
    }
    text.SetTranslatable(kFalse);
    return text;
}

void MacSecondsToDateText(int64 seconds, bool16 shortForm, PMString& out)
{
    MacTicksToDateText(GlobalTime::SecondsToTicks(seconds), shortForm ? kFalse : kTrue, out);
}

void MacSecondsToDateText32(int32 seconds, PMString& out)
{
    // A 32-bit count of seconds since 1904 is unsigned; read as signed, every date after
    // 1972-01-19 would come out before 1904.
    MacTicksToDateText(GlobalTime::SecondsToTicks(int64(uint32(seconds))), kTrue, out);
}

ClassID UnitClassForCode(int32 code)
{
    switch (code) {
    case 4: return plexa::unit::kInches;
    case 6: return plexa::unit::kPoints;
    case 7: return plexa::unit::kMillimeters;
    case 9: return plexa::unit::kCiceros;
    case 15: return plexa::unit::kCentimeters;
    default: return plexa::unit::kPicas;
    }
}

void FormatInUnit(PMReal points, ClassID unitClass, PMString& out)
{
    // Clearing first means every early exit, such as a missing registry or an unknown unit class,
    // leaves an empty text instead of the caller's old one.
    out.Clear();
    InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), IServiceRegistry::kDefaultIID);
    if (!registry) return;
    int32 count = registry->GetServiceProviderCount(host::kMeasurementUnitService);
    for (int32 i = 0; i < count; ++i) {
        InterfacePtr<IPMUnknown> provider(registry->QueryNthServiceProvider(host::kMeasurementUnitService, i));
        if (!provider || GetClass(provider) != unitClass) continue;
        InterfacePtr<IUnitOfMeasure> unit(provider, IUnitOfMeasure::kDefaultIID);
        if (unit) unit->FormatValue(unit->PointsToUnits(points), out);
        // The search ends at the first provider of the class, even if it offers no IUnitOfMeasure.
        return;
    }
}

PMString FormatAgates(PMReal points)
{
    PMReal agates = points / plexa::unit::kPointsPerAgate;
    // The text truncates to three decimals; clear the division's last-bit error first so
    // that 72 points give 14.000 and not 13.999.
    if (std::fabs(agates) < 1e6) agates = std::round(agates * 1e9) / 1e9;
    return WithSuffix(PMString::AsNumber(agates, 3, kFalse, kTrue), "0x44400AGATES_MEASUREMENT");
}

PMString FormatColumnsWith(PMReal v, PMReal cw, PMReal g, PMReal lm, PMReal pw)
{
    // A grid without a positive column width (or column plus gutter) cannot count columns;
    // the value is then shown unchanged, as without an edition.
    if (v > kEpsilon && cw > kEpsilon && g + cw > kEpsilon) {
        // With columns of 100, gutter 10, margins 30 and page width 270, four columns across a
        // spread measure 480; taking off 60 - 10 leaves 430, the width of four columns on one
        // unbroken grid.
        if (v > pw + kEpsilon) v -= 2 * lm - g;  // across a spread: less the two margins, plus the middle gutter
        if (v <= cw + kEpsilon) {
            v /= cw;
        } else {
            // n counts whole column-plus-gutter steps, and the rest is a fraction of a column. For
            // 430 with columns of 100 and gutter 10, n is 3 and (430 - 330) / 100 + 3 gives 4.
            PMReal n = std::floor(v / (g + cw));
            v = (v - n * (g + cw)) / cw + n;
        }
    }
    return WithSuffix(PMString::AsNumber(v, 3, kTrue, kTrue), "0x15a300COLS_MEASUREMENT");
}

PMString FormatColumns(PMReal points, const CKLVEdition* edition)
{
    if (!edition) return WithSuffix(PMString::AsNumber(points, 3, kTrue, kTrue), "0x15a300COLS_MEASUREMENT");
    return FormatColumnsWith(points, edition->GetColumnWidth(), edition->GetGutter(), edition->GetLeftMargin(),
                             edition->GetPageWidth());
}

void SeekTo(IPMStream* stream, int64 position)
{
    if (stream) stream->Seek(position, kSeekFromStart);
}

void Skip(IPMStream* stream, int64 n)
{
    if (!stream || n <= 0) return;
    // Only a reading stream is held to its remaining length. The failure state tells the caller
    // that the skip fell short.
    if (stream->IsReading() && n > stream->Remaining()) {
        stream->Seek(0, kSeekFromEnd);
        stream->SetStreamState(kStreamStateFailure);
        return;
    }
    stream->Seek(n, kSeekFromCurrent);
}

void SkipBlob(IPMStream* stream)
{
    if (!stream) return;
    int32 n = 0;
    stream->XferInt32(n);
    // After a failed read the length means nothing, so it must not move the position.
    if (stream->GetStreamState() != kStreamStateGood) return;
    Skip(stream, n);
}

PMRect ReadFixedRect(IPMStream* stream)
{
    // The zeros stand in for a null stream, which gives an empty rectangle at the origin.
    int32 v[4] = {0, 0, 0, 0};
    if (stream)
        for (int32& x : v) stream->XferInt32(x);
    return RectFromFixed(v[0], v[1], v[2], v[3]);
}

PMRect RectFromFixed(int32 left, int32 top, int32 right, int32 bottom)
{
    return PMRect(FixedToReal(left), FixedToReal(top), FixedToReal(right), FixedToReal(bottom));
}

int16 SwapInt16(const uint8* b)
{
    // The bytes are joined unsigned and made signed last, so FF FE gives -2.
    return b ? int16(uint16((uint16(b[0]) << 8) | b[1])) : int16(0);
}

int32 SwapInt32(const uint8* b)
{
    return b ? int32((uint32(b[0]) << 24) | (uint32(b[1]) << 16) | (uint32(b[2]) << 8) | uint32(b[3])) : 0;
}

float SwapFloat32(const uint8* b)
{
    uint32 bits = uint32(SwapInt32(b));
    float f = 0.0f;
    // Copying the bits keeps the float's pattern; a cast would convert the integer's value
    // instead.
    std::memcpy(&f, &bits, sizeof f);
    return f;
}
