#include "ui/registry/UIRegistry.h"

#include "host/sdk/PlugIn.h"

namespace {
ImplementationEntry* gUIEntryList = nullptr;  // zero-initialised before any initialiser runs
PlugIn gUIPlugIn(&gUIEntryList);
}  // namespace

ImplementationEntry* RegisterUIImplementation(ImplementationEntry* entry, int32 implementationID,
                                              ImplCreateProc create, ImplDestroyProc destroy, ImplSizeProc size,
                                              ImplReadWriteProc readWrite, void* data, void* buffer)
{
    return impl_registration::PushEntry(gUIEntryList, entry, implementationID, create, destroy, size, readWrite, data,
                                        buffer);
}

ImplementationEntry* const* PlexaUIEntryList() { return &gUIEntryList; }

PLUGIN_EXPORT PlugIn* GetPlugIn() { return &gUIPlugIn; }
