#pragma once

// The colour group "Lumora" of the current document and the swatches made in it.

#include <vector>

#include "host/base/Types.h"
#include "host/text/PMString.h"

// The UID of the current document's group "Lumora", made when it is missing; 0 on failure.
UID GetOrCreateLumoraColorGroup();

// A CMYK swatch of that name with the colour in the group: the first four components (a
// missing one counts as 0); the document's swatch of that name when there is one (its colour
// unchanged). Without components: the document's fixed "Black". 0 when it cannot be made; a
// swatch that was not made is never added to the group.
UID CreateSwatchInColorGroup(const PMString& name, const std::vector<double>& components, UID colorGroup);
