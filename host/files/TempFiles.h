#pragma once

// Temporary files: made exclusively under a name no other process can predict or make first,
// in the system's temporary folder, never through a link; deleted by their maker.

#include <string>

#include "host/base/HostAPI.h"
#include "host/files/IDFile.h"

namespace TempFiles {
// Creates a new empty file "<prefix>XXXXXX<suffix>" (the X a random part) readable and
// writable by its owner only; false (file empty) when none could be made.
HOST_API bool CreateUnique(const std::string& prefix, const std::string& suffix, IDFile& file);
// Writes the bytes into a file made by CreateUnique (its owner's, not a link); false on failure.
HOST_API bool WriteAll(const IDFile& file, const std::string& bytes);
// Deletes the file; false when it could not be deleted.
HOST_API bool Remove(const IDFile& file);
// Deletes every file made by CreateUnique and not yet removed (a host that is interrupted);
// the number deleted. It takes no heap memory and never waits for a lock (it deletes
// nothing when another thread holds the list).
HOST_API int RemoveAll();
}  // namespace TempFiles
