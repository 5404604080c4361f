#pragma once

// The ad records of a KLV layout file, one at a time: the custom-data references and the
// record count before them, then each record by its tag ('cAd ', 'TRVN', the double-truck
// pair 'DTRK', the classified 'KLAS' with its trailer), up to the count or the first record
// that cannot be read. Every read is bounded by what the stream holds.

#include <memory>
#include <string>

#include "core/klvfile/CKLVAd.h"
#include "host/base/Types.h"
#include "host/files/IPMStream.h"

class CKLVEdition;
class CKLVIssueHeader;
class IKLVPrefSet;

namespace klv {
constexpr uint32 kTagAd = FourCC("cAd ");
constexpr uint32 kTagTrevanic = FourCC("TRVN");
constexpr uint32 kTagDoubleTruck = FourCC("DTRK");
constexpr uint32 kTagClassified = FourCC("KLAS");
// Files of this version and later tag each record; earlier records are all 'cAd '.
constexpr int32 kRecordTagVersion = 80;
// Files before this version count their records in an int16 after two lists at #2 + 126.
constexpr int32 kRecordCountVersion = 64;
}  // namespace klv

// One record read: its ad (a CTrevanicAd for 'TRVN'); a double-truck pair comes back as
// its first ad widened over both pages, with the tag 'cAd '.
struct CKLVRecord {
    uint32 tag = klv::kTagAd;
    std::unique_ptr<CKLVAd> ad;
};

class CKLVRecordReader {
public:
    enum class Status {
        kRecord,      // a record was read
        kEnd,         // every counted record was read
        kUnreadable,  // the record could not be read whole: the rest is not read
        kUnknownTag,  // a tag outside the four: the rest is not read
    };

    // Nothing is owned; the preference set fills the ads' file-name placeholders.
    CKLVRecordReader(IPMStream* stream, const CKLVIssueHeader* header, const CKLVEdition* edition,
                     IKLVPrefSet* prefSet);
    // Frees the process-wide custom-data references that Begin read.
    ~CKLVRecordReader();
    CKLVRecordReader(const CKLVRecordReader&) = delete;
    CKLVRecordReader& operator=(const CKLVRecordReader&) = delete;

    // Reads the custom-data references at the stream position (directly after the edition
    // and its section lists; before version 64 again at #10) into the process-wide list,
    // then the record count. False when the count could not be read (the count is then 0).
    bool Begin();
    // Whether the custom-data references read whole (ads print their custom fields from them).
    bool CustomDataRefsRead() const { return fCustomDataRead; }

    // The next record; after kEnd, kUnreadable or kUnknownTag every call answers the same.
    Status Next(CKLVRecord& out);

    // The count the file gives (0 before Begin or when it could not be read).
    int32 GetCount() const { return fCount; }
    // The 1-based number of the record that Next reads next (or last read, after the end).
    int32 GetNextNumber() const { return fNext; }
    // Where the record that stopped the reader starts, and why it stopped (empty while
    // records are read).
    int64 GetStopOffset() const { return fStopOffset; }
    const std::string& GetStopReason() const { return fStopReason; }
    uint32 GetStopTag() const { return fStopTag; }

private:
    Status Stop(Status status, int64 offset, std::string reason);

    IPMStream* fStream;
    const CKLVIssueHeader* fHeader;
    const CKLVEdition* fEdition;
    IKLVPrefSet* fPrefSet;
    int32 fCount = 0;
    int32 fNext = 1;
    bool fCustomDataRead = false;
    Status fStatus = Status::kRecord;
    int64 fStopOffset = -1;
    uint32 fStopTag = 0;
    std::string fStopReason;
};

// "'cAd '": a tag as its four characters, unprintable bytes as "\xNN".
std::string KLVTagText(uint32 tag);
