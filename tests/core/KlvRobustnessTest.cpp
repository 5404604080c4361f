/*
 * Builds KLV files in memory and checks what ReadWholeKLVFile answers for whole, cut, patched and
 * randomly damaged bytes. RichBuilder supplies the content, Build turns it into bytes, and Walk
 * reduces a read to true or false. RunCorruptions patches one named field at a time in a fresh
 * copy of a good file and compares the answer with a table. Several tests also check that
 * GetCustomDataRefs, which is state shared between reads, is null again after a read has ended,
 * whether it succeeded or failed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <random>

#include "core/klvfile/CKLVCustomDataRefList.h"
#include "tests/core/KlvTestSupport.h"
#include "tests/fixtures/KlvFileRead.h"

using namespace klvtest;

namespace {

// Sets the flags and counts to nonzero values so that the optional parts are present. RichBuilder
// puts a default PageObject beside it, which covers the opposite case in the same section.
PageObject RichPageObject(const std::string& folio)
{
    PageObject p;
    p.folio = folio;
    p.flagA = 1;
    p.innerMetadata = {MetaItem::Long(Code("inny"), 5)};
    p.flagB = 1;
    p.countB = 2;
    p.flagC = 1;
    p.countC = 1;
    p.flagD = 1;
    p.lengthD = 3;
    p.countE = 2;
    p.metadata = {MetaItem::Doub(Code("dddd"), 1.25)};
    return p;
}

// The id and page differ from record to record, while the rest is the same, so a field can be
// patched in one record and compared with its untouched neighbours.
Ad RichRecordAd(int32_t id, int16_t page)
{
    Ad a;
    a.id = id;
    a.name = "Ad " + std::to_string(id);
    a.page = page;
    a.comment = "comment";
    Bytes custom;
    // The offsets 0, 4 and 8 must match the customDataRefs declared in RichBuilder: a 4-byte
    // integer, a 4-byte float, then the short text.
    PutInt32BE(custom, 0, id);
    PutFloat32BE(custom, 4, 2.5f);
    PutShortText(custom, 8, "text");
    a.customData = custom;
    a.fileName = "art/[Ad number]-[Missing].tif";
    a.colors = {Color{1, 2}, Color{2, 0}};
    a.skippedList = std::vector<SkippedListItem>{{Bytes(2, 1), Bytes(3, 2)}};
    a.placement = Placement{{PlacementEntry{1, 10, 20, 110, 220, page}, PlacementEntry{2, 1, 2, 3, 4, 1}}, 4};
    a.extraBlob = Bytes(5, 9);
    a.flags = kAdBleed | kAdGuaranteed;
    // The order matters because the corruption table addresses items by index: item[0] is the
    // 'TTTT' text and item[11] the Tobj. Append new items at the end, or adjust the table.
    a.metadata = {MetaItem::Text(Code("TTTT"), "text"),
                  MetaItem::Bool(Code("BBBB"), true),
                  MetaItem::Short(Code("SSSS"), 7),
                  MetaItem::Long(kKeyLORR, 2),
                  MetaItem::Fixd(Code("FFFF"), 1.5),
                  MetaItem::Type(Code("YYYY"), Code("abcd")),
                  MetaItem::Doub(Code("p$$$"), 9.99),
                  MetaItem::Date(Code("DDDD"), 3786825600LL),
                  MetaItem::Length(Code("LLLL"), kTypeMili, 10),
                  MetaItem::Bleed(1, 2, 3, 4),
                  MetaItem::CFobText(Code("CCCC"), "cf"),
                  MetaItem::Tobj(Code("OOOO"), Bytes(3, 1)),
                  MetaItem::Text(kKeyCMid, "cm")};
    return a;
}

// A file with every part the reader knows, valid for the version.
Builder RichBuilder(int version)
{
    Builder b;
    b.version = int16_t(version);
    b.editObjLists = {{kListCols, "cols", {{int32_t(Code("pCF0")), 0, "Ad number"}, {int32_t(Code("XYZ1")), 1, "x"}}},
                      {kListStat, "stat", {{0, 0, "Booked"}}},
                      {kListKlas, "klas", {{0, 0, "Display"}}}};
    UisqChunk hndl{Code("hhhh"), kChunkHndl, std::nullopt, kSubCfst, Bytes(6, 1), {}};
    UisqChunk cfob{Code("cccc"), kChunkCFob, std::nullopt, kSubCfst, Bytes(4, 2), {}};
    UisqChunk tobj{Code("tttt"), kChunkTobj, std::nullopt, kSubCfst, Bytes(3, 3), {}};
    UisqChunk uisq{Code("UISQ"), kChunkHndl, std::nullopt, kSubCfst, {}, {}};
    // The meta chunk nests two further chunks, so the chunk reader has to descend. It is the
    // fourth entry of the list below, which is what uisq.chunk[3].chunks.count in the corruption
    // table refers to.
    UisqChunk meta{Code("mmmm"), kChunkMeta, std::nullopt, kSubCfst, {}, {hndl, uisq}};
    b.uisqChunks = std::vector<UisqChunk>{hndl, cfob, tobj, meta};

    // Drops what the Builder starts with, so that edition[0] and edition[1] in the corruption
    // table are the two made here.
    b.editions.clear();
    for (int k = 1; k <= 2; ++k) {
        Edition e;
        e.key = k;
        e.name = "Edition " + std::to_string(k);
        e.blob1 = Bytes(3, 1);
        e.blob2 = Bytes(2, 2);
        for (int j = 1; j <= 2; ++j) {
            PageEntry p;
            p.folio.parts = {"A", "", std::to_string(j)};
            // The first page has the flag off and the second has it on, so both values occur in
            // each edition.
            p.flag = j == 2;
            p.extraBlob = Bytes(4, 5);
            e.pages.push_back(p);
        }
        // The full page object comes first because the table patches countE and the metadata
        // counts of section[0].page[0]; a default object has no such content to damage.
        e.sections = std::vector<Section>{Section{{RichPageObject("A1"), PageObject{}}, 2},
                                          Section{{RichPageObject("B1")}, 0}};
        b.editions.push_back(e);
    }
    b.customDataRefs = {{"Ad number", kCustomInt32, 0}, {"Price", kCustomFloat32, 4}, {"Note", kCustomText, 8}};
    b.preAdListA = {{Bytes(3, 1)}};
    // The first entry is empty on purpose: a blob of length zero is valid and must not end the
    // list.
    b.preAdListB = {{Bytes()}, {Bytes(2, 2)}};

    AdRecord plain;
    plain.ad = RichRecordAd(1, 1);
    AdRecord trvn;
    trvn.tag = kTagTRVN;
    trvn.ad = RichRecordAd(2, 2);
    Geometry poly;
    poly.code = kShapePoly;
    poly.name = "poly";
    poly.text = "p";
    poly.points = {{1, 1, 0}, {2, 2, 1}};
    Geometry odd;
    odd.code = kShapeOval;
    odd.kind = 5;
    Geometry unknown;
    unknown.code = Code("zzzz");
    Geometry rect;
    rect.kind = 10000;
    // The polygon must stay first, as the table patches the name, text and point count of
    // shape[0]. The others carry an unusual kind or a code that names no known shape, and the
    // clean read expected of these files means that the reader has to accept them.
    trvn.group = GeometryGroup{0, 0, 10, 10, std::string("g"), {poly, odd, unknown, rect}};
    AdRecord dtrk;
    dtrk.tag = kTagDTRK;
    dtrk.ad = RichRecordAd(3, 1);
    dtrk.second = RichRecordAd(4, 2);
    AdRecord klas;
    klas.tag = kTagKLAS;
    klas.ad = RichRecordAd(5, 2);
    // Position counts here: ad[1] has to be the record with the geometry group and ad[2] the one
    // with a second ad, since the corruption table names ad[1].group and ad[2].second.
    b.records = {plain, trvn, dtrk, klas};
    return b;
}

// Reader takes its bytes by value, so the caller's vector is left unchanged and can be cut or
// patched again for the next read.
bool Walk(const Bytes& f)
{
    InterfacePtr<IPMStream> s = Reader(f);
    return ReadWholeKLVFile(s);
}

const int kVersions[] = {int(kVersion2x), 48, 63, 64, 80, 81, 87};

TEST(KlvFileRead, RichFilesOfEveryVersionReadCleanly)
{
    for (int v : kVersions) {
        SCOPED_TRACE(v);
        EXPECT_TRUE(Walk(RichBuilder(v).Build()));
        // The accessor takes no argument, so a list still published here would be visible to the
        // next file read.
        EXPECT_EQ(GetCustomDataRefs(), nullptr);
    }
    // A Builder with nothing added is a valid file too, and a null stream is answered with false
    // instead of being dereferenced.
    EXPECT_TRUE(Walk(Builder().Build()));
    EXPECT_FALSE(ReadWholeKLVFile(nullptr));
}

TEST(KlvFileRead, EveryPrefixOfARichFileFails)
{
    for (int v : {63, 87}) {
        SCOPED_TRACE(v);
        const Bytes f = RichBuilder(v).Build();
        // Runs from the empty file up to one byte short of the whole. That the longest prefix also
        // fails shows that the reader needs the last byte of the file. ASSERT stops at the first
        // wrong prefix, which keeps one mistake from being reported for thousands of lengths.
        for (size_t n = 0; n < f.size(); ++n) {
            Bytes cut(f.begin(), f.begin() + std::ptrdiff_t(n));
            ASSERT_FALSE(Walk(cut)) << "prefix of " << n << " of " << f.size() << " bytes";
        }
    }
}

TEST(KlvFileRead, RecordTagsAndEditions)
{
    Builder b = RichBuilder(87);
    AdRecord zero;
    zero.tag = 0;  // four zero bytes: not a record of this format
    // Inserted after the first record, so the reader meets the zero tag only once it has read a
    // good record and is looking for the next.
    b.records.insert(b.records.begin() + 1, zero);
    EXPECT_FALSE(Walk(b.Build()));

    b = RichBuilder(87);
    b.recordCount = 2;  // fewer than the file holds: the rest is not read
    EXPECT_TRUE(Walk(b.Build()));
    // No records at all is still a clean file, unlike the file without editions below.
    b.recordCount = 0;
    EXPECT_TRUE(Walk(b.Build()));

    // Starts from a fresh builder because the recordCount override set above would otherwise
    // remain in force.
    b = RichBuilder(87);
    b.editionCount = 0;
    EXPECT_FALSE(Walk(b.Build()));
}

// kFails wants the read to return false and kClean wants true. kAny accepts either answer, so only
// the time limit and the check of the custom data references apply.
enum class Expect { kFails, kClean, kAny };

// The field name is looked up with Builder::Field, which gives the position of the value in the
// built bytes. The width must be the one the file version uses for that field, or the patch also
// overwrites its neighbours.
struct Corruption {
    std::string field;
    int width;      // bytes of the patched value: 1, 2 or 4
    Expect ifHuge;  // with the largest value and with the file size
};

void RunCorruptions(const Builder& b, const std::vector<Corruption>& cases)
{
    const Bytes good = b.Build();
    // Without a clean starting file a later failure would prove nothing about the patched field.
    ASSERT_TRUE(Walk(good));
    for (const Corruption& c : cases) {
        const size_t at = b.Field(c.field);
        std::vector<std::pair<int32_t, Expect>> values;
        // Zero is an ordinary length for a one-byte field, so either answer is accepted; only 255
        // is held to the table.
        if (c.width == 1) {
            values = {{0xFF, c.ifHuge}, {0, Expect::kAny}};
        } else if (c.width == 2) {
            // As 16 bits the last two values are -1 and -32768, or 65535 and 32768 to a reader
            // that takes them as unsigned.
            values = {{0x7FFF, c.ifHuge}, {-1, Expect::kAny}, {int16_t(0x8000), Expect::kAny}};
        } else {
            // The size-based values probe bounds checks that compare with the wrong limit. For a
            // field at offset 100 of a 5000-byte file they are 5000 and 4900, while only 4896
            // bytes follow the field, so both are too large by a little rather than absurdly so.
            values = {{0x7FFFFFFF, c.ifHuge}, {int32_t(good.size()), c.ifHuge}, {int32_t(good.size() - at), c.ifHuge},
                      {-1, Expect::kAny}, {int32_t(0x80000000), Expect::kAny}};
        }
        for (const auto& [value, expect] : values) {
            SCOPED_TRACE(c.field + " = " + std::to_string(value));
            Bytes f = good;
            if (c.width == 1) CorruptByte(f, at, uint8_t(value));
            else if (c.width == 2) PatchInt16BE(f, at, int16_t(value));
            else PatchInt32BE(f, at, value);
            const auto start = std::chrono::steady_clock::now();
            const bool clean = Walk(f);
            // A huge count has to be refused by a check, not worked off in a loop. The time is
            // taken after Walk returns, so a slow read fails here but an endless one hangs the
            // test.
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
            if (expect != Expect::kAny) {
                EXPECT_EQ(clean, expect == Expect::kClean);
            }
            EXPECT_EQ(GetCustomDataRefs(), nullptr);
        }
    }
}

// A kClean row is as binding as a kFails row: a reader that becomes stricter about such a value
// breaks this test. The indexes in the names must exist in RichBuilder(87), so changes there and
// here belong together.
TEST(KlvFileRead, CorruptCountsLengthsAndOffsets)
{
    const std::string e0 = "edition[0]", p00 = "edition[0].section[0].page[0]", a0 = "ad[0]", a1 = "ad[1]";
    RunCorruptions(
        RichBuilder(87),
        {
            {"offset[0]", 4, Expect::kFails},
            {"offset[2]", 4, Expect::kFails},
            {"offset[8]", 4, Expect::kFails},
            {"offset[3]", 4, Expect::kClean},  // only the 'UISQ' test looks at #3 and #12
            {"offset[12]", 4, Expect::kClean},
            {"offset[5]", 4, Expect::kClean},  // not used
            {"editObjLists.count", 4, Expect::kFails},
            {"editObjList[0].count", 4, Expect::kFails},
            {"editObjList[0].nameLength", 1, Expect::kAny},
            {"editObjList[1].item[0].textLength", 1, Expect::kAny},
            {"issue.nameLength", 1, Expect::kClean},  // at most 31 characters are taken
            {"uisq.c", 4, Expect::kClean},
            {"uisq.chunks.count", 4, Expect::kClean},
            {"uisq.chunk[0].size", 4, Expect::kClean},
            {"uisq.chunk[3].chunks.count", 4, Expect::kClean},
            {"edition.count", 4, Expect::kFails},
            {e0 + ".next", 4, Expect::kFails},
            {"edition[1].next", 4, Expect::kClean},  // the last edition's next offset is not followed
            {e0 + ".nameLength", 4, Expect::kFails},
            {e0 + ".nameTextLength", 1, Expect::kClean},
            {e0 + ".blob1Length", 4, Expect::kFails},
            {e0 + ".blob2Length", 4, Expect::kFails},
            {e0 + ".pageCount", 2, Expect::kFails},
            {e0 + ".page[0].folioLength", 4, Expect::kFails},
            {e0 + ".page[1].extraLength", 4, Expect::kFails},
            {e0 + ".sections.count", 2, Expect::kFails},
            {e0 + ".section[0].pageCount", 2, Expect::kFails},
            {e0 + ".section[0].trailerCount", 2, Expect::kFails},
            {p00 + ".countE", 4, Expect::kFails},
            {p00 + ".metadata.count", 4, Expect::kFails},
            {p00 + ".innerMetadata.count", 4, Expect::kFails},
            {e0 + ".customDataRefs.count", 2, Expect::kFails},
            {"ads.count", 4, Expect::kFails},
            {a0 + ".nameLength", 1, Expect::kClean},
            {a0 + ".commentLength", 4, Expect::kFails},
            {a0 + ".customDataLength", 4, Expect::kFails},
            {a0 + ".fileNameLength", 4, Expect::kFails},
            {a0 + ".colorCount", 4, Expect::kFails},
            {a0 + ".skippedList.count", 2, Expect::kFails},
            {a0 + ".placementLength", 4, Expect::kFails},
            {a0 + ".extraLength", 4, Expect::kFails},
            {a0 + ".metadata.count", 4, Expect::kFails},
            {a0 + ".metadata.item[0].length", 4, Expect::kFails},
            {a0 + ".metadata.item[11].length", 4, Expect::kAny},  // 'Tobj': the length only says "a value"
            {a1 + ".groupFlag", 4, Expect::kAny},
            {a1 + ".group.nameLength", 4, Expect::kFails},
            {a1 + ".group.shapeCount", 4, Expect::kFails},
            {a1 + ".group.shape[0].nameLength", 4, Expect::kFails},
            {a1 + ".group.shape[0].textLength", 1, Expect::kFails},
            {a1 + ".group.shape[0].pointCount", 4, Expect::kFails},
            {"ad[2].second.metadata.count", 4, Expect::kFails},
        });
}

// Older versions lay some fields out differently. In version 63 ads.count is 2 bytes wide instead
// of 4, and the custom data references have a count outside the editions; the oldest version has a
// colorLength where version 87 has a colorCount.
TEST(KlvFileRead, CorruptCountsOfOlderFiles)
{
    RunCorruptions(RichBuilder(63), {
                                        {"offset[10]", 4, Expect::kFails},
                                        {"customDataRefs.count", 2, Expect::kFails},
                                        {"preAdList[0].count", 4, Expect::kFails},
                                        {"preAdList[1].count", 4, Expect::kFails},
                                        {"ads.count", 2, Expect::kFails},
                                        {"ad[0].metadata.count", 4, Expect::kFails},
                                    });
    RunCorruptions(RichBuilder(kVersion2x), {
                                                {"ad[0].colorLength", 4, Expect::kFails},
                                                {"ad[1].colorLength", 4, Expect::kFails},
                                            });
}

TEST(KlvFileRead, RandomlyDamagedFilesEndWithoutFault)
{
    // Deterministic mutations of rich files: overwritten bytes, words set to extremes, cuts.
    std::mt19937 random(20240517);
    // The generator's sequence is fixed by the C++ standard and the seed is constant, so a failing
    // round comes back on every run. Adding or removing a call to random() changes all later
    // mutations.
    for (int v : kVersions) {
        const Bytes good = RichBuilder(v).Build();
        for (int round = 0; round < 300; ++round) {
            Bytes f = good;
            const int edits = 1 + int(random() % 4);
            for (int k = 0; k < edits; ++k) {
                // Stops short of the last four bytes so that a 4-byte patch always fits: in a file
                // of 1000 bytes the highest position is 995, which touches bytes 995 to 998.
                const size_t at = random() % (f.size() - 4);
                switch (random() % 4) {
                case 0: f[at] = uint8_t(random()); break;
                // Writes the largest 32-bit value or one of the two below it, which overflow as
                // soon as a reader adds a small header size. The next case writes 0 down to -4.
                case 1: PatchInt32BE(f, at, int32_t(0x7FFFFFFF - int32_t(random() % 3))); break;
                case 2: PatchInt32BE(f, at, -int32_t(random() % 5)); break;
                default: PatchInt16BE(f, at, int16_t(random())); break;
                }
            }
            // About one file in five is also cut, to a length from 0 up to one byte less than
            // before.
            if (random() % 5 == 0) f.resize(random() % f.size());
            Walk(f);  // any answer, but promptly and without a fault
        }
    }
}

}  // namespace
