#pragma once

// Per-class registration entries, built by static initialisers (compiled into each plug-in).

#include <new>

#include "host/objmodel/IPMUnknown.h"
#include "host/objmodel/ImplementationEntry.h"

namespace impl_registration {

template <class C>
IPMUnknown* Create(IPMUnknown* boss)
{
    return static_cast<IPMUnknown*>(new C(boss));
}

// The class's virtual deleting destructor; the class frees its block with the host's allocator.
inline void Destroy(IPMUnknown* object) { delete object; }

template <class C>
int32 Size()
{
    return int32(sizeof(C));
}

template <class C>
void ReadWrite(IPMUnknown* object, IPMStream* stream, ImplementationID id)
{
    static_cast<C*>(object)->ReadWrite(stream, id);
}

// Fills the entry and pushes it on the front of a plug-in's list.
inline ImplementationEntry* PushEntry(ImplementationEntry*& list, ImplementationEntry* entry, int32 implementationID,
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
    entry->next = list;
    list = entry;
    return entry;
}

}  // namespace impl_registration

// The registration function of Class, RegisterEntryOf<Class>(): it fills the class's static
// entry and pushes it through the plug-in's register function (PushEntry's parameters without
// the list). Each plug-in's registry calls these in the order of its registration table.
#define IMPL_REGISTRATION_ENTRY_(registerFn, Class, id, rw)                                                      \
    void RegisterEntryOf##Class()                                                                                \
    {                                                                                                            \
        static ImplementationEntry entry;                                                                        \
        registerFn(&entry, int32((id).Get()), impl_registration::Create<Class>, impl_registration::Destroy,      \
                   impl_registration::Size<Class>, rw, nullptr, nullptr);                                        \
    }
