#pragma once

// Opening a web address in the system's default handler. The headless host never launches
// anything: it records the address and prints it on standard error.

#include <string>
#include <vector>

#include "host/base/HostAPI.h"

namespace host {
HOST_API void OpenWebAddress(const std::string& address);
// The addresses opened since the last Clear, oldest first.
HOST_API const std::vector<std::string>& OpenedWebAddresses();
HOST_API void ClearOpenedWebAddresses();
}  // namespace host
