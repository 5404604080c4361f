// Requests to script objects, the base classes of providers and script objects, and the
// host's own script objects (application, documents) with their providers.
#include "host/scripting/Scripting.h"

#include <cctype>
#include <cstdio>

#include "host/app/ImportService.h"
#include "host/app/Session.h"
#include "host/document/Documents.h"
#include "host/document/IDocument.h"
#include "host/document/IPageItems.h"
#include "host/objmodel/DataBase.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"
#include "host/scripting/IScriptProvider.h"
#include "host/scripting/ScriptElements.h"

using namespace host::script;

// ---- Provider bases and request data ----

ErrorCode CScriptProvider::HandleMethod(ScriptID, IScriptRequestData*, IScript*) { return kScriptNoSuchMethodError; }

// The end of the chain for derived providers: each handles the IDs it knows and passes the rest
// on, so an unhandled property ends as this error code.
ErrorCode CScriptProvider::AccessProperty(ScriptID, IScriptRequestData*, IScript*)
{
    return kScriptNoSuchPropertyError;
}

// By default a provider offers no elements. One that does must override this together with
// QueryNthObject, since QueryElement asks for the count first and then for indexes below it.
int32 CScriptProvider::GetNumObjects(const IScriptRequestData*, IScript*) { return 0; }

IScript* CScriptProvider::QueryNthObject(const IScriptRequestData*, IScript*, int32) { return nullptr; }

// Answers the class, index and parent of an object from its IScript alone, so it suits any object
// type. The name is not handled here; DocumentScriptProvider answers that itself.
ErrorCode RepresentScriptProvider::AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target)
{
    if (property != p_Class && property != p_Index && property != p_Parent)
        return CScriptProvider::AccessProperty(property, request, target);
    if (!request || !target) return kFailure;
    // These three follow from where the object stands, so a put is refused whatever value it
    // carries.
    if (!request->IsPropertyGet()) return kScriptReadOnlyError;
    if (property == p_Class) {
        request->AppendReturnData(target, property, ScriptData::Enumeration(target->GetObjectType()));
    } else if (property == p_Index) {
        ScriptSpecifier spec = target->GetSpecifier();
        // An object that its parent names in some other way has no position to report.
        if (spec.form != form_Index) return kFailure;
        request->AppendReturnData(target, property, ScriptData::Integer(spec.index));
    } else {
        // QueryParent hands over a reference, which this pointer releases. The reply takes one of
        // its own. The application has no parent and so gets the error below.
        InterfacePtr<IScript> parent(target->QueryParent());
        if (!parent) return kScriptNoSuchObjectError;
        request->AppendReturnData(target, property, ScriptData::Object(parent));
    }
    return kSuccess;
}

ScriptRequest ScriptRequest::Get() { return ScriptRequest(Kind::kGet); }

// The new value is filed under the property's own ID, so a provider reads it by calling
// ExtractRequestData with the ID it was asked to access.
ScriptRequest ScriptRequest::Put(ScriptID property, const ScriptData& value)
{
    ScriptRequest r(Kind::kPut);
    r.fData.push_back({property, value});
    return r;
}

ScriptRequest ScriptRequest::Method(const ScriptParameters& parameters)
{
    ScriptRequest r(Kind::kMethod);
    r.fData = parameters;
    return r;
}

// Returns the first non-empty value filed under the ID. An empty value counts as absent, and if a
// given ID occurs twice the first entry with content wins. On failure out is left as it was.
ErrorCode ScriptRequest::ExtractRequestData(ScriptID id, ScriptData& out) const
{
    for (const auto& [key, value] : fData)
        if (key == id && !value.IsEmpty()) {
            out = value;
            return kSuccess;
        }
    return kScriptNoDataError;
}

bool16 ScriptRequest::HasRequestData(ScriptID id) const
{
    // Uses the same test as ExtractRequestData, so kTrue here means that an extraction of this ID
    // will succeed.
    for (const auto& [key, value] : fData)
        if (key == id && !value.IsEmpty()) return kTrue;
    return kFalse;
}

// The object and the ID are not kept; only the order of the values matters. GetProperty takes the
// first one and CallMethod hands back the whole list.
void ScriptRequest::AppendReturnData(IScript*, ScriptID, const ScriptData& value) { fReplies.push_back(value); }

// ---- Proxy script objects ----

ScriptID CProxyScript::GetObjectType() const
{
    // A proxy holds no state itself: its type, parent and position sit in other interfaces of the
    // same object. Without the data interface the type is a default ID.
    InterfacePtr<IProxyScriptData> data(this, IProxyScriptData::kDefaultIID);
    return data ? data->GetObjectType() : ScriptID();
}

IScript* CProxyScript::QueryParent() const
{
    InterfacePtr<IProxyScriptData> data(this, IProxyScriptData::kDefaultIID);
    IScript* parent = data ? data->GetParent() : nullptr;
    // GetParent returns a pointer that is not counted, whereas a Query method owes its caller a
    // reference, so one is added here.
    if (parent) parent->AddRef();
    return parent;
}

ScriptSpecifier CProxyScript::GetSpecifier() const
{
    InterfacePtr<IIntData> position(this, host::IID_IINTDATA_POSITION);
    // The stored position counts from 0 and script indexes from 1, so position 0 becomes index 1.
    // Without a position the index is 0, which QueryElement matches to nothing.
    return ScriptSpecifier::ByIndex(position ? position->Get() + 1 : 0);
}

namespace {

class ProxyScript : public CProxyScript {
public:
    using CProxyScript::CProxyScript;
};

class ProxyScriptData : public CPMUnknown<IProxyScriptData> {
public:
    using CPMUnknown<IProxyScriptData>::CPMUnknown;
    // Stores the pointer without adding a reference. Whoever sets the parent must keep it alive
    // for as long as this object can be asked for it.
    void SetParent(IScript* parent) override { fParent = parent; }
    IScript* GetParent() const override { return fParent; }
    void SetObjectType(ScriptID type) override { fType = type; }
    ScriptID GetObjectType() const override { return fType; }

private:
    IScript* fParent = nullptr;  // not counted
    ScriptID fType;
};

// ---- The application and the documents ----

class ApplicationScript : public CPMUnknown<IScript> {
public:
    using CPMUnknown<IScript>::CPMUnknown;
    ScriptID GetObjectType() const override { return c_Application; }
    IScript* QueryParent() const override { return nullptr; }
    ScriptSpecifier GetSpecifier() const override { return ScriptSpecifier(); }
};

class ScriptUtils : public CPMUnknown<IScriptUtils> {
public:
    using CPMUnknown<IScriptUtils>::CPMUnknown;
    IScript* QueryApplicationScript() override
    {
        // The application object is created on the first request and then kept, so later callers
        // share it. fApplication holds one reference and each caller gets another to release.
        if (!fApplication) fApplication.reset(CreateObject2<IScript>(host::kApplicationScriptBoss));
        if (fApplication) fApplication->AddRef();
        return fApplication.get();
    }
    ErrorCode SetScriptLabels(const IPMUnknown* item, const std::vector<std::pair<PMString, PMString>>& labels) override
    {
        InterfacePtr<IScriptLabels> target(item, IScriptLabels::kDefaultIID);
        // Fails for an item that has no label interface. For an item that has one, an empty list
        // changes nothing and succeeds.
        if (!target) return kFailure;
        for (const auto& [key, value] : labels) target->SetLabel(key, value);
        return kSuccess;
    }
    ErrorCode SetScriptLabel(const IPMUnknown* item, const PMString& key, const PMString& value) override
    {
        return SetScriptLabels(item, {{key, value}});
    }

private:
    InterfacePtr<IScript> fApplication;
};

// The document's script interface sits on the root object of its database. The result carries a
// reference for the caller and is null for a null database.
IScript* QueryDocumentScript(IDataBase* db)
{
    return db ? static_cast<IScript*>(db->Instantiate(db->GetRootUID(), host::IID_ISCRIPT)) : nullptr;
}

// On the document's root object; its index is its place among the open documents.
class DocumentScript : public CPMUnknown<IScript> {
public:
    using CPMUnknown<IScript>::CPMUnknown;
    ScriptID GetObjectType() const override { return c_Document; }
    IScript* QueryParent() const override { return Scripting::QueryApplication(); }
    ScriptSpecifier GetSpecifier() const override
    {
        // The position is looked up on each call, so it shifts as documents close: when the first
        // of three closes, the former document 2 reports 1. A document that is not in the list
        // reports 0, which matches no element.
        IDataBase* db = GetDataBase(this);
        std::vector<IDataBase*> all = host::Documents::All();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == db) return ScriptSpecifier::ByIndex(int32(i + 1));
        return ScriptSpecifier::ByIndex(0);
    }
};

// The application's class and its method "open": a document file (".json") is opened as a
// document, any other file through the import service; the reply is the document.
class ApplicationScriptProvider : public CScriptProvider {
public:
    using CScriptProvider::CScriptProvider;

    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override
    {
        // The base class is CScriptProvider, not RepresentScriptProvider, so index and parent are
        // refused: the application has neither.
        if (property != p_Class) return CScriptProvider::AccessProperty(property, request, target);
        if (!request->IsPropertyGet()) return kScriptReadOnlyError;
        request->AppendReturnData(target, property, ScriptData::Enumeration(c_Application));
        return kSuccess;
    }

    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target) override
    {
        if (method != m_Open) return CScriptProvider::HandleMethod(method, request, target);
        ScriptData data;
        ErrorCode err = request->ExtractRequestData(a_File, data);
        PMString file;
        // A value of another type than text gives kScriptWrongTypeError, which goes back to the
        // script unchanged, as does the code for a missing value.
        if (err == kSuccess) err = data.GetPMString(file);
        if (err != kSuccess) return err;
        const std::string path = file.GetUTF8String();
        if (path.empty()) return kFailure;
        IDataBase* db = nullptr;
        if (IsDocumentFile(path)) {
            std::string error;
            db = host::Documents::Open(path, &error);
            if (!db) {
                // The script receives just kFailure, so the reason goes to stderr; without a
                // message the path is printed instead.
                std::fprintf(stderr, "host: %s\n", error.empty() ? path.c_str() : error.c_str());
                return kFailure;
            }
        } else {
            UIDRef document;
            int32 result = ImportService::OpenFile(IDFile(path), &document);
            // The import service's own code is passed on, so a script can see a provider's
            // specific error number.
            if (result != kSuccess) return result;
            db = document.GetDataBase();
        }
        // An import can succeed without leaving an open document behind. The method then still
        // succeeds but adds no reply, and a script shows "ok" for that step.
        InterfacePtr<IScript> doc(host::Documents::IsOpen(db) ? QueryDocumentScript(db) : nullptr);
        if (doc) request->AppendReturnData(target, method, ScriptData::Object(doc));
        return kSuccess;
    }

private:
    // Compares the last five characters without regard to case, so "A.JSON" counts as a document
    // file and "a.js" does not.
    static bool IsDocumentFile(const std::string& path)
    {
        // Without this test the subtraction below would wrap around for a shorter path and substr
        // would throw.
        if (path.size() < 5) return false;
        std::string ext = path.substr(path.size() - 5);
        // The cast matters for bytes above 127: tolower is undefined for negative values, which a
        // signed char would give.
        for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
        return ext == ".json";
    }
};

class DocumentScriptProvider : public RepresentScriptProvider {
public:
    using RepresentScriptProvider::RepresentScriptProvider;

    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override
    {
        // The name is the one property answered here; class, index and parent come from the base
        // class.
        if (property != p_Name) return RepresentScriptProvider::AccessProperty(property, request, target);
        if (!request->IsPropertyGet()) return kScriptReadOnlyError;
        InterfacePtr<IDocument> doc(target, IDocument::kDefaultIID);
        if (!doc) return kFailure;
        request->AppendReturnData(target, property, ScriptData::Text(doc->GetName()));
        return kSuccess;
    }
    int32 GetNumObjects(const IScriptRequestData*, IScript*) override { return int32(host::Documents::All().size()); }
    // The index counts from 0, as QueryElement has already converted the script's number. It is
    // tested against a freshly read list, because the count was taken in an earlier call.
    IScript* QueryNthObject(const IScriptRequestData*, IScript*, int32 index) override
    {
        std::vector<IDataBase*> all = host::Documents::All();
        return index >= 0 && size_t(index) < all.size() ? QueryDocumentScript(all[size_t(index)]) : nullptr;
    }
};

// A new provider object is made for each request, so a provider cannot rely on its members to
// carry anything from one request to the next. Callers test the result for null.
InterfacePtr<IScriptProvider> MakeProvider(ClassID providerClass)
{
    return InterfacePtr<IScriptProvider>(CreateObject2<IScriptProvider>(providerClass));
}

}  // namespace

// ---- Requests ----

namespace Scripting {

IScript* QueryApplication()
{
    Utils<IScriptUtils> utils;
    return utils ? utils->QueryApplicationScript() : nullptr;
}

// The declaration is looked up first and names the provider class to create, so a property that is
// not declared for the object's type never reaches a provider. The same order holds in SetProperty
// and CallMethod.
ErrorCode GetProperty(IScript* target, ScriptID property, ScriptData* out)
{
    if (!target) return kScriptNoSuchObjectError;
    ClassID cls;
    const ScriptPropertyDecl* decl = ScriptElements::FindProperty(target->GetObjectType(), property, &cls);
    if (!decl) return kScriptNoSuchPropertyError;
    if (decl->access == ScriptAccess::kWrite) return kScriptWriteOnlyError;
    InterfacePtr<IScriptProvider> provider = MakeProvider(cls);
    if (!provider) return kFailure;
    ScriptRequest request = ScriptRequest::Get();
    ErrorCode err = provider->AccessProperty(property, &request, target);
    // Only the first reply counts as the property's value, and a provider that succeeds without a
    // reply gives an empty one. A null out is allowed, and on failure out keeps its old value.
    if (err == kSuccess && out) *out = request.GetReturnData().empty() ? ScriptData() : request.GetReturnData().front();
    return err;
}

ErrorCode SetProperty(IScript* target, ScriptID property, const ScriptData& value)
{
    if (!target) return kScriptNoSuchObjectError;
    ClassID cls;
    const ScriptPropertyDecl* decl = ScriptElements::FindProperty(target->GetObjectType(), property, &cls);
    if (!decl) return kScriptNoSuchPropertyError;
    if (decl->access == ScriptAccess::kRead) return kScriptReadOnlyError;
    // Refused here, because ExtractRequestData treats an empty value as absent and the provider
    // would find nothing to set.
    if (value.IsEmpty()) return kScriptNoDataError;
    InterfacePtr<IScriptProvider> provider = MakeProvider(cls);
    if (!provider) return kFailure;
    ScriptRequest request = ScriptRequest::Put(property, value);
    return provider->AccessProperty(property, &request, target);
}

// Checks the IDs given against the declaration before a provider is created, so a call with an
// unknown or missing parameter has no effect. Value types are not compared here; a provider
// notices them when it reads the data.
ErrorCode CallMethod(IScript* target, ScriptID method, const ScriptParameters& parameters,
                     std::vector<ScriptData>* replies)
{
    if (!target) return kScriptNoSuchObjectError;
    ClassID cls;
    const ScriptMethodDecl* decl = ScriptElements::FindMethod(target->GetObjectType(), method, &cls);
    if (!decl) return kScriptNoSuchMethodError;
    for (const auto& [id, value] : parameters) {
        bool known = false;
        for (const auto& p : decl->parameters) known = known || p.id == id;
        if (!known) return kScriptUnknownParameterError;
    }
    for (const auto& p : decl->parameters) {
        bool given = false;
        // An empty value does not count as given: passing "file" without content to "open" is
        // reported as a missing parameter.
        for (const auto& [id, value] : parameters) given = given || (id == p.id && !value.IsEmpty());
        if (!given && !p.optional) return kScriptMissingParameterError;
    }
    InterfacePtr<IScriptProvider> provider = MakeProvider(cls);
    if (!provider) return kFailure;
    ScriptRequest request = ScriptRequest::Method(parameters);
    ErrorCode err = provider->HandleMethod(method, &request, target);
    // The caller's list is replaced, not extended, and it is left alone when the method fails.
    if (err == kSuccess && replies) *replies = request.GetReturnData();
    return err;
}

int32 CountElements(IScript* parent, ScriptID type)
{
    if (!parent) return 0;
    // The provider depends on the pair of element type and parent type, so the same element type
    // can be served differently under different parents.
    InterfacePtr<IScriptProvider> provider = MakeProvider(ScriptElements::FindElementProvider(type, parent->GetObjectType()));
    if (!provider) return 0;
    ScriptRequest request = ScriptRequest::Get();
    int32 n = provider->GetNumObjects(&request, parent);
    return n > 0 ? n : 0;
}

ErrorCode QueryElement(IScript* parent, ScriptID type, const ScriptSpecifier& key, InterfacePtr<IScript>& out)
{
    out.reset();
    if (!parent) return kScriptNoSuchObjectError;
    InterfacePtr<IScriptProvider> provider = MakeProvider(ScriptElements::FindElementProvider(type, parent->GetObjectType()));
    if (!provider) return kScriptNoSuchObjectError;
    ScriptRequest request = ScriptRequest::Get();
    int32 n = provider->GetNumObjects(&request, parent);
    if (key.form == form_Index) {
        // With n = 3, keys 1 to 3 give 0 to 2, and -1 to -3 give 2 down to 0. Key 0 gives -1, key
        // 4 gives 3 and key -4 gives -1, all of which the next line rejects.
        int32 i = key.index > 0 ? key.index - 1 : key.index < 0 ? n + key.index : -1;
        if (i >= 0 && i < n) out.reset(provider->QueryNthObject(&request, parent, i));
    } else if (key.form == form_Name) {
        // Walks the elements until one has the name, so the first of several with equal names
        // wins. Each name is read through GetProperty, so a type without a readable p_Name cannot
        // be found this way.
        for (int32 i = 0; i < n && !out; ++i) {
            InterfacePtr<IScript> candidate(provider->QueryNthObject(&request, parent, i));
            ScriptData name;
            PMString text;
            if (candidate && GetProperty(candidate, p_Name, &name) == kSuccess && name.GetPMString(text) == kSuccess &&
                text == key.name)
                out = candidate;
        }
    }
    // A key of any other form, form_None included, skips both branches and ends here without an
    // object.
    return out ? kSuccess : kScriptNoSuchObjectError;
}

ErrorCode ResolvePath(const ScriptPath& path, InterfacePtr<IScript>& out)
{
    InterfacePtr<IScript> current(QueryApplication());
    if (!current) return kScriptNoSuchObjectError;
    // Each step is looked up in the object found by the step before it. An empty path skips the
    // loop and gives the application.
    for (const ScriptPathStep& step : path) {
        InterfacePtr<IScript> next;
        ErrorCode err = QueryElement(current, step.type, step.key, next);
        if (err != kSuccess) {
            // Cleared so that a caller who reuses a pointer does not go on with the object of an
            // earlier path.
            out.reset();
            return err;
        }
        current = next;
    }
    out = current;
    return kSuccess;
}

ScriptPath PathOf(IScript* object)
{
    ScriptPath path;
    // The InterfacePtr takes over a reference without adding one. The caller keeps its own, so an
    // extra one is added for the pointer to release.
    if (object) object->AddRef();
    InterfacePtr<IScript> current(object);
    // A parent chain deeper than this is taken as a loop.
    for (int depth = 0; current && current->GetObjectType() != c_Application && depth < 64; ++depth) {
        // The walk goes from the object upwards, while a path runs from the application down, so
        // each step goes in at the front. The application adds no step, and a null object also
        // gives an empty path.
        path.insert(path.begin(), ScriptPathStep{current->GetObjectType(), current->GetSpecifier()});
        InterfacePtr<IScript> parent(current->QueryParent());
        current = parent;
    }
    return path;
}

std::string DescribePath(const ScriptPath& path)
{
    if (path.empty()) return "application";
    std::string out;
    // Goes through the path backwards, so the innermost element comes first and its parents follow
    // after "of". A single document step reads as "document 2", or with a name key as the type
    // followed by the quoted name.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        if (!out.empty()) out += " of ";
        const ScriptObjectDecl* decl = ScriptElements::FindObjectType(it->type);
        out += decl ? decl->name : "'" + ScriptIDText(it->type) + "'";
        if (it->key.form == form_Name)
            out += " \"" + it->key.name.GetUTF8String() + "\"";
        else
            out += " " + std::to_string(it->key.index);
    }
    return out;
}

}  // namespace Scripting

// ---- Registration ----

namespace host {

void RegisterScriptingClasses(IObjectModel* om)
{
    RegisterHostImplementation<ProxyScript>(om, kProxyScriptImpl);
    RegisterHostImplementation<ProxyScriptData>(om, kProxyScriptDataImpl);
    RegisterHostImplementation<ApplicationScript>(om, kApplicationScriptImpl);
    RegisterHostImplementation<ApplicationScriptProvider>(om, kApplicationScriptProviderImpl);
    RegisterHostImplementation<DocumentScript>(om, kDocumentScriptImpl);
    RegisterHostImplementation<DocumentScriptProvider>(om, kDocumentScriptProviderImpl);
    RegisterHostImplementation<ScriptUtils>(om, kScriptUtilsImpl);
    // These three interfaces belong together: CProxyScript reads its type and parent from the
    // second and its index from the third. Without them it falls back to a default type, no parent
    // and index 0.
    om->RegisterClass({kScriptObjectBoss, kInvalidClass, "kScriptObjectBoss", kHostPluginID,
                       {{IID_ISCRIPT, kProxyScriptImpl}, {IID_IPROXYSCRIPTDATA, kProxyScriptDataImpl},
                        {IID_IINTDATA_POSITION, kIntDataImpl}}, {}});
    om->RegisterClass({kApplicationScriptBoss, kInvalidClass, "kApplicationScriptBoss", kHostPluginID,
                       {{IID_ISCRIPT, kApplicationScriptImpl}}, {}});
    om->RegisterClass({kApplicationScriptProviderBoss, kInvalidClass, "kApplicationScriptProviderBoss", kHostPluginID,
                       {{IID_ISCRIPTPROVIDER, kApplicationScriptProviderImpl}}, {}});
    om->RegisterClass({kDocumentScriptProviderBoss, kInvalidClass, "kDocumentScriptProviderBoss", kHostPluginID,
                       {{IID_ISCRIPTPROVIDER, kDocumentScriptProviderImpl}}, {}});
    // This makes Utils<IScriptUtils> work, on which QueryApplication and with it every ResolvePath
    // call depend.
    om->AddIn(kUtilsBoss, {{IID_ISCRIPTUTILS, kScriptUtilsImpl}}, kHostPluginID);
    // Puts the script interface on the document's root object, where QueryDocumentScript asks for
    // it.
    om->AddIn(kDocBoss, {{IID_ISCRIPT, kDocumentScriptImpl}}, kHostPluginID);

    // Drops earlier declarations so that a repeated registration starts from an empty table. It
    // has to come before Add, and anything declared by others must be added after this function
    // has run.
    ScriptElements::Clear();
    ScriptMethodDecl open{m_Open, "open", {{a_File, "file", ScriptValueType::kText, false}}};
    // These entries must agree with the providers above: a_File is the ID that HandleMethod
    // extracts, and the last list names the application as a parent of documents, which leads
    // FindElementProvider to DocumentScriptProvider.
    ScriptElements::Add({{c_Application, "application"}, {c_Document, "document"}},
                        {{kApplicationScriptProviderBoss,
                          c_Application,
                          {{p_Class, "class", ScriptValueType::kEnumeration, ScriptAccess::kRead}},
                          {open},
                          {}},
                         {kDocumentScriptProviderBoss,
                          c_Document,
                          {{p_Name, "name", ScriptValueType::kText, ScriptAccess::kRead}},
                          {},
                          {c_Application}}},
                        nullptr);
}

}  // namespace host
