#pragma once

#include <vector>

#include "host/app/IImportProvider.h"
#include "host/files/IDFile.h"

// The host's opening of foreign files through its import providers.
namespace ImportService {

struct ProbeAnswer {
    InterfacePtr<IImportProvider> provider;
    int32 answer = 0;
};

// Each provider's answer for the stream, in registration order; the stream is at 0 before each probe.
HOST_API std::vector<ProbeAnswer> Probe(IPMStream* stream);

// Probes every provider and imports with the first that answered 2. Answers the import's
// result (the global error code it left: 0 done, 1 failed, 2 declined), 1 when no provider
// takes the stream or the file cannot be opened.
HOST_API int32 ImportFromStream(IPMStream* stream, UIDRef* outDocument);
HOST_API int32 OpenFile(const IDFile& file, UIDRef* outDocument);

}  // namespace ImportService
