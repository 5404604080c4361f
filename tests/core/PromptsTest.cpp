/*
 * Tests the prompt functions first on a session without a bridge and then on one with a recording
 * bridge. In the first setting questions give kNoAnswer, while the missing-link prompt takes its
 * replies from a queue in FileChooserAnswers, which also records the titles and choosers shown.
 * For the second, a forked child registers TestBridge, restarts the session and compares what the
 * bridge wrote into gLog with what the callers passed. The child's exit code carries the result
 * back, so the parent process keeps its session without a bridge.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

#include "core/doctools/Prompts.h"
#include "host/app/HostApp.h"
#include "host/app/Session.h"
#include "host/objmodel/HostIDs.h"
#include "host/sdk/ImplementationRegistration.h"
#include "host/sdk/SDKFileOpenChooser.h"
#include "ui/bridge/IImportUIBridge.h"

namespace {

// Expected titles are built from translated keys, so the tests hold for whatever text the keys
// translate to.
std::string T(const char* key)
{
    PMString s(key);
    s.Translate();
    return s.GetUTF8String();
}

// The chooser queue and its records are static and outlive a test, so they are cleared on both
// sides of each one.
class Prompts : public ::testing::Test {
protected:
    void SetUp() override { host::FileChooserAnswers::Clear(); }
    void TearDown() override { host::FileChooserAnswers::Clear(); }

    static std::string LastTitle()
    {
        auto titles = host::FileChooserAnswers::ShownTitles();
        // The placeholder turns a prompt that was never shown into a readable mismatch and avoids
        // calling back() on an empty list.
        return titles.empty() ? std::string("<none>") : titles.back().GetUTF8String();
    }
};

TEST_F(Prompts, WithoutTheBridgeQuestionsHaveNoAnswer)
{
    InterfacePtr<IImportUIBridge> bridge(GetExecutionContextSession(), IImportUIBridge::kDefaultIID);
    ASSERT_FALSE(bridge) << "the test program loads no user-interface plug-in";
    EXPECT_EQ(AskImportChoice(PMString("Issue")), plexa::prompt::kNoAnswer);
    EXPECT_EQ(AskTooManyLinks(), plexa::prompt::kNoAnswer);
    // Nothing is checked afterwards: the call only has to return when there is no bridge to show
    // the alert.
    ShowImportAlert(PMString("dropped"), plexa::prompt::kErrorAlert);
}

TEST_F(Prompts, MissingLinkChosen)
{
    host::FileChooserAnswers::Push(IDFile("/art/new/ad1.tif"));
    IDFile file("/unchanged");
    EXPECT_EQ(PromptForMissingLink(file, PMString("/art/old/ad1.tif"), PMString("Ad 7")), plexa::prompt::kLinkChosen);
    EXPECT_EQ(file.GetPath(), "/art/new/ad1.tif");
    EXPECT_EQ(LastTitle(), T("0x15a300LinkPromptBegin") + "ad1.tif" + T("0x15a300LinkPromptEnd"));
    auto shown = host::FileChooserAnswers::ShownChoosers();
    // Fatal on purpose, because the next lines index shown[0].
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].allFiles);
    EXPECT_FALSE(shown[0].folder);
}

TEST_F(Prompts, MissingLinkPromptForms)
{
    // No answers are queued here, so each prompt ends as cancelled; its title is recorded all the
    // same, and only that matters in this test.
    IDFile file;
    // A path ending in the separator has no file name: the ad-name form with the text.
    PromptForMissingLink(file, PMString("/art/old/"), PMString("Ad 7"));
    EXPECT_EQ(LastTitle(), T("0x15a300AdNamePrompt") + "Ad 7");
    PromptForMissingLink(file, PMString(), PMString("Ad 8"));
    EXPECT_EQ(LastTitle(), T("0x15a300AdNamePrompt") + "Ad 8");
    // Without a separator the whole path is the file name.
    PromptForMissingLink(file, PMString("ad9.eps"), PMString("Ad 9"));
    EXPECT_EQ(LastTitle(), T("0x15a300LinkPromptBegin") + "ad9.eps" + T("0x15a300LinkPromptEnd"));
    // A file name that is a translatable key is shown as it is: the prompt is not translated.
    PromptForMissingLink(file, PMString("/x/0x15a300TRUE"), PMString());
    EXPECT_EQ(LastTitle(), T("0x15a300LinkPromptBegin") + "0x15a300TRUE" + T("0x15a300LinkPromptEnd"));
}

TEST_F(Prompts, MissingLinkCancelledLeavesTheFile)
{
    host::FileChooserAnswers::PushCancel();
    IDFile file("/unchanged");
    EXPECT_EQ(PromptForMissingLink(file, PMString("/a/b.tif"), PMString()), plexa::prompt::kLinkNotChosen);
    EXPECT_EQ(file.GetPath(), "/unchanged");
    // An empty queue answers "cancelled" as well.
    EXPECT_EQ(PromptForMissingLink(file, PMString("/a/b.tif"), PMString()), plexa::prompt::kLinkNotChosen);
    EXPECT_EQ(file.GetPath(), "/unchanged");
    EXPECT_EQ(host::FileChooserAnswers::ShownChoosers().size(), 2u);
}

// ---- With a bridge ----

constexpr PluginID kTestPlugin{0x0E010000};
constexpr ImplementationID kTestBridgeImpl{0x0E010001};

// What the bridge last received, plus running counts. The value -100 stands for "no pointer was
// passed", which keeps a null argument apart from a real number.
struct BridgeLog {
    int32 calls = 0;
    int32 releases = 0;
    PMString message, button1, button2, button3;
    int16 defaultButton = 0, cancelButton = 0;
    int32 kind = -100;
    int16 answer = 0;
};
// Global because the object model creates the bridge itself, leaving the test no instance of its
// own to inspect.
BridgeLog gLog;

class TestBridge : public CPMUnknown<IImportUIBridge> {
public:
    using CPMUnknown<IImportUIBridge>::CPMUnknown;
    void Release() const override
    {
        // Counted outside the object and before the base call, so the log does not depend on the
        // object surviving its release.
        ++gLog.releases;
        CPMUnknown<IImportUIBridge>::Release();
    }
    int32 DoImportDialog(InterfacePtr<IKLVPrefSet>&, ICKLVFileImporter*, const int16*) override { return 1; }
    int16 ShowOverlayAlert(const PMString& fileName) override
    {
        ++gLog.calls;
        gLog.message = fileName;
        return gLog.answer;
    }
    int16 ShowModalAlert(const PMString& message, const PMString& b1, const PMString& b2, const PMString& b3,
                         const int16* defaultButton, const int16* cancelButton) override
    {
        ++gLog.calls;
        gLog.message = message;
        gLog.button1 = b1;
        gLog.button2 = b2;
        gLog.button3 = b3;
        gLog.defaultButton = defaultButton ? *defaultButton : -100;
        gLog.cancelButton = cancelButton ? *cancelButton : -100;
        return gLog.answer;
    }
    void ShowAlert(const PMString& message, const int32* kind) override
    {
        ++gLog.calls;
        gLog.message = message;
        gLog.kind = kind ? *kind : -100;
    }
    int16 ShowWarningDialog(const PMString&) override { return -1; }
    void ResizeFirstChild(const UIDRef&, int32, const std::vector<PMRect>&, int32, const PMReal*) override {}
};

// Runs the body in a child process, which may restart the session with a bridge on it
// without the rest of the test program noticing; true when the body's checks passed there.
bool PassesInChildProcess(const std::function<void()>& body)
{
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        body();
        // _Exit does not flush stdio, so the child's failure messages would be lost without this.
        // It also skips exit handlers and static destructors, which belong to the parent's run.
        std::fflush(stdout);
        std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    // A child killed by a signal did not exit normally, so a crash in the body counts as a failure
    // too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Registers the implementation, adds it to the session boss, then restarts the session so that the
// new one carries the interface. A failed ASSERT returns from this function only, so callers must
// check HasFatalFailure.
void InstallTestBridge()
{
    using namespace impl_registration;
    IObjectModel* om = GetObjectModelInstance();
    ASSERT_TRUE(om->RegisterImplementation(kTestPlugin, kTestBridgeImpl, Create<TestBridge>, Destroy,
                                           Size<TestBridge>, nullptr, nullptr, nullptr));
    om->AddIn(host::kSessionBoss, {{IImportUIBridge::kDefaultIID, kTestBridgeImpl}}, kTestPlugin);
    HostApp::EndSession();
    HostApp::StartSession();
    {
        // The inner scope releases this pointer before gLog is reset; otherwise its release would
        // be added to the counts checked later.
        InterfacePtr<IImportUIBridge> bridge(GetExecutionContextSession(), IImportUIBridge::kDefaultIID);
        ASSERT_TRUE(bridge);
    }
    gLog = BridgeLog();
}

void CheckBridgeCalls()
{
    InstallTestBridge();
    if (::testing::Test::HasFatalFailure()) return;

    gLog.answer = 2;
    EXPECT_EQ(AskImportChoice(PMString("Issue 12")), 2);
    EXPECT_EQ(gLog.message.GetUTF8String(), "Issue 12");
    EXPECT_EQ(gLog.releases, 1);  // released after the call

    gLog.answer = 1;
    // The answer is a button number: 1 is "No" and gives kStopAsking, 2 is "Yes" and gives
    // kKeepAsking.
    EXPECT_EQ(AskTooManyLinks(), plexa::prompt::kStopAsking);
    EXPECT_EQ(gLog.message.GetUTF8String(), "0x15a300LINK_TOOMANY");
    EXPECT_EQ(gLog.button1.GetUTF8String(), "No");
    EXPECT_EQ(gLog.button2.GetUTF8String(), "Yes");
    EXPECT_TRUE(gLog.button3.IsEmpty());
    EXPECT_EQ(gLog.defaultButton, 2);
    EXPECT_EQ(gLog.cancelButton, 4);
    gLog.answer = 2;
    EXPECT_EQ(AskTooManyLinks(), plexa::prompt::kKeepAsking);

    ShowImportAlert(PMString("This File Format is not supported."), plexa::prompt::kWarningAlert);
    EXPECT_EQ(gLog.message.GetUTF8String(), "This File Format is not supported.");
    EXPECT_EQ(gLog.kind, plexa::prompt::kWarningAlert);
    ShowImportAlert(PMString("info"), 5);
    EXPECT_EQ(gLog.kind, 5);

    // One import choice, two link questions and two alerts make five calls, each matched by one
    // release.
    EXPECT_EQ(gLog.calls, 5);
    EXPECT_EQ(gLog.releases, 5);
}

TEST_F(Prompts, QuestionsAndAlertsGoThroughTheBridge)
{
    // The parent sees only pass or fail; the details of a failed check are in the child's output.
    EXPECT_TRUE(PassesInChildProcess(CheckBridgeCalls));
    // The parent's session is untouched.
    InterfacePtr<IImportUIBridge> bridge(GetExecutionContextSession(), IImportUIBridge::kDefaultIID);
    EXPECT_FALSE(bridge);
}

}  // namespace
