// Colour groups, fonts and text-frame settings of a document: their changes, their saved form
// and damaged saved forms.
#include <functional>

#include <nlohmann/json.hpp>

#include "DocTestSupport.h"
#include "host/document/IColorGroups.h"
#include "host/document/IFonts.h"
#include "host/document/ITextFramePrefs.h"

using namespace doctest;
using json = nlohmann::ordered_json;

namespace {

PMString Text(const char* s) { return PMString(s, PMString::kDontTranslateDuringCall); }

class DocColorGroupsTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc = NewDocument();
        db = doc.GetDataBase();
        workspace = Get<IDocument>(doc)->GetDocWorkSpace();
    }
    // Builds a CMYK colour as a rendering object first, then asks the swatch utility to add it to
    // the document. The result is an invalid UID when the name is already taken, so callers can
    // test for a refusal.
    UID NewSwatch(const char* name, std::vector<PMReal> cmyk)
    {
        InterfacePtr<IRenderingObject> r(static_cast<IRenderingObject*>(
            Utils<IRenderingObjectUtils>()->CreateRenderingObject(host::kColorRenderingBoss, host::IID_IRENDERINGOBJECT)));
        r->SetSwatchName(Text(name));
        InterfacePtr<IColorData>(r, host::IID_ICOLORDATA)->SetColorData(kCMYKSpace, cmyk);
        return Utils<ISwatchUtils>()->CreateNewSwatch(r, db, host::kColorRenderingBoss, PMString());
    }

    UIDRef doc, workspace;
    IDataBase* db = nullptr;
};

TEST_F(DocColorGroupsTest, GroupsTakeTheirDocumentsSwatchesAndUndo)
{
    Utils<IColorGroupUtils> groups;
    // Taken before the first change, as the baseline that the undo loop below has to return to.
    const std::string plain = host::DocumentToJSON(db);
    UID group = groups->CreateColorGroup(workspace, Text("Brand"), -1);
    ASSERT_TRUE(group.IsValid());
    // A group needs a name of its own: a second "Brand" and an empty name both give an invalid
    // UID.
    EXPECT_FALSE(groups->CreateColorGroup(workspace, Text("Brand"), -1).IsValid());
    EXPECT_FALSE(groups->CreateColorGroup(workspace, PMString(), -1).IsValid());
    const UID red = NewSwatch("Red", {0, 1, 1, 0});
    ASSERT_TRUE(red.IsValid());
    EXPECT_FALSE(NewSwatch("Red", {1, 1, 1, 1}).IsValid()) << "a taken name";
    // Clears whatever the refused calls may have left in the global error code, so that the
    // results below depend on their own calls.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(groups->AddSwatchToGroup(red, {db, group}, -1), kSuccess);
    // Adding a member again reports success yet changes nothing: the list checked below still
    // holds red once.
    EXPECT_EQ(groups->AddSwatchToGroup(red, {db, group}, -1), kSuccess);
    EXPECT_EQ(groups->AddSwatchToGroup(kInvalidUID, {db, group}, -1), kFailure);
    // The group's own UID is valid in this database but names no swatch, so testing for a valid
    // UID alone would let it through.
    EXPECT_EQ(groups->AddSwatchToGroup(group, {db, group}, 0), kFailure) << "no swatch";
    EXPECT_EQ(Get<IColorGroup>({db, group})->GetSwatches(), std::vector<UID>{red});

    // Each change is a step of its own: taking them back leaves the document as it was.
    while (host::Undo(db)) {
    }
    EXPECT_EQ(Get<IColorGroupList>(workspace)->GetGroupCount(), 0);
    // Comparing the whole saved text also catches a leftover swatch, which the group count would
    // miss.
    EXPECT_EQ(host::DocumentToJSON(db), plain);
    // With no groups or fonts, the saved form leaves the key out rather than writing an empty
    // list.
    EXPECT_EQ(plain.find("colorGroups"), std::string::npos);
    EXPECT_EQ(plain.find("fonts"), std::string::npos);
}

TEST_F(DocColorGroupsTest, DamagedSavedFormsAreRefused)
{
    UID group = Utils<IColorGroupUtils>()->CreateColorGroup(workspace, Text("Brand"), -1);
    Utils<IColorGroupUtils>()->AddSwatchToGroup(NewSwatch("Red", {0, 1, 1, 0}), {db, group}, -1);
    InterfacePtr<IPMFont> font(Get<IFontMgr>(workspace)->QueryFont(Text("Serif Bold"), 0, 0, 0));
    const UID fontUID = Get<IDocFontList>(workspace)->AddFont(font, 1);
    EXPECT_EQ(Get<IDocFontList>(workspace)->AddFont(font, 1), fontUID) << "a font is listed once";
    UIDRef text = NewFrame(Pages(doc)[0], DefaultLayer(doc), PMRect(10, 10, 200, 100), kTextFrameShape);
    InsertText(StoryOf(text), 0, "Text");
    InterfacePtr<ITextAttrValue> attr(CreateObject2<ITextAttrValue>(host::kTextAttrFontUIDBoss, host::IID_ITEXTATTRUID));
    // In memory the attribute holds the font's UID. The saved form holds a position in the fonts
    // list instead, which is why the check further down expects 0.
    attr->SetNumber(fontUID.Get());
    AttributeBossList attrs;
    attrs.ApplyAttribute(attr);
    // Just the first two of the four characters get the font, so it lands in the story's first
    // run.
    InterfacePtr<ICommand> format(Utils<ITextAttrUtils>()->BuildApplyTextAttrCmd(StoryOf(text), 0, 2, attrs));
    ASSERT_EQ(Process(format), kSuccess);
    InterfacePtr<ICommand> vj(CmdUtils::CreateCommand(host::kVerticalJustificationCmdBoss));
    InterfacePtr<IIntData>(vj, host::IID_IINTDATA_VERTICALJUSTIFICATION)->Set(2);
    vj->SetItemList(UIDList(text));
    ASSERT_EQ(Process(vj), kSuccess);
    // Options are saved as bits: option 1 becomes 1 << 1 = 2, the value checked below. Option 4
    // would be 1 << 4 = 16, the value that the last damage case writes and that opening refuses.
    EXPECT_TRUE(Get<ITextFramePrefs>(text)->SetOption(1, kTrue));
    EXPECT_FALSE(Get<ITextFramePrefs>(text)->SetOption(4, kTrue));

    const json good = json::parse(host::DocumentToJSON(db));
    const json& item = good["spreads"][0]["items"][0];
    // These checks also prove paths that the damage functions use. Writing through a mistyped key
    // would merely add a new entry to the JSON.
    ASSERT_EQ(item["verticalJustification"], 2);
    ASSERT_EQ(item["textFrameFlags"], 2);
    ASSERT_EQ(item["story"]["runs"][0]["attributes"]["0x1B2B"], 0);
    const std::string dir = TempFolder("groups");
    WriteFile(dir + "/good.json", good.dump(2));
    std::string error;
    // The undamaged file has to open first; otherwise the refusals below could have a cause other
    // than the damage.
    ASSERT_TRUE(host::Documents::Open(dir + "/good.json", &error)) << error;

    struct Case {
        const char* name;
        std::function<void(json&)> damage;
    } cases[] = {
        {"group swatch out of range", [](json& j) { j["colorGroups"][0]["swatches"][0] = 99; }},
        {"group swatch twice", [](json& j) { j["colorGroups"][0]["swatches"].push_back(j["colorGroups"][0]["swatches"][0]); }},
        {"group without a name", [](json& j) { j["colorGroups"][0]["name"] = ""; }},
        {"groups not a list", [](json& j) { j["colorGroups"] = 5; }},
        {"font without a name", [](json& j) { j["fonts"][0]["name"] = ""; }},
        {"font index out of range", [](json& j) { j["spreads"][0]["items"][0]["story"]["runs"][0]["attributes"]["0x1B2B"] = 3; }},
        {"font index a text", [](json& j) { j["spreads"][0]["items"][0]["story"]["runs"][0]["attributes"]["0x1B2B"] = "x"; }},
        {"justification 7", [](json& j) { j["spreads"][0]["items"][0]["verticalJustification"] = 7; }},
        {"flags beyond four", [](json& j) { j["spreads"][0]["items"][0]["textFrameFlags"] = 16; }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one damage from hiding another.
        json j = good;
        c.damage(j);
        WriteFile(dir + "/damaged.json", j.dump(2));
        EXPECT_EQ(host::Documents::Open(dir + "/damaged.json", &error), nullptr) << c.name;
    }
}

}  // namespace
