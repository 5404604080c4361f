#pragma once

// A small file object named by a length-prefixed path: opened for reading or writing,
// positioned and read in blocks; plus the byte swaps that turn the big-endian values of the
// classified formats into the machine's order.

#include <fstream>

#include "core/doctools/PString255.h"
#include "host/base/Types.h"

class PortFile {
public:
    enum State : int16 { kNew = 0, kPathSet = 1, kClosed = 2, kOpen = 5 };
    static constexpr int32 kModeRead = 1;
    static constexpr int32 kModeAppend = 0x80;  // with any mode but kModeRead: append

    PortFile();
    virtual ~PortFile();
    PortFile(const PortFile&) = delete;
    PortFile& operator=(const PortFile&) = delete;

    // None or an empty path changes nothing. A different path closes an open file first.
    const PString255& SetPath(const PString255* path);
    // 0 when a file is attached afterwards (state kOpen), else 1 (state kClosed). A file that
    // is already attached stays attached and the stream's fail state is set.
    int32 Open(const PString255* path, int32 mode, int32 fileType);
    void Close();
    // Opens and closes again a file that was not open; true when it could be opened.
    bool CanOpen(const PString255* path);
    // Reads up to count bytes at the current position; answers how many were read (0 on a
    // closed file or a failed read).
    int32 Read(void* buffer, int32 count);
    // whence 1: from the start; 2: from the current position; any other: from the end.
    // True when the stream failed.
    bool Seek(int32 offset, int16 whence);

    const PString255& GetPath() const { return fPath; }
    int16 GetState() const { return fState; }
    void SetState(int16 state) { fState = state; }
    bool StreamFailed() const { return fStream.fail() || fStream.bad(); }

    void Swap16(void* twoBytes) const;
    void Swap32(int32* value) const;
    void SwapU32(uint32* value) const;
    void SwapPointer(void** pointer) const {}

private:
    PString255 fPath{255};
    int16 fState = kNew;
    bool fSwap = true;
    std::fstream fStream;
};
