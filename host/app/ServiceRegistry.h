#pragma once

#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"

// The session's service providers by service ID, each one object for the session's life.
class IServiceRegistry : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISERVICEREGISTRY;
    virtual int32 GetServiceProviderCount(ServiceID service) const = 0;
    // The provider object (its boss) with a reference for the caller; null outside 0..count-1.
    virtual IPMUnknown* QueryNthServiceProvider(ServiceID service, int32 n) const = 0;
    // The provider of the service that is an object of the class, with a reference; null when none.
    virtual IPMUnknown* QueryServiceProviderByClassID(ServiceID service, ClassID provider) const = 0;
};
