#pragma once

// The process-wide registry of rule colour names: every rule display name registered since
// the process started, in order, with the colour of the first rule that registered it. It
// keeps copies only.

#include <string>
#include <vector>

namespace LMRRuleColorRegistry {
// Adds the name with its colour unless the name is there already (exact comparison).
void Register(const std::string& name, const std::vector<double>& colour);
bool Contains(const std::string& name);
// The registered colour of the name; empty when it is not registered.
std::vector<double> GetColour(const std::string& name);
// Empties the registry (tests).
void Clear();
}  // namespace LMRRuleColorRegistry
