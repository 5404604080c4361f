#pragma once

// The tagged-text filter: a transient object of class kTextFilterBoss (made with
// CreateObject) that puts text into a story the way the host's text import reads a text file:
// tagged text loses its header and its tags and its paragraphs take the styles their
// paragraph-style tags name (made in the document when it lacks them); other text stays as
// it is. Line ends become paragraph ends. The story's earlier text is replaced, in one undo
// step "Place Text".
//
// The filter is installed unless the host runs without it: SetTextFilterInstalled(false), or
// the environment variable PLEXA_NO_TEXT_FILTER set to anything but "" or "0" when the host
// registers its classes. Without it the class cannot be made.

#include "host/base/HostAPI.h"
#include "host/document/DocTypes.h"
#include "host/text/WideString.h"

class IStoryTextFilter : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISTORYTEXTFILTER;
    // The story's text becomes the text. The format is taken and not used. kFailure, and no
    // change, for something that is no story.
    virtual ErrorCode PutText(const UIDRef& story, int32 format, const WideString& text) = 0;
};

class ITaggedTextFileImport : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITAGGEDTEXTFILEIMPORT;
    // The story's text becomes the file's text (UTF-8, else Windows-1252). The mode is taken
    // and not used. kFailure, and no change, for something that is no story or a file that
    // cannot be read.
    virtual ErrorCode ImportFile(const UIDRef& story, int32 mode, const IDFile& file) = 0;
};

namespace host {
HOST_API void SetTextFilterInstalled(bool installed);
HOST_API bool IsTextFilterInstalled();
}  // namespace host
