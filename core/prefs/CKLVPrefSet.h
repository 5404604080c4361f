/*
 * Keeps one import preference set in memory: scalar options, names, layer flags and an ordered
 * list of field entries that the set owns. Simple options go straight between accessor and member
 * with no range check, so callers must pass sensible values. Copying, streaming, field lookups and
 * the making of names or default fields work across several members and are kept out of line.
 * Field lookups hand out raw pointers into the owned list, which stay valid only while the entry
 * is in it.
 */
#pragma once

#include <memory>
#include <vector>

#include "core/prefs/CKLVFieldInfo.h"
#include "core/prefs/IKLVPrefSet.h"

// The preference set. A new object holds the defaults of a new set, an empty name and no fields.
class CKLVPrefSet : public CPMUnknown<IKLVPrefSet> {
public:
    explicit CKLVPrefSet(IPMUnknown* boss);
    ~CKLVPrefSet() override;

    // The unique_ptr list rules out a plain member-wise copy, so entries have to be cloned. The
    // IKLVPrefSet interface has no accessor for fReservedReal and answers "[None]" for the stroke
    // swatch, so a copy made getter by getter cannot carry those two.
    void CopyFrom(IKLVPrefSet* source) override;
    // One method serves both directions, since the stream decides whether values are read or
    // written. The order and width of the transfers are therefore the stored format.
    void ReadWrite(IPMStream* stream, ImplementationID implementation) override;

    void SetAuxString(const PMString& text) override;
    void GetAuxString(PMString& out) override { out = fAuxString; }
    void SetName(const PMString& name) override;
    void GetName(PMString& out) override { out = fName; }

    bool16 GetAfterImportStep() override { return fAfterImportStep; }
    bool16 SetAfterImportStep(bool16 on) override { return fAfterImportStep = on; }
    bool16 GetPlacePageLabels() override { return fPlacePageLabels; }
    bool16 SetPlacePageLabels(bool16 on) override { return fPlacePageLabels = on; }
    bool16 GetMarginTextFrames() override { return fMarginTextFrames; }
    bool16 SetMarginTextFrames(bool16 on) override { return fMarginTextFrames = on; }
    bool16 GetPageOption() override { return fPageOption; }
    bool16 SetPageOption(bool16 on) override { return fPageOption = on; }
    int16 GetPromptMissingFiles() override { return fPromptMissingFiles; }
    // The assignment's own value is the answer, with no check on the way: passing 7 stores 7 and
    // returns 7.
    int16 SetPromptMissingFiles(int16 value) override { return fPromptMissingFiles = value; }
    bool16 GetDocChoiceA() override { return fDocChoiceA; }
    bool16 SetDocChoiceA(bool16 on) override { return fDocChoiceA = on; }
    bool16 GetDocChoiceB() override { return fDocChoiceB; }
    bool16 SetDocChoiceB(bool16 on) override { return fDocChoiceB = on; }
    bool16 GetDocChoiceC() override { return fDocChoiceC; }
    bool16 SetDocChoiceC(bool16 on) override { return fDocChoiceC = on; }
    bool16 GetPlacePrefFlag() override { return fPlacePrefFlag; }
    bool16 SetPlacePrefFlag(bool16 on) override { return fPlacePrefFlag = on; }
    int16 GetPlacePrefIndex() override { return fPlacePrefIndex; }
    int16 SetPlacePrefIndex(int16 value) override { return fPlacePrefIndex = value; }
    int16 GetImageDisplay() override { return fImageDisplay; }
    int16 SetImageDisplay(int16 value) override { return fImageDisplay = value; }
    int16 GetImageFitting() override { return fImageFitting; }
    int16 SetImageFitting(int16 value) override { return fImageFitting = value; }
    bool16 GetUseObjectStyle() override { return fUseObjectStyle; }
    bool16 SetUseObjectStyle(bool16 on) override { return fUseObjectStyle = on; }

    void SetStrokeSwatch(const PMString& name) override;
    // Not a mirror of SetStrokeSwatch: by the interface's contract the answer is "[None]", so a
    // stored name cannot be read back here.
    void GetStrokeSwatch(PMString& out) override;
    void SetFillSwatch(const PMString& name) override;
    void GetFillSwatch(PMString& out) override { out = fFillSwatch; }

    PMString GetObjectStyleName() override { return fObjectStyleName; }
    void SetObjectStyleName(const PMString& name) override;
    bool16 GetShowFieldLabels() override { return fShowFieldLabels; }
    bool16 SetShowFieldLabels(bool16 on) override { return fShowFieldLabels = on; }
    bool16 GetOneFieldPerLine() override { return fOneFieldPerLine; }
    bool16 SetOneFieldPerLine(bool16 on) override { return fOneFieldPerLine = on; }
    bool16 GetGroupInfoBox() override { return fGroupInfoBox; }
    bool16 SetGroupInfoBox(bool16 on) override { return fGroupInfoBox = on; }
    bool16 GetInfoBoxForLinked() override { return fInfoBoxForLinked; }
    bool16 SetInfoBoxForLinked(bool16 on) override { return fInfoBoxForLinked = on; }
    bool16 GetInfoBoxForUnlinked() override { return fInfoBoxForUnlinked; }
    bool16 SetInfoBoxForUnlinked(bool16 on) override { return fInfoBoxForUnlinked = on; }
    bool16 GetInfoBoxFlagLinked() override { return fInfoBoxFlagLinked; }
    bool16 SetInfoBoxFlagLinked(bool16 on) override { return fInfoBoxFlagLinked = on; }
    bool16 GetInfoBoxFlagUnlinked() override { return fInfoBoxFlagUnlinked; }
    bool16 SetInfoBoxFlagUnlinked(bool16 on) override { return fInfoBoxFlagUnlinked = on; }
    PMString GetInfoBoxStyle() override { return fInfoBoxStyle; }
    void SetInfoBoxStyle(const PMString& name) override { fInfoBoxStyle = name; }
    int16 GetInfoBoxVertAlign() override { return fInfoBoxVertAlign; }
    void SetInfoBoxVertAlign(int16 value) override { fInfoBoxVertAlign = value; }
    int16 GetInfoBoxHorzAlign() override { return fInfoBoxHorzAlign; }
    void SetInfoBoxHorzAlign(int16 value) override { fInfoBoxHorzAlign = value; }

    // Positions of the layer flags, in persistent order.
    enum LayerFlag {
        // Each layer takes three consecutive positions: use flag, action 1, action 2. Folio is the
        // third layer, so its flags sit at 6, 7 and 8. Inserting or reordering names would move
        // flags that are already stored by position.
        kUseAdLayer, kAdLayerPostAction1, kAdLayerPostAction2,
        kUseEditorialLayer, kEditorialLayerPostAction1, kEditorialLayerPostAction2,
        kUseFolioLayer, kFolioLayerPostAction1, kFolioLayerPostAction2,
        kUseInfoboxLayer, kInfoboxLayerPostAction1, kInfoboxLayerPostAction2,
        kUseLabelsLayer, kLabelsLayerPostAction1, kLabelsLayerPostAction2,
        // Must stay last, because its value, 15, is the size of fLayerFlags.
        kLayerFlagCount
    };
// Pastes one name into a getter, a setter and an enumerator: UseAdLayer gives GetUseAdLayer and
// SetUseAdLayer on fLayerFlags[kUseAdLayer], position 0. Because of override, a name without a
// matching pair in the interface does not compile. Unlike the other flag setters, these return
// nothing.
#define PLEXA_LAYER_FLAG_(Name)                                   \
    bool16 Get##Name() override { return fLayerFlags[k##Name]; } \
    void Set##Name(bool16 on) override { fLayerFlags[k##Name] = on; }
    PLEXA_LAYER_FLAG_(UseAdLayer)
    PLEXA_LAYER_FLAG_(AdLayerPostAction1)
    PLEXA_LAYER_FLAG_(AdLayerPostAction2)
    PLEXA_LAYER_FLAG_(UseEditorialLayer)
    PLEXA_LAYER_FLAG_(EditorialLayerPostAction1)
    PLEXA_LAYER_FLAG_(EditorialLayerPostAction2)
    PLEXA_LAYER_FLAG_(UseFolioLayer)
    PLEXA_LAYER_FLAG_(FolioLayerPostAction1)
    PLEXA_LAYER_FLAG_(FolioLayerPostAction2)
    PLEXA_LAYER_FLAG_(UseInfoboxLayer)
    PLEXA_LAYER_FLAG_(InfoboxLayerPostAction1)
    PLEXA_LAYER_FLAG_(InfoboxLayerPostAction2)
    PLEXA_LAYER_FLAG_(UseLabelsLayer)
    PLEXA_LAYER_FLAG_(LabelsLayerPostAction1)
    PLEXA_LAYER_FLAG_(LabelsLayerPostAction2)
#undef PLEXA_LAYER_FLAG_

    bool16 SetFieldEnabled(int32 code, bool16 on) override;
    bool16 IsFieldEnabled(int32 code) override;
    void SetFieldName(int32 code, const PMString& name) override;
    void GetFieldName(int32 code, PMString& out) override;
    int32 GetFieldCount() override { return int32(fFields.size()); }
    // The pointer is borrowed: the set keeps ownership and the caller must not delete it.
    CKLVFieldInfo* GetFieldAt(int32 index) override;
    // Translates entry names under the opposite condition to GetFieldIndexByName, so the same
    // query can match in one and miss in the other.
    CKLVFieldInfo* FindFieldByName(const PMString& name) override;
    CKLVFieldInfo* FindFieldByCode(int32 code) override;
    int32 GetFieldIndexByName(const PMString& name) override;
    int32 GetFieldIndexByCode(int32 code) override;
    // Duplicates are detected by name, not by code. If a field with code 3 already has the
    // translated name, adding it with code 7 leaves code 3 in place, and a search for 7 does not
    // find that field.
    void AddField(int32 code, const PMString& nameKey) override;
    // Matches by code, where AddField matches by name. The entry is copied, so source stays with
    // the caller.
    void AddOrUpdateField(CKLVFieldInfo* source) override;
    // Later entries move down, so indices obtained earlier must be looked up again.
    void RemoveFieldByCode(int32 code) override;
    // Deletes the entries themselves, so every field pointer handed out before becomes invalid.
    void ClearFields() override { fFields.clear(); }

    void SetUntitledName() override;
    void MakeUniqueCopyName(IKLVImportPrefs* list) override;
    void AddDefaultDisplayFields() override;
    void AddDefaultClassifiedFields() override;

    bool16 GetKind() override { return fKind; }
    // Classified is 0 here but kClassifiedSet is 2 in IKLVImportPrefs. That constant must be
    // converted first, since a stored 2 would test as true, like a display-ad set.
    void SetKind(bool16 kind) override { fKind = kind; }
    PMReal GetAdjustDepth() override { return fAdjustDepth; }
    void SetAdjustDepth(PMReal value) override { fAdjustDepth = value; }
    bool16 GetWDXEnabled() override { return fWDXEnabled; }
    bool16 SetWDXEnabled(bool16 on) override { return fWDXEnabled = on; }
    int16 GetWDXMode() override { return fWDXMode; }
    int16 SetWDXMode(int16 value) override { return fWDXMode = value; }
    int16 GetImportView() override { return fImportView; }
    void SetImportView(int16 value) override { fImportView = value; }
    PMString GetTextFilter() override { return fTextFilter; }
    void SetTextFilter(const PMString& name) override { fTextFilter = name; }
    PMString GetCompositeFolder() override { return fCompositeFolder; }
    void SetCompositeFolder(const PMString& folder) override { fCompositeFolder = folder; }

private:
    // Appends the entry, attached to the set's script object at its position.
    void AppendField(std::unique_ptr<CKLVFieldInfo> entry);
    // Entry names compared with the query, each translated first when translateEntries is set.
    int32 IndexByName(const PMString& name, bool translateEntries);

    PMString fAuxString;
    PMString fName;
    bool16 fAfterImportStep = kFalse;
    bool16 fPlacePageLabels = kTrue;
    bool16 fMarginTextFrames = kFalse;
    bool16 fPageOption = kTrue;
    int16 fPromptMissingFiles = 0;
    bool16 fDocChoiceA = kFalse;
    bool16 fDocChoiceB = kFalse;
    bool16 fDocChoiceC = kTrue;
    bool16 fPlacePrefFlag = kTrue;
    int16 fPlacePrefIndex = 0;
    int16 fImageDisplay = 3;
    int16 fImageFitting = 0;
    bool16 fUseObjectStyle = kFalse;
    PMString fStrokeSwatch;
    PMString fFillSwatch;
    PMString fObjectStyleName;
    // No accessor reaches this value, yet it is part of the persistent form and has to remain
    // there for stored sets to read correctly.
    PMReal fReservedReal = 1.0;  // persisted only
    bool16 fShowFieldLabels = kFalse;
    bool16 fOneFieldPerLine = kFalse;
    bool16 fGroupInfoBox = kFalse;
    bool16 fInfoBoxForLinked = kFalse;
    bool16 fInfoBoxForUnlinked = kFalse;
    // Growing the vector moves only the owning pointers, so field pointers held by callers survive
    // an append.
    std::vector<std::unique_ptr<CKLVFieldInfo>> fFields;
    // The empty braces set all the flags to zero, so every layer option starts off.
    bool16 fLayerFlags[kLayerFlagCount] = {};
    // A new set counts as display-ad until SetKind says otherwise.
    bool16 fKind = kTrue;
    PMString fInfoBoxStyle;
    // Both alignments need -1 for none because 0 is already a real choice, top or left.
    int16 fInfoBoxVertAlign = -1;
    int16 fInfoBoxHorzAlign = -1;
    PMReal fAdjustDepth = -1.0;
    PMString fTextFilter;
    bool16 fWDXEnabled = kFalse;
    int16 fWDXMode = 0;
    bool16 fInfoBoxFlagLinked = kFalse;
    bool16 fInfoBoxFlagUnlinked = kFalse;
    int16 fImportView = 0;
    PMString fCompositeFolder;
};
