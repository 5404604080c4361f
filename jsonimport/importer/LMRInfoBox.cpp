/*
 * Passes the placeable and issue to the base info box on construction, then answers field requests
 * through LMRPlaceable::GetLMRFieldText, giving it the issue's document or null when there is no
 * issue.
 */
#include "jsonimport/importer/LMRInfoBox.h"

#include "jsonimport/model/LMRIssue.h"
#include "jsonimport/model/LMRPlaceable.h"

LMRInfoBox::LMRInfoBox(LMRPlaceable* placeable, LMRIssue* issue) : CInfoBox(nullptr) { SetPlaceable(placeable, issue); }

void LMRInfoBox::GetPlaceableFieldText(int32 code, bool16 withLabel, PMString& out)
{
    std::string text;
    LMRPlaceable::GetLMRFieldText(GetPlaceable(), text, GetIssue() ? GetIssue()->GetDocument() : nullptr, code,
                                  withLabel ? 1 : 0);
    out = PMString(text, PMString::kDontTranslateDuringCall);
}
