#pragma once

#include <string>
#include <utility>
#include <vector>

namespace plexa {

// The workspace's preference sets as scripts see them (the application's import sets with
// their values and info fields), taken before and after a command, to say which sets the
// command made, changed or removed.
class WorkspaceSets {
public:
    // The sets of the session workspace now; none without the import plug-in's script elements.
    static WorkspaceSets Take();
    // One line per set, in the order of the sets: `the set "NAME" made`, `... changed`,
    // `... removed`. Empty when no set differs (the list's own values may still differ).
    static std::vector<std::string> Changes(const WorkspaceSets& before, const WorkspaceSets& after);

private:
    std::vector<std::pair<std::string, std::string>> fSets;  // name, every value as text
};

}  // namespace plexa
