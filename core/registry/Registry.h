#pragma once

// The import plug-in's registration entries: one per implementation class, built by
// its registration table (Registry.cpp) at load and handed to the host when it starts the plug-in.

#include "host/objmodel/ImplementationEntry.h"
#include "host/sdk/ImplementationRegistration.h"

// Fills the entry and pushes it on the front of the plug-in's list.
ImplementationEntry* RegisterImplementation(ImplementationEntry* entry, int32 implementationID, ImplCreateProc create,
                                            ImplDestroyProc destroy, ImplSizeProc size, ImplReadWriteProc readWrite,
                                            void* data, void* buffer);

// The list head (the last registered entry first).
ImplementationEntry* const* PlexaEntryList();

// Registers a class whose host object is created for its boss and freed with the host's allocator.
#define PLEXA_REGISTER_IMPLEMENTATION(Class, id) IMPL_REGISTRATION_ENTRY_(RegisterImplementation, Class, id, nullptr)
// The same for a persistent class with ReadWrite(IPMStream*, ImplementationID).
#define PLEXA_REGISTER_PERSIST_IMPLEMENTATION(Class, id) \
    IMPL_REGISTRATION_ENTRY_(RegisterImplementation, Class, id, impl_registration::ReadWrite<Class>)
