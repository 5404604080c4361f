#pragma once

// Values of the host's scripting: four-character IDs, result codes, typed values and the
// specifier by which a parent names one of its elements.

#include <string>
#include <vector>

#include "host/base/HostAPI.h"
#include "host/base/Types.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/text/PMString.h"

class IScript;

// Object types, properties, methods, parameters, enumerations and specifier forms.
using ScriptID = TypedID<struct ScriptIDTag>;

constexpr ScriptID ScriptCode(const char (&s)[5]) { return ScriptID(FourCC(s)); }
// The code as its four characters ("siif"); other bytes as \xNN.
HOST_API std::string ScriptIDText(ScriptID id);
// A text of exactly four characters of the Latin-1 range as a code; false otherwise.
HOST_API bool ScriptIDFromText(const std::string& text, ScriptID* out);

namespace host::script {
// Object types of the host.
constexpr ScriptID c_Application = ScriptCode("capp");
constexpr ScriptID c_Document = ScriptCode("docu");
// Properties every represented object has (handled by RepresentScriptProvider).
constexpr ScriptID p_Class = ScriptCode("pcls");
constexpr ScriptID p_Index = ScriptCode("pidx");
constexpr ScriptID p_Parent = ScriptCode("pare");
constexpr ScriptID p_Name = ScriptCode("pnam");
// The application's method that opens a file, and its parameter.
constexpr ScriptID m_Open = ScriptCode("open");
constexpr ScriptID a_File = ScriptCode("file");
// Specifier forms.
constexpr ScriptID form_None = ScriptCode("null");   // the application
constexpr ScriptID form_Index = ScriptCode("indx");  // 1-based position in the parent
constexpr ScriptID form_Name = ScriptCode("name");
}  // namespace host::script

// Result codes of script requests besides kSuccess and a provider's own (1 for a request that
// cannot be carried out). The host reports any non-zero code to the script.
constexpr ErrorCode kScriptNoDataError = 0x0F000601;        // the request carries no value for the ID
constexpr ErrorCode kScriptWrongTypeError = 0x0F000602;     // the value is of another type
constexpr ErrorCode kScriptNoSuchPropertyError = 0x0F000603;
constexpr ErrorCode kScriptNoSuchMethodError = 0x0F000604;
constexpr ErrorCode kScriptNoSuchObjectError = 0x0F000605;  // a specifier names no object
constexpr ErrorCode kScriptReadOnlyError = 0x0F000606;
constexpr ErrorCode kScriptWriteOnlyError = 0x0F000607;
constexpr ErrorCode kScriptMissingParameterError = 0x0F000608;
constexpr ErrorCode kScriptUnknownParameterError = 0x0F000609;

// A short English text for a result code ("the value is of the wrong type").
HOST_API std::string ScriptErrorText(ErrorCode code);

// Declared value types of properties and parameters.
enum class ScriptValueType { kText, kBoolean, kReal, kInteger, kEnumeration, kObject };
HOST_API const char* ScriptValueTypeName(ScriptValueType type);

// One typed value of a request or a reply. Reading a value as another type fails with
// kScriptWrongTypeError and leaves the output alone; an integer also reads as a real. An
// empty value reads as nothing (kScriptNoDataError).
class HOST_API ScriptData {
public:
    enum class Type { kEmpty, kText, kBoolean, kReal, kInteger, kEnumeration, kObject };

    ScriptData() = default;
    // Out of line, where IScript is complete.
    ~ScriptData();
    ScriptData(const ScriptData& other);
    ScriptData(ScriptData&& other) noexcept;
    ScriptData& operator=(const ScriptData& other);
    ScriptData& operator=(ScriptData&& other) noexcept;

    static ScriptData Text(const PMString& text);
    static ScriptData Boolean(bool16 value);
    static ScriptData Real(PMReal value);
    static ScriptData Integer(int32 value);
    static ScriptData Enumeration(ScriptID value);
    static ScriptData Object(IScript* object);  // adds a reference

    Type GetType() const { return fType; }
    bool IsEmpty() const { return fType == Type::kEmpty; }

    void SetPMString(const PMString& text);
    void SetBoolean(bool16 value);
    void SetPMReal(PMReal value);
    void SetInt32(int32 value);
    void SetEnumeration(ScriptID value);
    void SetObject(IScript* object);

    ErrorCode GetPMString(PMString& out) const;
    ErrorCode GetBoolean(bool16* out) const;
    ErrorCode GetPMReal(PMReal* out) const;
    ErrorCode GetInt32(int32* out) const;
    ErrorCode GetEnumeration(ScriptID* out) const;
    // The object with a reference held by out.
    ErrorCode QueryObject(InterfacePtr<IScript>& out) const;

private:
    ErrorCode Check(Type wanted) const;

    Type fType = Type::kEmpty;
    PMString fText;
    bool16 fBoolean = kFalse;
    PMReal fReal = 0;
    int32 fInteger = 0;
    ScriptID fEnumeration;
    InterfacePtr<IScript> fObject;
};

// How a parent names one of its elements: by 1-based position (negative from the end) or by
// name. The application has form_None.
struct ScriptSpecifier {
    ScriptID form = host::script::form_None;
    int32 index = 0;
    PMString name;

    static ScriptSpecifier ByIndex(int32 index) { return {host::script::form_Index, index, PMString()}; }
    static ScriptSpecifier ByName(const PMString& name) { return {host::script::form_Name, 0, name}; }
};

// One element step of an object path: the element type and its key in the parent.
struct ScriptPathStep {
    ScriptID type;
    ScriptSpecifier key;
};
// From the application down; empty for the application itself.
using ScriptPath = std::vector<ScriptPathStep>;

// Values given to a method, by parameter ID.
using ScriptParameters = std::vector<std::pair<ScriptID, ScriptData>>;
