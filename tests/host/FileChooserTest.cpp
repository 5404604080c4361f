/*
 * Plays queued answers to the SDK's file and folder choosers and checks what they report. Both
 * kinds of chooser draw on the one queue in host::FileChooserAnswers: a showing takes the next
 * answer, in the order pushed, and is recorded with its title and settings. The queue and the
 * record are static and outlive a test, so the fixture clears them before and after.
 */
#include <gtest/gtest.h>

#include "host/sdk/SDKFileOpenChooser.h"
#include "host/sdk/SDKFolderChooser.h"

namespace {

class FileChooser : public ::testing::Test {
protected:
    void SetUp() override { host::FileChooserAnswers::Clear(); }
    void TearDown() override { host::FileChooserAnswers::Clear(); }
};

TEST_F(FileChooser, AnswersInOrderThenCancels)
{
    host::FileChooserAnswers::Push(IDFile("/tmp/a.tif"));
    host::FileChooserAnswers::PushCancel();
    host::FileChooserAnswers::Push(IDFile("/tmp/b.eps"));
    host::FileChooserAnswers::Push(IDFile());  // an empty file is no choice
    // A cancel and an empty file count as answers too, so they use up a showing.
    EXPECT_EQ(host::FileChooserAnswers::Pending(), 4);

    SDKFileOpenChooser chooser;
    chooser.SetTitle(PMString("first", PMString::kDontTranslateDuringCall));
    chooser.AddAllFiles();
    chooser.ShowDialog();
    EXPECT_TRUE(chooser.IsChosen());
    EXPECT_EQ(chooser.GetIDFile().GetPath(), "/tmp/a.tif");
    EXPECT_EQ(chooser.GetPath().GetUTF8String(), "/tmp/a.tif");

    chooser.ShowDialog();  // each showing starts afresh
    EXPECT_FALSE(chooser.IsChosen());
    EXPECT_TRUE(chooser.GetIDFile().IsEmpty());

    SDKFolderChooser folders;
    folders.SetTitle(PMString("folder", PMString::kDontTranslateDuringCall));
    folders.ShowDialog();
    EXPECT_TRUE(folders.IsChosen());
    EXPECT_EQ(folders.GetIDFile().GetPath(), "/tmp/b.eps");

    chooser.ShowDialog();  // the empty file
    EXPECT_FALSE(chooser.IsChosen());
    chooser.ShowDialog();  // the queue is empty
    EXPECT_FALSE(chooser.IsChosen());
    EXPECT_EQ(host::FileChooserAnswers::Pending(), 0);

    // Five showings against four answers: the one that found the queue empty is recorded as well.
    // Index 2 is the folder chooser, shown after the file chooser's two.
    auto shown = host::FileChooserAnswers::ShownChoosers();
    ASSERT_EQ(shown.size(), 5u);
    EXPECT_EQ(shown[0].title.GetUTF8String(), "first");
    EXPECT_TRUE(shown[0].allFiles);
    EXPECT_FALSE(shown[0].folder);
    EXPECT_TRUE(shown[2].folder);
    EXPECT_EQ(host::FileChooserAnswers::ShownTitles()[2].GetUTF8String(), "folder");
}

TEST_F(FileChooser, ClearForgetsAnswersAndRecord)
{
    host::FileChooserAnswers::Push(IDFile("/tmp/a.tif"));
    SDKFileOpenChooser chooser;
    chooser.AddFilter(PMString("klv"), PMString("Layouts"));
    chooser.ShowDialog();
    EXPECT_EQ(host::FileChooserAnswers::ShownChoosers().at(0).filterCount, 1);
    host::FileChooserAnswers::Push(IDFile("/tmp/b.tif"));
    host::FileChooserAnswers::Clear();
    EXPECT_EQ(host::FileChooserAnswers::Pending(), 0);
    EXPECT_TRUE(host::FileChooserAnswers::ShownChoosers().empty());
    // The answer b.tif was dropped by Clear, so this showing finds nothing and counts as
    // cancelled.
    chooser.ShowDialog();
    EXPECT_FALSE(chooser.IsChosen());
}

}  // namespace
