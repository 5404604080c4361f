// Classified imports through the host's import service: the provider's probe, scripted
// imports into new documents, the item kinds, info boxes and damaged files.
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "classified/importer/CNRCImportContext.h"
#include "classified/placement/CAd.h"
#include "core/prefs/CKLVFieldInfo.h"
#include "host/app/ImportReport.h"
#include "host/app/PlacePrefs.h"
#include "host/commands/CmdUtils.h"
#include "host/document/Documents.h"
#include "tests/classified/ClassifiedImportSupport.h"
#include "tests/core/TestBridge.h"

using namespace classifiedimport;
using nrcfix::kDAd;
using nrcfix::kFlr;
using nrcfix::kHdr;
using nrcfix::kLAd;

namespace {

// The classified provider's probe answer for the file.
int32 ProbeNRC(const nrcfix::File& file, const std::string& path)
{
    // The path goes along as the stream's file, so the cases can vary the extension without
    // writing anything to disk.
    IDFile id{path};
    InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(file.Build(), &id));
    // Answers come back one per provider. The classified one is known by its own first extension,
    // not by the file's, so a file named a.Cf or a.txt still finds the same provider.
    for (auto& a : ImportService::Probe(s))
        if (a.provider->GetExtension(0).GetUTF8String() == "nrc") return a.answer;
    // No case expects -1, so a missing provider fails them all instead of passing for a refusal,
    // which is 0.
    return -1;
}

// The first case is the accepted file and the others change one thing at a time: the spelling of
// the extension, the extension itself, the is38 flag or the presence of the issue record. A taken
// file answers 2, a refused one 0.
TEST(ClassifiedProviderTest, ProbeTakesClassifiedFilesOnly)
{
    // A value of 1 or 0 writes the flag as true or false, and -1 leaves it out. The field is
    // erased first so that the record never holds two of them.
    auto withIs38 = [](int v) {
        nrcfix::File f = Issue(1, {});
        auto& fields = f.issue.fields;
        std::erase_if(fields, [](const Field& x) { return x.tag == Tag("is38"); });
        if (v >= 0) fields.push_back(Field::Bool(Tag("is38"), v != 0));
        return f;
    };
    nrcfix::File noIssue = Issue(1, {});
    noIssue.presence = 0;
    struct Case {
        const char* what;
        nrcfix::File file;
        std::string path;
        // The answer is compared as a number, so a provider that took the file with a weaker or
        // stronger answer than 2 would fail too.
        int32 answer;
    } cases[] = {
        {"nrc", withIs38(1), "/x/a.nrc", 2},
        {"capitals", withIs38(1), "/x/a.NRC", 2},
        {"cf", withIs38(1), "/x/a.Cf", 2},
        {"another extension", withIs38(1), "/x/a.txt", 0},
        {"is38 false", withIs38(0), "/x/a.nrc", 0},
        {"is38 absent", withIs38(-1), "/x/a.nrc", 0},
        {"no issue record", noIssue, "/x/a.nrc", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ProbeNRC(c.file, c.path), c.answer) << c.what;
}

// Scripted imports with a known set of options. Tests change single options through the set before
// they import, and the next import reads them from there.
class ScriptedClassifiedTest : public ClassifiedImportTest {
protected:
    void SetUp() override
    {
        ClassifiedImportTest::SetUp();
        set = UseClassifiedSet();
        // The expectations below rest on these options: items lie on the layer "Ads" and their
        // boxes on "Info Boxes", items with and without artwork both get a box, and a box's text
        // begins with the bare name, as in "One; 0 Cols".
        set->SetUseAdLayer(kTrue);
        set->SetUseInfoboxLayer(kTrue);
        set->SetInfoBoxForLinked(kTrue);
        set->SetInfoBoxForUnlinked(kTrue);
        set->SetShowFieldLabels(kFalse);
        set->SetGroupInfoBox(kFalse);
    }
    // Borrowed from the preferences, which hand it out by index; the fixture does not delete it.
    IKLVPrefSet* set = nullptr;
};

TEST_F(ScriptedClassifiedTest, NewDocumentWithEveryItemKindWithoutText)
{
    // This file exists. Florist names it, Bakery names a path that does not exist and Garage names
    // no file at all, which covers the three artwork states the report tells apart.
    const std::string art = PNG("art/florist.png");
    nrcfix::File f = Issue(3, {{kDAd,
                                {Item(1, "Florist", 30, 40, 230, 140, {Field::Text(Tag("iFln"), art)}),
                                 Item(2, "Bakery", 30, 40, 230, 140, {Field::Text(Tag("iFln"), "/nowhere/bakery.eps")}),
                                 Item(3, "Garage", 300, 400, 500, 500)}},
                               {kHdr, {Item(1, "Auto", 30, 200, 200, 220)}},
                               {kFlr, {Item(3, "House ad", 30, 600, 200, 700)}}});
    InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
    ASSERT_TRUE(report);
    // The report belongs to the session, not to the document, so what earlier imports counted has
    // to go before exact numbers can be expected.
    report->Clear();
    ASSERT_EQ(ImportNRC(f), 0);
    ASSERT_TRUE(doc.IsValid());
    EXPECT_EQ(Shape(doc), (std::vector<int32>{1, 2})) << "an odd first page stands alone";
    EXPECT_EQ(Get<IDocument>(doc)->GetName().GetUTF8String(), "Classifieds.nrc");

    // Pages here are indexes from 0, while the items above are given page numbers from 1: Florist
    // on page 1 is expected at 0.
    struct Expect {
        const char* name;
        int32 page;
        bool content;
        PMRect bounds;
    } expected[] = {
        {"Florist", 0, true, PMRect(30, 40, 230, 140)},
        {"Bakery", 1, false, PMRect(30, 40, 230, 140)},
        {"Garage", 2, false, PMRect(300, 400, 500, 500)},
        {"Auto", 0, false, PMRect(30, 200, 200, 220)},
        {"House ad", 2, false, PMRect(30, 600, 200, 700)},
    };
    for (const Expect& e : expected) {
        auto frames = Named(e.name);
        // This must stop the test and not merely fail, because the lines below read the first
        // frame.
        ASSERT_EQ(frames.size(), 1u) << e.name;
        EXPECT_EQ(frames[0].page, e.page) << e.name;
        EXPECT_EQ(frames[0].hasContent, e.content) << e.name;
        EXPECT_FALSE(frames[0].isText) << e.name;
        EXPECT_EQ(frames[0].layer, "Ads") << e.name;
        // One edge is taken from each axis, so a rectangle read with its axes swapped would show:
        // Florist has its left at 30 and its bottom at 140.
        EXPECT_NEAR(frames[0].bounds.Left(), e.bounds.Left(), 1e-6) << e.name;
        EXPECT_NEAR(frames[0].bounds.Bottom(), e.bounds.Bottom(), 1e-6) << e.name;
        // Its info box: 20 pt narrower, a fifth of its depth, 10 pt inside; the name, then the
        // width and depth in points.
        const std::string id = Label(frames[0].ref, "VTRID");
        std::vector<scriptedimport::Frame> boxes;
        // The item's own frame carries the same VTRID as its box. The missing VTRName tells the
        // box from the frame, and the ID tells it from the boxes of other items.
        for (const auto& b : Frames())
            if (b.isText && Label(b.ref, "VTRName").empty() && Label(b.ref, "VTRID") == id) boxes.push_back(b);
        ASSERT_EQ(boxes.size(), 1u) << e.name;
        EXPECT_EQ(boxes[0].layer, "Info Boxes") << e.name;
        // For Florist, 200 by 100 pt at left 30, this gives a box at left 40, 180 pt wide and 20
        // pt deep. For Auto, 170 by 20 pt, it gives 150 by 4.
        EXPECT_NEAR(boxes[0].bounds.Left(), e.bounds.Left() + 10, 1e-6) << e.name;
        EXPECT_NEAR(boxes[0].bounds.Width(), std::floor(e.bounds.Width() - 20), 1e-6) << e.name;
        EXPECT_NEAR(boxes[0].bounds.Height(), std::floor(0.2 * e.bounds.Height()), 1e-6) << e.name;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the story begins with the name.
        EXPECT_EQ(Story(boxes[0].ref).rfind(std::string(e.name) + "; ", 0), 0u) << Story(boxes[0].ref);
    }
    // The host's import report: what the summary of the command-line host prints.
    struct Count {
        IImportReport::Count count;
        // Headers and fillers count as ads here, hence 5 placed. They split into Florist with
        // artwork, Bakery with its file missing, and Garage, Auto and House ad, which name no
        // file: 1 + 1 + 3.
        int32 n;
    } counts[] = {{IImportReport::kPagesMade, 3},         {IImportReport::kAdsPlaced, 5},
                  {IImportReport::kAdsWithArtwork, 1},    {IImportReport::kAdsMissingArtwork, 1},
                  {IImportReport::kAdsWithoutArtwork, 3}, {IImportReport::kInfoBoxes, 5},
                  {IImportReport::kRecordsUnread, 0}};
    for (const Count& c : counts) EXPECT_EQ(report->Get(c.count), c.n) << "count " << c.count;
    // Folio boxes carry the page names; the properties are back at their defaults.
    EXPECT_TRUE(ScriptedImport::GetShowDialog());
    // The current context is reached without an argument, so one left behind would still be found
    // after its import had ended.
    EXPECT_EQ(GetCurrentNRCImportContext(), nullptr);
}

// The chunk tagged cUnk stands between the ads and the liners and holds no items, and page 1 has
// no liner. The walk has to get past both to find the one liner on page 2.
TEST_F(ScriptedClassifiedTest, PageIndexDecidesWhatIsRead)
{
    // Items of a page outside the chunk's span in the index are never read: the page index
    // is the road to the items, whatever the chunk holds besides.
    nrcfix::File f = Issue(2, {{kDAd, {Item(1, "One", 30, 40, 130, 140), Item(2, "Two", 30, 40, 130, 140)}},
                               {Tag("cUnk"), {}},
                               {kLAd, {Item(2, "Liner", 30, 300, 130, 340)}}});
    ASSERT_EQ(ImportNRC(f), 0);
    EXPECT_EQ(Named("One").size(), 1u);
    EXPECT_EQ(Named("Two").size(), 1u);
    ASSERT_EQ(Named("Liner").size(), 1u);
    EXPECT_EQ(Named("Liner")[0].page, 1);
}

// With a bridge that records the alerts.
class BridgedClassifiedTest : public ScriptedClassifiedTest {
protected:
    // The bridge goes in before the rest of the set-up and comes out after the rest of the
    // tear-down, so it is there for whatever the base fixture does in between.
    void SetUp() override
    {
        testbridge::Install();
        ScriptedClassifiedTest::SetUp();
    }
    void TearDown() override
    {
        ScriptedClassifiedTest::TearDown();
        testbridge::Remove();
    }
};

// Two kinds of bad item lie between two good ones, with a further chunk behind them, so an import
// that stopped early would lose "After" or "Header".
TEST_F(BridgedClassifiedTest, BadItemEndsThatItemOnly)
{
    nrcfix::Item broken = Item(1, "No rectangle", 0, 0, 10, 10);
    // The helper always writes a rectangle and a page, so a record without one is made by taking
    // the field out again.
    std::erase_if(broken.record.fields, [](const Field& x) { return x.tag == Tag("pRct"); });
    // An item without its page is read and placed nowhere.
    nrcfix::Item nowhere = Item(1, "No page", 30, 200, 130, 300);
    std::erase_if(nowhere.record.fields, [](const Field& x) { return x.tag == Tag("iPag"); });
    nrcfix::File f = Issue(2, {{kDAd, {Item(1, "Before", 30, 40, 130, 140), broken, nowhere,
                                       Item(2, "After", 30, 40, 130, 140)}},
                               {kHdr, {Item(2, "Header", 30, 300, 130, 340)}}});
    InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
    ASSERT_TRUE(report);
    report->Clear();
    EXPECT_EQ(ImportNRC(f), 0);
    // Only the item without a rectangle counts as unread. The one without a page was read, so it
    // is missing from this count and from the count of placed items alike.
    EXPECT_EQ(report->Get(IImportReport::kRecordsUnread), 1);
    // "Before", "After" and "Header": an item of the header chunk counts as an ad.
    EXPECT_EQ(report->Get(IImportReport::kAdsPlaced), 3);
    EXPECT_EQ(Named("Before").size(), 1u);
    EXPECT_EQ(Named("After").size(), 1u);
    EXPECT_EQ(Named("Header").size(), 1u);
    EXPECT_TRUE(Named("No rectangle").empty());
    EXPECT_TRUE(Named("No page").empty());
    const auto& alerts = testbridge::Current().alerts;
    // The whole text is compared, so the singular "1 item" is part of what is checked. Other
    // alerts may stand beside it.
    EXPECT_NE(std::find(alerts.begin(), alerts.end(),
                        "1 item of the classified file could not be read and was not placed."),
              alerts.end());
}

// A slice offset without a slice size: the item is read and placed all the same (by its own
// text when it has one), a display ad as a liner. A size that is there but no 'long' still
// stops the item.
TEST_F(ScriptedClassifiedTest, ASliceOffsetWithoutASizeIsReadAndPlaced)
{
    // The same field goes into all four items; they differ in what accompanies it.
    const Field offset = Field::Long(Tag("pPSO"), 12);
    nrcfix::File f = Issue(1, {{kDAd, {Item(1, "Ad", 30, 40, 130, 140, {offset})}},
                               {kLAd,
                                {Item(1, "Liner", 30, 200, 130, 240, {offset}),
                                 Item(1, "Own text", 30, 300, 130, 340, {offset, Field::Text(Tag("pPSd"), "Green sofa.")}),
                                 Item(1, "Short size", 30, 400, 130, 440, {offset, Field::Short(Tag("pPSS"), 5)})}}});
    InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
    ASSERT_TRUE(report);
    report->Clear();
    ASSERT_EQ(ImportNRC(f), 0);
    // This is "Short size", whose pPSS is there but written as a short. The other three have no
    // pPSS and are placed.
    EXPECT_EQ(report->Get(IImportReport::kRecordsUnread), 1);
    EXPECT_EQ(report->Get(IImportReport::kAdsPlaced), 3);
    for (const char* name : {"Ad", "Liner", "Own text"}) EXPECT_EQ(Named(name).size(), 1u) << name;
    EXPECT_TRUE(Named("Short size").empty());
    // The check in the loop above lets the test go on when it fails, so the count is asserted
    // again before the first frame is read.
    ASSERT_EQ(Named("Own text").size(), 1u);
    // The story ends with a return that the item's text does not have.
    EXPECT_EQ(Story(Named("Own text")[0].ref), "Green sofa.\r");
}

// The ID is an unsigned 32-bit number: its label on the frame and on the info box.
TEST_F(ScriptedClassifiedTest, IDsAreLabelledUnsigned)
{
    // The helper hands out its own IDs, counting up from 5001, so a chosen ID has to replace that
    // field in the finished record.
    nrcfix::Item big = Item(1, "Big", 30, 40, 230, 140);
    // 3000000000 is beyond the largest signed 32-bit number, 2147483647. Its bits read as signed
    // would give the label -1294967296.
    for (Field& x : big.record.fields)
        if (x.tag == Tag("ID  ")) x = Field::Long(Tag("ID  "), int32_t(3000000000u));
    ASSERT_EQ(ImportNRC(Issue(1, {{kDAd, {big}}})), 0);
    ASSERT_EQ(Named("Big").size(), 1u);
    EXPECT_EQ(Label(Named("Big")[0].ref, "VTRID"), "3000000000");
    size_t boxes = 0;
    for (const auto& b : Frames())
        if (b.isText && Label(b.ref, "VTRName").empty()) {
            ++boxes;
            EXPECT_EQ(Label(b.ref, "VTRID"), "3000000000");
        }
    // Without this count the loop would pass when there was no box to look at.
    EXPECT_EQ(boxes, 1u);
}

// The set's place settings reach the workspace's through the host's place-settings command:
// the index, then the flag.
TEST_F(ScriptedClassifiedTest, TheSetsPlaceSettingsBecomeTheWorkspaces)
{
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<IPlacePrefs> place(workspace, IPlacePrefs::kDefaultIID);
    ASSERT_TRUE(place);
    // From the second case on, both values differ from those of the case before, so a setting left
    // over from the last import cannot pass for a new one.
    const struct {
        int16 index;
        bool16 flag;
    } cases[] = {{3, kFalse}, {5, kTrue}, {0, kFalse}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        set->SetPlacePrefIndex(c.index);
        set->SetPlacePrefFlag(c.flag);
        // Only the commands of this import may be counted below; closing the documents does not
        // stand in for clearing the history.
        CommandHistory::Clear();
        ASSERT_EQ(ImportNRC(Issue(1, {{kDAd, {Item(1, "One", 30, 40, 130, 140)}}})), 0);
        EXPECT_EQ(place->GetPlaceIndex(), c.index);
        EXPECT_EQ(place->GetPlaceFlag(), c.flag);
        size_t commands = 0;
        // Commands of this class that failed are not counted. One successful command is expected
        // for the index and the flag together, not one for each.
        for (const CommandRecord& r : CommandHistory::Records())
            if (r.commandClass == host::kPlacePrefsCmdBoss) commands += r.result == kSuccess;
        EXPECT_EQ(commands, 1u);
        host::CloseAllDocuments();
    }
}

// Items the walk cannot find at all are not lost without a word: a chunk whose tag is damaged
// (the page index has the liners' offsets, the file no liner chunk) or a page index whose table
// of a kind is damaged (the chunk holds liners the index does not place, which it ignores).
// The import says which kind, which pages and which bytes were not read.
TEST_F(BridgedClassifiedTest, ItemsTheWalkCannotFindAreSaid)
{
    // The page chunk comes first, so the liners are chunk 1 and the ads chunk 2, and the liners'
    // table in the index is table 1. The assertions below hold these positions before any byte is
    // changed.
    nrcfix::File f = Issue(3, {{kLAd, {Item(1, "L1", 30, 40, 130, 80), Item(2, "L2", 30, 40, 130, 80)}},
                               {kDAd, {Item(3, "Ad", 200, 40, 300, 140)}}});
    const klvfix::Bytes clean = f.Build();
    // Numbers in the file are stored with the highest byte first.
    auto be32 = [&clean](size_t at) {
        return uint32_t(clean[at]) << 24 | uint32_t(clean[at + 1]) << 16 | uint32_t(clean[at + 2]) << 8 | clean[at + 3];
    };
    ASSERT_EQ(be32(f.Field("chunk[1]")), kLAd);
    // The table's tag lies 8 bytes before its first offset.
    const size_t linersTable = f.Field("index.table[1].offset[0]") - 8;
    ASSERT_EQ(be32(linersTable), kLAd);
    // The body begins after the four bytes of the length.
    const size_t bodyStart = f.Field("chunk[1].length") + 4;
    // Three pages have four offsets, the last being where page 3's items end. The message spans
    // the whole table, pages 1 to 3, although page 3 has no liner.
    const std::string indexed = "liners of pages 1 (C1) to 3 (C3), offsets " +
                                std::to_string(be32(f.Field("index.table[1].offset[0]"))) + " to " +
                                std::to_string(be32(f.Field("index.table[1].offset[3]")));
    // With the table's tag damaged the offsets cannot be looked up by kind, so this span comes
    // from the chunk's own length.
    const std::string chunk = "liners of pages 1 (C1) to 3 (C3), offsets " + std::to_string(bodyStart) + " to " +
                              std::to_string(bodyStart + be32(f.Field("chunk[1].length")));
    const struct {
        const char* what;
        size_t tagAt;
        std::string said;
    } cases[] = {
        {"the liner chunk's tag damaged", f.Field("chunk[1]"), indexed},
        {"the page index's liner table's tag damaged", linersTable, chunk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        klvfix::Bytes bytes = clean;
        // Only the last of the tag's four bytes changes. Lengths and offsets stay as they were, so
        // the rest of the file can still be found.
        bytes[c.tagAt + 3] = 'X';
        InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
        ASSERT_TRUE(report);
        report->Clear();
        IDFile id{std::string("/layouts/Classifieds.nrc")};
        // ImportNRC builds its bytes from the file itself, so changed bytes are imported here
        // directly. The dialog is switched off in each round because an import puts that property
        // back to its default.
        InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(bytes, &id));
        ScriptedImport::SetShowDialog(kFalse);
        ASSERT_EQ(ImportService::ImportFromStream(s, &doc), 0);
        // The ads lie behind the damaged liners and are still read.
        EXPECT_EQ(Named("Ad").size(), 1u);
        EXPECT_TRUE(Named("L1").empty());
        EXPECT_TRUE(Named("L2").empty());
        // The whole list is compared: one message, with exactly these pages and offsets.
        EXPECT_EQ(report->GetUnreadItems(), std::vector<std::string>{c.said});
        host::CloseAllDocuments();
    }
}

// An item that cannot be read counts once as unread. When where the next item begins cannot
// be known, the walk goes on at the next page's items of the kind, by the page index, and the
// import says which page's items of which kind, which bytes of the file, were not read.
TEST_F(BridgedClassifiedTest, AnItemThatCannotBeReadCountsOnceAndTheNextPagesAreRead)
{
    // Items are numbered from 0 through the chunk, not by page: item 1 is L2, the one to be
    // damaged, and item 3 is L4, the first of page 2.
    nrcfix::File f = Issue(3, {{kLAd,
                                {Item(1, "L1", 30, 40, 130, 80), Item(1, "L2", 30, 100, 130, 140),
                                 Item(1, "L3", 30, 160, 130, 200), Item(2, "L4", 30, 40, 130, 80),
                                 Item(2, "L5", 30, 100, 130, 140), Item(3, "L6", 30, 40, 130, 80)}},
                               {kDAd, {Item(3, "Ad", 200, 40, 300, 140)}}});
    const klvfix::Bytes clean = f.Build();
    auto be32 = [&clean](size_t at) {
        return uint32_t(clean[at]) << 24 | uint32_t(clean[at + 1]) << 16 | uint32_t(clean[at + 2]) << 8 | clean[at + 3];
    };
    const size_t lengthAt = f.Field("chunk[1].item[1].record.length");
    const size_t damaged = f.Field("chunk[1].item[1].N") - 4;  // where the item begins
    const size_t page2 = be32(f.Field("index.table[1].offset[1]"));
    const size_t end = be32(f.Field("index.table[1].offset[3]"));
    // The index and the item itself must agree on where page 2 begins, since the expected messages
    // are built from both.
    ASSERT_EQ(page2, f.Field("chunk[1].item[3].N") - 4);
    const size_t image = lengthAt - 2;
    const struct {
        const char* what;
        uint32_t length;        // of L2's image
        bool indexRises;        // the index's liner offsets rise page by page
        std::vector<std::string> placed, lost;
        std::string said;
    } cases[] = {
        {"a length beyond the file", 0x7FFFFFF0u, true, {"L1", "L4", "L5", "L6", "Ad"}, {"L2", "L3"},
         "liners of page 1 (C1), offsets " + std::to_string(damaged) + " to " + std::to_string(page2)},
        {"a length that runs into the next page's items", uint32_t(page2 + 10 - image - 2), true,
         {"L1", "L4", "L5", "L6", "Ad"}, {"L2", "L3"},
         "liners of page 1 (C1), offsets " + std::to_string(damaged) + " to " + std::to_string(page2)},
        {"an index that does not tell the pages apart", 0x7FFFFFF0u, false, {"L1", "Ad"},
         {"L2", "L3", "L4", "L5", "L6"},
         "liners of pages 1 (C1) to 3 (C3), offsets " + std::to_string(damaged) + " to " + std::to_string(end)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        klvfix::Bytes bytes = clean;
        // The new length is written highest byte first: 0x7FFFFFF0 becomes 7F, FF, FF, F0.
        for (int k = 0; k < 4; ++k) bytes[lengthAt + size_t(k)] = uint8_t(c.length >> (24 - 8 * k));
        // Page 2's offset becomes 0, below page 1's. The index then gives no place to go on from,
        // so the liners after L2 are lost up to the end of the table, while the ad is still read.
        if (!c.indexRises)
            for (size_t k = 0; k < 4; ++k) bytes[f.Field("index.table[1].offset[1]") + k] = 0;
        InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
        ASSERT_TRUE(report);
        report->Clear();
        // The alert has the same text in every case, so one left from the last case would satisfy
        // the check below.
        testbridge::Current().alerts.clear();
        IDFile id{std::string("/layouts/Classifieds.nrc")};
        InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(bytes, &id));
        ScriptedImport::SetShowDialog(kFalse);
        ASSERT_EQ(ImportService::ImportFromStream(s, &doc), 0);
        for (const std::string& name : c.placed) EXPECT_EQ(Named(name).size(), 1u) << name;
        for (const std::string& name : c.lost) EXPECT_TRUE(Named(name).empty()) << name;
        // L3, and in the last case L4 to L6, are lost as well but not counted. The span of bytes
        // in the message accounts for them.
        EXPECT_EQ(report->Get(IImportReport::kRecordsUnread), 1) << "the damaged item, once";
        EXPECT_EQ(report->GetUnreadItems(), std::vector<std::string>{c.said});
        const auto& alerts = testbridge::Current().alerts;
        EXPECT_NE(std::find(alerts.begin(), alerts.end(),
                            "1 item of the classified file could not be read and was not placed."),
                  alerts.end());
        host::CloseAllDocuments();
    }
}

// Whatever the damage, the import has to return 1, make neither document nor page, and leave no
// context behind.
TEST_F(ScriptedClassifiedTest, DamagedFilesEndCleanly)
{
    nrcfix::File f = Issue(2, {{kDAd, {Item(1, "One", 30, 40, 130, 140)}}});
    const klvfix::Bytes whole = f.Build();
    // An index length that would put the index among the chunks.
    klvfix::Bytes inside = whole;
    // The file's last four bytes hold the length of the index. This one claims all but 20 bytes of
    // the file.
    const uint32_t t = uint32_t(inside.size() - 20);
    for (int k = 0; k < 4; ++k) inside[inside.size() - 4 + size_t(k)] = uint8_t(t >> (24 - 8 * k));
    // An issue record that claims more pages than the page index holds.
    nrcfix::File many = f;
    for (Field& x : many.issue.fields)
        if (x.tag == Tag("ppCt")) x = Field::Short(Tag("ppCt"), 9000);
    // Keeps the index at two pages while the issue record claims 9000.
    many.indexPageCount = 2;
    struct Case {
        const char* what;
        klvfix::Bytes bytes;
        // When the cut falls in the issue record the probe cannot read it, so the provider never
        // takes the file and no reason is expected from it.
        bool taken;  // the classified provider takes the file (its probe reads the issue record)
    } cases[] = {
        {"a page count the page index does not cover", many.Build(), true},
        {"cut in the issue record", klvfix::Bytes(whole.begin(), whole.begin() + 40), false},
        {"cut before the page index", klvfix::Bytes(whole.begin(), whole.end() - 30), true},
        {"cut inside the page index", klvfix::Bytes(whole.begin(), whole.end() - 40), true},
        {"an index that begins among the chunks", inside, true},
    };
    for (const Case& c : cases) {
        IDFile id{std::string("/layouts/Damaged.nrc")};
        InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(c.bytes, &id));
        ScriptedImport::SetShowDialog(kFalse);
        InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
        report->Clear();
        // A new, invalid reference for each case, so a document left from another import cannot be
        // mistaken for this one's.
        UIDRef out;
        EXPECT_EQ(ImportService::ImportFromStream(s, &out), 1) << c.what;
        EXPECT_FALSE(out.IsValid()) << c.what;
        EXPECT_EQ(report->Get(IImportReport::kPagesMade), 0) << c.what << ": no page is made for a damaged file";
        if (c.taken) {
            EXPECT_FALSE(report->GetFailure().empty()) << c.what << ": the import says why";
        }
        EXPECT_EQ(GetCurrentNRCImportContext(), nullptr) << c.what;
    }
}

TEST_F(ScriptedClassifiedTest, CancellingKeepsTheItemsPlacedSoFar)
{
    int moves = 0;
    // The second move of the bar cancels the import. Two is still placed and Three is not.
    BaseProgressBar::SetPositionObserver([&](BaseProgressBar& bar) {
        if (++moves == 2) bar.Cancel();
    });
    nrcfix::File f = Issue(2, {{kDAd, {Item(1, "One", 30, 40, 130, 140), Item(2, "Two", 30, 40, 130, 140),
                                       Item(2, "Three", 30, 200, 130, 300)}},
                               {kHdr, {Item(1, "Header", 30, 300, 130, 340)}}});
    // A cancelled import returns 0 like a finished one, and its document stays.
    ASSERT_EQ(ImportNRC(f), 0);
    // The bar does not move again once it has been cancelled.
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(Named("One").size(), 1u);
    EXPECT_EQ(Named("Two").size(), 1u);
    EXPECT_TRUE(Named("Three").empty()) << "the item read when the cancel was seen is dropped";
    EXPECT_TRUE(Named("Header").empty()) << "later chunks stop";
}

TEST_F(ScriptedClassifiedTest, AGridOfNoColumnsOrRowsNeverDivides)
{
    // Widths in columns and depths in rows of a page without columns and rows: 0, not a crash.
    nrcfix::File f = Issue(1, {{kDAd, {Item(1, "One", 30, 40, 130, 140)}}});
    // The issue's units become columns across and rows down, and the page then gets 0 of both, so
    // the size in the info box cannot be worked out by dividing by a column or row.
    for (Field& x : f.issue.fields) {
        if (x.tag == Tag("pHRl")) x = Field::Enum(Tag("pHRl"), Tag("tCOL"));
        if (x.tag == Tag("pVRl")) x = Field::Enum(Tag("pVRl"), Tag("tROW"));
        if (x.tag == Tag("pCol")) x = Field::Short(Tag("pCol"), 0);
        if (x.tag == Tag("pRow")) x = Field::Short(Tag("pRow"), 0);
    }
    ASSERT_EQ(ImportNRC(f), 0);
    ASSERT_EQ(Named("One").size(), 1u);
    std::string box;
    // The file has one item, so there is one box whose story can be found here.
    for (const auto& b : Frames())
        if (b.isText && Label(b.ref, "VTRName").empty()) box = Story(b.ref);
    EXPECT_EQ(box, "One; 0 Cols; 0 Rows; -; \r") << "name, width, depth and colour";
}

// The info box of an item: its place by the set's alignment options, none when it would be a
// point or less.
TEST_F(ScriptedClassifiedTest, InfoBoxesByAlignmentAndNoneTooSmall)
{
    // The item spans 100 to 300 across and, at 50 pt deep, 300 to 350 down; 10 pt inside leaves
    // 110 to 290 and 310 to 340. A band across is a fifth of the depth, 10 pt, and one down the
    // side a fifth of the width, 40 pt. At 6 pt deep a fifth is 1.2, cut to 1, so no box is made.
    const struct {
        const char* what;
        int16 vertical, horizontal;
        double depth;         // of the item, 200 pt wide at (100, 300)
        bool made;
        PMRect box;
    } cases[] = {
        {"a band across the top", -1, -1, 50, true, PMRect(110, 310, 290, 320)},
        {"a band down the right", -1, 2, 50, true, PMRect(250, 310, 290, 340)},
        {"centred across: the horizontal option has no effect", 1, 1, 50, true, PMRect(110, 320, 290, 330)},
        {"at the bottom", 2, -1, 50, true, PMRect(110, 330, 290, 340)},
        {"an item 15 pt deep: a box of 3 pt", -1, -1, 15, true, PMRect(110, 310, 290, 313)},
        {"an item 6 pt deep: none", -1, -1, 6, false, PMRect()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set->SetInfoBoxVertAlign(c.vertical);
        set->SetInfoBoxHorzAlign(c.horizontal);
        ASSERT_EQ(ImportNRC(Issue(1, {{kDAd, {Item(1, "One", 100, 300, 300, 300 + c.depth)}}})), 0);
        ASSERT_EQ(Named("One").size(), 1u);
        // The helper gives the item a new ID in each round, so the ID is read from the frame and
        // not assumed.
        const std::string id = Label(Named("One")[0].ref, "VTRID");
        std::vector<PMRect> boxes;
        for (const auto& b : Frames())
            if (b.isText && Label(b.ref, "VTRName").empty() && Label(b.ref, "VTRID") == id) boxes.push_back(b.bounds);
        ASSERT_EQ(boxes.size(), c.made ? 1u : 0u);
        if (c.made) {
            EXPECT_NEAR(boxes[0].Left(), c.box.Left(), 1e-6);
            EXPECT_NEAR(boxes[0].Top(), c.box.Top(), 1e-6);
            EXPECT_NEAR(boxes[0].Right(), c.box.Right(), 1e-6);
            EXPECT_NEAR(boxes[0].Bottom(), c.box.Bottom(), 1e-6);
        }
        host::CloseAllDocuments();
    }
}

TEST_F(ScriptedClassifiedTest, UnknownSetNameFallsBackToTheClassifiedSet)
{
    // The name applies to the next import only if a set has it. Here none does, and the set made
    // current in the set-up is used.
    ScriptedImport::SetPrefSetName(PMString("No such set"));
    EXPECT_EQ(ImportNRC(Issue(1, {{kDAd, {Item(1, "One", 30, 40, 130, 140)}}})), 0);
    ASSERT_EQ(Named("One").size(), 1u);
    EXPECT_EQ(Named("One")[0].layer, "Ads") << "the current classified set's layers";
}

TEST_F(ScriptedClassifiedTest, SomeProviderImportsPlaceableArtworkOnly)
{
    // A chosen file that no provider can import is reported before it is placed.
    const std::string png = PNG("chosen.png");
    // The name ends like the real picture's, so only the content can tell the two apart.
    const std::string text = TempFolder("chosen") + "/notes.png";
    WriteFile(text, "not a picture");
    auto importable = [](const std::string& path) {
        InterfacePtr<IPMStream> s(StreamUtil::CreateFileStreamRead(IDFile(path)));
        // CheckImportableFile gives zero for a file that can be imported, hence the negation.
        return !CAd::CheckImportableFile(s);
    };
    EXPECT_TRUE(importable(png));
    EXPECT_FALSE(importable(text)) << "a file named like artwork whose header is none";
}

class InteractiveClassifiedTest : public ClassifiedImportTest {};

TEST_F(InteractiveClassifiedTest, WithoutTheUserInterfaceNothingIsImported)
{
    UseClassifiedSet();
    const nrcfix::File f = Issue(1, {{kDAd, {Item(1, "One", 30, 40, 130, 140)}}});
    // ImportNRC switches the dialog off, so the interactive path needs a call of its own that
    // switches it on.
    auto interactive = [&] {
        IDFile id{std::string("/layouts/Classifieds.nrc")};
        InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(f.Build(), &id));
        ScriptedImport::SetShowDialog(kTrue);
        UIDRef out;
        return ImportService::ImportFromStream(s, &out);
    };
    EXPECT_EQ(interactive(), 1) << "no dialog can be shown";
    // With a document open, the import first has to ask how to use it. That question is a
    // different stop from the missing dialog, hence 2 and not 1.
    const UIDRef front = NewDocument();
    ASSERT_TRUE(front.IsValid());
    EXPECT_EQ(interactive(), 2) << "the mode question stays unanswered";
    // The open document still has the one page it was made with, so nothing was added before the
    // import gave up.
    EXPECT_EQ(Pages(front).size(), 1u);
}

}  // namespace
