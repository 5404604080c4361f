#pragma once

#include <cstddef>
#include <utility>

#include "host/base/HostAPI.h"
#include "host/base/Types.h"

// The host's memory allocator. Implementations live in its blocks.
HOST_API void* PMAlloc(std::size_t size);
HOST_API void PMFree(void* block);
HOST_API int64 PMLiveBlockCount();

class IPMUnknown;
// Marks the object's database changed (see host/objmodel/DataBase.h).
HOST_API void PreDirtyObject(const IPMUnknown* object);

// The root of every host interface. Reference counts belong to the boss that
// aggregates the implementation; QueryInterface adds a reference on success.
class HOST_API IPMUnknown {
public:
    virtual IPMUnknown* QueryInterface(PMIID interfaceID) const = 0;
    virtual void AddRef() const = 0;
    virtual void Release() const = 0;
    virtual ~IPMUnknown() = default;
};

// Asks the boss itself (the aggregate) rather than one of its implementations.
constexpr PMIID IID_IPMUNKNOWN{0x0F000001};

struct UseDefaultIID {};

// Holds one reference to an interface and releases it on destruction.
template <class T>
class InterfacePtr {
public:
    InterfacePtr() = default;
    // Adopts a reference the caller already holds (as from CreateObject or a Query function).
    explicit InterfacePtr(T* adopted) : fObject(adopted) {}
    InterfacePtr(const IPMUnknown* object, PMIID interfaceID)
        : fObject(object ? static_cast<T*>(object->QueryInterface(interfaceID)) : nullptr) {}
    InterfacePtr(const IPMUnknown* object, UseDefaultIID) : InterfacePtr(object, T::kDefaultIID) {}
    InterfacePtr(const InterfacePtr& other) : fObject(other.fObject) { if (fObject) fObject->AddRef(); }
    InterfacePtr(InterfacePtr&& other) noexcept : fObject(std::exchange(other.fObject, nullptr)) {}
    InterfacePtr& operator=(InterfacePtr other) noexcept
    {
        std::swap(fObject, other.fObject);
        return *this;
    }
    ~InterfacePtr() { if (fObject) fObject->Release(); }

    T* get() const { return fObject; }
    T* operator->() const { return fObject; }
    operator T*() const { return fObject; }
    explicit operator bool() const { return fObject != nullptr; }
    // Gives up the reference without releasing it.
    T* forget() { return std::exchange(fObject, nullptr); }
    void reset(T* adopted = nullptr)
    {
        if (fObject) fObject->Release();
        fObject = adopted;
    }

private:
    T* fObject = nullptr;
};

// Base of implementations: queries and reference counts go to the owning boss.
// Implementations are allocated with the host's allocator.
template <class T>
class CPMUnknown : public T {
public:
    explicit CPMUnknown(IPMUnknown* boss) : fBoss(boss) {}
    IPMUnknown* QueryInterface(PMIID interfaceID) const override { return fBoss->QueryInterface(interfaceID); }
    void AddRef() const override { fBoss->AddRef(); }
    void Release() const override { fBoss->Release(); }

    static void* operator new(std::size_t size) { return PMAlloc(size); }
    static void operator delete(void* block) { PMFree(block); }

protected:
    IPMUnknown* GetBoss() const { return fBoss; }
    // Persistent implementations call this before each change that is to be saved.
    void PreDirty() const { PreDirtyObject(fBoss); }

private:
    IPMUnknown* fBoss;
};
