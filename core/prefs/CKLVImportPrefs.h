#pragma once

#include <vector>

#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"

// The transient set list (edit copies, the modify command's data). A new list is empty with
// both indices 0.
class CKLVImportPrefs : public CPMUnknown<IKLVImportPrefs> {
public:
    explicit CKLVImportPrefs(IPMUnknown* boss) : CPMUnknown<IKLVImportPrefs>(boss) {}
    ~CKLVImportPrefs() override;

    void CopyFrom(IKLVImportPrefs* other) override;
    int32 GetCount() override { return int32(fSets.size()); }
    int32 GetDisplaySetIndex() override { return fDisplaySetIndex; }
    int32 SetDisplaySetIndex(int32 index) override { return fDisplaySetIndex = index; }
    int32 GetClassifiedSetIndex() override { return fClassifiedSetIndex; }
    int32 SetClassifiedSetIndex(int32 index) override { return fClassifiedSetIndex = index; }
    int32 DuplicateSet(int32 index) override;
    int32 AddNewPrefSet(int32 kind) override;
    void CopySetTo(int32 index, IKLVPrefSet* dest) override;
    void CopySetFrom(int32 index, IKLVPrefSet* source) override;
    void RemoveSet(int32 index) override;
    IKLVPrefSet* GetSet(int32 index) override;
    IKLVPrefSet* QuerySet(int32 index) override;
    void GetSetName(int32 index, PMString& out) override;
    void GetSetKind(int32 index, int16* out) override;
    int32 FindPrefSetByName(const PMString& name, IKLVPrefSet* except) override;
    void Clear() override;
    void ReadWrite(IPMStream* stream, ImplementationID implementation) override;

private:
    bool IsValidIndex(int32 index) const { return index >= 0 && size_t(index) < fSets.size(); }
    // Appends a set whose reference the list takes over; answers its position.
    int32 Append(IKLVPrefSet* set);
    // The current index of one kind after the set at removed has gone.
    int32 IndexAfterRemoval(int32 current, int32 removed, bool displayAd);

    int32 fDisplaySetIndex = 0;
    int32 fClassifiedSetIndex = 0;
    std::vector<IKLVPrefSet*> fSets;  // one reference each
};

// The set list of the session workspace: marks the workspace changed before each change.
class CPersistKLVImportPrefs : public CKLVImportPrefs {
public:
    using CKLVImportPrefs::CKLVImportPrefs;

    void CopyFrom(IKLVImportPrefs* other) override;
    int32 SetDisplaySetIndex(int32 index) override;
    int32 SetClassifiedSetIndex(int32 index) override;
    int32 DuplicateSet(int32 index) override;
    int32 AddNewPrefSet(int32 kind) override;
    void CopySetFrom(int32 index, IKLVPrefSet* source) override;
    void RemoveSet(int32 index) override;
};
