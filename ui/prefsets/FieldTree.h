#pragma once

// The info-field tree (widget 0x15A340) of the tab dialog, seen from the dialog.

#include "host/ui/Widgets.h"

class IKLVPrefSet;

// Writes the check state of every row into the field of the row's position in set.
void ApplyFieldTreeChecks(IPanelControlData* dialog, IKLVPrefSet* set);
// Empties the tree and builds its rows again from the set's fields.
void RebuildFieldTree(IPanelControlData* dialog);
