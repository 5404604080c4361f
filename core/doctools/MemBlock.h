#pragma once

#include <cstddef>
#include <cstdint>

// Movable memory handles: resizable blocks that are locked to reach their bytes. A block may
// move between an unlock and the next lock. The caller owns the handle (FreeMemHandle).
struct MemBlock;
using MemHandle = MemBlock*;

MemHandle AllocMemHandle(size_t bytes);
MemHandle AllocZeroedMemHandle(size_t bytes);
void FreeMemHandle(MemHandle handle);
void CopyBytes(const void* source, void* destination, size_t n);
size_t MemHandleSize(MemHandle handle);
// The block's address; null for no handle. Locks nest.
void* LockMemHandle(MemHandle handle);
void UnlockMemHandle(MemHandle handle);
int32_t MemHandleLockCount(MemHandle handle);
// Resizes the block (it may move; a locked block does not move and so cannot grow in place
// beyond its allocation). When the block is smaller than asked afterwards, the host alert
// "memory full !!" is shown; the handle is answered in any case, its old block still valid.
MemHandle ResizeMemHandle(MemHandle handle, size_t bytes);
