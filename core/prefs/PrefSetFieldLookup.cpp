// Answers the ad records' questions about the import's preference set.
#include "core/klvfile/KLVPrefSetFields.h"
#include "core/prefs/CKLVFieldInfo.h"
#include "core/prefs/IKLVPrefSet.h"

namespace {

class PrefSetFieldLookup : public KLVPrefSetFields {
public:
    int32 FindFieldCodeByName(IKLVPrefSet* set, const PMString& name) const override
    {
        const CKLVFieldInfo* entry = set ? set->FindFieldByName(name) : nullptr;
        // -1 covers both a missing set and a name without a field.
        return entry ? entry->Code : -1;
    }
    bool FindFieldDisplayName(IKLVPrefSet* set, uint32 code, PMString& displayName) const override
    {
        const CKLVFieldInfo* entry = set ? set->FindFieldByCode(int32(code)) : nullptr;
        // On false displayName is left as the caller passed it.
        if (!entry) return false;
        displayName = entry->Name;
        return true;
    }
};

const PrefSetFieldLookup gLookup;
// The comma expression runs Install during static initialisation. It must stay below gLookup:
// statics of one file are initialised in order of definition, so the object exists when its
// address is handed over.
[[maybe_unused]] const bool gInstalled = (KLVPrefSetFields::Install(&gLookup), true);

}  // namespace
