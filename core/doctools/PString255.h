#pragma once

#include <cstdint>

#include "host/base/Types.h"

// A length-prefixed byte string of fixed capacity (at most 255 characters), always followed
// by a 0 byte. Texts are single bytes in the host's code page.
class PString255 {
public:
    explicit PString255(int32 capacity = 255);
    PString255(const PString255& other);
    PString255& operator=(const PString255& other) { return CopyFrom(other); }

    const char* CStr() const { return reinterpret_cast<const char*>(fText + 1); }
    uint8 Length() const { return fText[0]; }
    int32 Capacity() const { return fCapacity; }

    void Assign(const uint8* bytes, uint8 n);
    void AssignCString(const char* text);
    // A short text: length byte, then the characters.
    void AssignPascal(const uint8* shortText);
    // False when n is beyond the capacity (the length becomes the capacity then).
    bool SetLength(uint8 n);
    PString255& CopyFrom(const PString255& other);
    // Byte order of the 0-terminated texts, case-sensitive.
    int32 Compare(const PString255& other) const;

private:
    uint8 fText[257];  // length byte, up to 255 characters, 0 byte
    int32 fCapacity;
    const PString255* fOwner;
};
