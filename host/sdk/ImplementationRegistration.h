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

}  // namespace impl_registration
