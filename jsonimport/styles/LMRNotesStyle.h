#pragma once

// The process-wide notes style: the style of the notes of the last export read, replaced by
// every preferences reader. The slot owns its style. When an import's model is deleted the
// style forgets what it made in that import's document (swatches, font, attributes), so that
// nothing of a finished import's document is kept.

#include <memory>

class LMRObjectStyle;

namespace LMRNotesStyle {
// The current notes style, or null before the first export.
LMRObjectStyle* Get();
void Set(std::unique_ptr<LMRObjectStyle> style);
// Clears the style's run-time fields.
void ForgetDocument();
}  // namespace LMRNotesStyle
