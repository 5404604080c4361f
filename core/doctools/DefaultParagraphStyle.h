#pragma once

#include "host/base/Types.h"

// The root paragraph style of the document toolkit's current document (its workspace's
// paragraph-style group). 0 and the style; 1 and kInvalidUID when there is no current
// document, no workspace or no paragraph-style group.
int32 GetDefaultParagraphStyle(UID* style);
