#pragma once

// Script providers: the implementations that answer script requests for the properties,
// methods and elements that a plug-in's script elements declare (docs/scripting.md).

#include "host/objmodel/HostIDs.h"
#include "host/scripting/IScript.h"

// One request as a provider sees it: a get, a put with its value, or a method call with its
// parameters; the provider appends its reply values.
class IScriptRequestData {
public:
    virtual ~IScriptRequestData() = default;
    virtual bool16 IsPropertyGet() const = 0;
    virtual bool16 IsPropertyPut() const = 0;
    // The put's value (under the property's ID) or a parameter's value; kScriptNoDataError
    // when the request carries none.
    virtual ErrorCode ExtractRequestData(ScriptID id, ScriptData& out) const = 0;
    virtual bool16 HasRequestData(ScriptID id) const = 0;
    virtual void AppendReturnData(IScript* target, ScriptID id, const ScriptData& value) = 0;
};

class IScriptProvider : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISCRIPTPROVIDER;
    virtual ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target) = 0;
    virtual ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) = 0;
    // Elements of the provider's object type in the parent.
    virtual int32 GetNumObjects(const IScriptRequestData* request, IScript* parent) = 0;
    // The element at the 0-based index with a reference for the caller; null outside.
    virtual IScript* QueryNthObject(const IScriptRequestData* request, IScript* parent, int32 index) = 0;
};

// Base of providers: no methods, no properties, no elements.
class HOST_API CScriptProvider : public CPMUnknown<IScriptProvider> {
public:
    explicit CScriptProvider(IPMUnknown* boss) : CPMUnknown<IScriptProvider>(boss) {}
    ~CScriptProvider() override = default;
    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target) override;
    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override;
    int32 GetNumObjects(const IScriptRequestData* request, IScript* parent) override;
    IScript* QueryNthObject(const IScriptRequestData* request, IScript* parent, int32 index) override;
};

// Base of providers that represent an object type as elements of a parent: its property access
// answers the common properties: class (p_Class, the object type as an enumeration), index
// (p_Index, the 1-based position) and parent (p_Parent); all three can only be read.
class HOST_API RepresentScriptProvider : public CScriptProvider {
public:
    explicit RepresentScriptProvider(IPMUnknown* boss) : CScriptProvider(boss) {}
    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override;
};

// The host's request data.
class HOST_API ScriptRequest final : public IScriptRequestData {
public:
    static ScriptRequest Get();
    static ScriptRequest Put(ScriptID property, const ScriptData& value);
    static ScriptRequest Method(const ScriptParameters& parameters);

    bool16 IsPropertyGet() const override { return fKind == Kind::kGet; }
    bool16 IsPropertyPut() const override { return fKind == Kind::kPut; }
    ErrorCode ExtractRequestData(ScriptID id, ScriptData& out) const override;
    bool16 HasRequestData(ScriptID id) const override;
    void AppendReturnData(IScript* target, ScriptID id, const ScriptData& value) override;

    const std::vector<ScriptData>& GetReturnData() const { return fReplies; }

private:
    enum class Kind { kGet, kPut, kMethod };
    explicit ScriptRequest(Kind kind) : fKind(kind) {}
    Kind fKind;
    ScriptParameters fData;
    std::vector<ScriptData> fReplies;
};
