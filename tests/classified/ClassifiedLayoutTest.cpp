// Line rules with their strokes, split ads and whole-page composites of classified imports.
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "host/app/ImportReport.h"
#include "host/app/PlacePrefs.h"
#include "host/commands/CmdUtils.h"
#include "host/document/Documents.h"
#include "tests/classified/ClassifiedImportSupport.h"
#include "tests/core/TestBridge.h"

using namespace classifiedimport;

namespace {

// Builds one line-rule item. The arguments run left, top, right, bottom, while the rectangle field
// is written as top, left, bottom, right, so a new caller should follow the parameter names and
// not the order of the field. The page is stored twice, on the item and in its iPag field, and
// tests that erase the field leave the item's own page in place.
nrcfix::Item LineRule(int page, double left, double top, double right, double bottom, int16_t stroke, double weight)
{
    nrcfix::Item it;
    it.page = page;
    // Coordinates are stored as 16.16 fixed point: 100.5 becomes 100.5 * 65536 = 6586368.
    // Fractions finer than 1/65536 are cut off, and values of 32768 or more do not fit an int32_t.
    auto fix = [](double v) { return int32_t(v * 65536); };
    it.record.fields = {Field::Short(Tag("iPag"), int16_t(page)),
                        Field::Rect(Tag("pRct"), fix(top), fix(left), fix(bottom), fix(right)),
                        Field::Short(Tag("iGEx"), stroke), Field::Points(Tag("pLWh"), weight)};
    return it;
}

class ClassifiedLayoutTest : public ClassifiedImportTest {
protected:
    // The base set-up runs first, and set is filled here before any test body or derived SetUp
    // uses it.
    void SetUp() override
    {
        ClassifiedImportTest::SetUp();
        set = UseClassifiedSet();
        set->SetPageOption(kTrue);  // facing pages: page 2 is a left page, page 3 a right one
    }
    // One drawn rule as read back from the document. The page is a zero-based index, so page 1 of
    // the issue is 0 here.
    struct Rule {
        int32 page;
        PMPoint from, to;  // page coordinates
        ClassID stroke;
        PMReal weight;
    };
    // Reads the straight paths back from the open document, page by page and within a page layer
    // by layer. Tests compare the result by index, so they depend on this order as well as on the
    // values.
    std::vector<Rule> Rules()
    {
        std::vector<Rule> out;
        std::vector<UIDRef> pages = Pages(doc);
        InterfacePtr<ILayerList> layers = Get<ILayerList>(doc);
        for (int32 p = 0; p < int32(pages.size()); ++p) {
            const PMMatrix pageToSpread = Get<ITransform>(pages[size_t(p)])->GetInnerToSpreadMatrix();
            // The page box is taken in spread coordinates, the same space into which each path's
            // points are mapped below. Only then can the two be compared and subtracted.
            const PMRect pageBox = Get<IGeometry>(pages[size_t(p)])->GetBoundingBox(pageToSpread);
            for (int32 l = 0; l < layers->GetLayerCount(); ++l) {
                std::vector<UIDRef> items;
                Collect(PageLayer(pages[size_t(p)], UIDRef(doc.GetDataBase(), layers->GetNthLayerUID(l))), items);
                for (const UIDRef& item : items) {
                    // Frames and other page items are passed over, so ads imported along with the
                    // rules do not change the count.
                    if (Get<IPageItem>(item)->GetKind() != kPathItem) continue;
                    const PMMatrix m = Get<ITransform>(item)->GetInnerToSpreadMatrix();
                    const auto pts = Get<IPageItem>(item)->GetPathPoints();
                    PMPoint a = m.Apply(pts[0]), b = m.Apply(pts[1]);
                    // Keeps a path only for the page on which it starts horizontally. Without
                    // this, a path collected for both pages of a spread would be listed twice. The
                    // 1e-6 lets a rule lie exactly on the page edge despite rounding; the end
                    // point and the vertical position are not tested.
                    if (a.X() < pageBox.Left() - 1e-6 || a.X() > pageBox.Right() + 1e-6) continue;
                    // Subtracting the page's corner turns spread coordinates into page
                    // coordinates, so a rule on a right page compares with the same numbers it was
                    // given in the record.
                    a = PMPoint(a.X() - pageBox.Left(), a.Y() - pageBox.Top());
                    b = PMPoint(b.X() - pageBox.Left(), b.Y() - pageBox.Top());
                    InterfacePtr<IGraphicAttributes> g = Get<IGraphicAttributes>(item);
                    out.push_back({p, a, b, g->GetStrokeType(), g->GetStrokeWeight()});
                }
            }
        }
        return out;
    }
    // Null until SetUp has run. The derived fixtures and the tests change the import's settings
    // through it.
    IKLVPrefSet* set = nullptr;
};

TEST_F(ClassifiedLayoutTest, LineRulesOnTheirPagesWithTheirStrokes)
{
    nrcfix::File f = Issue(3, {{nrcfix::kLnR,
                                {LineRule(1, 100, 50, 100.5, 150, 0, 0.5),    // vertical through its centre
                                 LineRule(2, 30, 10, 130, 12, 1, 2),          // horizontal at y = 11
                                 LineRule(3, 40, 40, 140, 140, 3, 1),         // square: horizontal
                                 LineRule(3, 30, 300, 330, 304, 128, 4),      // double line, on a right page
                                 LineRule(3, 30, 400, 330, 401, 5, 1)}}});    // an unknown stroke: solid
    // This rule lacks only its weight. It goes in second place, between drawable rules, so the
    // test also shows that leaving it out does not stop the ones after it.
    nrcfix::Item noWeight = LineRule(1, 10, 10, 20, 200, 0, 1);
    std::erase_if(noWeight.record.fields, [](const Field& x) { return x.tag == Tag("pLWh"); });
    f.chunks.back().items.insert(f.chunks.back().items.begin() + 1, noWeight);
    // Empties the history just before the import, so that the stroke commands counted below come
    // from the import and not from the set-up.
    CommandHistory::Clear();
    ASSERT_EQ(ImportNRC(f), 0);
    const auto rules = Rules();
    ASSERT_EQ(rules.size(), 5u) << "the rule without a weight is not drawn";
    // Each rule's stroke type is followed by the stroke style of that type, which keeps it.
    std::vector<std::string> strokes;
    for (const CommandRecord& r : CommandHistory::Records()) {
        const std::string name = r.name.GetUTF8String();
        if (name == "Set Stroke Type" || name == "Set Stroke Style") strokes.push_back(name);
    }
    // Five rules give ten entries, type and style in turn. Comparing the whole sequence catches a
    // style set before its type, which a mere count would miss.
    std::vector<std::string> expectedStrokes;
    for (size_t i = 0; i < rules.size(); ++i) expectedStrokes.insert(expectedStrokes.end(), {"Set Stroke Type", "Set Stroke Style"});
    EXPECT_EQ(strokes, expectedStrokes);
    // The vertical rule lies at the middle of its rectangle, (100 + 100.5) / 2 = 100.25. The four
    // horizontal ones all fit top + height / 4 + 0.5: 10 + 0.5 + 0.5 = 11, 40 + 25 + 0.5 = 65.5,
    // 300 + 1 + 0.5 = 301.5 and 400 + 0.25 + 0.5 = 400.75. Only the first of these is also the
    // middle of its rectangle. Strokes 1 and 3 share one type.
    struct Expect {
        int32 page;
        PMPoint from, to;
        uint32 stroke;
        PMReal weight;
    } expected[] = {
        {0, PMPoint(100.25, 50), PMPoint(100.25, 150), 0x5A29, 0.5},
        {1, PMPoint(30, 11), PMPoint(130, 11), 0x5A2A, 2},
        {2, PMPoint(40, 65.5), PMPoint(140, 65.5), 0x5A2A, 1},
        {2, PMPoint(30, 301.5), PMPoint(330, 301.5), 0xB007, 4},
        {2, PMPoint(30, 400.75), PMPoint(330, 400.75), 0, 1},
    };
    // The size was asserted to be 5 above, which keeps the index inside both lists. The 1e-4
    // allowed for positions is wider than one fixed-point step, about 0.000015.
    for (size_t i = 0; i < rules.size(); ++i) {
        const Expect& e = expected[i];
        EXPECT_EQ(rules[i].page, e.page) << i;
        EXPECT_NEAR(rules[i].from.X(), e.from.X(), 1e-4) << i;
        EXPECT_NEAR(rules[i].from.Y(), e.from.Y(), 1e-4) << i;
        EXPECT_NEAR(rules[i].to.X(), e.to.X(), 1e-4) << i;
        EXPECT_NEAR(rules[i].to.Y(), e.to.Y(), 1e-4) << i;
        EXPECT_EQ(rules[i].stroke.Get(), e.stroke) << i;
        EXPECT_NEAR(rules[i].weight, e.weight, 1e-9) << i;
    }
    // The proof draws the double line as two lines, the dashed ones with their dashes.
    const std::string dir = TempFolder("nrc-proofs");
    // With facing pages, page 1 stands alone and pages 2 and 3 form the second spread. The double
    // line and the 1 pt rule looked for below are both on page 3, hence the file of spread 2.
    ASSERT_TRUE(host::WriteSpreadProofs(doc.GetDataBase(), dir, "rules"));
    std::stringstream svg;
    svg << std::ifstream(dir + "/rules-spread-2.svg").rdbuf();
    const std::string s = svg.str();
    EXPECT_NE(s.find("data-stroke-type=\"Thin - Thin\""), std::string::npos);
    EXPECT_NE(s.find("stroke-width=\"1.32\""), std::string::npos) << "each of the two lines a third of 4 pt";
    EXPECT_NE(s.find("stroke-dasharray=\"4 2\""), std::string::npos) << "the dashes of a 1 pt rule";
}

// A rule that cannot be read counts once; the rules of the next page are still drawn.
TEST_F(ClassifiedLayoutTest, ARuleThatCannotBeReadCountsOnceAndTheNextPagesRulesAreDrawn)
{
    // Three rules on page 1 and one on page 2. The second is damaged below, which leaves one good
    // rule before it and one after it on the same page.
    nrcfix::File f = Issue(2, {{nrcfix::kLnR,
                                {LineRule(1, 30, 10, 130, 12, 0, 1), LineRule(1, 30, 40, 130, 42, 0, 1),
                                 LineRule(1, 30, 70, 130, 72, 0, 1), LineRule(2, 30, 100, 130, 102, 0, 1)}}});
    klvfix::Bytes bytes = f.Build();
    const size_t at = f.Field("chunk[1].item[1].record.length");
    // Overwrites the record's length with 0x7FFFFFF0, high byte first: the shifts 24, 16, 8 and 0
    // write 7F, FF, FF, F0. The length is still positive as a signed 32-bit number but far exceeds
    // the bytes that follow.
    for (int k = 0; k < 4; ++k) bytes[at + size_t(k)] = uint8_t(0x7FFFFFF0u >> (24 - 8 * k));
    InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
    ASSERT_TRUE(report);
    // The report belongs to the session and not to this import, so it is emptied first to keep the
    // counts below those of this file.
    report->Clear();
    IDFile id{std::string("/layouts/Rules.nrc")};
    InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(bytes, &id));
    ScriptedImport::SetShowDialog(kFalse);
    // The altered bytes are imported as a stream, since building the file again from f would write
    // the correct length back.
    ASSERT_EQ(ImportService::ImportFromStream(s, &doc), 0);
    const auto rules = Rules();
    // The first rule of page 1 and the rule of page 2 remain. The third rule of page 1 is intact
    // but follows the damaged one and is lost with it, yet the report still counts a single unread
    // record.
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].page, 0);
    EXPECT_NEAR(rules[0].from.Y(), 11, 1e-4);
    EXPECT_EQ(rules[1].page, 1);
    EXPECT_EQ(report->Get(IImportReport::kRecordsUnread), 1);
    ASSERT_EQ(report->GetUnreadItems().size(), 1u);
    // A result of 0 from rfind with start 0 means the text begins with this phrase. The offsets
    // after it are left open, as they depend on the layout of the file.
    EXPECT_EQ(report->GetUnreadItems()[0].rfind("line rules of page 1 (C1), offsets ", 0), 0u) << report->GetUnreadItems()[0];
}

// The pieces are listed out of order, Second before First, so the expected order can only come
// from their segment numbers. Each piece names its head by the head's ID; the orphan names 9,
// which no item here has been given on purpose.
TEST_F(ClassifiedLayoutTest, SplitAdsAreThreadedInSegmentOrder)
{
    auto piece = [](int page, const char* name, std::vector<Field> more) {
        more.push_back(Field::Short(Tag("iGEx"), -2));
        return Item(page, name, 30, 100, 150, 200, std::move(more));
    };
    nrcfix::Item head = piece(1, "Head", {Field::Text(Tag("pPSd"), "<ParaStyle:Liner>Estate clearance"),
                                          Field::List(Tag("pSg@"), 4, {klvfix::Bytes{0, 0, 0, 1}})});
    // Replaces the ID that Item wrote with a known one, to which the other pieces refer. This form
    // of erase needs the field to be there, because erasing end() is not allowed.
    head.record.fields.erase(std::find_if(head.record.fields.begin(), head.record.fields.end(),
                                          [](const Field& x) { return x.tag == Tag("ID  "); }));
    head.record.fields.push_back(Field::Long(Tag("ID  "), 5));
    // The pSId of Second is 5 | (7 << 21) = 14680069 and not 5, yet the piece must still join head
    // 5. The bits from 21 up therefore must not take part in the match.
    nrcfix::File f = Issue(2, {{nrcfix::kLAd,
                                {head,
                                 piece(2, "Second", {Field::Long(Tag("pSg#"), 2), Field::Long(Tag("pSId"), 5 | (7 << 21))}),
                                 piece(2, "First", {Field::Long(Tag("pSg#"), 1), Field::Long(Tag("pSId"), 5)}),
                                 piece(2, "Orphan", {Field::Long(Tag("pSg#"), 1), Field::Long(Tag("pSId"), 9)})}}});
    ASSERT_EQ(ImportNRC(f), 0);
    // Returns a value, so it cannot use ASSERT_EQ, which returns nothing. A missing frame is
    // reported by EXPECT_EQ and then gives kInvalidUID instead of an access to an empty list.
    auto storyOf = [&](const char* name) {
        auto frames = Named(name);
        EXPECT_EQ(frames.size(), 1u) << name;
        return frames.empty() ? kInvalidUID : Get<IPageItem>(frames[0].ref)->GetStoryUID();
    };
    const UID story = storyOf("Head");
    ASSERT_TRUE(story.IsValid());
    EXPECT_EQ(storyOf("First"), story);
    EXPECT_EQ(storyOf("Second"), story);
    EXPECT_NE(storyOf("Orphan"), story) << "a story without its head piece stays as it is";
    InterfacePtr<ITextModel> text = Get<ITextModel>(UIDRef(doc.GetDataBase(), story));
    // Asserted and not merely expected, because the loop below asks for the frames 0 to 2. A count
    // of three also shows that the orphan was not threaded in.
    ASSERT_EQ(text->GetFrameCount(), 3);
    std::vector<std::string> order;
    for (int32 i = 0; i < 3; ++i)
        order.push_back(Label(UIDRef(doc.GetDataBase(), text->GetNthFrameUID(i)), "VTRName"));
    EXPECT_EQ(order, (std::vector<std::string>{"Head", "First", "Second"}));
}

// The three frames are 100, 80 and 60 high. Part 2 must show the graphic from 100 down and Part 3
// from 100 + 80 = 180 down, whatever the gaps between the frames on the page. Part 3 is listed
// before Part 2, so the heights must be added up in segment order.
TEST_F(ClassifiedLayoutTest, GraphicPiecesShowTheNextPartOfTheirGraphic)
{
    const std::string art = PNG("split.png");
    auto piece = [&](const char* name, double top, double bottom, std::vector<Field> more) {
        more.push_back(Field::Text(Tag("iFln"), art));
        return Item(1, name, 30, top, 150, bottom, std::move(more));
    };
    nrcfix::Item head = piece("Part 1", 100, 200, {Field::List(Tag("pSg@"), 4, {klvfix::Bytes{0, 0, 0, 1}})});
    std::erase_if(head.record.fields, [](const Field& x) { return x.tag == Tag("ID  "); });
    head.record.fields.push_back(Field::Long(Tag("ID  "), 77));
    nrcfix::File f = Issue(1, {{nrcfix::kDAd,
                                {head, piece("Part 3", 400, 460, {Field::Long(Tag("pSg#"), 2), Field::Long(Tag("pSId"), 77)}),
                                 piece("Part 2", 250, 330, {Field::Long(Tag("pSg#"), 1), Field::Long(Tag("pSId"), 77)})}}});
    ASSERT_EQ(ImportNRC(f), 0);
    // Each piece's graphic stands above the piece by the heights of the pieces before it.
    const struct {
        const char* name;
        double shift;
    } expected[] = {{"Part 1", 0}, {"Part 2", -100}, {"Part 3", -180}};
    for (const auto& e : expected) {
        auto frames = Named(e.name);
        ASSERT_EQ(frames.size(), 1u) << e.name;
        const UIDRef content(doc.GetDataBase(), Get<IPageItem>(frames[0].ref)->GetContentUID());
        ASSERT_TRUE(content.GetUID().IsValid()) << e.name;
        PMRect c = Get<IGeometry>(content)->GetPathBoundingBox();
        // Brings the graphic's box into the coordinates of its frame, in which the frame's own
        // path box is given. The difference of the two tops is then free of the frame's place on
        // the page.
        TransformInnerRectToParent(Get<IGeometry>(content), &c);
        PMRect p = Get<IGeometry>(frames[0].ref)->GetPathBoundingBox();
        EXPECT_NEAR(c.Top() - p.Top(), e.shift, 1e-6) << e.name;
    }
}

// With a bridge that records the alerts.
class BridgedLayoutTest : public ClassifiedLayoutTest {
protected:
    // The bridge is installed before the base set-up and removed after the base clean-up, so it is
    // there for the whole life of the document and the import.
    void SetUp() override
    {
        testbridge::Install();
        ClassifiedLayoutTest::SetUp();
    }
    void TearDown() override
    {
        ClassifiedLayoutTest::TearDown();
        testbridge::Remove();
    }
};

TEST_F(BridgedLayoutTest, RulesLeftOutAndIssuesWithoutRulesAreSaid)
{
    // Makes an otherwise complete rule that lacks the one field named by the tag, so that a case
    // fails for that reason alone.
    auto without = [](uint32_t tag) {
        nrcfix::Item it = LineRule(1, 10, 10, 20, 200, 0, 1);
        std::erase_if(it.record.fields, [tag](const Field& x) { return x.tag == tag; });
        return it;
    };
    const nrcfix::Item good = LineRule(1, 100, 50, 100.5, 150, 0, 0.5);
    // The first case gives three rules, of which one is drawn and one raises an alert; the one
    // without a rectangle vanishes silently. The last case has its only rule on a page without
    // ads, which is enough to keep the alert about missing rules away.
    const struct {
        const char* what;
        nrcfix::File file;
        size_t rules;
        std::vector<std::string> alerts;
    } cases[] = {
        {"a rule without its page is said, one without its rectangle is not",
         Issue(1, {{nrcfix::kLnR, {without(Tag("iPag")), without(Tag("pRct")), good}}}), 1,
         {"A line rule without its page was left out: error 18000"}},
        {"an issue without line rules", Issue(1, {{nrcfix::kDAd, {Item(1, "One", 30, 40, 130, 140)}}}, false), 0,
         {"0x15a300kNeverFoundLineRulesStr"}},
        {"an issue whose rules lie on other pages says nothing",
         Issue(2, {{nrcfix::kDAd, {Item(1, "One", 30, 40, 130, 140)}},
                   {nrcfix::kLnR, {LineRule(2, 100, 50, 100.5, 150, 0, 1)}}}),
         1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The bridge outlives each pass, so its alerts are emptied here, and the documents are
        // closed at the end so that the next case starts without them.
        testbridge::Current().alerts.clear();
        ASSERT_EQ(ImportNRC(c.file), 0);
        EXPECT_EQ(Rules().size(), c.rules);
        EXPECT_EQ(testbridge::Current().alerts, c.alerts);
        host::CloseAllDocuments();
    }
}

class CompositePageTest : public BridgedLayoutTest {
protected:
    // The view is set after the base set-up, because set is still null before it.
    void SetUp() override
    {
        BridgedLayoutTest::SetUp();
        set->SetImportView(1);
    }
};

// Each page covers one state of its composite: none on page 1, a readable picture on page 2, a
// path that leads nowhere on page 3. The piPD flag says whether an item is already in the
// composite. It decides only on page 2: the flagged item of page 1 is still placed, and the
// unflagged one of page 3 is not.
TEST_F(CompositePageTest, ACompositePageTakesOnlyTheItemsItLacks)
{
    const std::string composite = PNG("composites/page2.png");
    nrcfix::File f = Issue(3, {{nrcfix::kDAd,
                                {Item(1, "Page 1", 30, 40, 130, 140, {Field::Bool(Tag("piPD"), true)}),
                                 Item(2, "In the composite", 30, 40, 130, 140, {Field::Bool(Tag("piPD"), true)}),
                                 Item(2, "Not in it", 30, 200, 130, 300, {Field::Bool(Tag("piPD"), false)}),
                                 Item(3, "Composite missing", 30, 40, 130, 140, {Field::Bool(Tag("piPD"), false)})}}});
    f.chunks[0].pages[1] = nrcfix::Page(2, "C", "2", "", composite);
    f.chunks[0].pages[2] = nrcfix::Page(3, "C", "3", "", "Server:Pages:nowhere.pdf");
    set->SetPlacePrefIndex(2);
    CommandHistory::Clear();
    ASSERT_EQ(ImportNRC(f), 0);
    // The composite is placed with the place index of composites, the set's restored after it.
    std::vector<std::string> steps;
    // Imports that follow each other directly are merged into one step, so the list shows where
    // the place settings change and not how many files were placed.
    for (const CommandRecord& r : CommandHistory::Records()) {
        if (r.commandClass == host::kPlacePrefsCmdBoss)
            steps.push_back("place settings");
        else if (r.commandClass == host::kImportFileCmdBoss && (steps.empty() || steps.back() != "import"))
            steps.push_back("import");
    }
    // The first change applies the set's settings, the second those for the composite, and the
    // third puts the set's back. The place index 2 read from the workspace below confirms that
    // last step.
    EXPECT_EQ(steps, (std::vector<std::string>{"place settings", "place settings", "import", "place settings"}));
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<IPlacePrefs> place(workspace, IPlacePrefs::kDefaultIID);
    ASSERT_TRUE(place);
    EXPECT_EQ(place->GetPlaceIndex(), 2);
    EXPECT_EQ(Named("Page 1").size(), 1u) << "a page without a composite takes all its items";
    EXPECT_TRUE(Named("In the composite").empty());
    EXPECT_EQ(Named("Not in it").size(), 1u);
    EXPECT_TRUE(Named("Composite missing").empty()) << "a page whose composite is missing has no status";
    // The composite fills page 2.
    std::vector<UIDRef> pages = Pages(doc);
    InterfacePtr<ILayerList> layers = Get<ILayerList>(doc);
    int32 composites = 0;
    // All layers are searched, so the test does not depend on which one receives the composite,
    // and a second copy on another layer would be noticed.
    for (int32 l = 0; l < layers->GetLayerCount(); ++l) {
        std::vector<UIDRef> items;
        Collect(PageLayer(pages[1], UIDRef(doc.GetDataBase(), layers->GetNthLayerUID(l))), items);
        for (const UIDRef& item : items)
            if (Get<IPageItem>(item)->GetPlacedFile().GetPath() == composite) ++composites;
    }
    EXPECT_EQ(composites, 1);
}

}  // namespace
