/*
 * Turns the JSON form of script element declarations into declaration structs, checking shape and
 * value types strictly on the way. ReadScriptElements walks the section and leaves the single
 * entries to a Reader, whose methods return false at the first problem and keep its message.
 * Object types come first, then providers with their properties, methods and parent types. Whether
 * IDs are unique and types known is not decided here but by ScriptElements::Check, so the results
 * still have to pass through that.
 */
#include "host/scripting/ScriptElementsJSON.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace host::script {

namespace {

// Its methods return bool so that they chain with ||, and the first failure stops the chain. The
// where text names the place in the message.
struct Reader {
    std::string error;

    bool Fail(const std::string& m)
    {
        // The first message stays, as it describes the original cause.
        if (error.empty()) error = "scriptElements: " + m;
        return false;
    }

    bool Code(const json& obj, const char* key, ScriptID& out, const std::string& where)
    {
        // The presence test must come first: in nlohmann::json, operator[] on a const object is
        // undefined for a missing key. The string test then keeps get from throwing.
        if (!obj.contains(key) || !obj[key].is_string() || !ScriptIDFromText(obj[key].get<std::string>(), &out))
            return Fail(where + ": \"" + key + "\" must be a four-character code");
        return true;
    }

    bool Name(const json& obj, std::string& out, const std::string& where)
    {
        if (!obj.contains("name") || !obj["name"].is_string() || obj["name"].get<std::string>().empty())
            return Fail(where + ": \"name\" must be a text");
        out = obj["name"].get<std::string>();
        return true;
    }

    bool Type(const json& obj, ScriptValueType& out, const std::string& where)
    {
        // The type has no default here: a missing or unknown one fails, although the declaration
        // structs start out as kText.
        static const std::pair<const char*, ScriptValueType> types[] = {
            {"text", ScriptValueType::kText},       {"boolean", ScriptValueType::kBoolean},
            {"real", ScriptValueType::kReal},       {"integer", ScriptValueType::kInteger},
            {"enumeration", ScriptValueType::kEnumeration}, {"object", ScriptValueType::kObject}};
        if (obj.contains("type") && obj["type"].is_string())
            for (const auto& [name, type] : types)
                if (obj["type"].get<std::string>() == name) {
                    out = type;
                    return true;
                }
        return Fail(where + ": \"type\" must be text, boolean, real, integer, enumeration or object");
    }

    bool Keys(const json& obj, std::initializer_list<const char*> allowed, const std::string& where)
    {
        // Callers run this before reading any key, so the later steps can count on an object.
        if (!obj.is_object()) return Fail(where + ": expected an object");
        for (const auto& [key, value] : obj.items()) {
            bool known = false;
            for (const char* a : allowed) known = known || key == a;
            // Unknown keys are refused so that a misspelt optional key, such as "acces", is
            // reported instead of quietly leaving the default in force.
            if (!known) return Fail(where + ": unknown key \"" + key + "\"");
        }
        return true;
    }

    bool List(const json& obj, const char* key, const std::string& where)
    {
        // A missing list is fine and counts as empty. Anything but an array is refused, since a
        // loop over a JSON object would visit its member values as if they were entries.
        if (obj.contains(key) && !obj[key].is_array()) return Fail(where + ": \"" + key + "\" must be a list");
        return true;
    }

    bool Property(const json& p, ScriptPropertyDecl& out, const std::string& where)
    {
        if (!Keys(p, {"id", "name", "type", "access"}, where) || !Code(p, "id", out.id, where) ||
            !Name(p, out.name, where) || !Type(p, out.type, where))
            return false;
        // A missing access means readwrite. One that is not a text becomes "?", which matches no
        // branch below and so ends in the same error as a wrong word.
        const std::string access = p.contains("access") && p["access"].is_string() ? p["access"].get<std::string>()
                                   : p.contains("access")                          ? std::string("?")
                                                                                   : std::string("readwrite");
        if (access == "read")
            out.access = ScriptAccess::kRead;
        else if (access == "write")
            out.access = ScriptAccess::kWrite;
        else if (access == "readwrite")
            out.access = ScriptAccess::kReadWrite;
        else
            return Fail(where + ": \"access\" must be read, write or readwrite");
        return true;
    }

    bool Method(const json& m, ScriptMethodDecl& out, const std::string& where)
    {
        if (!Keys(m, {"id", "name", "parameters"}, where) || !Code(m, "id", out.id, where) ||
            !Name(m, out.name, where) || !List(m, "parameters", where))
            return false;
        if (!m.contains("parameters")) return true;
        for (const json& a : m["parameters"]) {
            ScriptParameterDecl d;
            const std::string w = where + " parameter";
            if (!Keys(a, {"id", "name", "type", "optional"}, w) || !Code(a, "id", d.id, w) || !Name(a, d.name, w) ||
                !Type(a, d.type, w))
                return false;
            // Without this key the parameter stays required, as the struct's default is false. A
            // text such as "true" is refused, not converted.
            if (a.contains("optional")) {
                if (!a["optional"].is_boolean()) return Fail(w + ": \"optional\" must be true or false");
                d.optional = a["optional"].get<bool>();
            }
            out.parameters.push_back(std::move(d));
        }
        return true;
    }
};

}  // namespace

// Entries are appended to both lists, which must not be null, while error may be. A failure can
// leave the entries read before it in the lists, so use them only when the result is true.
bool ReadScriptElements(const json& section, const ClassResolver& resolveClass, std::vector<ScriptObjectDecl>* objects,
                        std::vector<ScriptProviderDecl>* providers, std::string* error)
{
    Reader r;
    auto done = [&](bool ok) {
        // The caller's error text is written on failure only.
        if (!ok && error) *error = r.error;
        return ok;
    };
    if (!r.Keys(section, {"objects", "providers"}, "the section") || !r.List(section, "objects", "the section") ||
        !r.List(section, "providers", "the section"))
        return done(false);
    if (section.contains("objects"))
        for (const json& o : section["objects"]) {
            ScriptObjectDecl d;
            if (!r.Keys(o, {"id", "name"}, "object") || !r.Code(o, "id", d.id, "object") || !r.Name(o, d.name, "object"))
                return done(false);
            objects->push_back(std::move(d));
        }
    if (section.contains("providers"))
        for (const json& p : section["providers"]) {
            ScriptProviderDecl d;
            const std::string where = "provider";
            // The object code is read before the class, so that the message about an unknown class
            // can name the object type.
            if (!r.Keys(p, {"class", "object", "properties", "methods", "elementOf"}, where) ||
                !r.Code(p, "object", d.objectType, where) || !r.List(p, "properties", where) ||
                !r.List(p, "methods", where) || !r.List(p, "elementOf", where))
                return done(false);
            uint32 cls = 0;
            // The resolver receives the raw JSON value, so it alone decides which forms of "class"
            // are accepted. It reports the numeric ID through cls.
            if (!p.contains("class") || !resolveClass(p["class"], cls))
                return done(r.Fail(where + " of '" + ScriptIDText(d.objectType) + "': unknown \"class\""));
            d.providerClass = ClassID(cls);
            const std::string w = where + " of '" + ScriptIDText(d.objectType) + "'";
            if (p.contains("properties"))
                for (const json& q : p["properties"]) {
                    ScriptPropertyDecl prop;
                    if (!r.Property(q, prop, w + " property")) return done(false);
                    d.properties.push_back(std::move(prop));
                }
            if (p.contains("methods"))
                for (const json& m : p["methods"]) {
                    ScriptMethodDecl method;
                    if (!r.Method(m, method, w + " method")) return done(false);
                    d.methods.push_back(std::move(method));
                }
            if (p.contains("elementOf"))
                for (const json& parent : p["elementOf"]) {
                    ScriptID id;
                    // Only the form of the code is tested. A parent type that nobody declared gets
                    // past this point and fails in ScriptElements::Check.
                    if (!parent.is_string() || !ScriptIDFromText(parent.get<std::string>(), &id))
                        return done(r.Fail(w + ": \"elementOf\" holds four-character codes"));
                    d.elementOf.push_back(id);
                }
            // The provider is appended only once all its parts are read, so the list holds no
            // half-filled entry.
            providers->push_back(std::move(d));
        }
    return done(true);
}

}  // namespace host::script
