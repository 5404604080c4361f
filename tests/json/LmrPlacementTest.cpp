// Page placement of JSON imports: text items and content text, header kinds and numbers,
// wide ads clipped to the page, groups, and the info box's fields.
#include "tests/json/LmrImportFixture.h"

#include <algorithm>

#include "host/document/TextFilter.h"

using namespace lmrimport;
using namespace doctest;
using lmrfix::Item;
using lmrfix::With;

namespace {

// Keeps the matching items in the order Items lists them; tests that read results by index, such
// as the first and second header, rely on that order.
std::vector<json> Where(const std::vector<json>& items, const std::function<bool(const json&)>& test)
{
    std::vector<json> out;
    std::copy_if(items.begin(), items.end(), std::back_inserter(out), test);
    return out;
}

// The export with the ad alone on its page (no header, rule or group), with a notes text.
json AdAlone()
{
    json e = lmrfix::ValidExport();
    // The one-element array is built from a copy of the ad before the assignment replaces the list
    // it was read from, so reading and writing the same path is sound.
    e["pages"][0]["placements"] = json::array({e["pages"][0]["placements"][0]});
    e["manifest"][0]["contents"]["notes"] = Item("notes", 1, "Call the client");
    return e;
}

TEST_F(LmrImportTest, TextItemsGoOnTheEditorialLayerByTheExportsSetting)
{
    struct Case {
        int setting;
        bool artwork;
        bool textItem;
    };
    // Setting 1 gives a text item whether or not the artwork exists, and setting 2 only when it is
    // missing. Settings 0 and 3 give none; their artwork is missing too, so an absent file alone
    // does not bring the text item in.
    const Case cases[] = {{1, true, true}, {1, false, true}, {2, true, false}, {2, false, true}, {0, false, false},
                          {3, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << (c.artwork ? ", artwork" : ", no artwork"));
        json e = With(AdAlone(), "/plexasetting", c.setting);
        e["manifest"][0]["location"]["exportedFileName"] = c.artwork ? PNG("acme.png") : "/no/such/acme.png";
        ASSERT_EQ(Import(e), 0);
        const std::vector<json> items = Items(Saved());
        const auto texts = Where(items, [](const json& i) { return Text(i) == "Call the client"; });
        // A failed ASSERT leaves the whole test, which guards the indexing of texts[0] below. The
        // count is 1 or 0, so a duplicate text item fails as well as a lost one.
        ASSERT_EQ(texts.size(), c.textItem ? 1u : 0u);
        if (c.textItem) {
            EXPECT_EQ(texts[0]["layerName"], "Editorial");
            EXPECT_TRUE(texts[0]["labels"].empty()) << "no labels, info box or group";
            EXPECT_EQ(texts[0]["group"], 0);
            // The notes style's insets: 0.2 and 0.4 of the width, 0.1 and 0.3 of the height.
            EXPECT_EQ(texts[0]["pageBounds"], json({27 + 0.2 * 318, 63 + 0.1 * 162, 345 - 0.4 * 318, 225 - 0.3 * 162}));
        }
        // The ad's info box lands on the layer of info boxes all the same.
        const auto boxes = Where(items, [](const json& i) { return i["kind"] == "textFrame" && i["labels"].value("VTRID", "") == "AD1"; });
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0]["layerName"], "Info Boxes");
        host::CloseAllDocuments();
    }
}

// Setting 1 puts a text item and an info box on the page for the same ad. The box must move to
// "Ads" while the text item stays on "Editorial", so the layer choice for one must not leak into
// the other.
TEST_F(LmrImportTest, AnInfoBoxOnTheAdLayerFollowsItsAdNotTheTextItem)
{
    Utils<IImportFacade>()->SetKLVInfoBoxOnAdLayer(1);
    set->SetGroupInfoBox(kFalse);
    ASSERT_EQ(Import(With(AdAlone(), "/plexasetting", 1)), 0);
    const std::vector<json> items = Items(Saved());
    const auto boxes = Where(items, [](const json& i) { return i["kind"] == "textFrame" && i["labels"].value("VTRID", "") == "AD1"; });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0]["layerName"], "Ads");
    EXPECT_EQ(Where(items, [](const json& i) { return Text(i) == "Call the client" && i["layerName"] == "Editorial"; }).size(), 1u);
}

TEST_F(LmrImportTest, APlaceableWithContentTextGetsATextFrameWithItsLabelsAndInfoBox)
{
    // Through the host's text filter, or as plain text on a host without it: never lost.
    for (const bool filter : {true, false}) {
        SCOPED_TRACE(filter ? "with the text filter" : "without the text filter");
        host::SetTextFilterInstalled(filter);
        json e = lmrfix::ValidExport();
        // The two lines are searched for separately further down, so the test does not depend on
        // how the line break is stored in the frame.
        e["manifest"][1]["contents"]["content"]["value"] = "Closed Monday\nOpen Tuesday";
        // The ad's placement is copied and then given its own id and place id, so everything else
        // about it, such as its rectangle, matches the ad's.
        json text = e["pages"][0]["placements"][0];
        text["id"] = "PG2,TX1,1";
        text["placeid"] = "TX1";
        e["pages"][1]["placements"] = json::array({text});
        ASSERT_EQ(Import(e), 0);
        const std::vector<json> items = Items(Saved());
        // VTRID alone would not single out the content frame, since an info box carries it too;
        // requiring VTRName as well does.
        const auto frames = Where(items, [](const json& i) { return i["labels"].value("VTRID", "") == "TX1" && i["labels"].contains("VTRName"); });
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0]["kind"], "textFrame");
        EXPECT_NE(Text(frames[0]).find("Closed Monday"), std::string::npos) << Text(frames[0]);
        EXPECT_NE(Text(frames[0]).find("Open Tuesday"), std::string::npos) << Text(frames[0]);
        // Pages count from zero: the placement was put under pages[1].
        EXPECT_EQ(frames[0]["page"], 1);
        EXPECT_EQ(frames[0]["labels"]["VTRName"], "Notice");
        EXPECT_EQ(Where(items, [](const json& i) { return i["kind"] == "frame" && i["labels"].value("VTRID", "") == "TX1"; }).size(), 0u)
            << "no empty frame besides";
        host::CloseAllDocuments();
    }
    // The last pass leaves the filter uninstalled, and the switch belongs to the host rather than
    // to a document, so it is put back for tests that run later in the same process.
    host::SetTextFilterInstalled(true);
}

TEST_F(LmrImportTest, HeadersByContentTypeNumberedOverTheImport)
{
    const std::string image = PNG("autos.png");
    struct Case {
        int contentType;
        bool imageThere;
        bool imagePlaced, textFrame;
    };
    // Type 0 shows only text even when the image exists, type 1 only the image, and type 2 both. A
    // missing image is not replaced by text: type 1 then has neither, yet its labelled frame is
    // still expected.
    const Case cases[] = {{0, true, false, true}, {1, true, true, false}, {1, false, false, false}, {2, true, true, true},
                          {2, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "content type " << c.contentType << (c.imageThere ? "" : ", image missing"));
        json e = lmrfix::ValidExport();
        json header = e["pages"][0]["placements"][1];
        header.erase("remountURL");
        header["contenttype"] = c.contentType;
        header["headerpath"] = c.imageThere ? image : "/no/such/autos.png";
        // The second header shares the first one's type and image and differs in id, text and
        // location, so a mix-up between the two shows in the numbers or the text.
        json second = header;
        second["id"] = "HEADER:C1:2";
        second["headertext"] = "MORE AUTOS";
        second["location"] = json::array({{36, 400}, {300, 50}});
        e["pages"][0]["placements"] = json::array({header, second});
        ASSERT_EQ(Import(e), 0);
        const std::vector<json> items = Items(Saved());
        const auto frames = Where(items, [](const json& i) { return i["labels"].value("VTRHeader", "") == "HEADER"; });
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0]["labels"]["VTRAdNumber"], "HD0001") << "numbers start again with every import";
        EXPECT_EQ(frames[1]["labels"]["VTRAdNumber"], "HD0002");
        EXPECT_EQ(frames[0].contains("content"), c.imagePlaced);
        const auto texts = Where(items, [](const json& i) { return Text(i) == "AUTOS" || Text(i) == "MORE AUTOS"; });
        ASSERT_EQ(texts.size(), c.textFrame ? 2u : 0u);
        if (c.textFrame) {
            EXPECT_EQ(Text(texts[1]), "MORE AUTOS") << "each header shows its own placement's text";
            EXPECT_EQ(texts[0]["group"], frames[0]["group"]);
            // Without this check the comparison above would also pass if both items were
            // ungrouped, because 0 means no group.
            EXPECT_NE(texts[0]["group"], 0);
        }
        host::CloseAllDocuments();
    }
}

TEST_F(LmrImportTest, AWideAdIsClippedToItsPage)
{
    struct Case {
        const char* what;
        json imagerect;
        bool bleed;
        json bounds;
    };
    // Rectangles are given as origin and size. The first runs from 600 to 600 + 320 = 920 and is
    // cut at the page edge, 900; the second runs from -10 to 910 and is cut at both edges. With
    // bleed the limits widen to -6 and 909, so 910 still loses one point. Top and bottom stay at
    // 72 and 72 + 144 = 216.
    const Case cases[] = {
        {"past the right edge", json::array({{600, 72}, {320, 144}}), false, json({600.0, 72.0, 900.0, 216.0})},
        {"before the left edge", json::array({{-10, 72}, {920, 144}}), false, json({0.0, 72.0, 900.0, 216.0})},
        // Bleeds: 6 points outside (given), 9 inside (the export's bleed amount).
        {"bleeding past the right edge", json::array({{600, 72}, {320, 144}}), true, json({600.0, 72.0, 909.0, 216.0})},
        {"bleeding before the left edge", json::array({{-10, 72}, {920, 144}}), true, json({-6.0, 72.0, 909.0, 216.0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json e = AdAlone();
        e["pages"][0]["placements"][0]["imagerect"] = c.imagerect;
        // Both rectangles are equal, so the bleeding and plain cases start from the same geometry
        // and only the clipping limits differ.
        e["pages"][0]["placements"][0]["bleedrect"] = c.imagerect;
        // The ad's own width exceeds the 900-point page in every case, even where the placed
        // rectangle is only 320 wide.
        e["manifest"][0]["contents"]["width"] = Item("width", 2, 920);
        e["manifest"][0]["contents"]["isbleed"] = Item("isbleed", 4, c.bleed);
        ASSERT_EQ(Import(e), 0);
        // A double truck: its ID under its own label.
        const auto ads = Where(Items(Saved()), [](const json& i) { return i["labels"].value("VTRDblTrkID", "") == "AD1"; });
        ASSERT_EQ(ads.size(), 1u);
        EXPECT_EQ(ads[0]["pageBounds"], c.bounds);
        host::CloseAllDocuments();
    }
}

TEST_F(LmrImportTest, GroupsHoldDistinctPlacedFramesOnlyTwoOrMore)
{
    // Info boxes are switched off for linked and unlinked ads so that the counts below come only
    // from the group's keys and the rule's group name.
    set->SetInfoBoxForLinked(kFalse);
    set->SetInfoBoxForUnlinked(kFalse);
    struct Case {
        const char* what;
        json keys;
        const char* ruleGroupName;
        size_t groups, grouped;
    };
    // Grouped counts members, not groups. An ad named twice is one distinct frame, and an unknown
    // key leaves only the rule, so neither reaches the minimum of two. When keys and rule name
    // both join the ad and rule, the result is still one group of two. The last case checks that
    // an empty group name does not match the header's empty place id.
    const Case cases[] = {
        {"the ad and its rule", json({"P1,AD1,1", "RULE:1"}), "none", 1, 2},
        {"the ad named twice, alone", json({"P1,AD1,1", "P1,AD1,1"}), "none", 0, 0},
        {"a key that names nothing", json({"nothing", "RULE:1"}), "none", 0, 0},
        {"a rule with the ad's place id", json::array(), "AD1", 1, 2},
        {"both: the ad grouped once", json({"P1,AD1,1", "RULE:1"}), "AD1", 1, 2},
        {"a rule without a group name, beside a header", json::array(), "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json e = lmrfix::ValidExport();
        json& placements = e["pages"][0]["placements"];
        // The header (place id "") gets no side rules and so no group of its own.
        json header = placements[1];
        header["objectstyleid"] = "none";
        // Erasing the header moves the rule to index 1 and the group to index 2, which the next
        // two lines depend on. The header therefore goes back at the end, after those edits.
        placements.erase(1);
        placements[1]["extendedkeys"][2] = c.ruleGroupName;
        placements[2]["extendedkeys"] = c.keys;
        placements.push_back(header);
        ASSERT_EQ(Import(e), 0);
        const std::vector<json> items = Items(Saved());
        const auto groups = Where(items, [](const json& i) { return i["kind"] == "group"; });
        // A group item must itself report 0 here, as the expected count of 2 is used up by the ad
        // and its rule.
        const auto grouped = Where(items, [](const json& i) { return i["group"] != 0; });
        EXPECT_EQ(groups.size(), c.groups);
        EXPECT_EQ(grouped.size(), c.grouped);
        host::CloseAllDocuments();
    }
}

TEST_F(LmrImportTest, AnEmptyFieldOfAPlaceableDropsItsSeparator)
{
    json e = AdAlone();
    // One field is absent and another is present but empty; both must vanish together with their
    // separators.
    e["manifest"][0]["contents"].erase("name");  // the first field of the box
    e["manifest"][0]["contents"]["adnumber"] = Item("adnumber", 1, "");
    ASSERT_EQ(Import(e), 0);
    const auto boxes = Where(Items(Saved()), [](const json& i) { return i["kind"] == "textFrame" && i["labels"].value("VTRID", "") == "AD1"; });
    ASSERT_EQ(boxes.size(), 1u);
    const std::string text = Text(boxes[0]);
    EXPECT_FALSE(text.empty());
    // Searching backwards from position 0 can only match at the very start, so this means the text
    // does not begin with a separator. The next two checks cover two separators with nothing
    // between them and a trailing one.
    EXPECT_NE(text.rfind(" / ", 0), 0u) << text;
    EXPECT_EQ(text.find(" /  / "), std::string::npos) << text;
    EXPECT_NE(text.substr(text.size() - 3), " / ") << text;
}

}  // namespace
