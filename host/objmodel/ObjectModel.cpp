/*
 * Keeps tables of implementation and boss class registrations and builds reference-counted objects
 * from them. Creating an object resolves its class through its parents and add-ins into a flat
 * list of bindings, caches that list, and lets a Boss make one implementation per distinct
 * implementation ID. References taken through implementations derived from CPMUnknown are counted
 * on the Boss, which destroys the whole set when the count falls to zero. Changes to the tables
 * drop the cached lists, so a later creation sees the new registrations.
 */
#include "host/objmodel/ObjectModel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

namespace {
int64 gLiveBlocks = 0;
}

void* PMAlloc(std::size_t size)
{
    // A request for zero bytes still takes one, so a null from malloc can only mean failure and
    // each successful call yields a block to count.
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    ++gLiveBlocks;
    return p;
}

void PMFree(void* block)
{
    // Null returns before the count is touched, so gLiveBlocks falls only for blocks that PMAlloc
    // counted.
    if (!block) return;
    --gLiveBlocks;
    std::free(block);
}

int64 PMLiveBlockCount() { return gLiveBlocks; }

// A host object: the implementations of its class under their interface IDs.
class Boss final : public IPMUnknown {
public:
    // The live count rises here and falls in Destroy, so a boss whose Build fails is still counted
    // correctly. The reference count starts at zero: the creator must call AddRef before anything
    // can call Release.
    Boss(IObjectModel* model, ClassID cls) : fModel(model), fClass(cls) { ++fModel->fLiveBosses; }

    // Expects impls to run parallel to bindings, entry k of one belonging to entry k of the other.
    // On false the slots made so far stay in place, and the caller's Release destroys them.
    bool Build(const std::vector<InterfaceBinding>& bindings, const std::vector<const RegisteredImpl*>& impls)
    {
        fSlots.reserve(bindings.size());
        for (size_t k = 0; k < bindings.size(); ++k) {
            const InterfaceBinding& b = bindings[k];
            const RegisteredImpl* impl = impls[k];
            if (!impl || !impl->create) {
                std::fprintf(stderr, "host: class 0x%X: implementation 0x%X is not registered\n", fClass.Get(),
                             b.implementationID.Get());
                return false;
            }
            // One implementation serves every interface it is bound to within a boss.
            IPMUnknown* object = nullptr;
            for (const auto& s : fSlots)
                if (s.implementationID == b.implementationID) object = s.object;
            bool shared = object != nullptr;
            // The new object gets its slot only after create returns, so a constructor that
            // queries its boss finds the implementations bound earlier in the list but not itself
            // or later ones.
            if (!object) object = impl->create(this);
            if (!object) return false;
            // Only the first slot of a shared object carries the destroy procedure. With
            // interfaces 1 and 2 both bound to implementation A, slot 1 destroys A and slot 2
            // holds null, so A is destroyed once.
            fSlots.push_back({b.interfaceID, b.implementationID, object, shared ? nullptr : impl->destroy});
        }
        return true;
    }

    IPMUnknown* QueryInterface(PMIID iid) const override
    {
        // This ID is answered by the boss itself and not by a slot. QueryBoss and GetClass depend
        // on that when they cast the result to Boss.
        if (iid == IID_IPMUNKNOWN) {
            AddRef();
            return const_cast<Boss*>(this);
        }
        for (const auto& s : fSlots)
            if (s.interfaceID == iid) {
                AddRef();
                return s.object;
            }
        return nullptr;
    }

    void AddRef() const override { ++fRefCount; }

    void Release() const override
    {
        // While Destroy runs, implementations may take and drop references to siblings, which
        // brings the count back to zero. The flag keeps that from starting a second destruction.
        if (--fRefCount > 0 || fDestroying) return;
        const_cast<Boss*>(this)->Destroy();
    }

    ClassID GetClassID() const { return fClass; }
    const UIDRef& Identity() const { return fIdentity; }
    void SetIdentity(const UIDRef& ref) { fIdentity = ref; }
    std::vector<std::pair<ImplementationID, IPMUnknown*>> Implementations() const
    {
        std::vector<std::pair<ImplementationID, IPMUnknown*>> out;
        for (const auto& s : fSlots)
            if (s.destroy) out.push_back({s.implementationID, s.object});  // each object once
        return out;
    }

    void Destroy()
    {
        fDestroying = true;
        // Implementations may still ask their siblings while they go, so all stay reachable
        // until the last is destroyed; they go in the reverse order of their creation.
        for (auto it = fSlots.rbegin(); it != fSlots.rend(); ++it)
            if (it->destroy) it->destroy(it->object);
        fSlots.clear();
        --fModel->fLiveBosses;
        // Nothing may touch the boss after this; the model's count is therefore lowered first,
        // while fModel can still be read.
        delete this;
    }

private:
    struct Slot {
        PMIID interfaceID;
        ImplementationID implementationID;
        IPMUnknown* object;
        ImplDestroyProc destroy;
    };
    IObjectModel* fModel;
    ClassID fClass;
    mutable int32 fRefCount = 0;
    mutable bool fDestroying = false;
    std::vector<Slot> fSlots;
    UIDRef fIdentity;
};

bool IObjectModel::RegisterImplementation(PluginID plugin, ImplementationID id, ImplCreateProc create,
                                          ImplDestroyProc destroy, ImplSizeProc size, ImplReadWriteProc readWrite,
                                          void*, void*)
{
    auto it = fImpls.find(id);
    if (it != fImpls.end()) {
        const RegisteredImpl& old = it->second;
        // A repeat matches when both size procedures exist and return the same number, and both or
        // neither have a readWrite procedure. The first entry stays in force, so the cache need
        // not be dropped.
        bool same = old.size && size && old.size() == size() && (old.readWrite == nullptr) == (readWrite == nullptr);
        if (!same)
            std::fprintf(stderr, "host: implementation 0x%X registered twice with different classes\n", id.Get());
        return same;
    }
    fImpls[id] = RegisteredImpl{plugin, create, destroy, size, readWrite};
    Changed();
    return true;
}

bool IObjectModel::RegisterClass(const BossClassDef& def)
{
    if (!def.classID.IsValid() || fClasses.count(def.classID)) return false;
    fClasses[def.classID] = def;
    // The map is sorted by ID, so the order of declaration is kept separately for AllClasses and
    // ClassesOf.
    fClassOrder.push_back(def.classID);
    Changed();
    return true;
}

void IObjectModel::AddIn(ClassID target, const std::vector<InterfaceBinding>& interfaces, PluginID)
{
    // The target need not be declared yet: its add-ins wait under the ID and take effect once the
    // class can be resolved.
    auto& list = fAddIns[target];
    list.insert(list.end(), interfaces.begin(), interfaces.end());
    Changed();
}

void IObjectModel::RemoveAddIn(ClassID target, PMIID interfaceID)
{
    auto it = fAddIns.find(target);
    if (it == fAddIns.end()) return;
    auto& v = it->second;
    // Only add-in bindings go. If the class or a parent binds the same interface, that binding
    // shows again at the next resolution.
    v.erase(std::remove_if(v.begin(), v.end(), [&](const InterfaceBinding& b) { return b.interfaceID == interfaceID; }),
            v.end());
    Changed();
}

void IObjectModel::UnregisterClass(ClassID classID)
{
    fClasses.erase(classID);
    fAddIns.erase(classID);
    fClassOrder.erase(std::remove(fClassOrder.begin(), fClassOrder.end(), classID), fClassOrder.end());
    Changed();
}

ClassID IObjectModel::FindClassByName(const std::string& name) const
{
    // The search runs in ID order, so of two classes with the same name the lower ID is returned.
    for (const auto& [id, def] : fClasses)
        if (def.name == name) return id;
    return kInvalidClass;
}

const BossClassDef* IObjectModel::FindClass(ClassID classID) const
{
    auto it = fClasses.find(classID);
    return it == fClasses.end() ? nullptr : &it->second;
}

const RegisteredImpl* IObjectModel::FindImpl(ImplementationID id) const
{
    auto it = fImpls.find(id);
    // Map entries do not move when others are added, so the pointer outlasts further
    // registrations, until Reset clears the map.
    return it == fImpls.end() ? nullptr : &it->second;
}

std::vector<InterfaceBinding> IObjectModel::ResolveInterfaces(ClassID classID) const
{
    // Chain from the root class down to this one; a derived class's binding of an
    // interface replaces the inherited one.
    std::vector<ClassID> chain;
    std::set<ClassID> seen;
    // The walk ends at an invalid parent, an undeclared one, or a class already seen, so a cycle
    // of parents cannot loop forever.
    for (ClassID c = classID; c.IsValid() && !seen.count(c);) {
        const BossClassDef* def = FindClass(c);
        if (!def) break;
        seen.insert(c);
        chain.insert(chain.begin(), c);
        c = def->parent;
    }
    std::vector<InterfaceBinding> out;
    // Replacing in place keeps the inherited position. If the parent binds 1 to A and 2 to B, and
    // the child binds 1 to C and 3 to D, the result is 1 to C, 2 to B, 3 to D. Add-ins follow a
    // class's own bindings and so override them, but a derived class overrides both.
    auto put = [&out](const InterfaceBinding& b) {
        for (auto& o : out)
            if (o.interfaceID == b.interfaceID) {
                o = b;
                return;
            }
        out.push_back(b);
    };
    for (ClassID c : chain) {
        for (const auto& b : FindClass(c)->interfaces) put(b);
        auto a = fAddIns.find(c);
        if (a != fAddIns.end())
            for (const auto& b : a->second) put(b);
    }
    return out;
}

std::shared_ptr<const IObjectModel::ResolvedClass> IObjectModel::Resolved(ClassID classID) const
{
    auto it = fResolved.find(classID);
    if (it != fResolved.end()) return it->second;
    auto r = std::make_shared<ResolvedClass>();
    r->bindings = ResolveInterfaces(classID);
    // An unregistered implementation is cached as null and makes Build fail. Registering it later
    // clears the cache, so the null does not linger.
    for (const auto& b : r->bindings) r->impls.push_back(FindImpl(b.implementationID));
    fResolved.emplace(classID, r);
    return r;
}

IPMUnknown* IObjectModel::CreateObject(ClassID classID, PMIID interfaceID)
{
    if (!FindClass(classID)) return nullptr;
    // Held here: an implementation made below may change the registrations and so the cache.
    const std::shared_ptr<const ResolvedClass> held = Resolved(classID);
    const ResolvedClass& resolved = *held;
    bool hasInterface = interfaceID == IID_IPMUNKNOWN;
    for (const auto& b : resolved.bindings)
        if (b.interfaceID == interfaceID) hasInterface = true;
    // Checked before a boss exists, so a request for an interface the class lacks runs no
    // implementation constructors.
    if (!hasInterface) return nullptr;
    Boss* boss = new Boss(this, classID);
    boss->AddRef();  // held while the implementations are made
    IPMUnknown* result = nullptr;
    if (boss->Build(resolved.bindings, resolved.impls)) result = boss->QueryInterface(interfaceID);
    // Drops the building reference. After success the count goes from 2 to 1, the caller's; after
    // a failed Build it normally reaches zero and the partial boss is destroyed here.
    boss->Release();
    return result;
}

std::vector<ImplementationID> IObjectModel::ImplementationsOf(PluginID plugin) const
{
    std::vector<ImplementationID> out;
    for (const auto& [id, impl] : fImpls)
        if (impl.owner == plugin) out.push_back(id);
    return out;
}

std::vector<ClassID> IObjectModel::ClassesOf(PluginID plugin) const
{
    std::vector<ClassID> out;
    for (ClassID c : fClassOrder)
        if (fClasses.at(c).owner == plugin) out.push_back(c);
    return out;
}

std::vector<ClassID> IObjectModel::AllClasses() const { return fClassOrder; }

// fLiveBosses is left alone, because bosses that still exist will lower it when they are
// destroyed.
void IObjectModel::Reset()
{
    fImpls.clear();
    fClasses.clear();
    fClassOrder.clear();
    fAddIns.clear();
    Changed();
}

IObjectModel* GetObjectModelInstance()
{
    static IObjectModel model;
    return &model;
}

namespace {
// The boss of any interface, with a reference for the caller.
Boss* QueryBoss(const IPMUnknown* object)
{
    // The reference comes from QueryInterface, so each caller must release the boss after use.
    return object ? static_cast<Boss*>(object->QueryInterface(IID_IPMUNKNOWN)) : nullptr;
}
}  // namespace

void IObjectModel::SetIdentity(IPMUnknown* object, const UIDRef& ref)
{
    if (Boss* b = QueryBoss(object)) {
        b->SetIdentity(ref);
        b->Release();
    }
}

UIDRef IObjectModel::GetIdentity(const IPMUnknown* object)
{
    UIDRef ref;
    if (Boss* b = QueryBoss(object)) {
        // Copied while the reference is held, since Identity returns a reference into the boss. A
        // null object leaves the default, invalid UIDRef.
        ref = b->Identity();
        b->Release();
    }
    return ref;
}

std::vector<std::pair<ImplementationID, IPMUnknown*>> IObjectModel::ImplementationsOfBoss(const IPMUnknown* object)
{
    std::vector<std::pair<ImplementationID, IPMUnknown*>> out;
    if (Boss* b = QueryBoss(object)) {
        // The returned pointers carry no references of their own; they are good only while the
        // caller keeps the boss alive.
        out = b->Implementations();
        b->Release();
    }
    return out;
}

ClassID GetClass(const IPMUnknown* object)
{
    if (!object) return kInvalidClass;
    IPMUnknown* boss = object->QueryInterface(IID_IPMUNKNOWN);
    if (!boss) return kInvalidClass;
    ClassID c = static_cast<Boss*>(boss)->GetClassID();
    boss->Release();
    return c;
}
