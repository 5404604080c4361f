#pragma once

// Takes chosen tags out of a record's reading and writing path: reading hands such a field's
// bytes to the entry's read function (which decides what the record keeps), writing asks the
// entry's save function for the field's image data.

#include <map>

#include "host/base/Types.h"

class CRecord;

class CRSaveReg {
public:
    // Called with no destination it only sets size to the length it would write; otherwise it
    // writes at most size bytes and sets size to the bytes written.
    using SaveFunction = void (*)(CRecord& record, uint8* destination, int32& size);
    using ReadFunction = void (*)(CRecord& record, const uint8* data, int32 size);

    struct Entry {
        int32 tag = 0;
        int32 type = 0;
        SaveFunction save = nullptr;
        ReadFunction read = nullptr;
    };

    virtual ~CRSaveReg() = default;

    // Adds an entry when the tag has none (an existing entry stays); counts every call.
    void Register(int32 tag, int32 type, SaveFunction save, ReadFunction read);
    const Entry* Find(int32 tag) const;
    int32 Count() const { return fCount; }

private:
    std::map<uint32, Entry> fEntries;
    int32 fCount = 0;
};
