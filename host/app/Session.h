#pragma once

#include "host/base/HostAPI.h"
#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"

class IWorkspace : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IWORKSPACE;
    virtual int32 GetKind() const = 0;  // 1: the session workspace
};

class ISession : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISESSION;
    // The session's workspace with a reference for the caller; null when it has none.
    virtual IWorkspace* QueryWorkspace() const = 0;
    virtual void SetWorkspace(IWorkspace* workspace) = 0;
};

// The running session; null before the host has started it. No reference is added.
HOST_API ISession* GetExecutionContextSession();

// A preference of the session by interface ID, with a reference for the caller; null
// when the session has none (or has not started).
HOST_API IPMUnknown* QuerySessionPreferences(PMIID interfaceID);
template <class I>
I* QuerySessionPreferences()
{
    return static_cast<I*>(QuerySessionPreferences(I::kDefaultIID));
}

// The utilities object: host and plug-in utility interfaces by ID.
namespace UtilsBoss {
HOST_API IPMUnknown* QueryUtils(PMIID interfaceID);
}

template <class I>
class Utils {
public:
    Utils() : fInterface(static_cast<I*>(UtilsBoss::QueryUtils(I::kDefaultIID))) {}
    I* operator->() const { return fInterface.get(); }
    I* get() const { return fInterface.get(); }
    explicit operator bool() const { return bool(fInterface); }

private:
    InterfacePtr<I> fInterface;
};

// The host's locale. The high byte of the first word tells imports whether
// they target the front document (0x01 or 0xFF).
struct PMLocaleId {
    uint16 fUserInterfaceId = 0x0100;
    uint16 fFeatureSetId = 0;
    uint16 GetUserInterfaceId() const { return fUserInterfaceId; }
};

namespace WLocaleSetting {
HOST_API PMLocaleId GetLocale();
HOST_API void SetLocale(const PMLocaleId& locale);
}  // namespace WLocaleSetting
