// Hostile exports: wrong types everywhere, huge and negative numbers, deep nesting, long
// texts. Each gives a partial model and never a crash.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "fixtures/LmrExportBuilder.h"
#include "jsonimport/model/LMRClassification.h"
#include "jsonimport/model/LMRDocument.h"
#include "jsonimport/model/LMRFieldText.h"

using lmrfix::json;
using lmrfix::With;

namespace {
// Every value of the tree replaced by v, at every depth, one at a time; calls f on each.
void EachRetyped(const json& root, const json& v, const std::function<void(const json&)>& f)
{
    // The paths are collected first and the values replaced afterwards, so the walk runs over the
    // intact tree and f gets a copy with a single value changed.
    std::vector<std::string> paths;
    std::function<void(const json&, const std::string&)> walk = [&](const json& j, const std::string& at) {
        // The root has an empty path and is left out; a parent is listed before its children, so
        // whole objects and arrays are replaced as well as their leaves.
        if (!at.empty()) paths.push_back(at);
        if (j.is_object())
            for (const auto& [k, child] : j.items()) walk(child, at + "/" + k);
        else if (j.is_array())
            for (size_t i = 0; i < j.size(); ++i) walk(j[i], at + "/" + std::to_string(i));
    };
    walk(root, "");
    for (const auto& p : paths) f(With(root, p, v));
}

json Deep(size_t depth)
{
    // A depth of 3 gives "[[[]]]". The counts of both brackets must agree, as parse throws on
    // unbalanced text.
    std::string text(depth, '[');
    text.append(depth, ']');
    return json::parse(text);
}

// Reads everything that later steps read, so that a damaged model is walked in full.
void WalkModel(const LMRDocument& doc)
{
    const LMRIssue* issue = doc.GetIssue();
    // A damaged export may leave the document without an issue, and then there is nothing to walk.
    if (!issue) return;
    for (const auto& p : issue->GetManifest()) {
        for (const char* code : {"pnam", "pWth", "pDth", "pPag", "pCol", "KLAS", "pSec", "pClr"}) {
            // Going through uint8 keeps a negative char from spreading its sign bits over the
            // other bytes of the code.
            const int32 c = int32((uint32(uint8(code[0])) << 24) | (uint32(uint8(code[1])) << 16) |
                                  (uint32(uint8(code[2])) << 8) | uint32(uint8(code[3])));  // NOLINT
            std::string out;
            LMRPlaceable::GetLMRFieldText(p.get(), out, &doc, c, 1);
        }
    }
    // The text is thrown away; what counts is that building it from damaged notes comes to an end.
    for (const auto& page : issue->GetPages()) (void)page->GetNotesText();
}
}  // namespace

TEST(LmrHostile, EveryValueRetypedGivesAModel)
{
    const json e = lmrfix::ValidExport();
    size_t count = 0;
    for (const json& v : {json(nullptr), json("x"), json(-1e300), json::object()}) {
        EachRetyped(e, v, [&](const json& damaged) {
            LMRDocument doc(damaged);
            WalkModel(doc);
            ++count;
        });
    }
    // Guards against a walk that finds nothing and so passes. With four replacement values, more
    // than 500 models need at least 126 paths.
    EXPECT_GT(count, 500u);
}

struct HostileCase {
    // Becomes part of the test's name, so it must be unique and hold letters, digits and
    // underscores alone.
    const char* name;
    // Called when the test runs, so the large exports are not all built and held while the table
    // is set up.
    std::function<json()> make;
    std::function<void(const LMRDocument&)> check;
};

class LmrHostileCases : public ::testing::TestWithParam<HostileCase> {};

TEST_P(LmrHostileCases, GivePartialModels)
{
    LMRDocument doc(GetParam().make());
    // The walk comes before the case's own check, so each case also proves that the field texts
    // and notes can be read from its model.
    WalkModel(doc);
    GetParam().check(doc);
}

const json kE = lmrfix::ValidExport();

// The last entry stores 65538 in a 16-bit field: 65536 + 2, of which the low 16 bits leave 2.
const HostileCase kHostile[] = {
    {"NumbersBeyondInt32Fail", [] { return With(With(kE, "/imagefitting", 1e300), "/bleedkind", 5000000000LL); },
     [](const LMRDocument& d) {
         // Both 1e300 and 5000000000 lie above the int32 limit of 2147483647. The number is
         // refused rather than cut, so the image fitting keeps its 0.
         EXPECT_FALSE(d.GetPreferences().IsValid());
         EXPECT_EQ(d.GetPreferences().GetImageFitting(), 0);
     }},
    {"NegativeColumnsGiveNoWidthText",
     [] { return With(With(kE, "/structure/columns", -3), lmrfix::kPlaceable + "/widthstr", ""); },
     [](const LMRDocument& d) {
         std::string out;
         // Label 0 leaves the field's name out, so an empty string means that no width was formed.
         LMRPlaceable::GetLMRFieldText(d.GetIssue()->GetManifest()[0].get(), out, &d, lmrfix::Code("pWth"), 0);
         EXPECT_EQ(out, "");
     }},
    {"ZeroColumnsGiveNoWidthText", [] { return With(kE, "/structure/columns", 0); },
     [](const LMRDocument& d) {
         std::string out;
         LMRPlaceable::GetLMRFieldText(d.GetIssue()->GetManifest()[0].get(), out, &d, lmrfix::Code("pWth"), 0);
         EXPECT_EQ(out, "");
     }},
    {"HugeNumberTextIsBounded", [] { return With(With(kE, "/precision", 10000), lmrfix::kPlaceable + "/contents/depth/value", 1e300); },
     [](const LMRDocument& d) {
         // Printed in full, 1e300 has 301 digits before the decimal point, so a size of at most
         // 255 shows that the text is bounded.
         EXPECT_LE(d.GetIssue()->GetManifest()[0]->GetMetadata().GetText("depth").size(), 255u);
     }},
    {"DeepNestingEverywhere",
     [] {
         json e = kE;
         for (const char* p : {"/metadata/contents/a", "/pages/0/placements/0/location", "/objectstyles/0/fontcolor",
                               "/manifest/0/contents", "/structure"})
             e = With(e, p, Deep(2000));
         return e;
     },
     [](const LMRDocument& d) {
         ASSERT_TRUE(d.IsValid());
         EXPECT_EQ(d.GetIssue()->GetManifest().size(), 2u);
         // The structure is now an array instead of an object, which leaves the column system at
         // its defaults without losing the issue or its two placeables.
         EXPECT_EQ(d.GetIssue()->GetColumnSystem().GetColumns(), 0);
     }},
    {"LongTexts",
     [] {
         const std::string big(1 << 20, 'x');
         return With(With(kE, "/pages/0/folio/folio", big), lmrfix::kPlaceable + "/contents/name/value", big);
     },
     [](const LMRDocument& d) {
         // The name keeps its full 1048576 characters; the bound on number texts does not apply to
         // it.
         EXPECT_EQ(d.GetIssue()->GetManifest()[0]->GetNameUTF8().size(), size_t(1) << 20);
     }},
    {"ManyElements",
     [] {
         json e = kE;
         e["pages"] = json::array();
         // Empty objects still count as pages, though they carry no id.
         for (int i = 0; i < 5000; ++i) e["pages"].push_back(json::object());
         return e;
     },
     [](const LMRDocument& d) { EXPECT_EQ(d.GetIssue()->GetPageCount(), 5000); }},
    {"Int16FieldsTakeLowBits", [] { return With(kE, "/classifications/0/floworder", 65538); },
     [](const LMRDocument& d) { EXPECT_EQ(d.GetPreferences().GetClassifications()[0]->GetFlowOrder(), 2); }},
};

INSTANTIATE_TEST_SUITE_P(Exports, LmrHostileCases, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });
