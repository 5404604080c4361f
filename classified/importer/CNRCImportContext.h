#pragma once

// The state of one classified import run: the options of the chosen preference set and of
// the import facade, the info-field labels and enables, the page names of the issue, the
// page range and layers, the units and a few counters. One run publishes its context as the
// current one (CNRCImportContextScope); every other user, the page range and the import
// facade's range check included, reads it only while it is set.

#include <string>
#include <vector>

#include "classified/records/PortFile.h"
#include "core/doctools/CPageRange.h"
#include "host/text/PMString.h"

class CIssue;
class CKLVLayerMgr;
class IKLVPrefSet;

class CNRCImportContext : public IClassifiedPageNames {
public:
    // Flag bits.
    static constexpr int32 kPromptMissingFiles = 1 << 0;
    static constexpr int32 kPlacePageLabels = 1 << 2;
    static constexpr int32 kAfterImportStep = 1 << 3;
    static constexpr int32 kMatchPageNumbers = 1 << 6;
    static constexpr int32 kPageRange = 1 << 8;
    static constexpr int32 kGroupInfoBox = 1 << 13;

    // Info fields 0 .. kBuiltInFields - 1 are built in; number kBuiltInFields + k is info
    // field k of the issue's info-field index. Enables of numbers below kStoredEnables are
    // held here, the others in the display-ad kind's info-field index of the issue.
    static constexpr int16 kBuiltInFields = 31;
    static constexpr int16 kStoredEnables = 39;
    static const char* const kLabelKeys[kBuiltInFields];

    CNRCImportContext();
    ~CNRCImportContext() override;
    CNRCImportContext(const CNRCImportContext&) = delete;
    CNRCImportContext& operator=(const CNRCImportContext&) = delete;

    void ResetDefaults();

    // IClassifiedPageNames
    int16 FindPageName(const std::string& platformName) override;
    int16 GetIssuePageCount() override { return fIssuePageCount; }
    CPageRange* GetPageRange() override { return fPageRange; }

    // The name of page index (1-based), else the page's number as text.
    PMString GetPageName(int16 index) const;
    void SetPageNames(std::vector<std::string> names) { fPageNames = std::move(names); }
    bool HasPageNames() const { return !fPageNames.empty(); }

    int16 GetFieldEnabled(int16 number) const;
    void SetFieldEnabled(int16 number, int16 value);
    // The built-in field's translated label; empty out of range.
    PMString GetLabel(int16 number) const;
    // The set's info-field entries: the first kBuiltInFields - 1 matched to the built-in
    // fields by name (by position when no label matches), the later ones by position.
    void LoadFieldEnables(IKLVPrefSet* set);
    static int32 GetUnitID(int16 unitCode);

    // Flags: the setters store bit 0 of their argument.
    int32 GetFlags() const { return fFlags; }
    bool GetFlag(int32 bit) const { return (fFlags & bit) != 0; }
    void SetFlag(int32 bit, int32 value);
    bool GetPageRangeFlag() const { return GetFlag(kPageRange); }

    int16 GetFirstPage() const { return fFirstPage; }
    void SetFirstPage(int16 v) { fFirstPage = v; }
    int16 GetLastPage() const { return fLastPage; }
    void SetLastPage(int16 v) { fLastPage = v; }
    int16 GetStartOnLeftPage() const { return fStartOnLeftPage; }
    void SetStartOnLeftPage(int16 v) { fStartOnLeftPage = v; }
    int16 GetRangePageCount() const { return fRangePageCount; }
    void SetRangePageCount(int16 v) { fRangePageCount = v; }
    double GetAdjustDepth() const { return fAdjustDepth; }
    uint8 GetAdjustDepthFlag() const { return fAdjustDepthFlag; }
    // Above 1e-8 the value is taken and the flag set; otherwise both are cleared.
    void SetAdjustDepth(double v);
    int16 GetCurrentKind() const { return fCurrentKind; }
    void SetCurrentKind(int16 v) { fCurrentKind = v; }
    int16 GetImportMode() const { return fImportMode; }
    void SetImportMode(int16 v) { fImportMode = v; }
    void SetIssuePageCount(int16 v) { fIssuePageCount = v; }
    int32 GetPlacedItemCount() const { return fPlacedItemCount; }
    void CountPlacedItem() { ++fPlacedItemCount; }
    PortFile& GetTextFile() { return fTextFile; }
    CIssue* GetIssue() const { return fIssue; }
    void SetIssue(CIssue* issue) { fIssue = issue; }
    void SetPageRange(CPageRange* range) { fPageRange = range; }
    CKLVLayerMgr* GetLayerMgr() const { return fLayerMgr; }
    void SetLayerMgr(CKLVLayerMgr* mgr) { fLayerMgr = mgr; }
    int32 GetMissingFileCount() const { return fMissingFileCount; }
    void SetMissingFileCount(int32 v) { fMissingFileCount = v; }
    int16 GetStopPrompting() const { return fStopPrompting; }
    void SetStopPrompting(int16 v) { fStopPrompting = v; }
    int16 GetHorizontalUnit() const { return fHorizontalUnit; }
    int16 GetVerticalUnit() const { return fVerticalUnit; }
    int32 GetHorizontalUnitID() const { return fHorizontalUnitID; }
    int32 GetVerticalUnitID() const { return fVerticalUnitID; }
    // The codes and their host unit IDs.
    void SetUnits(int16 horizontal, int16 vertical);

    // The set's and the facade's options, copied in at the start of a run.
    uint8 OneFieldPerLine = 0, ShowFieldLabels = 0, InfoBoxForLinked = 0, InfoBoxForUnlinked = 0;
    uint8 InfoBoxFlagLinked = 0, InfoBoxFlagUnlinked = 0;
    int16 ImportView = 0;
    int16 MarginTextFrames = 0, ImageDisplay = 0, ImageFitting = 0;
    PMString StrokeSwatch, FillSwatch, InfoBoxStyle, TextFilter, ObjectStyleName, CompositeFolder;
    int16 InfoBoxVertAlign = 0, InfoBoxHorzAlign = 0;
    int16 UseObjectStyle = 0;
    // Use, PostAction1, PostAction2 of the Ad, Editorial, Folio, Infobox and Labels layers.
    int16 LayerFlags[15] = {};
    int32 MasterIndex = 0, InsertPosition = 0, InsertPage = 0;

private:
    int32 fFlags = 0;
    int16 fFirstPage = -1, fLastPage = -1;
    int16 fStartOnLeftPage = 0;
    int16 fRangePageCount = 0;
    double fAdjustDepth = 0.0;
    uint8 fAdjustDepthFlag = 0;
    int16 fCurrentKind = 0;
    int16 fEnables[kStoredEnables] = {};
    std::vector<PMString> fLabels;
    int16 fImportMode = 0;
    int16 fIssuePageCount = 0;
    int32 fPlacedItemCount = 0;
    PortFile fTextFile;
    std::vector<std::string> fPageNames;
    CIssue* fIssue = nullptr;
    CKLVLayerMgr* fLayerMgr = nullptr;
    int32 fMissingFileCount = 0;
    int16 fStopPrompting = 0;
    int16 fHorizontalUnit = 0, fVerticalUnit = 0;
    int32 fHorizontalUnitID = 0x1202, fVerticalUnitID = 0x1202;
    CPageRange* fPageRange = nullptr;
};

// The context of the classified import that is running; null outside one.
CNRCImportContext* GetCurrentNRCImportContext();
