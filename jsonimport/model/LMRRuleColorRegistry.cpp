/*
 * Keeps the names and colours in one vector that lookups scan from the front, so the order of
 * registration is preserved.
 */
#include "jsonimport/model/LMRRuleColorRegistry.h"

#include <utility>

namespace {
std::vector<std::pair<std::string, std::vector<double>>>& Entries()
{
    static std::vector<std::pair<std::string, std::vector<double>>> entries;
    return entries;
}
}  // namespace

namespace LMRRuleColorRegistry {
void Register(const std::string& name, const std::vector<double>& colour)
{
    if (!Contains(name)) Entries().emplace_back(name, colour);
}

bool Contains(const std::string& name)
{
    for (const auto& entry : Entries())
        if (entry.first == name) return true;
    return false;
}

std::vector<double> GetColour(const std::string& name)
{
    for (const auto& entry : Entries())
        if (entry.first == name) return entry.second;
    // A name registered with an empty colour gives the same result, so only Contains tells the two
    // cases apart.
    return {};
}

void Clear() { Entries().clear(); }
}  // namespace LMRRuleColorRegistry
