#pragma once

// Operations on the workspace's preference sets shared by both plug-ins (each builds this
// source). Each answers a new reference that the caller owns.

#include "host/commands/ICommand.h"

class IKLVImportPrefs;
class IKLVPrefSet;

// The modify command for the persistent list prefs (the workspace's), its item list holding
// the workspace; null when prefs is not on a persistent object or the command cannot be made.
// Fill its IKLVImportPrefs (CopyFrom of the workspace list, then the change) and process it.
ICommand* CreateModifyPrefsCommand(IKLVImportPrefs* prefs);

// A new set holding a copy of the workspace set at index (bare for an index outside the list);
// null without a workspace list or when the set cannot be made.
IKLVPrefSet* GetPrefSetByIndex(int32 index);
// The same for the current display-ad set; null when its index is negative.
IKLVPrefSet* GetDisplayPrefSet();
// The same for the current classified set; null when its index is negative.
IKLVPrefSet* GetClassifiedPrefSet();
// The info-box alignments of the current display-ad set, the values a copy of it would hold,
// read without copying the set (an import asks once an ad); false when its index is negative.
bool GetDisplaySetInfoBoxAlignment(int16* vertical, int16* horizontal);
