#pragma once

// Reading the "scriptElements" section of a resource file (host-internal; docs/resources.md).

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "host/scripting/ScriptElements.h"

namespace host::script {

// Resolves a class value (hexadecimal text, host symbol or class name) as the resource loader does.
using ClassResolver = std::function<bool(const nlohmann::json& value, uint32& out)>;

// The section's declarations; false with a message on a malformed section. Nothing is added.
bool ReadScriptElements(const nlohmann::json& section, const ClassResolver& resolveClass,
                        std::vector<ScriptObjectDecl>* objects, std::vector<ScriptProviderDecl>* providers,
                        std::string* error);

}  // namespace host::script
