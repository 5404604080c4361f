/*
 * Keeps the state of one edit at a time in globals, which the tab dialog's controller reads
 * between BeginPrefSetEdit and EndPrefSetEdit, and offers a helper that trims names.
 */
#include "ui/prefsets/PrefSetEditState.h"

#include "host/text/PMString.h"

IKLVPrefSet* EditedPrefSet = nullptr;
IKLVImportPrefs* EditedPrefList = nullptr;
int16 PrefSetEditResult = 1;
int16 PrefSetEditKind = 2;

void BeginPrefSetEdit(IKLVPrefSet* set, IKLVImportPrefs* list)
{
    EditedPrefSet = set;
    EditedPrefList = list;
    // The edit starts as not applied; the controller sets 0 after writing the set back, so a
    // cancelled dialog still returns 1.
    PrefSetEditResult = 1;
}

int16 EndPrefSetEdit()
{
    EditedPrefSet = nullptr;
    EditedPrefList = nullptr;
    return PrefSetEditResult;
}

PMString StripWhiteSpace(const PMString& text)
{
    auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
    int32 first = 0, last = text.CharCount();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    // Text made of blanks alone ends with first equal to last and gives an empty string.
    PMString out = text.Substring(first, last - first);
    out.SetTranslatable(text.GetTranslatable());
    return out;
}
