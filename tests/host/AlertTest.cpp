// Alerts, choosers and the progress display of the headless host, as its user answers them.
#include <gtest/gtest.h>

#include "host/app/Alerts.h"
#include "host/app/ProgressBar.h"
#include "host/sdk/SDKFileOpenChooser.h"
#include "host/sdk/SDKFolderChooser.h"

namespace {

// Alert answers and records are global to the host, so they are cleared on both sides of each
// test; otherwise an answer left in the queue would reach the next test's alert.
class AlertTest : public ::testing::Test {
protected:
    void SetUp() override { host::Alerts::Clear(); }
    void TearDown() override
    {
        host::Alerts::Clear();
        host::FileChooserAnswers::Clear();
    }
};

// The empty third label produces no button, so the record lists two, while the default and cancel
// numbers reach the answerer as they were passed. The answer 2 is both returned and stored in the
// record.
TEST_F(AlertTest, TheAnswererSeesTheButtonsAndItsAnswerIsReturned)
{
    host::AlertRecord seen;
    host::Alerts::SetAnswerer([&](const host::AlertRecord& r) {
        seen = r;
        return int16(2);
    });
    EXPECT_EQ(CAlert::ModalAlert(PMString("Go on?"), PMString("No"), PMString("Yes"), PMString(), 1, 4), 2);
    EXPECT_EQ(seen.buttons, (std::vector<std::string>{"No", "Yes"}));
    EXPECT_EQ(seen.defaultButton, 1);
    EXPECT_EQ(seen.cancelButton, 4);
    EXPECT_EQ(seen.key, "Go on?");
    ASSERT_EQ(host::Alerts::Shown().size(), 1u);
    EXPECT_EQ(host::Alerts::Shown()[0].answer, 2);
}

// The three calls are alike, so only the source of the answer differs: 3 from the queue, 1 from
// the answerer once the queue is empty, and 2, the default button, once the answerer is removed.
TEST_F(AlertTest, QueuedAnswersComeFirstThenTheAnswererThenTheDefault)
{
    host::Alerts::PushAnswer(3);
    host::Alerts::SetAnswerer([](const host::AlertRecord&) { return int16(1); });
    const PMString a("A"), b("B"), c("C");
    EXPECT_EQ(CAlert::ModalAlert(PMString("q"), a, b, c, 2, 3), 3);
    EXPECT_EQ(CAlert::ModalAlert(PMString("q"), a, b, c, 2, 3), 1);
    host::Alerts::SetAnswerer(nullptr);
    EXPECT_EQ(CAlert::ModalAlert(PMString("q"), a, b, c, 2, 3), 2);
    EXPECT_EQ(host::Alerts::Shown()[0].buttons.size(), 3u);
}

// The answerer accepts folders and declines files. The last file dialog is still chosen, because a
// queued path is used before the answerer is asked.
TEST_F(AlertTest, ChoosersAskTheAnswererWhenNothingIsQueued)
{
    host::FileChooserAnswers::SetAnswerer([](const host::FileChooserAnswers::Shown& s, IDFile* f) {
        if (!s.folder) return false;
        *f = IDFile("/tmp");
        return true;
    });
    SDKFolderChooser folder;
    folder.ShowDialog();
    EXPECT_TRUE(folder.IsChosen());
    SDKFileOpenChooser file;
    file.ShowDialog();
    EXPECT_FALSE(file.IsChosen());
    host::FileChooserAnswers::Push(IDFile("/tmp/x.klv"));
    file.ShowDialog();
    EXPECT_TRUE(file.IsChosen());
}

// Position 1 in the range 0 to 4 is 25%, which fills 2 of 8 cells. Position 9 counts as 4, so all
// 4 cells are filled at 100%.
TEST(ProgressDisplay, OneLineWithTitleTaskBarAndPercentage)
{
    RangeProgressBar bar(PMString("Importing", PMString::kDontTranslateDuringCall), 0, 4);
    bar.SetTaskText(PMString("ad 1", PMString::kDontTranslateDuringCall), 1);
    bar.SetPosition(1);
    EXPECT_EQ(bar.DisplayLine(8), "Importing: ad 1 [##      ] 25%");
    bar.SetPosition(9);  // past the end: a full bar
    EXPECT_EQ(bar.DisplayLine(4), "Importing: ad 1 [####] 100%");
}

}  // namespace
