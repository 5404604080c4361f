#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/base/HostAPI.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/objmodel/ImplementationEntry.h"
#include "host/objmodel/UIDRef.h"

// An (interface, implementation) pair of a boss class.
struct InterfaceBinding {
    PMIID interfaceID;
    ImplementationID implementationID;
};

struct BossClassDef {
    ClassID classID;
    ClassID parent;
    std::string name;
    PluginID owner;  // invalid for the host's own classes
    std::vector<InterfaceBinding> interfaces;
    ServiceID service;  // the service the class provides, if any
};

struct RegisteredImpl {
    PluginID owner;
    ImplCreateProc create = nullptr;
    ImplDestroyProc destroy = nullptr;
    ImplSizeProc size = nullptr;
    ImplReadWriteProc readWrite = nullptr;
};

// The host's object model: implementation classes, boss classes with their
// parents and add-ins, and creation of bosses by class ID.
class HOST_API IObjectModel {
public:
    // Registers one implementation class. A second registration of an ID is accepted
    // only when it describes the same class (same size and persistence); it is then ignored.
    bool RegisterImplementation(PluginID plugin, ImplementationID id, ImplCreateProc create,
                                ImplDestroyProc destroy, ImplSizeProc size, ImplReadWriteProc readWrite,
                                void* data, void* buffer);
    // Declares a boss class; false when the ID is already declared.
    bool RegisterClass(const BossClassDef& def);
    // Adds interfaces to an existing class (and so to the classes derived from it).
    void AddIn(ClassID target, const std::vector<InterfaceBinding>& interfaces, PluginID owner);
    // Takes an added interface off a class again (tests).
    void RemoveAddIn(ClassID target, PMIID interfaceID);
    // Forgets a class and its add-ins (tests that install classes of their own).
    void UnregisterClass(ClassID classID);
    // A class by the name its definition gives; kInvalidClass when none.
    ClassID FindClassByName(const std::string& name) const;

    // A new boss of the class, asked for one interface; null when the class, the interface
    // or any of its implementations is unknown. The caller owns the returned reference.
    IPMUnknown* CreateObject(ClassID classID, PMIID interfaceID);

    const BossClassDef* FindClass(ClassID classID) const;
    const RegisteredImpl* FindImpl(ImplementationID id) const;
    // The class's interfaces after inheritance and add-ins, in declaration order.
    std::vector<InterfaceBinding> ResolveInterfaces(ClassID classID) const;
    std::vector<ImplementationID> ImplementationsOf(PluginID plugin) const;
    std::vector<ClassID> ClassesOf(PluginID plugin) const;
    std::vector<ClassID> AllClasses() const;
    // The persistent identity of a boss (set by its database) and its implementations.
    static void SetIdentity(IPMUnknown* boss, const UIDRef& ref);
    static UIDRef GetIdentity(const IPMUnknown* object);
    static std::vector<std::pair<ImplementationID, IPMUnknown*>> ImplementationsOfBoss(const IPMUnknown* object);

    // Bosses created and not yet destroyed.
    int64 LiveBossCount() const { return fLiveBosses; }

    void Reset();

private:
    friend class Boss;
    // A class's bindings with their implementations, as CreateObject uses them.
    struct ResolvedClass {
        std::vector<InterfaceBinding> bindings;
        std::vector<const RegisteredImpl*> impls;  // null: not registered
    };
    std::shared_ptr<const ResolvedClass> Resolved(ClassID classID) const;
    void Changed() { fResolved.clear(); }

    std::map<ImplementationID, RegisteredImpl> fImpls;
    std::map<ClassID, BossClassDef> fClasses;
    std::vector<ClassID> fClassOrder;
    std::map<ClassID, std::vector<InterfaceBinding>> fAddIns;
    // Resolved on a class's first creation; forgotten by every change of the registrations.
    mutable std::map<ClassID, std::shared_ptr<const ResolvedClass>> fResolved;
    int64 fLiveBosses = 0;
};

HOST_API IObjectModel* GetObjectModelInstance();

// The boss class of any interface of a host object; kInvalidClass for null.
HOST_API ClassID GetClass(const IPMUnknown* object);

// CreateObject through the object model, typed.
template <class T>
T* CreateObject2(ClassID classID, PMIID interfaceID = T::kDefaultIID)
{
    return static_cast<T*>(GetObjectModelInstance()->CreateObject(classID, interfaceID));
}
