/*
 * Reads counted metadata lists and turns their values into numbers or text. A list builds its
 * items in file order; each item reads its key and type first, because these two decide how many
 * bytes the value takes and how they are laid out. The value is brought into host byte order once,
 * while reading, so the accessors merely copy bytes out. A failed value makes its item invalid,
 * and one invalid item empties the whole list, since the start of the next item is then unknown.
 */
#include "core/klvfile/CMetaDataList.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/doctools/ValueFormat.h"
#include "core/klvfile/KLVStream.h"

namespace {

constexpr int32 kMinMetaDataBytes = 4 + 4 + 4;  // key, type, length

// Appends the bytes as they lie in memory, so that the memcpy in HeldInteger and HeldDouble gives
// the same value back.
template <class T>
void AppendHost(std::vector<uint8>& bytes, T value)
{
    uint8 raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

// Types whose held bytes keep their order; every other value is reversed after reading.
bool KeepsByteOrder(uint32 type)
{
    // 'doub' and 'ldt ' values were read as numbers and are in host order already, so reversing
    // would spoil them. An 'inch' value comes in as raw bytes and does need it.
    return type == FourCC("Blob") || type == FourCC("TEXT") || type == FourCC("bool") || type == FourCC("doub") ||
           type == FourCC("ldt ") || type == FourCC("sctn") || type == FourCC("shor") ||
           type == FourCC("CFob");  // a text, not a number
}

// Host-order integer of the held bytes, zero-extended when fewer are held.
template <class T>
T HeldInteger(const uint8* data, int32 size)
{
    // Starting from zero covers short values: the bytes 2C 01 read as an int32 give 300 on a
    // little-endian host. Surplus bytes are ignored.
    T value = 0;
    if (data && size > 0) std::memcpy(&value, data, std::min<size_t>(size_t(size), sizeof(T)));
    return value;
}

bool HeldDouble(const uint8* data, int32 size, int32 index, PMReal& out)
{
    out = 0;
    // Doubles lie 8 bytes apart, so index 1 needs 16 held bytes. On failure out is 0.
    if (!data || index < 0 || int64(size) < int64(index + 1) * 8) return false;
    std::memcpy(&out, data + size_t(index) * 8, 8);
    return true;
}

}  // namespace

// ---- Typed value ----

CKLVTypedDataBlob::CKLVTypedDataBlob(IPMStream* stream, uint32 type, uint32 key)
{
    KLVStream in(stream);
    int32 length = 0;
    if (!in.ReadInt32(length)) {
        SetInvalid();
        return;
    }
    std::vector<uint8> held;
    bool ok = true;
    if (length <= 0) {
        // no value
    } else if (type == FourCC("CFob")) {
        // The sub-kind is not counted in the length. For any sub-kind but these two no further
        // bytes are read and nothing is held.
        ok = in.ReadUInt32(fSubKind);
        if (ok && (fSubKind == FourCC("cfst") || fSubKind == 7)) {
            ok = in.ReadBytes(length, held);
            // The text ends at its first zero byte: 41 42 00 43 is held as 41 42, while the stored
            // length stays 4.
            held.erase(std::find(held.begin(), held.end(), uint8(0)), held.end());
        }
    } else if (type == FourCC("Tobj")) {
        int32 ignored = 0, n = 0;
        // The second number, not the stored length, says how much to skip. Nothing is held, so
        // such an item has no text.
        ok = in.ReadInt32(ignored) && in.ReadInt32(n) && in.Skip(n);
    } else if (type == FourCC("ldt ")) {
        int64 seconds = 0;
        // Eight bytes are taken whatever positive length is stored.
        ok = in.ReadInt64(seconds);
        AppendHost(held, seconds);
    } else if (length < 4 && type != FourCC("TEXT")) {
        // Short values fill a four-byte slot, which must be read whole to keep the stream aligned.
        // The value is in the low bytes of the number; for length 3 nothing is held.
        int32 slot = 0;
        ok = in.ReadInt32(slot);
        if (length == 1) held.push_back(uint8(slot));
        else if (length == 2) AppendHost(held, int16(slot));
    } else if (key == FourCC("BldS")) {
        // Chosen by key, not type: four doubles, 32 bytes, are taken whatever the stored length.
        for (int k = 0; k < 4 && ok; ++k) {
            PMReal d = 0;
            ok = in.ReadFloat64(d);
            AppendHost(held, d);
        }
    } else if (length == 3) {
        // Only 'TEXT' arrives here with three bytes, the slot branch having taken the other types.
        // The text comes first and the padding byte last.
        ok = in.ReadBytes(3, held) && in.Skip(1);
    } else if (type == FourCC("doub")) {
        PMReal d = 0;
        ok = in.ReadFloat64(d);
        AppendHost(held, d);
    } else if (length < 4) {
        // Text of one or two bytes sits at the end of its slot instead: for length 2, two bytes
        // are skipped and two read.
        ok = in.Skip(4 - length) && in.ReadBytes(length, held);
    } else {
        ok = in.ReadBytes(length, held);
    }
    if (!ok) {
        SetInvalid();
        return;
    }
    if (!KeepsByteOrder(type)) {
        // The stored length can exceed what is held, so the smaller of the two limits the
        // reversal. Held bytes 00 00 01 2C become 2C 01 00 00, which is 300 on a little-endian
        // host.
        size_t n = std::min(size_t(length > 0 ? length : 0), held.size());
        std::reverse(held.begin(), held.begin() + std::ptrdiff_t(n));
    }
    SetHeld(length, std::move(held));
}

// ---- Item ----

CMetaData::CMetaData(IPMStream* stream)
{
    KLVStream in(stream);
    // When this fails there is no blob, and the accessors answer with zero size and null data.
    if (!in.ReadUInt32(fKey) || !in.ReadUInt32(fType)) return;
    fBlob = std::make_unique<CKLVTypedDataBlob>(stream, fType, fKey);
    fValid = fBlob->IsValid();
}

int32 CMetaData::GetInt32Value() const { return HeldInteger<int32>(GetData(), GetSize()); }

bool CMetaData::GetDoubleAt(int32 index, PMReal& out) const { return HeldDouble(GetData(), GetSize(), index, out); }

void CMetaData::GetValueText(PMString& out) const
{
    out.Clear();
    const uint8* data = GetData();
    const int32 size = GetSize();
    if (!data || size <= 0) return;

    struct LengthUnit {
        uint32 type;
        PMReal factor;
        uint32 unitClass;
    };
    // The factor converts the stored number to points before formatting: 2.5 'inch' becomes 2.5 *
    // 72 = 180.
    static const LengthUnit kLengthUnits[] = {
        {FourCC("pnts"), 1.0, 0x1201},          {FourCC("agat"), 1.0, 0x1201},
        {FourCC("pica"), 12.0, 0x1202},         {FourCC("inch"), 72.0, 0x1203},
        {FourCC("mili"), 72.0 / 25.4, 0x1205},  {FourCC("cnti"), 72.0 / 2.54, 0x1206},
        {FourCC("cice"), 12.903874015748032, 0x1207},
    };

    const uint32 t = fType;
    if (t == FourCC("CFob") || t == FourCC("TEXT") || t == FourCC("sctn")) {
        if (t != FourCC("CFob") || fBlob->GetSubKind() == FourCC("cfst") || fBlob->GetSubKind() == 7)
            out = klv::TextFromBytes(data, size_t(size));
    } else if (t == FourCC("bool")) {
        out = BoolText(int16(data[0]));
    } else if (t == FourCC("shor")) {
        out = NumberText(HeldInteger<int16>(data, size));
    } else if (t == FourCC("long") || t == FourCC("tblI")) {
        out = NumberText(HeldInteger<int32>(data, size));
    } else if (t == FourCC("fixd")) {
        out = PMString::AsFixed(HeldInteger<int32>(data, size));
    } else if (t == FourCC("type")) {
        out = FourCharCodeText(HeldInteger<uint32>(data, size));
    } else if (t == FourCC("doub")) {
        PMReal d = 0;
        // An infinite value or a NaN leaves the text empty.
        if (HeldDouble(data, size, 0, d) && std::isfinite(d))
            out = fKey == FourCC("p$$$") ? PMString::AsNumber(d, 2, kTrue, kFalse)
                                         : PMString::AsNumber(d, -1, kFalse, kFalse);
    } else if (t == FourCC("ldt ")) {
        if (size >= 8) MacSecondsToDateText(HeldInteger<int64>(data, size), kFalse, out);
    } else {
        // A type that is not in the table either ends with empty text.
        for (const LengthUnit& unit : kLengthUnits) {
            if (unit.type != t) continue;
            PMReal d = 0;
            if (HeldDouble(data, size, 0, d) && std::isfinite(d))
                FormatInUnit(d * unit.factor, ClassID(unit.unitClass), out);
            break;
        }
    }
    // The text is file data, so it must not be looked up as a translation key.
    out.SetTranslatable(kFalse);
}

// ---- List ----

CMetaDataList::CMetaDataList(IPMStream* stream)
{
    KLVStream in(stream);
    int32 count = 0;
    // The count is checked against 12 bytes per item, the least an item can take, before any item
    // is built.
    if (!in.ReadInt32(count) || !in.RequireCount(count, kMinMetaDataBytes)) return;
    for (int32 i = 0; i < count; ++i) {
        auto item = std::make_unique<CMetaData>(stream);
        if (!item->IsValid()) {
            fItems.clear();
            return;
        }
        fItems.push_back(std::move(item));
    }
    fValid = true;
}

const CMetaData* CMetaDataList::GetItem(int32 index) const
{
    return index >= 0 && index < Count() ? fItems[size_t(index)].get() : nullptr;
}

const CMetaData* CMetaDataList::FindItem(uint32 key) const
{
    // Searching from the back makes the later of two items with the same key win.
    for (auto it = fItems.rbegin(); it != fItems.rend(); ++it)
        if ((*it)->GetKey() == key) return it->get();
    return nullptr;
}

int32 CMetaDataList::GetText(uint32 key, PMString& out) const
{
    const CMetaData* item = FindItem(key);
    if (!item) return 1;
    // A result of 0 only says that the key exists: an item without value bytes gives 0 and an
    // empty text.
    item->GetValueText(out);
    return 0;
}
