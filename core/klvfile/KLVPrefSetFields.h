#pragma once

// What an ad record asks of the import's preference set: the code of the field with a
// name (file-name placeholders of files before version 64) and the display name of the
// field with a code (labels of field texts). A null set has no fields.

#include "host/base/Types.h"
#include "host/text/PMString.h"

class IKLVPrefSet;

namespace KLVPrefSetFields {
// The code of the set's field with that name; -1 when there is none.
int32 CodeForName(IKLVPrefSet* set, const PMString& name);
// The display name of the set's field with that code; false (and empty) when there is none.
bool DisplayNameForCode(IKLVPrefSet* set, uint32 code, PMString& displayName);
}  // namespace KLVPrefSetFields
