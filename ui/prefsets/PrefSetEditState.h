#pragma once

// The one edit of a preference set at a time: the Preferences panel sets it before it opens
// the tab dialog and reads the result after the dialog has closed.

#include "host/text/PMString.h"

class IKLVImportPrefs;
class IKLVPrefSet;

// The set the tab dialog edits (no reference held); null when no edit runs.
extern IKLVPrefSet* EditedPrefSet;
// The list the edited set belongs to (no reference held): its other names are taken.
extern IKLVImportPrefs* EditedPrefList;
// 1 from the start of an edit until the dialog has written the set back, then 0.
extern int16 PrefSetEditResult;
// 2 while a display-ad set is edited, 3 while a classified set is.
extern int16 PrefSetEditKind;

void BeginPrefSetEdit(IKLVPrefSet* set, IKLVImportPrefs* list);
// Answers the result and ends the edit.
int16 EndPrefSetEdit();

// The text without leading and trailing white space.
PMString StripWhiteSpace(const PMString& text);
