#pragma once

// Custom-data references of a KLV layout file: the names, types and byte offsets of the
// values in each ad's custom-data bytes. One process-wide list exists while records are read.

#include <memory>
#include <vector>

#include "host/base/Types.h"
#include "host/files/IPMStream.h"
#include "host/text/PMString.h"

namespace klv {
constexpr int32 kCustomDataRefSize = 40;
}

class CKLVCustomDataRef {
public:
    CKLVCustomDataRef(const PMString& name, int16 type, int16 offset) : fName(name), fType(type), fOffset(offset) {}
    virtual ~CKLVCustomDataRef() = default;

    const PMString& GetName() const { return fName; }
    int16 GetType() const { return fType; }
    int16 GetOffset() const { return fOffset; }

private:
    PMString fName;
    int16 fType;
    int16 fOffset;
};

class CKLVCustomDataRefList {
public:
    // int32, int32, int16 (not used), int16 count, count entries of 40 bytes.
    explicit CKLVCustomDataRefList(IPMStream* stream);
    virtual ~CKLVCustomDataRefList() = default;

    bool IsValid() const { return fValid; }
    int32 Count() const { return int32(fRefs.size()); }
    const CKLVCustomDataRef* Get(int32 index) const;  // 0-based, null outside

private:
    bool fValid = false;
    std::vector<std::unique_ptr<CKLVCustomDataRef>> fRefs;
};

// Reads a list at the stream position and makes it the process-wide list (replacing any
// earlier one). When it cannot be read there is no process-wide list and the answer is false;
// like every reader here it leaves the stream's state as it was, so a caller can seek and read
// the list again elsewhere (files before version 64 hold theirs at #10).
bool ReadCustomDataRefs(IPMStream* stream);
// Deletes the process-wide list.
void FreeCustomDataRefs();
// The process-wide list, or null.
const CKLVCustomDataRefList* GetCustomDataRefs();

// The text of custom field index in an ad's custom-data bytes, by the process-wide list:
// empty without bytes, list or entry, or when the value does not lie wholly inside the bytes.
PMString GetCustomFieldText(int32 index, const std::vector<uint8>& bytes);
