/*
 * Keeps a set of boss objects under UIDs and stores their persistent data in a stream. The
 * database holds one reference to each object and stamps it with an identity, its UIDRef, through
 * which the object finds its way back to the database. Write and Read must agree on one layout: a
 * magic, a count, then for each object a header and its implementations' data. Read fills objects
 * that already exist under the same UID and class; it creates none.
 */
#include "host/objmodel/DataBase.h"

#include <cstring>

#include "host/files/StreamUtil.h"
#include "host/objmodel/ObjectModel.h"

namespace {
constexpr char kMagic[8] = {'P', 'L', 'X', 'D', 'B', '0', '0', '1'};
}

IDataBase::IDataBase(std::string name) : fName(std::move(name)) {}

IDataBase::~IDataBase()
{
    // Others may still hold references, so the identity is cleared first; otherwise a surviving
    // object would point to a database that is gone.
    for (auto& [uid, object] : fObjects) {
        IObjectModel::SetIdentity(object, UIDRef());
        object->Release();
    }
}

UID IDataBase::NewUID(ClassID classID)
{
    IPMUnknown* boss = GetObjectModelInstance()->CreateObject(classID, IID_IPMUNKNOWN);
    if (!boss) return kInvalidUID;
    UID uid(fNextUID++);
    fObjects[uid] = boss;
    IObjectModel::SetIdentity(boss, UIDRef(this, uid));
    return uid;
}

UID IDataBase::Adopt(IPMUnknown* boss)
{
    // An object with a valid identity already belongs to a database; a second entry would give it
    // two UIDs and two owners.
    if (!boss || IObjectModel::GetIdentity(boss).IsValid()) return kInvalidUID;
    boss = boss->QueryInterface(IID_IPMUNKNOWN);  // the reference the database holds
    if (!boss) return kInvalidUID;
    UID uid(fNextUID++);
    fObjects[uid] = boss;
    IObjectModel::SetIdentity(boss, UIDRef(this, uid));
    return uid;
}

IPMUnknown* IDataBase::Instantiate(UID uid, PMIID interfaceID) const
{
    auto it = fObjects.find(uid);
    return it == fObjects.end() ? nullptr : it->second->QueryInterface(interfaceID);
}

ClassID IDataBase::GetClass(UID uid) const
{
    auto it = fObjects.find(uid);
    return it == fObjects.end() ? kInvalidClass : ::GetClass(it->second);
}

void IDataBase::DeleteUID(UID uid)
{
    auto it = fObjects.find(uid);
    if (it == fObjects.end()) return;
    IPMUnknown* object = it->second;
    // The entry goes before the release, so code run by the object's destruction no longer finds
    // it here.
    fObjects.erase(it);
    IObjectModel::SetIdentity(object, UIDRef());
    object->Release();
}

std::vector<UID> IDataBase::AllUIDs() const
{
    std::vector<UID> out;
    for (const auto& [uid, object] : fObjects) out.push_back(uid);
    return out;
}

bool IDataBase::Write(IPMStream* stream) const
{
    IObjectModel* om = GetObjectModelInstance();
    stream->SetSwapping(kTrue);
    stream->XferByte(reinterpret_cast<uchar*>(const_cast<char*>(kMagic)), 8);
    int32 count = int32(fObjects.size());
    stream->XferInt32(count);
    for (const auto& [uid, object] : fObjects) {
        int32 u = int32(uid.Get());
        int32 cls = int32(::GetClass(object).Get());
        // Only implementations with a registered read-write procedure are stored. They are
        // gathered first because their number is written before their data.
        std::vector<std::pair<ImplementationID, ImplReadWriteProc>> persistent;
        std::vector<IPMUnknown*> impls;
        for (const auto& [implID, impl] : IObjectModel::ImplementationsOfBoss(object)) {
            const RegisteredImpl* r = om->FindImpl(implID);
            if (r && r->readWrite) {
                persistent.push_back({implID, r->readWrite});
                impls.push_back(impl);
            }
        }
        int32 n = int32(persistent.size());
        stream->XferInt32(u);
        stream->XferInt32(cls);
        stream->XferInt32(n);
        for (size_t i = 0; i < persistent.size(); ++i) {
            // Each implementation writes to a memory stream of its own, so its length is known
            // before its bytes go out. An object with one implementation of 5 bytes takes 12 + 8 +
            // 5 = 25 bytes.
            InterfacePtr<IPMStream> data(StreamUtil::CreateMemoryStreamWrite());
            data->SetSwapping(kTrue);
            persistent[i].second(impls[i], data, persistent[i].first);
            std::vector<uint8> bytes = StreamUtil::GetMemoryStreamBytes(data);
            int32 id = int32(persistent[i].first.Get());
            int32 len = int32(bytes.size());
            stream->XferInt32(id);
            stream->XferInt32(len);
            if (len) stream->XferByte(bytes.data(), len);
        }
    }
    stream->Flush();
    return stream->GetStreamState() == kStreamStateGood;
}

bool IDataBase::BeginsLikeDataBase(const char* bytes, size_t size)
{
    return bytes && size >= sizeof kMagic && std::memcmp(bytes, kMagic, sizeof kMagic) == 0;
}

bool IDataBase::Read(IPMStream* stream, std::string* error)
{
    auto fail = [&](const std::string& m) {
        if (error) *error = m;
        return false;
    };
    IObjectModel* om = GetObjectModelInstance();
    stream->SetSwapping(kTrue);
    char magic[8] = {};
    if (stream->XferByte(reinterpret_cast<uchar*>(magic), 8) != 8 || std::memcmp(magic, kMagic, 8) != 0)
        return fail("not a database file");
    int32 count = 0;
    stream->XferInt32(count);
    // Each object needs at least 12 bytes, so a count of 3 with 30 bytes left is refused (36 >
    // 30). The product is taken in 64 bits because count * 12 can overflow an int32.
    if (stream->AtEndOrFailed() || count < 0 || int64(count) * 12 > stream->Remaining())
        return fail("object count out of bounds");
    for (int32 i = 0; i < count; ++i) {
        int32 u = 0, cls = 0, n = 0;
        stream->XferInt32(u);
        stream->XferInt32(cls);
        stream->XferInt32(n);
        if (stream->AtEndOrFailed()) return fail("cut off");
        auto it = fObjects.find(UID(uint32(u)));
        if (it == fObjects.end() || ::GetClass(it->second) != ClassID(uint32(cls)))
            return fail("unknown object " + std::to_string(u));
        if (n < 0 || int64(n) * 8 > stream->Remaining()) return fail("implementation count out of bounds");
        auto impls = IObjectModel::ImplementationsOfBoss(it->second);
        for (int32 k = 0; k < n; ++k) {
            int32 id = 0, len = 0;
            stream->XferInt32(id);
            stream->XferInt32(len);
            // The length is checked against what is left before memory is allocated for it.
            if (stream->AtEndOrFailed() || len < 0 || int64(len) > stream->Remaining())
                return fail("data length out of bounds");
            std::vector<uint8> bytes(static_cast<size_t>(len));
            if (len) stream->XferByte(bytes.data(), len);
            ImplementationID implID{static_cast<uint32>(id)};
            IPMUnknown* impl = nullptr;
            for (const auto& [iid, object] : impls)
                if (iid == implID) impl = object;
            const RegisteredImpl* r = om->FindImpl(implID);
            // The record's bytes are already consumed, so skipping it leaves the stream at the
            // next one.
            if (!impl || !r || !r->readWrite) continue;  // data of an implementation no longer there
            InterfacePtr<IPMStream> data(StreamUtil::CreateMemoryStreamRead(std::move(bytes)));
            data->SetSwapping(kTrue);
            r->readWrite(impl, data, implID);
            // The procedure sees only its own record: reading past it sets EOF and fails the load,
            // while bytes it leaves unread are accepted.
            if (data->GetStreamState() != kStreamStateGood) return fail("damaged data of object " + std::to_string(u));
        }
    }
    fModified = false;
    return true;
}

UIDRef GetUIDRef(const IPMUnknown* object) { return IObjectModel::GetIdentity(object); }

IDataBase* GetDataBase(const IPMUnknown* object) { return GetUIDRef(object).GetDataBase(); }

void PreDirtyObject(const IPMUnknown* object)
{
    // An object that belongs to no database has nothing to mark, so the call does nothing.
    if (IDataBase* db = GetDataBase(object)) db->SetModified(true);
}
