#pragma once

// The importer of JSON exports ("klvx"): a KLV importer whose import reads the whole export
// into its model and builds or extends a document from it: the pages, the colour group
// "Lumora" with its swatches and styles, the pages' own column models, classification
// headers, rules and ads, groups, folio boxes, page headers from the notes and the
// after-import passes. Placement, layers, prompts and the options come from the base.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/importer/CKLVFileImporter.h"

class CPageRange;
class LMRClassification;
class LMRDocument;
class LMRIssue;
class LMRPage;
class LMRPlaceable;
class LMRPlacement;

class LMRFileImporter : public CKLVFileImporter {
public:
    // The edition a JSON export always has.
    static constexpr const char* kBaseEdition = "Base Edition";

    explicit LMRFileImporter(IPMUnknown* boss);
    ~LMRFileImporter() override;

    int32 IsLMRImporter() override { return 1; }
    int32 Import() override;
    int32 CountEditions() override { return 1; }
    void GetEditionName(int32 index, PMString& out) override;
    PMString GetCurrentEditionName() override;
    int16 GetEditionValue(int32 index) override;
    // The issue's own list; the importer keeps it.
    CKLVFolioList* GetFolioList(int32 edition) override;
    bool16 SetPageRange(const PMString& rangeText) override;
    int32 AskImportMode(int16* mode, CKLVIssue* issue) override;

    // The import road's steps.
    // 0, or 1 when the stream has no file, the file cannot be opened or read as JSON.
    int32 LoadLMRDocument();
    int32 ShowImportOptionsDialog();
    int32 CreateImportDocument() override;
    int32 AddLMRDocumentPages(int16* spreadCount);
    void PlaceLMRPageHeaders();
    void PlaceLMRPageHeader(const LMRPage& page, int32 pageNumber);
    int32 RunAfterImportSteps();

    // Page structures and placement.
    void ApplyPageStructures(const LMRIssue& issue);
    void ApplyPageStructure(const LMRPage& page, const UIDRef& pageRef);
    // Why the page's own structure cannot be made (it could not be read, the host takes no
    // page of its column count or size); empty when it can.
    static std::string PageStructureFault(const LMRPage& page);
    static std::vector<LMRPlacement*> CollectRulePlacements(const LMRIssue& issue);
    void PlaceLMRPages(int16 first, int16 last);
    // Says which pages of the export lay beyond the document's page limit, with how many ads.
    static void SayPagesBeyondLimit(const CPageRange& range, const LMRIssue& issue);
    // The placement on the page at that 1-based position of the export, when the range holds
    // it: a header, a rule or an ad; the frame placed, or an invalid UIDRef.
    UIDRef PlaceLMRPlaceable(LMRPlaceable* placeable, int32 position, LMRPlacement& placement);
    UIDRef PlaceLMRHeader(LMRPlacement& placement, int32 pageIndex);
    UIDRef PlaceLMRRule(LMRPlacement& placement, int32 pageIndex);
    UIDRef PlaceLMRAd(LMRPlaceable* placeable, LMRPlacement& placement, int32 pageIndex);
    void ClipWideAdToPage(const LMRPlaceable& placeable, const LMRPlacement& placement, int32 pageIndex,
                          const UIDRef& frame);
    void GroupLMRGroupPlacements(const LMRPage& page);
    static std::vector<UIDRef> CollectGroupMembers(const LMRPlacement& group, const LMRPage& page);
    void GroupLMRRules(const std::vector<std::vector<LMRPlacement*>>& ruleGroups, const LMRPage& page);

    // The JSON steps of the shared ad placement.
    int32 PlaceLMRInfoBox(LMRPlaceable* placeable, int32 pageIndex, const PMRect& bounds, UIDRef* frame) override;
    void PlaceLMRContent(LMRPlaceable* placeable, LMRPlacement* placement, int32 pageIndex, const UIDRef& layer,
                         const PMRect& rect, bool graphicPlaced, UIDRef* frame) override;
    int32 PlaceLMRTextItem(LMRPlacement& placement, int32 pageIndex, const PMRect& bounds, UIDRef* frame);

    // Classification headers and rules.
    UIDRef PlaceClassificationHeader(LMRClassification& classification, const LMRPlacement& placement,
                                     int32 pageIndex, const PMRect& rect);
    UIDRef PlaceImageInFrame(int32 pageIndex, const PMRect& rect, const IDFile& file,
                             const LMRClassification& classification);
    void CreateClassificationHeader(const LMRClassification& classification, const UIDRef& frame, int32 pageIndex,
                                    const PMRect& rect);
    UIDRef PlaceRule(const LMRPlacement& placement, int32 pageIndex, const PMRect& rect);
    // A line under the layer (a spread layer) between the points (the spread's coordinates).
    UIDRef CreateRuleLine(const UIDRef& layer, const PMPoint& first, const PMPoint& second, PMReal weight,
                          int32 lineEnd, UID swatch, uint32 strokeType);
    static void ApplyRuleStroke(const UIDList& items, uint32 strokeType, PMReal weight, int32 lineEnd, UID swatch);

    // The classification-header label counter of the process (reset by every load).
    static int16 GetHeaderLabelCounter();

    LMRDocument* GetLMRDocument() const { return fDocument.get(); }
    LMRIssue* GetLMRIssue() const;

private:
    // The 0-based document page index of the issue's page at that 1-based position, through
    // its label in the page range, as for every placement; -1 when the range lacks it.
    int32 DocumentPageIndex(int32 position) const;
    // Says in the import log, on standard error and in the import report that the page at
    // that 1-based position of the export keeps the issue's structure, and why.
    static void SayPageStructureLeftOut(int32 position, const LMRPage& page, const std::string& why);
    // Groups the frames (host group command); nothing for fewer than two.
    static void GroupFrames(const std::vector<UIDRef>& frames);
    // The page takes that size.
    static ErrorCode ResizePage(const UIDRef& page, PMReal width, PMReal height);

    std::unique_ptr<LMRDocument> fDocument;
    // The manifest by id (the first placeable of each id), made once for the page placement.
    std::unordered_map<std::string, LMRPlaceable*> fPlaceablesById;
    int16 fMode = 0;
    UID fColorGroup;
};
