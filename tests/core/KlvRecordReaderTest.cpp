// The record reader: every version's records, the double-truck pair, and where and why it
// stops on damaged records.
#include <gtest/gtest.h>

#include <memory>

#include "core/klvfile/CKLVCustomDataRefList.h"
#include "core/klvfile/CKLVEditionAndSections.h"
#include "core/klvfile/CKLVIssueHeaderAndLists.h"
#include "core/klvfile/CKLVRecordReader.h"
#include "core/klvfile/KLVStream.h"
#include "tests/core/KlvTestSupport.h"

using namespace klvtest;

namespace {

using Status = CKLVRecordReader::Status;

// A file opened as the importer opens it: the header, edition 1 with its section lists, and
// the stream right after them, where the records' custom-data references start.
struct OpenedFile {
    // The steps follow the order of the file, since the reader takes over the stream where the
    // last one leaves it. EXPECT is used throughout because the ASSERT macros return from the
    // function, which a constructor does not allow.
    explicit OpenedFile(const Bytes& bytes) : stream(Reader(bytes))
    {
        KLVStream in(stream);
        header = std::make_unique<CKLVIssueHeader>(stream, int16(0));
        EXPECT_TRUE(header->IsValid());
        EXPECT_TRUE(in.SeekTo(header->GetOffset(8)));
        edition = std::make_unique<CKLVEdition>(stream, 1);
        EXPECT_TRUE(edition->IsValid());
        // The section lists are parsed only to move the stream past them; their content is
        // dropped. Without this step the reader would take their bytes for custom-data references.
        if (header->GetVersion() >= klv::kSectionListVersion) {
            CKLVSectionList sections;
            EXPECT_TRUE(ReadSectionLists(stream, sections));
        }
        reader = std::make_unique<CKLVRecordReader>(stream, header.get(), edition.get(), nullptr);
    }
    // The order of the members matters: they are destroyed from the last to the first, so the
    // reader goes before the header and edition it was given as plain pointers.
    InterfacePtr<IPMStream> stream;
    std::unique_ptr<CKLVIssueHeader> header;
    std::unique_ptr<CKLVEdition> edition;
    std::unique_ptr<CKLVRecordReader> reader;
};

AdRecord Record(int32_t id, uint32_t tag = kTagCAd)
{
    AdRecord r;
    r.tag = tag;
    r.ad.id = id;
    r.ad.name = "Ad " + std::to_string(id);
    r.ad.page = 1;
    // Copied after id, name and page are set, so both halves of the double truck are the same ad.
    if (tag == kTagDTRK) r.second = r.ad;
    if (tag == kTagTRVN) r.group = GeometryGroup{0, 0, 10, 10, std::string("g"), {Geometry{}}};
    return r;
}

Builder ThreeRecords(int version)
{
    Builder b;
    b.version = int16_t(version);
    b.customDataRefs = {{"Ad number", kCustomInt32, 0}};
    // Only tagged files can hold other kinds of record, so for the remaining versions all three
    // are plain ads.
    const bool tagged = version >= 80 && !Is2x(version);
    b.records = {Record(1), Record(2, tagged ? kTagTRVN : kTagCAd), Record(3, tagged ? kTagKLAS : kTagCAd)};
    return b;
}

TEST(KlvRecordReader, EveryVersionYieldsItsRecordsThenTheEnd)
{
    for (int v : {int(kVersion2x), 48, 63, 64, 80, 81, 87}) {
        SCOPED_TRACE(v);
        OpenedFile f(ThreeRecords(v).Build());
        ASSERT_TRUE(f.reader->Begin());
        EXPECT_TRUE(f.reader->CustomDataRefsRead());
        EXPECT_NE(GetCustomDataRefs(), nullptr);
        EXPECT_EQ(f.reader->GetCount(), 3);
        const bool tagged = v >= 80 && !Is2x(v);
        const uint32 tags[] = {klv::kTagAd, tagged ? klv::kTagTrevanic : klv::kTagAd,
                               tagged ? klv::kTagClassified : klv::kTagAd};
        for (int32 i = 1; i <= 3; ++i) {
            EXPECT_EQ(f.reader->GetNextNumber(), i);
            CKLVRecord record;
            ASSERT_EQ(f.reader->Next(record), Status::kRecord);
            ASSERT_TRUE(record.ad);
            EXPECT_EQ(record.ad->GetID(), i);
            EXPECT_EQ(record.tag, tags[i - 1]);
        }
        CKLVRecord end;
        EXPECT_EQ(f.reader->Next(end), Status::kEnd);
        EXPECT_FALSE(end.ad);
        EXPECT_TRUE(f.reader->GetStopReason().empty());
        // Destroying the reader is what clears the global pointer, so the references must not be
        // used after it.
        f.reader.reset();
        EXPECT_EQ(GetCustomDataRefs(), nullptr) << "the reader frees the custom-data references";
    }
}

TEST(KlvRecordReader, ADoubleTruckComesBackAsOneAdOverBothPages)
{
    Builder b;
    b.version = 87;
    b.records = {Record(1), Record(2, kTagDTRK)};
    OpenedFile f(b.Build());
    ASSERT_TRUE(f.reader->Begin());
    CKLVRecord single, pair;
    ASSERT_EQ(f.reader->Next(single), Status::kRecord);
    ASSERT_EQ(f.reader->Next(pair), Status::kRecord);
    EXPECT_EQ(pair.tag, klv::kTagAd);
    const PMRect one = single.ad->GetRect(), both = pair.ad->GetRect();
    EXPECT_EQ(both.Left(), one.Left());
    // The joined ad runs from the left edge of the first, across two margins, to the end of the
    // second, which is equally wide. With an ad from 10 to 60 and a margin of 5 the right edge
    // would be 60 + 2 * 5 + 50 = 120.
    EXPECT_EQ(both.Right(), one.Right() + 2 * f.edition->GetLeftMargin() + one.Width());
    // The pair counts as one record, so the end follows at once.
    EXPECT_EQ(f.reader->Next(pair), Status::kEnd);
}

TEST(KlvRecordReader, DamagedRecordsStopItWithTheRecordTheOffsetAndWhy)
{
    struct Case {
        const char* what;
        std::vector<AdRecord> records;
        std::string field;  // patched to 0x7FFFFFFF, or "cut:FIELD+N" to end the file there
        Status status;
        int32 number;       // the record that stopped it
        std::string reason;
    };
    const Case cases[] = {
        {"an ad's metadata beyond the file", {Record(1), Record(2), Record(3)}, "ad[1].metadata.count",
         Status::kUnreadable, 2, "its ad could not be read"},
        {"the file ends in a tag", {Record(1), Record(2), Record(3)}, "cut:ad[2].tag+2", Status::kUnreadable, 3,
         "its tag could not be read"},
        {"a double truck's second ad", {Record(1), Record(2, kTagDTRK)}, "ad[1].second.metadata.count",
         Status::kUnreadable, 2, "the second ad of its double truck could not be read"},
        {"a Trevanic ad's shapes", {Record(1, kTagTRVN)}, "ad[0].group.shapeCount", Status::kUnreadable, 1,
         "its Trevanic ad could not be read"},
        {"the classified trailer cut off", {Record(1), Record(2, kTagKLAS)}, "cut:end-1", Status::kUnreadable, 2,
         "its classified trailer could not be read"},
        {"a tag of four zero bytes", {Record(1), Record(2, 0), Record(3)}, "", Status::kUnknownTag, 2,
         "its tag '\\x00\\x00\\x00\\x00' is not a record tag"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Builder b;
        b.version = 87;
        b.records = c.records;
        Bytes bytes = b.Build();
        // "cut:ad[2].tag+2" splits into the field "ad[2].tag" and +2, which ends the file inside
        // the tag; "cut:end-1" takes the file size and -1. An empty field leaves the bytes alone,
        // as the zero tag is already in the records.
        if (c.field.rfind("cut:", 0) == 0) {
            const std::string at = c.field.substr(4);
            const size_t plus = at.find_last_of("+-");
            const size_t base = at.substr(0, plus) == "end" ? bytes.size() : b.Field(at.substr(0, plus));
            // The substring keeps its sign, and the sum is formed as long so that a negative
            // distance works.
            const long delta = std::stol(at.substr(plus));
            bytes.resize(size_t(long(base) + delta));
        } else if (!c.field.empty()) {
            PatchInt32BE(bytes, b.Field(c.field), 0x7FFFFFFF);
        }
        OpenedFile f(bytes);
        ASSERT_TRUE(f.reader->Begin());
        CKLVRecord record;
        Status status = Status::kRecord;
        while ((status = f.reader->Next(record)) == Status::kRecord) {
        }
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(f.reader->GetNextNumber(), c.number);
        // The stop offset is the start of the failing record, not the place where reading broke
        // off. Record numbers start at 1 and the builder's fields at 0, so record 2 is "ad[1]".
        EXPECT_EQ(f.reader->GetStopOffset(), int64(b.Field("ad[" + std::to_string(c.number - 1) + "]")));
        EXPECT_EQ(f.reader->GetStopReason(), c.reason);
        // The same object held the ad of the record before, so a failing call has to empty it.
        EXPECT_FALSE(record.ad);
        EXPECT_EQ(f.reader->Next(record), c.status) << "it stays stopped";
    }
}

TEST(KlvRecordReader, ARecordCountThatCannotBeReadGivesNoRecords)
{
    for (int v : {63, 87}) {
        SCOPED_TRACE(v);
        Builder b = ThreeRecords(v);
        Bytes bytes = b.Build();
        // Points the offset of the record count at the end of the file, where no bytes are left to
        // read.
        PatchInt32BE(bytes, b.Field("offset[2]"), int32_t(bytes.size()));
        OpenedFile f(bytes);
        EXPECT_FALSE(f.reader->Begin());
        EXPECT_EQ(f.reader->GetCount(), 0);
        EXPECT_EQ(f.reader->GetStopReason(), "the record count could not be read");
        CKLVRecord record;
        // Next may be called even after Begin has failed; it reports the failure again and not an
        // ordinary end.
        EXPECT_EQ(f.reader->Next(record), Status::kUnreadable);
    }
}

}  // namespace
