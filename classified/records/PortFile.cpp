#include "classified/records/PortFile.h"

#include <algorithm>

PortFile::PortFile() = default;

PortFile::~PortFile() { Close(); }

const PString255& PortFile::SetPath(const PString255* path)
{
    if (!path || path->Length() == 0) return fPath;
    if (fState > kNew) {
        if (fPath.Compare(*path) == 0) return fPath;
        Close();
    }
    fPath.CopyFrom(*path);
    fState = kPathSet;
    return fPath;
}

int32 PortFile::Open(const PString255* path, int32 mode, int32)
{
    SetPath(path);
    if (fStream.is_open()) {
        fStream.setstate(std::ios::failbit);
    } else if (fPath.Length() > 0) {
        std::ios::openmode m = std::ios::binary;
        if (mode == kModeRead)
            m |= std::ios::in;
        else
            m |= std::ios::out | ((mode & kModeAppend) ? std::ios::app : std::ios::trunc);
        fStream.clear();
        fStream.open(fPath.CStr(), m);
    }
    if (fStream.is_open()) {
        fState = kOpen;
        return 0;
    }
    fStream.setstate(std::ios::failbit);
    fState = kClosed;
    return 1;
}

void PortFile::Close()
{
    if (fState == kOpen && fStream.is_open()) {
        fStream.close();
        fState = kClosed;
    }
}

bool PortFile::CanOpen(const PString255* path)
{
    SetPath(path);
    if (fState == kOpen) return true;
    if (Open(nullptr, kModeRead, int32(0x3F3F3F3F) /* '????' */)) return false;
    Close();
    return true;
}

int32 PortFile::Read(void* buffer, int32 count)
{
    if (!buffer || count <= 0 || !fStream.is_open()) return 0;
    fStream.read(static_cast<char*>(buffer), count);
    return int32(std::max<std::streamsize>(0, fStream.gcount()));
}

bool PortFile::Seek(int32 offset, int16 whence)
{
    std::ios::seekdir dir = whence == 1 ? std::ios::beg : whence == 2 ? std::ios::cur : std::ios::end;
    fStream.seekg(offset, dir);
    return StreamFailed();
}

void PortFile::Swap16(void* twoBytes) const
{
    if (!fSwap || !twoBytes) return;
    auto* b = static_cast<uint8*>(twoBytes);
    std::swap(b[0], b[1]);
}

void PortFile::Swap32(int32* value) const
{
    if (!fSwap || !value) return;
    auto* b = reinterpret_cast<uint8*>(value);
    std::swap(b[0], b[3]);
    std::swap(b[1], b[2]);
}

void PortFile::SwapU32(uint32* value) const { Swap32(reinterpret_cast<int32*>(value)); }
