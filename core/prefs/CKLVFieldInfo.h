#pragma once

#include "host/files/IPMStream.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/text/PMString.h"

// One info field of a preference set. Both plug-ins read and write the members directly, so
// their order is fixed.
class CKLVFieldInfo {
public:
    // A new entry: a script object when one can be made (see CKLVFieldScriptHooks), AuxString
    // "0", empty Name, Code 0, Enabled 0.
    CKLVFieldInfo();
    // A new script object and the source's AuxString, Name, Code and Enabled; not attached.
    CKLVFieldInfo(const CKLVFieldInfo& source);
    CKLVFieldInfo& operator=(const CKLVFieldInfo&) = delete;
    // Releases the script object.
    virtual ~CKLVFieldInfo();

    // AuxString, Name, the four bytes of Code least significant first, Enabled. Reading stops
    // with the stream's failure state on a text length beyond the stream.
    virtual void ReadWrite(IPMStream* stream);

    // Sets the script object's type again ('iFmI').
    void RetypeScriptObject();
    // Makes the script object a child of the set's script object at the 0-based position.
    // Nothing when either object is missing.
    void AttachScriptObject(IPMUnknown* setScriptObject, int32 position);

    IPMUnknown* ScriptObject = nullptr;  // owned; null while scripting of sets is not there
    PMString AuxString;
    PMString Name;
    int32 Code = 0;  // four-character code, as 'pnam'
    bool16 Enabled = kFalse;
};

// The scripting of import sets installs these to give entries their script objects
// (class 0x7709 under IScript 0x7703, typed 'iFmI'). Without them entries have none.
struct CKLVFieldScriptHooks {
    // A new script object typed 'iFmI' (the caller owns the reference); null when none.
    IPMUnknown* (*create)() = nullptr;
    // Types an existing script object 'iFmI' again.
    void (*retype)(IPMUnknown* fieldObject) = nullptr;
    // Sets the field object's parent (interface 0x7712) and its position (integer data 0x1002).
    void (*attach)(IPMUnknown* fieldObject, IPMUnknown* setScriptObject, int32 position) = nullptr;

    // The installed hooks (not owned); null uninstalls.
    static void Install(const CKLVFieldScriptHooks* hooks);
    static const CKLVFieldScriptHooks* Installed();
};
