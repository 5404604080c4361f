/*
 * Decodes the table that tells where each custom field lies in an ad's bytes, holds it in one
 * static slot, and turns single fields into text. ReadCustomDataRefs must succeed before
 * GetCustomFieldText can give more than empty text. A pointer from GetCustomDataRefs dies with the
 * next read or free.
 */
#include "core/klvfile/CKLVCustomDataRefList.h"

#include <cmath>

#include "core/doctools/ValueFormat.h"
#include "core/klvfile/KLVStream.h"

namespace {

std::unique_ptr<CKLVCustomDataRefList>& ProcessList()
{
    static std::unique_ptr<CKLVCustomDataRefList> list;
    return list;
}

// Sums in 64 bits, so the 16-bit offsets used here cannot overflow it. With 10 bytes, offset 8 and
// size 2 fit, offset 9 does not.
bool Inside(int64 offset, int64 size, size_t total) { return offset >= 0 && size >= 0 && offset + size <= int64(total); }

}  // namespace

CKLVCustomDataRefList::CKLVCustomDataRefList(IPMStream* stream)
{
    KLVStream in(stream);
    int16 count = 0;
    // An early return leaves fValid false. Each entry is a 32-byte name, three 16-bit values and 2
    // skipped bytes, 40 in all.
    if (!in.Skip(4 + 4 + 2) || !in.ReadInt16(count) || !in.RequireCount(count, klv::kCustomDataRefSize)) return;
    for (int32 i = 0; i < count; ++i) {
        PMString name;
        int16 type = 0, unused = 0, offset = 0;
        if (!in.ReadStr31(name) || !in.ReadInt16(type) || !in.ReadInt16(unused) || !in.ReadInt16(offset) ||
            !in.Skip(2)) {
            fRefs.clear();
            return;
        }
        fRefs.push_back(std::make_unique<CKLVCustomDataRef>(name, type, offset));
    }
    fValid = true;
}

const CKLVCustomDataRef* CKLVCustomDataRefList::Get(int32 index) const
{
    return index >= 0 && index < Count() ? fRefs[size_t(index)].get() : nullptr;
}

bool ReadCustomDataRefs(IPMStream* stream)
{
    auto list = std::make_unique<CKLVCustomDataRefList>(stream);
    if (!list->IsValid()) {
        ProcessList().reset();
        return false;
    }
    ProcessList() = std::move(list);
    return true;
}

void FreeCustomDataRefs() { ProcessList().reset(); }

const CKLVCustomDataRefList* GetCustomDataRefs() { return ProcessList().get(); }

PMString GetCustomFieldText(int32 index, const std::vector<uint8>& bytes)
{
    PMString text;
    const CKLVCustomDataRefList* list = GetCustomDataRefs();
    if (bytes.empty() || !list) return text;
    const CKLVCustomDataRef* ref = list->Get(index);
    if (!ref) return text;
    const int64 at = ref->GetOffset();
    // The clamp only keeps p from pointing before the buffer; Inside tests the unclamped offset,
    // so a negative one still gives empty text.
    const uint8* p = bytes.data() + (at >= 0 ? at : 0);
    switch (ref->GetType()) {
    case 3:
        if (Inside(at, 2, bytes.size())) text = NumberText(klv::GetInt16BE(p));
        break;
    case 4:
        if (Inside(at, 4, bytes.size())) text = NumberText(klv::GetInt32BE(p));
        break;
    case 5:
        // NaN and infinity have no useful text and leave the field empty.
        if (Inside(at, 4, bytes.size()) && std::isfinite(klv::GetFloat32BE(p)))
            text = PMString::AsNumber(PMReal(klv::GetFloat32BE(p)), -1, kFalse, kFalse);
        break;
    case 12:
    case 20:
    case 22:
    case 23:
        // The length byte must be known to lie inside before p[0] is read. At offset 5 with length
        // 4 the bytes must number at least 10.
        if (Inside(at, 1, bytes.size()) && Inside(at + 1, p[0], bytes.size())) text = klv::TextFromBytes(p + 1, p[0]);
        break;
    case 15:
        if (Inside(at, 4, bytes.size())) MacSecondsToDateText32(klv::GetInt32BE(p), text);
        break;
    default:
        break;
    }
    text.SetTranslatable(kFalse);
    return text;
}
