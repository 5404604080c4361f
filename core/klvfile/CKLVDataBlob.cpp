/*
 * Reads length-prefixed byte blocks and decodes the short texts some of them hold. CStringBlob
 * lets its base class read and keep the bytes first, then takes its text from them, so an invalid
 * blob leaves the text untouched.
 */
#include "core/klvfile/CKLVDataBlob.h"

#include "core/klvfile/KLVStream.h"

namespace klv {

PMString ShortTextOfBlob(const std::vector<uint8>& bytes)
{
    if (bytes.empty()) return PMString();
    size_t n = bytes[0];
    // A length byte of 9 in a 5-byte blob gives 4 characters. The empty case has returned above,
    // or size() - 1 would wrap.
    if (n > bytes.size() - 1) n = bytes.size() - 1;
    return TextFromBytes(bytes.data() + 1, n);
}

bool ReadStringBlob(KLVStream& in, PMString& out)
{
    std::vector<uint8> bytes;
    out.Clear();
    if (!in.ReadBlob(bytes)) return false;
    out = ShortTextOfBlob(bytes);
    return true;
}

}  // namespace klv

CKLVDataBlob::CKLVDataBlob(IPMStream* stream)
{
    KLVStream in(stream);
    std::vector<uint8> bytes;
    if (!in.ReadBlob(bytes)) {
        SetInvalid();
        return;
    }
    // Taken before the move below gives the vector away.
    int32 length = int32(bytes.size());
    SetHeld(length, std::move(bytes));
}

void CKLVDataBlob::SetHeld(int32 length, std::vector<uint8> bytes)
{
    fLength = length > 0 ? length : 0;
    fBytes = std::move(bytes);
    fBytes.push_back(0);
}

CStringBlob::CStringBlob(IPMStream* stream) : CKLVDataBlob(stream)
{
    if (IsValid()) fText = klv::ShortTextOfBlob(std::vector<uint8>(GetData(), GetData() + GetSize()));
}
