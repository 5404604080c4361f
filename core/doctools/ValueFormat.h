#pragma once

// Texts of the values that info fields print (numbers, booleans, four-character codes, dates,
// lengths in units, agates, columns), the layout files' unit codes, and the stream and byte
// helpers of the readers of the big-endian layout formats.

#include "host/base/Geometry.h"
#include "host/base/Types.h"
#include "host/objmodel/HostIDs.h"
#include "host/text/PMString.h"

class CKLVEdition;
class IPMStream;

namespace plexa::unit {
// The host's measurement-unit classes (0x1201 .. 0x1207, no 0x1204).
constexpr ClassID kPoints = host::kPointsBoss;
constexpr ClassID kPicas = host::kPicasBoss;
constexpr ClassID kInches = host::kInchesBoss;
constexpr ClassID kMillimeters = host::kMillimetersBoss;
constexpr ClassID kCentimeters = host::kCentimetersBoss;
constexpr ClassID kCiceros = host::kCicerosBoss;
// The unit code of agates, which have no host unit (see FormatAgates).
constexpr int32 kAgateCode = 8;
constexpr PMReal kPointsPerAgate = 72.0 / 14.0;
}  // namespace plexa::unit

// Decimal text.
PMString NumberText(int32 value);
// The translated "0x15a300TRUE" for 1, else the translated "0x15a300FALSE".
PMString BoolText(int16 value);
// The code's non-zero bytes, most significant first, one character each; empty for 0.
PMString FourCharCodeText(uint32 code);

// Seconds since 1904-01-01 00:00:00 (UTC) as a date text, short ("1/2/2020") or long
// ("Thursday, January 2, 2020"). Counts beyond the host's time range give its first or last date.
void MacSecondsToDateText(int64 seconds, bool16 shortForm, PMString& out);
// The same for a 32-bit count, in the long form. The count is read as unsigned (1904 to 2040).
void MacSecondsToDateText32(int32 seconds, PMString& out);

// Host unit class of a layout-file unit code: 4 inches, 6 points, 7 millimetres, 9 ciceros,
// 15 centimetres, any other code picas (code 8, agates, included: callers check it first).
ClassID UnitClassForCode(int32 code);
// The value in points as text in the host unit of the class; empty when the host has no such unit.
void FormatInUnit(PMReal points, ClassID unitClass, PMString& out);
// Agates (72/14 points each), three decimals, truncated, then the translated agates suffix.
PMString FormatAgates(PMReal points);
// The value in points as columns of the edition's grid, three decimals, rounded, then the
// translated columns suffix. Without an edition the value is shown unchanged.
PMString FormatColumns(PMReal points, const CKLVEdition* edition);
// The same with the grid given: column width, gutter, left margin and page width in points.
PMString FormatColumnsWith(PMReal points, PMReal columnWidth, PMReal gutter, PMReal leftMargin, PMReal pageWidth);

// Stream helpers; a null stream is ignored. Positions and counts are in bytes.
// Seek from the start of the stream.
void SeekTo(IPMStream* stream, int64 position);
// Forward by n when n is above 0; stops at the end of a reading stream and then sets its
// failure state.
void Skip(IPMStream* stream, int64 n);
// Reads an int32 length and skips that many bytes when it is above 0 (a length of 0 or less
// means no data); a length beyond the end stops at the end with the failure state set.
void SkipBlob(IPMStream* stream);
// Four 16.16 values in the order left, top, right, bottom.
PMRect ReadFixedRect(IPMStream* stream);
PMRect RectFromFixed(int32 left, int32 top, int32 right, int32 bottom);

// Big-endian values from a raw buffer (0 for a null buffer).
int16 SwapInt16(const uint8* bytes);
int32 SwapInt32(const uint8* bytes);
float SwapFloat32(const uint8* bytes);
