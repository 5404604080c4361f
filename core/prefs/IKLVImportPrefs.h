#pragma once

#include "core/registry/PlexaIDs.h"
#include "host/files/IPMStream.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/text/PMString.h"

class IKLVPrefSet;

// An ordered list of preference sets with the index of the current display-ad set and of the
// current classified set (negative: none). The persistent list sits on the session workspace;
// transient lists are edit copies. Positions outside 0 .. count - 1 are ignored. The order of
// the operations is fixed: the user-interface plug-in calls them through this declaration.
class IKLVImportPrefs : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = plexa::IID_IKLVIMPORTPREFS;

    // Set kinds of AddNewPrefSet.
    enum { kDisplayAdSet = 1, kClassifiedSet = 2 };

    // Takes other's indices and a deep copy of each of its sets.
    virtual void CopyFrom(IKLVImportPrefs* other) = 0;
    virtual int32 GetCount() = 0;
    virtual int32 GetDisplaySetIndex() = 0;
    virtual int32 SetDisplaySetIndex(int32 index) = 0;
    virtual int32 GetClassifiedSetIndex() = 0;
    virtual int32 SetClassifiedSetIndex(int32 index) = 0;
    // Appends a copy of the set at index under a unique copy name; its position, or -1.
    virtual int32 DuplicateSet(int32 index) = 0;
    // Appends a new untitled set of the kind with its default fields (another kind: none);
    // its position, or -1.
    virtual int32 AddNewPrefSet(int32 kind) = 0;
    // dest takes a copy of the set at index.
    virtual void CopySetTo(int32 index, IKLVPrefSet* dest) = 0;
    // The set at index takes a copy of source.
    virtual void CopySetFrom(int32 index, IKLVPrefSet* source) = 0;
    // Removes the set at index. The current indices stay on the sets they pointed at; one
    // that pointed at the removed set moves to the first remaining set of its kind, or -1.
    virtual void RemoveSet(int32 index) = 0;
    // The set without a new reference.
    virtual IKLVPrefSet* GetSet(int32 index) = 0;
    // The set with a new reference for the caller.
    virtual IKLVPrefSet* QuerySet(int32 index) = 0;
    // The set's name marked not translatable; empty outside the list.
    virtual void GetSetName(int32 index, PMString& out) = 0;
    // The set's kind into out; out untouched outside the list.
    virtual void GetSetKind(int32 index, int16* out) = 0;
    // The first position whose set is not except and has the name; -1 when none.
    virtual int32 FindPrefSetByName(const PMString& name, IKLVPrefSet* except) = 0;
    ~IKLVImportPrefs() override = default;
    // Releases every set; the indices stay.
    virtual void Clear() = 0;
    // The indices, the set count and each set's persistent form. Reading stops with the
    // stream's failure state on damaged data and leaves an empty list with both indices 0.
    virtual void ReadWrite(IPMStream* stream, ImplementationID implementation) = 0;
};
