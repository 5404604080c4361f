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
    entry->implementationID = implementationID;
    entry->create = create;
    entry->destroy = destroy;
    entry->size = size;
    entry->readWrite = readWrite;
    entry->data = data;
    entry->buffer = buffer;
    entry->next = gEntryList;
    gEntryList = entry;
    return entry;
}

ImplementationEntry* const* PlexaEntryList() { return &gEntryList; }

PLUGIN_EXPORT PlugIn* GetPlugIn() { return &gPlugIn; }
