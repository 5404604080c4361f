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
    entry->implementationID = implementationID;
    entry->create = create;
    entry->destroy = destroy;
    entry->size = size;
    entry->readWrite = readWrite;
    entry->data = data;
    entry->buffer = buffer;
    entry->next = gUIEntryList;
    gUIEntryList = entry;
    return entry;
}

ImplementationEntry* const* PlexaUIEntryList() { return &gUIEntryList; }

PLUGIN_EXPORT PlugIn* GetPlugIn() { return &gUIPlugIn; }
