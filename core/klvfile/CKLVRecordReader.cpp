/*
 * Walks the ad records of a layout file from front to back. Begin loads the process-wide
 * custom-data references and the record count and leaves the stream at the first record; each Next
 * then reads one record from where the previous one ended. No step seeks between records, so
 * nothing else may move the stream between calls, and each record must be consumed to its last
 * byte. The first failure is latched in the status by Stop, and later calls to Next repeat it
 * without touching the stream.
 */
#include "core/klvfile/CKLVRecordReader.h"

#include <cstdio>

#include "core/klvfile/CKLVCustomDataRefList.h"
#include "core/klvfile/CKLVEditionAndSections.h"
#include "core/klvfile/CKLVIssueHeaderAndLists.h"
#include "core/klvfile/KLVStream.h"
#include "core/klvfile/CTrevanicAd.h"

namespace {
// Before version 64: the two lists before the record count, each entry 24 bytes and a blob.
constexpr int64 kPreAdListsLead = 126;
constexpr int64 kPreAdListEntryBytes = 24;
}  // namespace

// Goes from the highest byte to the lowest, so 0x4B4C4153 gives 'KLAS', and 0x63416400 gives
// 'cAd\x00' because a zero byte is not printable.
std::string KLVTagText(uint32 tag)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const unsigned c = (tag >> shift) & 0xFF;
        if (c >= 0x20 && c < 0x7F) {
            text.push_back(char(c));
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            text += hex;
        }
    }
    return "'" + text + "'";
}

CKLVRecordReader::CKLVRecordReader(IPMStream* stream, const CKLVIssueHeader* header, const CKLVEdition* edition,
                                   IKLVPrefSet* prefSet)
    : fStream(stream), fHeader(header), fEdition(edition), fPrefSet(prefSet)
{
}

// The references are shared by the whole process, so the end of one reader also takes them from
// any other reader or ad that still needs them.
CKLVRecordReader::~CKLVRecordReader() { FreeCustomDataRefs(); }

bool CKLVRecordReader::Begin()
{
    fCount = 0;
    fNext = 1;
    if (!fStream || !fHeader || !fEdition) {
        Stop(Status::kUnreadable, -1, "the file model is missing");
        return false;
    }
    KLVStream in(fStream);
    // Has to come before any seek: the references lie where the caller left the stream.
    fCustomDataRead = ReadCustomDataRefs(fStream);
    bool ok = true;
    if (fHeader->GetVersion() < klv::kRecordCountVersion) {
        // The list at #10 replaces the one after the edition.
        ok = in.SeekTo(fHeader->GetOffset(10));
        // A failed read of the references does not clear ok, so the record count is still read and
        // only CustomDataRefsRead tells of it.
        fCustomDataRead = ok && ReadCustomDataRefs(fStream);
        ok = ok && in.SeekTo(int64(fHeader->GetOffset(2)) + kPreAdListsLead);
        for (int list = 0; ok && list < 2; ++list) {
            int32 n = 0;
            // An entry takes at least 28 bytes, the 24 fixed ones and 4 for its blob; the count is
            // tested against that before the loop.
            ok = in.ReadInt32(n) && in.RequireCount(n, kPreAdListEntryBytes + 4);
            for (int32 i = 0; ok && i < n; ++i) ok = in.Skip(kPreAdListEntryBytes) && in.SkipBlob();
        }
        int16 count16 = 0;
        ok = ok && in.ReadInt16(count16);
        if (ok) fCount = count16;
    } else {
        ok = in.SeekTo(fHeader->GetOffset(2)) && in.ReadInt32(fCount);
        if (!ok) fCount = 0;
    }
    if (!ok) Stop(Status::kUnreadable, in.Position(), "the record count could not be read");
    return ok;
}

CKLVRecordReader::Status CKLVRecordReader::Stop(Status status, int64 offset, std::string reason)
{
    fStatus = status;
    fStopOffset = offset;
    fStopReason = std::move(reason);
    return status;
}

CKLVRecordReader::Status CKLVRecordReader::Next(CKLVRecord& out)
{
    out = CKLVRecord();
    // Any status but kRecord is final.
    if (fStatus != Status::kRecord) return fStatus;
    // With a count of 3, numbers 1 to 3 are read and the fourth call finds 4 > 3. A zero or
    // negative count ends at once.
    if (fNext > fCount) return fStatus = Status::kEnd;

    KLVStream in(fStream);
    const int64 start = in.Position();
    uint32 tag = klv::kTagAd;
    if (fHeader->GetVersion() >= klv::kRecordTagVersion && !in.ReadUInt32(tag))
        return Stop(Status::kUnreadable, start, "its tag could not be read");
    // Set before the body is read, so that a record whose ad fails still reports its tag. A double
    // truck keeps 'DTRK' here, although the caller receives 'cAd '.
    fStopTag = tag;
    PMString name;
    if (tag == klv::kTagTrevanic) {
        auto ad = std::make_unique<CTrevanicAd>(fStream, fEdition, fHeader, fPrefSet, name);
        if (!ad->IsValid()) return Stop(Status::kUnreadable, start, "its Trevanic ad could not be read");
        out.ad = std::move(ad);
    } else if (tag == klv::kTagAd || tag == klv::kTagDoubleTruck || tag == klv::kTagClassified) {
        auto ad = std::make_unique<CKLVAd>(fStream, fEdition, fHeader, fPrefSet, name);
        if (!ad->IsValid()) return Stop(Status::kUnreadable, start, "its ad could not be read");
        if (tag == klv::kTagDoubleTruck) {
            // One ad over both pages: as wide as the two and the margins between them.
            PMString secondName;
            CKLVAd second(fStream, fEdition, fHeader, fPrefSet, secondName);
            if (!second.IsValid())
                return Stop(Status::kUnreadable, start, "the second ad of its double truck could not be read");
            // Only the width of the second ad counts, not its position. With a first right edge of
            // 300, a left margin of 36 and a second width of 250, the new right edge is 300 + 72 +
            // 250 = 622.
            PMRect r = ad->GetRect();
            r.Right(r.Right() + 2 * fEdition->GetLeftMargin() + second.GetRect().Width());
            ad->SetRect(r);
            tag = klv::kTagAd;
        } else if (tag == klv::kTagClassified) {
            // These two bytes must be consumed, or the next tag would be read from the wrong
            // place.
            int16 trailer = 0;  // read and dropped
            if (!in.ReadInt16(trailer))
                return Stop(Status::kUnreadable, start, "its classified trailer could not be read");
        }
        out.ad = std::move(ad);
    } else {
        // Nothing read so far tells how long such a record is, so it cannot be skipped to reach
        // the next one.
        return Stop(Status::kUnknownTag, start, "its tag " + KLVTagText(tag) + " is not a record tag");
    }
    out.tag = tag;
    // Moves on only after success, so after a failure the number still names the record that
    // stopped the reader.
    ++fNext;
    return Status::kRecord;
}
