/*
 * Holds a record as tagged fields: fIndex keeps one head per tag in unsigned tag order, while data
 * bytes lie in fArena in the order they were added, found by the head's offset. List fields own a
 * CFieldList instead of arena bytes. Writing turns the record into one big-endian image, a 24-byte
 * header and then 16-byte field heads with their data; reading checks such an image and adds its
 * fields to those already there. Assign and CopyTo go through the same image, so registered tags
 * pass through their save and read functions on copies too.
 */
#include "classified/records/CRecord.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "classified/records/PortFile.h"

// The measure types count as text as well: their data is handled as NUL-terminated characters and
// GetField does not swap it.
bool IsRecordTextType(int32 type)
{
    return type == kRecTypeText || type == kRecTypeAgates || type == kRecTypeCentimetres ||
           type == kRecTypeCiceros || type == kRecTypeInches || type == kRecTypeMillimetres ||
           type == kRecTypePicas || type == kRecTypePoints;
}

namespace {

const PortFile& Swapper()
{
    static const PortFile swapper;
    return swapper;
}

int32 BE32(const uint8* p)
{
    // The bytes are widened to unsigned before the shift, so a first byte of 0x80 or more does not
    // overflow a signed int. Bytes 00 00 01 02 give 258.
    return int32((uint32(p[0]) << 24) | (uint32(p[1]) << 16) | (uint32(p[2]) << 8) | uint32(p[3]));
}

int16 BE16(const uint8* p) { return int16(uint16((uint16(p[0]) << 8) | p[1])); }

void Put32(std::vector<uint8>& out, int32 v)
{
    const uint32 u = uint32(v);
    out.insert(out.end(), {uint8(u >> 24), uint8(u >> 16), uint8(u >> 8), uint8(u)});
}

void Patch32(std::vector<uint8>& out, size_t at, int32 v)
{
    const uint32 u = uint32(v);
    out[at] = uint8(u >> 24);
    out[at + 1] = uint8(u >> 16);
    out[at + 2] = uint8(u >> 8);
    out[at + 3] = uint8(u);
}

// Works on the fetched copy, so the stored bytes keep their order. Sizes other than 2, 4 and an
// 8-byte long date stay as they are.
void SwapFetched(int32 type, int32 size, void* buffer)
{
    const PortFile& s = Swapper();
    if (size == 2) {
        s.Swap16(buffer);
    } else if (size == 4) {
        // Goes through a local because the caller's buffer need not be aligned for an int32.
        int32 v;
        std::memcpy(&v, buffer, 4);
        s.Swap32(&v);
        std::memcpy(buffer, &v, 4);
    } else if (size == 8 && type == kRecTypeLongDate) {
        int32 halves[2];
        std::memcpy(halves, buffer, 8);
        s.Swap32(&halves[0]);
        s.Swap32(&halves[1]);
        // Swapping inside each half is not enough for an 8-byte value; the halves must also trade
        // places. Bytes 1 2 3 4 5 6 7 8 become 4 3 2 1 8 7 6 5 and then 8 7 6 5 4 3 2 1.
        std::swap(halves[0], halves[1]);
        std::memcpy(buffer, halves, 8);
    }
}

// Lends a record a registry for one copy when it has none, and takes it back afterwards.
struct TempRegistry {
    // A record that has its own registry keeps it; borrowed remembers which case holds, so the
    // destructor clears only what was lent.
    TempRegistry(CRecord& r, CRSaveReg* other) : record(r), borrowed(!r.GetSaveRegistry())
    {
        if (borrowed) record.SetSaveRegistry(other);
    }
    ~TempRegistry()
    {
        if (borrowed) record.SetSaveRegistry(nullptr);
    }
    CRecord& record;
    bool borrowed;
};

}  // namespace

// Both numbers only reserve room and negative ones count as 0. Capacity 10 with 100 extra bytes
// reserves 10 heads and 140 arena bytes.
CRecord::CRecord(int32 capacity, int32 extraBytes)
{
    if (capacity < 0) capacity = 0;
    if (extraBytes < 0) extraBytes = 0;
    fIndex.reserve(size_t(capacity));
    fArena.Reserve(size_t(extraBytes) + 4 * size_t(capacity));
}

CRecord::~CRecord() = default;

CRecord::DataHead* CRecord::Find(int32 tag)
{
    return const_cast<DataHead*>(static_cast<const CRecord*>(this)->Find(tag));
}

const CRecord::DataHead* CRecord::Find(int32 tag) const
{
    if (CountFields() == 0) return nullptr;
    // The comparison must be unsigned, as in AddField: a tag whose first byte is 0x80 or more is a
    // negative int32 but sorts last here.
    auto it = std::lower_bound(fIndex.begin(), fIndex.end(), uint32(tag),
                               [](const DataHead& h, uint32 t) { return uint32(h.tag) < t; });
    return it != fIndex.end() && it->tag == tag ? &*it : nullptr;
}

// Positions are field indexes times 4. With three fields the walk goes 0, 4, 8 and then -1.
int32 CRecord::NextPosition(int32 position) const
{
    if (position < 0) return -1;
    const int32 next = position + 4;
    return next / 4 < CountFields() ? next : -1;
}

// On entry size is the room in buffer, on success the length delivered. A type of kRecTypeAny
// matches every field and comes back as the field's own type; on failure type and size stay
// unchanged.
int32 CRecord::CopyOut(const DataHead& field, int32& type, int32& size, void* buffer) const
{
    if (field.type != type && type != kRecTypeAny) return kCRecTypeMismatch;
    const int32 room = std::max(size, int32(0));
    if (field.type == kRecTypeList && field.list) {
        const int32 ref = int32(sizeof(CFieldList*));
        if (room < ref || !buffer) return kCRecBufferTooSmall;
        // The caller gets a pointer to the record's own list, not a copy. The record still owns
        // it, and it dies when the field is removed.
        CFieldList* list = field.list.get();
        std::memcpy(buffer, &list, sizeof list);
        size = ref;
    } else if (field.size == 0) {
        size = 0;
    } else if (IsRecordTextType(type)) {
        // The room may be one byte short of the stored size, since the closing NUL can be left
        // off. "Hello" is stored in 6 bytes: room 5 gets five characters without a NUL, room 6
        // gets the NUL too, and size is 5 both times. The sum is 64-bit so that the largest room
        // does not overflow.
        if (int64(room) + 1 < field.size) return kCRecBufferTooSmall;
        const int32 n = std::min(room, field.size);
        if (n && !buffer) return kCRecBufferTooSmall;
        const uint8* data = fArena.At(field.offset);
        std::memcpy(buffer, data, size_t(n));
        const void* nul = std::memchr(data, 0, size_t(n));
        size = nul ? int32(static_cast<const uint8*>(nul) - data) : n;
    } else {
        // Text asked for as kRecTypeAny also comes here, so it needs room for the whole stored
        // size, and size then counts the NUL.
        if (room < field.size || !buffer) return kCRecBufferTooSmall;
        std::memcpy(buffer, fArena.At(field.offset), size_t(field.size));
        size = field.size;
    }
    if (type == kRecTypeAny) type = field.type;
    return kCRecOK;
}

int32 CRecord::GetField(int32 tag, int32& type, int32& size, void* buffer, bool swap)
{
    const DataHead* field = Find(tag);
    if (!field) return kCRecNoSuchField;
    int32 outType = type;
    int32 outSize = size;
    const int32 result = CopyOut(*field, outType, outSize, buffer);
    if (result != kCRecOK) return result;
    type = outType;
    size = outSize;
    // Text and lists are left out because a 4-byte text or a list pointer would otherwise be
    // scrambled as if it were a number.
    if (swap && !IsRecordTextType(field->type) && field->type != kRecTypeList) SwapFetched(field->type, size, buffer);
    return kCRecOK;
}

int32 CRecord::GetFieldByTag(int32 tag, int32& type, int32& size, void* buffer)
{
    return GetField(tag, type, size, buffer, false);
}

int32 CRecord::GetFieldByIndex(int32 position, int32& type, int32& size, void* buffer)
{
    // NextPosition returns -1 at the end of a walk, which gets its own result code here, apart
    // from other positions out of range.
    if (position == -1) return kCRecNoPosition;
    if (position < 0 || position / 4 >= CountFields()) return kCRecPastLastField;
    return GetFieldByTag(fIndex[size_t(position / 4)].tag, type, size, buffer);
}

// Gives the stored size: text set through SetField counts its NUL, and a list gives the size of a
// pointer, not its item count. 0 means either an empty field or none.
int32 CRecord::GetFieldSize(int32 tag) const
{
    const DataHead* field = Find(tag);
    return field ? field->size : 0;
}

// Overwrites in place and never changes the stored size, so no other field's offset moves. Data
// shorter than the field leaves the old bytes behind it, which for text lie after the new NUL.
int32 CRecord::ReplaceData(DataHead& field, int32 type, int32 length, const void* bytes)
{
    if (field.type != type && type != kRecTypeAny) return kCRecTypeMismatch;
    if (length < 0 || field.size < length) return kCRecDataTooLong;
    if (field.size == 0) return kCRecOK;
    if (field.type == kRecTypeList) return kCRecListNotReplaceable;
    uint8* data = fArena.At(field.offset);
    if (IsRecordTextType(field.type)) {
        // The NUL needs a byte of its own: a 6-byte text field takes 5 characters, and 6 give
        // kCRecDataTooLong.
        if (int64(field.size) < int64(length) + 1) return kCRecDataTooLong;
        if (length) std::memcpy(data, bytes, size_t(length));
        data[length] = 0;
    } else if (length) {
        std::memcpy(data, bytes, size_t(length));
    }
    return kCRecOK;
}

int32 CRecord::SetField(int32 tag, int32 type, int32 length, const void* bytes)
{
    // A field that exists can only be overwritten within its stored size; to make it longer,
    // remove it first and set it again.
    if (DataHead* field = Find(tag)) return ReplaceData(*field, type, length, bytes);
    if (length < 0 || (length > 0 && !bytes && type != kRecTypeList)) return kCRecDataTooLong;
    // For a list, length is the size of one item and bytes is not used; the items come through
    // AppendListItem.
    if (type == kRecTypeList) return AddField(tag, type, length, nullptr);
    if (IsRecordTextType(type)) {
        // One more byte for the NUL would overflow the int32 size.
        if (length == std::numeric_limits<int32>::max()) return kCRecDataTooLong;
        std::vector<uint8> text(static_cast<const uint8*>(bytes), static_cast<const uint8*>(bytes) + length);
        text.push_back(0);
        return AddField(tag, type, length + 1, text.data());
    }
    return AddField(tag, type, length, bytes);
}

int32 CRecord::SetFieldByIndex(int32 position, int32 type, int32 length, const void* bytes)
{
    if (position < 0 || position / 4 >= CountFields()) return kCRecNoPosition;
    return ReplaceData(fIndex[size_t(position / 4)], type, length, bytes);
}

// Takes size bytes as they are, so text must bring its own NUL. A tag already present is refused
// with kCRecNoSuchField and its field stays as it was, which ReadFromHandle relies on for repeated
// tags.
int32 CRecord::AddField(int32 tag, int32 type, int32 size, const void* bytes)
{
    if (Find(tag)) return kCRecNoSuchField;
    if (int32(fIndex.size()) >= kCRecMaxFields) return kCRecBadImage;
    if (size < 0) size = 0;
    DataHead head;
    head.tag = tag;
    head.type = type;
    if (type == kRecTypeList) {
        head.list = std::make_unique<CFieldList>(size);
        // The head records the pointer's size, since that is what CopyOut delivers; the item size
        // lives in the list.
        head.size = int32(sizeof(CFieldList*));
    } else {
        head.size = size;
        if (size) head.offset = fArena.Append(static_cast<const uint8*>(bytes), size_t(size));
    }
    // Inserting at the lower bound keeps the order that Find searches by. It also moves heads, so
    // DataHead pointers taken earlier are no longer valid.
    auto it = std::lower_bound(fIndex.begin(), fIndex.end(), uint32(tag),
                               [](const DataHead& h, uint32 t) { return uint32(h.tag) < t; });
    fIndex.insert(it, std::move(head));
    return kCRecOK;
}

int32 CRecord::AppendListItem(int32 tag, const void* item)
{
    DataHead* field = Find(tag);
    if (!field) return kCRecNoSuchField;
    if (field->type != kRecTypeList || !field->list) return kCRecNotAList;
    field->list->Append(static_cast<const uint8*>(item));
    return kCRecOK;
}

int32 CRecord::RemoveField(int32 tag)
{
    DataHead* field = Find(tag);
    if (!field) return kCRecNoSuchField;
    if (field->type != kRecTypeList && field->size > 0) {
        // Copied first, because the loop below changes offsets while the head is still in the
        // index.
        const size_t at = field->offset;
        const size_t n = size_t(field->size);
        fArena.Remove(at, n);
        // The arena closes the gap, so data behind it moves down. With fields at 0, 6 and 10,
        // removing the 4 bytes at 6 brings the last one to 6. Arena order is not tag order, so
        // each head has to be checked.
        for (DataHead& h : fIndex)
            if (h.type != kRecTypeList && h.size > 0 && h.offset > at) h.offset -= n;
    }
    fIndex.erase(fIndex.begin() + (field - fIndex.data()));
    return kCRecOK;
}

int32 CRecord::SetTraveller(int32 tag, int32 value)
{
    DataHead* field = Find(tag);
    if (!field) return kCRecNoSuchField;
    field->traveller = value;
    return kCRecOK;
}

int32 CRecord::GetTraveller(int32 tag) const
{
    const DataHead* field = Find(tag);
    return field ? field->traveller : 0;
}

int32 CRecord::SetSaveRegistry(CRSaveReg* registry)
{
    // Only the pointer is kept: the registry must outlive its use by this record.
    fSaveReg = registry;
    return kCRecOK;
}

// Adds the image's fields to the record without clearing it; a tag already present keeps its data
// but takes the image's traveller. With an offset given, reading starts there and, once the header
// has passed, the offset ends behind the image even if a field is damaged. Fields read before the
// damage stay.
int32 CRecord::ReadFromHandle(const uint8* data, int64 size, int64* offset)
{
    const int64 start = offset ? *offset : 0;
    if (!data || start < 0 || size < start || size - start < kImageHeaderSize) {
        fValid = false;
        return kCRecBadImage;
    }
    const uint8* p = data + start;
    const int64 length = BE32(p + 2);
    // The length counts everything after the first two bytes, itself included. A record with one
    // 5-byte field takes 24 + 16 + 5 = 45 bytes and has length 43; a record without fields has 22.
    if (length < kImageHeaderSize - 2 || length > size - start - 2) {
        fValid = false;
        return kCRecBadImage;
    }
    const int64 end = start + 2 + length;
    fHeaderA = BE32(p + 6);
    fHeaderB = BE32(p + 14);
    const int64 count = uint16(BE16(p + 18));
    const int64 total = BE32(p + 20);
    // The count and total only reserve room, and never more than the image holds.
    fIndex.reserve(fIndex.size() + size_t(std::min(count, (length - 22) / kFieldHeadSize)));
    if (total > 0) fArena.Reserve(fArena.Used() + size_t(std::min(total, length - 22)));

    int32 result = kCRecOK;
    int64 q = start + kImageHeaderSize;
    while (q < end) {
        if (end - q < kFieldHeadSize) {
            result = kCRecBadImage;
            break;
        }
        const int32 tag = BE32(data + q);
        const int32 type = BE32(data + q + 4);
        const int32 fieldSize = BE32(data + q + 8);
        const int32 traveller = BE32(data + q + 12);
        const int64 at = q + kFieldHeadSize;
        // Compared with what is left instead of adding to at, and done before the bytes reach a
        // read function or the arena.
        if (fieldSize < 0 || fieldSize > end - at) {
            result = kCRecBadImage;
            break;
        }
        const CRSaveReg::Entry* entry = fSaveReg ? fSaveReg->Find(tag) : nullptr;
        // This must come before the list case: a registered field is written as plain bytes of the
        // given size, even when its type is a list, so no item count precedes them.
        if (entry) {
            if (entry->read) entry->read(*this, data + at, fieldSize);
            q = at + fieldSize;
        } else if (type == kRecTypeList) {
            if (end - at < 4) {
                result = kCRecBadImage;
                break;
            }
            // For a list the size in the head is that of one item, and the item count stands
            // before the items.
            const int64 n = BE32(data + at);
            const int64 room = end - at - 4;
            // Dividing the room avoids a product that could overflow. With 20 bytes left and
            // 8-byte items, at most 2 fit.
            if (n < 0 || (fieldSize > 0 && n > room / fieldSize)) {
                result = kCRecBadImage;
                break;
            }
            // A tag that repeats keeps its first list: the later items go nowhere.
            const bool added = AddField(tag, kRecTypeList, fieldSize, nullptr) == kCRecOK;
            if (added && fieldSize > 0)
                for (int64 i = 0; i < n; ++i) AppendListItem(tag, data + at + 4 + i * fieldSize);
            q = at + 4 + n * fieldSize;
        } else {
            AddField(tag, type, fieldSize, data + at);
            q = at + fieldSize;
        }
        // Comes last because the field has to exist first. If a read function kept nothing, no
        // field is found and the value is dropped.
        SetTraveller(tag, traveller);
    }
    if (result != kCRecOK) {
        fValid = false;
        // Moves a caller that reads several images in a row on to the next one.
        q = end;
    }
    if (offset) *offset = q;
    return result;
}

int32 CRecord::ReadFromStream(IPMStream* stream)
{
    if (!stream || stream->GetStreamState() != kStreamStateGood) {
        fValid = false;
        return kCRecBadImage;
    }
    const int64 start = stream->GetPosition();
    uint8 head[kImageHeaderSize];
    if (stream->Remaining() < kImageHeaderSize || stream->XferByte(head, kImageHeaderSize) != kImageHeaderSize) {
        fValid = false;
        return kCRecBadImage;
    }
    const int64 length = BE32(head + 2);
    // The header has been read already, so only the length beyond its 22 counted bytes must
    // remain. Checking before the buffer is made keeps a damaged length from asking for a huge
    // block.
    if (length < kImageHeaderSize - 2 || length - (kImageHeaderSize - 2) > stream->Remaining()) {
        fValid = false;
        return kCRecBadImage;
    }
    std::vector<uint8> image(size_t(length + 2));
    std::memcpy(image.data(), head, kImageHeaderSize);
    const int64 rest = length + 2 - kImageHeaderSize;
    if (rest > 0 && stream->XferByte(image.data() + kImageHeaderSize, int32(rest)) != int32(rest)) {
        fValid = false;
        return kCRecBadImage;
    }
    int64 offset = 0;
    const int32 result = ReadFromHandle(image.data(), int64(image.size()), &offset);
    // Leaves the stream behind the image whether or not its fields could be read.
    stream->Seek(start + int64(image.size()), kSeekFromStart);
    return result;
}

// A registered tag without a save function, or one that asks for no bytes, yields empty data; its
// head is still written.
void CRecord::FieldImageData(const DataHead& field, const CRSaveReg::Entry* entry, std::vector<uint8>& out)
{
    out.clear();
    if (entry && entry->save) {
        int32 wanted = 0;
        // The first call only asks for the length, the second fills the buffer. A save function
        // must not add or remove fields, since WriteToHandle is walking fIndex and holds a
        // reference to this head.
        entry->save(*this, nullptr, wanted);
        if (wanted <= 0) return;
        out.resize(size_t(wanted));
        int32 written = wanted;
        entry->save(*this, out.data(), written);
        // The second call may write less than it announced; the clamp keeps a wrong count inside
        // the buffer.
        out.resize(size_t(std::clamp(written, int32(0), wanted)));
    } else if (!entry && field.type != kRecTypeList && field.size > 0) {
        const uint8* data = fArena.At(field.offset);
        out.assign(data, data + field.size);
    }
}

// Appends the image to what the handle already holds. It is built in a separate buffer first, so a
// record too large for an image leaves the handle untouched.
int32 CRecord::WriteToHandle(MemHandle handle)
{
    if (!handle) return kCRecBadImage;
    std::vector<uint8> image;
    image.reserve(kImageHeaderSize + fArena.Used() + fIndex.size() * kFieldHeadSize);
    image.push_back(uint8(kImageMagic >> 8));
    image.push_back(uint8(kImageMagic & 0xFF));
    Put32(image, 0);  // length, below
    Put32(image, fHeaderA);
    Put32(image, 0);
    Put32(image, fHeaderB);
    const uint16 count = uint16(CountFields());
    image.push_back(uint8(count >> 8));
    image.push_back(uint8(count & 0xFF));
    Put32(image, 0);  // total data bytes, below

    int64 total = 0;
    std::vector<uint8> data;
    for (const DataHead& field : fIndex) {
        const CRSaveReg::Entry* entry = fSaveReg ? fSaveReg->Find(field.tag) : nullptr;
        Put32(image, field.tag);
        Put32(image, field.type);
        // A registered list takes this branch too, so that its bytes carry their full length, as
        // ReadFromHandle expects.
        if (field.type != kRecTypeList || entry) {
            FieldImageData(field, entry, data);
            Put32(image, int32(data.size()));
            Put32(image, field.traveller);
            image.insert(image.end(), data.begin(), data.end());
            total += int64(data.size());
        } else {
            const CFieldList* list = field.list.get();
            const int32 itemSize = list ? list->ItemSize() : 0;
            const int32 n = list ? list->Count() : 0;
            Put32(image, itemSize);
            Put32(image, field.traveller);
            Put32(image, n);
            for (int32 i = 1; i <= n; ++i) image.insert(image.end(), list->ItemAt(i), list->ItemAt(i) + itemSize);
            // The item count's 4 bytes belong to the total: three 8-byte items add 28.
            total += 4 + int64(n) * itemSize;
        }
        if (image.size() - 2 > size_t(std::numeric_limits<int32>::max())) return kCRecBadImage;
    }
    // Both values are known only now. The length leaves out the two magic bytes in front of it.
    Patch32(image, 2, int32(image.size() - 2));
    Patch32(image, 20, int32(std::min<int64>(total, std::numeric_limits<int32>::max())));

    const size_t old = MemHandleSize(handle);
    ResizeMemHandle(handle, old + image.size());
    // The handle's size is what tells whether the resize worked; without this check the copy could
    // run past the block.
    if (MemHandleSize(handle) < old + image.size()) return kCRecBadImage;
    auto* block = static_cast<uint8*>(LockMemHandle(handle));
    std::memcpy(block + old, image.data(), image.size());
    UnlockMemHandle(handle);
    return kCRecOK;
}

// Merges rather than replaces: fields this record already has keep their data, since
// ReadFromHandle adds only new tags.
int32 CRecord::Assign(CRecord& other)
{
    if (&other == this) return kCRecOK;
    MemHandle block = AllocMemHandle(0);
    // Bytes written by the other record's save functions need the matching read functions here. A
    // record with its own registry uses that one, so it must cover the same tags.
    TempRegistry borrow(*this, other.GetSaveRegistry());
    int32 result = other.WriteToHandle(block);
    if (result == kCRecOK) {
        auto* bytes = static_cast<const uint8*>(LockMemHandle(block));
        result = ReadFromHandle(bytes, int64(MemHandleSize(block)), nullptr);
        UnlockMemHandle(block);
    }
    FreeMemHandle(block);
    // Set even when the copy fails, unlike in CopyTo, where the header values arrive only with a
    // read image.
    fHeaderA = other.fHeaderA;
    fHeaderB = other.fHeaderB;
    return result;
}

// Assign in the other direction, with the same merging; here the destination borrows this record's
// registry.
int32 CRecord::CopyTo(CRecord& other)
{
    if (&other == this) return kCRecOK;
    MemHandle block = AllocMemHandle(0);
    TempRegistry borrow(other, fSaveReg);
    int32 result = WriteToHandle(block);
    if (result == kCRecOK) {
        auto* bytes = static_cast<const uint8*>(LockMemHandle(block));
        result = other.ReadFromHandle(bytes, int64(MemHandleSize(block)), nullptr);
        UnlockMemHandle(block);
    }
    FreeMemHandle(block);
    return result;
}

int32 CRecord::GetTagList(char* buffer, int32 capacity, char separator)
{
    if (!buffer || capacity <= 0) return kCRecBufferTooSmall;
    const int64 n = CountFields();
    // Three tags need 15 bytes: twelve characters, two separators and the NUL.
    const int64 needed = n ? n * 5 : 1;  // four characters and a separator each; the last ends with NUL
    // Emptied before the size check, so a buffer that is too small still holds a valid empty
    // string.
    buffer[0] = 0;
    if (needed > capacity) return kCRecBufferTooSmall;
    char* p = buffer;
    for (int64 i = 0; i < n; ++i) {
        const uint32 tag = uint32(fIndex[size_t(i)].tag);
        if (i) *p++ = separator;
        *p++ = char(tag >> 24);
        *p++ = char(tag >> 16);
        *p++ = char(tag >> 8);
        *p++ = char(tag);
    }
    *p = 0;
    return kCRecOK;
}
