#pragma once

#include "host/base/Types.h"

class IPMUnknown;
class IPMStream;

using ImplCreateProc = IPMUnknown* (*)(IPMUnknown* boss);
using ImplDestroyProc = void (*)(IPMUnknown* object);
using ImplSizeProc = int32 (*)();
using ImplReadWriteProc = void (*)(IPMUnknown* object, IPMStream* stream, ImplementationID id);

// One implementation class as a plug-in registers it, chained to the entry pushed before it.
struct ImplementationEntry {
    int32 implementationID = 0;
    ImplCreateProc create = nullptr;
    ImplDestroyProc destroy = nullptr;
    ImplSizeProc size = nullptr;
    ImplReadWriteProc readWrite = nullptr;
    void* data = nullptr;
    void* buffer = nullptr;
    ImplementationEntry* next = nullptr;
};
