#pragma once

// The texts of info fields for ads of an LMR export: a field code is mapped to a key of the
// export, and the key is turned into a text from the placeable, its metadata and the
// preferences' name lists, optionally after the field's label.

#include <string>

#include "host/base/Types.h"
#include "host/text/PMString.h"

class LMRPlaceable;

// Appends the export key of a four-character field code to out; nothing for a code the
// table lacks.
void GetLMRKeyForFieldCode(int32 fieldCode, std::string& out);
// The value text of one key; withLabel non-zero puts "label: " in front.
PMString FormatLMRFieldValue(const LMRPlaceable* placeable, const std::string& key, int16 withLabel);
