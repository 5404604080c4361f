#pragma once

// The import plug-in's registration entries: one per implementation class, built by
// static initialisers and handed to the host when it starts the plug-in.

#include "host/objmodel/ImplementationEntry.h"
#include "host/sdk/ImplementationRegistration.h"

// Fills the entry and pushes it on the front of the plug-in's list.
ImplementationEntry* RegisterImplementation(ImplementationEntry* entry, int32 implementationID, ImplCreateProc create,
                                            ImplDestroyProc destroy, ImplSizeProc size, ImplReadWriteProc readWrite,
                                            void* data, void* buffer);

// The list head (the last initialiser's entry first).
ImplementationEntry* const* PlexaEntryList();

#define PLEXA_REGISTER_ENTRY_(Class, id, rw)                                                                       \
    namespace {                                                                                                    \
    ImplementationEntry gEntry_##Class;                                                                            \
    [[maybe_unused]] const ImplementationEntry* const gRegistered_##Class =                                        \
        RegisterImplementation(&gEntry_##Class, int32((id).Get()), impl_registration::Create<Class>,             \
                               impl_registration::Destroy, impl_registration::Size<Class>, rw, nullptr, nullptr); \
    }

// Registers a class whose host object is created for its boss and freed with the host's allocator.
#define PLEXA_REGISTER_IMPLEMENTATION(Class, id) PLEXA_REGISTER_ENTRY_(Class, id, nullptr)
// The same for a persistent class with ReadWrite(IPMStream*, ImplementationID).
#define PLEXA_REGISTER_PERSIST_IMPLEMENTATION(Class, id) \
    PLEXA_REGISTER_ENTRY_(Class, id, impl_registration::ReadWrite<Class>)
