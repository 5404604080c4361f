#pragma once

// Text of classified items goes into their frames through tagged-text files: a temporary
// file per text, made exclusively in the temporary folder, handed to the optional tagged-text
// filter when the set names it and it can be made, else to the host's text import, and
// deleted again.

#include <string>

#include "host/base/Types.h"
#include "host/objmodel/UIDRef.h"

// The file content for the item text: a text with an "<ASCII-" header keeps it (a CR after
// the 11-character header, no leading line ends, no LF when it is "<ASCII-MAC>"); a text with
// paragraph-style tags gets the "<ASCII-MAC>" header and a CR; other text loses a leading CR.
std::string TaggedTextContent(const std::string& text);
// Writes the bytes start .. end of the text (bounded by the text) into a temporary file and
// imports it into the frame, then deletes the file. 0 when the text is in the frame, else 1.
int32 WriteTaggedTextFile(const std::string& text, int32 start, int32 end, const UIDRef& frame);
// The file's length in bytes; -1 when it cannot be read.
int64 TaggedTextFileLength(const std::string& path);
