#pragma once

// The workspace's place settings (the host's interface 0x250F on the session workspace), which
// a classified import sets from its preference set and, around each page composite it places,
// to the composite's index. Every change goes through the host's command 0x2590.

#include "host/base/Types.h"

namespace PlaceSettings {

// The workspace's current place index; false (index untouched) when the host has none.
bool GetWorkspaceIndex(int16& index);
// Processes the host's place-settings command with the workspace's settings, the index set
// and then, when one is given, the flag; the command's answer, kFailure without the command.
ErrorCode Set(int16 index, const bool16* flag = nullptr);

}  // namespace PlaceSettings
