/*
 * Handles are small heap records that own a separately allocated byte block, so the block can be
 * replaced while the handle stays the same. Allocation answers null when the size is refused or
 * memory is short, and the other calls accept a null handle. The lock count decides in
 * ResizeMemHandle whether the bytes may move: callers lock, use the address, unlock, and fetch the
 * address anew after a resize.
 */
#include "core/doctools/MemBlock.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "host/app/Alerts.h"

struct MemBlock {
    unsigned char* bytes = nullptr;
    // The size asked for; it can be 0 while the allocation behind it is 1 byte.
    size_t size = 0;
    int32_t locks = 0;
};

namespace {
// Blocks above this size are refused, as a platform would refuse them.
constexpr size_t kMaxBlock = size_t(1) << 31;

// At least 1 byte is requested, because malloc(0) may answer null, which would look like a lack of
// memory.
unsigned char* NewBytes(size_t n) { return static_cast<unsigned char*>(std::malloc(n ? n : 1)); }
}  // namespace

MemHandle AllocMemHandle(size_t bytes)
{
    if (bytes > kMaxBlock) return nullptr;
    auto* h = new (std::nothrow) MemBlock;
    if (!h) return nullptr;
    h->bytes = NewBytes(bytes);
    if (!h->bytes) {
        delete h;
        return nullptr;
    }
    h->size = bytes;
    return h;
}

MemHandle AllocZeroedMemHandle(size_t bytes)
{
    MemHandle h = AllocMemHandle(bytes);
    if (h && bytes) std::memset(h->bytes, 0, bytes);
    return h;
}

void FreeMemHandle(MemHandle handle)
{
    if (!handle) return;
    std::free(handle->bytes);
    delete handle;
}

void CopyBytes(const void* source, void* destination, size_t n)
{
    // memmove allows the two ranges to overlap.
    if (n && source && destination) std::memmove(destination, source, n);
}

size_t MemHandleSize(MemHandle handle) { return handle ? handle->size : 0; }

void* LockMemHandle(MemHandle handle)
{
    if (!handle) return nullptr;
    ++handle->locks;
    return handle->bytes;
}

void UnlockMemHandle(MemHandle handle)
{
    if (handle && handle->locks > 0) --handle->locks;
}

int32_t MemHandleLockCount(MemHandle handle) { return handle ? handle->locks : 0; }

MemHandle ResizeMemHandle(MemHandle handle, size_t bytes)
{
    if (!handle) return nullptr;
    bool done = false;
    if (bytes <= kMaxBlock) {
        if (handle->locks > 0) {
            // A locked block keeps its address: it can only shrink.
            if (bytes <= handle->size) {
                // Only the recorded size changes; the allocation keeps its length until an
                // unlocked resize or the free.
                handle->size = bytes;
                done = true;
            }
        } else {
            // Always a new block, so that callers never rely on the block staying put.
            unsigned char* moved = NewBytes(bytes);
            if (moved) {
                std::memcpy(moved, handle->bytes, bytes < handle->size ? bytes : handle->size);
                std::free(handle->bytes);
                handle->bytes = moved;
                handle->size = bytes;
                done = true;
            }
        }
    }
    if (!done || handle->size < bytes) CAlert::ErrorAlert(PMString("memory full !!", PMString::kDontTranslateDuringCall));
    return handle;
}
