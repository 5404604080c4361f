#include "core/klvfile/KLVPrefSetFields.h"

namespace {
const KLVPrefSetFields* gInstalled = nullptr;
}

void KLVPrefSetFields::Install(const KLVPrefSetFields* fields) { gInstalled = fields; }

const KLVPrefSetFields* KLVPrefSetFields::Installed() { return gInstalled; }

int32 KLVPrefSetFields::CodeForName(IKLVPrefSet* set, const PMString& name)
{
    return set && gInstalled ? gInstalled->FindFieldCodeByName(set, name) : -1;
}

bool KLVPrefSetFields::DisplayNameForCode(IKLVPrefSet* set, uint32 code, PMString& displayName)
{
    displayName.Clear();
    return set && gInstalled && gInstalled->FindFieldDisplayName(set, code, displayName);
}
