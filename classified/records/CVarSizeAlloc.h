#pragma once

// One growable byte block that holds the data of all fields of a record. Data is addressed by
// its offset in the block, so it stays addressable when the block moves; removing data moves
// the bytes above it down, and the caller moves the offsets above it by the same distance.

#include <cstddef>
#include <vector>

#include "host/base/Types.h"

class CVarSizeAlloc {
public:
    static constexpr size_t kGrowthPercent = 10;

    explicit CVarSizeAlloc(size_t capacity = 0) { Reserve(capacity); }
    virtual ~CVarSizeAlloc() = default;

    // The extra room a growth to `needed` bytes adds.
    virtual size_t GrowthAmount(size_t needed) const { return needed * kGrowthPercent / 100; }

    // Appends n bytes (zeros when bytes is null) and answers their offset.
    size_t Append(const uint8* bytes, size_t n);
    // Grows the block to exactly `capacity` bytes when it is smaller.
    void Reserve(size_t capacity);
    // Removes n bytes at offset; the bytes above move down by n.
    void Remove(size_t offset, size_t n);

    uint8* At(size_t offset) { return fBlock.data() + offset; }
    const uint8* At(size_t offset) const { return fBlock.data() + offset; }
    size_t Used() const { return fUsed; }
    size_t Capacity() const { return fBlock.size(); }

private:
    std::vector<uint8> fBlock;
    size_t fUsed = 0;
};
