/*
 * Runs host commands and keeps the global error code that decides whether they may run.
 * ProcessCommand calls Command::Execute, which runs Do and then, when no error is pending,
 * DoNotify; Do returns nothing, so a command reports failure by setting the global code. That code
 * stands until it is set to kSuccess or ResetCommandState runs, and until then further commands
 * are refused yet still recorded in the history. The queue, history, error texts and depth
 * counters are shared globals without locks, so the code counts on one thread.
 */
#include <algorithm>
#include <deque>
#include <map>

#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/commands/Subject.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"

namespace {

ErrorCode gGlobalError = kSuccess;
// An entry here takes the place of the built-in words that PMGetErrorString has for the same code.
std::map<ErrorCode, PMString> gErrorTexts;
std::vector<CommandRecord> gHistory;
std::deque<ICommand*> gScheduled;
int32 gSequenceDepth = 0;
// A depth and not a flag, because a command may run others through ProcessCommand: when the inner
// one ends, the outer one still counts as processing.
int32 gProcessingDepth = 0;

// The plain value of a data interface I.
template <class I, class T, class Arg = T, class Result = T>
class ValueData : public CPMUnknown<I> {
public:
    using CPMUnknown<I>::CPMUnknown;
    void Set(Arg v) override { fValue = v; }
    Result Get() const override { return fValue; }

private:
    T fValue{};
};
using IntData = ValueData<IIntData, int32>;
using BoolData = ValueData<IBoolData, bool16>;
using StringData = ValueData<IStringData, PMString, const PMString&, const PMString&>;

class Subject : public CPMUnknown<ISubject> {
public:
    using CPMUnknown<ISubject>::CPMUnknown;
    void AttachObserver(IObserver* o, PMIID protocol) override
    {
        // The same observer and protocol are kept once, so attaching twice still gives one Update
        // per change and needs one detach.
        if (!IsAttached(o, protocol)) fObservers.push_back({o, protocol});
    }
    void DetachObserver(IObserver* o, PMIID protocol) override
    {
        fObservers.erase(std::remove_if(fObservers.begin(), fObservers.end(),
                                        [&](const Entry& e) { return e.observer == o && e.protocol == protocol; }),
                         fObservers.end());
    }
    bool16 IsAttached(IObserver* o, PMIID protocol) const override
    {
        for (const auto& e : fObservers)
            if (e.observer == o && e.protocol == protocol) return kTrue;
        return kFalse;
    }
    void Change(ClassID theChange, PMIID protocol, void* changedBy) override
    {
        // Observers may detach while they are told.
        std::vector<Entry> now = fObservers;
        // The loop walks the copy and asks IsAttached again before each call, so an observer
        // detached by an earlier one is not called. One attached during the broadcast is first
        // told of the next change.
        for (const auto& e : now)
            if (e.protocol == protocol && IsAttached(e.observer, protocol))
                e.observer->Update(theChange, this, protocol, changedBy);
    }

private:
    struct Entry {
        IObserver* observer;
        PMIID protocol;
    };
    std::vector<Entry> fObservers;
};

// Command 0x516: a host setting for the import that follows. This host only records it.
class ImportSettingCmd : public Command {
public:
    using Command::Command;

protected:
    void Do() override {}
    PMString* CreateName() override { return new PMString("Import Setting", PMString::kDontTranslateDuringCall); }
};

}  // namespace

// A name given through SetName wins over CreateName. The created name is kept, so CreateName runs
// once unless it yields nothing or an empty name.
PMString Command::GetName()
{
    if (fName.IsEmpty()) {
        if (PMString* n = CreateName()) {
            fName = *n;
            delete n;
        }
    }
    return fName;
}

ErrorCode Command::Execute()
{
    Do();
    ErrorCode err = ErrorUtils::PMGetGlobalErrorCode();
    if (err == kSuccess) {
        DoNotify();
        fState = kDone;
    }
    // The code is read again because DoNotify may have set an error; the command then answers that
    // error although its state is already kDone.
    return ErrorUtils::PMGetGlobalErrorCode();
}

namespace ErrorUtils {
void PMSetGlobalErrorCode(ErrorCode code, const PMString* text, const PMString*, void*)
{
    gGlobalError = code;
    // A code set without a text is told in its own words, not in those of an earlier error.
    if (text)
        gErrorTexts[code] = *text;
    else
        gErrorTexts.erase(code);
}
ErrorCode PMGetGlobalErrorCode() { return gGlobalError; }
PMString PMGetErrorString(ErrorCode code)
{
    auto it = gErrorTexts.find(code);
    if (it != gErrorTexts.end()) return it->second;
    switch (code) {
    case kSuccess: return PMString("No error", PMString::kDontTranslateDuringCall);
    case kFailure: return PMString("Failure", PMString::kDontTranslateDuringCall);
    case kCancel: return PMString("Cancelled", PMString::kDontTranslateDuringCall);
    default: break;
    }
    PMString s("Error ", PMString::kDontTranslateDuringCall);
    return s.AppendNumber(code);
}
}  // namespace ErrorUtils

namespace CmdUtils {

ICommand* CreateCommand(ClassID commandClass) { return CreateObject2<ICommand>(commandClass); }

ErrorCode ProcessCommand(ICommand* command)
{
    if (!command) return kFailure;
    // A command does not run while an earlier failure is pending: it answers that error.
    ErrorCode err = ErrorUtils::PMGetGlobalErrorCode();
    if (err == kSuccess) {
        ++gProcessingDepth;
        err = command->Execute();
        --gProcessingDepth;
    }
    // Refused commands are recorded too, with the pending error as their result. The name is asked
    // for after the run, so it may be created only here.
    gHistory.push_back({GetClass(command), command->GetName(), err, gSequenceDepth});
    return err;
}

ErrorCode ScheduleCommand(ICommand* command)
{
    if (!command) return kFailure;
    command->AddRef();
    gScheduled.push_back(command);
    return kSuccess;
}

int32 ProcessScheduledCmds()
{
    int32 n = 0;
    while (!gScheduled.empty()) {
        InterfacePtr<ICommand> cmd(gScheduled.front());
        // The entry leaves the queue before its command runs, so a command that schedules another
        // just appends to the queue, and this same loop runs and counts the new one.
        gScheduled.pop_front();
        ProcessCommand(cmd);
        ++n;
    }
    return n;
}

bool IsProcessingCommand() { return gProcessingDepth > 0; }

ICommandSequence* BeginCommandSequence()
{
    ++gSequenceDepth;
    return new ICommandSequence();
}

ErrorCode EndCommandSequence(ICommandSequence* sequence)
{
    if (!sequence) return kFailure;
    // The test keeps the depth from going below zero when ResetCommandState has cleared it while a
    // sequence was still open.
    if (gSequenceDepth > 0) --gSequenceDepth;
    delete sequence;
    return ErrorUtils::PMGetGlobalErrorCode();
}

}  // namespace CmdUtils

namespace CommandHistory {
const std::vector<CommandRecord>& Records() { return gHistory; }
void Clear() { gHistory.clear(); }
}  // namespace CommandHistory

namespace host {
void RegisterCommandClasses(IObjectModel* om)
{
    RegisterHostImplementation<IntData>(om, kIntDataImpl);
    RegisterHostImplementation<BoolData>(om, kBoolDataImpl);
    RegisterHostImplementation<StringData>(om, kStringDataImpl);
    RegisterHostImplementation<Subject>(om, kSubjectImpl);
    RegisterHostImplementation<ImportSettingCmd>(om, kImportSettingCmdImpl);
    om->RegisterClass({kImportSettingCmdBoss, kInvalidClass, "kImportSettingCmdBoss", kHostPluginID,
                       {{IID_ICOMMAND, kImportSettingCmdImpl}, {IID_IIMPORTSETTINGDATA, kIntDataImpl}}, {}});
}

void ResetCommandState()
{
    // Queued commands are released without being run, which gives back the reference that
    // ScheduleCommand took.
    while (!gScheduled.empty()) {
        gScheduled.front()->Release();
        gScheduled.pop_front();
    }
    gHistory.clear();
    gGlobalError = kSuccess;
    gErrorTexts.clear();
    gSequenceDepth = 0;
    gProcessingDepth = 0;
}
}  // namespace host
