#pragma once

// The session workspace's own swatches, paragraph styles and object styles: the names that
// scripts and the preference-set panels look up when no document is involved. They are names
// only, not objects of a database: their UIDs are their 1-based positions in these lists.
// The session starts with the swatches "[None]", "Paper" and "Black", the paragraph style
// "[No Paragraph Style]" and the object style "[None]" (the root styles come first).

#include <vector>

#include "host/base/HostAPI.h"
#include "host/text/PMString.h"

class IObjectModel;

namespace host {

constexpr ImplementationID kWorkspaceSwatchListImpl{0x0F000730};
constexpr ImplementationID kWorkspaceParaStylesImpl{0x0F000731};
constexpr ImplementationID kWorkspaceObjectStylesImpl{0x0F000732};

namespace WorkspaceStyles {
enum class Kind { kSwatches, kParagraphStyles, kObjectStyles };
// The names of one kind, in order (root style first).
HOST_API std::vector<PMString> Names(Kind kind);
// Appends a name the list lacks (tests and the command-line host); nothing for one it has.
HOST_API void Add(Kind kind, const PMString& name);
// Back to the names the session starts with.
HOST_API void Reset();
}  // namespace WorkspaceStyles

// ISwatchList (0x1F02), paragraph styles (0xCA0C) and object styles (0x1B924) on the workspace.
HOST_API void RegisterWorkspaceStyleClasses(IObjectModel* om);

}  // namespace host
