#pragma once

#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"

class ISubject;

class IObserver : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IOBSERVER;
    virtual void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) = 0;
    // Called by the host when the observer's view opens and closes (dialog observers).
    virtual void AutoAttach() {}
    virtual void AutoDetach() {}
};

// Broadcasts changes of a host object to the observers attached to it by protocol.
// The subject holds no reference: observers detach before they go.
class ISubject : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISUBJECT;
    virtual void AttachObserver(IObserver* observer, PMIID protocol) = 0;
    virtual void DetachObserver(IObserver* observer, PMIID protocol) = 0;
    virtual bool16 IsAttached(IObserver* observer, PMIID protocol) const = 0;
    virtual void Change(ClassID theChange, PMIID protocol, void* changedBy = nullptr) = 0;
};
