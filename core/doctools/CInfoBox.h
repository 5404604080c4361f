#pragma once

// Info boxes: a text frame laid over a placed ad that prints the ad's booking details, one
// text per enabled info field of the import's preference set.

#include "host/base/Geometry.h"
#include "host/objmodel/UIDRef.h"
#include "host/text/PMString.h"

class CKLVAd;
class IKLVPrefSet;
class LMRPlaceable;
class LMRIssue;

class CInfoBox {
public:
    // A box printing the KLV ad's fields (not owned; may be null).
    explicit CInfoBox(CKLVAd* ad);
    virtual ~CInfoBox() = default;

    // The JSON import's placeable and issue (not owned); a placeable takes precedence over the ad.
    void SetPlaceable(LMRPlaceable* placeable, LMRIssue* issue)
    {
        fPlaceable = placeable;
        fIssue = issue;
    }

    // Makes the text frame inside the ad's corners (page coordinates) on the page with that
    // 0-based index, on the toolkit's target layer. Nothing when the box would be too small.
    void PlaceInfoBox(const PMPoint corners[2], int32 pageIndex);
    // Frame options, fill swatch and text; 0, or the error of the swatch or the text step.
    int32 FillInfoBoxText(IKLVPrefSet* set);
    // Inserts the field texts at the start of the story; the insertion's result, 1 without set.
    int32 BuildInfoText(IKLVPrefSet* set);

    // The box's rectangle for the ad's corners and the alignments (-1 not set); false when
    // the box would be too small.
    static bool ComputeBounds(const PMPoint corners[2], int16 vertAlign, int16 horzAlign, PMRect& bounds);

    CKLVAd* GetAd() const { return fAd; }
    LMRPlaceable* GetPlaceable() const { return fPlaceable; }
    LMRIssue* GetIssue() const { return fIssue; }
    const UIDRef& GetFrame() const { return fFrame; }
    const UIDRef& GetStory() const { return fStory; }

protected:
    // The text of a field of the JSON placeable; empty here, the JSON import supplies it.
    virtual void GetPlaceableFieldText(int32 code, bool16 withLabel, PMString& out) { out.Clear(); }

private:
    CKLVAd* fAd = nullptr;
    LMRPlaceable* fPlaceable = nullptr;
    LMRIssue* fIssue = nullptr;
    UIDRef fFrame;
    UIDRef fStory;
};
