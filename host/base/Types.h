/*
 * Gives the host code its fixed-width number names, status constants and typed identifiers. An
 * identifier is a bare uint32 at run time; its tag exists only for the compiler, which then
 * rejects a ClassID where a PMIID is expected. Zero means invalid throughout the identifiers.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using uchar = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
using bool16 = std::int16_t;
using ErrorCode = std::int32_t;
using PMReal = double;

// A bool16 is an integer, so test it against zero: another nonzero value is true as a condition
// yet differs from kTrue.
constexpr bool16 kTrue = 1;
constexpr bool16 kFalse = 0;
// Success is zero, so an ErrorCode used as a condition is true on failure, the reverse of a
// bool16.
constexpr ErrorCode kSuccess = 0;
constexpr ErrorCode kFailure = 1;
constexpr ErrorCode kCancel = 2;

#ifndef nil
#define nil nullptr
#endif

// A 32-bit identifier of one namespace. Class, interface, implementation,
// widget and other IDs are distinct types so that one cannot stand for another.
template <class Tag>
struct TypedID {
    uint32 value = 0;
    constexpr TypedID() = default;
    constexpr explicit TypedID(uint32 v) : value(v) {}
    constexpr uint32 Get() const { return value; }
    constexpr bool IsValid() const { return value != 0; }
    friend constexpr bool operator==(TypedID a, TypedID b) { return a.value == b.value; }
    friend constexpr bool operator!=(TypedID a, TypedID b) { return a.value != b.value; }
    friend constexpr bool operator<(TypedID a, TypedID b) { return a.value < b.value; }
};

using ClassID = TypedID<struct ClassIDTag>;
using PMIID = TypedID<struct InterfaceIDTag>;
using ImplementationID = TypedID<struct ImplementationIDTag>;
using WidgetID = TypedID<struct WidgetIDTag>;
using ServiceID = TypedID<struct ServiceIDTag>;
using ActionID = TypedID<struct ActionIDTag>;
using PluginID = TypedID<struct PluginIDTag>;
using RsrcID = TypedID<struct RsrcIDTag>;
using ProtocolID = TypedID<struct ProtocolIDTag>;
using MessageID = TypedID<struct MessageIDTag>;
using UID = TypedID<struct UIDTag>;

constexpr ClassID kInvalidClass{0};
constexpr PMIID kInvalidInterfaceID{0};
constexpr ImplementationID kInvalidImpl{0};
constexpr UID kInvalidUID{0};

template <class Tag>
struct std::hash<TypedID<Tag>> {
    size_t operator()(TypedID<Tag> id) const noexcept { return std::hash<uint32>()(id.value); }
};

// Four-character code: 'cAd ' as a big-endian 32-bit value.
constexpr uint32 FourCC(const char (&s)[5])
{
    // Each char passes through uint8 first, since a signed char above 0x7F would otherwise spread
    // its sign over the higher bytes. "cAd " gives 0x63416420.
    return (uint32(uint8(s[0])) << 24) | (uint32(uint8(s[1])) << 16) | (uint32(uint8(s[2])) << 8) |
           uint32(uint8(s[3]));
}
