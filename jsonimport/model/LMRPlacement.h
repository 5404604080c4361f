#pragma once

// One item on one page of an LMR export: an ad, a classification header, a rule or a group
// of other placements, with its rectangles and the run-time fields of page placement.

#include <string>
#include <vector>

#include "host/base/Geometry.h"
#include "host/base/Types.h"
#include "host/objmodel/UIDRef.h"
#include "jsonimport/model/LMRValue.h"

class LMRPlaceable;

class LMRPlacement {
public:
    static constexpr int32 kHeaderKind = 1;
    static constexpr int32 kRuleKind = 2;
    static constexpr int32 kFirstGroupKind = 3;
    // Rule keys: the list has exactly this many elements.
    static constexpr size_t kRuleKeyCount = 10;

    explicit LMRPlacement(LMRValue element);
    virtual ~LMRPlacement() = default;

    // The required keys were read (else the placement counts as an ordinary ad).
    bool IsValid() const { return fValid; }
    const std::string& GetId() const { return fId; }
    const std::string& GetPageId() const { return fPageId; }
    const std::string& GetPlaceId() const { return fPlaceId; }
    int32 GetSequence() const { return fSequence; }
    const PMRect& GetLocation() const { return fLocation; }
    const PMRect& GetImageRect() const { return fImageRect; }
    const PMRect& GetBleedRect() const { return fBleedRect; }
    bool IsLocked() const { return fLocked; }
    bool IsSelected() const { return fSelected; }
    double GetColumns() const { return fColumns; }
    const std::string& GetClassificationId() const { return fClassificationId; }
    const std::string& GetSubclassId() const { return fSubclassId; }
    bool IsSubHeader() const { return fIsSubHeader; }
    const std::string& GetDisplayName() const { return fDisplayName; }
    int32 GetPlacementKind() const { return fPlacementKind; }
    int32 GetEditorialColumns() const { return fEditorialColumns; }
    double GetGutter() const { return fGutter; }
    bool GetMatchPage() const { return fMatchPage; }
    double GetEditColWidth() const { return fEditColWidth; }

    bool IsHeader() const { return fHeader; }
    bool IsRule() const { return fRule; }
    bool IsGroup() const { return fGroup; }

    // Header keys.
    int32 GetContentType() const { return fContentType; }
    int32 GetImageFitting() const { return fImageFitting; }
    const std::string& GetHeaderPath() const { return fHeaderPath; }
    const std::string& GetHeaderText() const { return fHeaderText; }
    const std::string& GetObjectStyleId() const { return fObjectStyleId; }
    const std::string& GetRemountURL() const { return fRemountURL; }
    const std::string& GetShareRelativePath() const { return fShareRelativePath; }

    // Rule keys.
    const std::string& GetGroupName() const { return fGroupName; }
    uint32 GetStrokeType() const { return fStrokeType; }
    double GetStrokeWeight() const { return fStrokeWeight; }
    int32 GetLineEnd() const { return fLineEnd; }
    const std::vector<double>& GetColour() const { return fColour; }
    // The host stroke type of an export's stroke code.
    static uint32 StrokeTypeForCode(int32 code);

    // Group keys: ids of the member placements.
    const std::vector<std::string>& GetMemberKeys() const { return fMemberKeys; }

    // Run-time fields.
    // A bleeding ad is placed over its bleed rectangle.
    void SetImageRect(const PMRect& r) { fImageRect = r; }
    LMRPlaceable* GetPlaceable() const { return fPlaceable; }
    void SetPlaceable(LMRPlaceable* placeable) { fPlaceable = placeable; }
    const UIDRef& GetFrame() const { return fFrame; }
    void SetFrame(const UIDRef& frame) { fFrame = frame; }
    const UIDRef& GetInfoBoxFrame() const { return fInfoBox; }
    void SetInfoBoxFrame(const UIDRef& frame) { fInfoBox = frame; }
    UID GetRuleSwatch() const { return fRuleSwatch; }
    void SetRuleSwatch(UID swatch) { fRuleSwatch = swatch; }

private:
    void ReadHeaderKeys(LMRValue e);
    void ReadRuleKeys(LMRValue e);
    void ReadGroupKeys(LMRValue e);

    std::string fId, fPageId, fPlaceId;
    int32 fSequence = 0;
    PMRect fLocation, fImageRect, fBleedRect;
    bool fLocked = false, fSelected = false;
    double fColumns = 1.0;
    std::string fClassificationId = "none", fSubclassId = "none";
    bool fIsSubHeader = false;
    std::string fDisplayName = "none";
    int32 fPlacementKind = 0;
    int32 fEditorialColumns = 1;
    double fGutter = 0.0;
    bool fMatchPage = false;
    double fEditColWidth = 0.0;
    bool fHeader = false, fRule = false, fGroup = false;

    int32 fContentType = 0, fImageFitting = 0;
    std::string fHeaderPath, fHeaderText, fObjectStyleId, fRemountURL, fShareRelativePath;

    std::string fGroupName;
    uint32 fStrokeType = 0;
    double fStrokeWeight = 0.0;
    int32 fLineEnd = 0;
    std::vector<double> fColour;

    std::vector<std::string> fMemberKeys;

    LMRPlaceable* fPlaceable = nullptr;
    UIDRef fFrame, fInfoBox;
    UID fRuleSwatch;
    bool fValid = false;
};

// The rectangle value [[left, top], [width, height]]; false (and r unchanged) when it is not
// two pairs of measures.
bool ReadLMRRect(LMRValue value, PMRect& r);
