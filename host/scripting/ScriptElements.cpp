/*
 * Keeps the process-wide registry of scriptable object types and of the providers that serve their
 * properties, methods and elements. Add runs Check on copies of the registry and touches the real
 * lists after the whole batch has passed, so a rejected batch leaves no trace. Lookups walk the
 * lists in declaration order and return pointers into them; such a pointer holds until the next
 * Add or Clear, because growing a vector may move its entries. Lookups by text try names first and
 * four-character codes second.
 */
#include "host/scripting/ScriptElements.h"

#include <algorithm>
#include <set>

namespace {

// Both lists change through Add and Clear alone. Add keeps object IDs and names unique, and holds
// a given property ID at most once per object type across all providers.
std::vector<ScriptObjectDecl> gObjects;
std::vector<ScriptProviderDecl> gProviders;

// Properties that the host adds to every element provider unless it declares them itself.
const std::vector<ScriptPropertyDecl>& CommonProperties()
{
    using namespace host::script;
    static const std::vector<ScriptPropertyDecl> common = {
        {p_Class, "class", ScriptValueType::kEnumeration, ScriptAccess::kRead},
        {p_Index, "index", ScriptValueType::kInteger, ScriptAccess::kRead},
        {p_Parent, "parent", ScriptValueType::kObject, ScriptAccess::kRead},
    };
    return common;
}

const ScriptObjectDecl* FindIn(const std::vector<ScriptObjectDecl>& list, ScriptID id)
{
    for (const auto& o : list)
        if (o.id == id) return &o;
    return nullptr;
}

// Works on its own copy, so Check and Add can each expand the caller's untouched declaration and
// reach the same result.
ScriptProviderDecl WithCommonProperties(ScriptProviderDecl p)
{
    // A provider that gives no elements, such as one that only extends a type with methods, gets
    // no common properties.
    if (p.elementOf.empty()) return p;
    for (const auto& c : CommonProperties()) {
        // Compared by ID, so a provider that declares p_Index itself keeps its own name, type and
        // access for it.
        bool declared = std::any_of(p.properties.begin(), p.properties.end(),
                                    [&](const ScriptPropertyDecl& d) { return d.id == c.id; });
        if (!declared) p.properties.push_back(c);
    }
    return p;
}

// A name, else a four-character code.
template <class Decl>
bool Matches(const Decl& d, const std::string& name, bool byCode)
{
    if (!byCode) return d.name == name;
    // Text that is not exactly four characters fails the conversion and matches nothing, so code
    // is never read uninitialised.
    ScriptID code;
    return ScriptIDFromText(name, &code) && d.id == code;
}

}  // namespace

namespace ScriptElements {

void Clear()
{
    gObjects.clear();
    gProviders.clear();
}

bool Check(const std::vector<ScriptObjectDecl>& objects, const std::vector<ScriptProviderDecl>& rawProviders,
           std::string* error)
{
    // Returns false so that each check can leave with "return fail(...)"; a null error just drops
    // the message. On success the caller's string is left as it was.
    auto fail = [&](const std::string& m) {
        if (error) *error = "scriptElements: " + m;
        return false;
    };
    // A copy that grows with the batch: later entries are checked against earlier ones, and
    // providers may refer to object types declared in the same call.
    std::vector<ScriptObjectDecl> allObjects = gObjects;
    for (const auto& o : objects) {
        if (!o.id.IsValid() || o.name.empty()) return fail("an object type needs an id and a name");
        // Declaring a known ID again under the same name is accepted, which lets several plug-ins
        // declare a type they share. Another name for that ID is an error.
        if (const ScriptObjectDecl* old = FindIn(allObjects, o.id)) {
            if (old->name != o.name)
                return fail("object type '" + ScriptIDText(o.id) + "' is already declared as \"" + old->name + "\"");
            continue;
        }
        // Reached for new IDs only, so an equal name here belongs to a different type and would
        // make lookup by name ambiguous.
        for (const auto& a : allObjects)
            if (a.name == o.name) return fail("object name \"" + o.name + "\" is already taken");
        allObjects.push_back(o);
    }
    std::vector<ScriptProviderDecl> all = gProviders;
    for (const auto& raw : rawProviders) {
        ScriptProviderDecl p = WithCommonProperties(raw);
        const std::string type = ScriptIDText(p.objectType);
        if (!p.providerClass.IsValid()) return fail("a provider needs a class");
        if (!FindIn(allObjects, p.objectType)) return fail("unknown object type '" + type + "'");
        for (ScriptID parent : p.elementOf) {
            if (!FindIn(allObjects, parent)) return fail("unknown parent type '" + ScriptIDText(parent) + "'");
            // One element type may have several providers as long as their parent types differ;
            // FindElementProvider relies on a single answer per pair.
            for (const auto& q : all)
                if (q.objectType == p.objectType &&
                    std::find(q.elementOf.begin(), q.elementOf.end(), parent) != q.elementOf.end())
                    return fail("elements '" + type + "' of '" + ScriptIDText(parent) + "' have a provider already");
        }
        // IDs and names of properties and of methods unique within the object type.
        std::set<uint32> propIDs, methodIDs;
        // Properties and methods use separate sets, so a property and a method of one type may
        // share an ID or a name.
        std::set<std::string> propNames, methodNames;
        for (const auto& q : all) {
            if (q.objectType != p.objectType) continue;
            for (const auto& d : q.properties) propIDs.insert(d.id.Get()), propNames.insert(d.name);
            for (const auto& d : q.methods) methodIDs.insert(d.id.Get()), methodNames.insert(d.name);
        }
        for (const auto& d : p.properties) {
            if (!d.id.IsValid() || d.name.empty()) return fail("a property of '" + type + "' needs an id and a name");
            // True when the property is missing from the raw declaration, meaning
            // WithCommonProperties put it there.
            bool common = raw.properties.end() == std::find_if(raw.properties.begin(), raw.properties.end(),
                                                               [&](const auto& r) { return r.id == d.id; });
            if (!propIDs.insert(d.id.Get()).second) {
                // Two providers giving the same type in two different parents both receive class,
                // index and parent. The second one's copies are passed over here and removed later
                // in Add. A provider that spells out such a property after another already has it
                // is refused instead.
                if (common) continue;  // another provider of the type declares it already
                return fail("property '" + ScriptIDText(d.id) + "' of '" + type + "' is declared twice");
            }
            if (!propNames.insert(d.name).second)
                return fail("property name \"" + d.name + "\" of '" + type + "' is declared twice");
        }
        for (const auto& m : p.methods) {
            if (!m.id.IsValid() || m.name.empty()) return fail("a method of '" + type + "' needs an id and a name");
            if (!methodIDs.insert(m.id.Get()).second || !methodNames.insert(m.name).second)
                return fail("method '" + ScriptIDText(m.id) + "' (\"" + m.name + "\") of '" + type +
                            "' is declared twice");
            // Fresh sets for each method: parameters must differ within one method, but two
            // methods may reuse the same IDs and names.
            std::set<uint32> paramIDs;
            std::set<std::string> paramNames;
            for (const auto& a : m.parameters)
                if (!a.id.IsValid() || a.name.empty() || !paramIDs.insert(a.id.Get()).second ||
                    !paramNames.insert(a.name).second)
                    return fail("method \"" + m.name + "\" of '" + type + "': parameters need unique ids and names");
        }
        // Stored with its common properties, so the next provider in the batch is compared with
        // them too.
        all.push_back(p);
    }
    return true;
}

bool Add(const std::vector<ScriptObjectDecl>& objects, const std::vector<ScriptProviderDecl>& providers,
         std::string* error)
{
    if (!Check(objects, providers, error)) return false;
    // Check lets repeated declarations through, so they are skipped here to keep one entry per ID.
    for (const auto& o : objects)
        if (!FindIn(gObjects, o.id)) gObjects.push_back(o);
    for (const auto& raw : providers) {
        ScriptProviderDecl p = WithCommonProperties(raw);
        // Common properties that another provider of the type serves already stay with it.
        p.properties.erase(std::remove_if(p.properties.begin(), p.properties.end(),
                                          [&](const ScriptPropertyDecl& d) {
                                              return FindProperty(p.objectType, d.id) != nullptr;
                                          }),
                           p.properties.end());
        // Appended inside the loop so that FindProperty sees it for the next provider. With two
        // new providers of one type, the first keeps class, index and parent and the second loses
        // all three.
        gProviders.push_back(std::move(p));
    }
    return true;
}

const ScriptObjectDecl* FindObjectType(ScriptID id) { return FindIn(gObjects, id); }

const ScriptObjectDecl* FindObjectTypeByName(const std::string& name)
{
    // The name pass covers all types before the code pass starts, so a type named "docu" would win
    // over one whose code is 'docu'.
    for (bool byCode : {false, true})
        for (const auto& o : gObjects)
            if (Matches(o, name, byCode)) return &o;
    return nullptr;
}

namespace {

// The first of the object type's properties or methods (list) that matches, with its provider.
template <class Decl, class Match>
const Decl* FindDecl(std::vector<Decl> ScriptProviderDecl::*list, ScriptID objectType, ClassID* provider, Match matches)
{
    for (const auto& p : gProviders) {
        if (p.objectType != objectType) continue;
        for (const auto& d : p.*list)
            if (matches(d)) {
                // Written on a match only; after a null result the caller's variable still has its
                // old value.
                if (provider) *provider = p.providerClass;
                return &d;
            }
    }
    return nullptr;
}

// By name over every provider first, then by code.
template <class Decl>
const Decl* FindDeclByName(std::vector<Decl> ScriptProviderDecl::*list, ScriptID objectType, const std::string& name,
                           ClassID* provider)
{
    // The outer loop is over the kind of match, so a name in the last provider beats a code in the
    // first.
    for (bool byCode : {false, true})
        if (const Decl* d =
                FindDecl(list, objectType, provider, [&](const Decl& e) { return Matches(e, name, byCode); }))
            return d;
    return nullptr;
}

}  // namespace

const ScriptPropertyDecl* FindProperty(ScriptID objectType, ScriptID property, ClassID* provider)
{
    return FindDecl(&ScriptProviderDecl::properties, objectType, provider,
                    [&](const ScriptPropertyDecl& d) { return d.id == property; });
}

const ScriptPropertyDecl* FindPropertyByName(ScriptID objectType, const std::string& name, ClassID* provider)
{
    return FindDeclByName(&ScriptProviderDecl::properties, objectType, name, provider);
}

const ScriptMethodDecl* FindMethod(ScriptID objectType, ScriptID method, ClassID* provider)
{
    return FindDecl(&ScriptProviderDecl::methods, objectType, provider,
                    [&](const ScriptMethodDecl& m) { return m.id == method; });
}

const ScriptMethodDecl* FindMethodByName(ScriptID objectType, const std::string& name, ClassID* provider)
{
    return FindDeclByName(&ScriptProviderDecl::methods, objectType, name, provider);
}

// The result points into the given method and lives no longer than it does.
const ScriptParameterDecl* FindParameterByName(const ScriptMethodDecl& method, const std::string& name)
{
    for (bool byCode : {false, true})
        for (const auto& a : method.parameters)
            if (Matches(a, name, byCode)) return &a;
    return nullptr;
}

std::vector<ScriptPropertyDecl> PropertiesOf(ScriptID objectType)
{
    std::vector<ScriptPropertyDecl> out;
    // Returns copies, which stay valid after a later Add. No ID appears twice, since Add has
    // removed the repeated common properties.
    for (const auto& p : gProviders)
        if (p.objectType == objectType) out.insert(out.end(), p.properties.begin(), p.properties.end());
    return out;
}

ClassID FindElementProvider(ScriptID elementType, ScriptID parentType)
{
    // Check admits one provider per element and parent pair, so the first match is the only one.
    for (const auto& p : gProviders)
        if (p.objectType == elementType &&
            std::find(p.elementOf.begin(), p.elementOf.end(), parentType) != p.elementOf.end())
            return p.providerClass;
    return kInvalidClass;
}

}  // namespace ScriptElements
