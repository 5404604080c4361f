#pragma once

// Blobs of KLV layout files: an int32 length L followed by L bytes (none when L <= 0).

#include <vector>

#include "host/base/Types.h"
#include "host/files/IPMStream.h"
#include "host/text/PMString.h"

class KLVStream;

namespace klv {
// A string blob: int32 L, then L bytes holding a length byte and the characters. The
// length byte never reaches past the blob; an empty blob gives an empty text.
bool ReadStringBlob(KLVStream& in, PMString& out);
PMString ShortTextOfBlob(const std::vector<uint8>& bytes);
}  // namespace klv

class CKLVDataBlob {
public:
    // Reads a blob at the stream position.
    explicit CKLVDataBlob(IPMStream* stream);
    virtual ~CKLVDataBlob() = default;

    bool IsValid() const { return fValid; }
    // The stored length (0 when the stored length was 0 or less).
    int32 GetLength() const { return fLength; }
    // The bytes held; the buffer always ends with one extra 0 byte after them.
    const uint8* GetData() const { return fBytes.data(); }
    int32 GetSize() const { return int32(fBytes.size()) - 1; }

protected:
    CKLVDataBlob() = default;
    void SetHeld(int32 length, std::vector<uint8> bytes);
    void SetInvalid() { fValid = false; }
    std::vector<uint8>& MutableBytes() { return fBytes; }  // includes the final 0 byte

private:
    bool fValid = true;
    int32 fLength = 0;
    std::vector<uint8> fBytes = std::vector<uint8>(1, 0);
};

// A blob whose bytes hold a short text (length byte, then the characters); an empty
// blob gives an empty text. The length byte never reaches past the blob.
class CStringBlob : public CKLVDataBlob {
public:
    explicit CStringBlob(IPMStream* stream);
    const PMString& GetText() const { return fText; }

private:
    PMString fText;
};
