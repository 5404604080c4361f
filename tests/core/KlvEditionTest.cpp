/*
 * Checks the readers for what precedes the ad records: the list of editions, one chosen edition
 * with its page geometry, the section lists and the custom-data references. These parts follow one
 * another in the file, and each reader must leave the stream where the next one starts, so
 * positions are compared as well as values. Builders supply both the bytes and the offset of each
 * named field, which lets a test start in the middle of a file or damage a single count. The last
 * test deals with a list held for the whole process and therefore ends by freeing it.
 */
#include <gtest/gtest.h>

#include "core/klvfile/CKLVCustomDataRefList.h"
#include "core/klvfile/CKLVEditionAndSections.h"
#include "core/klvfile/CKLVIssueHeaderAndLists.h"
#include "tests/core/KlvTestSupport.h"

using namespace klvtest;

namespace {

// Pages get the folios P1, P2 and so on, so each page entry has a folio blob whose position can be
// checked.
Edition MakeEdition(int32_t key, const std::string& name, int pages)
{
    Edition e;
    e.key = key;
    e.name = name;
    for (int j = 0; j < pages; ++j) {
        PageEntry p;
        p.folio = FolioRecord::Of("P" + std::to_string(j + 1));
        e.pages.push_back(p);
    }
    return e;
}

// The keys are 11 times the edition number, so tests can get the number back as key / 11, and the
// page counts 2, 3 and 1 differ so that mixed-up editions show. The blob of 17 bytes in the middle
// page of "South" has to be stepped over to find the third folio.
Builder ThreeEditions(int version)
{
    Builder b;
    b.version = int16_t(version);
    b.editions = {MakeEdition(11, "North", 2), MakeEdition(22, "South", 3), MakeEdition(33, "City", 1)};
    b.editions[1].pages[1].flag = 1;  // a page entry with a trailing blob
    b.editions[1].pages[1].extraBlob = Bytes(17, 9);
    return b;
}

// f must come from the latest build of b, possibly patched, since the start offset is taken from
// b.
InterfacePtr<IPMStream> AtEditionList(const Bytes& f, const Builder& b) { return ReaderAt(f, b.Field("editionList")); }

// Editions are counted from 1, so 0 and 4 are just outside the list of three. For each page the
// list keeps the offset of the folio's length field, not of its text, together with the stream
// from which the folio can be read later.
TEST(KlvPreEditionList, ReadsNamesPageCountsAndFolioPositions)
{
    for (int v : {48, 80, 81, 87}) {
        SCOPED_TRACE(v);
        Builder b = ThreeEditions(v);
        Bytes f = b.Build();
        InterfacePtr<IPMStream> s = AtEditionList(f, b);
        CPreEditionList list(s);
        ASSERT_TRUE(list.IsValid());
        ASSERT_EQ(list.Count(), 3);
        EXPECT_EQ(list.Item(0), nullptr);
        EXPECT_EQ(list.Item(4), nullptr);
        const char* names[] = {"North", "South", "City"};
        for (int i = 1; i <= 3; ++i) {
            const CKLVPreEdition* e = list.Item(i);
            EXPECT_EQ(U(e->GetName()), names[i - 1]);
            EXPECT_FALSE(e->GetName().GetTranslatable());
            EXPECT_EQ(e->GetStream(), s.get());
            ASSERT_EQ(e->GetPageCount(), int16(b.editions[size_t(i - 1)].pages.size()));
            for (int j = 0; j < e->GetPageCount(); ++j) {
                std::string field = "edition[" + std::to_string(i - 1) + "].page[" + std::to_string(j) + "].folioLength";
                EXPECT_EQ(e->GetFolioPositions()[size_t(j)], int64(b.Field(field))) << field;
            }
        }
    }
}

// A list is either complete or empty: a fault in the second or third edition also discards those
// already read. A count of zero or below is a valid empty list. The last edition's next offset may
// hold anything because nothing follows it, and a wrong length byte inside the name blob is
// harmless, as the blob's own length decides where reading continues.
TEST(KlvPreEditionList, EmptyAndDamagedLists)
{
    Builder b = ThreeEditions(87);
    const Bytes good = b.Build();
    struct Case {
        const char* what;
        std::string field;
        int32_t value;
        bool valid;
        int count;
    };
    const Case cases[] = {
        {"no editions", "edition.count", 0, true, 0},
        {"negative count", "edition.count", -3, true, 0},
        {"count huge", "edition.count", 0x7FFFFFFF, false, 0},
        {"next points back", "edition[0].next", int32_t(b.Field("edition[0]")), false, 0},
        {"next past the end", "edition[1].next", int32_t(good.size()) + 1, false, 0},
        {"next negative", "edition[0].next", -1, false, 0},
        {"last next is not followed", "edition[2].next", -1, true, 3},
        {"name blob past the end", "edition[1].nameLength", 0x7FFFFFFF, false, 0},
        {"name length byte past its blob", "edition[1].nameTextLength", 0xFF, true, 3},
        {"skipped blob past the end", "edition[0].blob2Length", 0x10000000, false, 0},
        {"folio blob past the end", "edition[2].page[0].folioLength", 0x10000000, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes f = good;
        // This length is a single byte; patching four bytes here would also overwrite the
        // characters after it.
        if (c.field.find("nameTextLength") != std::string::npos)
            CorruptByte(f, b.Field(c.field), uint8_t(c.value));
        else
            PatchInt32BE(f, b.Field(c.field), c.value);
        InterfacePtr<IPMStream> s = AtEditionList(f, b);
        CPreEditionList list(s);
        EXPECT_EQ(list.IsValid(), c.valid);
        EXPECT_EQ(list.Count(), c.count);
    }
    // A page count beyond what the file holds.
    Bytes f = good;
    PatchInt16BE(f, b.Field("edition[2].pageCount"), 0x7FFF);
    InterfacePtr<IPMStream> s = AtEditionList(f, b);
    EXPECT_FALSE(CPreEditionList(s).IsValid());
}

// Numbers below 1 give the first edition and numbers above the count the last, so -5 reads key 11
// and 1000 reads key 33. GetNumber returns the number after this correction. With no editions
// there is nothing to settle on, and the edition is invalid.
TEST(KlvEdition, NumberIsClampedToTheEditionsOfTheFile)
{
    Builder b = ThreeEditions(87);
    Bytes f = b.Build();
    const struct {
        int32 number;
        int32 key;
    } cases[] = {{-5, 11}, {0, 11}, {1, 11}, {2, 22}, {3, 33}, {4, 33}, {1000, 33}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        InterfacePtr<IPMStream> s = AtEditionList(f, b);
        CKLVEdition e(s, c.number);
        ASSERT_TRUE(e.IsValid());
        EXPECT_EQ(e.GetKey(), c.key);
        EXPECT_EQ(e.GetNumber(), c.key / 11);
        std::string geometry = "edition[" + std::to_string(c.key / 11 - 1) + "].geometry";
        // The geometry takes 54 bytes, and the stream stops right behind it, where the section
        // lists begin.
        EXPECT_EQ(s->GetPosition(), int64(b.Field(geometry) + 54));
    }
    // Next-edition offsets only lead forward and stay in the file.
    for (int32_t next : {int32_t(b.Field("edition[0]")), int32_t(b.Field("edition[0]")) - 1, -1,
                         int32_t(f.size()) + 1}) {
        SCOPED_TRACE(next);
        Bytes g = f;
        PatchInt32BE(g, b.Field("edition[0].next"), next);
        InterfacePtr<IPMStream> s1 = AtEditionList(g, b);
        EXPECT_TRUE(CKLVEdition(s1, 1).IsValid());  // the first edition's offset is not followed
        InterfacePtr<IPMStream> s2 = AtEditionList(g, b);
        EXPECT_FALSE(CKLVEdition(s2, 2).IsValid());
    }
    PatchInt32BE(f, b.Field("edition.count"), 0);
    InterfacePtr<IPMStream> s = AtEditionList(f, b);
    EXPECT_FALSE(CKLVEdition(s, 1).IsValid());
}

// Measures are kept in points whatever the units say: the width stays 612 although the units are
// agates and millimetres, which matter for display. The page count is the one stored in the
// geometry.
TEST(KlvEdition, GeometryInPoints)
{
    Builder b;
    Edition& e = b.editions[0];
    e.key = 7;
    e.name = "Late";
    e.geometryPageCount = 12;
    e.horizontalUnit = kUnitAgates;
    e.verticalUnit = kUnitMillimetres;
    e.pageWidth = 612;
    e.pageHeight = 792.5;
    e.gutter = 12;
    e.columns = 4;
    e.topMargin = 30;
    e.rightMargin = 36;
    e.bottomMargin = 40;
    e.leftMargin = 36;
    Bytes f = b.Build();
    InterfacePtr<IPMStream> s = ReaderAt(f, b.Field("editionList"));
    CKLVEdition ed(s, 1);
    ASSERT_TRUE(ed.IsValid());
    EXPECT_EQ(ed.GetKey(), 7);
    EXPECT_EQ(U(ed.GetName()), "Late");
    EXPECT_EQ(ed.GetPageCount(), 12);
    EXPECT_EQ(ed.GetHorizontalUnit(), kUnitAgates);
    EXPECT_EQ(ed.GetVerticalUnit(), kUnitMillimetres);
    EXPECT_DOUBLE_EQ(ed.GetPageWidth(), 612);
    EXPECT_DOUBLE_EQ(ed.GetPageHeight(), 792.5);
    // Fixed-point form with 16 fraction bits, so whole points are shifted up by 16.
    EXPECT_EQ(ed.GetPageWidthFixed(), 612 << 16);
    EXPECT_DOUBLE_EQ(ed.GetGutter(), 12);
    EXPECT_DOUBLE_EQ(ed.GetColumnCount(), 4);
    EXPECT_EQ(ed.GetMarginRect(), PMRect(36, 30, 36, 40));
    EXPECT_DOUBLE_EQ(ed.GetColumnWidth(), 126);  // (612 - 72 - 36) / 4
}

// Zero or fewer columns give a width of 0 instead of a division by zero. One column has no gutter
// and takes the full 540. The count is not rounded: for 0.5 the gutter term is (0.5 - 1) * 12 =
// -6, so the width is (540 + 6) / 0.5 = 1092.
TEST(KlvEdition, ColumnWidthOfDegenerateGrids)
{
    const struct {
        double columns;
        double expected;
    } cases[] = {{0, 0}, {-2, 0}, {1, 540}, {0.5, (540 + 6) / 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.columns);
        Builder b;
        b.editions[0].columns = c.columns;
        Bytes f = b.Build();
        InterfacePtr<IPMStream> s = ReaderAt(f, b.Field("editionList"));
        CKLVEdition e(s, 1);
        EXPECT_DOUBLE_EQ(e.GetColumnWidth(), c.expected);
    }
}

// ---- Sections ----

PageObject Page(const char* folio, double columns)
{
    PageObject p;
    if (folio) p.folio = folio;
    p.columns = columns;
    return p;
}

// Page objects contain optional groups switched on by flags, and one wrong skip would shift
// everything after it. So the rich page has each group, the next has only the E group, and another
// section follows.
TEST(KlvSections, ReadsSectionsAndPageObjectsInFileOrder)
{
    Builder b;
    b.version = 81;
    PageObject rich = Page("A2", 5);
    rich.flagA = 1;
    // An item with this key in the inner list must not be taken for the folio; the page is
    // expected to answer "A2".
    rich.innerMetadata = {MetaItem::Text(Code("RFol"), "not this one"), MetaItem::Long(Code("abcd"), 3)};
    rich.flagB = 1;
    rich.countB = 2;
    rich.flagC = 1;
    rich.countC = 3;
    rich.flagD = 1;
    rich.lengthD = 20;
    rich.countE = 4;
    rich.gutter = 9.5;
    rich.topMargin = 10;
    rich.rightMargin = 20;
    rich.bottomMargin = 30;
    rich.leftMargin = 40;
    PageObject onlyE = Page("A3", 3);
    onlyE.countE = 2;  // flag A 0: no inner list, no B, C, D groups, but the E group
    PageObject noFolio = Page(nullptr, 6);
    noFolio.metadata = {MetaItem::Text(Code("xRFo"), "other")};
    Section first{{Page("A1", 4), rich}, 2};
    Section second{{onlyE, noFolio}, 0};
    b.editions[0].sections = std::vector<Section>{first, second, Section{}};
    Bytes f = b.Build();

    InterfacePtr<IPMStream> s = ReaderAt(f, b.Field("edition[0].geometry") + 54);
    CKLVSectionList sections;
    ASSERT_TRUE(ReadSectionLists(s, sections));
    // Ends ten bytes before the reference count, exactly where ReadCustomDataRefs expects to
    // start.
    EXPECT_EQ(s->GetPosition(), int64(b.Field("edition[0].customDataRefs.count") - 10));
    ASSERT_EQ(sections.Count(), 3);
    EXPECT_EQ(sections.CountPageObjects(), 4);
    EXPECT_EQ(sections.Get(2)->Count(), 0);
    EXPECT_EQ(sections.Get(3), nullptr);

    const CKLVPageObject* p = sections.Get(0)->Get(1);
    EXPECT_EQ(U(p->GetFolio()), "A2");
    EXPECT_DOUBLE_EQ(p->GetGutter(), 9.5);
    EXPECT_DOUBLE_EQ(p->GetColumnCount(), 5);
    EXPECT_EQ(p->GetMarginRect(), PMRect(40, 10, 20, 30));
    EXPECT_EQ(U(sections.Get(0)->Get(0)->GetFolio()), "A1");
    EXPECT_EQ(U(sections.Get(1)->Get(0)->GetFolio()), "A3");
    EXPECT_DOUBLE_EQ(sections.Get(1)->Get(0)->GetColumnCount(), 3);
    EXPECT_TRUE(sections.Get(1)->Get(1)->GetFolio().IsEmpty());

    // Reading again replaces what the list held.
    InterfacePtr<IPMStream> s2 = ReaderAt(f, b.Field("edition[0].geometry") + 54);
    ASSERT_TRUE(ReadSectionLists(s2, sections));
    EXPECT_EQ(sections.Count(), 3);
}

// One impossible count anywhere makes the read fail and leaves no sections, not even those read
// before the fault.
TEST(KlvSections, DamagedCountsEmptyTheSections)
{
    Builder b;
    b.version = 87;
    PageObject rich = Page("A", 4);
    rich.flagA = 1;
    rich.flagB = 1;
    rich.countB = 1;
    rich.flagC = 1;
    rich.countC = 1;
    rich.countE = 1;
    b.editions[0].sections = std::vector<Section>{Section{{rich, Page("B", 4)}, 1}};
    const Bytes good = b.Build();
    const std::string p0 = "edition[0].section[0].page[0]";
    const size_t flagA = b.Field(p0 + ".flagA");
    // Offsets inside the page object after flag A: skip 56, inner list count (0 items), B...
    const size_t afterInner = flagA + 4 + 16 + 40 + 4;
    struct Case {
        const char* what;
        size_t at;
        int32_t value;
        bool sixteenBits;
    };
    // The E count derived from the file size is small enough to pass a fixed upper limit and must
    // be caught by comparing it with the bytes that remain.
    const Case cases[] = {
        {"section count huge", b.Field("edition[0].sections.count"), 0x7FFF, true},
        {"page count huge", b.Field("edition[0].section[0].pageCount"), 0x7FFF, true},
        {"trailer count huge", b.Field("edition[0].section[0].trailerCount"), 0x7FFF, true},
        {"inner metadata count huge", flagA + 4 + 16 + 40, 0x7FFFFFFF, false},
        {"B count huge", afterInner + 4 + 1, 0x7FFFFFFF, false},
        {"E count huge", b.Field(p0 + ".countE"), 0x7FFFFFFF, false},
        {"E count just past the end", b.Field(p0 + ".countE"), int32_t(good.size() / 12), false},
        {"metadata count huge", b.Field(p0 + ".metadata.count"), 0x40000000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes f = good;
        if (c.sixteenBits)
            PatchInt16BE(f, c.at, int16_t(c.value));
        else
            PatchInt32BE(f, c.at, c.value);
        InterfacePtr<IPMStream> s = ReaderAt(f, b.Field("edition[0].geometry") + 54);
        CKLVSectionList sections;
        EXPECT_FALSE(ReadSectionLists(s, sections));
        EXPECT_EQ(sections.Count(), 0);
    }
    for (size_t at : {b.Field(p0 + ".countE"), b.Field("edition[0].section[0].trailerCount")}) {
        Bytes f = good;  // negative counts skip nothing; the read goes on from there
        if (at == b.Field(p0 + ".countE")) PatchInt32BE(f, at, -1);
        else PatchInt16BE(f, at, -1);
        InterfacePtr<IPMStream> s = ReaderAt(f, b.Field("edition[0].geometry") + 54);
        CKLVSectionList sections;
        // The result is left open on purpose, since what follows a skipped count may or may not
        // make sense. The test passes as long as the read comes back.
        ReadSectionLists(s, sections);  // must simply end
    }
}

// ---- Custom-data references ----

TEST(KlvCustomDataRefs, ReadAndHeldProcessWide)
{
    Builder b;
    b.customDataRefs = {{"Ad number", kCustomInt32, 0}, {"Price", kCustomFloat32, 4}, {"Note", kCustomText, 8}};
    Bytes f = b.Build();
    InterfacePtr<IPMStream> s = ReaderAt(f, b.Field("edition[0].customDataRefs.count") - 10);
    ASSERT_TRUE(ReadCustomDataRefs(s));
    const CKLVCustomDataRefList* list = GetCustomDataRefs();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Count(), 3);
    EXPECT_EQ(U(list->Get(1)->GetName()), "Price");
    EXPECT_EQ(list->Get(1)->GetType(), kCustomFloat32);
    EXPECT_EQ(list->Get(2)->GetOffset(), 8);
    EXPECT_EQ(list->Get(3), nullptr);
    // The references follow the two-byte count at 40 bytes each, so three of them end 122 bytes
    // after the count's offset.
    EXPECT_EQ(s->GetPosition(), int64(b.Field("edition[0].customDataRefs.count") + 2 + 3 * 40));

    // A damaged list leaves no list at all.
    PatchInt16BE(f, b.Field("edition[0].customDataRefs.count"), 0x7FFF);
    InterfacePtr<IPMStream> s2 = ReaderAt(f, b.Field("edition[0].customDataRefs.count") - 10);
    EXPECT_FALSE(ReadCustomDataRefs(s2));
    EXPECT_EQ(GetCustomDataRefs(), nullptr);

    InterfacePtr<IPMStream> s3 = ReaderAt(b.Build(), b.Field("edition[0].customDataRefs.count") - 10);
    ASSERT_TRUE(ReadCustomDataRefs(s3));
    FreeCustomDataRefs();
    EXPECT_EQ(GetCustomDataRefs(), nullptr);
}

}  // namespace
