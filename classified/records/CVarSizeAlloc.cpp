/*
 * Packs field data into one vector whose size is the capacity, with fUsed marking where the live
 * bytes end.
 */
#include "classified/records/CVarSizeAlloc.h"

#include <cstring>

size_t CVarSizeAlloc::Append(const uint8* bytes, size_t n)
{
    if (fBlock.size() - fUsed < n) {
        const size_t needed = fUsed + n;
        // Needing 200 bytes makes the block 220; pointers from At do not survive the move.
        fBlock.resize(needed + GrowthAmount(needed));
    }
    const size_t at = fUsed;
    if (n) {
        if (bytes)
            std::memcpy(fBlock.data() + at, bytes, n);
        else
            std::memset(fBlock.data() + at, 0, n);
    }
    fUsed += n;
    return at;
}

void CVarSizeAlloc::Reserve(size_t capacity)
{
    if (fBlock.size() < capacity) fBlock.resize(capacity);
}

void CVarSizeAlloc::Remove(size_t offset, size_t n)
{
    // Comparing by subtraction avoids overflow in offset + n.
    if (offset > fUsed || n > fUsed - offset) return;
    std::memmove(fBlock.data() + offset, fBlock.data() + offset + n, fUsed - offset - n);
    fUsed -= n;
    if (fUsed == 0) std::vector<uint8>().swap(fBlock);
}
