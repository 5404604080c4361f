/*
 * Checks how commands are run, recorded and stopped by errors, and how a subject notifies its
 * observers. The fixture registers small command and observer classes with the object model before
 * each test and removes the classes afterwards. A command reports failure through the global error
 * code, which stays set until someone clears it and holds back later commands meanwhile. The error
 * code and the command history are shared by the whole process, so the fixture resets both before
 * a test, and the counters are zeroed by the tests that read them.
 */
#include <gtest/gtest.h>

#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/commands/Subject.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"

namespace {

constexpr ClassID kFailingCmdBoss{0x0E000401};
constexpr ImplementationID kFailingCmdImpl{0x0E000402};
constexpr ClassID kObserverBoss{0x0E000403};
constexpr ImplementationID kObserverImpl{0x0E000404};
constexpr PMIID kProtocol{0x0E000405};
constexpr ClassID kCountingCmdBoss{0x0E000406};
constexpr ImplementationID kCountingCmdImpl{0x0E000407};

// Counted by DoNotify of FailingCmd and Do of CountingCmd. SetUp leaves both alone, so a test sets
// the one it reads to zero first.
int gNotified = 0;
int gDone = 0;

// Do has no return value, so it fails by setting the global error code, here to 5. DoNotify only
// counts, which shows whether the notification step was reached.
class FailingCmd : public Command {
public:
    using Command::Command;

protected:
    void Do() override { ErrorUtils::PMSetGlobalErrorCode(5); }
    void DoNotify() override { ++gNotified; }
};

// Succeeds by leaving the error code untouched; the count tells whether Do ran at all.
class CountingCmd : public Command {
public:
    using Command::Command;

protected:
    void Do() override { ++gDone; }
};

// Keeps the latest change and the number of calls, so a test can tell a missed notification from a
// doubled one.
class CountingObserver : public CPMUnknown<IObserver> {
public:
    using CPMUnknown<IObserver>::CPMUnknown;
    void Update(ClassID change, ISubject*, PMIID, void*) override { last = change; ++count; }
    ClassID last;
    int count = 0;
};

class CommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace impl_registration;
        auto* om = GetObjectModelInstance();
        om->RegisterImplementation(PluginID(0x0E000000), kFailingCmdImpl, Create<FailingCmd>, Destroy,
                                   Size<FailingCmd>, nullptr, nullptr, nullptr);
        om->RegisterImplementation(PluginID(0x0E000000), kObserverImpl, Create<CountingObserver>, Destroy,
                                   Size<CountingObserver>, nullptr, nullptr, nullptr);
        // A class ties an interface ID to an implementation ID, and CreateCommand later finds the
        // command through the IID_ICOMMAND entry.
        om->RegisterClass({kFailingCmdBoss, kInvalidClass, "kFailingCmdBoss", PluginID(0x0E000000),
                           {{host::IID_ICOMMAND, kFailingCmdImpl}}, {}});
        om->RegisterImplementation(PluginID(0x0E000000), kCountingCmdImpl, Create<CountingCmd>, Destroy,
                                   Size<CountingCmd>, nullptr, nullptr, nullptr);
        om->RegisterClass({kCountingCmdBoss, kInvalidClass, "kCountingCmdBoss", PluginID(0x0E000000),
                           {{host::IID_ICOMMAND, kCountingCmdImpl}}, {}});
        om->RegisterClass({kObserverBoss, kInvalidClass, "kObserverBoss", PluginID(0x0E000000),
                           {{host::IID_IOBSERVER, kObserverImpl}}, {}});
        // The tests index the records from 0 and compare their number, so commands recorded by
        // earlier tests have to go.
        CommandHistory::Clear();
        // A leftover error would keep each command in the next test from running.
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    }
    // Only the classes are unregistered; the implementations stay, and SetUp registers them again
    // under the same IDs.
    void TearDown() override
    {
        GetObjectModelInstance()->UnregisterClass(kFailingCmdBoss);
        GetObjectModelInstance()->UnregisterClass(kObserverBoss);
        GetObjectModelInstance()->UnregisterClass(kCountingCmdBoss);
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    }
};

TEST_F(CommandTest, ProcessRunsAtOnceAndIsRecordedWithItsData)
{
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kImportSettingCmdBoss));
    ASSERT_TRUE(cmd);
    // The data interface is queried from the command object itself, and its value is set before
    // the command is processed.
    InterfacePtr<IIntData> data(cmd, host::IID_IIMPORTSETTINGDATA);
    ASSERT_TRUE(data);
    data->Set(1);
    EXPECT_EQ(CmdUtils::ProcessCommand(cmd), kSuccess);
    EXPECT_EQ(cmd->GetCommandState(), ICommand::kDone);
    ASSERT_EQ(CommandHistory::Records().size(), 1u);
    EXPECT_EQ(CommandHistory::Records()[0].commandClass, host::kImportSettingCmdBoss);
    // No class has this ID, so the answer is null and not an empty command.
    EXPECT_EQ(CmdUtils::CreateCommand(ClassID(0x0E0004FF)), nullptr);
}

// The error code set in Do becomes the result of ProcessCommand. The command stays kNotDone, and
// DoNotify is not called.
TEST_F(CommandTest, FailedDoSkipsNotifyAndAnswersTheError)
{
    gNotified = 0;
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kFailingCmdBoss));
    ASSERT_TRUE(cmd);
    EXPECT_EQ(CmdUtils::ProcessCommand(cmd), 5);
    EXPECT_EQ(gNotified, 0);
    EXPECT_EQ(cmd->GetCommandState(), ICommand::kNotDone);
}

TEST_F(CommandTest, PendingErrorKeepsLaterCommandsFromRunning)
{
    gDone = 0;
    InterfacePtr<ICommand> failing(CmdUtils::CreateCommand(kFailingCmdBoss));
    InterfacePtr<ICommand> next(CmdUtils::CreateCommand(kCountingCmdBoss));
    ASSERT_TRUE(failing && next);
    EXPECT_EQ(CmdUtils::ProcessCommand(failing), 5);
    // The error is still pending: the next command neither changes anything nor succeeds.
    EXPECT_EQ(CmdUtils::ProcessCommand(next), 5);
    // The second command was never carried out, yet it has a record of its own, with the pending
    // error 5 as its result.
    EXPECT_EQ(gDone, 0);
    EXPECT_EQ(next->GetCommandState(), ICommand::kNotDone);
    ASSERT_EQ(CommandHistory::Records().size(), 2u);
    EXPECT_EQ(CommandHistory::Records()[1].result, 5);
    // Once the error is cleared, it runs.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    // The same command object can be processed again, since its first attempt left it kNotDone.
    EXPECT_EQ(CmdUtils::ProcessCommand(next), kSuccess);
    EXPECT_EQ(gDone, 1);
    EXPECT_EQ(next->GetCommandState(), ICommand::kDone);
}

// The inner block drops the test's own reference before the queue runs, so the queue has to keep
// the command alive itself. ProcessScheduledCmds answers how many commands it ran: 1, then 0.
TEST_F(CommandTest, ScheduledCommandsWaitForTheQueue)
{
    {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kImportSettingCmdBoss));
        CmdUtils::ScheduleCommand(cmd);
    }
    EXPECT_TRUE(CommandHistory::Records().empty());
    EXPECT_EQ(CmdUtils::ProcessScheduledCmds(), 1);
    EXPECT_EQ(CommandHistory::Records().size(), 1u);
    EXPECT_EQ(CmdUtils::ProcessScheduledCmds(), 0);
}

TEST_F(CommandTest, SubjectTellsObserversOfTheirProtocolOnly)
{
    ISession* session = GetExecutionContextSession();
    ASSERT_NE(session, nullptr);
    // The subject belongs to the session's workspace, which outlives this test, so the observer
    // has to be detached before it is released.
    InterfacePtr<IWorkspace> ws(session->QueryWorkspace());
    InterfacePtr<ISubject> subject(ws, ISubject::kDefaultIID);
    ASSERT_TRUE(subject);
    InterfacePtr<IObserver> observer(CreateObject2<IObserver>(kObserverBoss));
    auto* counting = static_cast<CountingObserver*>(observer.get());
    subject->AttachObserver(observer, kProtocol);
    // Attaching the same observer twice for one protocol has no further effect: the change below
    // counts once.
    subject->AttachObserver(observer, kProtocol);
    subject->Change(ClassID(0x4440B), kProtocol);
    // Sent under another protocol, so the count stays at 1.
    subject->Change(ClassID(0x4440B), PMIID(0x0E0004AA));
    EXPECT_EQ(counting->count, 1);
    EXPECT_EQ(counting->last, ClassID(0x4440B));
    subject->DetachObserver(observer, kProtocol);
    subject->Change(ClassID(0x4440B), kProtocol);
    EXPECT_EQ(counting->count, 1);
}

// A text passed along with a code is kept for that code, while code 1 has the text "Failure"
// without being given one. This test runs outside the fixture, so it clears the error itself; code
// 77 would otherwise stay pending.
TEST(ErrorUtils, ErrorTexts)
{
    PMString text("Disk full", PMString::kDontTranslateDuringCall);
    ErrorUtils::PMSetGlobalErrorCode(77, &text);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), 77);
    EXPECT_EQ(ErrorUtils::PMGetErrorString(77).GetUTF8String(), "Disk full");
    EXPECT_EQ(ErrorUtils::PMGetErrorString(1).GetUTF8String(), "Failure");
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

}  // namespace
