#pragma once

// The host's script engine: requests to script objects, dispatched to the provider that the
// script elements name for the target's object type. Every request finds its target afresh
// from the path it is given; nothing is cached between requests.

#include <string>
#include <vector>

#include "host/base/HostAPI.h"
#include "host/scripting/IScript.h"

class IObjectModel;

namespace Scripting {

// The application's script object with a reference for the caller; null outside a session.
HOST_API IScript* QueryApplication();

HOST_API ErrorCode GetProperty(IScript* target, ScriptID property, ScriptData* out);
HOST_API ErrorCode SetProperty(IScript* target, ScriptID property, const ScriptData& value);
// Required parameters must be given and every parameter must be declared.
HOST_API ErrorCode CallMethod(IScript* target, ScriptID method, const ScriptParameters& parameters,
                              std::vector<ScriptData>* replies);

// Elements of a type in the parent (0 when no provider gives them).
HOST_API int32 CountElements(IScript* parent, ScriptID type);
// The element named by key, with a reference held by out; kScriptNoSuchObjectError when none.
HOST_API ErrorCode QueryElement(IScript* parent, ScriptID type, const ScriptSpecifier& key, InterfacePtr<IScript>& out);
// The object at the end of the path from the application.
HOST_API ErrorCode ResolvePath(const ScriptPath& path, InterfacePtr<IScript>& out);
// The object's path now, from its parents and specifiers.
HOST_API ScriptPath PathOf(IScript* object);
// "application", "document 2", "import set \"Daily\" of application" ...: the path for messages.
HOST_API std::string DescribePath(const ScriptPath& path);

}  // namespace Scripting

// Scripts of the host's own format: a JSON array of steps (docs/scripting.md).
namespace ScriptFile {

struct Outcome {
    bool ok = false;
    int32 stepsRun = 0;
    int32 failedStep = 0;                // 1-based; 0 when the script itself is malformed
    std::string error;                   // why it failed
    std::vector<std::string> replies;    // one line per reply: "N: VALUE" or "N: ok"
};

// Runs the steps in order and stops at the first that fails.
HOST_API Outcome Run(const std::string& scriptText);
HOST_API Outcome RunFile(const std::string& path);

}  // namespace ScriptFile

namespace host {
// Registers the scripting classes, declares the host's own script elements and adds the
// scripting utility to kUtilsBoss and script objects to documents (host start-up).
HOST_API void RegisterScriptingClasses(IObjectModel* om);
}  // namespace host
