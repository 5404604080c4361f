#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/base/HostAPI.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/objmodel/UIDRef.h"

class IPMStream;

// A database of persistent host objects, each a boss with a UID. The database holds one
// reference to each of its objects until the UID is deleted or the database goes.
class HOST_API IDataBase {
public:
    explicit IDataBase(std::string name);
    ~IDataBase();
    IDataBase(const IDataBase&) = delete;
    IDataBase& operator=(const IDataBase&) = delete;

    const std::string& GetName() const { return fName; }

    // A new object of the class with a fresh UID; kInvalidUID when the class cannot be made.
    UID NewUID(ClassID classID);
    // Gives an existing object (one not in any database) a fresh UID; the database takes a reference.
    UID Adopt(IPMUnknown* boss);
    // The object's interface with a reference for the caller; null for an unknown UID.
    IPMUnknown* Instantiate(UID uid, PMIID interfaceID) const;
    ClassID GetClass(UID uid) const;
    bool IsValidUID(UID uid) const { return fObjects.count(uid) != 0; }
    void DeleteUID(UID uid);
    std::vector<UID> AllUIDs() const;

    UID GetRootUID() const { return fRoot; }
    void SetRootUID(UID uid) { fRoot = uid; }

    void BeginTransaction() { ++fTransactionDepth; }
    void EndTransaction() { if (fTransactionDepth > 0) --fTransactionDepth; }
    int32 GetTransactionDepth() const { return fTransactionDepth; }

    // Set by PreDirty of any object of the database; cleared when it is saved.
    bool IsModified() const { return fModified; }
    void SetModified(bool modified) { fModified = modified; }

    // The persistent implementations of every object, through their read/write entries:
    // magic, then per object its UID, class and (implementation ID, byte count, bytes).
    bool Write(IPMStream* stream) const;
    // Replaces the data of objects that exist (made with the same UIDs beforehand) from
    // the stream; false with a message when the data is damaged. Counts and lengths are
    // bounded by the stream; an object's data is read from a bounded copy.
    bool Read(IPMStream* stream, std::string* error);
    // Whether the bytes begin as a database written by Write does (its magic).
    static bool BeginsLikeDataBase(const char* bytes, size_t size);

private:
    std::string fName;
    std::map<UID, IPMUnknown*> fObjects;
    uint32 fNextUID = 1;
    UID fRoot;
    int32 fTransactionDepth = 0;
    bool fModified = false;
};

// The database and UID of a persistent object; an invalid reference for others.
HOST_API UIDRef GetUIDRef(const IPMUnknown* object);
HOST_API IDataBase* GetDataBase(const IPMUnknown* object);
// Marks the object's database changed, before a change that is to be saved.
HOST_API void PreDirtyObject(const IPMUnknown* object);
