#include "core/registry/Registry.h"

#include "host/sdk/PlugIn.h"

namespace {
ImplementationEntry* gEntryList = nullptr;  // zero-initialised before any initialiser runs
PlugIn gPlugIn(&gEntryList);
}  // namespace

ImplementationEntry* RegisterImplementation(ImplementationEntry* entry, int32 implementationID, ImplCreateProc create,
                                            ImplDestroyProc destroy, ImplSizeProc size, ImplReadWriteProc readWrite,
                                            void* data, void* buffer)
{
    return impl_registration::PushEntry(gEntryList, entry, implementationID, create, destroy, size, readWrite, data,
                                        buffer);
}

ImplementationEntry* const* PlexaEntryList() { return &gEntryList; }

PLUGIN_EXPORT PlugIn* GetPlugIn() { return &gPlugIn; }
