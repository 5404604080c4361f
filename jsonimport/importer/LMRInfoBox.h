#pragma once

// The info box of a JSON placeable: the fields' texts come from the placeable and the export
// it belongs to.

#include "core/doctools/CInfoBox.h"

class LMRInfoBox : public CInfoBox {
public:
    LMRInfoBox(LMRPlaceable* placeable, LMRIssue* issue);

protected:
    void GetPlaceableFieldText(int32 code, bool16 withLabel, PMString& out) override;
};
