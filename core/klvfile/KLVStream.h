#pragma once

// Bounded big-endian reading of KLV layout files. Every read of the file model goes
// through KLVStream: values are decoded from raw bytes (independent of the host
// stream's swapping), and every count, length and offset taken from the file is
// checked against what the stream still holds before anything is read, allocated,
// looped over or skipped. A failed check reads nothing and leaves the reader failed;
// the host stream's own state is not changed.

#include <vector>

#include "host/base/Geometry.h"
#include "host/base/Types.h"
#include "host/files/IPMStream.h"
#include "host/text/PMString.h"

namespace klv {

// Deepest nesting of 'meta' chunk lists the 'UISQ' walk follows.
constexpr int32 kMaxChunkDepth = 16;

// A text from single-byte (Windows-1252) bytes, marked as not to be translated.
PMString TextFromBytes(const uint8* bytes, size_t count);
PMString TextFromBytes(const std::vector<uint8>& bytes);

// Big-endian values from a byte buffer (the caller checks the bounds).
int16 GetInt16BE(const uint8* p);
int32 GetInt32BE(const uint8* p);
float GetFloat32BE(const uint8* p);

}  // namespace klv

class KLVStream {
public:
    explicit KLVStream(IPMStream* stream) : fStream(stream) {}

    IPMStream* GetStream() const { return fStream; }

    // False after a failed check, or when the host stream is missing or not in the good state.
    bool Ok() const;
    // Marks the reader failed; always false, so that `return Fail();` reads naturally.
    bool Fail();

    int64 Position() const;
    int64 Length() const;
    int64 Remaining() const;

    // True when n >= 0 and at least n bytes remain; fails otherwise.
    bool Require(int64 n);
    // count items of at least minBytesEach bytes fit in what remains (a count of 0 or
    // less always fits); fails otherwise.
    bool RequireCount(int64 count, int64 minBytesEach);

    // Absolute position 0 .. Length(); fails outside.
    bool SeekTo(int64 position);
    // Forward by n when n > 0 (nothing for n <= 0); fails when fewer than n bytes remain.
    bool Skip(int64 n);

    bool ReadRaw(uint8* buffer, int64 count);
    bool ReadByte(uint8& value);
    bool ReadInt16(int16& value);
    bool ReadInt32(int32& value);
    bool ReadUInt32(uint32& value);
    bool ReadInt64(int64& value);
    bool ReadFloat32(float& value);
    bool ReadFloat64(PMReal& value);
    // A 16.16 value in points.
    bool ReadFixed(PMReal& value);

    // count bytes; count <= 0 gives no bytes.
    bool ReadBytes(int64 count, std::vector<uint8>& out);
    // int32 length L, then L bytes; L <= 0 gives no bytes.
    bool ReadBlob(std::vector<uint8>& out);
    bool SkipBlob();
    // 32 bytes: length byte (at most 31 characters are taken), characters, padding.
    bool ReadStr31(PMString& out);
    // Length byte n, then n characters.
    bool ReadShortText(PMString& out);
    // int32 n, then n characters (n <= 0: empty).
    bool ReadCountedText(PMString& out);

private:
    IPMStream* fStream = nullptr;
    bool fFailed = false;
};

// Saves a stream's position and state and puts them back when it goes out of scope.
class KLVStreamRestorer {
public:
    explicit KLVStreamRestorer(IPMStream* stream);
    ~KLVStreamRestorer();
    KLVStreamRestorer(const KLVStreamRestorer&) = delete;
    KLVStreamRestorer& operator=(const KLVStreamRestorer&) = delete;

private:
    IPMStream* fStream;
    int64 fPosition = 0;
    StreamState fState = kStreamStateGood;
};
