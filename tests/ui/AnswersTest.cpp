// Answers of a headless session: from an answers file, from the person at the terminal and
// by default, on the small test dialog, the mode question and the host's alerts and choosers.
#include <gtest/gtest.h>

#include <sstream>

#include "host/app/Alerts.h"
#include "host/sdk/SDKFileOpenChooser.h"
#include "host/sdk/SDKFolderChooser.h"
#include "ui/bridge/IImportUIBridge.h"
#include "host/ui/Answers.h"
#include "tests/ui/UITestSupport.h"
#include "ui/registry/PlexaUIIDs.h"

namespace {

// Answers, queued dialog handlers, alerts and chooser answers are shared by the program and are
// cleared around each test, while the three streams belong to the single test.
class AnswersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::DialogDriver::Clear();
        host::Alerts::Clear();
        host::FileChooserAnswers::Clear();
    }
    void TearDown() override
    {
        // The installed options point to this fixture's streams, so they have to be withdrawn
        // before the fixture is destroyed.
        host::Answers::Uninstall();
        host::DialogDriver::Clear();
        host::Alerts::Clear();
        host::FileChooserAnswers::Clear();
    }
    // An empty answers text loads nothing, which leaves the defaults or the terminal to answer. If
    // loading fails, the ASSERT leaves this helper before anything is installed.
    void Install(const std::string& answers, bool interactive = false, const std::string& typed = "")
    {
        std::string error;
        if (!answers.empty()) {
            ASSERT_TRUE(host::Answers::LoadText(answers, &error)) << error;
        }
        in.str(typed);
        host::Answers::Options o;
        o.interactive = interactive;
        // Only addresses are passed, so the tests can read the output from the members afterwards.
        o.in = &in;
        o.out = &out;
        o.report = &report;
        host::Answers::Install(o);
    }
    // Opens the test dialog modally; answers what it showed when it closed.
    host::DialogView RunTestDialog(IDialog** keep)
    {
        *keep = uitest::MakeDialog(uitest::kTestDialog, IDialog::kMovableModal);
        EXPECT_TRUE(*keep);
        // The view is made before Open, because the dialog is answered and closed by the time Open
        // returns.
        host::DialogView v(*keep);
        (*keep)->Open();
        // The view can still be read after closing because the caller keeps the dialog through the
        // pointer it was given, and takes care of releasing it.
        return v;
    }
    // One stream feeds typed lines, one takes what the person sees, and one takes the record of
    // the answers given.
    std::istringstream in;
    std::ostringstream out, report;
};

TEST_F(AnswersTest, TheAnswersFileSetsWidgetsAndPressesItsButton)
{
    // Sets one widget of each sort: a text, a check box by "on", and a list by the name of its
    // entry.
    Install(R"([{"dialog": 9001, "set": {"0x0E000530": "typed", "0x0E000531": "on", "0x0E000532": "blue"},
                 "press": "Cancel"}])");
    IDialog* d = nullptr;
    host::DialogView v = RunTestDialog(&d);
    InterfacePtr<IDialog> keep(d);
    EXPECT_FALSE(v.IsOpen());
    // The values remain readable although the dialog was left with Cancel.
    EXPECT_EQ(v.Text(uitest::kText), PMString("typed"));
    EXPECT_EQ(v.State(uitest::kBox), 2);
    // Entries count from 0: red, green, blue, so "blue" is 2.
    EXPECT_EQ(v.Selected(uitest::kColours), 2);
    EXPECT_NE(report.str().find("dialog 9001: pressed 0x603 \"Cancel\" (answers file)"), std::string::npos)
        << report.str();
    // The one entry of the file was used, so none is left over.
    EXPECT_EQ(host::Answers::Unused(), 0);
}

TEST_F(AnswersTest, SettingsApplyInTheOrderWritten)
{
    // Two names of the same field: the one written last wins, whatever their sorted order.
    Install(R"([{"dialog": 9001, "set": {"0xE000530": "first", "0x0E000530": "second"}, "press": "Cancel"}])");
    IDialog* d = nullptr;
    host::DialogView v = RunTestDialog(&d);
    InterfacePtr<IDialog> keep(d);
    // Sorted as text, "0x0E000530" comes before "0xE000530"; applying the keys in that order would
    // leave "first" in the field.
    EXPECT_EQ(v.Text(uitest::kText), PMString("second"));
    EXPECT_TRUE(host::Answers::Failure().empty()) << host::Answers::Failure();
    EXPECT_NE(host::Answers::LastDismissal().find("cancelled"), std::string::npos);
}

TEST_F(AnswersTest, AnAnswerThatCannotBeAppliedClosesTheDialogAndSaysWhy)
{
    // Each answer fails at a different place: an unknown widget, an unknown button, and a path
    // into a list that does not exist.
    const struct {
        const char* answer;
        const char* why;
    } cases[] = {
        {R"([{"dialog": 9001, "set": {"0x0E000999": 1}, "press": "OK"}])", "has no widget 0x0E000999"},
        {R"([{"dialog": 9001, "press": "0x0E000998"}])", "has no button 0x0E000998"},
        {R"([{"dialog": 9001, "set": {"0x0E000777/1/0x2": 1}}])", "has no list"},
    };
    for (const auto& c : cases) {
        Install(c.answer);
        IDialog* d = nullptr;
        host::DialogView v = RunTestDialog(&d);
        InterfacePtr<IDialog> keep(d);
        EXPECT_FALSE(v.IsOpen()) << c.answer;
        EXPECT_NE(host::Answers::Failure().find(c.why), std::string::npos) << host::Answers::Failure() << report.str();
        // 0x602 is the OK button. A dialog whose answer failed must not be accepted, even where
        // the answer asked for OK.
        EXPECT_EQ(report.str().find("pressed 0x602"), std::string::npos) << "OK is not pressed: " << report.str();
        // Withdraws the answers and empties the report, so the next case is judged by its own
        // output.
        host::Answers::Uninstall();
        report.str("");
    }
}

TEST_F(AnswersTest, AnswersAreTakenInOrderByTheirKey)
{
    // The mode question's answers in the order they appear; the alert's by its key.
    Install(R"([{"alert": "Proceed?", "button": 2},
                {"dialog": 6509, "press": "0x15A3BA"},
                {"dialog": 6509, "press": "0x15A3B9"}])");
    InterfacePtr<IImportUIBridge> bridge(GetExecutionContextSession(), IImportUIBridge::kDefaultIID);
    // The first entry in the file is the alert's; the question passes over it and takes the first
    // entry for dialog 6509. Button 0x15A3BA gives 2, 0x15A3B9 gives 1 and 0x15A3B8 gives 0.
    EXPECT_EQ(bridge->ShowOverlayAlert(PMString("x.klv")), 2);
    // The text is marked as not to be translated, so it matches the key in the file letter for
    // letter. Answer 2 differs from the default button 1, which shows that the file was used.
    EXPECT_EQ(CAlert::ModalAlert(PMString("Proceed?", PMString::kDontTranslateDuringCall), PMString("Yes"),
                                 PMString("No"), PMString(), 1, 2),
              2);
    EXPECT_EQ(bridge->ShowOverlayAlert(PMString("x.klv")), 1);
    // Nothing left: the default, which for the mode question is a new document.
    EXPECT_EQ(bridge->ShowOverlayAlert(PMString("x.klv")), 0);
    EXPECT_NE(report.str().find("dialog 6509: pressed 0x15A3B8 \"New Document\" (default)"), std::string::npos)
        << report.str();
}

TEST_F(AnswersTest, WithoutAnswersDialogsAreAcceptedAndAlertsGetTheirDefault)
{
    // Neither a file nor a person is there to answer, so each request below falls back to its
    // default.
    Install("");
    IDialog* d = nullptr;
    host::DialogView v = RunTestDialog(&d);
    InterfacePtr<IDialog> keep(d);
    EXPECT_EQ(v.Text(uitest::kText), PMString("initial"));
    EXPECT_NE(report.str().find("dialog 9001: pressed 0x602 \"OK\" (default)"), std::string::npos) << report.str();
    EXPECT_EQ(CAlert::ModalAlert(PMString("Delete?", PMString::kDontTranslateDuringCall), PMString("OK"),
                                 PMString("Cancel"), PMString(), 1, 2),
              1);
    EXPECT_NE(report.str().find("question \"Delete?\": button 1 \"OK\" (default)"), std::string::npos);
    SDKFileOpenChooser chooser;
    chooser.ShowDialog();
    // A chooser has no path to fall back on, so its default is to cancel, where a dialog's is OK.
    EXPECT_FALSE(chooser.IsChosen());
    EXPECT_NE(report.str().find("file chooser \"\": cancelled (default)"), std::string::npos) << report.str();
}

TEST_F(AnswersTest, ChoosersAreAnsweredFromTheFileByKind)
{
    // The folder's answer stands first but the file chooser asks first, so matching by position
    // would give the wrong result.
    Install(R"([{"chooser": "folder", "path": "/tmp"}, {"chooser": "file"}])");
    SDKFileOpenChooser file;
    file.ShowDialog();
    EXPECT_FALSE(file.IsChosen());  // its answer has no path: cancelled
    SDKFolderChooser folder;
    folder.ShowDialog();
    EXPECT_TRUE(folder.IsChosen());
    EXPECT_EQ(folder.GetPath(), PMString("/tmp"));
}

TEST_F(AnswersTest, MalformedAnswersAreRefused)
{
    // In order: no list, no JSON, a dialog ID that is no number, an unknown button name, a button
    // number beyond the three an alert can have, an unknown chooser, an unknown kind of entry, and
    // a widget ID that is no number.
    const char* bad[] = {
        "{}", "not json", R"([{"dialog": "x"}])", R"([{"dialog": 1, "press": "Maybe"}])",
        R"([{"alert": "k", "button": 4}])", R"([{"chooser": "disk"}])", R"([{"what": 1}])",
        R"([{"dialog": 1, "set": {"zz": 1}}])",
    };
    for (const char* text : bad) {
        // A new string for every case, so that a message from an earlier one cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(host::Answers::LoadText(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST_F(AnswersTest, ThePersonSeesTheDialogAsTextAndAnswersIt)
{
    // Five lines go to the dialog; the refused press does not close it, and "ok" does. The final
    // "2" has to remain unread for the alert further down.
    Install("", true, "set 0E000530 from the terminal\npress 0E000999\nset 0E000532 1\nhelp\nok\n2\n");
    IDialog* d = nullptr;
    host::DialogView v = RunTestDialog(&d);
    InterfacePtr<IDialog> keep(d);
    EXPECT_EQ(v.Text(uitest::kText), PMString("from the terminal"));
    // A number chooses the entry by position, so 1 is green.
    EXPECT_EQ(v.Selected(uitest::kColours), 1);
    const std::string shown = out.str();
    EXPECT_NE(shown.find("dialog 9001 \"Test dialog\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("0xE000530 field \"initial\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("not possible: the dialog has no button 0E000999"), std::string::npos) << shown;
    // A change shows the lines it changed, not the whole dialog again.
    EXPECT_NE(shown.find("> " "  0xE000532 dropdown 0:red [1:green] 2:blue\n"), std::string::npos) << shown;
    // Searching again from just behind the first match finds nothing, so the heading was printed
    // exactly once.
    EXPECT_EQ(shown.find("dialog 9001", shown.find("dialog 9001") + 1), std::string::npos) << shown;
    EXPECT_NE(shown.find("press ID           press a button"), std::string::npos) << "help lists the commands";
    // Takes the last typed line, "2", from the same stream.
    EXPECT_EQ(CAlert::ModalAlert(PMString("Keep?", PMString::kDontTranslateDuringCall), PMString("Yes"),
                                 PMString("No"), PMString(), 1, 2),
              2);
    // Reads the stream afresh, because the copy in shown was made before the alert.
    EXPECT_NE(out.str().find("[question] Keep?"), std::string::npos);
    // The report stays empty when the person at the terminal gave the answers.
    EXPECT_TRUE(report.str().empty()) << report.str();
}

}  // namespace
