#pragma once

// The script elements that the host and the plug-ins declare: object types with their
// script-visible names, and per provider class the properties, methods and elements it serves
// for one object type. Plug-ins declare theirs in the "scriptElements" section of their
// resources (docs/resources.md).

#include <string>
#include <vector>

#include "host/base/HostAPI.h"
#include "host/scripting/ScriptTypes.h"

enum class ScriptAccess { kRead, kWrite, kReadWrite };

struct ScriptObjectDecl {
    ScriptID id;
    std::string name;  // "document"
};

struct ScriptPropertyDecl {
    ScriptID id;
    std::string name;
    ScriptValueType type = ScriptValueType::kText;
    ScriptAccess access = ScriptAccess::kReadWrite;
};

struct ScriptParameterDecl {
    ScriptID id;
    std::string name;
    ScriptValueType type = ScriptValueType::kText;
    bool optional = false;
};

struct ScriptMethodDecl {
    ScriptID id;
    std::string name;
    std::vector<ScriptParameterDecl> parameters;
};

struct ScriptProviderDecl {
    ClassID providerClass;  // a class with IScriptProvider
    ScriptID objectType;    // the type whose properties and methods it serves
    std::vector<ScriptPropertyDecl> properties;
    std::vector<ScriptMethodDecl> methods;
    // Parent types in which the provider gives objects of its type as elements; such a
    // provider also serves the common properties class, index and parent.
    std::vector<ScriptID> elementOf;
};

namespace ScriptElements {

// Forgets every declaration (host start-up, before the host declares its own).
HOST_API void Clear();
// Whether the declarations can be added to those made so far: known object types, IDs and
// names unique within an object type, one element provider per type and parent type.
HOST_API bool Check(const std::vector<ScriptObjectDecl>& objects, const std::vector<ScriptProviderDecl>& providers,
                    std::string* error);
// Checks, then adds all or nothing.
HOST_API bool Add(const std::vector<ScriptObjectDecl>& objects, const std::vector<ScriptProviderDecl>& providers,
                  std::string* error);

HOST_API const ScriptObjectDecl* FindObjectType(ScriptID id);
// By its name, else (a text of four characters) by its code.
HOST_API const ScriptObjectDecl* FindObjectTypeByName(const std::string& name);

// A property of the type and the provider class that serves it; null when none.
HOST_API const ScriptPropertyDecl* FindProperty(ScriptID objectType, ScriptID property, ClassID* provider = nullptr);
HOST_API const ScriptPropertyDecl* FindPropertyByName(ScriptID objectType, const std::string& name,
                                                      ClassID* provider = nullptr);
HOST_API const ScriptMethodDecl* FindMethod(ScriptID objectType, ScriptID method, ClassID* provider = nullptr);
HOST_API const ScriptMethodDecl* FindMethodByName(ScriptID objectType, const std::string& name,
                                                  ClassID* provider = nullptr);
HOST_API const ScriptParameterDecl* FindParameterByName(const ScriptMethodDecl& method, const std::string& name);
// Every property of the object type, of all its providers, in declaration order.
HOST_API std::vector<ScriptPropertyDecl> PropertiesOf(ScriptID objectType);
// The provider of elements of the type in the parent type; kInvalidClass when none.
HOST_API ClassID FindElementProvider(ScriptID elementType, ScriptID parentType);

}  // namespace ScriptElements
