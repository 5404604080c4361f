#pragma once

// Metadata lists of ads and page objects: items of a four-character key, a data type and a
// typed value.

#include <memory>
#include <vector>

#include "core/klvfile/CKLVDataBlob.h"
#include "host/base/Types.h"
#include "host/files/IPMStream.h"
#include "host/text/PMString.h"

// The value of a metadata item, read by the rules of its type T and key K. Holds the stored
// length L (0 when L <= 0) and the value bytes in host byte order.
class CKLVTypedDataBlob : public CKLVDataBlob {
public:
    CKLVTypedDataBlob(IPMStream* stream, uint32 type, uint32 key);
    // 'CFob' values only: the sub-kind read after the length.
    uint32 GetSubKind() const { return fSubKind; }

private:
    uint32 fSubKind = 0;
};

class CMetaData {
public:
    // Reads one item: int32 key, int32 type, typed value.
    explicit CMetaData(IPMStream* stream);
    virtual ~CMetaData() = default;

    bool IsValid() const { return fValid; }
    uint32 GetKey() const { return fKey; }
    uint32 GetType() const { return fType; }
    const CKLVTypedDataBlob* GetBlob() const { return fBlob.get(); }
    int32 GetLength() const { return fBlob ? fBlob->GetLength() : 0; }  // the stored length
    int32 GetSize() const { return fBlob ? fBlob->GetSize() : 0; }      // bytes held
    const uint8* GetData() const { return fBlob ? fBlob->GetData() : nullptr; }

    // The held bytes as a host-order int32; fewer than four held bytes are zero-extended.
    int32 GetInt32Value() const;
    // The index-th held double (host order); false when the bytes are not held.
    bool GetDoubleAt(int32 index, PMReal& out) const;

    // The value as text by data type; no text when the item has no value bytes.
    void GetValueText(PMString& out) const;

private:
    bool fValid = false;
    uint32 fKey = 0;
    uint32 fType = 0;
    std::unique_ptr<CKLVTypedDataBlob> fBlob;
};

class CMetaDataList {
public:
    // Reads int32 item count, then the items; invalid when an item cannot be read.
    explicit CMetaDataList(IPMStream* stream);
    virtual ~CMetaDataList() = default;

    bool IsValid() const { return fValid; }
    int32 Count() const { return int32(fItems.size()); }
    const CMetaData* GetItem(int32 index) const;  // 0-based, null outside
    // The last item with the key, or null.
    const CMetaData* FindItem(uint32 key) const;
    // The value text of FindItem(key): 0 when found, 1 otherwise (out unchanged).
    int32 GetText(uint32 key, PMString& out) const;

private:
    bool fValid = false;
    std::vector<std::unique_ptr<CMetaData>> fItems;
};
