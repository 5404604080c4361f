#pragma once

// Frame creation for plug-ins: a thin helper over the host's new-page-item command. The
// rectangle is in the parent's coordinates (for a spread layer, its spread's).

#include "host/base/Geometry.h"
#include "host/base/HostAPI.h"
#include "host/objmodel/UIDRef.h"

class HOST_API SDKLayoutHelper {
public:
    // An empty rectangle frame under the parent (a spread layer or a group); empty when the
    // command fails.
    UIDRef CreateRectangleFrame(const UIDRef& parent, const PMRect& boundsInParent);
    // A text frame with a new story; *story (when given) receives the story.
    UIDRef CreateTextFrame(const UIDRef& parent, const PMRect& boundsInParent, UIDRef* story = nullptr);
};
