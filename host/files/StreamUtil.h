#pragma once

#include <vector>

#include "host/base/HostAPI.h"
#include "host/files/IDFile.h"
#include "host/files/IPMStream.h"

namespace StreamUtil {
// File streams carry the file specification (IFileSpecification). Null when the file
// cannot be opened. The caller owns the returned reference.
HOST_API IPMStream* CreateFileStreamRead(const IDFile& file, uint32 mode = 0, uint32 fileType = 0x3F3F3F3F,
                                         uint32 creator = 0x3F3F3F3F);
HOST_API IPMStream* CreateFileStreamWrite(const IDFile& file, uint32 mode = 0, uint32 fileType = 0x3F3F3F3F,
                                          uint32 creator = 0x3F3F3F3F);
// A reading stream over bytes in memory; with a file it also carries that file's specification.
HOST_API IPMStream* CreateMemoryStreamRead(std::vector<uint8> bytes, const IDFile* asFile = nullptr);
HOST_API IPMStream* CreateMemoryStreamWrite();
// The bytes of a memory stream (empty for other streams).
HOST_API std::vector<uint8> GetMemoryStreamBytes(IPMStream* stream);
}  // namespace StreamUtil
