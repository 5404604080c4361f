#pragma once

// What an ad record asks of the import's preference set: the code of the field with a
// name (file-name placeholders of files before version 64) and the display name of the field
// with a code (labels of field texts). The preference-set code installs the answering object;
// without one, or for a null set, no set has any field.

#include "host/base/Types.h"
#include "host/text/PMString.h"

class IKLVPrefSet;

class KLVPrefSetFields {
public:
    virtual ~KLVPrefSetFields() = default;
    // The code of the set's field with that name; -1 when there is none.
    virtual int32 FindFieldCodeByName(IKLVPrefSet* set, const PMString& name) const = 0;
    // The display name of the set's field with that code; false when there is none.
    virtual bool FindFieldDisplayName(IKLVPrefSet* set, uint32 code, PMString& displayName) const = 0;

    // The installed object (not owned); null by default.
    static void Install(const KLVPrefSetFields* fields);
    static const KLVPrefSetFields* Installed();

    // The two questions with the answers of a set without fields when nothing is installed.
    static int32 CodeForName(IKLVPrefSet* set, const PMString& name);
    static bool DisplayNameForCode(IKLVPrefSet* set, uint32 code, PMString& displayName);
};
