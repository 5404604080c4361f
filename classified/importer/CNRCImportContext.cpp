/*
 * Holds the options, labels and page names of a classified import run and hands them to the rest
 * of the import through one file-wide pointer. Opening a scope sets that pointer and the page-name
 * provider together and closing it clears both, so code asking for the current context must cope
 * with null. The label table, the translated labels and the enables share one field numbering, and
 * numbers from kStoredEnables up are passed on to the issue. The issue therefore has to be set
 * before a preference set is loaded, or the enables of those fields are dropped.
 */
#include "classified/importer/CNRCImportContext.h"

#include "classified/importer/CNRCImportContextScope.h"
#include "classified/reader/CIssue.h"
#include "core/prefs/CKLVFieldInfo.h"
#include "core/prefs/IKLVPrefSet.h"

namespace {

// Not owned: it points at a context held elsewhere, and the scope or that context's destructor
// clears it.
CNRCImportContext* gCurrentContext = nullptr;

PMString Translated(const char* key)
{
    PMString s(key);
    s.Translate();
    return s;
}

// A name as compared with the labels: translated when it is translatable.
PMString Comparable(const PMString& name)
{
    PMString s = name;
    if (s.GetTranslatable()) s.Translate();
    return s;
}

}  // namespace

// The position in this table is the field number, so the order matters: fLabels is filled in the
// same order and LoadFieldEnables turns a label's position into a field number. INFO_Name is 0 and
// kImportInfoKeyword is 30.
const char* const CNRCImportContext::kLabelKeys[kBuiltInFields] = {
    "0x15a300INFO_Name", "0x15a300INFO_Width", "0x15a300INFO_Depth", "0x15a300INFO_OnPage",
    "0x15a300INFO_ReqPage", "0x15a300INFO_Type", "0x15a300kImportInfoClassification",
    "0x15a300kImportInfoClassificationCode", "0x15a300INFO_Color", "0x15a300INFO_FilePath",
    "0x15a300INFO_Comment", "0x15a300kImportInfoItemNumber", "0x15a300INFO_Status",
    "0x15a300kImportInfoCreationDate", "0x15a300INFO_Zone", "0x15a300INFO_Market", "0x15a300INFO_Product",
    "0x15a300INFO_Reverse", "0x15a300INFO_Coupon", "0x15a300INFO_Interest", "0x15a300INFO_Customer",
    "0x15a300kImportInfoSizeCode", "0x15a300INFO_Notes", "0x15a300INFO_Pickup",
    "0x15a300kImportInfoPublicationInfo", "0x15a300INFO_UniqueID", "0x15a300INFO_ExtRefnum",
    "0x15a300kImportInfoRunsheetDate", "0x15a300kImportInfoCloneStatus", "0x15a300kImportInfoExpirationDate",
    "0x15a300kImportInfoKeyword"};

CNRCImportContext* GetCurrentNRCImportContext() { return gCurrentContext; }

// The previous context is not remembered, so scopes do not nest: closing an inner one leaves the
// outer one without a current context.
CNRCImportContextScope::CNRCImportContextScope(CNRCImportContext& context)
{
    gCurrentContext = &context;
    SetCurrentClassifiedPageNames(&context);
}

CNRCImportContextScope::~CNRCImportContextScope()
{
    gCurrentContext = nullptr;
    SetCurrentClassifiedPageNames(nullptr);
}

CNRCImportContext::CNRCImportContext()
{
    for (const char* key : kLabelKeys) fLabels.push_back(Translated(key));
    ResetDefaults();
}

CNRCImportContext::~CNRCImportContext()
{
    // A context never outlives its publication.
    if (gCurrentContext == this) {
        gCurrentContext = nullptr;
        SetCurrentClassifiedPageNames(nullptr);
    }
}

// Labels, page names, issue, units and counters are left as they are, and so are flag bits not
// named here.
void CNRCImportContext::ResetDefaults()
{
    fFirstPage = fLastPage = -1;
    fFlags &= ~(kPromptMissingFiles | kAfterImportStep | kMatchPageNumbers | kPageRange);
    fFlags |= kPlacePageLabels | kGroupInfoBox;
    fStartOnLeftPage = 0;
    fCurrentKind = 0;
    OneFieldPerLine = ShowFieldLabels = InfoBoxForLinked = InfoBoxForUnlinked = 0;
    for (int16 i = 0; i < kStoredEnables; ++i) fEnables[i] = i < 3 ? 1 : 0;
    fAdjustDepth = 0.0;
    fAdjustDepthFlag = 0;
}

void CNRCImportContext::SetFlag(int32 bit, int32 value)
{
    // Bit 0 decides: a value of 2 clears the flag, 3 sets it.
    if (value & 1)
        fFlags |= bit;
    else
        fFlags &= ~bit;
}

void CNRCImportContext::SetAdjustDepth(double v)
{
    const bool on = v > 1e-8;
    fAdjustDepth = on ? v : 0.0;
    fAdjustDepthFlag = on ? 1 : 0;
}

void CNRCImportContext::SetUnits(int16 horizontal, int16 vertical)
{
    fHorizontalUnit = horizontal;
    fVerticalUnit = vertical;
    fHorizontalUnitID = GetUnitID(horizontal);
    fVerticalUnitID = GetUnitID(vertical);
}

// Codes not listed give 0x1202, which the ID members also hold before SetUnits is called.
int32 CNRCImportContext::GetUnitID(int16 unitCode)
{
    switch (unitCode) {
        case kNRCUnitInches: return 0x1203;
        case kNRCUnitPoints: return 0x1201;
        case kNRCUnitMillimetres: return 0x1205;
        case kNRCUnitCiceros: return 0x1207;
        case kNRCUnitCentimetres: return 0x1206;
        default: return 0x1202;
    }
}

int16 CNRCImportContext::GetFieldEnabled(int16 number) const
{
    if (number < 0) return 0;
    if (number < kStoredEnables) return fEnables[number];
    int16 enabled = 0;
    // Number 39 asks the issue for index 39 - 31 = 8; its indexes 0 to 7 are numbers 31 to 38 and
    // were answered from fEnables above. Without an issue, or when the lookup fails, the field
    // counts as disabled.
    if (fIssue && fIssue->GetInfoFieldEnabled(kNRCKindDisplayAd, number - kBuiltInFields, enabled)) return enabled;
    return 0;
}

void CNRCImportContext::SetFieldEnabled(int16 number, int16 value)
{
    if (number < 0) return;
    if (number < kStoredEnables)
        fEnables[number] = value;
    else if (fIssue)
        fIssue->SetInfoFieldEnabled(kNRCKindDisplayAd, number - kBuiltInFields, value);
}

PMString CNRCImportContext::GetLabel(int16 number) const
{
    if (number < 0 || size_t(number) >= fLabels.size()) return PMString();
    return fLabels[size_t(number)];
}

void CNRCImportContext::LoadFieldEnables(IKLVPrefSet* set)
{
    if (!set) return;
    const int32 count = set->GetFieldCount();
    // The INT16_MAX bound keeps the cast to int16 below from wrapping.
    for (int32 i = 0; i < count && i <= INT16_MAX; ++i) {
        CKLVFieldInfo* entry = set->GetFieldAt(i);
        if (!entry) continue;
        int16 number = int16(i);
        if (i < kBuiltInFields - 1) {
            // Both sides are compared in translated form. If entry 0 carries the name of label 5
            // it sets field 5; if no label matches it sets field 0. The first matching label wins.
            const PMString name = Comparable(entry->Name);
            for (size_t l = 0; l < fLabels.size(); ++l)
                if (Comparable(fLabels[l]) == name) {
                    number = int16(l);
                    break;
                }
        }
        SetFieldEnabled(number, entry->Enabled ? 1 : 0);
    }
}

PMString CNRCImportContext::GetPageName(int16 index) const
{
    if (index >= 1 && index <= fIssuePageCount && size_t(index) <= fPageNames.size() &&
        !fPageNames[size_t(index - 1)].empty()) {
        PMString name = PMString::FromPlatform(fPageNames[size_t(index - 1)]);
        name.SetTranslatable(kFalse);
        return name;
    }
    const int32 first = fIssue ? fIssue->GetFirstPageNumber() : 1;
    // Index 3 in an issue whose first page number is 5 gives 3 + 5 - 1 = 7.
    PMString number = PMString::AsNumber(int32(index) + first - 1);
    number.SetTranslatable(kFalse);
    return number;
}

int16 CNRCImportContext::FindPageName(const std::string& platformName)
{
    const PMString wanted = PMString::FromPlatform(platformName);
    const size_t n = std::min(fPageNames.size(), size_t(INT16_MAX));
    // Case is ignored and the first of several equal names wins. The bound n keeps i + 1 within
    // int16.
    for (size_t i = 0; i < n; ++i)
        if (PMString::FromPlatform(fPageNames[i]).Compare(kFalse, wanted) == 0) return int16(i + 1);
    return -1;
}
