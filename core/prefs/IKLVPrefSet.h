#pragma once

#include "core/registry/PlexaIDs.h"
#include "host/files/IPMStream.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/text/PMString.h"

class CKLVFieldInfo;
class IKLVImportPrefs;

// One named preference set of one kind (display-ad or classified): import options and the
// list of info fields. A set lives on an object of class kKLVPrefSetBoss. The order of the
// operations is fixed: the user-interface plug-in calls them through this declaration.
class IKLVPrefSet : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = plexa::IID_IKLVPREFSET;

    // Copies every setting and a deep copy of every field entry of source.
    virtual void CopyFrom(IKLVPrefSet* source) = 0;
    virtual void ReadWrite(IPMStream* stream, ImplementationID implementation) = 0;

    virtual void SetAuxString(const PMString& text) = 0;
    virtual void GetAuxString(PMString& out) = 0;
    virtual void SetName(const PMString& name) = 0;
    virtual void GetName(PMString& out) = 0;

    // Setters of bool16 and int16 options answer the stored value.
    virtual bool16 GetAfterImportStep() = 0;
    virtual bool16 SetAfterImportStep(bool16 on) = 0;
    virtual bool16 GetPlacePageLabels() = 0;
    virtual bool16 SetPlacePageLabels(bool16 on) = 0;
    virtual bool16 GetMarginTextFrames() = 0;
    virtual bool16 SetMarginTextFrames(bool16 on) = 0;
    virtual bool16 GetPageOption() = 0;
    virtual bool16 SetPageOption(bool16 on) = 0;
    virtual int16 GetPromptMissingFiles() = 0;
    virtual int16 SetPromptMissingFiles(int16 value) = 0;
    virtual bool16 GetDocChoiceA() = 0;
    virtual bool16 SetDocChoiceA(bool16 on) = 0;
    virtual bool16 GetDocChoiceB() = 0;
    virtual bool16 SetDocChoiceB(bool16 on) = 0;
    virtual bool16 GetDocChoiceC() = 0;
    virtual bool16 SetDocChoiceC(bool16 on) = 0;
    virtual bool16 GetPlacePrefFlag() = 0;
    virtual bool16 SetPlacePrefFlag(bool16 on) = 0;
    virtual int16 GetPlacePrefIndex() = 0;
    virtual int16 SetPlacePrefIndex(int16 value) = 0;
    virtual int16 GetImageDisplay() = 0;
    virtual int16 SetImageDisplay(int16 value) = 0;
    virtual int16 GetImageFitting() = 0;
    virtual int16 SetImageFitting(int16 value) = 0;
    virtual bool16 GetUseObjectStyle() = 0;
    virtual bool16 SetUseObjectStyle(bool16 on) = 0;

    virtual void SetStrokeSwatch(const PMString& name) = 0;
    // Always "[None]", whatever is stored.
    virtual void GetStrokeSwatch(PMString& out) = 0;
    virtual void SetFillSwatch(const PMString& name) = 0;
    virtual void GetFillSwatch(PMString& out) = 0;

    virtual PMString GetObjectStyleName() = 0;
    virtual void SetObjectStyleName(const PMString& name) = 0;
    virtual bool16 GetShowFieldLabels() = 0;
    virtual bool16 SetShowFieldLabels(bool16 on) = 0;
    virtual bool16 GetOneFieldPerLine() = 0;
    virtual bool16 SetOneFieldPerLine(bool16 on) = 0;
    virtual bool16 GetGroupInfoBox() = 0;
    virtual bool16 SetGroupInfoBox(bool16 on) = 0;
    virtual bool16 GetInfoBoxForLinked() = 0;
    virtual bool16 SetInfoBoxForLinked(bool16 on) = 0;
    virtual bool16 GetInfoBoxForUnlinked() = 0;
    virtual bool16 SetInfoBoxForUnlinked(bool16 on) = 0;
    virtual bool16 GetInfoBoxFlagLinked() = 0;
    virtual bool16 SetInfoBoxFlagLinked(bool16 on) = 0;
    virtual bool16 GetInfoBoxFlagUnlinked() = 0;
    virtual bool16 SetInfoBoxFlagUnlinked(bool16 on) = 0;
    virtual PMString GetInfoBoxStyle() = 0;
    virtual void SetInfoBoxStyle(const PMString& name) = 0;
    // 0 top, 1 centre, 2 bottom, -1 none.
    virtual int16 GetInfoBoxVertAlign() = 0;
    virtual void SetInfoBoxVertAlign(int16 value) = 0;
    // 0 left, 1 centre, 2 right, -1 none.
    virtual int16 GetInfoBoxHorzAlign() = 0;
    virtual void SetInfoBoxHorzAlign(int16 value) = 0;

    // Layer flags of the import layers Ad, Editorial, Folio, Infobox, Labels.
    virtual bool16 GetUseAdLayer() = 0;
    virtual void SetUseAdLayer(bool16 on) = 0;
    virtual bool16 GetAdLayerPostAction1() = 0;
    virtual void SetAdLayerPostAction1(bool16 on) = 0;
    virtual bool16 GetAdLayerPostAction2() = 0;
    virtual void SetAdLayerPostAction2(bool16 on) = 0;
    virtual bool16 GetUseEditorialLayer() = 0;
    virtual void SetUseEditorialLayer(bool16 on) = 0;
    virtual bool16 GetEditorialLayerPostAction1() = 0;
    virtual void SetEditorialLayerPostAction1(bool16 on) = 0;
    virtual bool16 GetEditorialLayerPostAction2() = 0;
    virtual void SetEditorialLayerPostAction2(bool16 on) = 0;
    virtual bool16 GetUseFolioLayer() = 0;
    virtual void SetUseFolioLayer(bool16 on) = 0;
    virtual bool16 GetFolioLayerPostAction1() = 0;
    virtual void SetFolioLayerPostAction1(bool16 on) = 0;
    virtual bool16 GetFolioLayerPostAction2() = 0;
    virtual void SetFolioLayerPostAction2(bool16 on) = 0;
    virtual bool16 GetUseInfoboxLayer() = 0;
    virtual void SetUseInfoboxLayer(bool16 on) = 0;
    virtual bool16 GetInfoboxLayerPostAction1() = 0;
    virtual void SetInfoboxLayerPostAction1(bool16 on) = 0;
    virtual bool16 GetInfoboxLayerPostAction2() = 0;
    virtual void SetInfoboxLayerPostAction2(bool16 on) = 0;
    virtual bool16 GetUseLabelsLayer() = 0;
    virtual void SetUseLabelsLayer(bool16 on) = 0;
    virtual bool16 GetLabelsLayerPostAction1() = 0;
    virtual void SetLabelsLayerPostAction1(bool16 on) = 0;
    virtual bool16 GetLabelsLayerPostAction2() = 0;
    virtual void SetLabelsLayerPostAction2(bool16 on) = 0;

    // Field list. Lookups take the first match in list order; entries belong to the set.
    // The entry with the code gets Enabled = on; answers on, or 0 when there is none.
    virtual bool16 SetFieldEnabled(int32 code, bool16 on) = 0;
    virtual bool16 IsFieldEnabled(int32 code) = 0;
    virtual void SetFieldName(int32 code, const PMString& name) = 0;
    // Empties out when there is no such entry.
    virtual void GetFieldName(int32 code, PMString& out) = 0;
    virtual int32 GetFieldCount() = 0;
    // Null outside 0 .. count - 1.
    virtual CKLVFieldInfo* GetFieldAt(int32 index) = 0;
    // Each entry's name is translated before the comparison when the query is translatable.
    virtual CKLVFieldInfo* FindFieldByName(const PMString& name) = 0;
    virtual CKLVFieldInfo* FindFieldByCode(int32 code) = 0;
    // As FindFieldByName, but entry names are translated when the query is not translatable.
    virtual int32 GetFieldIndexByName(const PMString& name) = 0;
    virtual int32 GetFieldIndexByCode(int32 code) = 0;
    // Appends a field named after the translated key, unless a field has that name already,
    // which then takes the translated name (its code stays).
    virtual void AddField(int32 code, const PMString& nameKey) = 0;
    // Appends a copy of source, or copies source into the entry with its code.
    virtual void AddOrUpdateField(CKLVFieldInfo* source) = 0;
    // Deletes every entry with the code.
    virtual void RemoveFieldByCode(int32 code) = 0;
    virtual void ClearFields() = 0;

    // Name = the translated "0x15a300Untitled Settings".
    virtual void SetUntitledName() = 0;
    // Makes the name unique within list: Name, then Name + " copy", then Name + " copy N".
    virtual void MakeUniqueCopyName(IKLVImportPrefs* list) = 0;
    virtual void AddDefaultDisplayFields() = 0;
    virtual void AddDefaultClassifiedFields() = 0;

    // 1 display-ad set, 0 classified set.
    virtual bool16 GetKind() = 0;
    virtual void SetKind(bool16 kind) = 0;
    virtual PMReal GetAdjustDepth() = 0;
    virtual void SetAdjustDepth(PMReal value) = 0;
    virtual bool16 GetWDXEnabled() = 0;
    virtual bool16 SetWDXEnabled(bool16 on) = 0;
    virtual int16 GetWDXMode() = 0;
    virtual int16 SetWDXMode(int16 value) = 0;
    virtual int16 GetImportView() = 0;
    virtual void SetImportView(int16 value) = 0;
    virtual PMString GetTextFilter() = 0;
    virtual void SetTextFilter(const PMString& name) = 0;
    virtual PMString GetCompositeFolder() = 0;
    virtual void SetCompositeFolder(const PMString& folder) = 0;

    ~IKLVPrefSet() override = default;
};
