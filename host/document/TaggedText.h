#pragma once

// Tagged text files: text whose first line is an "<ASCII-...>" header, or that begins with a
// paragraph-style tag. The host's text import takes the header and the tags out and gives
// each paragraph the style its "<ParaStyle:NAME>" (or "<pstyle:NAME>") tag names.

#include <string>
#include <vector>

#include "host/base/HostAPI.h"
#include "host/document/DocModel.h"

namespace host::doc {

struct HOST_API TaggedParagraphs {
    std::u16string text;  // the paragraphs, each ended by kTextChar_EndOfStory
    struct Run {
        int32 length = 0;
        std::u16string style;  // empty: the document's default style
    };
    std::vector<Run> runs;  // cover the text, one per run of paragraphs of one style
};

// Whether the decoded text (line ends as kTextChar_EndOfStory) is tagged text.
HOST_API bool IsTaggedText(const std::u16string& text);
HOST_API TaggedParagraphs ParseTaggedText(const std::u16string& text);
// The story takes the text of a text file: tagged text without its tags, its paragraphs in
// runs of their styles (made in the document when it lacks them); other text as it is.
void FillStoryFromText(DocState& st, UID story, const std::u16string& text);

}  // namespace host::doc
