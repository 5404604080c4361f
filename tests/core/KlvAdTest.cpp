/*
 * Builds small ad files in memory, reads one record back and checks what the resulting ad object
 * answers: its plain values, placement, expanded file name, field texts and bleeds, and whether it
 * reports damage. A test fills a Builder, Load turns the bytes into a stream and reads header,
 * edition, custom-data references and ad in that order, and the test then compares getters, Field
 * texts and often the stream position. The custom-data references live in state shared by the
 * whole process, not in the ad, so each Loaded frees them when it goes away. Later tests do the
 * same for Trevanic records with their shape groups.
 */
#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include "core/doctools/ValueFormat.h"
#include "core/importer/ICKLVFileImporter.h"
#include "core/klvfile/CKLVAd.h"
#include "core/klvfile/CKLVCustomDataRefList.h"
#include "core/klvfile/CKLVEditionAndSections.h"
#include "core/klvfile/CKLVIssueHeaderAndLists.h"
#include "core/klvfile/CTrevanicAd.h"
#include "tests/core/KlvTestSupport.h"

using namespace klvtest;

namespace {

// A file read up to one record the way the record loop reads it.
struct Loaded {
    // Members are destroyed from the bottom up, so the ad goes before the edition and header it
    // was given as raw pointers, and the stream goes last. Keep this order when adding members.
    InterfacePtr<IPMStream> s;
    std::unique_ptr<CKLVIssueHeader> header;
    std::unique_ptr<CKLVEdition> edition;
    std::unique_ptr<CKLVAd> ad;
    PMString name;

    // Runs before the members are destroyed and empties the shared reference table, so that one
    // test's references do not answer the custom fields of the next. With two Loaded objects
    // alive, the first to go clears the table for both.
    ~Loaded() { FreeCustomDataRefs(); }
    // The array type accepts only literals of exactly four characters plus the terminator, so a
    // code such as "ID  " needs its two trailing blanks.
    std::string Field(const char (&code)[5], bool16 withLabel = kFalse) const
    {
        PMString text;
        ad->GetFieldText(Code(code), text, withLabel);
        return U(text);
    }
};

// Gives the offset at which the ad's constructor has to start. From version 80 on a record begins
// with a four-byte tag, which the record loop has consumed by then; before that the record begins
// with the ad itself.
size_t RecordStart(const Builder& b, size_t record)
{
    std::string p = "ad[" + std::to_string(record) + "]";
    return b.version >= 80 ? b.Field(p + ".tag") + 4 : b.Field(p);
}

// The Builder supplies offsets while f supplies the bytes, so a test can pass a damaged copy of
// the built file and still find every part at its place. The ad may come out invalid; callers
// check IsValid themselves.
std::unique_ptr<Loaded> Load(const Builder& b, const Bytes& f, int32 editionNumber = 1, size_t record = 0,
                             IKLVPrefSet* prefSet = nullptr, bool trevanic = false)
{
    auto l = std::make_unique<Loaded>();
    l->s = Reader(f);
    l->header = std::make_unique<CKLVIssueHeader>(l->s, 0);
    // Entry 8 of the header's offsets leads to the editions. Each part is reached by its own seek,
    // so nothing here depends on where the previous reader stopped.
    l->s->Seek(l->header->GetOffset(8), kSeekFromStart);
    l->edition = std::make_unique<CKLVEdition>(l->s, editionNumber);
    // ReadCustomDataRefs starts ten bytes ahead of the count. The references sit inside the first
    // edition from version 64 on and stand on their own before that, hence the two field names.
    l->s->Seek(int64(b.version >= 64 ? b.Field("edition[0].customDataRefs.count") : b.Field("customDataRefs.count")) - 10,
               kSeekFromStart);
    ReadCustomDataRefs(l->s);
    l->s->Seek(int64(RecordStart(b, record)), kSeekFromStart);
    if (trevanic)
        l->ad = std::make_unique<CTrevanicAd>(l->s, l->edition.get(), l->header.get(), prefSet, l->name);
    else
        l->ad = std::make_unique<CKLVAd>(l->s, l->edition.get(), l->header.get(), prefSet, l->name);
    // The name starts out empty, so the constructor fills it with the record's own name; NameInOut
    // covers a name that is already set.
    return l;
}

std::unique_ptr<Loaded> Load(const Builder& b) { return Load(b, b.Build()); }

// The answer for a code that yields no value. It differs from an empty string, which
// GetCustomFieldText gives for the same situation.
std::string NoData() { return T("0x44400NO DATA"); }

// An ad with nearly every part filled in, and with values that differ from each other, so that a
// field read from the wrong place shows up. The blobs have odd or zero lengths (3, 5, 0, 1 and 7
// bytes) so that a reader skipping a wrong amount ends at a wrong position. Its box is 126 wide
// and 100.5 deep, numbers the field text test relies on.
Ad RichAd()
{
    Ad a;
    a.id = 4711;
    a.name = "Garden Centre";
    a.left = 52;
    a.top = 64;
    a.right = 178;
    a.bottom = 164.5;
    a.page = 3;
    a.requestedPage = 5;
    a.sizeFactor = 1.5;
    a.layer = 2;
    a.zone = Code("ZnA1");
    a.market = Code("MkB2");
    a.product = Code("PrC3");
    a.flags = kAdGuaranteed | kAdRightPage;
    a.typeKey = 6;
    a.flags2 = kAdInr | kAdCou;
    a.statusCode = 3;
    a.section = Code("SecA");
    a.requestedSection = Code("RqS1");
    a.requestedSection2 = 0x00004142;
    a.comment = "Call before noon";
    a.customData = Bytes(4, 0);
    a.fileName = "garden.tif";
    a.colorCode = 16;
    a.colors = {Color{}, Color{}};
    a.skippedList = std::vector<SkippedListItem>{{Bytes(3, 1), Bytes(5, 2)}, {Bytes(), Bytes(1, 3)}};
    a.extraBlob = Bytes(7, 4);
    a.metadata = {MetaItem::Text(Code("mKey"), "meta value"), MetaItem::Text(kKeyCMid, "System 7")};
    return a;
}

TEST(KlvAd, ReadsTheRecordOfEveryVersionUpToTheNextRecord)
{
    // The versions stand on both sides of the format steps: metadata arrives with 49, the type key
    // with 64, and the record tag and file name layout change around 80.
    for (int v : {int(kVersion2x), 48, 49, 63, 64, 80, 81, 87}) {
        SCOPED_TRACE(v);
        Builder b;
        b.version = int16_t(v);
        b.records[0].ad = RichAd();
        b.records.push_back(AdRecord{});
        std::unique_ptr<Loaded> l = Load(b);
        ASSERT_TRUE(l->ad->IsValid());
        const CKLVAd& ad = *l->ad;
        // The strongest check here: an ad has to consume exactly its own bytes, because the next
        // record is read from where this one ends. The second, plain record exists only to give
        // that position a name.
        EXPECT_EQ(l->s->GetPosition(), int64(b.Field("ad[1]")));
        EXPECT_EQ(ad.GetID(), 4711);
        EXPECT_EQ(U(ad.GetName()), "Garden Centre");
        EXPECT_EQ(U(l->name), "Garden Centre");
        EXPECT_EQ(ad.GetRect(), PMRect(52, 64, 178, 164.5));
        EXPECT_EQ(ad.GetPage(), 3);
        EXPECT_FALSE(ad.IsPlacedInEdition());
        EXPECT_EQ(ad.GetRequestedPage(), 5);
        EXPECT_DOUBLE_EQ(ad.GetSizeFactor(), 1.5);
        EXPECT_EQ(ad.GetLayer(), 2);
        EXPECT_EQ(ad.GetZone(), Code("ZnA1"));
        EXPECT_EQ(ad.GetMarket(), Code("MkB2"));
        EXPECT_EQ(ad.GetProduct(), Code("PrC3"));
        EXPECT_EQ(ad.GetFlags(), kAdGuaranteed | kAdRightPage);
        // Older records have no type key, so the 6 written by RichAd comes back as 0 below version
        // 64.
        EXPECT_EQ(ad.GetTypeKey(), v >= 64 ? 6 : 0);
        EXPECT_EQ(ad.GetFlags2(), kAdInr | kAdCou);
        EXPECT_EQ(ad.GetStatusCode(), 3);
        EXPECT_EQ(ad.GetSection(), Code("SecA"));
        EXPECT_EQ(ad.GetRequestedSection2(), 0x00004142u);
        EXPECT_EQ(U(ad.GetComment()), "Call before noon");
        EXPECT_EQ(U(ad.GetFileName()), "garden.tif");
        EXPECT_FALSE(ad.GetFileName().GetTranslatable());
        EXPECT_TRUE(ad.HasCustomData());
        EXPECT_EQ(ad.GetCustomData().size(), 4u);
        // Version 2x is tested apart from the number comparison: it has neither a colour code nor
        // a metadata list, yet its colours still arrive as a list of two.
        const bool is2x = v == kVersion2x;
        EXPECT_EQ(ad.GetColorCode(), is2x ? 0 : 16);
        ASSERT_NE(ad.GetColorList(), nullptr);
        EXPECT_EQ(ad.GetColorList()->Count(), 2);
        EXPECT_EQ(ad.GetMetaDataList() != nullptr, !is2x && v > 48);
    }
}

TEST(KlvAd, RecordWithoutOptionalParts)
{
    Builder b;
    b.records.push_back(AdRecord{});
    std::unique_ptr<Loaded> l = Load(b);
    ASSERT_TRUE(l->ad->IsValid());
    EXPECT_TRUE(l->ad->GetComment().IsEmpty());
    EXPECT_TRUE(l->ad->GetFileName().IsEmpty());
    EXPECT_FALSE(l->ad->HasCustomData());
    EXPECT_FALSE(l->ad->HasPlacement());
    // A part that is present but empty gives a list with no entries, not a null pointer. Null is
    // kept for versions whose format has no such list, as the metadata check in the test above
    // shows.
    EXPECT_EQ(l->ad->GetColorList()->Count(), 0);
    EXPECT_EQ(l->ad->GetMetaDataList()->Count(), 0);
    EXPECT_EQ(l->s->GetPosition(), int64(b.Field("ad[1]")));
}

// The name argument works both ways: an empty string receives the record's name, while a filled
// one replaces it and stays unchanged. An ad without placement also loads with neither edition nor
// preference set.
TEST(KlvAd, NameInOut)
{
    Builder b;
    b.records[0].ad.name = "First";
    Bytes f = b.Build();
    InterfacePtr<IPMStream> s = Reader(f);
    CKLVIssueHeader header(s, 0);
    s->Seek(int64(RecordStart(b, 0)), kSeekFromStart);
    PMString name("Given");
    CKLVAd ad(s, nullptr, &header, nullptr, name);
    ASSERT_TRUE(ad.IsValid());
    EXPECT_EQ(U(ad.GetName()), "Given");
    EXPECT_EQ(U(name), "Given");
}

// ---- Placement per edition ----

TEST(KlvAd, PlacementPerEdition)
{
    // An entry holds edition key, top, left, bottom, right and page, whereas PMRect takes left
    // first. So 10, 20, 110, 220 in e1 has to come back as PMRect(20, 10, 220, 110).
    const PlacementEntry e1{1, 10, 20, 110, 220, 4};
    const PlacementEntry e2{2, 30, 40, 130, 240, 6};
    const PlacementEntry e2b{2, 1, 2, 3, 4, 9};
    struct Case {
        const char* what;
        std::optional<Placement> placement;
        int32 edition;  // number of the edition imported (keys 1, 2, 3)
        PMRect rect;
        int16 page;
        bool16 placed;
    };
    // Box and page 1 are the Builder's defaults for the record itself, used when there is no
    // placement blob. Once a blob exists, even an empty one, it replaces them. The first entry
    // with the edition's key wins and counts as placed; a lone entry for another edition still
    // lends its box and page but is not placed; otherwise the box is empty and the page 0.
    const PMRect fixed(52, 64, 178, 164);
    const Case cases[] = {
        {"no placement blob", std::nullopt, 2, fixed, 1, kFalse},
        {"entry for the edition", Placement{{e1, e2}, 0}, 2, PMRect(40, 30, 240, 130), 6, kTrue},
        {"first entry of the edition wins", Placement{{e2, e2b}, 0}, 2, PMRect(40, 30, 240, 130), 6, kTrue},
        {"two entries, neither for the edition", Placement{{e1, e2}, 0}, 3, PMRect(), 0, kFalse},
        {"one entry for another edition", Placement{{e1}, 0}, 2, PMRect(20, 10, 220, 110), 4, kFalse},
        {"one entry for the edition", Placement{{e1}, 0}, 1, PMRect(20, 10, 220, 110), 4, kTrue},
        {"blob without entries", Placement{{}, 0}, 1, PMRect(), 0, kFalse},
        {"short trailing piece is ignored", Placement{{e1}, 29}, 3, PMRect(20, 10, 220, 110), 4, kFalse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Builder b;
        b.editions.push_back(b.editions[0]);
        b.editions.push_back(b.editions[0]);
        // Keys equal the one-based edition numbers, so the edition a case imports can be compared
        // directly with the first value of its entries.
        for (int k = 0; k < 3; ++k) b.editions[size_t(k)].key = k + 1;
        b.records[0].ad.placement = c.placement;
        b.records.push_back(AdRecord{});
        std::unique_ptr<Loaded> l = Load(b, b.Build(), c.edition);
        ASSERT_TRUE(l->ad->IsValid());
        EXPECT_EQ(l->ad->GetRect(), c.rect);
        EXPECT_EQ(l->ad->GetPage(), c.page);
        EXPECT_EQ(l->ad->IsPlacedInEdition(), c.placed);
        // Checked for the blob with 29 surplus bytes too: the piece is no second entry, so the
        // lone-entry rule still applies, but it has to be stepped over.
        EXPECT_EQ(l->s->GetPosition(), int64(b.Field("ad[1]")));
    }
}

// ---- File names and placeholders ----

TEST(KlvAd, FileNameLosesItsTenLeadingBytesUpToVersion80)
{
    for (int v : {48, 64, 80, 81, 87}) {
        SCOPED_TRACE(v);
        Builder b;
        b.version = int16_t(v);
        b.records[0].ad.fileName = "C:\\Ads\\one.pdf";
        std::unique_ptr<Loaded> l = Load(b);
        EXPECT_EQ(U(l->ad->GetFileName()), "C:\\Ads\\one.pdf");
    }
    // The stored length is then 10 while no text is left, so taking the ten bytes off has to end
    // at exactly zero.
    Builder b;
    b.version = 80;
    b.records[0].ad.fileName = "";  // just the ten bytes
    EXPECT_TRUE(Load(b)->ad->GetFileName().IsEmpty());
}

// A version 81 file whose 'Cols' list turns the names between square brackets into field codes.
// "Ad number" leads to pCF1, thus to custom reference 1, an int32 at offset 4 of the custom data,
// which holds 80417. "Empty" leads to reference 2 at offset 200, far behind the data, and so to NO
// DATA. The code -1 stands for a column without a field.
Builder PlaceholderFile(const std::string& fileName)
{
    Builder b;
    b.version = 81;
    b.editObjLists = {{kListCols,
                       "",
                       {{int32_t(Code("pCF1")), 0, "Ad number"},
                        {int32_t(Code("pnam")), 0, "Name"},
                        {-1, 0, "Nothing"},
                        {int32_t(Code("pCF2")), 0, "Empty"},
                        {int32_t(Code("pFln")), 0, "Self"}}}};
    b.customDataRefs = {{"a", kCustomInt32, 0}, {"Ad number", kCustomInt32, 4}, {"c", kCustomInt32, 200}};
    Bytes custom;
    PutInt32BE(custom, 4, 80417);
    b.records[0].ad.customData = custom;
    b.records[0].ad.name = "[Name]";
    b.records[0].ad.fileName = fileName;
    return b;
}

// A run reaches from an opening mark to a closing one. A known name is replaced by its field text,
// an unknown name or a code of -1 only loses its marks, and a known field without a value inserts
// NO DATA. Marks without a partner in the right order stay. In "[[Ad number]]" dropping one pair
// leaves "[Ad number]", which is then expanded, but text inserted for a field is not expanded
// again; otherwise "[Self]" would go on for ever.
TEST(KlvAd, FileNamePlaceholders)
{
    const struct {
        const char* fileName;
        std::string expected;
    } cases[] = {
        {"ads/[Ad number].tif", "ads/80417.tif"},
        {"[Ad number]-[Ad number]", "80417-80417"},
        {"[Unknown].tif", "Unknown.tif"},
        {"[Nothing].tif", "Nothing.tif"},
        {"[].tif", ".tif"},
        {"[Empty].tif", NoData() + ".tif"},
        {"[Self]", "[Self]"},        // the replacement holds its own placeholder
        {"x[Self]y[Self]", "xx[Self]y[Self]yx[Self]y[Self]"},
        {"[Name]!", "[Name]!"},      // the ad's name holds the placeholder again
        {"[[Ad number]]", "80417"},       // the outer marks go first, then the inner run
        {"[a[Ad number]", "a[Ad number"},
        {"no marks", "no marks"},
        {"[open only", "[open only"},
        {"close] only", "close] only"},
        {"][Ad number", "][Ad number"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        std::unique_ptr<Loaded> l = Load(PlaceholderFile(c.fileName));
        ASSERT_TRUE(l->ad->IsValid());
        EXPECT_EQ(U(l->ad->GetFileName()), c.expected);
        EXPECT_FALSE(l->ad->GetFileName().GetTranslatable());
    }
}

TEST(KlvAd, PlaceholderExpansionIsBounded)
{
    // Runs beyond the limit stay as they are.
    std::string many;
    // Every "[]" that is handled disappears, so counting the pairs left over tells exactly how
    // many runs were processed. The test needs a run limit below 300; from there on the expected
    // rest would be empty.
    for (int k = 0; k < 300; ++k) many += "[]";
    std::string rest;
    for (int k = 0; k < 300 - klv::kMaxPlaceholderRuns; ++k) rest += "[]";
    EXPECT_EQ(U(Load(PlaceholderFile(many))->ad->GetFileName()), rest);

    // A name whose runs each insert the whole name stops growing at the length limit.
    std::string self;
    // The name has 200 times 6, so 1200 characters, and each run would insert all of them again:
    // 240000 characters without a limit. The result has to lie above 1200, which shows that
    // expansion took place, and within the limit.
    for (int k = 0; k < 200; ++k) self += "[Self]";
    // Copied, because the Loaded that owns the ad is a temporary and is gone at the end of this
    // statement.
    const PMString grown = Load(PlaceholderFile(self))->ad->GetFileName();
    EXPECT_GT(grown.CharCount(), int32(self.size()));
    EXPECT_LE(grown.CharCount(), klv::kMaxExpandedFileNameLength);
}

// The two conditions fail differently. With page 0 the name is not expanded at all and keeps its
// marks; without a 'Cols' list it is expanded, but no name is known, so the marks go and the words
// stay.
TEST(KlvAd, PlaceholdersNeedAPageAndAColsList)
{
    Builder b = PlaceholderFile("[Ad number].tif");
    b.records[0].ad.page = 0;
    EXPECT_EQ(U(Load(b)->ad->GetFileName()), "[Ad number].tif");
    b = PlaceholderFile("[Ad number].tif");
    b.editObjLists.clear();
    EXPECT_EQ(U(Load(b)->ad->GetFileName()), "Ad number.tif");
}

// In these versions an unknown name keeps its marks, unlike from version 64 on, where it loses
// them. A code of -1 counts as unknown, and "[]" still vanishes. A missing preference set behaves
// like one without fields.
TEST(KlvAd, PlaceholdersBeforeVersion64AskThePreferenceSet)
{
    Builder b;
    b.version = 63;
    b.records[0].ad.name = "Baker";
    b.records[0].ad.fileName = "[zzz]-[Name]-[]";
    InterfacePtr<IKLVPrefSet> fields = PrefSetWithFields({{"Name", Code("pnam")}, {"Gone", uint32(-1)}});
    EXPECT_EQ(U(Load(b, b.Build(), 1, 0, fields)->ad->GetFileName()), "[zzz]-Baker-");
    b.records[0].ad.fileName = "[Gone][Name]";
    EXPECT_EQ(U(Load(b, b.Build(), 1, 0, fields)->ad->GetFileName()), "[Gone]Baker");
    b.records[0].ad.fileName = "[zzz]-[Name]-[]";
    EXPECT_EQ(U(Load(b, b.Build(), 1, 0, nullptr)->ad->GetFileName()), "[zzz]-[Name]-");
    InterfacePtr<IKLVPrefSet> none = PrefSetWithFields({});
    EXPECT_EQ(U(Load(b, b.Build(), 1, 0, none)->ad->GetFileName()), "[zzz]-[Name]-");
}

// The importer's field text by name, which the user interface reaches through the
// importer's interface: the 'Cols' column of that name gives the code from version 64 on,
// the preference set's field of that name before.
TEST(KlvAd, TheImportersFieldTextByName)
{
    InterfacePtr<ICKLVFileImporter> importer(CreateObject2<ICKLVFileImporter>(plexa::kKLVFileImporterBoss));
    ASSERT_TRUE(importer);
    const auto text = [&](CKLVAd* ad, const char* name) {
        // Starting with a text in place proves that the call overwrites its output even when it
        // finds nothing; the cases expecting an empty string would otherwise see "stale".
        PMString out("stale", PMString::kDontTranslateDuringCall);
        importer->GetAdFieldText(&out, ad, PMString(name, PMString::kDontTranslateDuringCall));
        return U(out);
    };
    // "Empty" has a code and therefore answers NO DATA, while a name that leads to no code gives
    // an empty string.
    std::unique_ptr<Loaded> l = Load(PlaceholderFile("art.tif"));
    const struct {
        const char* name;
        std::string expected;
    } cases[] = {
        {"Ad number", "80417"}, {"Name", "[Name]"}, {"Empty", NoData()},
        {"Nothing", ""},  // a column without a code
        {"Unknown", ""}, {"ad number", ""},  // names compare exactly
    };
    for (const auto& c : cases) EXPECT_EQ(text(l->ad.get(), c.name), c.expected) << c.name;

    Builder b;
    b.version = 63;
    b.records[0].ad.name = "Baker";
    InterfacePtr<IKLVPrefSet> fields = PrefSetWithFields({{"Name", Code("pnam")}, {"Gone", uint32(-1)}});
    std::unique_ptr<Loaded> old = Load(b, b.Build(), 1, 0, fields);
    EXPECT_EQ(text(old->ad.get(), "Name"), "Baker");
    EXPECT_EQ(text(old->ad.get(), "Gone"), "");
    // Without an ad the importer clears the output and returns instead of using the pointer.
    EXPECT_EQ(text(nullptr, "Name"), "");
}

// ---- Field texts ----

TEST(KlvAd, FieldTextsOfTheFixedRecord)
{
    Builder b;
    // Status 3 and type key 6 of RichAd are only keys; these lists supply the words shown for pStC
    // and pTyp.
    b.editObjLists = {{kListStat, "", {{3, 0, "Booked"}}}, {kListKlas, "", {{6, 0, "Display"}}}};
    b.editions[0].horizontalUnit = kUnitAgates;
    b.editions[0].verticalUnit = kUnitPoints;
    b.records[0].ad = RichAd();
    b.records[0].ad.metadata.clear();
    std::unique_ptr<Loaded> l = Load(b);
    // Set to something other than the record's page 3 to show which of the two a code uses: pPag
    // follows the placed page and gives 9, while ASEQ stays at 4, one above the record's page.
    l->ad->SetPlacedPage(9);
    const CKLVEdition* e = l->edition.get();
    PMString depth;
    // The expected text comes from the same formatter the ad uses, so the test pins down the
    // amount and the unit, not the spelling. 100.5 is 164.5 minus 64, and depth goes by the
    // edition's vertical unit, width by the horizontal one.
    FormatInUnit(100.5, UnitClassForCode(kUnitPoints), depth);
    const struct {
        const char code[5];
        std::string expected;
    } cases[] = {
        {"ID  ", "4711"},
        {"pnam", "Garden Centre"},
        {"pCom", "Call before noon"},
        {"pFln", "garden.tif"},
        {"pLay", "2"},
        {"pPag", "9"},
        {"pRqP", "5"},
        {"pZon", "ZnA1"},
        {"pMrk", "MkB2"},
        {"pPrd", "PrC3"},
        {"pSec", "SecA"},
        {"pRqS", "RqS1"},
        {"pRq2", "AB"},
        {"pCou", T("0x15a300TRUE")},
        {"pInr", T("0x15a300TRUE")},
        {"pRev", T("0x15a300FALSE")},
        {"pGua", T("0x15a300TRUE")},
        {"pLoR", T("0x15a300RIGHT")},
        {"pStC", "Booked"},
        {"pTyp", "Display"},
        {"pClr", T("0x44400Process")},
        {"pCol", U(FormatColumns(126, e))},
        {"pWth", U(FormatAgates(126))},
        {"pDth", U(depth)},
        {"ASEQ", "4"},
        {"zzzz", NoData()},
    };
    for (const auto& c : cases) EXPECT_EQ(l->Field(c.code), c.expected) << c.code;
}

// The list has to exist but may be empty: the record carries no metadata item in either version,
// yet 49 answers and 48, which has no such list, does not.
TEST(KlvAd, MetadataDerivedCodesNeedAMetadataList)
{
    Builder b;
    b.version = 48;
    b.records[0].ad.page = 3;
    EXPECT_EQ(Load(b)->Field("ASEQ"), NoData());
    b.version = 49;
    EXPECT_EQ(Load(b)->Field("ASEQ"), "4");
}

TEST(KlvAd, ColourTexts)
{
    // From here on the text follows from the single colour code. Numbers outside the known ones,
    // such as 7, give NO DATA and not a nearby name.
    const struct {
        int16 code;
        std::string expected;
    } codes[] = {{0, T("0x44400Black Only")}, {1, T("0x44400Black Plus One")}, {6, T("0x44400Black Plus Six")},
                 {16, T("0x44400Process")},   {-1, T("0x44400Any Color")},     {7, NoData()}};
    for (const auto& c : codes) {
        Builder b;
        b.records[0].ad.colorCode = c.code;
        EXPECT_EQ(Load(b)->Field("pClr"), c.expected) << c.code;
    }

    Builder b;
    // Version 2x has no colour code, so the text is put together from the colour list, in its
    // order and with a separator between entries. Where the first value is 1, the second picks the
    // colour: 0 gives Cyan, 1 Magenta, 5 Custom CMYK. An empty list reads as black only.
    b.version = kVersion2x;
    EXPECT_EQ(Load(b)->Field("pClr"), T("0x44400Black Only"));  // no colour list
    b.records[0].ad.colors = {{1, 0}, {2, 2}, {0, 9}, {7, 0}, {1, 5}};
    const std::string sep = T("0x44400LIST_SEPARATOR");
    EXPECT_EQ(Load(b)->Field("pClr"), T("0x44400Cyan") + sep + T("0x44400Blue") + sep + T("0x44400Any Color") + sep +
                                          T("0x44400Custom") + sep + T("0x44400Custom CMYK"));
    // A length that is no multiple of 6 leaves the rest unread.
    b.records[0].ad.colors = {{1, 1}};
    // One entry of 6 bytes and 3 more make a length of 9, which holds one whole entry. The other 3
    // still belong to the record, so the stream has to pass them to reach the next one.
    b.records[0].ad.v2ColorLengthExtra = 3;
    b.records.push_back(AdRecord{});
    std::unique_ptr<Loaded> l = Load(b);
    EXPECT_EQ(l->Field("pClr"), T("0x44400Magenta"));
    EXPECT_EQ(l->s->GetPosition(), int64(b.Field("ad[1]")));
}

// Metadata is asked before other sources. An item whose key equals the code gives its text
// directly: pCF0 answers "meta wins" although the custom reference at offset 0 would give a
// number.
TEST(KlvAd, FieldTextsFromMetadata)
{
    Builder b;
    b.editions[0].horizontalUnit = kUnitInches;
    b.editions[0].verticalUnit = kUnitAgates;
    Ad& a = b.records[0].ad;
    a.page = 3;
    a.flags = kAdBleed | kAdLeftPage;
    a.sizeFactor = 2;
    a.metadata = {MetaItem::Text(Code("ABCD"), "custom meta"), MetaItem::Long(kKeyGUAR, 0),
                  MetaItem::Long(kKeyLORR, 2), MetaItem::Bleed(3, 4, 5, 6), MetaItem::Text(kKeyCMid, "CS-9"),
                  MetaItem::Text(Code("pCF0"), "meta wins")};
    b.customDataRefs = {{"zero", kCustomInt32, 0}};
    a.customData = Bytes(4, 0);
    std::unique_ptr<Loaded> l = Load(b);
    // Depths, top and bottom bleed go by the vertical unit, inside and outside bleed by the
    // horizontal one. The two units differ here so that a mix-up is noticed. AdSz is the size
    // factor 2 times the default depth of 100.
    auto inUnit = [](double points, int16 code) {
        PMString t;
        FormatInUnit(points, UnitClassForCode(code), t);
        return U(t);
    };
    const struct {
        const char code[5];
        std::string expected;
    } cases[] = {
        {"ABCD", "custom meta"},
        {"pGua", T("0x15a300FALSE")},  // the item decides over flags bit 11
        {"pLoR", T("0x15a300RIGHT")},  // the item decides over flags bit 12
        {"ASEQ", "4"},
        {"AdBl", T("0x15a300TRUE")},
        {"AdSz", inUnit(2 * 100, kUnitAgates)},
        {"BlTp", U(FormatAgates(3))},
        {"BlBm", U(FormatAgates(4))},
        {"BlIn", inUnit(5, kUnitInches)},
        {"BlOu", inUnit(6, kUnitInches)},
        {"CSYS", "CS-9"},
        {"pCF0", "meta wins"},
    };
    for (const auto& c : cases) EXPECT_EQ(l->Field(c.code), c.expected) << c.code;
}

// A LORR item decides whenever there is one: 1 and 3 mean left, 2 right, 0 either, even against
// the flags. Only without it do the flags count, and left wins if both are set.
TEST(KlvAd, LeftRightAndGuaranteedFromItemOrFlags)
{
    const struct {
        std::optional<int32_t> lorr;
        uint16_t flags;
        const char* expected;
    } cases[] = {
        {1, 0, "0x15a300LEFT"},          {3, kAdRightPage, "0x15a300LEFT"}, {2, kAdLeftPage, "0x15a300RIGHT"},
        {0, kAdLeftPage, "0x15a300EDITHER"}, {std::nullopt, kAdLeftPage | kAdRightPage, "0x15a300LEFT"},
        {std::nullopt, kAdRightPage, "0x15a300RIGHT"}, {std::nullopt, 0, "0x15a300EDITHER"},
    };
    for (const auto& c : cases) {
        Builder b;
        b.records[0].ad.flags = c.flags;
        if (c.lorr) b.records[0].ad.metadata = {MetaItem::Long(kKeyLORR, *c.lorr)};
        EXPECT_EQ(Load(b)->Field("pLoR"), T(c.expected)) << c.expected << " " << c.flags;
    }
    Builder b;
    // The key may occur twice and with different value types; the number 0 says no, the boolean
    // after it says yes, and the text follows the boolean.
    b.records[0].ad.metadata = {MetaItem::Long(kKeyGUAR, 0), MetaItem::Bool(kKeyGUAR, true)};
    EXPECT_EQ(Load(b)->Field("pGua"), T("0x15a300TRUE"));  // the later item decides
}

TEST(KlvAd, CustomFieldTexts)
{
    Bytes data;
    PutInt16BE(data, 0, -12);
    PutInt32BE(data, 2, 123456);
    PutFloat32BE(data, 6, 1.5f);  // 3F C0 00 00
    PutShortText(data, 10, "Hello");
    PutInt32BE(data, 16, 86400 * 365);
    PutShortText(data, 20, "Longer than the bytes");
    // Cuts the last text after four of its bytes, so the reference "cut" at 20 runs past the end.
    // "out" needs bytes 22 to 25 where 23 is the last, and "neg" starts before the data.
    data.resize(24);
    Builder b;
    // Each entry is name, type and offset, and its position in this list is the digit in a pCF
    // code. "$" reads the same four bytes as "l", so p$$$ and pCF1 both give 123456. pCF6 has no
    // text even though entry 6 is readable: the digits checked here work from 0 to 5.
    b.customDataRefs = {{"s", 3, 0},  {"l", 4, 2},   {"f", 5, 6},  {"t", 12, 10},  {"t20", 20, 10},
                        {"d", 15, 16}, {"$", 4, 2},  {"x", 99, 0}, {"cut", 22, 20}, {"out", 4, 22},
                        {"neg", 4, -2}};
    b.records[0].ad.customData = data;
    PMString date;
    MacSecondsToDateText32(86400 * 365, date);
    std::unique_ptr<Loaded> l = Load(b);
    const struct {
        const char code[5];
        std::string expected;
    } cases[] = {
        {"pCF0", "-12"}, {"pCF1", "123456"}, {"pCF2", "1.5"}, {"pCF3", "Hello"}, {"pCF4", "Hello"},
        {"pCF5", U(date)}, {"p$$$", "123456"}, {"pAT#", NoData()}, {"pCF6", NoData()},
    };
    for (const auto& c : cases) EXPECT_EQ(l->Field(c.code), c.expected) << c.code;
    EXPECT_EQ(U(GetCustomFieldText(7, data)), "");   // unknown type
    EXPECT_EQ(U(GetCustomFieldText(8, data)), "");   // text running past the bytes
    EXPECT_EQ(U(GetCustomFieldText(9, data)), "");   // value running past the bytes
    EXPECT_EQ(U(GetCustomFieldText(10, data)), "");  // negative offset
    EXPECT_EQ(U(GetCustomFieldText(-1, data)), "");
    // Eleven references have the indexes 0 to 10, so 11 is the first one past the end.
    EXPECT_EQ(U(GetCustomFieldText(11, data)), "");
    EXPECT_EQ(U(GetCustomFieldText(0, {})), "");

    // Without custom-data references the codes have no text.
    FreeCustomDataRefs();
    // The same ad gave -12 for this code a moment ago, so references are looked up when a text is
    // asked for, not kept from loading. Anything that frees them early silently changes the
    // answers of ads still in use.
    EXPECT_EQ(l->Field("pCF0"), NoData());
}

// A label is the field's display name and a colon put before the text. It appears only if it is
// asked for, a preference set is there, it knows the code and the name is not empty; otherwise the
// bare text comes back.
TEST(KlvAd, FieldLabelsFromThePreferenceSet)
{
    Builder b;
    b.records[0].ad.name = "Florist";
    b.records[0].ad.layer = 4;
    InterfacePtr<IKLVPrefSet> fields = PrefSetWithFields({{"Ad name", Code("pnam")}, {"", Code("pLay")}});
    std::unique_ptr<Loaded> l = Load(b, b.Build(), 1, 0, fields);
    EXPECT_EQ(l->Field("pnam", kTrue), "Ad name" + T("0x15a300:") + "Florist");
    EXPECT_EQ(l->Field("pnam", kFalse), "Florist");
    EXPECT_EQ(l->Field("pLay", kTrue), "4");          // empty display name: no label
    EXPECT_EQ(l->Field("pCom", kTrue), NoData());     // no field with that code
    std::unique_ptr<Loaded> without = Load(b);        // no preference set
    EXPECT_EQ(without->Field("pnam", kTrue), "Florist");
}

// ---- Geometry and bleeds ----

TEST(KlvAd, CornerPointsAndBleeds)
{
    Builder b;
    b.records[0].ad.flags = kAdBleed;
    b.records[0].ad.metadata = {MetaItem::Bleed(3, 4, 5, 6)};
    std::unique_ptr<Loaded> l = Load(b);
    PMPoint tl, br;
    l->ad->GetCornerPoints(tl, br);
    // Corner points are the box moved by 16 to the left and 28 up, with its size kept: 52, 64
    // becomes 36, 36 and 178, 164 becomes 162, 136.
    EXPECT_EQ(tl, PMPoint(52 - 16, 64 - 28));
    EXPECT_EQ(br, PMPoint(178 - 16, 164 - 28));
    EXPECT_TRUE(l->ad->IsBleed());

    const struct {
        bool16 left;
        PMPoint topLeft, bottomRight;
    } pages[] = {{kTrue, {6, 3}, {5, 4}}, {kFalse, {5, 3}, {6, 4}}};
    // The item stores top, bottom, inside and outside, here 3, 4, 5 and 6. On a left page the
    // outside edge is on the left, so the top left bleed is 6, 3; on a right page the sides swap
    // and it is 5, 3.
    for (const auto& p : pages) {
        PMReal x = 0, y = 0;
        l->ad->GetBleedTopLeft(p.left, x, y);
        EXPECT_EQ(PMPoint(x, y), p.topLeft) << p.left;
        x = y = 0;
        l->ad->GetBleedBottomRight(p.left, x, y);
        EXPECT_EQ(PMPoint(x, y), p.bottomRight) << p.left;
    }

    // Without a 32-byte 'BldS' item there is no bleed amount.
    MetaItem shortBleed = MetaItem::Bleed(3, 4, 5, 6);
    shortBleed.length = 16;
    for (const MetadataList& meta : {MetadataList{}, MetadataList{shortBleed}}) {
        b.records[0].ad.metadata = meta;
        std::unique_ptr<Loaded> m = Load(b);
        // Set to 1 and 2 to show that the calls leave both values as they were, so a caller has to
        // initialise them. The bleed flag is still set on these ads; it alone supplies no amount.
        PMReal x = 1, y = 2;
        m->ad->GetBleedTopLeft(kTrue, x, y);
        m->ad->GetBleedBottomRight(kFalse, x, y);
        EXPECT_EQ(PMPoint(x, y), PMPoint(1, 2));
        PMString zero;
        FormatInUnit(0, UnitClassForCode(kUnitPoints), zero);
        EXPECT_EQ(m->Field("BlTp"), U(zero));
    }
}

// ---- Damaged records ----

TEST(KlvAd, DamagedRecordsAreInvalid)
{
    for (int v : {int(kVersion2x), 63, 87}) {
        SCOPED_TRACE(v);
        Builder b;
        b.version = int16_t(v);
        b.records[0].ad = RichAd();
        // Added so that the placement length, too, belongs to a blob with content.
        b.records[0].ad.placement = Placement{{PlacementEntry{}}, 0};
        if (v == kVersion2x) b.records[0].ad.colors = {{1, 1}};
        const Bytes good = b.Build();
        std::vector<std::string> fields = {"commentLength", "customDataLength", "fileNameLength",
                                           "skippedList.count", "placementLength", "extraLength"};
        if (v == kVersion2x) fields.push_back("colorLength");
        else fields.insert(fields.end(), {"colorCount", "metadata.count", "metadata.item[0].length"});
        for (const std::string& name : fields) {
            // The first value is the largest positive int32, which overflows if something is added
            // to it. The second equals the file size and would pass a comparison with the whole
            // file, so only a check against the bytes still left after the current position
            // catches it.
            for (int32_t value : {0x7FFFFFFF, int32_t(good.size())}) {
                SCOPED_TRACE(name + " " + std::to_string(value));
                Bytes f = good;
                size_t at = b.Field("ad[0]." + name);
                // This count has 16 bits; writing 32 would also damage the bytes behind it, and
                // the failure could then come from there.
                if (name == "skippedList.count") PatchInt16BE(f, at, 0x7FFF);
                else PatchInt32BE(f, at, value);
                std::unique_ptr<Loaded> l = Load(b, f);
                EXPECT_FALSE(l->ad->IsValid());
            }
        }
        // Every cut inside the record.
        const size_t start = RecordStart(b, 0);
        // Cuts begin at the first byte of the ad, so header, edition and references stay whole and
        // it is the ad that meets the end of the data. Steps of 7 keep the number of loads small
        // while still landing at varying places within fields.
        for (size_t n = start; n < good.size(); n += 7) {
            Bytes f = good;
            Truncate(f, n);
            EXPECT_FALSE(Load(b, f)->ad->IsValid()) << n;
        }
    }
}

// ---- Trevanic records ----

TEST(KlvTrevanicAd, WithoutGroupIsAnAdRecordAndFourBytes)
{
    Builder b;
    b.records[0].tag = kTagTRVN;
    b.records[0].ad = RichAd();
    b.records.push_back(AdRecord{});
    std::unique_ptr<Loaded> l = Load(b, b.Build(), 1, 0, nullptr, true);
    ASSERT_TRUE(l->ad->IsValid());
    // The cast is valid because Load was told to create a CTrevanicAd. A group flag of zero means
    // no group, and the flag's four bytes are all that follows the ad.
    EXPECT_EQ(static_cast<CTrevanicAd*>(l->ad.get())->GetGroup(), nullptr);
    EXPECT_EQ(l->s->GetPosition(), int64(b.Field("ad[0].groupFlag") + 4));
    EXPECT_EQ(l->s->GetPosition(), int64(b.Field("ad[1]")));
    EXPECT_EQ(l->Field("pnam"), "Garden Centre");
}

// Shapes are kept in lists by their kind; 1, 1000 and 10000 arrive there, while kind 5 is dropped.
// The dropped one is placed before others on purpose: its bytes still have to be read, or the
// rectangle after it would start at the wrong position.
TEST(KlvTrevanicAd, ReadsTheShapeGroup)
{
    Geometry poly;
    poly.code = kShapePoly;
    poly.kind = 1000;
    poly.name = "outline";
    poly.text = "t";
    poly.points = {{1, 2, 0}, {3, 4, 1}, {5, 6, 0}};
    Geometry dropped;
    dropped.code = kShapeOval;
    dropped.kind = 5;
    Geometry rect;
    rect.kind = 1;
    rect.left = 7;
    Geometry unknown;
    unknown.code = Code("blob");
    Geometry oval;
    oval.code = kShapeOval;
    oval.kind = 10000;
    GeometryGroup g;
    g.left = 1.5f;
    g.height = 50;
    g.name = "Group";
    g.shapes = {poly, dropped, rect, unknown, oval};
    Builder b;
    b.records[0].tag = kTagTRVN;
    b.records[0].group = g;
    b.records.push_back(AdRecord{});
    std::unique_ptr<Loaded> l = Load(b, b.Build(), 1, 0, nullptr, true);
    ASSERT_TRUE(l->ad->IsValid());
    EXPECT_EQ(l->s->GetPosition(), int64(b.Field("ad[1]")));
    // The point count takes 4 bytes and each point 9, two 4-byte coordinates and a flag byte, so
    // three points make 31. A shape with an unknown code is just its four code bytes, and the next
    // shape follows at once.
    EXPECT_EQ(b.Field("ad[0].group.shape[1]") - b.Field("ad[0].group.shape[0].pointCount"), 4u + 3 * 9);
    EXPECT_EQ(b.Field("ad[0].group.shape[4]") - b.Field("ad[0].group.shape[3]"), 4u);

    const CGeometryGroup* group = static_cast<CTrevanicAd*>(l->ad.get())->GetGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetLeft(), 1.5f);
    EXPECT_EQ(group->GetHeight(), 50.f);
    EXPECT_EQ(U(group->GetName()), "Group");
    ASSERT_EQ(group->GetShapes(1000).size(), 1u);
    // Kind and class are independent: the code selects the class, the kind only the list. The cast
    // therefore checks that the poly code created a shape with points.
    const auto* p = dynamic_cast<const CPolyGeometry*>(group->GetShapes(1000)[0].get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(U(p->GetName()), "outline");
    EXPECT_EQ(U(p->GetText()), "t");
    ASSERT_EQ(p->CountPoints(), 3);
    EXPECT_EQ(p->GetPoint(2)->GetY(), 6.f);
    EXPECT_EQ(p->GetPoint(1)->GetFlag(), 1);
    ASSERT_EQ(group->GetShapes(1).size(), 1u);
    EXPECT_EQ(group->GetShapes(1)[0]->GetLeft(), 7.f);
    EXPECT_EQ(group->GetShapes(10000).size(), 1u);
    EXPECT_TRUE(group->GetShapes(5).empty());
}

TEST(KlvTrevanicAd, DamagedGroupsAreInvalid)
{
    Geometry poly;
    poly.code = kShapePoly;
    poly.name = "n";
    poly.points = {{1, 2, 0}};
    GeometryGroup g;
    g.name = "Group";
    g.shapes = {poly};
    Builder b;
    b.records[0].tag = kTagTRVN;
    b.records[0].group = g;
    const Bytes good = b.Build();
    // A damaged group makes the whole ad invalid, although the ad part before it was read without
    // trouble.
    for (const char* field : {"ad[0].group.nameLength", "ad[0].group.shapeCount", "ad[0].group.shape[0].nameLength",
                              "ad[0].group.shape[0].pointCount"}) {
        for (int32_t value : {0x7FFFFFFF, int32_t(good.size())}) {
            SCOPED_TRACE(std::string(field) + " " + std::to_string(value));
            Bytes f = good;
            PatchInt32BE(f, b.Field(field), value);
            EXPECT_FALSE(Load(b, f, 1, 0, nullptr, true)->ad->IsValid());
        }
    }
    Bytes f = good;
    // This length is altered in a single byte, not by the 32-bit patch above. Behind the text the
    // shape holds only a point count and one point, 4 plus 9 bytes, so a length of 255 reaches
    // past its end.
    CorruptByte(f, b.Field("ad[0].group.shape[0].textLength"), 0xFF);
    EXPECT_FALSE(Load(b, f, 1, 0, nullptr, true)->ad->IsValid());
}

}  // namespace
