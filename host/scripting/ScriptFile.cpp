// Scripts of the host's own format (docs/scripting.md): a JSON array of steps, each a get or a
// put of one property or a method call on one target object.
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "host/scripting/ScriptElements.h"
#include "host/scripting/Scripting.h"

using nlohmann::json;
using namespace host::script;

namespace {

// A JSON integer that fits in 32 bits.
bool ToInt32(const json& v, int32& out)
{
    // A parsed non-negative integer is held as unsigned, so it is compared as uint64 first: read
    // as int64, a value above the int64 range would wrap to a negative number and could pass.
    // 2147483647 is accepted and 2147483648 refused; a float such as 1.0 fails in the second
    // branch, even though it is whole.
    if (v.is_number_unsigned()) {
        if (v.get<uint64>() > uint64(std::numeric_limits<int32>::max())) return false;
    } else if (!v.is_number_integer() || v.get<int64>() < std::numeric_limits<int32>::min() ||
               v.get<int64>() > std::numeric_limits<int32>::max()) {
        return false;
    }
    out = int32(v.get<int64>());
    return true;
}

// Turns a "target" into typed steps by looking each element name up among the declared types. It
// does not look for the objects; the caller does that with ResolvePath. On failure error is set
// and path may hold the steps read so far.
bool ReadPath(const json& target, ScriptPath& path, std::string& error)
{
    // An empty path stands for the application, so clearing is the whole result for null and for
    // "application". An empty list ends up the same way.
    path.clear();
    if (target.is_null() || (target.is_string() && target.get<std::string>() == "application")) return true;
    if (!target.is_array()) {
        error = "\"target\" must be \"application\" or a list of [element, key] pairs";
        return false;
    }
    for (const json& step : target) {
        // The size is tested before the elements are touched, because operator[] on a const array
        // does not check its range.
        if (!step.is_array() || step.size() != 2 || !step[0].is_string()) {
            error = "each element of \"target\" must be [element, key]";
            return false;
        }
        const std::string name = step[0].get<std::string>();
        const ScriptObjectDecl* type = ScriptElements::FindObjectTypeByName(name);
        if (!type) {
            error = "unknown object type \"" + name + "\"";
            return false;
        }
        ScriptPathStep s{type->id, {}};
        const json& key = step[1];
        int32 index = 0;
        // Zero and negative indexes pass here. Their meaning depends on how many elements there
        // are, which QueryElement finds out later: -1 is the last element and 0 matches nothing.
        if (ToInt32(key, index))
            s.key = ScriptSpecifier::ByIndex(index);
        else if (key.is_string())
            s.key = ScriptSpecifier::ByName(PMString(key.get<std::string>(), PMString::kDontTranslateDuringCall));
        else {
            error = "the key of \"" + name + "\" must be an index or a name";
            return false;
        }
        path.push_back(s);
    }
    return true;
}

// The reverse of ReadPath: the result has the shape a step takes as its "target", for example
// [["document", 2]]. A type without a declaration is written as its four-character code.
json PathToJSON(const ScriptPath& path)
{
    if (path.empty()) return "application";
    json out = json::array();
    for (const auto& s : path) {
        const ScriptObjectDecl* decl = ScriptElements::FindObjectType(s.type);
        // The key's JSON type carries the form: a string is a name, a number a position. Any form
        // other than form_Name is written as its index.
        json key = s.key.form == form_Name ? json(s.key.name.GetUTF8String()) : json(s.key.index);
        out.push_back(json::array({decl ? decl->name : ScriptIDText(s.type), key}));
    }
    return out;
}

// A value as the script writes it; object values are resolved now, when the step runs.
bool ReadValue(const json& v, ScriptData& out, std::string& error)
{
    if (v.is_string()) {
        out = ScriptData::Text(PMString(v.get<std::string>(), PMString::kDontTranslateDuringCall));
    } else if (v.is_boolean()) {
        out = ScriptData::Boolean(v.get<bool>() ? kTrue : kFalse);
    } else if (v.is_number_integer()) {
        // An integer outside 32 bits is an error and does not turn into a real. A number written
        // with a fraction or exponent, such as 5.0, goes to the branch below and becomes a real.
        int32 n = 0;
        if (!ToInt32(v, n)) {
            error = "the integer " + v.dump() + " is out of range";
            return false;
        }
        out = ScriptData::Integer(n);
    } else if (v.is_number_float()) {
        out = ScriptData::Real(v.get<double>());
    } else if (v.is_object() && v.size() == 1 && v.contains("enumeration") && v["enumeration"].is_string()) {
        ScriptID code;
        if (!ScriptIDFromText(v["enumeration"].get<std::string>(), &code)) {
            error = "an enumeration is a four-character code";
            return false;
        }
        out = ScriptData::Enumeration(code);
    } else if (v.is_object() && v.size() == 1 && v.contains("object")) {
        ScriptPath path;
        // The same syntax as a step's "target", so {"object": "application"} is the application
        // and {"object": [["document", 1]]} the first open document.
        if (!ReadPath(v["object"], path, error)) return false;
        InterfacePtr<IScript> object;
        if (Scripting::ResolvePath(path, object) != kSuccess) {
            error = "no such object: " + Scripting::DescribePath(path);
            return false;
        }
        // The value takes its own reference, so the object stays alive after the local pointer
        // goes out of scope.
        out = ScriptData::Object(object);
    } else {
        // A plain null and a bare array end here, so a script cannot pass an empty value by
        // writing null.
        error = "unsupported value " + v.dump();
        return false;
    }
    return true;
}

// Formats one reply as single-line JSON. The bare ok of an empty value has no quotes, which tells
// it apart from a text reply "ok".
std::string ReplyText(const ScriptData& d)
{
    json j;
    switch (d.GetType()) {
        case ScriptData::Type::kEmpty: return "ok";
        case ScriptData::Type::kText: {
            PMString s;
            d.GetPMString(s);
            j = s.GetUTF8String();
            break;
        }
        case ScriptData::Type::kBoolean: {
            bool16 b = kFalse;
            d.GetBoolean(&b);
            // The comparison yields a real bool; assigning the bool16 directly would print a
            // number instead of true or false.
            j = b != kFalse;
            break;
        }
        case ScriptData::Type::kReal: {
            PMReal r = 0;
            d.GetPMReal(&r);
            j = r;
            break;
        }
        case ScriptData::Type::kInteger: {
            int32 n = 0;
            d.GetInt32(&n);
            j = n;
            break;
        }
        case ScriptData::Type::kEnumeration: {
            ScriptID e;
            d.GetEnumeration(&e);
            j = json{{"enumeration", ScriptIDText(e)}};
            break;
        }
        case ScriptData::Type::kObject: {
            InterfacePtr<IScript> o;
            d.QueryObject(o);
            // Written in the form ReadValue accepts for objects. The path is worked out now, after
            // the step, so positions are those that hold once the step has run.
            j = json{{"object", PathToJSON(Scripting::PathOf(o))}};
            break;
        }
    }
    // Bytes that are not valid UTF-8 are replaced. With the default handler dump would throw, and
    // Run calls this function outside its try block.
    return j.dump(-1, ' ', false, json::error_handler_t::replace);
}

// The complete vocabulary of a step, built once on first use. RunStep refuses any other key, so a
// new one has to be added here too.
const std::set<std::string>& StepKeys()
{
    static const std::set<std::string> keys = {"target", "property", "method", "value", "parameters"};
    return keys;
}

// Runs one step; its reply values go to replies.
bool RunStep(const json& step, std::vector<ScriptData>& replies, std::string& error)
{
    if (!step.is_object()) {
        error = "a step is a JSON object";
        return false;
    }
    // Checked before anything else is read, so a misspelt optional key such as "vlaue" is reported
    // instead of turning a put into a get.
    for (const auto& [key, value] : step.items())
        if (!StepKeys().count(key)) {
            error = "unknown key \"" + key + "\"";
            return false;
        }
    const bool isProperty = step.contains("property");
    // The two sides are equal when both keys are present or both are missing; either way the step
    // is ambiguous.
    if (isProperty == step.contains("method")) {
        error = "a step names either a \"property\" or a \"method\"";
        return false;
    }
    const json& nameField = isProperty ? step["property"] : step["method"];
    if (!nameField.is_string()) {
        error = std::string("\"") + (isProperty ? "property" : "method") + "\" must be a text";
        return false;
    }
    const std::string name = nameField.get<std::string>();

    ScriptPath path;
    // A step without "target" passes a null value, which ReadPath takes as the application.
    if (!ReadPath(step.contains("target") ? step["target"] : json(), path, error)) return false;
    InterfacePtr<IScript> target;
    if (Scripting::ResolvePath(path, target) != kSuccess) {
        error = "no such object: " + Scripting::DescribePath(path);
        return false;
    }
    const ScriptID type = target->GetObjectType();
    // Built from the object found, not from the path as written. With three documents open, a
    // target of ["document", -1] appears in messages as "document 3".
    const std::string where = Scripting::DescribePath(Scripting::PathOf(target));

    if (isProperty) {
        if (step.contains("parameters")) {
            error = "a property takes a \"value\", not \"parameters\"";
            return false;
        }
        const ScriptPropertyDecl* decl = ScriptElements::FindPropertyByName(type, name);
        if (!decl) {
            error = where + " has no property \"" + name + "\"";
            return false;
        }
        // The presence of "value" alone decides between put and get; even a null counts as a put,
        // which ReadValue then refuses.
        const bool put = step.contains("value");
        const std::string what = std::string(put ? "set" : "get") + " \"" + decl->name + "\" of " + where;
        ErrorCode err = kSuccess;
        if (put) {
            ScriptData value;
            if (!ReadValue(step["value"], value, error)) {
                error = what + ": " + error;
                return false;
            }
            err = Scripting::SetProperty(target, decl->id, value);
        } else {
            ScriptData value;
            err = Scripting::GetProperty(target, decl->id, &value);
            // A get adds one reply even when the value is empty. A put adds none, and Run then
            // writes the "ok" line itself.
            if (err == kSuccess) replies.push_back(value);
        }
        if (err != kSuccess) error = what + ": " + ScriptErrorText(err);
        return err == kSuccess;
    }

    if (step.contains("value")) {
        error = "a method takes \"parameters\", not a \"value\"";
        return false;
    }
    const ScriptMethodDecl* decl = ScriptElements::FindMethodByName(type, name);
    if (!decl) {
        error = where + " has no method \"" + name + "\"";
        return false;
    }
    const std::string what = "\"" + decl->name + "\" of " + where;
    ScriptParameters parameters;
    if (step.contains("parameters")) {
        const json& given = step["parameters"];
        if (!given.is_object()) {
            error = what + ": \"parameters\" must be an object";
            return false;
        }
        // The default JSON object is ordered by key, so values are collected in the order of their
        // names, not as the script lists them. Required parameters that are absent are left for
        // CallMethod to report.
        for (const auto& [pname, pvalue] : given.items()) {
            const ScriptParameterDecl* p = ScriptElements::FindParameterByName(*decl, pname);
            if (!p) {
                error = what + ": no parameter \"" + pname + "\"";
                return false;
            }
            ScriptData value;
            if (!ReadValue(pvalue, value, error)) {
                error = what + ": parameter \"" + pname + "\": " + error;
                return false;
            }
            parameters.push_back({p->id, value});
        }
    }
    ErrorCode err = Scripting::CallMethod(target, decl->id, parameters, &replies);
    if (err != kSuccess) error = what + ": " + ScriptErrorText(err);
    return err == kSuccess;
}

}  // namespace

namespace ScriptFile {

// Runs the steps in order and stops at the first that fails. What earlier steps changed stays
// changed, and their replies remain in the outcome.
Outcome Run(const std::string& scriptText)
{
    Outcome outcome;
    json script;
    try {
        script = json::parse(scriptText);
    } catch (const json::exception& e) {
        outcome.error = std::string("not a JSON text: ") + e.what();
        return outcome;
    }
    if (!script.is_array()) {
        outcome.error = "a script is a JSON array of steps";
        return outcome;
    }
    int32 n = 0;
    for (const json& step : script) {
        ++n;
        std::vector<ScriptData> replies;
        std::string error;
        bool ok = false;
        // A JSON exception inside a step leaves ok false and so becomes an ordinary failure of
        // that step, with its number in the message.
        try {
            ok = RunStep(step, replies, error);
        } catch (const json::exception& e) {
            error = e.what();
        }
        if (!ok) {
            outcome.failedStep = n;
            outcome.error = "step " + std::to_string(n) + ": " + error;
            return outcome;
        }
        // Set only after success: if the third step fails, stepsRun is 2 and failedStep is 3.
        outcome.stepsRun = n;
        if (replies.empty()) outcome.replies.push_back(std::to_string(n) + ": ok");
        // A method may give several values; each gets its own line under the same step number.
        for (const auto& r : replies) outcome.replies.push_back(std::to_string(n) + ": " + ReplyText(r));
    }
    outcome.ok = true;
    return outcome;
}

Outcome RunFile(const std::string& path)
{
    // Binary mode hands the bytes to the parser unchanged. An empty file yields an empty text,
    // which Run reports as not being JSON.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Outcome outcome;
        outcome.error = "cannot be opened";
        return outcome;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Run(text.str());
}

}  // namespace ScriptFile
