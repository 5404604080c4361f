#pragma once

// Typed transfers of the preference data shared by sets, entries and the set list.

#include "host/files/IPMStream.h"
#include "host/text/PMString.h"

namespace prefstream {
// A text as an int32 count of UTF-16 units followed by the units (int16 each). Reading marks
// the text not translatable; a count beyond the stream sets the failure state and answers false.
bool XferText(IPMStream* stream, PMString& text);
// False once the stream is no longer good (a failure, or a read past the end).
inline bool Good(IPMStream* stream) { return stream->GetStreamState() == kStreamStateGood; }
}  // namespace prefstream
