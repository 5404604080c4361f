/*
 * Decodes big-endian numbers, byte blocks and texts from a host stream. The fixed-size reads end
 * in ReadRaw, which checks the bounds and then transfers; the variable-length ones read their
 * length first and pass it to ReadBytes. fFailed is sticky: nothing here clears it, so after one
 * failure the later reads fail too, and a caller may test once after a run of reads.
 * KLVStreamRestorer works apart from the reader, on the host stream's own position and state.
 */
#include "core/klvfile/KLVStream.h"

#include <bit>
#include <string_view>

namespace klv {

PMString TextFromBytes(const uint8* bytes, size_t count)
{
    // An empty vector may hand over a null pointer, so a count of 0 gives an empty text without
    // touching bytes.
    PMString text =
        count ? PMString::FromPlatform(std::string_view(reinterpret_cast<const char*>(bytes), count)) : PMString();
    text.SetTranslatable(kFalse);
    return text;
}

PMString TextFromBytes(const std::vector<uint8>& bytes) { return TextFromBytes(bytes.data(), bytes.size()); }

int16 GetInt16BE(const uint8* p) { return int16(uint16((uint16(p[0]) << 8) | p[1])); }

int32 GetInt32BE(const uint8* p)
{
    // Each byte is widened to uint32 before its shift, because a byte of 0x80 or more shifted by
    // 24 would not fit a signed int. Bytes 00 01 02 03 give 0x00010203, which is 66051.
    return int32((uint32(p[0]) << 24) | (uint32(p[1]) << 16) | (uint32(p[2]) << 8) | uint32(p[3]));
}

float GetFloat32BE(const uint8* p) { return std::bit_cast<float>(uint32(GetInt32BE(p))); }

}  // namespace klv

bool KLVStream::Ok() const { return !fFailed && fStream && fStream->GetStreamState() == kStreamStateGood; }

bool KLVStream::Fail()
{
    fFailed = true;
    return false;
}

int64 KLVStream::Position() const { return fStream ? fStream->GetPosition() : 0; }

int64 KLVStream::Length() const { return fStream ? fStream->GetLength() : 0; }

int64 KLVStream::Remaining() const { return fStream ? fStream->Remaining() : 0; }

bool KLVStream::Require(int64 n)
{
    if (!Ok() || n < 0 || n > Remaining()) return Fail();
    return true;
}

bool KLVStream::RequireCount(int64 count, int64 minBytesEach)
{
    if (!Ok()) return Fail();
    if (count <= 0) return true;
    // Dividing what remains avoids the overflow that count * minBytesEach could have. With 10
    // bytes left and 4 per item, 10 / 4 is 2, so a count of 3 fails.
    if (minBytesEach > 0 && count > Remaining() / minBytesEach) return Fail();
    return true;
}

bool KLVStream::SeekTo(int64 position)
{
    if (!Ok() || position < 0 || position > Length()) return Fail();
    if (fStream->Seek(position, kSeekFromStart) != position || fStream->GetStreamState() != kStreamStateGood)
        return Fail();
    return true;
}

bool KLVStream::Skip(int64 n)
{
    if (!Ok()) return Fail();
    if (n <= 0) return true;
    if (!Require(n)) return false;
    // Require has shown that n is at most what remains, so this sum cannot run past the end.
    return SeekTo(Position() + n);
}

bool KLVStream::ReadRaw(uint8* buffer, int64 count)
{
    if (!Require(count)) return false;
    int64 done = 0;
    while (done < count) {
        // XferByte takes an int32 count, so large blocks go in pieces of at most 2^30 bytes. A
        // piece that comes back short fails the reader, and the buffer may then be partly filled.
        int64 chunk = count - done;
        if (chunk > (int64(1) << 30)) chunk = int64(1) << 30;
        int32 got = fStream->XferByte(buffer + done, int32(chunk));
        if (got != int32(chunk)) return Fail();
        done += chunk;
    }
    return fStream->GetStreamState() == kStreamStateGood || Fail();
}

bool KLVStream::ReadByte(uint8& value)
{
    value = 0;
    return ReadRaw(&value, 1);
}

bool KLVStream::ReadInt16(int16& value)
{
    uint8 b[2] = {};
    // The result is zeroed first and set after the whole read succeeds, so a failure leaves 0 and
    // not an old value.
    value = 0;
    if (!ReadRaw(b, 2)) return false;
    value = klv::GetInt16BE(b);
    return true;
}

bool KLVStream::ReadInt32(int32& value)
{
    uint8 b[4] = {};
    value = 0;
    if (!ReadRaw(b, 4)) return false;
    value = klv::GetInt32BE(b);
    return true;
}

bool KLVStream::ReadUInt32(uint32& value)
{
    int32 v = 0;
    bool ok = ReadInt32(v);
    value = uint32(v);
    return ok;
}

bool KLVStream::ReadInt64(int64& value)
{
    uint8 b[8] = {};
    value = 0;
    if (!ReadRaw(b, 8)) return false;
    uint64 u = 0;
    for (uint8 c : b) u = (u << 8) | c;
    value = int64(u);
    return true;
}

bool KLVStream::ReadFloat32(float& value)
{
    uint8 b[4] = {};
    value = 0;
    if (!ReadRaw(b, 4)) return false;
    value = klv::GetFloat32BE(b);
    return true;
}

bool KLVStream::ReadFloat64(PMReal& value)
{
    int64 bits = 0;
    value = 0;
    if (!ReadInt64(bits)) return false;
    value = std::bit_cast<double>(bits);
    return true;
}

bool KLVStream::ReadFixed(PMReal& value)
{
    int32 f = 0;
    value = 0;
    if (!ReadInt32(f)) return false;
    // For example, raw 0x00018000 is 98304, and 98304 / 65536 gives 1.5.
    value = FixedToReal(f);
    return true;
}

bool KLVStream::ReadBytes(int64 count, std::vector<uint8>& out)
{
    out.clear();
    if (!Ok()) return Fail();
    if (count <= 0) return true;
    if (!Require(count)) return false;
    out.resize(size_t(count));
    // A failed transfer empties the vector again, so that no partial block reaches the caller.
    if (!ReadRaw(out.data(), count)) {
        out.clear();
        return false;
    }
    return true;
}

bool KLVStream::ReadBlob(std::vector<uint8>& out)
{
    out.clear();
    int32 length = 0;
    return ReadInt32(length) && ReadBytes(length, out);
}

bool KLVStream::SkipBlob()
{
    int32 length = 0;
    return ReadInt32(length) && Skip(length);
}

bool KLVStream::ReadStr31(PMString& out)
{
    out.Clear();
    uint8 b[32] = {};
    if (!ReadRaw(b, 32)) return false;
    // A length byte of 40 is cut to 31. All 32 bytes have been consumed by now, so the next field
    // starts at the same place whatever the length.
    size_t n = b[0] > 31 ? 31 : b[0];
    out = klv::TextFromBytes(b + 1, n);
    return true;
}

bool KLVStream::ReadShortText(PMString& out)
{
    out.Clear();
    uint8 n = 0;
    std::vector<uint8> bytes;
    if (!ReadByte(n) || !ReadBytes(n, bytes)) return false;
    out = klv::TextFromBytes(bytes);
    return true;
}

bool KLVStream::ReadCountedText(PMString& out)
{
    out.Clear();
    std::vector<uint8> bytes;
    if (!ReadBlob(bytes)) return false;
    out = klv::TextFromBytes(bytes);
    return true;
}

KLVStreamRestorer::KLVStreamRestorer(IPMStream* stream) : fStream(stream)
{
    if (fStream) {
        fPosition = fStream->GetPosition();
        fState = fStream->GetStreamState();
    }
}

KLVStreamRestorer::~KLVStreamRestorer()
{
    if (fStream) {
        // The state is made good for the seek, and the saved state goes in last so that it
        // replaces whatever the seek left.
        fStream->SetStreamState(kStreamStateGood);
        fStream->Seek(fPosition, kSeekFromStart);
        fStream->SetStreamState(fState);
    }
}
