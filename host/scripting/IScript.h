#pragma once

// Script objects: the host objects that scripts address, each with its type, its parent and
// the specifier by which the parent names it.

#include <utility>
#include <vector>

#include "host/objmodel/HostIDs.h"
#include "host/scripting/ScriptTypes.h"

class IScript : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISCRIPT;
    virtual ScriptID GetObjectType() const = 0;
    // The object whose element this one is, with a reference for the caller; null for the
    // application.
    virtual IScript* QueryParent() const = 0;
    // How the parent names this object now (objects are found afresh from it on every request).
    virtual ScriptSpecifier GetSpecifier() const = 0;
};

// The parent and type of a proxy script object (class kScriptObjectBoss, or a plug-in's own
// object whose script implementation derives from CProxyScript). The parent is not counted:
// it outlives the objects it holds as elements.
class IProxyScriptData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPROXYSCRIPTDATA;
    virtual void SetParent(IScript* parent) = 0;
    virtual IScript* GetParent() const = 0;
    virtual void SetObjectType(ScriptID type) = 0;
    virtual ScriptID GetObjectType() const = 0;
};

// The host's scripting utility on the utilities object.
class IScriptUtils : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISCRIPTUTILS;
    // The application's script object with a reference for the caller (one per session).
    virtual IScript* QueryApplicationScript() = 0;
    // Script labels of a page item (any of its interfaces): each (key, value) pair is set,
    // later pairs of a key replacing earlier ones. kFailure when the object has no labels.
    virtual ErrorCode SetScriptLabels(const IPMUnknown* item, const std::vector<std::pair<PMString, PMString>>& labels) = 0;
    virtual ErrorCode SetScriptLabel(const IPMUnknown* item, const PMString& key, const PMString& value) = 0;
};

// Base of proxy script implementations: type and parent from IProxyScriptData on the same
// object, specifier by the position in IID_IINTDATA_POSITION (0-based, shown 1-based).
class HOST_API CProxyScript : public CPMUnknown<IScript> {
public:
    explicit CProxyScript(IPMUnknown* boss) : CPMUnknown<IScript>(boss) {}
    ScriptID GetObjectType() const override;
    IScript* QueryParent() const override;
    ScriptSpecifier GetSpecifier() const override;
};
