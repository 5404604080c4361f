// An export's styles made ready in a document: the colour group "Lumora" with the styles' and
// rules' swatches, the paragraph styles with their attributes and fonts, and the frame
// operations; the document saved, reopened and drawn.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/doctools/ITarnDocUtils.h"
#include "fixtures/LmrExportBuilder.h"
#include "host/DocTestSupport.h"
#include "host/document/IColorGroups.h"
#include "host/document/IFonts.h"
#include "host/document/ITextFramePrefs.h"
#include "jsonimport/model/LMRDocument.h"
#include "jsonimport/model/LMRRuleColorRegistry.h"
#include "jsonimport/styles/LMRColorGroup.h"
#include "jsonimport/styles/LMRNotesStyle.h"
#include "jsonimport/styles/LMRObjectStyle.h"
#include "jsonimport/importer/LMRFileImporter.h"
#include "jsonimport/styles/LMRStyleCreation.h"

using namespace doctest;
using lmrfix::json;
using lmrfix::With;

namespace {

// The flag keeps the literal from being translated, so names are looked up and compared exactly as
// written.
PMString Text(const char* s) { return PMString(s, PMString::kDontTranslateDuringCall); }

// Gives the tests a new document and an empty rule colour registry. Import then runs the steps of
// an import up to the styles and leaves the colour group in a member. The lookup helpers take a
// database, so the same question can be put to the test's document and to a reopened copy, where
// UIDs have to be looked up again by name.
class LmrStylesTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // The registry is static and outlives a test, so names registered by an earlier test would
        // otherwise still count as registered here.
        LMRRuleColorRegistry::Clear();
        ASSERT_EQ(tk->NewDocument(1, 12, PMRect(36, 36, 36, 36), PMRect(0, 0, 612, 792)), kSuccess);
        doc = tk->GetDocument();
        db = doc.GetDataBase();
        workspace = Get<IDocument>(doc)->GetDocWorkSpace();
        UIDRef layer;
        ASSERT_EQ(tk->GetDefaultLayer(&layer), kSuccess);
        tk->SetTargetLayer(layer);
    }

    // The model of the export with its styles, colour group and rule swatches made.
    std::unique_ptr<LMRDocument> Import(const json& e)
    {
        // The model has to be read first, because reading registers the rule names that
        // AssignRuleSwatches depends on. Styles come before rules, which puts the rule swatches at
        // the end of the group.
        auto model = std::make_unique<LMRDocument>(e);
        group = GetOrCreateLumoraColorGroup();
        CreateLMRStyles(model->GetPreferences().GetObjectStyles(), group);
        AssignRuleSwatches(*model->GetIssue(), group);
        return model;
    }
    // The reference points into the model and is valid only while that model lives. An index past
    // the last style throws from at().
    const LMRObjectStyle& Style(const LMRDocument& m, size_t i) { return *m.GetPreferences().GetObjectStyles().at(i); }

    PMString SwatchName(UID swatch) { return Get<ISwatch>({db, swatch})->GetName(); }
    std::vector<PMReal> Colour(UID swatch) { return Get<ISwatch>({db, swatch})->GetComponents(); }
    // Lists the names in the order the group holds its swatches, which the index checks rely on. A
    // group that is not found gives an empty list, so a comparison fails instead of reading
    // through an invalid UID.
    std::vector<PMString> GroupSwatchNames(IDataBase* in, const char* name)
    {
        UIDRef ws = Get<IDocument>({in, in->GetRootUID()})->GetDocWorkSpace();
        UID g = Get<IColorGroupList>(ws)->FindGroupByName(Text(name));
        std::vector<PMString> out;
        if (!g.IsValid()) return out;
        for (UID s : Get<IColorGroup>({in, g})->GetSwatches()) out.push_back(Get<ISwatch>({in, s})->GetName());
        return out;
    }
    UID ParaStyle(IDataBase* in, const char* name)
    {
        UIDRef ws = Get<IDocument>({in, in->GetRootUID()})->GetDocWorkSpace();
        return Get<IStyleGroupManager>(ws, host::IID_IPARASTYLEGROUP)->FindByName(Text(name));
    }
    // Answers whether the style carries the attribute at all; the value goes to whichever pointer
    // is given. Font and colour attributes hold a UID as a number, so callers cast it back with
    // UID(uint32(n)).
    bool Attr(IDataBase* in, UID style, ClassID cls, PMReal* number = nullptr, PMString* text = nullptr)
    {
        return Get<IStyleInfo>({in, style})->GetAttribute(cls, number, text);
    }

    Utils<ITarnDocUtils> tk;
    UIDRef doc, workspace;
    IDataBase* db = nullptr;
    UID group;
};

// Follows one style through its whole life: swatches, paragraph style, frames dressed with it, the
// saved file, the reopened document and the drawn proof.
TEST_F(LmrStylesTest, StylesAndColourGroupSurviveSaveAndReopenAndAreDrawn)
{
    json e = lmrfix::ValidExport();
    // No installed font is expected to have this name, which forces the missing font case checked
    // below.
    e = With(e, lmrfix::kStyle + "/fontname", "No Such Font Qzx");
    auto model = Import(e);
    ASSERT_TRUE(group.IsValid());
    const LMRObjectStyle& header = Style(*model, 0);

    // Six swatches per style (notes style first), then the rule's.
    std::vector<PMString> names = GroupSwatchNames(db, "Lumora");
    // Three styles with six swatches and one rule make 3 * 6 + 1 = 19. The second style therefore
    // fills places 6 to 11, and the rule has place 18.
    ASSERT_EQ(names.size(), 19u);
    EXPECT_EQ(names[0], Text("Notes Font"));
    EXPECT_EQ(names[6], Text("Header Font"));
    EXPECT_EQ(names[11], Text("Header Right"));
    EXPECT_EQ(names[18], Text("Red Rule"));
    EXPECT_EQ(SwatchName(header.GetSwatch(LMRStyleValues::kBack)), Text("Header Back"));
    EXPECT_EQ(Colour(header.GetSwatch(LMRStyleValues::kBack)), (std::vector<PMReal>{0, 0.1, 0.2, 0}));
    EXPECT_EQ(Get<ISwatch>({db, header.GetSwatch(LMRStyleValues::kBack)})->GetSpace(), kCMYKSpace);

    // The paragraph style with its attributes; the missing font kept by name.
    UID style = ParaStyle(db, "Header");
    ASSERT_TRUE(style.IsValid());
    PMReal n = 0;
    PMString t;
    // The value is compared only after the attribute was found; n keeps the number of the previous
    // check when a lookup fails.
    EXPECT_TRUE(Attr(db, style, host::kTextAttrAlignBoss, &n) && n == 2);
    EXPECT_TRUE(Attr(db, style, host::kTextAttrPointSizeBoss, &n) && n == 14);
    EXPECT_TRUE(Attr(db, style, host::kTextAttrLeadingBoss, &n) && n == 14);  // 9 + 3 + 2
    EXPECT_TRUE(Attr(db, style, host::kTextAttrFontStyleBoss, nullptr, &t) && t == Text("Bold"));
    EXPECT_TRUE(Attr(db, style, host::kTextAttrUnderlineBoss, &n) && n == 1);
    EXPECT_TRUE(Attr(db, style, host::kTextAttrKerningBoss, &n) && n == 10);
    EXPECT_TRUE(Attr(db, style, host::kTextAttrColorBoss, &n) && UID(uint32(n)) == header.GetSwatch(0));
    // This has to hold before going on, since n still contains the colour's UID and would be taken
    // for a font.
    ASSERT_TRUE(Attr(db, style, host::kTextAttrFontUIDBoss, &n));
    InterfacePtr<IPMFont> font = Get<IPMFont>({db, UID(uint32(n))});
    ASSERT_TRUE(font);
    EXPECT_EQ(font->GetFontName(), Text("No Such Font Qzx"));
    // The font object exists under the requested name although no font backs it, so the name is
    // not lost when the document is saved.
    EXPECT_TRUE(font->IsMissing());

    // A text frame dressed by the style; a frame with its side rules.
    UID story;
    UIDRef text = tk->CreateTextFrame(PMRect(50, 50, 250, 150), 0, &story);
    ASSERT_EQ(tk->InsertText(text, story, WideString(u"Autos")), kSuccess);
    EXPECT_EQ(header.ApplyToTextFrame(text), kSuccess);
    EXPECT_EQ(Get<ITextFramePrefs>(text)->GetVerticalJustification(), 1);
    EXPECT_TRUE(Get<ITextFramePrefs>(text)->GetOption(3));
    // The fill is a separate step from ApplyToTextFrame and is checked on its own.
    header.ApplyBackgroundFill(text);
    EXPECT_EQ(Get<IGraphicAttributes>(text)->GetFillSwatchUID(), header.GetSwatch(LMRStyleValues::kBack));
    // A style whose background is an empty list fills nothing.
    json clear = lmrfix::ValidExport();
    clear["objectstyles"][0]["background"] = json::array();
    // This second import goes into the same document while the first model is still alive, so the
    // header reference stays usable further down.
    std::unique_ptr<LMRDocument> clearModel = Import(clear);
    const LMRObjectStyle& unfilled = Style(*clearModel, 0);
    UID clearStory;
    UIDRef clearText = tk->CreateTextFrame(PMRect(50, 200, 250, 250), 0, &clearStory);
    // The fill is read before the call, so the check does not depend on which fill a new frame
    // starts with.
    const UID before = Get<IGraphicAttributes>(clearText)->GetFillSwatchUID();
    unfilled.ApplyBackgroundFill(clearText);
    EXPECT_EQ(Get<IGraphicAttributes>(clearText)->GetFillSwatchUID(), before);
    UIDRef box;
    ASSERT_EQ(tk->CreateRectangleFrame(0, PMRect(100, 300, 300, 400), &box), kSuccess);
    // The sides without a weight get no line, which leaves two rules for four sides, the top one
    // first.
    UIDList rules = header.CreateSideRules(UIDList(db), box, UIDRef(db, Get<IHierarchy>(box)->GetParentUID()));
    ASSERT_EQ(rules.Length(), 2);  // top 2 points, bottom 4 points
    // Both the box and the lines are converted to pasteboard coordinates, because their inner
    // coordinates need not share an origin.
    const PMRect boxBounds = Get<IGeometry>(box)->GetBoundingBox(Get<ITransform>(box)->GetInnerToPasteboardMatrix());
    auto lineY = [&](int32 k) {
        // One point is enough, as a horizontal line has the same height at both ends.
        PMPoint p = Get<IPageItem>(rules.GetRef(k))->GetPathPoints().at(0);
        return Get<ITransform>(rules.GetRef(k))->GetInnerToPasteboardMatrix().Apply(p).Y();
    };
    // A stroke is centred on its path, so the line is moved inwards by half its weight to stay
    // within the box: 2 / 2 = 1 below the top, and 4 / 2 = 2 above the bottom.
    EXPECT_DOUBLE_EQ(lineY(0), boxBounds.Top() + 1);
    EXPECT_DOUBLE_EQ(lineY(1), boxBounds.Bottom() - 2);
    EXPECT_EQ(Get<IGraphicAttributes>(rules.GetRef(1))->GetStrokeSwatchUID(), header.GetSwatch(LMRStyleValues::kBottom));
    EXPECT_EQ(Get<IGraphicAttributes>(rules.GetRef(0))->GetStrokeWeight(), 2);

    // Saved, reopened and saved again: the same bytes, the same group, styles and fonts.
    const std::string dir = TempFolder("lmr-styles");
    std::string error;
    ASSERT_TRUE(host::SaveDocument(db, dir + "/a.json", &error)) << error;
    IDataBase* opened = host::Documents::Open(dir + "/a.json", &error);
    ASSERT_TRUE(opened) << error;
    // Saving the reopened document shows whether loading dropped or reordered something that the
    // first file held.
    ASSERT_TRUE(host::SaveDocument(opened, dir + "/b.json", &error)) << error;
    auto read = [](const std::string& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    // Equal bytes cannot reveal data that neither file contains, so the group, style, font and
    // colour are also looked up in the reopened document.
    EXPECT_EQ(read(dir + "/a.json"), read(dir + "/b.json"));
    // The names were collected before the import with the empty background, so equality also shows
    // that this import added no swatch to the group.
    EXPECT_EQ(GroupSwatchNames(opened, "Lumora"), names);
    UID reopened = ParaStyle(opened, "Header");
    ASSERT_TRUE(reopened.IsValid());
    ASSERT_TRUE(Attr(opened, reopened, host::kTextAttrFontUIDBoss, &n));
    EXPECT_EQ(Get<IPMFont>({opened, UID(uint32(n))})->GetFontName(), Text("No Such Font Qzx"));
    // The colour is followed by its UID in the reopened database and identified by the swatch
    // name.
    ASSERT_TRUE(Attr(opened, reopened, host::kTextAttrColorBoss, &n));
    EXPECT_EQ(Get<ISwatch>({opened, UID(uint32(n))})->GetName(), Text("Header Font"));

    // The proof draws the text in the style's font, size and colour.
    ASSERT_TRUE(host::WriteSpreadProofs(opened, dir, "p", nullptr, &error)) << error;
    // The proof is made from the reopened document, so what is drawn has passed through the file.
    const std::string svg = read(dir + "/p-spread-1.svg");
    EXPECT_NE(svg.find("data-paragraph-style=\"Header\""), std::string::npos);
    // The missing font is still named first, with sans-serif as the fallback for a viewer that
    // lacks it.
    EXPECT_NE(svg.find("font-size=\"14\" font-family=\"No Such Font Qzx, sans-serif\" fill=\"#000000\">"),
              std::string::npos)
        << svg;
}

// Swatches and paragraph styles are matched by name: what exists under a name is taken as it is,
// and new values for it are not written over it.
TEST_F(LmrStylesTest, ASecondImportReusesGroupSwatchesAndStyles)
{
    auto first = Import(lmrfix::ValidExport());
    const UID firstGroup = group;
    const UID back = Style(*first, 0).GetSwatch(LMRStyleValues::kBack);
    // The first import ends here, but its swatches belong to the document, so the UIDs noted above
    // remain valid.
    first.reset();
    // Other colours and sizes under the same names change nothing made before.
    json e = With(lmrfix::ValidExport(), lmrfix::kStyle + "/background", {1, 1, 1, 1});
    e = With(e, lmrfix::kStyle + "/fontsize", 30.0);
    auto second = Import(e);
    EXPECT_EQ(group, firstGroup);
    // The same UID proves reuse. The colour check after it shows that the swatch was not repainted
    // with the new 1, 1, 1, 1.
    EXPECT_EQ(Style(*second, 0).GetSwatch(LMRStyleValues::kBack), back);
    EXPECT_EQ(Colour(back), (std::vector<PMReal>{0, 0.1, 0.2, 0}));
    EXPECT_EQ(GroupSwatchNames(db, "Lumora").size(), 19u);
    PMReal size = 0;
    EXPECT_TRUE(Attr(db, ParaStyle(db, "Header"), host::kTextAttrPointSizeBoss, &size));
    // The size stays at the first import's 14 although the second export asks for 30.
    EXPECT_EQ(size, 14);
}

TEST_F(LmrStylesTest, StyleValuesBecomeAttributes)
{
    // The field made tells whether the attribute must be present, and number is compared only
    // then. Leaving an attribute out differs from writing 0: size 0 and kerning 0 write nothing,
    // while alignment 7 is written as 0.
    struct Case {
        const char* name;
        const char* key;
        json value;
        ClassID attribute;
        bool made;
        PMReal number;
    } cases[] = {
        {"size given", "/fontsize", 9.5, host::kTextAttrPointSizeBoss, true, 9.5},
        {"size 0", "/fontsize", 0, host::kTextAttrPointSizeBoss, false, 0},
        {"negative size", "/fontsize", -4, host::kTextAttrPointSizeBoss, false, 0},
        {"size not a number", "/fontsize", "big", host::kTextAttrPointSizeBoss, false, 0},
        {"no line spacing, no leading", "/linespacing", 0, host::kTextAttrLeadingBoss, false, 0},
        {"alignment 7", "/alignment", 7, host::kTextAttrAlignBoss, true, 0},
        {"no underline", "/underline", false, host::kTextAttrUnderlineBoss, false, 0},
        {"kerning 0", "/kerning", 0, host::kTextAttrKerningBoss, false, 0},
    };
    for (const Case& c : cases) {
        LMRObjectStyle style;
        json s = lmrfix::ValidExport()["objectstyles"][0];
        // A name of its own for each case is needed, because a style that already exists under a
        // name is reused and would show the attributes of an earlier case.
        s["name"] = c.name;
        // The key loses its leading slash here, so "/fontsize" sets the member "fontsize".
        s[std::string(c.key).substr(1)] = c.value;
        style.ReadFromJson(LMRValue(s));
        style.CreateStyle();
        // No case expects -1, so an attribute reported as present without delivering a number
        // fails the comparison.
        PMReal n = -1;
        EXPECT_EQ(Attr(db, ParaStyle(db, c.name), c.attribute, &n), c.made) << c.name;
        if (c.made) {
            EXPECT_EQ(n, c.number) << c.name;
        }
    }
    // A style without a name makes no paragraph style.
    LMRObjectStyle unnamed;
    const json empty = json::object();
    unnamed.ReadFromJson(LMRValue(empty));
    // Counted just before the call, since the cases above have already added styles.
    const int32 count = Get<IStyleGroupManager>(workspace, host::IID_IPARASTYLEGROUP)->GetStyleCount();
    unnamed.CreateStyle();
    EXPECT_EQ(Get<IStyleGroupManager>(workspace, host::IID_IPARASTYLEGROUP)->GetStyleCount(), count);
}

// Covers the swatch functions directly, without creating styles, so the group holds only what this
// test puts into it.
TEST_F(LmrStylesTest, SwatchesOfColoursAndRules)
{
    group = GetOrCreateLumoraColorGroup();
    EXPECT_EQ(GetOrCreateLumoraColorGroup(), group);
    // No colour: the fixed "Black"; one component: the others count as 0; six: the first four.
    EXPECT_EQ(SwatchName(CreateSwatchInColorGroup(Text("empty"), {}, group)), Text("Black"));
    EXPECT_EQ(Colour(CreateSwatchInColorGroup(Text("one"), {0.5}, group)), (std::vector<PMReal>{0.5, 0, 0, 0}));
    EXPECT_EQ(Colour(CreateSwatchInColorGroup(Text("six"), {1, 2, 3, 4, 5, 6}, group)),
              (std::vector<PMReal>{1, 2, 3, 4}));
    // Without a valid group no swatch is returned, even though the colour itself is usable.
    EXPECT_FALSE(CreateSwatchInColorGroup(Text("no group"), {1}, kInvalidUID).IsValid());
    // A swatch that cannot be made answers 0 and stays out of the group.
    ErrorUtils::PMSetGlobalErrorCode(kFailure);
    EXPECT_FALSE(CreateSwatchInColorGroup(Text("refused"), {1, 0, 0, 0}, group).IsValid());
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    // The fixed "Black" answered for the empty colour is not added to the group, and neither are
    // the two refused swatches.
    EXPECT_EQ(GroupSwatchNames(db, "Lumora"), (std::vector<PMString>{Text("one"), Text("six")}));

    // Rules: only registered names; the first rule of a name fixes its colour.
    json e = lmrfix::ValidExport();
    // The copy keeps the first rule's name and differs in its id and one extended key, so both
    // rules ask for a swatch under the same name.
    json second = e["pages"][0]["placements"][2];
    second["id"] = "RULE:2";
    second["extendedkeys"][6] = "0.7";
    e["pages"][0]["placements"].push_back(second);
    LMRDocument model(e);
    AssignRuleSwatches(*model.GetIssue(), group);
    std::vector<LMRPlacement*> rules = LMRFileImporter::CollectRulePlacements(*model.GetIssue());
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_TRUE(rules[0]->GetRuleSwatch().IsValid());
    // The second rule finds the swatch made for the first by name and shares it.
    EXPECT_EQ(rules[1]->GetRuleSwatch(), rules[0]->GetRuleSwatch());
    EXPECT_EQ(Colour(rules[0]->GetRuleSwatch()).size(), 4u);
    // The colour and group are valid here; the missing registration alone causes the refusal.
    EXPECT_FALSE(FindOrCreateRuleSwatch({1, 0, 0, 0}, "Not Registered", group).IsValid());
}

// Oversized names, extreme numbers and values of the wrong type must neither stop the import nor
// produce a document that cannot be read back or drawn.
TEST_F(LmrStylesTest, HostileStylesGiveADocumentThatSavesAndReopens)
{
    json e = lmrfix::ValidExport();
    json& s = e["objectstyles"][0];
    s["name"] = std::string(20000, 'N');
    s["fontname"] = std::string(5000, 'F');
    // These values are finite, but two of them added give 2e308, beyond the largest double of
    // about 1.8e308, and become infinity.
    for (const char* key : {"fontsize", "ascender", "linespacing", "kerning", "spacebefore"}) s[key] = 1e308;
    s["descender"] = -1e308;
    s["fontcolor"] = {1e308, -1e308, "x"};
    s["background"] = {{1, 2}, 3};
    // The name is an array holding an object where a string is expected.
    e["objectstyles"][1]["name"] = json::array({json::object()});
    auto model = Import(e);
    const std::string dir = TempFolder("lmr-hostile-styles");
    std::string error;
    ASSERT_TRUE(host::SaveDocument(db, dir + "/a.json", &error)) << error;
    IDataBase* opened = host::Documents::Open(dir + "/a.json", &error);
    ASSERT_TRUE(opened) << error;
    // The whole documents are compared, so a change to one of the extreme values on its way
    // through the file would show.
    EXPECT_EQ(host::DocumentToJSON(opened), host::DocumentToJSON(db));
    PMReal leading = 0;
    EXPECT_FALSE(Attr(opened, ParaStyle(opened, std::string(20000, 'N').c_str()), host::kTextAttrLeadingBoss, &leading))
        << "huge sizes that add up to no number make no leading";
    ASSERT_TRUE(host::WriteSpreadProofs(opened, dir, "p", nullptr, &error)) << error;
}

// The notes style is one shared object that outlives the model, while its UIDs have meaning only
// in the document they came from. Ending the import has to remove these and keep the plain values.
TEST_F(LmrStylesTest, NotesStyleKeepsNothingOfTheDocumentAfterTheImport)
{
    auto model = Import(lmrfix::ValidExport());
    LMRObjectStyle* notes = LMRNotesStyle::Get();
    ASSERT_TRUE(notes);
    // These checks make sure there is something to clear; without them the empty results below
    // would prove nothing.
    ASSERT_TRUE(notes->GetSwatch(LMRStyleValues::kFont).IsValid());
    ASSERT_TRUE(notes->GetFont().IsValid());
    ASSERT_GT(notes->GetTextAttributes().CountBosses(), 0);
    model.reset();  // the import ends
    // The same object must come back, so the checks below look at the style that was filled above
    // and not at a new one.
    ASSERT_EQ(LMRNotesStyle::Get(), notes);
    for (int i = 0; i < LMRStyleValues::kColorCount; ++i) EXPECT_FALSE(notes->GetSwatch(i).IsValid()) << i;
    EXPECT_FALSE(notes->GetFont().IsValid());
    EXPECT_EQ(notes->GetTextAttributes().CountBosses(), 0);
    EXPECT_EQ(notes->GetParagraphAttributes().CountBosses(), 0);
    EXPECT_EQ(notes->GetValues().name, "Notes");  // the style itself stays for the next import
}

}  // namespace
