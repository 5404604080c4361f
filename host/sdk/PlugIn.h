#pragma once

// Plug-in side of the host's loading protocol (compiled into each plug-in).

#include "host/objmodel/ObjectModel.h"

class PlugIn {
public:
    explicit PlugIn(ImplementationEntry* const* entryList) : fEntryList(entryList) {}
    virtual ~PlugIn() = default;

    // Start-up: hands every entry of the plug-in's list, front to back, to the
    // object model with the plug-in ID that the host assigned.
    virtual bool16 Load(PluginID id)
    {
        fPluginID = id;
        IObjectModel* model = GetObjectModelInstance();
        bool16 ok = kTrue;
        for (const ImplementationEntry* e = *fEntryList; e; e = e->next)
            if (!model->RegisterImplementation(id, ImplementationID(uint32(e->implementationID)), e->create,
                                               e->destroy, e->size, e->readWrite, e->data, e->buffer))
                ok = kFalse;
        return ok;
    }
    virtual void Unload() {}
    PluginID GetPluginID() const { return fPluginID; }

private:
    ImplementationEntry* const* fEntryList;
    PluginID fPluginID;
};

// The one export of a plug-in library.
using GetPlugInProc = PlugIn* (*)();
#define PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
