// The LMR export model read from the fixture: every key, each optional key's fallback, each
// required key's guard and the stopping rule of each list.
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/LmrExportBuilder.h"
#include "jsonimport/model/LMRClassification.h"
#include "jsonimport/model/LMRDocument.h"
#include "jsonimport/model/LMRRuleColorRegistry.h"
#include "jsonimport/styles/LMRNotesStyle.h"
#include "jsonimport/styles/LMRObjectStyle.h"

using lmrfix::json;
using lmrfix::With;
using lmrfix::Without;

namespace {
// at() throws on a list that is too short, so a changed fixture shows up as a failed test and not
// as a read past the end. The reference belongs to the document and lasts as long as it does; the
// document must have an issue.
const LMRPage& Page(const LMRDocument& d, size_t i) { return *d.GetIssue()->GetPages().at(i); }
// Looks on the first page, where index 0 is the ad, 1 the header and 2 the rule. Group placements
// sit in a list of their own and do not shift these indexes.
const LMRPlacement& Placement(const LMRDocument& d, size_t i) { return *Page(d, 0).GetPlacements().at(i); }
// Index 0 is the ad with its art file and index 1 the text item; the key cases below rely on this
// order.
const LMRPlaceable& Placeable(const LMRDocument& d, size_t i) { return *d.GetIssue()->GetManifest().at(i); }
}  // namespace

// One pass over an unchanged export. The ASSERT lines guard sizes and pointers that later lines
// index or dereference, so a short list ends the test there.
TEST(LmrModel, ReadsEveryKeyOfTheExport)
{
    // The registry is static and outlives a document. Without this, a colour left by an earlier
    // test would satisfy the "Red Rule" check further down.
    LMRRuleColorRegistry::Clear();
    LMRDocument doc(lmrfix::ValidExport());
    ASSERT_TRUE(doc.IsValid());
    const LMRPreferences& prefs = doc.GetPreferences();
    EXPECT_TRUE(prefs.IsValid());
    EXPECT_EQ(prefs.FindName(LMRPreferences::kProperties, "customer"), "Customer");
    EXPECT_EQ(prefs.FindName(LMRPreferences::kSections, "S2"), "Sports");
    EXPECT_EQ(prefs.FindName(LMRPreferences::kZones, "Z1"), "North");
    EXPECT_EQ(prefs.FindName(LMRPreferences::kMarkets, "M1"), "Metro");
    EXPECT_EQ(prefs.FindName(LMRPreferences::kProducts, "P1"), "Daily");
    EXPECT_EQ(prefs.FindName(LMRPreferences::kTypes, "T1"), "Display");
    // An id that is not in the list gives an empty name, with no error.
    EXPECT_EQ(prefs.FindName(LMRPreferences::kTypes, "T9"), "");
    // Asked of the class and not of prefs: the version is static state, not tied to one document.
    EXPECT_EQ(LMRPreferences::GetClassificationsVersion(), 1);
    EXPECT_EQ(prefs.GetImageFitting(), 3);
    EXPECT_EQ(prefs.GetBleedKind(), 1);
    EXPECT_EQ(prefs.GetBleedAmount(), 9.0);
    EXPECT_EQ(prefs.GetPlexaSetting(), 2);
    EXPECT_EQ(prefs.GetPrecision(), 3);
    // The precision of 3 goes into the format, which FormatNumber then applies: 12.5 becomes
    // "12.500".
    EXPECT_EQ(prefs.GetNumberFormat(), "%.3f");
    EXPECT_EQ(prefs.FormatNumber(12.5), "12.500");

    ASSERT_EQ(prefs.GetObjectStyles().size(), 2u);
    const LMRStyleValues& s = prefs.GetObjectStyles()[0]->GetValues();
    EXPECT_EQ(s.id, "OS1");
    EXPECT_EQ(s.name, "Header");
    EXPECT_EQ(s.familyname, "Serif Family");
    EXPECT_EQ(s.fontname, "Serif-Bold");
    EXPECT_EQ(s.variation, "Bold");
    EXPECT_EQ(s.fontsize, 14.0);
    EXPECT_EQ(s.ascender, 9.0);
    EXPECT_EQ(s.descender, 3.0);  // stored negated
    // Several keys are checked through their sum here and below, so changing one of those fixture
    // values means changing the total as well.
    EXPECT_EQ(s.leading + s.xheight + s.capheight, 28.0);
    EXPECT_EQ(s.colors[LMRStyleValues::kFont], (std::vector<double>{0, 0, 0, 1}));
    EXPECT_EQ(s.colors[LMRStyleValues::kBack], (std::vector<double>{0, 0.1, 0.2, 0, 0.9}));  // five of six
    EXPECT_EQ(s.colors[LMRStyleValues::kRight], (std::vector<double>{0, 0, 0, 0.5}));
    EXPECT_EQ(s.spacebefore + s.spaceafter, 5.0);
    EXPECT_EQ(s.alignment, 2);
    EXPECT_TRUE(s.toprule && s.bottomrule && !s.leftrule && !s.rightrule);
    EXPECT_EQ(s.topsize + s.leftsize + s.bottomsize + s.rightsize, 6.75);
    EXPECT_EQ(s.leftindent + s.rightindent, 9.0);
    EXPECT_EQ(s.verticalalign, 1);
    EXPECT_EQ(s.traits, 3);
    EXPECT_TRUE(s.capitalization && s.superscript && !s.subscript && s.strikethrough && s.underline);
    EXPECT_EQ(s.baselineshift + s.linespacing + s.kerning + s.firstlineindent, 19.5);
    EXPECT_EQ(s.spacingoptions + s.linebreakmode, 15);
    EXPECT_EQ(s.hyphenationfactor, 0.75);
    EXPECT_TRUE(s.useshyphenation);
    EXPECT_EQ(s.textinsets, (std::array<double, 4>{0.1, 0.2, 0.3, 0.4}));
    // The 100 by 50 rectangle comes in by 4 at the left, 2 at the top, 5 at the right and 3 at the
    // bottom. The four amounts differ, so two swapped sides would show.
    EXPECT_EQ(prefs.GetObjectStyles()[0]->GetTextInsetRect(PMRect(0, 0, 100, 50)), PMRect(4, 2, 95, 47));
    // The notes style is reached through a static getter, not through the preferences object.
    ASSERT_NE(LMRNotesStyle::Get(), nullptr);
    EXPECT_EQ(LMRNotesStyle::Get()->GetValues().name, "Notes");

    ASSERT_EQ(prefs.GetClassifications().size(), 1u);
    const LMRClassification& c = *prefs.GetClassifications()[0];
    EXPECT_TRUE(c.IsValid());
    EXPECT_EQ(c.GetId(), "C1");
    EXPECT_EQ(c.GetName(), "Autos");
    EXPECT_EQ(c.GetFlowOrder(), 2);
    EXPECT_EQ(c.GetHeaderText(), "AUTOS");
    EXPECT_EQ(c.GetObjectStyleId(), "OS2");
    EXPECT_EQ(c.GetContentType(), 1);
    EXPECT_EQ(c.GetImageFitting(), 2);
    EXPECT_EQ(c.GetHeaderPath(), "/art/autos.pdf");
    // Compares addresses: the classification points at the very style object the preferences own,
    // found by the id "OS2", so it must not be used after the preferences are gone.
    EXPECT_EQ(c.GetObjectStyle(), prefs.GetObjectStyles()[1].get());
    EXPECT_EQ(prefs.FindClassification("C1"), &c);

    const LMRIssue& issue = *doc.GetIssue();
    EXPECT_EQ(issue.GetMetadata().GetText("issuedate"), "2024-05-04");
    EXPECT_EQ(issue.GetMetadata().GetText("pagecount"), "2");
    EXPECT_EQ(issue.GetColumnModelId(), "CM6");
    EXPECT_EQ(issue.GetNotesField(), "notes");
    const LMRColumnSystem& cs = issue.GetColumnSystem();
    EXPECT_TRUE(cs.IsValid());
    EXPECT_EQ(cs.GetGutter(), 12);
    EXPECT_EQ(cs.GetPageHeight(), 1584);
    EXPECT_EQ(cs.GetPageWidth(), 900);
    // Three margins in one total; the bottom margin has its own check.
    EXPECT_EQ(cs.GetInsideMargin() + cs.GetOutsideMargin() + cs.GetTopMargin(), 108);
    EXPECT_EQ(cs.GetBottomMargin(), 72);
    EXPECT_EQ(cs.GetColumns(), 6);
    EXPECT_EQ(cs.GetSystemWidth(), "inches");
    EXPECT_EQ(cs.GetSystemHeight(), "inches");
    ASSERT_EQ(issue.GetColumnModels().size(), 2u);
    EXPECT_EQ(issue.GetColumnModels()[0]->GetId(), "CM5");
    EXPECT_EQ(issue.GetColumnModels()[0]->GetName(), "Five");
    // A column model can be without a column system, as the case ModelWithoutNameHasNoSystem
    // shows, so the pointer is tested before use.
    ASSERT_NE(issue.GetColumnModels()[0]->GetColumnSystem(), nullptr);
    EXPECT_EQ(issue.GetColumnModels()[0]->GetColumnSystem()->GetSystemWidth(), "picas");

    EXPECT_EQ(issue.GetPageCount(), 2);
    ASSERT_EQ(issue.GetFolioList()->GetCount(), 2);
    // The folio list counts from 1 while the page vector counts from 0: Get(2) is the folio of the
    // page at index 1.
    EXPECT_EQ(issue.GetFolioList()->Get(2)->GetText(), PMString("A2"));
    EXPECT_EQ(issue.GetFolioList()->Get(2)->GetPageNumber(), 2);
    const LMRPage& page = Page(doc, 0);
    EXPECT_TRUE(page.IsValid());
    EXPECT_EQ(page.GetId(), "PG1");
    EXPECT_EQ(page.GetSequence(), 1);
    EXPECT_EQ(page.GetFolioFormat(), "Page %d");
    EXPECT_EQ(page.GetFolio(), "A1");
    ASSERT_NE(page.GetColumnSystem(), nullptr);
    EXPECT_EQ(page.GetColumnSystem()->GetColumns(), 6);
    EXPECT_EQ(page.GetModelId(), "CM6");
    EXPECT_EQ(page.GetPlacements().size(), 3u);
    // Groups are held apart from the three ordinary placements.
    EXPECT_EQ(page.GetGroupPlacements().size(), 1u);
    // Each note becomes its date, a colon and space, its text and a carriage return, so the text
    // ends in a return after the last note too.
    EXPECT_EQ(page.GetNotesText(), "May 1: Move ad\rMay 2: Check colour\r");
    EXPECT_EQ(page.GetNotes()[1].timestamp, 2.5);
    EXPECT_TRUE(page.IsOpen());
    EXPECT_TRUE(page.IsLocked());
    EXPECT_EQ(page.GetColorKind(), 2);

    const LMRPlacement& ad = Placement(doc, 0);
    EXPECT_TRUE(ad.IsValid());
    EXPECT_EQ(ad.GetId(), "P1,AD1,1");
    EXPECT_EQ(ad.GetPageId(), "PG1");
    EXPECT_EQ(ad.GetPlaceId(), "AD1");
    EXPECT_EQ(ad.GetSequence(), 1);
    EXPECT_EQ(ad.GetLocation(), PMRect(36, 72, 336, 216));
    EXPECT_EQ(ad.GetImageRect(), PMRect(36, 72, 336, 216));
    // Lies 9 outside the location on each side: 36 and 72 go down to 27 and 63, 336 and 216 go up
    // to 345 and 225.
    EXPECT_EQ(ad.GetBleedRect(), PMRect(27, 63, 345, 225));
    EXPECT_TRUE(ad.IsLocked());
    EXPECT_FALSE(ad.IsSelected());
    EXPECT_EQ(ad.GetColumns(), 2.0);
    EXPECT_EQ(ad.GetClassificationId(), "C1");
    EXPECT_EQ(ad.GetSubclassId(), "SC1");
    EXPECT_FALSE(ad.IsSubHeader());
    EXPECT_EQ(ad.GetDisplayName(), "Acme");
    EXPECT_EQ(ad.GetPlacementKind(), 0);
    EXPECT_EQ(ad.GetEditorialColumns(), 4);
    EXPECT_EQ(ad.GetGutter(), 12.0);
    EXPECT_TRUE(ad.GetMatchPage());
    EXPECT_EQ(ad.GetEditColWidth(), 130.0);
    EXPECT_FALSE(ad.IsHeader() || ad.IsRule() || ad.IsGroup());

    const LMRPlacement& header = Placement(doc, 1);
    EXPECT_TRUE(header.IsHeader());
    EXPECT_EQ(header.GetContentType(), 1);
    EXPECT_EQ(header.GetImageFitting(), 2);
    EXPECT_EQ(header.GetHeaderText(), "AUTOS");
    EXPECT_EQ(header.GetObjectStyleId(), "OS1");
    EXPECT_EQ(header.GetRemountURL(), "smb://server/ads");
    EXPECT_EQ(header.GetShareRelativePath(), "/headers/autos.pdf");
    // Neither path exists on this machine: the resolution's UNC form names the file.
    EXPECT_EQ(header.GetHeaderPath(), "\\\\server\\ads\\headers\\autos.pdf");

    const LMRPlacement& rule = Placement(doc, 2);
    EXPECT_TRUE(rule.IsRule());
    EXPECT_EQ(rule.GetGroupName(), "AD1");
    EXPECT_EQ(rule.GetStrokeType(), 0xB009u);
    EXPECT_EQ(rule.GetStrokeWeight(), 2.0);
    EXPECT_EQ(rule.GetLineEnd(), 1);
    EXPECT_EQ(rule.GetColour(), (std::vector<double>{0, 1, 1, 0}));
    // Reading the rule is what enters its colour name in the registry, which line the clearing at
    // the top of the test makes provable.
    EXPECT_TRUE(LMRRuleColorRegistry::Contains("Red Rule"));
    // A horizontal rule with line ends loses half its weight at each end.
    EXPECT_EQ(rule.GetLocation(), PMRect(37, 300, 335, 300));
    // The weight is 2, so 1 goes from each end: 36 becomes 37 and 336 becomes 335. The bleed
    // rectangle follows the shortened line and gains no bleed.
    EXPECT_EQ(rule.GetBleedRect(), PMRect(37, 300, 335, 300));

    const LMRPlacement& group = *page.GetGroupPlacements()[0];
    EXPECT_TRUE(group.IsGroup());
    // Members are named by key, in the order of the export, and can be an ad or a rule.
    EXPECT_EQ(group.GetMemberKeys(), (std::vector<std::string>{"P1,AD1,1", "RULE:1"}));

    const LMRPlaceable& p = Placeable(doc, 0);
    EXPECT_TRUE(p.IsValid());
    // The placeable points back to the issue that lists it, so it depends on the document staying
    // alive.
    EXPECT_EQ(p.GetIssue(), doc.GetIssue());
    EXPECT_EQ(p.GetId(), PMString("AD1"));
    // The file goes by one name: neither exists, so the first that is not empty names both.
    EXPECT_EQ(p.GetResolvedFilePathUTF8(), "/art/acme.pdf");
    EXPECT_EQ(p.GetExportedFileName(), PMString("/art/acme.pdf"));
    EXPECT_EQ(p.GetName(), PMString("Acme Motors"));
    EXPECT_EQ(p.GetDepth(), 144);
    EXPECT_EQ(p.GetWidth(), 300);
    EXPECT_EQ(p.GetColumns(), 2);
    EXPECT_EQ(p.GetContentKind(), LMRPlaceable::kNoContent);
    // The width is 300 against a page width of 900; the case WiderThanPage raises it to 1800 to
    // get the other answer.
    EXPECT_FALSE(p.IsWiderThanPage());
    EXPECT_EQ(p.GetPlacementIds(), (std::vector<std::string>{"PG1,AD1,3", "PG2,AD1,4"}));
    EXPECT_TRUE(p.IsBleed());
    // The rectangle carries four separate amounts here, not two corners.
    EXPECT_EQ(p.GetBleeds(), PMRect(6, 4.5, 9, 9));  // missing amounts take the preferences' bleedamount
    EXPECT_EQ(p.GetAdNumber(), PMString("A-1001"));
    EXPECT_EQ(p.GetDepthText(), PMString("2 in"));
    // A real number in the metadata is turned into text with the preferences' precision, here 3
    // decimals.
    EXPECT_EQ(p.GetMetadata().GetText("depth"), "144.000");

    const LMRPlaceable& t = Placeable(doc, 1);
    EXPECT_EQ(t.GetContentKind(), LMRPlaceable::kTextItem);
    EXPECT_EQ(t.GetContentText(), PMString("Closed Monday"));
    EXPECT_EQ(t.GetWidthText(), PMString("1 col"));
    EXPECT_FALSE(t.IsBleed());
    // With no bleed the amounts stay zero; the preferences' bleed amount of 9 is not filled in.
    EXPECT_EQ(t.GetBleeds(), PMRect());
}

// One key changed; the check sees the fallback, the guard's defaults or the list's end.
struct KeyCase {
    // Becomes part of the test's name, so it must be unique in the table and hold nothing but
    // letters, digits and underscores, or GoogleTest rejects it.
    const char* name;
    // A function and not a ready export, so the path constants from the fixture header are used
    // when the test runs, after static initialisation, and not while this table is being built.
    std::function<json()> make;
    // The document lives in the test body, so a check must not keep references to it after it
    // returns.
    std::function<void(const LMRDocument&)> check;
};

class LmrKeyCases : public ::testing::TestWithParam<KeyCase> {};

// Each case gets a cleared registry and a document of its own, so the cases can run in any order
// or alone.
TEST_P(LmrKeyCases, GiveTheFormatsDefaults)
{
    LMRRuleColorRegistry::Clear();
    LMRDocument doc(GetParam().make());
    // An ASSERT that fails inside check leaves just that function, so this call has to stay the
    // last statement.
    GetParam().check(doc);
}

using lmrfix::kAd;
using lmrfix::kClassification;
using lmrfix::kGroup;
using lmrfix::kHeader;
using lmrfix::kModel;
using lmrfix::kPage;
using lmrfix::kPlaceable;
using lmrfix::kRule;
using lmrfix::kStyle;
using lmrfix::kTextPlaceable;
// The shared base export. It is const, and With and Without return changed copies, so one case
// cannot alter the input of another.
const json kE = lmrfix::ValidExport();

// A case changes as little as it can, and its check often looks at a neighbouring key too, to show
// how far the reading got.
const KeyCase kKeyCases[] = {
    // Preferences.
    {"PrecisionAsText", [] { return With(kE, "/precision", "3"); },
     [](const LMRDocument& d) { EXPECT_EQ(d.GetPreferences().FormatNumber(1.5), "1.50"); }},
    {"PrecisionTruncated", [] { return With(kE, "/precision", 2.9); },
     [](const LMRDocument& d) { EXPECT_EQ(d.GetPreferences().GetNumberFormat(), "%.2f"); }},
    {"PrecisionNegativeCountsAsZero", [] { return With(kE, "/precision", -4); },
     [](const LMRDocument& d) { EXPECT_EQ(d.GetPreferences().FormatNumber(2.75), "3"); }},
    {"PrecisionHugeIsClamped", [] { return With(kE, "/precision", 10000); },
     [](const LMRDocument& d) {
         // 10000 is cut to 15 decimals, so a hostile or mistaken precision cannot make
         // FormatNumber produce thousands of digits.
         EXPECT_EQ(d.GetPreferences().GetNumberFormat(), "%.15f");
         EXPECT_EQ(d.GetPreferences().FormatNumber(1.5), "1.500000000000000");
     }},
    {"NoBleedAmountKeepsListsAndStyles", [] { return Without(kE, "/bleedamount"); },
     [](const LMRDocument& d) {
         const LMRPreferences& p = d.GetPreferences();
         // The bleed amount is a required key: without it the preferences are invalid, yet the
         // lists, styles and classifications are still read.
         EXPECT_FALSE(p.IsValid());
         EXPECT_EQ(p.GetPairs(LMRPreferences::kSections).size(), 2u);
         EXPECT_EQ(p.GetObjectStyles().size(), 2u);
         EXPECT_EQ(p.GetClassifications().size(), 1u);
         // Image fitting and bleed kind come before the missing key and keep the export's values.
         // The two after it fall back: the plexa setting to 0 where the export has 2, the
         // precision to 2 where it has 3.
         EXPECT_EQ(p.GetImageFitting(), 3);
         EXPECT_EQ(p.GetBleedKind(), 1);
         EXPECT_EQ(p.GetPlexaSetting(), 0);
         EXPECT_EQ(p.GetPrecision(), 2);
     }},
    {"PlexaSettingOutOfTableIsZero", [] { return With(kE, "/plexasetting", 7); },
     [](const LMRDocument& d) { EXPECT_EQ(d.GetPreferences().GetPlexaSetting(), 0); }},
    {"PairListStopsAtBadElement", [] { return With(kE, "/sections/1/id", 5); },
     [](const LMRDocument& d) { EXPECT_EQ(d.GetPreferences().GetPairs(LMRPreferences::kSections).size(), 1u); }},
    {"PairListNotAList", [] { return With(kE, "/zones", "Z1"); },
     [](const LMRDocument& d) { EXPECT_TRUE(d.GetPreferences().GetPairs(LMRPreferences::kZones).empty()); }},
    {"NoNotesStyleGivesDefaults", [] { return Without(kE, "/notesstyle"); },
     [](const LMRDocument& d) {
         // A style object is still there when the key is missing, with empty values, so this
         // checks for defaults and not for null.
         ASSERT_NE(LMRNotesStyle::Get(), nullptr);
         EXPECT_EQ(LMRNotesStyle::Get()->GetValues().name, "");
     }},
    {"VersionAbsentIsZero", [] { return Without(kE, "/classificationsversion"); },
     [](const LMRDocument&) { EXPECT_EQ(LMRPreferences::GetClassificationsVersion(), 0); }},
    // Object styles.
    {"StyleKeyOwnGuard", [] { return With(kE, kStyle + "/fontsize", "big"); },
     [](const LMRDocument& d) {
         const LMRStyleValues& s = d.GetPreferences().GetObjectStyles()[0]->GetValues();
         // A font size given as text falls back to 0 by itself; the ascender is still read, unlike
         // with a required key, which ends the reading.
         EXPECT_EQ(s.fontsize, 0.0);
         EXPECT_EQ(s.ascender, 9.0);
     }},
    {"ColourStopsAtText", [] { return With(kE, kStyle + "/fontcolor", json{0.5, "x", 1, 1}); },
     [](const LMRDocument& d) {
         // The list ends at the text: 0.5 is kept, and the two numbers after "x" are dropped with
         // it.
         EXPECT_EQ(d.GetPreferences().GetObjectStyles()[0]->GetValues().colors[0], std::vector<double>{0.5});
     }},
    {"InsetsWithTextStayZero", [] { return With(kE, kStyle + "/textinsets", json{0.1, "x"}); },
     [](const LMRDocument& d) {
         // Insets are taken whole or not at all: the valid 0.1 before the text is dropped too,
         // where a colour would have kept it.
         EXPECT_EQ(d.GetPreferences().GetObjectStyles()[0]->GetValues().textinsets, (std::array<double, 4>{}));
     }},
    {"ShortInsetsCountZero", [] { return With(kE, kStyle + "/textinsets", json{0.5}); },
     [](const LMRDocument& d) {
         // A list that is short but numeric is accepted, and the missing sides count as 0.
         EXPECT_EQ(d.GetPreferences().GetObjectStyles()[0]->GetValues().textinsets,
                   (std::array<double, 4>{0.5, 0, 0, 0}));
     }},
    // Classifications.
    {"ClassificationWithoutStyleId", [] { return Without(kE, kClassification + "/objectstyleid"); },
     [](const LMRDocument& d) {
         const LMRClassification& c = *d.GetPreferences().GetClassifications()[0];
         // The fallback id matches no style in this export, so the style pointer is null and has
         // to be tested before use.
         EXPECT_EQ(c.GetObjectStyleId(), "[DEFAULT]");
         EXPECT_EQ(c.GetObjectStyle(), nullptr);
     }},
    {"ClassificationRequiredGuard", [] { return Without(kE, kClassification + "/floworder"); },
     [](const LMRDocument& d) {
         const LMRClassification& c = *d.GetPreferences().GetClassifications()[0];
         // The classification stays in the list but is invalid. The name was read before the
         // missing flow order and is kept; the header text comes after it and stays empty.
         EXPECT_FALSE(c.IsValid());
         EXPECT_EQ(c.GetName(), "Autos");
         EXPECT_EQ(c.GetHeaderText(), "");
     }},
    // Issue, column systems and models.
    {"NoMetadata", [] { return Without(kE, "/metadata"); },
     [](const LMRDocument& d) {
         // Missing metadata is allowed: the issue is made with no items and its pages are read as
         // usual.
         ASSERT_TRUE(d.IsValid());
         EXPECT_TRUE(d.GetIssue()->GetMetadata().GetItems().empty());
         EXPECT_EQ(d.GetIssue()->GetPages().size(), 2u);
     }},
    {"MetadataArrayFailsTheIssue", [] { return With(kE, "/metadata", json::array({1})); },
     [](const LMRDocument& d) {
         // Metadata of the wrong kind fails the issue, unlike missing metadata. The preferences
         // are independent of that and keep their two styles.
         EXPECT_FALSE(d.IsValid());
         EXPECT_EQ(d.GetPreferences().GetObjectStyles().size(), 2u);
     }},
    {"TopLevelNotAnObject", [] { return json::array({kE}); },
     [](const LMRDocument& d) {
         // Nothing can be read from a top-level array, but the preferences can still be asked and
         // answer with defaults, such as a precision of 2.
         EXPECT_FALSE(d.IsValid());
         EXPECT_TRUE(d.GetPreferences().GetObjectStyles().empty());
         EXPECT_EQ(d.GetPreferences().GetPrecision(), 2);
     }},
    {"StructureMissing", [] { return Without(kE, "/structure"); },
     [](const LMRDocument& d) { EXPECT_EQ(d.GetIssue()->GetColumnSystem().GetPageWidth(), 0.0); }},
    {"ColumnsAsBooleans", [] { return With(With(kE, "/structure/columns", true), "/structure/pagewidth", false); },
     [](const LMRDocument& d) {
         // Booleans pass as numbers: true counts as 1 and false as 0, and the column system is
         // valid.
         EXPECT_EQ(d.GetIssue()->GetColumnSystem().GetColumns(), 1);
         EXPECT_EQ(d.GetIssue()->GetColumnSystem().GetPageWidth(), 0.0);
         EXPECT_TRUE(d.GetIssue()->GetColumnSystem().IsValid());
     }},
    {"ColumnSystemStopsAtFirstBadKey", [] { return With(kE, "/structure/insidemargin", "36"); },
     [](const LMRDocument& d) {
         const LMRColumnSystem& cs = d.GetIssue()->GetColumnSystem();
         // The page width comes before the inside margin and is kept; the outside margin comes
         // after it and stays 0. The text "36" is not converted to a number.
         EXPECT_EQ(cs.GetPageWidth(), 900);
         EXPECT_EQ(cs.GetOutsideMargin(), 0);
         EXPECT_EQ(cs.GetSystemWidth(), "picas") << "a unit name not read is picas";
     }},
    {"MissingUnitNamesArePicas",
     [] { return With(Without(kE, "/structure/systemheight"), "/structure/systemwidth", 7); },
     [](const LMRDocument& d) {
         const LMRColumnSystem& cs = d.GetIssue()->GetColumnSystem();
         // Unit names are not required: one is missing and the other is the number 7, and both
         // fall back without stopping the rest.
         EXPECT_TRUE(cs.IsValid()) << "every length and the count were read";
         EXPECT_EQ(cs.GetColumns(), 6);
         EXPECT_EQ(cs.GetSystemWidth(), "picas");
         EXPECT_EQ(cs.GetSystemHeight(), "picas");
     }},
    {"ModelWithoutNameHasNoSystem", [] { return Without(kE, kModel + "/name"); },
     [](const LMRDocument& d) {
         // The nameless model still takes its place in the list, so the count stays 2, but reading
         // ends before its column system is made.
         EXPECT_EQ(d.GetIssue()->GetColumnModels().size(), 2u);
         EXPECT_EQ(d.GetIssue()->GetColumnModels()[0]->GetColumnSystem(), nullptr);
     }},
    // Pages.
    {"PageOpenAsText", [] { return With(kE, kPage + "/open", "true"); },
     [](const LMRDocument& d) {
         const LMRPage& p = Page(d, 0);
         // The text "true" is no boolean, which fails a required key. The locked flag and colour
         // kind after it take defaults, though the export has true and 2; the folio, placements
         // and notes are kept.
         EXPECT_FALSE(p.IsValid());
         EXPECT_FALSE(p.IsLocked());
         EXPECT_EQ(p.GetColorKind(), 0);
         EXPECT_EQ(p.GetFolio(), "A1");
         EXPECT_EQ(p.GetPlacements().size(), 3u);
         EXPECT_EQ(p.GetNotes().size(), 2u);
     }},
    {"PageWithoutId", [] { return Without(kE, kPage + "/id"); },
     [](const LMRDocument& d) {
         const LMRPage& p = Page(d, 0);
         // The id comes first, so nothing else on the page is read.
         EXPECT_EQ(p.GetSequence(), 0);
         EXPECT_TRUE(p.GetPlacements().empty());
         EXPECT_TRUE(p.GetNotes().empty());
         EXPECT_EQ(p.GetColumnSystem(), nullptr);
         // The unreadable page still counts, and the folio list keeps an entry for it with number
         // 0 and no text, so the second page keeps its position.
         EXPECT_EQ(d.GetIssue()->GetPageCount(), 2);
         EXPECT_EQ(d.GetIssue()->GetFolioList()->Get(1)->GetPageNumber(), 0);
         EXPECT_EQ(d.GetIssue()->GetFolioList()->Get(1)->GetText(), PMString(""));
     }},
    {"FolioFormatFailsBothFolioKeys", [] { return With(kE, kPage + "/folio/formatStr", 1); },
     [](const LMRDocument& d) { EXPECT_EQ(Page(d, 0).GetFolio(), ""); }},
    {"ModelIdFailureClearsIt", [] { return With(kE, kPage + "/modelid", 6); },
     [](const LMRDocument& d) {
         // A wrong model id is emptied but does not stop the page: its column system is still
         // read.
         EXPECT_EQ(Page(d, 0).GetModelId(), "");
         ASSERT_NE(Page(d, 0).GetColumnSystem(), nullptr);
         EXPECT_EQ(Page(d, 0).GetColumnSystem()->GetColumns(), 6);
     }},
    {"NoteStoppedEarlyIsListed", [] { return With(kE, kPage + "/notes/0/note", 3); },
     [](const LMRDocument& d) {
         EXPECT_EQ(Page(d, 0).GetNotes().size(), 2u);
         // The note whose text is a number stays listed with both parts empty, hence the bare ":
         // ". Its date is lost as well, although that key was not touched.
         EXPECT_EQ(Page(d, 0).GetNotesText(), ": \rMay 2: Check colour\r");
     }},
    // Placements.
    {"PlacementOptionalFallbacks",
     [] {
         json e = kE;
         // Each pass removes one more key from the result of the pass before, so the ad ends up
         // without all five.
         for (const char* k : {"/columns", "/classificationid", "/displayname", "/editorialcolumns", "/gutter"})
             e = Without(e, kAd + k);
         return e;
     },
     [](const LMRDocument& d) {
         const LMRPlacement& a = Placement(d, 0);
         // The missing counts become 1, the missing names "none" and the gutter 0. The width of
         // 130 is unchanged, so it does not depend on the columns or gutter and the reading went
         // on past the gaps.
         EXPECT_EQ(a.GetColumns(), 1.0);
         EXPECT_EQ(a.GetClassificationId(), "none");
         EXPECT_EQ(a.GetDisplayName(), "none");
         EXPECT_EQ(a.GetEditorialColumns(), 1);
         EXPECT_EQ(a.GetGutter(), 0.0);
         EXPECT_EQ(a.GetEditColWidth(), 130.0);
     }},
    {"PlacementRequiredGuard", [] { return With(With(kE, kRule + "/selected", 0), kRule + "/id", "RULE:1"); },
     [](const LMRDocument& d) {
         const LMRPlacement& r = Placement(d, 2);
         // The number 0 is not accepted for the selected flag. Reading ends before the kind, so
         // even the id "RULE:1" does not make this a rule, and the location keeps its full length
         // from 36 to 336.
         EXPECT_FALSE(r.IsValid());
         EXPECT_FALSE(r.IsRule());
         EXPECT_EQ(r.GetPlacementKind(), 0);
         EXPECT_EQ(r.GetLocation(), PMRect(36, 300, 336, 300));
     }},
    {"RectOfOnePairStaysZero", [] { return With(kE, kAd + "/location", json{{10, 20}}); },
     [](const LMRDocument& d) { EXPECT_EQ(Placement(d, 0).GetLocation(), PMRect()); }},
    {"RuleByIdWithHeaderKind", [] { return With(With(kE, kRule + "/id", "HEADER:x"), kRule + "/placementkind", 2); },
     [](const LMRDocument& d) {
         const LMRPlacement& r = Placement(d, 2);
         // Rule and header do not exclude each other: this placement answers true to both. Its
         // extended keys are read as a rule's, which gives the group name and leaves the header
         // text empty.
         EXPECT_TRUE(r.IsRule());
         EXPECT_TRUE(r.IsHeader());
         EXPECT_EQ(r.GetGroupName(), "AD1");
         EXPECT_EQ(r.GetHeaderText(), "");
     }},
    {"RuleWithNineKeys", [] { return Without(kE, kRule + "/extendedkeys/9"); },
     [](const LMRDocument& d) {
         const LMRPlacement& r = Placement(d, 2);
         // One key too few and none of the stroke values is taken, not even those whose keys are
         // present; the colour is not registered either.
         EXPECT_EQ(r.GetStrokeType(), 0u);
         EXPECT_TRUE(r.GetColour().empty());
         EXPECT_FALSE(LMRRuleColorRegistry::Contains("Red Rule"));
     }},
    {"RuleStrokeLettersKeepGroupName", [] { return With(kE, kRule + "/extendedkeys/3", "abc"); },
     [](const LMRDocument& d) {
         // Extended keys are read in order: the group name comes before the bad stroke key and
         // stays, the weight comes after it and remains 0.
         EXPECT_EQ(Placement(d, 2).GetGroupName(), "AD1");
         EXPECT_EQ(Placement(d, 2).GetStrokeWeight(), 0.0);
     }},
    {"RuleWithoutLineEndsKeepsLength", [] { return With(kE, kRule + "/extendedkeys/5", "0"); },
     [](const LMRDocument& d) { EXPECT_EQ(Placement(d, 2).GetLocation(), PMRect(36, 300, 336, 300)); }},
    {"RuleWeightInfinityIsRefused", [] { return With(kE, kRule + "/extendedkeys/4", "inf"); },
     [](const LMRDocument& d) {
         // "inf" is text that number parsers commonly accept, but it is refused as a weight. The
         // stroke type read before it stays, and the line is not shortened; half of an infinite
         // weight would push its ends out of all range.
         EXPECT_EQ(Placement(d, 2).GetStrokeType(), 0xB009u);
         EXPECT_EQ(Placement(d, 2).GetLocation(), PMRect(36, 300, 336, 300));
     }},
    {"GroupKeysStopAtNumber", [] { return With(kE, kGroup + "/extendedkeys/1", 2); },
     [](const LMRDocument& d) {
         EXPECT_EQ(Page(d, 0).GetGroupPlacements()[0]->GetMemberKeys(), std::vector<std::string>{"P1,AD1,1"});
     }},
    {"HeaderWithoutRemountKeepsPath", [] { return Without(kE, kHeader + "/remountURL"); },
     [](const LMRDocument& d) { EXPECT_EQ(Placement(d, 1).GetHeaderPath(), "/art/header.pdf"); }},
    {"HeaderUnresolvableKeepsPath", [] { return With(kE, kHeader + "/remountURL", "afp://server/ads"); },
     [](const LMRDocument& d) { EXPECT_EQ(Placement(d, 1).GetHeaderPath(), "/art/header.pdf"); }},
    // Placeables.
    {"ContentKindWithoutContent", [] { return Without(kE, kTextPlaceable + "/contents/content"); },
     [](const LMRDocument& d) { EXPECT_EQ(Placeable(d, 1).GetContentKind(), LMRPlaceable::kNoContent); }},
    {"PlaceableWithoutName", [] { return Without(kE, kPlaceable + "/contents/name"); },
     [](const LMRDocument& d) { EXPECT_EQ(Placeable(d, 0).GetName(), PMString("Untitled")); }},
    {"PlacementsHoldNumber", [] { return With(kE, kPlaceable + "/placements/1", 4); },
     [](const LMRDocument& d) {
         const LMRPlaceable& p = Placeable(d, 0);
         // A number among the placement ids fails a required key. Bleed, ad number and depth text
         // come later and stay empty, while the name and width were read before it.
         EXPECT_FALSE(p.IsValid());
         EXPECT_FALSE(p.IsBleed());
         EXPECT_EQ(p.GetAdNumber(), PMString(""));
         EXPECT_EQ(p.GetDepthText(), PMString(""));
         EXPECT_EQ(p.GetName(), PMString("Acme Motors"));
         EXPECT_EQ(p.GetWidth(), 300);
     }},
    {"PathNameFieldNamesAdNumber", [] { return With(kE, "/pathnamefield", "customer"); },
     [](const LMRDocument& d) { EXPECT_EQ(Placeable(d, 0).GetAdNumber(), PMString("Acme")); }},
    {"PathNameFieldAbsentKey", [] { return With(kE, "/pathnamefield", "nosuchkey"); },
     [](const LMRDocument& d) { EXPECT_EQ(Placeable(d, 0).GetAdNumber(), PMString("")); }},
    {"WidthStrFailsBoth", [] { return With(kE, kTextPlaceable + "/widthstr", 1); },
     [](const LMRDocument& d) { EXPECT_EQ(Placeable(d, 1).GetWidthText(), PMString("")); }},
    {"WiderThanPage", [] { return With(kE, kPlaceable + "/contents/width/value", 1800); },
     [](const LMRDocument& d) { EXPECT_TRUE(Placeable(d, 0).IsWiderThanPage()); }},
    {"ManifestEndsAtNonObject",
     [] {
         json e = kE;
         // The braces make a JSON array. It is built in full from copies of the old elements
         // before it replaces them, so reading e on the right is sound.
         e["manifest"] = {e["manifest"][0], nullptr, "x", e["manifest"][1]};
         return e;
     },
     [](const LMRDocument& d) {
         // Two of the four elements are listed: the ad and one with an empty id. The text item at
         // the end is not reached.
         ASSERT_EQ(d.GetIssue()->GetManifest().size(), 2u);
         EXPECT_EQ(Placeable(d, 1).GetId(), PMString(""));
     }},
    {"IdAbsentEndsPlaceable", [] { return Without(kE, kPlaceable + "/id"); },
     [](const LMRDocument& d) {
         // Without an id nothing after it is read. The name is therefore empty and not "Untitled",
         // which is the fallback for a missing name in a placeable that was read.
         EXPECT_EQ(Placeable(d, 0).GetResolvedFilePathUTF8(), "");
         EXPECT_EQ(Placeable(d, 0).GetName(), PMString(""));
     }},
};

// The last argument names a test after its case, so one can be picked with a filter such as
// Keys/LmrKeyCases.GiveTheFormatsDefaults/WiderThanPage.
INSTANTIATE_TEST_SUITE_P(Keys, LmrKeyCases, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LmrModel, MetadataReadsByDatatypeAndSkipsWhatItCannotRead)
{
    // Items are key, datatype and value. Of the nine elements, 0, 0.0 and "loose" are no items,
    // and "y" holds text under a numeric datatype; the other five remain. A bad element is skipped
    // here and does not end the list, which "n" in last place proves.
    json contents = json::array({0, lmrfix::Item("x", 3, 7), lmrfix::Item("y", 3, "7"), lmrfix::Item("r", 2, 1.5),
                                 lmrfix::Item("f", 4, true), lmrfix::Item("t", 1, "abc"), 0.0, "loose",
                                 lmrfix::Item("n", 3, -12)});
    LMRMetadata m(LMRValue(contents), nullptr);
    ASSERT_EQ(m.GetItems().size(), 5u);
    EXPECT_EQ(m.GetText("x"), "7");
    EXPECT_EQ(m.GetText("y"), "");
    // Built with a null second argument, the metadata writes reals with 2 decimals, where the
    // document with precision 3 gave "144.000".
    EXPECT_EQ(m.GetText("r"), "1.50");
    EXPECT_EQ(m.GetNumber("r", 9), 1.5);
    // The second argument is returned when the key is missing; "r" above exists, so its 1.5 wins
    // over the 9.
    EXPECT_EQ(m.GetNumber("q", 9), 9);
    EXPECT_EQ(m.GetText("f"), "1");
    EXPECT_EQ(m.GetText("t"), "abc");
    EXPECT_EQ(m.GetText("n"), "-12");
    // A plain number in place of the list gives no items and no error.
    EXPECT_TRUE(LMRMetadata(LMRValue(json(0)), nullptr).GetItems().empty());
}

