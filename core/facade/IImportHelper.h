#pragma once

#include "core/registry/PlexaIDs.h"
#include "host/files/IDFile.h"
#include "host/objmodel/IPMUnknown.h"

class IKLVPrefSet;

// Pulls the custom fields that a layout file defines into a preference set: every field of
// the file whose code the set lacks is appended to the set's info fields. On the host's
// utilities object; the user-interface plug-in calls it through this declaration, so the
// order of the operations is fixed.
class IImportHelper : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = plexa::IID_IIMPORTHELPER;

    // The info fields of the classified file's field descriptors.
    virtual void ReadNRCFieldDefinitions(const IDFile& file, IKLVPrefSet* set) = 0;
    // Asks for a layout file of the set's kind and adds its custom fields: kind 1 or 3 a
    // classified file, anything else (a null kind too) a KLV file. A cancelled chooser or a
    // file that cannot be opened changes nothing.
    virtual void LoadFieldsFromLayoutFile(IKLVPrefSet* set, const int16* kind) = 0;

    ~IImportHelper() override = default;
};
