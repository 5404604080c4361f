#pragma once

// One object style of an LMR export (and the notes style): font, sizes, spacing, six colours
// (font, background, top, left, bottom and right rule) and the side rules of a box.

#include <array>
#include <string>
#include <vector>

#include "host/base/Geometry.h"
#include "host/base/Types.h"
#include "host/document/IText.h"
#include "host/objmodel/UIDRef.h"
#include "jsonimport/model/LMRValue.h"

struct LMRStyleValues {
    // Colour indices.
    enum { kFont, kBack, kTop, kLeft, kBottom, kRight, kColorCount };
    // Colours hold up to this many components; swatches use the first four.
    static constexpr size_t kMaxColorComponents = 5;

    std::string id, name, familyname, fontname, variation;
    double fontsize = 0, ascender = 0, descender = 0, leading = 0, xheight = 0, capheight = 0;
    std::array<std::vector<double>, kColorCount> colors;
    double spacebefore = 0, spaceafter = 0;
    int32 alignment = 0;
    bool toprule = false, leftrule = false, bottomrule = false, rightrule = false;
    double topsize = 0, leftsize = 0, bottomsize = 0, rightsize = 0;
    double leftindent = 0, rightindent = 0;
    int32 verticalalign = 0;
    int32 traits = 0;
    bool capitalization = false;
    double baselineshift = 0;
    bool superscript = false, subscript = false, strikethrough = false, underline = false;
    double linespacing = 0, kerning = 0, firstlineindent = 0;
    int32 spacingoptions = 0, linebreakmode = 0;
    double hyphenationfactor = 0;
    bool useshyphenation = false;
    // Fractions of the frame size: top, left, bottom, right.
    std::array<double, 4> textinsets{};
};

class LMRObjectStyle {
public:
    LMRObjectStyle() = default;
    virtual ~LMRObjectStyle() = default;

    // Every key has its own guard: a key that cannot be read keeps its default.
    virtual void ReadFromJson(LMRValue style);
    // A slot of the style's operations that does nothing.
    virtual bool IsUnusedSlot() { return false; }
    // The six swatches in the colour group: the style's name, a blank and "Font", "Back",
    // "Top", "Left", "Bottom" or "Right".
    virtual void CreateSwatches(UID colorGroup);
    // The attribute lists and the paragraph style named after the style (made only when the
    // current document has none of that name).
    virtual void CreateStyle();

    bool IsValid() const { return true; }
    const LMRStyleValues& GetValues() const { return fValues; }

    // The rectangle less the paragraph spacing and indents (a header's text area).
    PMRect GetTextInsetRect(const PMRect& r) const;

    // Frame operations of page placement (LMRStyleFrames.cpp).
    // The frame's fill: the background swatch.
    void ApplyBackgroundFill(const UIDRef& frame) const;
    // The paragraph style over the frame's whole story, then the text-frame options; 1 without
    // the style or a text frame (-1 without a frame), else the style command's result.
    int32 ApplyToTextFrame(const UIDRef& frame) const;
    // Vertical justification and the four frame options; false when done, true when the frame
    // holds no text.
    bool ApplyTextFrameOptions(const UIDRef& frame) const;
    // One line per side rule that is on (top, bottom, left, right), inside the frame's bounds,
    // under parent; the lines made are appended to out, which is returned.
    UIDList CreateSideRules(UIDList out, const UIDRef& frame, const UIDRef& parent) const;

    // Run-time fields, set in the import's document: the six swatches (by colour index) and
    // the font. 0 until made.
    UID GetSwatch(int colorIndex) const;
    UID GetFont() const { return fFont; }
    const AttributeBossList& GetParagraphAttributes() const { return fParagraphAttributes; }
    const AttributeBossList& GetTextAttributes() const { return fTextAttributes; }
    // Forgets everything made in a document.
    virtual void ClearRunTimeFields();

protected:
    std::array<UID, LMRStyleValues::kColorCount> fSwatches{};
    UID fFont;
    AttributeBossList fParagraphAttributes, fTextAttributes;

private:
    LMRStyleValues fValues;
};
