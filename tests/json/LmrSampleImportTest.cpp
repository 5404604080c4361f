// The sample export of samples/ imported into a new document, its artwork found through the
// sample's network settings.
#include "tests/json/LmrImportFixture.h"

#include <fstream>
#include <map>
#include <sstream>

#include "host/platform/PlatformSettings.h"

using namespace lmrimport;

namespace {

class LmrSampleImportTest : public LmrImportTest {
protected:
    void TearDown() override
    {
        // The sample's network settings go with the test.
        doctest::WriteFile(folder + "/no-settings.json", "{}");
        std::string error;
        EXPECT_TRUE(Platform::LoadSettings(IDFile(folder + "/no-settings.json"), &error)) << error;
        LmrImportTest::TearDown();
    }
};

TEST_F(LmrSampleImportTest, TheSampleExportOpensPageByPage)
{
    std::string error;
    ASSERT_TRUE(Platform::LoadSettings(IDFile(PLEXA_SAMPLE_BUILD_DIR "/network-settings.json"), &error)) << error;
    std::ifstream in(PLEXA_SAMPLES_DIR "/courier-export.klvx");
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_EQ(ImportText(text.str(), "courier-export.klvx"), 0);
    const json saved = Saved();

    // Two column models: six columns on the A pages, five on the C pages.
    std::vector<int> columns;
    std::vector<std::string> folios;
    for (const json& spread : saved["spreads"])
        for (const json& page : spread["pages"]) {
            columns.push_back(page["columns"]["count"].get<int>());
            folios.push_back(page["pluginData"]["0x44408"].get<std::string>());
        }
    EXPECT_EQ(columns, (std::vector<int>{6, 6, 5, 5}));
    EXPECT_EQ(folios, (std::vector<std::string>{"A1", "A2", "C1", "C2"}));

    std::map<int, std::string> styles;  // paragraph style index -> name
    for (size_t i = 0; i < saved["paragraphStyles"].size(); ++i) styles[int(i)] = saved["paragraphStyles"][i]["name"];
    const std::vector<json> items = Items(saved);
    auto labelled = [&](const char* key, const char* value) {
        for (const json& i : items)
            if (i["labels"].value(key, "") == value) return i;
        return json();
    };
    auto textOf = [&](int group) {
        for (const json& i : items)
            if (i["group"] == group && i["kind"] == "textFrame") return i;
        return json();
    };

    // Headers numbered in page order, each a group with its text in its style; the homes
    // header shows its image.
    const json autos = labelled("VTRAdNumber", "HD0001"), used = labelled("VTRAdNumber", "HD0002"),
               homes = labelled("VTRAdNumber", "HD0003");
    ASSERT_FALSE(autos.is_null());
    ASSERT_FALSE(used.is_null());
    ASSERT_FALSE(homes.is_null());
    EXPECT_EQ(autos["labels"]["VTRID"], "HEADER:AUTO");
    EXPECT_EQ(autos["page"], 2);
    EXPECT_EQ(Text(textOf(autos["group"])), "AUTOMOTIVE");
    EXPECT_EQ(styles[textOf(autos["group"])["story"]["runs"][0]["paragraphStyle"]], "Class Header");
    EXPECT_EQ(Text(textOf(used["group"])), "Used Cars");
    EXPECT_EQ(styles[textOf(used["group"])["story"]["runs"][0]["paragraphStyle"]], "Subclass Header");
    EXPECT_TRUE(homes.contains("content")) << "the header image";
    EXPECT_EQ(homes["page"], 3);

    // Rules with their strokes and colours; the red rule goes with its ad.
    const json red = labelled("VTRID", "RULE:A2-1"), blue = labelled("VTRID", "RULE:C1-1");
    ASSERT_FALSE(red.is_null());
    ASSERT_FALSE(blue.is_null());
    EXPECT_EQ(red["labels"]["VTRName"], "Courier Red");
    EXPECT_EQ(red["strokeWeight"], 2.0);
    EXPECT_EQ(red["lineEnd"], 1);
    EXPECT_NE(red["stroke"], blue["stroke"]) << "each colour its swatch";
    const json cinema = labelled("VTRID", "AD1005");
    ASSERT_FALSE(cinema.is_null());
    auto outermost = [&](json i) {
        while (i["group"] != 0)
            for (const json& g : items)
                if (g["id"] == i["group"]) {
                    i = g;
                    break;
                }
        return i["id"];
    };
    EXPECT_EQ(outermost(red), outermost(cinema));
    EXPECT_NE(outermost(labelled("VTRID", "RULE:C1-2")), outermost(autos)) << "a rule without a name stays apart";

    // Ads: artwork found, missing and none; a text notice; the info boxes and page headers.
    int artwork = 0, empty = 0, boxes = 0, notes = 0;
    for (const json& i : items) {
        if (i["kind"] == "frame" && i["labels"].contains("VTRAdNumber") && i["labels"]["VTRHeader"] == "")
            ++(i.contains("content") ? artwork : empty);
        if (i["kind"] == "textFrame" && i["layerName"] == "Info Boxes" && i["labels"].size() == 1) ++boxes;
        if (i["layerName"] == "Labels" && Text(i).find(": ") != std::string::npos) ++notes;
    }
    EXPECT_EQ(artwork, 5);
    EXPECT_EQ(empty, 2);
    EXPECT_EQ(boxes, 8);
    EXPECT_EQ(notes, 2) << "the pages with notes";
    EXPECT_NE(Text(labelled("VTRAdNumber", "24-2002")).find("Lakeshore City Hall"), std::string::npos);
}

}  // namespace
