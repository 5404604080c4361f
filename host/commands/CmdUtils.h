#pragma once

#include <vector>

#include "host/base/HostAPI.h"
#include "host/commands/ICommand.h"

class ICommandSequence;

namespace CmdUtils {
// A new command of the class; null when the class is unknown or has no ICommand.
HOST_API ICommand* CreateCommand(ClassID commandClass);
// Runs the command at once and answers the global error code it leaves; while a global
// error is pending the command does not run and the pending error is the answer.
HOST_API ErrorCode ProcessCommand(ICommand* command);
// Queues the command (the queue holds a reference) for ProcessScheduledCmds.
HOST_API ErrorCode ScheduleCommand(ICommand* command);
// Runs the queued commands in their order; answers how many ran.
HOST_API int32 ProcessScheduledCmds();
// Whether a command is running through ProcessCommand (its changes form one undo step).
HOST_API bool IsProcessingCommand();
HOST_API ICommandSequence* BeginCommandSequence();
HOST_API ErrorCode EndCommandSequence(ICommandSequence* sequence);
}  // namespace CmdUtils

class HOST_API ICommandSequence {
public:
    void SetName(const PMString& name) { fName = name; }
    const PMString& GetName() const { return fName; }

private:
    PMString fName;
};

// What the host's command processor ran, for inspection by tools and tests.
struct CommandRecord {
    ClassID commandClass;
    PMString name;
    ErrorCode result;
    int32 sequenceDepth;
};

namespace CommandHistory {
HOST_API const std::vector<CommandRecord>& Records();
HOST_API void Clear();
}  // namespace CommandHistory
