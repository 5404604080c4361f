#pragma once

// File header, issue record and edit-object lists of a KLV layout file.

#include <memory>
#include <vector>

#include "host/base/Types.h"
#include "host/files/IPMStream.h"
#include "host/text/PMString.h"

class KLVStream;

namespace klv {
constexpr int32 kHeaderSize = 146;
constexpr int32 kIssueLead = 82;  // the issue record starts this far after offset #0
constexpr int32 kIssueRecordSize = 240;
constexpr int32 kOffsetCount = 14;
// Files of this version and later hold section lists (page objects) after each edition.
constexpr int32 kSectionListVersion = 81;

// 2.x files: (version & 0xFFF0) == 0x20.
constexpr bool Is2xVersion(int32 version) { return (version & 0xFFF0) == 0x20; }
}  // namespace klv

// One item of an edit-object list: key, value, text.
class CKLVEditObj {
public:
    CKLVEditObj(int32 key, int32 value, const PMString& text) : fKey(key), fValue(value), fText(text) {}
    virtual ~CKLVEditObj() = default;

    int32 GetKey() const { return fKey; }
    int32 GetValue() const { return fValue; }
    const PMString& GetText() const { return fText; }

private:
    int32 fKey;
    int32 fValue;
    PMString fText;
};

class CKLVEditObjList {
public:
    CKLVEditObjList(int32 key, const PMString& name) : fKey(key), fName(name) {}
    virtual ~CKLVEditObjList() = default;

    int32 GetKey() const { return fKey; }
    const PMString& GetName() const { return fName; }
    int32 Count() const { return int32(fItems.size()); }
    const CKLVEditObj* GetItem(int32 index) const;  // 0-based, null outside
    void Append(std::unique_ptr<CKLVEditObj> item) { fItems.push_back(std::move(item)); }

    // The first item with the key, or null.
    const CKLVEditObj* FindItem(int32 key) const;
    // The first item whose text equals the text (compared as untranslated texts), or null.
    const CKLVEditObj* FindItemByText(const PMString& text) const;
    // Removes and deletes the first item with the key; false when there is none.
    bool RemoveItem(int32 key);

private:
    int32 fKey;
    PMString fName;
    std::vector<std::unique_ptr<CKLVEditObj>> fItems;
};

// The process-wide edit-object lists: always those of the file whose header was read last.
class CKLVEditObjListArray {
public:
    static CKLVEditObjListArray& Instance();
    virtual ~CKLVEditObjListArray() = default;

    void Clear() { fLists.clear(); }
    // Replaces the lists by those at the stream position; on failure the array is empty.
    bool Read(KLVStream& in);

    int32 Count() const { return int32(fLists.size()); }
    const CKLVEditObjList* GetList(int32 index) const;  // 0-based, null outside
    // The first list with the key, or null.
    const CKLVEditObjList* FindList(int32 key) const;
    CKLVEditObjList* FindList(int32 key);
    // The text of item code in the 'klas' list; the translated "0x44400NO DATA" without it.
    PMString TypeName(int32 code) const;
    // In the first 'Cols' list, removes the first item of each built-in field code.
    void RemoveBuiltInFieldCodes();

private:
    CKLVEditObjListArray() = default;
    std::vector<std::unique_ptr<CKLVEditObjList>> fLists;
};

// The 69 field codes of the system's own, in table order.
const std::vector<uint32>& BuiltInFieldCodes();

class CKLVIssueHeader {
public:
    // Reads the header at the stream position (offset 0) and, from version 64, the edit-object
    // lists into the process-wide array (emptied first in any case); prune != 0 then removes
    // the built-in field codes from the 'Cols' list.
    CKLVIssueHeader(IPMStream* stream, int16 prune);
    virtual ~CKLVIssueHeader() = default;

    bool IsValid() const { return fValid; }
    int16 GetVersion() const { return fVersion; }
    bool Is2xFile() const { return klv::Is2xVersion(fVersion); }
    // Offset-table entry #index (0 .. 13); 0 outside.
    int32 GetOffset(int32 index) const;
    // The 88 unused bytes of the header after the offset table.
    const std::vector<uint8>& GetHeaderBlock() const { return fBlock; }

private:
    bool fValid = false;
    int16 fVersion = 0;
    int32 fOffsets[klv::kOffsetCount] = {};
    std::vector<uint8> fBlock;
};

class CKLVIssue {
public:
    // Reads the issue record at the stream position (the caller seeks to #0 + 82) and runs the
    // 'UISQ' test; the stream is left at the end of the issue record.
    CKLVIssue(IPMStream* stream, const CKLVIssueHeader* header);
    virtual ~CKLVIssue() = default;

    bool IsValid() const { return fValid; }
    const PMString& GetName() const { return fName; }
    bool16 HasUISQ() const { return fUISQ; }

private:
    bool fValid = false;
    PMString fName;
    bool16 fUISQ = kFalse;
};
