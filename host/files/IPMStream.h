#pragma once

#include "host/objmodel/IPMUnknown.h"

enum StreamState : int32 {
    kStreamStateGood = 0,
    kStreamStateEOF = 1,      // a read went past the end; it yielded zeros
    kStreamStateFailure = 2,  // a seek outside the stream, or an I/O error
};

enum SeekFromWhere : int32 { kSeekFromStart = 0, kSeekFromCurrent = 1, kSeekFromEnd = 2 };

// The host's byte stream. Typed transfers read when the stream is reading and
// write when it is writing. With swapping on, multi-byte values are big-endian.
// A read past the end yields zeros and sets the EOF state, which stays set.
class IPMStream : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID{0x0F000010};

    virtual bool16 IsReading() const = 0;
    virtual bool16 IsWriting() const = 0;
    virtual void SetSwapping(bool16 swap) = 0;
    virtual bool16 GetSwapping() const = 0;

    // New position. A seek before the start or past the end stops at the nearer
    // bound and sets the failure state (for reading) - the position stays valid.
    virtual int64 Seek(int64 offset, SeekFromWhere from) = 0;
    virtual int64 GetPosition() const = 0;
    virtual int64 GetLength() const = 0;

    virtual StreamState GetStreamState() const = 0;
    virtual void SetStreamState(StreamState state) = 0;

    virtual void XferByte(uchar& value) = 0;
    // Transfers count bytes; answers how many were really read or written.
    virtual int32 XferByte(uchar* buffer, int32 count) = 0;
    virtual void XferBool(bool16& value) = 0;  // one byte on the stream
    virtual void XferInt16(int16& value) = 0;
    virtual void XferInt32(int32& value) = 0;
    virtual void XferInt64(int64& value) = 0;
    virtual void XferFloat(float& value) = 0;
    virtual void XferReal(PMReal& value) = 0;  // IEEE double

    virtual void Flush() = 0;
    virtual void Close() = 0;

    // Bytes between the position and the end (0 for writing streams).
    int64 Remaining() const
    {
        int64 r = GetLength() - GetPosition();
        return r > 0 ? r : 0;
    }
    bool16 AtEndOrFailed() const { return GetStreamState() != kStreamStateGood; }
};
