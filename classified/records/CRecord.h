#pragma once

// One tagged-field record of a classified file: fields identified by a four-character tag
// and typed by a four-character type, kept sorted by tag, their data in one arena. Records
// are read from and written to big-endian images:
//
//   0 int16 0xAA55 | 2 int32 length (bytes after these 2: 22 + fields) | 6 int32 header A
//   10 int32 0 | 14 int32 header B | 18 int16 field count | 20 int32 total data bytes
//   24 fields: int32 tag, type, size, traveller, then size data bytes; a 'LiSt' field (with no
//   save-registry entry) holds int32 item count, then count items of size bytes each.
//
// Reading never goes beyond the image or the block it lies in: an image whose fields run past
// its length (or whose length runs past the block) keeps the fields read before the damage
// and answers kCRecBadImage.

#include <memory>
#include <vector>

#include "classified/records/CFieldList.h"
#include "classified/records/CRSaveReg.h"
#include "classified/records/CVarSizeAlloc.h"
#include "classified/records/RecordTypes.h"
#include "core/doctools/MemBlock.h"
#include "host/files/IPMStream.h"

class CRecord {
public:
    static constexpr int32 kImageMagic = 0xAA55;
    static constexpr int32 kImageHeaderSize = 24;
    static constexpr int32 kFieldHeadSize = 16;

    struct DataHead {
        int32 tag = 0;
        int32 type = 0;
        int32 traveller = 0;
        size_t offset = 0;  // in the arena; unused when size is 0 or the field is a list
        int32 size = 0;
        std::unique_ptr<CFieldList> list;  // 'LiSt' fields
    };

    // Index room for capacity fields, arena room of extraBytes + 4 x capacity.
    explicit CRecord(int32 capacity = 10, int32 extraBytes = 0);
    virtual ~CRecord();
    CRecord(const CRecord&) = delete;
    CRecord& operator=(const CRecord&) = delete;

    // Adds the other record's fields through an image; fields this record has keep their data.
    virtual int32 Assign(CRecord& other);
    virtual int32 GetFieldByTag(int32 tag, int32& type, int32& size, void* buffer);
    // 18004 for -1, 18003 past the last field.
    virtual int32 GetFieldByIndex(int32 position, int32& type, int32& size, void* buffer);
    virtual int32 SetField(int32 tag, int32 type, int32 length, const void* bytes);
    virtual int32 SetFieldByIndex(int32 position, int32 type, int32 length, const void* bytes);
    // Adds this record's fields to the other one through an image.
    virtual int32 CopyTo(CRecord& other);
    // Appends the record's image to the block.
    virtual int32 WriteToHandle(MemHandle handle);
    // Every tag as four characters, separated by the separator, NUL-terminated, in at most
    // capacity bytes; 18001 (and an empty text) when they do not fit.
    virtual int32 GetTagList(char* buffer, int32 capacity, char separator);

    // Copies the field's bytes into the buffer (size: its capacity in, the bytes out; type:
    // kRecTypeAny in matches any type and gives the stored one). With swap set a numeric field
    // comes out in the machine's byte order: 2 and 4 bytes reversed, an 'ldt ' of 8 bytes as a
    // 64-bit value. Texts and lists are never swapped. The buffer, size and type change only
    // on success. A 'LiSt' field gives its CFieldList* (the record keeps the list).
    int32 GetField(int32 tag, int32& type, int32& size, void* buffer, bool swap);
    // Stored size; 0 when missing.
    int32 GetFieldSize(int32 tag) const;
    int32 AddField(int32 tag, int32 type, int32 size, const void* bytes);
    int32 AppendListItem(int32 tag, const void* item);
    int32 RemoveField(int32 tag);
    int32 SetTraveller(int32 tag, int32 value);
    int32 GetTraveller(int32 tag) const;
    int32 SetSaveRegistry(CRSaveReg* registry);
    CRSaveReg* GetSaveRegistry() const { return fSaveReg; }

    // Reads one image at *offset (0 without one) of the size bytes at data; *offset becomes the
    // byte after it.
    int32 ReadFromHandle(const uint8* data, int64 size, int64* offset);
    // Reads one image at the stream's position; the stream stands after it on success.
    int32 ReadFromStream(IPMStream* stream);

    int32 FirstPosition() const { return CountFields() ? 0 : -1; }
    int32 NextPosition(int32 position) const;
    int32 CountFields() const { return int32(fIndex.size() & 0xFFFF); }
    int32 GetHeaderA() const { return fHeaderA; }
    int32 GetHeaderB() const { return fHeaderB; }
    void SetHeaderA(int32 v) { fHeaderA = v; }
    void SetHeaderB(int32 v) { fHeaderB = v; }
    // False after an image read that ran into damage.
    bool IsValid() const { return fValid; }

private:
    DataHead* Find(int32 tag);
    const DataHead* Find(int32 tag) const;
    int32 CopyOut(const DataHead& field, int32& type, int32& size, void* buffer) const;
    int32 ReplaceData(DataHead& field, int32 type, int32 length, const void* bytes);
    // The field's image data through the registry entry or as stored.
    void FieldImageData(const DataHead& field, const CRSaveReg::Entry* entry, std::vector<uint8>& out);

    std::vector<DataHead> fIndex;  // ordered by tag as unsigned numbers
    CVarSizeAlloc fArena;
    CRSaveReg* fSaveReg = nullptr;
    int32 fHeaderA = 0;
    int32 fHeaderB = 0;
    bool fValid = true;
};

// A 2- or 4-byte field of that type in the machine's order; false (value untouched) when the
// field is missing or of another size.
template <typename T>
bool FetchRecordValue(CRecord& r, int32 tag, int32 type, T& value)
{
    T v{};
    int32 t = type, size = int32(sizeof v);
    if (r.GetField(tag, t, size, &v, true) != kCRecOK || size != int32(sizeof v)) return false;
    value = v;
    return true;
}
