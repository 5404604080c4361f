#pragma once

// Four-character codes and the result codes of the tagged-field record library.

#include "host/base/Types.h"

// A four-character code as an int32 whose most significant byte is the first character.
constexpr int32 FourChar(const char (&s)[5])
{
    return int32((uint32(uint8(s[0])) << 24) | (uint32(uint8(s[1])) << 16) | (uint32(uint8(s[2])) << 8) |
                 uint32(uint8(s[3])));
}

// Field types the library distinguishes; all others are opaque byte blocks to it.
inline constexpr int32 kRecTypeText = FourChar("TEXT");
inline constexpr int32 kRecTypeList = FourChar("LiSt");
inline constexpr int32 kRecTypeLongDate = FourChar("ldt ");
inline constexpr int32 kRecTypeAny = FourChar("****");  // requests only: matches any type

// Texts that carry a length in a unit: stored like 'TEXT'.
inline constexpr int32 kRecTypeAgates = FourChar("tAGA");
inline constexpr int32 kRecTypeCentimetres = FourChar("tCEN");
inline constexpr int32 kRecTypeCiceros = FourChar("tCIC");
inline constexpr int32 kRecTypeInches = FourChar("tINC");
inline constexpr int32 kRecTypeMillimetres = FourChar("tMIL");
inline constexpr int32 kRecTypePicas = FourChar("tPIC");
inline constexpr int32 kRecTypePoints = FourChar("tPOI");

// 'TEXT' or one of the unit texts.
bool IsRecordTextType(int32 type);

// Results of the record operations.
inline constexpr int32 kCRecOK = 0;
inline constexpr int32 kCRecNoSuchField = 18000;     // no such tag, or the record is empty; AddField: tag exists
inline constexpr int32 kCRecBufferTooSmall = 18001;  // the caller's buffer is smaller than the field's data
inline constexpr int32 kCRecTypeMismatch = 18002;    // stored type differs from the requested one
inline constexpr int32 kCRecPastLastField = 18003;   // GetFieldByIndex: position past the last field
inline constexpr int32 kCRecNoPosition = 18004;      // position -1 (SetFieldByIndex: also past the last)
inline constexpr int32 kCRecDataTooLong = 18005;     // new data does not fit the field (texts need their NUL)
// The image does not hold what it says (a field runs past the image or the block), an image
// would not fit its own length field, or the record already holds as many fields as an
// image's 16-bit count can.
inline constexpr int32 kCRecBadImage = 18006;
inline constexpr int32 kCRecNotAList = 18007;        // AppendListItem: the field is not a 'LiSt'
inline constexpr int32 kCRecListNotReplaceable = 18008;  // SetField: a 'LiSt' field's data

// The most fields a record holds: an image stores its count as 16 bits.
inline constexpr int32 kCRecMaxFields = 0xFFFF;
