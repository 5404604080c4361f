// Info-field texts of placeables from an LMR export.
#include <gtest/gtest.h>

#include "fixtures/LmrExportBuilder.h"
#include "jsonimport/model/LMRDocument.h"
#include "jsonimport/model/LMRFieldText.h"

using lmrfix::json;
using lmrfix::With;
using lmrfix::Without;

namespace {
// Turns single info fields of a placeable into text and compares the result with the expected
// string. A four-character code is packed into an integer, a document is built from the export,
// and one manifest entry is asked for that field. The tables start from a complete export and
// change or remove a key, so a failing row points at one fallback. The width test builds a column
// grid first, because there the text is computed from the page structure.
int32 CodeOf(const std::string& c)
{
    int32 v = 0;
    // The first character ends up in the highest byte, so "ID  " becomes 0x49442020, while "ID "
    // stays at 0x494420 and matches no key. Shifting unsigned values keeps the sign bit out of it.
    for (char ch : c) v = int32((uint32(v) << 8) | uint8(ch));
    return v;
}

std::string Text(const json& e, const std::string& code, int16 label = 0, size_t placeable = 0)
{
    LMRDocument doc(e);
    std::string out;
    LMRPlaceable::GetLMRFieldText(doc.GetIssue()->GetManifest().at(placeable).get(), out, &doc, CodeOf(code), label);
    return out;
}

// Width 600, margins 50 and 50, 4 columns, gutter 10: columns of 117.5 points.
json Grid(const json& e, const char* unit)
{
    // Between the margins lie 500 points; three gutters take 30 of them, and the other 470 make
    // four columns of 117.5.
    json g = With(With(With(e, "/structure/pagewidth", 600), "/structure/insidemargin", 50), "/structure/outsidemargin", 50);
    return With(With(With(g, "/structure/columns", 4), "/structure/gutter", 10), "/structure/systemwidth", unit);
}
}  // namespace

TEST(LmrFieldText, KeysOfFieldCodes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ID  ", "id"}, {"ARCT", "rect"}, {"pRct", "rect"}, {"BlTp", "bleedsize"}, {"p$$$", "revenue"},
        {"pnam", "name"}, {"pZon", "zone"}, {"3rdS", "thirdsection"}, {"xxxx", ""}, {"ID ", ""}};
    for (const auto& [code, key] : cases) {
        std::string out;
        GetLMRKeyForFieldCode(CodeOf(code), out);
        EXPECT_EQ(out, key) << code;
    }
}

TEST(LmrFieldText, TextsOfKeys)
{
    const json e = lmrfix::ValidExport();
    struct Case {
        json e;
        const char* code;
        // 0 asks for the bare value, 1 for the field's name and ": " before it.
        int16 label;
        std::string text;
    };
    // An unreadable first placement is skipped whole and leaves "4", but an unreadable last one
    // leaves the separator behind: "3, ". An unknown section id gives an empty name, an unknown
    // class falls back to its id.
    const Case cases[] = {
        {e, "pnam", 0, "Acme Motors"},
        {e, "pnam", 1, ": Acme Motors"},  // no property names "name"
        {e, "pFln", 0, "/art/acme.pdf"},
        {e, "ID  ", 0, "AD1"},
        {e, "xxxx", 1, ""},
        {e, "pCol", 0, "2.00cols"},
        {e, "pDth", 0, "2 in"},
        {Without(e, lmrfix::kPlaceable + "/depthstr"), "pDth", 0, "2 in"},  // 144 points in the issue's inches
        {e, "pPag", 0, "3, 4"},
        {With(e, lmrfix::kPlaceable + "/placements/0", "nocomma"), "pPag", 0, "4"},
        {With(e, lmrfix::kPlaceable + "/placements/1", "nocomma"), "pPag", 0, "3, "},
        {With(e, lmrfix::kPlaceable + "/placements/0", ",3"), "pPag", 0, "4"},
        {e, "pClr", 0, "Process Color"},
        {With(e, lmrfix::kPlaceable + "/contents/color/value", "7"), "pClr", 0, "7"},
        {Without(e, lmrfix::kPlaceable + "/contents/color"), "pClr", 0, "Black Only"},
        {e, "pSec", 0, "Sports"},
        {e, "pSec", 1, "Section: Sports"},
        {With(e, lmrfix::kPlaceable + "/contents/section/value", "S9"), "pSec", 1, "Section: "},
        {e, "pCF4", 1, "Customer: Acme"},
        {e, "KLAS", 0, "Autos"},
        {e, "KLAS", 1, "Class: Autos"},
        {With(e, lmrfix::kPlaceable + "/contents/classification/value", "C9"), "KLAS", 1, "Class: C9"},
    };
    for (const auto& c : cases) EXPECT_EQ(Text(c.e, c.code, c.label), c.text) << c.code << " " << c.text;
}

TEST(LmrFieldText, WidthFromTheColumnGrid)
{
    // With an empty widthstr the width has to come from the grid; the last check shows that a
    // filled one wins.
    const json e = With(lmrfix::ValidExport(), lmrfix::kTextPlaceable + "/widthstr", "");
    const json two = With(e, lmrfix::kTextPlaceable + "/contents/columns/value", 2);
    // 1 gutter of 10 and 2 columns of 117.5: 245 points.
    EXPECT_EQ(Text(Grid(two, "points"), "pWth", 0, 1), "245 pt");
    EXPECT_EQ(Text(Grid(two, "inches"), "pWth", 0, 1), "3.403 in");
    // The last digit depends on the conversion factor: exactly 14 agates to the inch would give
    // 47.6389.
    EXPECT_EQ(Text(Grid(two, "agates"), "pWth", 0, 1), "47.638 ag");
    EXPECT_EQ(Text(Grid(With(two, lmrfix::kTextPlaceable + "/contents/columns/value", 0), "points"), "pWth", 0, 1),
              "0 pt");
    // The page's column count divides the width, so zero gives no text, unlike an ad of zero
    // columns.
    EXPECT_EQ(Text(With(Grid(two, "points"), "/structure/columns", 0), "pWth", 0, 1), "");
    EXPECT_EQ(Text(lmrfix::ValidExport(), "pWth", 0, 1), "1 col");
}
