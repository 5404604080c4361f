#pragma once

// A persistent object written to memory and read back through its ReadWrite, byte-swapped as
// the workspace file is.

#include <vector>

#include "host/files/StreamUtil.h"
#include "host/objmodel/IPMUnknown.h"

template <class T>
std::vector<uint8> WrittenBytes(T* object, ImplementationID id)
{
    InterfacePtr<IPMStream> w(StreamUtil::CreateMemoryStreamWrite());
    w->SetSwapping(kTrue);
    object->ReadWrite(w, id);
    return StreamUtil::GetMemoryStreamBytes(w);
}

// Reads the object from the bytes; answers the stream's state afterwards.
template <class T>
StreamState ReadFromBytes(T* object, std::vector<uint8> bytes, ImplementationID id)
{
    InterfacePtr<IPMStream> r(StreamUtil::CreateMemoryStreamRead(std::move(bytes)));
    r->SetSwapping(kTrue);
    object->ReadWrite(r, id);
    return r->GetStreamState();
}
