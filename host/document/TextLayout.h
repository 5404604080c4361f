#pragma once

// How the host sets a story's text in a text frame, for its page proofs and for whether the
// text fits: each paragraph broken into lines at the frame's width (a glyph taken as half the
// point size wide, a line broken at its last space that fits, else within the word), lines of
// 1.2 times the point size from the frame's top down to its foot.

#include <string>
#include <vector>

#include "host/document/DocTypes.h"

namespace host::doc {

// The space between the text and the frame's sides, and above the first line.
constexpr PMReal kTextSidePadding = 2;
constexpr PMReal kTextTopPadding = 1;

struct TextLines {
    std::vector<std::u16string> lines;  // the lines that fit, in order
    bool overset = false;               // text is left over below the frame's foot
};

// The text (paragraphs separated by CR or LF) of the given point size in an area of the given
// width and height (the frame less its insets).
TextLines LayOutText(const std::u16string& text, PMReal size, PMReal width, PMReal height);

// The first line's baseline below the area's top.
inline PMReal FirstBaseline(PMReal size) { return kTextTopPadding + size; }
inline PMReal LineStep(PMReal size) { return size * 1.2; }

}  // namespace host::doc
