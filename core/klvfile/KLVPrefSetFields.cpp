/*
 * Answers two field questions for a preference set by handing the lookup to the set itself; a null
 * set is treated like one in which no field matches.
 */
#include "core/klvfile/KLVPrefSetFields.h"

#include "core/prefs/CKLVFieldInfo.h"
#include "core/prefs/IKLVPrefSet.h"

namespace KLVPrefSetFields {

int32 CodeForName(IKLVPrefSet* set, const PMString& name)
{
    const CKLVFieldInfo* entry = set ? set->FindFieldByName(name) : nullptr;
    return entry ? entry->Code : -1;
}

bool DisplayNameForCode(IKLVPrefSet* set, uint32 code, PMString& displayName)
{
    displayName.Clear();
    const CKLVFieldInfo* entry = set ? set->FindFieldByCode(int32(code)) : nullptr;
    if (!entry) return false;
    displayName = entry->Name;
    return true;
}

}  // namespace KLVPrefSetFields
