/*
 * Keeps an ordered list of preference sets and, for display ads and for classifieds, the position
 * of the current set. New sets come from NewSet, and Append hands their reference to the list,
 * which gives it back in Clear or RemoveSet. Since the two indices are plain positions, a removal
 * has to move them along. The persistent subclass adds no data; it calls PreDirty and then the
 * base method.
 */
#include "core/prefs/CKLVImportPrefs.h"

#include "core/prefs/PrefStream.h"
#include "host/objmodel/ObjectModel.h"

namespace {

IKLVPrefSet* NewSet() { return CreateObject2<IKLVPrefSet>(plexa::kKLVPrefSetBoss); }

// The smallest persistent form of a set: eight empty texts, 33 flags, eight int16 values,
// two reals and the field count.
constexpr int64 kMinSetBytes = 8 * 4 + 33 * 1 + 8 * 2 + 2 * 8 + 4;

}  // namespace

CKLVImportPrefs::~CKLVImportPrefs() { Clear(); }

void CKLVImportPrefs::Clear()
{
    // The member is emptied by the swap before the first Release, so code run by a Release finds
    // an empty list and not released pointers. The two indices keep their values.
    std::vector<IKLVPrefSet*> sets;
    sets.swap(fSets);
    for (IKLVPrefSet* set : sets)
        if (set) set->Release();
}

int32 CKLVImportPrefs::Append(IKLVPrefSet* set)
{
    fSets.push_back(set);
    return int32(fSets.size()) - 1;
}

void CKLVImportPrefs::CopyFrom(IKLVImportPrefs* other)
{
    // Copying from itself would release the sets it copies.
    if (!other || other == this) return;
    fDisplaySetIndex = other->GetDisplaySetIndex();
    fClassifiedSetIndex = other->GetClassifiedSetIndex();
    Clear();
    const int32 n = other->GetCount();
    for (int32 i = 0; i < n; ++i) {
        // The copy is deep: each position gets a new set filled from the other list's set, so the
        // two lists share no set objects.
        IKLVPrefSet* set = NewSet();
        if (!set) continue;
        other->CopySetTo(i, set);
        Append(set);
    }
}

int32 CKLVImportPrefs::DuplicateSet(int32 index)
{
    if (!IsValidIndex(index)) return -1;
    IKLVPrefSet* set = NewSet();
    if (!set) return -1;
    CopySetTo(index, set);
    // The original is still in the list under the same name, so the duplicate takes the copy
    // suffix here, before it is appended.
    set->MakeUniqueCopyName(this);
    return Append(set);
}

int32 CKLVImportPrefs::AddNewPrefSet(int32 kind)
{
    IKLVPrefSet* set = NewSet();
    if (!set) return -1;
    set->SetUntitledName();
    // A kind other than these two gives a set without default fields, with its kind left as
    // constructed.
    if (kind == kDisplayAdSet) {
        set->SetKind(kTrue);
        set->AddDefaultDisplayFields();
    } else if (kind == kClassifiedSet) {
        set->SetKind(kFalse);
        set->AddDefaultClassifiedFields();
    }
    set->MakeUniqueCopyName(this);
    return Append(set);
}

void CKLVImportPrefs::CopySetTo(int32 index, IKLVPrefSet* dest)
{
    if (IKLVPrefSet* set = GetSet(index); set && dest) dest->CopyFrom(set);
}

void CKLVImportPrefs::CopySetFrom(int32 index, IKLVPrefSet* source)
{
    if (IKLVPrefSet* set = GetSet(index); set && source) set->CopyFrom(source);
}

// Expects the set to be out of fSets already, since the search below answers positions in the
// shortened list. With removed 1, a current index of 3 becomes 2 and 0 stays 0. If the current set
// itself went, the first remaining set of the same kind takes over, or -1 when there is none.
int32 CKLVImportPrefs::IndexAfterRemoval(int32 current, int32 removed, bool displayAd)
{
    if (current < removed) return current;  // negative (none) included
    if (current > removed) return current - 1;
    for (size_t i = 0; i < fSets.size(); ++i)
        if (fSets[i] && (fSets[i]->GetKind() != kFalse) == displayAd) return int32(i);
    return -1;
}

void CKLVImportPrefs::RemoveSet(int32 index)
{
    if (!IsValidIndex(index)) return;
    IKLVPrefSet* set = fSets[size_t(index)];
    // The slot goes before the Release, so the list does not hold a pointer to a set that may be
    // gone, and before the index updates, which search what is left.
    fSets.erase(fSets.begin() + index);
    if (set) set->Release();
    fDisplaySetIndex = IndexAfterRemoval(fDisplaySetIndex, index, true);
    fClassifiedSetIndex = IndexAfterRemoval(fClassifiedSetIndex, index, false);
}

// The pointer is borrowed and lasts as long as the list keeps the set; QuerySet adds a reference
// that the caller must release.
IKLVPrefSet* CKLVImportPrefs::GetSet(int32 index) { return IsValidIndex(index) ? fSets[size_t(index)] : nullptr; }

IKLVPrefSet* CKLVImportPrefs::QuerySet(int32 index)
{
    IKLVPrefSet* set = GetSet(index);
    if (set) set->AddRef();
    return set;
}

void CKLVImportPrefs::GetSetName(int32 index, PMString& out)
{
    if (IKLVPrefSet* set = GetSet(index))
        set->GetName(out);
    else
        out.Clear();
    out.SetTranslatable(kFalse);
}

void CKLVImportPrefs::GetSetKind(int32 index, int16* out)
{
    if (IKLVPrefSet* set = GetSet(index); set && out) *out = set->GetKind();
}

// The set passed as except is left out, so a set can look for others with its name without finding
// itself.
int32 CKLVImportPrefs::FindPrefSetByName(const PMString& name, IKLVPrefSet* except)
{
    PMString setName;
    for (size_t i = 0; i < fSets.size(); ++i) {
        IKLVPrefSet* set = fSets[i];
        if (!set || set == except) continue;
        set->GetName(setName);
        if (setName == name) return int32(i);
    }
    return -1;
}

void CKLVImportPrefs::ReadWrite(IPMStream* s, ImplementationID)
{
    // Both indices are transferred before the direction is known. On reading they are therefore
    // overwritten even when the list that follows turns out bad, which is why the fail helper
    // resets them.
    s->XferInt32(fDisplaySetIndex);
    s->XferInt32(fClassifiedSetIndex);
    if (!s->IsReading()) {
        int32 count = 0;
        // Null slots are not counted because the loop below does not write them; the count must
        // equal the number of sets that follow.
        for (size_t i = fSets.size(); i-- > 0;)
            if (fSets[i]) ++count;
        s->XferInt32(count);
        for (IKLVPrefSet* set : fSets)
            if (set) set->ReadWrite(s, plexa::kKLVPrefSetImpl);
        return;
    }

    Clear();
    int32 count = 0;
    s->XferInt32(count);
    // The flag tells who found the problem: true sets the stream's failure state, false leaves the
    // state that the stream already reports.
    auto fail = [&](bool setFailure) {
        if (setFailure) s->SetStreamState(kStreamStateFailure);
        Clear();
        fDisplaySetIndex = fClassifiedSetIndex = 0;
    };
    if (!prefstream::Good(s)) return fail(false);
    // The smallest set is 32 + 33 + 16 + 16 + 4 = 101 bytes, so a count of 10 with fewer than 1010
    // bytes left is refused before any set is made. The product is taken in int64 so that a large
    // count cannot wrap.
    if (count < 0 || int64(count) * kMinSetBytes > s->Remaining()) return fail(true);
    for (int32 i = 0; i < count; ++i) {
        IKLVPrefSet* set = NewSet();
        if (!set) return fail(true);
        // Appended before it is read, so that Clear in the fail helper releases a half-read set as
        // well.
        Append(set);
        set->ReadWrite(s, plexa::kKLVPrefSetImpl);
        if (!prefstream::Good(s)) return fail(false);
    }
}

// The persistent list marks the workspace changed before each change.

void CPersistKLVImportPrefs::CopyFrom(IKLVImportPrefs* other)
{
    // Called before the base method looks at its argument, so a null source marks the workspace as
    // well.
    PreDirty();
    CKLVImportPrefs::CopyFrom(other);
}

int32 CPersistKLVImportPrefs::SetDisplaySetIndex(int32 index)
{
    PreDirty();
    return CKLVImportPrefs::SetDisplaySetIndex(index);
}

int32 CPersistKLVImportPrefs::SetClassifiedSetIndex(int32 index)
{
    PreDirty();
    return CKLVImportPrefs::SetClassifiedSetIndex(index);
}

int32 CPersistKLVImportPrefs::DuplicateSet(int32 index)
{
    PreDirty();
    return CKLVImportPrefs::DuplicateSet(index);
}

int32 CPersistKLVImportPrefs::AddNewPrefSet(int32 kind)
{
    PreDirty();
    return CKLVImportPrefs::AddNewPrefSet(kind);
}

void CPersistKLVImportPrefs::CopySetFrom(int32 index, IKLVPrefSet* source)
{
    PreDirty();
    CKLVImportPrefs::CopySetFrom(index, source);
}

void CPersistKLVImportPrefs::RemoveSet(int32 index)
{
    PreDirty();
    CKLVImportPrefs::RemoveSet(index);
}
