/*
 * Implements byte streams over memory and over files. Typed transfers pass through one shared
 * routine that reads or writes by the stream's mode and keeps the stream state; the derived
 * classes supply the raw reading, writing and seeking. The factory functions at the end create the
 * boss object and then open its stream, which sets the mode; until then transfers move nothing.
 * The file specification is a separate interface on the same boss, filled in after opening. The
 * classes must be registered before a factory can create them.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/files/IFileSpecification.h"
#include "host/files/StreamUtil.h"
#include "host/objmodel/HostIDs.h"
#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"

namespace {

// Reverses the bytes in a copy, so 0x12345678 becomes 0x78563412. Going through a byte array with
// memcpy lets the same code serve floating-point values without breaking the aliasing rules.
template <class T>
T ByteSwap(T v)
{
    uint8 b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    for (size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
    std::memcpy(&v, b, sizeof(T));
    return v;
}

// Typed transfers over raw reads and writes. The host is little-endian; with
// swapping on the stream holds big-endian values.
class StreamBase : public CPMUnknown<IPMStream> {
public:
    using CPMUnknown<IPMStream>::CPMUnknown;

    bool16 IsReading() const override { return fReading; }
    bool16 IsWriting() const override { return fWriting; }
    void SetSwapping(bool16 swap) override { fSwap = swap; }
    bool16 GetSwapping() const override { return fSwap; }
    StreamState GetStreamState() const override { return fState; }
    void SetStreamState(StreamState state) override { fState = state; }

    // Reading clamps to the length: in a 10-byte stream a seek to 15 lands on 10 and sets the
    // failure state, after which reads give zeros until SetStreamState makes it good again. A
    // writing stream may go past its end; only a negative target sets the failure state there.
    int64 Seek(int64 offset, SeekFromWhere from) override
    {
        int64 base = from == kSeekFromStart ? 0 : from == kSeekFromCurrent ? GetPosition() : GetLength();
        int64 target = base + offset;
        if (target < 0) {
            target = 0;
            fState = kStreamStateFailure;
        } else if (fReading && target > GetLength()) {
            target = GetLength();
            fState = kStreamStateFailure;
        }
        RawSeek(target);
        return GetPosition();
    }

    void XferByte(uchar& v) override { Xfer(&v, 1); }
    int32 XferByte(uchar* buffer, int32 count) override { return count > 0 ? Xfer(buffer, size_t(count)) : 0; }
    void XferBool(bool16& v) override
    {
        // The byte is set from the value for writing; reading overwrites it, and any nonzero byte
        // counts as kTrue.
        uchar b = v ? 1 : 0;
        Xfer(&b, 1);
        if (fReading) v = b ? kTrue : kFalse;
    }
    void XferInt16(int16& v) override { XferValue(v); }
    void XferInt32(int32& v) override { XferValue(v); }
    void XferInt64(int64& v) override { XferValue(v); }
    void XferFloat(float& v) override { XferValue(v); }
    void XferReal(PMReal& v) override { XferValue(v); }

protected:
    virtual size_t RawRead(void* buffer, size_t n) = 0;
    virtual size_t RawWrite(const void* buffer, size_t n) = 0;
    virtual void RawSeek(int64 position) = 0;

    void SetMode(bool reading) { fReading = reading ? kTrue : kFalse; fWriting = reading ? kFalse : kTrue; }

private:
    // The one path for all transfers. Once the state is not good, reading no longer touches the
    // source and fills the whole buffer with zeros. A short read keeps the bytes it got, zeroes
    // the rest and sets EOF: asking for 8 with 3 left returns 3 and clears 5. EOF does not
    // overwrite an earlier failure state. A short write sets failure. An unopened stream returns 0
    // and leaves the buffer alone.
    int32 Xfer(uchar* buffer, size_t n)
    {
        if (fReading) {
            size_t got = fState == kStreamStateGood ? RawRead(buffer, n) : 0;
            if (got < n) {
                std::memset(buffer + got, 0, n - got);
                if (fState == kStreamStateGood) fState = kStreamStateEOF;
            }
            return int32(got);
        }
        if (fWriting) {
            size_t put = RawWrite(buffer, n);
            if (put < n) fState = kStreamStateFailure;
            return int32(put);
        }
        return 0;
    }

    template <class T>
    void XferValue(T& v)
    {
        if (fReading) {
            T raw{};
            // A value cut off by the end of the stream reads as zero, not as a partial value.
            if (Xfer(reinterpret_cast<uchar*>(&raw), sizeof(T)) < int32(sizeof(T))) raw = T{};
            v = fSwap ? ByteSwap(raw) : raw;
        } else {
            T raw = fSwap ? ByteSwap(v) : v;
            Xfer(reinterpret_cast<uchar*>(&raw), sizeof(T));
        }
    }

    bool16 fReading = kFalse;
    bool16 fWriting = kFalse;
    bool16 fSwap = kFalse;
    StreamState fState = kStreamStateGood;
};

class MemoryStream : public StreamBase {
public:
    using StreamBase::StreamBase;

    void Open(std::vector<uint8> bytes, bool reading)
    {
        fBytes = std::move(bytes);
        fPos = 0;
        SetMode(reading);
    }
    const std::vector<uint8>& Bytes() const { return fBytes; }

    int64 GetPosition() const override { return int64(fPos); }
    int64 GetLength() const override { return int64(fBytes.size()); }
    void Flush() override {}
    void Close() override {}

protected:
    size_t RawRead(void* buffer, size_t n) override
    {
        size_t avail = fPos < fBytes.size() ? fBytes.size() - fPos : 0;
        size_t k = std::min(n, avail);
        if (k) std::memcpy(buffer, fBytes.data() + fPos, k);
        fPos += k;
        return k;
    }
    size_t RawWrite(const void* buffer, size_t n) override
    {
        // Writing overwrites in place and grows the vector only for what reaches past its end: 4
        // bytes at position 8 of a 10-byte stream make it 12.
        if (fPos + n > fBytes.size()) fBytes.resize(fPos + n);
        std::memcpy(fBytes.data() + fPos, buffer, n);
        fPos += n;
        return n;
    }
    void RawSeek(int64 position) override
    {
        fPos = size_t(position);
        // A writing seek past the end grows the stream at once, filled with zeros, so the gap
        // counts in the length even if no write follows.
        if (IsWriting() && fPos > fBytes.size()) fBytes.resize(fPos);
    }

private:
    std::vector<uint8> fBytes;
    size_t fPos = 0;
};

class FileStream : public StreamBase {
public:
    using StreamBase::StreamBase;
    ~FileStream() override { Close(); }

    bool Open(const IDFile& file, bool reading)
    {
        // Mode "wb" empties an existing file, so opening for writing loses its old contents at
        // once.
        fFile = std::fopen(file.GetPath().c_str(), reading ? "rb" : "wb");
        if (!fFile) return false;
        SetMode(reading);
        if (reading) {
            std::fseek(fFile, 0, SEEK_END);
            long len = std::ftell(fFile);
            fLength = len > 0 ? int64(len) : 0;
            std::fseek(fFile, 0, SEEK_SET);
        }
        return true;
    }

    int64 GetPosition() const override { return fPos; }
    // The reading length is the one measured at opening. A writing stream reports the larger of
    // the furthest write and the current position.
    int64 GetLength() const override { return IsReading() ? fLength : fPos > fLength ? fPos : fLength; }
    void Flush() override { if (fFile) std::fflush(fFile); }
    // Clearing the handle lets the destructor call this again after an explicit Close; later raw
    // reads and writes then move 0 bytes.
    void Close() override
    {
        if (fFile) std::fclose(fFile);
        fFile = nullptr;
    }

protected:
    // Reading goes through a buffer of the stream's own, so that the many short reads and
    // skips of a reader cost no call into the system each.
    size_t RawRead(void* buffer, size_t n) override
    {
        if (!fFile) return 0;
        auto* out = static_cast<uint8*>(buffer);
        size_t done = 0;
        while (done < n) {
            // Bytes the buffer holds are copied first. A first read of 100 bytes fills the buffer
            // with up to 65536 from position 0 and hands out 100; the next 4 come from memory at
            // offset 100. fPos is the reader's place, while fFilePos may already stand at 65536.
            if (fPos >= fBufStart && fPos < fBufStart + int64(fBuf.size())) {
                const size_t at = size_t(fPos - fBufStart);
                const size_t k = std::min(n - done, fBuf.size() - at);
                std::memcpy(out + done, fBuf.data() + at, k);
                done += k;
                fPos += int64(k);
                continue;
            }
            if (!FileAt(fPos)) break;
            if (n - done >= kReadBuffer) {  // a long read goes straight into the caller's buffer
                const size_t k = std::fread(out + done, 1, n - done, fFile);
                fFilePos += int64(k);
                done += k;
                fPos += int64(k);
                break;
            }
            fBuf.resize(kReadBuffer);
            const size_t k = std::fread(fBuf.data(), 1, kReadBuffer, fFile);
            fBuf.resize(k);
            fBufStart = fPos;
            fFilePos += int64(k);
            // Nothing more to read: without this exit the loop would try the empty buffer for
            // ever.
            if (k == 0) break;
        }
        return done;
    }
    size_t RawWrite(const void* buffer, size_t n) override
    {
        size_t k = fFile ? std::fwrite(buffer, 1, n, fFile) : 0;
        fPos += int64(k);
        if (fPos > fLength) fLength = fPos;
        return k;
    }
    void RawSeek(int64 position) override
    {
        if (!fFile) return;
        if (IsReading()) {  // the next read goes there (Seek keeps it within the length)
            fPos = position;
            return;
        }
        // The position moves only if the file did, so both stay in step for the next write.
        if (std::fseek(fFile, long(position), SEEK_SET) == 0) fPos = position;
    }

private:
    static constexpr size_t kReadBuffer = 64 * 1024;

    // Puts the file at the position for the next fread.
    bool FileAt(int64 position)
    {
        // After sequential reads the file already stands here and the seek is spared. A reader's
        // own Seek only moved fPos, so the file catches up now.
        if (fFilePos == position) return true;
        if (std::fseek(fFile, long(position), SEEK_SET) != 0) return false;
        fFilePos = position;
        return true;
    }

    std::FILE* fFile = nullptr;
    int64 fPos = 0;
    int64 fLength = 0;
    int64 fFilePos = 0;  // reading: where the file stands
    std::vector<uint8> fBuf;  // reading: the bytes from fBufStart on
    int64 fBufStart = 0;
};

class FileSpecification : public CPMUnknown<IFileSpecification> {
public:
    using CPMUnknown<IFileSpecification>::CPMUnknown;
    const IDFile& GetFile() const override { return fFile; }
    void SetFile(const IDFile& file) override { fFile = file; }

private:
    IDFile fFile;
};

void SetFileOf(IPMStream* stream, const IDFile& file)
{
    InterfacePtr<IFileSpecification> spec(stream, IFileSpecification::kDefaultIID);
    if (spec) spec->SetFile(file);
}

}  // namespace

namespace host {
void RegisterStreamClasses(IObjectModel* om)
{
    RegisterHostImplementation<MemoryStream>(om, kMemoryStreamImpl);
    RegisterHostImplementation<FileStream>(om, kFileStreamImpl);
    RegisterHostImplementation<FileSpecification>(om, kFileSpecificationImpl);
    om->RegisterClass({kMemoryStreamBoss, kInvalidClass, "kMemoryStreamBoss", kHostPluginID,
                       {{IID_IPMSTREAM, kMemoryStreamImpl}}, {}});
    om->RegisterClass({kMemoryFileStreamBoss, kInvalidClass, "kMemoryFileStreamBoss", kHostPluginID,
                       {{IID_IPMSTREAM, kMemoryStreamImpl}, {IID_IFILESPECIFICATION, kFileSpecificationImpl}}, {}});
    om->RegisterClass({kFileStreamBoss, kInvalidClass, "kFileStreamBoss", kHostPluginID,
                       {{IID_IPMSTREAM, kFileStreamImpl}, {IID_IFILESPECIFICATION, kFileSpecificationImpl}}, {}});
}
}  // namespace host

namespace StreamUtil {

static IPMStream* CreateFileStream(const IDFile& file, bool reading)
{
    IPMStream* s = CreateObject2<IPMStream>(host::kFileStreamBoss);
    if (!s) return nullptr;
    // The cast relies on kFileStreamBoss being registered with FileStream as its IPMStream;
    // another class there would break it. When opening fails, the reference just obtained is
    // released here, since the caller gets null.
    if (!static_cast<FileStream*>(s)->Open(file, reading)) {
        s->Release();
        return nullptr;
    }
    SetFileOf(s, file);
    return s;
}

IPMStream* CreateFileStreamRead(const IDFile& file, uint32, uint32, uint32) { return CreateFileStream(file, true); }
IPMStream* CreateFileStreamWrite(const IDFile& file, uint32, uint32, uint32) { return CreateFileStream(file, false); }

IPMStream* CreateMemoryStreamRead(std::vector<uint8> bytes, const IDFile* asFile)
{
    IPMStream* s = CreateObject2<IPMStream>(asFile ? host::kMemoryFileStreamBoss : host::kMemoryStreamBoss);
    if (!s) return nullptr;
    static_cast<MemoryStream*>(s)->Open(std::move(bytes), true);
    if (asFile) SetFileOf(s, *asFile);
    return s;
}

IPMStream* CreateMemoryStreamWrite()
{
    IPMStream* s = CreateObject2<IPMStream>(host::kMemoryStreamBoss);
    if (s) static_cast<MemoryStream*>(s)->Open({}, false);
    return s;
}

std::vector<uint8> GetMemoryStreamBytes(IPMStream* stream)
{
    ClassID c = GetClass(stream);
    // The class is checked before the cast, since a file stream is no MemoryStream. The caller
    // gets a copy of the bytes.
    if (c != host::kMemoryStreamBoss && c != host::kMemoryFileStreamBoss) return {};
    return static_cast<MemoryStream*>(stream)->Bytes();
}

}  // namespace StreamUtil
