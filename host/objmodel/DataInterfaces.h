/*
 * Three abstract Set/Get pairs, for one integer, flag or string, which callers reach through
 * IPMUnknown without knowing the implementation.
 */
#pragma once

// Plain value interfaces that resources bind under any interface ID.

#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/text/PMString.h"

class IIntData : public IPMUnknown {
public:
    // Data bound under another ID, such as IID_IINTDATA_DIALOG, has to be asked for by that ID.
    static constexpr PMIID kDefaultIID = host::IID_IINTDATA;
    virtual void Set(int32 value) = 0;
    virtual int32 Get() const = 0;
};

class IBoolData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IBOOLDATA;
    virtual void Set(bool16 value) = 0;
    virtual bool16 Get() const = 0;
};

class IStringData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISTRINGDATA;
    virtual void Set(const PMString& value) = 0;
    // Returns a reference, so copy the text if it must outlast the object.
    virtual const PMString& Get() const = 0;
};
