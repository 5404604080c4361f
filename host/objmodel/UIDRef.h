/*
 * Value types that name persistent objects by database and UID. Both hold the database as a plain
 * pointer and never delete it; a UIDList stores it once and pairs it with a UID again in GetRef.
 */
#pragma once

#include <vector>

#include "host/base/Types.h"

class IDataBase;

// A persistent object: its database and its UID in it.
class UIDRef {
public:
    UIDRef() = default;
    UIDRef(IDataBase* db, UID uid) : fDataBase(db), fUID(uid) {}
    IDataBase* GetDataBase() const { return fDataBase; }
    UID GetUID() const { return fUID; }
    bool IsValid() const { return fDataBase != nullptr && fUID.IsValid(); }
    friend bool operator==(const UIDRef& a, const UIDRef& b) { return a.fDataBase == b.fDataBase && a.fUID == b.fUID; }
    friend bool operator!=(const UIDRef& a, const UIDRef& b) { return !(a == b); }
    static const UIDRef gNull;

private:
    IDataBase* fDataBase = nullptr;
    UID fUID;
};
// Defined after the class because the type must be complete, and inline so that many sources can
// include the header.
inline const UIDRef UIDRef::gNull{};

// Objects of one database.
class UIDList {
public:
    UIDList() = default;
    explicit UIDList(IDataBase* db) : fDataBase(db) {}
    // An invalid UID gives an empty list that still knows its database.
    explicit UIDList(const UIDRef& ref) : fDataBase(ref.GetDataBase()) { if (ref.GetUID().IsValid()) fUIDs.push_back(ref.GetUID()); }
    IDataBase* GetDataBase() const { return fDataBase; }
    int32 Length() const { return int32(fUIDs.size()); }
    bool IsEmpty() const { return fUIDs.empty(); }
    // Throws std::out_of_range for a bad index; a negative one converts to a huge size_t and
    // throws too.
    UID At(int32 i) const { return fUIDs.at(size_t(i)); }
    UIDRef GetRef(int32 i) const { return UIDRef(fDataBase, At(i)); }
    void Append(UID uid) { fUIDs.push_back(uid); }
    void Clear() { fUIDs.clear(); }

private:
    IDataBase* fDataBase = nullptr;
    std::vector<UID> fUIDs;
};
