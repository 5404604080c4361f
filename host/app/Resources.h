#pragma once

#include <string>

#include "host/base/HostAPI.h"
#include "host/base/Types.h"

// A plug-in's resource definitions: its ID, boss classes, add-ins and string tables.
struct PluginResources {
    std::string name;
    PluginID id;
};

namespace Resources {
// Reads the file and installs its classes, add-ins and strings. False with a message on
// a malformed file or an unknown name; nothing is installed then.
HOST_API bool Install(const std::string& path, PluginResources* out, std::string* error);
// The value of a host symbol ("kSessionBoss", "IID_IPMSTREAM", "kIntDataImpl"); 0 when unknown.
HOST_API uint32 HostSymbol(const std::string& name);
}  // namespace Resources
