/*
 * Converts script IDs to and from text, words error codes and value types, and implements a tagged
 * value that holds one kind of data at a time. The factories run a setter on a fresh value; a
 * setter resets the whole value before it stores its field and tag, and the getters test the tag
 * before they hand anything out. The tag alone decides which field counts, so setter, getter and
 * tag must agree.
 */
#include <cstdio>
#include <type_traits>

#include "host/scripting/IScript.h"

std::string ScriptIDText(ScriptID id)
{
    // Bytes go out from the highest to the lowest, so 0x41420143 becomes AB\x01C. An escaped byte
    // takes four characters, so such a text is longer than four and ScriptIDFromText refuses it.
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) {
        unsigned char c = static_cast<unsigned char>(id.Get() >> shift);
        if (c >= 0x20 && c < 0x7F) {
            out += char(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

bool ScriptIDFromText(const std::string& text, ScriptID* out)
{
    std::u16string u = PMString(text, PMString::kDontTranslateDuringCall).GetUTF16();
    // The count is of UTF-16 units, not bytes, and each unit must fit in one byte of the ID.
    if (u.size() != 4) return false;
    uint32 v = 0;
    for (char16_t c : u) {
        if (c > 0xFF) return false;
        // The first character ends up in the highest byte: ABCD grows through 0x41, 0x4142 and
        // 0x414243 to 0x41424344.
        v = (v << 8) | uint32(c);
    }
    // A null out turns the call into a plain validity test.
    if (out) *out = ScriptID(v);
    return true;
}

std::string ScriptErrorText(ErrorCode code)
{
    switch (code) {
        case kSuccess: return "ok";
        case kFailure: return "the request failed (1)";
        case kCancel: return "the request was declined (2)";
        case kScriptNoDataError: return "no value was given";
        case kScriptWrongTypeError: return "the value is of the wrong type";
        case kScriptNoSuchPropertyError: return "no such property";
        case kScriptNoSuchMethodError: return "no such method";
        case kScriptNoSuchObjectError: return "no such object";
        case kScriptReadOnlyError: return "the property can only be read";
        case kScriptWriteOnlyError: return "the property can only be set";
        case kScriptMissingParameterError: return "a required parameter is missing";
        case kScriptUnknownParameterError: return "the method has no such parameter";
        default: return "error " + std::to_string(code);
    }
}

const char* ScriptValueTypeName(ScriptValueType type)
{
    switch (type) {
        case ScriptValueType::kText: return "text";
        case ScriptValueType::kBoolean: return "boolean";
        case ScriptValueType::kReal: return "real";
        case ScriptValueType::kInteger: return "integer";
        case ScriptValueType::kEnumeration: return "enumeration";
        case ScriptValueType::kObject: return "object";
    }
    return "?";
}

// ---- ScriptData ----

namespace {

// A value made by one of the setters.
template <class T>
ScriptData Made(void (ScriptData::*set)(T), std::type_identity_t<T> value)
{
    // T comes from the setter alone, as std::type_identity_t keeps value out of deduction. For
    // SetPMString T is const PMString&, while the argument by itself would deduce PMString and
    // clash.
    ScriptData d;
    (d.*set)(value);
    return d;
}

// err, with the value copied into out (when given) where err is kSuccess.
template <class T>
ErrorCode Copied(ErrorCode err, const T& value, T* out)
{
    // On an error out keeps its old value.
    if (err == kSuccess && out) *out = value;
    return err;
}

}  // namespace

ScriptData::~ScriptData() = default;
ScriptData::ScriptData(const ScriptData& other) = default;
ScriptData::ScriptData(ScriptData&& other) noexcept = default;
ScriptData& ScriptData::operator=(const ScriptData& other) = default;
ScriptData& ScriptData::operator=(ScriptData&& other) noexcept = default;

ScriptData ScriptData::Text(const PMString& text) { return Made(&ScriptData::SetPMString, text); }
ScriptData ScriptData::Boolean(bool16 value) { return Made(&ScriptData::SetBoolean, value); }
ScriptData ScriptData::Real(PMReal value) { return Made(&ScriptData::SetPMReal, value); }
ScriptData ScriptData::Integer(int32 value) { return Made(&ScriptData::SetInt32, value); }
ScriptData ScriptData::Enumeration(ScriptID value) { return Made(&ScriptData::SetEnumeration, value); }
ScriptData ScriptData::Object(IScript* object) { return Made(&ScriptData::SetObject, object); }

void ScriptData::SetPMString(const PMString& text)
{
    *this = ScriptData();
    fType = Type::kText;
    fText = text;
}

void ScriptData::SetBoolean(bool16 value)
{
    *this = ScriptData();
    fType = Type::kBoolean;
    // Any non-zero input is stored as kTrue.
    fBoolean = value ? kTrue : kFalse;
}

void ScriptData::SetPMReal(PMReal value)
{
    *this = ScriptData();
    fType = Type::kReal;
    fReal = value;
}

void ScriptData::SetInt32(int32 value)
{
    *this = ScriptData();
    fType = Type::kInteger;
    fInteger = value;
}

void ScriptData::SetEnumeration(ScriptID value)
{
    *this = ScriptData();
    fType = Type::kEnumeration;
    fEnumeration = value;
}

void ScriptData::SetObject(IScript* object)
{
    // The new object is held before the reset, because the reset may drop the last reference to
    // that very object when it is set again.
    if (object) object->AddRef();
    InterfacePtr<IScript> held(object);
    *this = ScriptData();
    if (!held) return;  // no object is no value
    fType = Type::kObject;
    fObject = held;
}

ErrorCode ScriptData::Check(Type wanted) const
{
    // Emptiness is tested first, so a missing value is told apart from one of another type.
    if (fType == Type::kEmpty) return kScriptNoDataError;
    return fType == wanted ? kSuccess : kScriptWrongTypeError;
}

ErrorCode ScriptData::GetPMString(PMString& out) const
{
    ErrorCode err = Check(Type::kText);
    if (err == kSuccess) out = fText;
    return err;
}

ErrorCode ScriptData::GetBoolean(bool16* out) const
{
    return Copied(Check(Type::kBoolean), fBoolean, out);
}

ErrorCode ScriptData::GetPMReal(PMReal* out) const
{
    // An integer also answers a request for a real: 3 comes back as 3.0. The reverse is refused:
    // GetInt32 on a real gives kScriptWrongTypeError.
    if (fType == Type::kInteger) {
        if (out) *out = PMReal(fInteger);
        return kSuccess;
    }
    return Copied(Check(Type::kReal), fReal, out);
}

ErrorCode ScriptData::GetInt32(int32* out) const
{
    return Copied(Check(Type::kInteger), fInteger, out);
}

ErrorCode ScriptData::GetEnumeration(ScriptID* out) const
{
    return Copied(Check(Type::kEnumeration), fEnumeration, out);
}

ErrorCode ScriptData::QueryObject(InterfacePtr<IScript>& out) const
{
    ErrorCode err = Check(Type::kObject);
    if (err == kSuccess) out = fObject;
    return err;
}
