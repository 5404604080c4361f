/*
 * Reads a style's values from JSON and holds the objects made for it in a document. ReadFromJson
 * fills fValues key by key, while swatches, font and attribute lists are kept apart in run-time
 * fields. ClearRunTimeFields empties only the latter, so the values read stay usable after a
 * document is done with.
 */
#include "jsonimport/styles/LMRObjectStyle.h"

namespace {
// A colour: up to five numbers; the first element that is not a number ends it.
std::vector<double> ReadColor(LMRValue value)
{
    std::vector<double> out;
    for (const LMRValue& element : value.Elements()) {
        if (out.size() == LMRStyleValues::kMaxColorComponents) break;
        // Real fails before push_back runs, so [0.1, 0.2, "x", 0.4] gives {0.1, 0.2}.
        if (!LMRGuard([&] { out.push_back(element.Real()); })) break;
    }
    return out;
}
}  // namespace

void LMRObjectStyle::ReadFromJson(LMRValue s)
{
    LMRStyleValues& v = fValues;
    // Text throws before the assignment, so a missing or mistyped key leaves the field as it was;
    // the helpers for numbers and flags work alike.
    auto text = [&](const char* key, std::string& out) { LMRGuard([&] { out = s[key].Text(); }); };
    auto real = [&](const char* key, double& out) { LMRGuard([&] { out = s[key].Real(); }); };
    auto integer = [&](const char* key, int32& out) { LMRGuard([&] { out = s[key].Integer(); }); };
    auto flag = [&](const char* key, bool& out) { LMRGuard([&] { out = s[key].Flag(); }); };
    // ReadColor returns an empty list rather than failing for a value that is no array, so a
    // missing key empties the colour.
    auto color = [&](const char* key, int index) { LMRGuard([&] { v.colors[index] = ReadColor(s[key]); }); };

    text("id", v.id);
    text("name", v.name);
    text("familyname", v.familyname);
    text("fontname", v.fontname);
    text("variation", v.variation);
    real("fontsize", v.fontsize);
    real("ascender", v.ascender);
    // The sign is flipped: an exported -3.5 is stored as 3.5.
    LMRGuard([&] { v.descender = -s["descender"].Real(); });
    real("leading", v.leading);
    real("xheight", v.xheight);
    real("capheight", v.capheight);
    color("fontcolor", LMRStyleValues::kFont);
    color("background", LMRStyleValues::kBack);
    real("spacebefore", v.spacebefore);
    real("spaceafter", v.spaceafter);
    integer("alignment", v.alignment);
    flag("toprule", v.toprule);
    flag("leftrule", v.leftrule);
    flag("bottomrule", v.bottomrule);
    flag("rightrule", v.rightrule);
    color("topcolor", LMRStyleValues::kTop);
    color("leftcolor", LMRStyleValues::kLeft);
    color("bottomcolor", LMRStyleValues::kBottom);
    color("rightcolor", LMRStyleValues::kRight);
    real("topsize", v.topsize);
    real("leftsize", v.leftsize);
    real("bottomsize", v.bottomsize);
    real("rightsize", v.rightsize);
    real("leftindent", v.leftindent);
    real("rightindent", v.rightindent);
    integer("verticalalign", v.verticalalign);
    integer("traits", v.traits);
    flag("capitalization", v.capitalization);
    real("baselineshift", v.baselineshift);
    flag("superscript", v.superscript);
    flag("subscript", v.subscript);
    flag("strikethrough", v.strikethrough);
    flag("underline", v.underline);
    real("linespacing", v.linespacing);
    real("spacebefore", v.spacebefore);
    real("spaceafter", v.spaceafter);
    real("kerning", v.kerning);
    real("firstlineindent", v.firstlineindent);
    integer("spacingoptions", v.spacingoptions);
    integer("linebreakmode", v.linebreakmode);
    real("hyphenationfactor", v.hyphenationfactor);
    flag("useshyphenation", v.useshyphenation);
    LMRGuard([&] {
        const std::vector<LMRValue> list = s["textinsets"].Elements();
        std::array<double, 4> insets{};
        for (size_t i = 0; i < list.size(); ++i) {
            const double value = list[i].Real();  // every element must be a number
            if (i < insets.size()) insets[i] = value;
        }
        // A missing key also yields an empty list without failing, and this test then keeps the
        // earlier insets. An array [0.1, 0.2] gives {0.1, 0.2, 0, 0}, while a non-number anywhere,
        // even in fifth place, changes nothing.
        if (s["textinsets"].IsArray()) v.textinsets = insets;
    });
}

PMRect LMRObjectStyle::GetTextInsetRect(const PMRect& r) const
{
    // A box from (0, 0) to (200, 100) with indents of 10 and 20 and spacing of 5 and 8 becomes
    // left 10, top 5, right 180, bottom 92.
    return PMRect(r.Left() + fValues.leftindent, r.Top() + fValues.spacebefore, r.Right() - fValues.rightindent,
                  r.Bottom() - fValues.spaceafter);
}

UID LMRObjectStyle::GetSwatch(int colorIndex) const
{
    return colorIndex >= 0 && colorIndex < LMRStyleValues::kColorCount ? fSwatches[size_t(colorIndex)] : kInvalidUID;
}

void LMRObjectStyle::ClearRunTimeFields()
{
    fSwatches.fill(kInvalidUID);
    fFont = kInvalidUID;
    fParagraphAttributes.Clear();
    fTextAttributes.Clear();
}
