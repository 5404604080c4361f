/*
 * The text changes through Assign or SetLength; both cut the length to the capacity and put the 0
 * byte back behind the last character, so CStr can be read after either.
 */
#include "core/doctools/PString255.h"

#include <algorithm>
#include <cstring>

PString255::PString255(int32 capacity) : fCapacity(std::clamp(capacity, 0, 255)), fOwner(this)
{
    fText[0] = 0;
    fText[1] = 0;
}

PString255::PString255(const PString255& other) : PString255(other.fCapacity) { CopyFrom(other); }

void PString255::Assign(const uint8* bytes, uint8 n)
{
    uint8 len = uint8(std::min<int32>(n, fCapacity));
    // memmove, since bytes may point into this string's own buffer.
    if (len && bytes) std::memmove(fText + 1, bytes, len);
    if (!bytes) len = 0;
    fText[0] = len;
    fText[1 + len] = 0;
}

void PString255::AssignCString(const char* text)
{
    size_t n = text ? std::strlen(text) : 0;
    // The cut comes before the narrowing to uint8: at full capacity 300 characters become 255,
    // where a plain cast would give 44.
    Assign(reinterpret_cast<const uint8*>(text), uint8(std::min<size_t>(n, size_t(fCapacity))));
}

void PString255::AssignPascal(const uint8* shortText)
{
    if (!shortText) {
        Assign(nullptr, 0);
        return;
    }
    Assign(shortText + 1, shortText[0]);
}

bool PString255::SetLength(uint8 n)
{
    bool fits = n <= fCapacity;
    uint8 len = uint8(std::min<int32>(n, fCapacity));
    fText[0] = len;
    fText[1 + len] = 0;
    return fits;
}

PString255& PString255::CopyFrom(const PString255& other)
{
    if (&other != this) Assign(other.fText + 1, other.Length());
    return *this;
}

int32 PString255::Compare(const PString255& other) const { return std::strcmp(CStr(), other.CStr()); }
