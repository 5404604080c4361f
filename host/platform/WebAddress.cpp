/*
 * Keeps the addresses in one function-local static list, created on first use, which opening
 * appends to, the getter exposes live by reference and clearing empties.
 */
#include "host/platform/WebAddress.h"

#include <cstdio>

namespace host {

namespace {
std::vector<std::string>& Opened()
{
    static std::vector<std::string> opened;
    return opened;
}
}  // namespace

void OpenWebAddress(const std::string& address)
{
    Opened().push_back(address);
    std::fprintf(stderr, "host: web address to open: %s (not launched)\n", address.c_str());
}

const std::vector<std::string>& OpenedWebAddresses() { return Opened(); }
void ClearOpenedWebAddresses() { Opened().clear(); }

}  // namespace host
