/*
 * Holds one preference set: its settings and an ordered list of info fields that it owns. Entries
 * enter the list through AppendField, which also ties their script object to the set's. Searches
 * by code or name first find a position and then go through GetFieldAt, which turns -1 into null.
 * CopyFrom reads another set through its interface, while ReadWrite uses one sequence of transfers
 * for both directions, so the order of its calls is the stored layout.
 */
#include "core/prefs/CKLVPrefSet.h"

#include <algorithm>

#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/PrefStream.h"

namespace {

constexpr PMString::TranslationStatus kNoTranslation = PMString::kDontTranslateDuringCall;

// The code identifies the field, and the key is translated into its name when AddField runs. The
// order of a table is the order in which its fields are appended.
struct DefaultField {
    uint32 code;
    const char* nameKey;
};

constexpr DefaultField kDisplayFields[] = {
    {FourCC("pnam"), "0x15a300INFO_Name"},
    {FourCC("pWth"), "0x15a300INFO_Width"},
    {FourCC("pDth"), "0x15a300INFO_Depth"},
    {FourCC("pPag"), "0x15a300INFO_OnPage"},
    {FourCC("pRqP"), "0x15a300INFO_ReqPage"},
    {FourCC("pTyp"), "0x15a300INFO_Type"},
    {FourCC("pClr"), "0x15a300INFO_Color"},
    {FourCC("pFln"), "0x15a300INFO_FilePath"},
    {FourCC("pCom"), "0x15a300INFO_Comment"},
    {FourCC("pSec"), "0x15a300INFO_Section"},
    {FourCC("pRqS"), "0x15a300INFO_ReqSection"},
    {FourCC("pRq2"), "0x15a300INFO_2ReqSection"},
    {FourCC("pStC"), "0x15a300INFO_Status"},
    {FourCC("pZon"), "0x15a300INFO_Zone"},
    {FourCC("pMrk"), "0x15a300INFO_Market"},
    {FourCC("pPrd"), "0x15a300INFO_Product"},
    {FourCC("pRev"), "0x15a300INFO_Reverse"},
    {FourCC("pCou"), "0x15a300INFO_Coupon"},
    {FourCC("pInr"), "0x15a300INFO_Interest"},
    {FourCC("pLay"), "0x15a300INFO_Layer"},
    {FourCC("pLoR"), "0x15a300INFO_LeftRight"},
    {FourCC("pGua"), "0x15a300INFO_Guarenteed"},
    {FourCC("ID  "), "0x15a300INFO_UniqueID"},
    {FourCC("pCF0"), "0x15a300INFO_Notes"},
    {FourCC("pCF1"), "0x15a300INFO_AdNumber"},
    {FourCC("pCF2"), "0x15a300INFO_Pickup"},
    {FourCC("pCF3"), "0x15a300INFO_PubDate"},
    {FourCC("pCF4"), "0x15a300INFO_Customer"},
    {FourCC("pCF5"), "0x15a300INFO_ExtRefnum"},
    {FourCC("p$$$"), "0x15a300INFO_Revenue"},
    {FourCC("pCol"), "0x15a300INFO_Columns"},
    {FourCC("pAT#"), "0x15a300kAdTrakingNumber"},
    {FourCC("AdBl"), "0x15a300INFO_Bleed"},
    {FourCC("BlIn"), "0x15a300INFO_BleedInside"},
    {FourCC("BlOu"), "0x15a300INFO_BleedOutside"},
    {FourCC("BlTp"), "0x15a300INFO_BleedTop"},
    {FourCC("BlBm"), "0x15a300INFO_BleedBottom"},
    {FourCC("ASEQ"), "0x15a300INFO_PageSeq"},
    {FourCC("AdSz"), "0x15a300INFO_Size"},
    {FourCC("KLAS"), "0x15a300kImportInfoSFClassification"},
    {FourCC("SUBK"), "0x15a300kImportInfoSFSubClassification"},
};

// Shares many rows with the display table but keeps its own order and selection, so a change to a
// shared row has to be made in both tables. It has no pCF1 row, unlike the display table.
constexpr DefaultField kClassifiedFields[] = {
    {FourCC("pnam"), "0x15a300INFO_Name"},
    {FourCC("pWth"), "0x15a300INFO_Width"},
    {FourCC("pDth"), "0x15a300INFO_Depth"},
    {FourCC("pPag"), "0x15a300INFO_OnPage"},
    {FourCC("pRqP"), "0x15a300INFO_ReqPage"},
    {FourCC("pTyp"), "0x15a300INFO_Type"},
    {FourCC("pClf"), "0x15a300kImportInfoClassification"},
    {FourCC("pCfC"), "0x15a300kImportInfoClassificationCode"},
    {FourCC("pClr"), "0x15a300INFO_Color"},
    {FourCC("pFln"), "0x15a300INFO_FilePath"},
    {FourCC("pCom"), "0x15a300INFO_Comment"},
    {FourCC("piSr"), "0x15a300kImportInfoItemNumber"},
    {FourCC("pStC"), "0x15a300INFO_Status"},
    {FourCC("pCrt"), "0x15a300kImportInfoCreationDate"},
    {FourCC("pZon"), "0x15a300INFO_Zone"},
    {FourCC("pMrk"), "0x15a300INFO_Market"},
    {FourCC("pPrd"), "0x15a300INFO_Product"},
    {FourCC("pRev"), "0x15a300INFO_Reverse"},
    {FourCC("pCou"), "0x15a300INFO_Coupon"},
    {FourCC("pInr"), "0x15a300INFO_Interest"},
    {FourCC("ID  "), "0x15a300INFO_UniqueID"},
    {FourCC("prCv"), "0x15a300kImportInfoSizeCode"},
    {FourCC("pCF0"), "0x15a300INFO_Notes"},
    {FourCC("pCF2"), "0x15a300INFO_Pickup"},
    {FourCC("qPub"), "0x15a300kImportInfoPublicationInfo"},
    {FourCC("pCF4"), "0x15a300INFO_Customer"},
    {FourCC("pCF5"), "0x15a300INFO_ExtRefnum"},
    {FourCC("pCF6"), "0x15a300kImportInfoRunsheetDate"},
    {FourCC("pCl?"), "0x15a300kImportInfoCloneStatus"},
    {FourCC("pXDt"), "0x15a300kImportInfoExpirationDate"},
    {FourCC("pKyW"), "0x15a300kImportInfoKeyword"},
};

// Works on a copy because the argument is const. Names set by a caller are stored as plain text,
// so one that happens to equal a string key is not replaced by a translation.
PMString Untranslatable(const PMString& s)
{
    PMString out(s);
    out.SetTranslatable(kFalse);
    return out;
}

// Translates at once, so what gets stored is finished text and not the key.
PMString Translated(const char* key)
{
    PMString s(key);
    s.Translate();
    return s;
}

}  // namespace

CKLVPrefSet::CKLVPrefSet(IPMUnknown* boss)
    : CPMUnknown<IKLVPrefSet>(boss),
      fAuxString("0", kNoTranslation),
      fStrokeSwatch("Black", kNoTranslation),
      fFillSwatch("Paper", kNoTranslation),
      fTextFilter("None", kNoTranslation)
{
}

CKLVPrefSet::~CKLVPrefSet() = default;

void CKLVPrefSet::SetAuxString(const PMString& text) { fAuxString = Untranslatable(text); }
void CKLVPrefSet::SetName(const PMString& name) { fName = Untranslatable(name); }
void CKLVPrefSet::SetStrokeSwatch(const PMString& name) { fStrokeSwatch = Untranslatable(name); }
// Answers a fixed text whatever fStrokeSwatch holds. The stored name still goes through ReadWrite,
// while CopyFrom asks this getter and so gives the copy "[None]".
void CKLVPrefSet::GetStrokeSwatch(PMString& out) { out = PMString("[None]", kNoTranslation); }
void CKLVPrefSet::SetFillSwatch(const PMString& name) { fFillSwatch = Untranslatable(name); }
void CKLVPrefSet::SetObjectStyleName(const PMString& name) { fObjectStyleName = Untranslatable(name); }

void CKLVPrefSet::CopyFrom(IKLVPrefSet* source)
{
    // Copying from itself would clear the fields it copies.
    if (!source || source == this) return;
    // One scratch text serves the getters that answer through an out parameter.
    PMString text;
    source->GetAuxString(text);
    fAuxString = text;
    source->GetName(text);
    fName = text;
    fAfterImportStep = source->GetAfterImportStep();
    fPlacePageLabels = source->GetPlacePageLabels();
    fMarginTextFrames = source->GetMarginTextFrames();
    fPageOption = source->GetPageOption();
    fPromptMissingFiles = source->GetPromptMissingFiles();
    fDocChoiceA = source->GetDocChoiceA();
    fDocChoiceB = source->GetDocChoiceB();
    fDocChoiceC = source->GetDocChoiceC();
    fPlacePrefFlag = source->GetPlacePrefFlag();
    fPlacePrefIndex = source->GetPlacePrefIndex();
    fImageDisplay = source->GetImageDisplay();
    fImageFitting = source->GetImageFitting();
    fUseObjectStyle = source->GetUseObjectStyle();
    source->GetStrokeSwatch(text);  // "[None]"
    fStrokeSwatch = text;
    source->GetFillSwatch(text);
    fFillSwatch = text;
    fObjectStyleName = source->GetObjectStyleName();
    fShowFieldLabels = source->GetShowFieldLabels();
    fOneFieldPerLine = source->GetOneFieldPerLine();
    fGroupInfoBox = source->GetGroupInfoBox();
    fInfoBoxForLinked = source->GetInfoBoxForLinked();
    fInfoBoxForUnlinked = source->GetInfoBoxForUnlinked();

    // The old entries go first, then each source entry is copied with a script object of its own,
    // which AppendField attaches to this set and not to the source's. The source keeps its
    // entries.
    ClearFields();
    const int32 n = source->GetFieldCount();
    for (int32 i = 0; i < n; ++i)
        if (CKLVFieldInfo* entry = source->GetFieldAt(i)) AppendField(std::make_unique<CKLVFieldInfo>(*entry));

    fLayerFlags[kUseAdLayer] = source->GetUseAdLayer();
    fLayerFlags[kAdLayerPostAction1] = source->GetAdLayerPostAction1();
    fLayerFlags[kAdLayerPostAction2] = source->GetAdLayerPostAction2();
    fLayerFlags[kUseEditorialLayer] = source->GetUseEditorialLayer();
    fLayerFlags[kEditorialLayerPostAction1] = source->GetEditorialLayerPostAction1();
    fLayerFlags[kEditorialLayerPostAction2] = source->GetEditorialLayerPostAction2();
    fLayerFlags[kUseFolioLayer] = source->GetUseFolioLayer();
    fLayerFlags[kFolioLayerPostAction1] = source->GetFolioLayerPostAction1();
    fLayerFlags[kFolioLayerPostAction2] = source->GetFolioLayerPostAction2();
    fLayerFlags[kUseInfoboxLayer] = source->GetUseInfoboxLayer();
    fLayerFlags[kInfoboxLayerPostAction1] = source->GetInfoboxLayerPostAction1();
    fLayerFlags[kInfoboxLayerPostAction2] = source->GetInfoboxLayerPostAction2();
    fLayerFlags[kUseLabelsLayer] = source->GetUseLabelsLayer();
    fLayerFlags[kLabelsLayerPostAction1] = source->GetLabelsLayerPostAction1();
    fLayerFlags[kLabelsLayerPostAction2] = source->GetLabelsLayerPostAction2();
    fKind = source->GetKind();
    fInfoBoxStyle = source->GetInfoBoxStyle();
    fInfoBoxVertAlign = source->GetInfoBoxVertAlign();
    fInfoBoxHorzAlign = source->GetInfoBoxHorzAlign();
    fAdjustDepth = source->GetAdjustDepth();
    fTextFilter = source->GetTextFilter();
    fWDXEnabled = source->GetWDXEnabled();
    fWDXMode = source->GetWDXMode();
    fInfoBoxFlagLinked = source->GetInfoBoxFlagLinked();
    fInfoBoxFlagUnlinked = source->GetInfoBoxFlagUnlinked();
    fImportView = source->GetImportView();
    fCompositeFolder = source->GetCompositeFolder();
}

void CKLVPrefSet::ReadWrite(IPMStream* s, ImplementationID)
{
    using prefstream::XferText;
    // A text that cannot be transferred ends the method at once, because the position of what
    // follows is then unknown. A read that stops part way leaves the set with some new and some
    // old values, so a caller must check the stream's state afterwards; CKLVImportPrefs drops its
    // whole list in that case.
    if (!XferText(s, fAuxString) || !XferText(s, fName)) return;
    s->XferBool(fAfterImportStep);
    s->XferBool(fPlacePageLabels);
    s->XferBool(fMarginTextFrames);
    s->XferBool(fPageOption);
    s->XferInt16(fPromptMissingFiles);
    s->XferBool(fDocChoiceA);
    s->XferBool(fDocChoiceB);
    s->XferBool(fDocChoiceC);
    s->XferBool(fPlacePrefFlag);
    s->XferInt16(fPlacePrefIndex);
    s->XferInt16(fImageDisplay);
    s->XferInt16(fImageFitting);
    s->XferBool(fUseObjectStyle);
    if (!XferText(s, fStrokeSwatch) || !XferText(s, fFillSwatch) || !XferText(s, fObjectStyleName)) return;
    s->XferReal(fReservedReal);
    s->XferBool(fShowFieldLabels);
    s->XferBool(fOneFieldPerLine);
    s->XferBool(fGroupInfoBox);
    s->XferBool(fInfoBoxForLinked);
    s->XferBool(fInfoBoxForUnlinked);

    // Holds the real count when writing; when reading, the transfer replaces it with the stored
    // one.
    int32 count = int32(fFields.size());
    s->XferInt32(count);
    if (s->IsReading()) {
        // Cleared before the state is tested, so a count that could not be read leaves no old
        // fields behind.
        ClearFields();
        if (!prefstream::Good(s)) return;
        // An entry takes at least two empty texts, the code and the flag.
        constexpr int64 kMinEntryBytes = 4 + 4 + 4 + 1;
        // An entry takes at least 13 bytes, so a count of 5 needs 65 and is refused when 60
        // remain. The int64 product cannot wrap for any int32 count.
        if (count < 0 || int64(count) * kMinEntryBytes > s->Remaining()) {
            s->SetStreamState(kStreamStateFailure);
            return;
        }
        for (int32 i = 0; i < count; ++i) {
            auto entry = std::make_unique<CKLVFieldInfo>();
            // The constructor's "0" is removed so that the text is empty before the stored one is
            // read.
            entry->AuxString.Clear();
            entry->ReadWrite(s);
            // An entry joins the list after it has been read in full. A broken one is freed by its
            // unique_ptr, and the entries read before it stay.
            if (!prefstream::Good(s)) return;
            AppendField(std::move(entry));
        }
    } else {
        for (auto& entry : fFields) entry->ReadWrite(s);
    }

    // The flags are stored in index order, so renumbering the constants that index fLayerFlags
    // would change the meaning of sets already saved.
    for (bool16& flag : fLayerFlags) s->XferBool(flag);
    s->XferBool(fKind);
    if (!XferText(s, fInfoBoxStyle)) return;
    s->XferInt16(fInfoBoxVertAlign);
    s->XferInt16(fInfoBoxHorzAlign);
    s->XferReal(fAdjustDepth);
    if (!XferText(s, fTextFilter)) return;
    s->XferBool(fWDXEnabled);
    s->XferInt16(fWDXMode);
    s->XferBool(fInfoBoxFlagLinked);
    s->XferBool(fInfoBoxFlagUnlinked);
    s->XferInt16(fImportView);
    // Nothing follows this text, so its result needs no test; a failure shows in the stream's
    // state.
    XferText(s, fCompositeFolder);
}

// Takes ownership of the entry, which must not be null.
void CKLVPrefSet::AppendField(std::unique_ptr<CKLVFieldInfo> entry)
{
    // Read before the push_back, so it is the index the entry is about to get: 0 for the first, 3
    // when three are there.
    const int32 position = int32(fFields.size());
    if (entry->ScriptObject) {
        // Queried just for entries that have a script object. If the set has none,
        // AttachScriptObject does nothing and the entry is still added.
        InterfacePtr<IPMUnknown> setScript(this, plexa::IID_ISCRIPT);
        entry->AttachScriptObject(setScript, position);
    }
    fFields.push_back(std::move(entry));
}

bool16 CKLVPrefSet::SetFieldEnabled(int32 code, bool16 on)
{
    CKLVFieldInfo* entry = FindFieldByCode(code);
    if (!entry) return kFalse;
    entry->Enabled = on;
    // Answers the state the field now has. kFalse therefore means either that it was switched off
    // or that no field has this code.
    return on;
}

bool16 CKLVPrefSet::IsFieldEnabled(int32 code)
{
    CKLVFieldInfo* entry = FindFieldByCode(code);
    return entry ? entry->Enabled : kFalse;
}

void CKLVPrefSet::SetFieldName(int32 code, const PMString& name)
{
    if (CKLVFieldInfo* entry = FindFieldByCode(code)) entry->Name = name;
}

void CKLVPrefSet::GetFieldName(int32 code, PMString& out)
{
    if (CKLVFieldInfo* entry = FindFieldByCode(code))
        out = entry->Name;
    else
        out.Clear();
}

CKLVFieldInfo* CKLVPrefSet::GetFieldAt(int32 index)
{
    // The range test is what lets the finders pass on the -1 of a failed search and get null back.
    // The pointer stays owned by the set and is valid until that entry is removed or the list
    // cleared.
    return index >= 0 && index < GetFieldCount() ? fFields[size_t(index)].get() : nullptr;
}

int32 CKLVPrefSet::IndexByName(const PMString& name, bool translateEntries)
{
    // The first match wins. The comparison uses a copy, so translating it leaves the stored name
    // as it was.
    for (size_t i = 0; i < fFields.size(); ++i) {
        PMString copy(fFields[i]->Name);
        if (translateEntries) copy.Translate();
        if (copy == name) return int32(i);
    }
    return -1;
}

CKLVFieldInfo* CKLVPrefSet::FindFieldByName(const PMString& name)
{
    // A translated string is no longer marked translatable.
    return GetFieldAt(IndexByName(name, name.GetTranslatable()));
}

int32 CKLVPrefSet::GetFieldIndexByName(const PMString& name) { return IndexByName(name, !name.GetTranslatable()); }

CKLVFieldInfo* CKLVPrefSet::FindFieldByCode(int32 code) { return GetFieldAt(GetFieldIndexByCode(code)); }

int32 CKLVPrefSet::GetFieldIndexByCode(int32 code)
{
    // With duplicate codes the first entry is the one found, so SetFieldEnabled and SetFieldName
    // change that one alone.
    for (size_t i = 0; i < fFields.size(); ++i)
        if (fFields[i]->Code == code) return int32(i);
    return -1;
}

// Fields are matched here by translated name and not by code. If the name is already present, the
// entry keeps its old Code, Enabled and position. Two default rows whose keys translate to the
// same text would thus end as one field with the code of the first row.
void CKLVPrefSet::AddField(int32 code, const PMString& nameKey)
{
    PMString name(nameKey);
    name.Translate();
    if (CKLVFieldInfo* existing = FindFieldByName(name)) {
        existing->Name = name;
        return;
    }
    auto entry = std::make_unique<CKLVFieldInfo>();
    entry->Name = name;
    entry->Code = code;
    // The new entry has Enabled kFalse from its constructor, so a field starts switched off.
    AppendField(std::move(entry));
}

// Matches by code, unlike AddField. The source stays with the caller: a new code gets a copy at
// the end of the list, while a known code keeps its position and script object and takes over the
// source's values.
void CKLVPrefSet::AddOrUpdateField(CKLVFieldInfo* source)
{
    if (!source) return;
    CKLVFieldInfo* entry = FindFieldByCode(source->Code);
    if (!entry) {
        AppendField(std::make_unique<CKLVFieldInfo>(*source));
    } else if (entry != source) {
        // Passing an entry of this very set that the search finds changes nothing, so the copying
        // below runs between two different objects.
        entry->Name = source->Name;
        entry->AuxString = source->AuxString;
        entry->Code = source->Code;
        entry->Enabled = source->Enabled;
        entry->RetypeScriptObject();
    }
}

void CKLVPrefSet::RemoveFieldByCode(int32 code)
{
    // remove_if moves the kept entries forward in their order, and erase destroys the rest, which
    // releases their script objects. All entries with the code go, not just the first; an unknown
    // code removes nothing.
    fFields.erase(std::remove_if(fFields.begin(), fFields.end(), [&](const auto& e) { return e->Code == code; }),
                  fFields.end());
}

void CKLVPrefSet::SetUntitledName() { SetName(Translated("0x15a300Untitled Settings")); }

// Leaves the name alone when no other set in the list has it. The search excludes this set, so the
// result is the same whether or not it is already in the list.
void CKLVPrefSet::MakeUniqueCopyName(IKLVImportPrefs* list)
{
    if (!list) return;
    PMString name(fName);
    if (list->FindPrefSetByName(name, this) < 0) return;
    name.Append(Translated("0x15a300 copy"));
    // Suppose the suffix translates to " copy" and the list holds "A", "A copy" and "A copy 1". A
    // set named "A" tries "A copy", then "A copy 1", and ends as "A copy 2".
    if (list->FindPrefSetByName(name, this) >= 0) {
        const PMString base(name);
        for (int32 n = 1;; ++n) {
            // Each try starts again from the base; otherwise the numbers would pile up as "A copy
            // 1 2". The list is finite, so a free number is found.
            name = base;
            name.Append(u' ').AppendNumber(n);
            if (list->FindPrefSetByName(name, this) < 0) break;
        }
    }
    SetName(name);
}

void CKLVPrefSet::AddDefaultDisplayFields()
{
    // The fields must exist before the loop below, since SetFieldEnabled does nothing for a code
    // that is not in the set.
    for (const DefaultField& f : kDisplayFields) AddField(int32(f.code), PMString(f.nameKey));
    for (uint32 code : {FourCC("pnam"), FourCC("pWth"), FourCC("pDth"), FourCC("pClr"), FourCC("pCF1")})
        SetFieldEnabled(int32(code), kTrue);
}

void CKLVPrefSet::AddDefaultClassifiedFields()
{
    for (const DefaultField& f : kClassifiedFields) AddField(int32(f.code), PMString(f.nameKey));
    // Of the fields just added, these four are switched on; the others keep the kFalse they were
    // made with.
    for (uint32 code : {FourCC("pnam"), FourCC("pWth"), FourCC("pDth"), FourCC("pClr")})
        SetFieldEnabled(int32(code), kTrue);
    // A newly added entry is off already, so this matters for a set that had the field before and
    // had it switched on, because AddField leaves Enabled of an existing entry alone.
    SetFieldEnabled(int32(FourCC("pCl?")), kFalse);
}
