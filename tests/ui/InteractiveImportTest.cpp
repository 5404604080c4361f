// An interactive import of the sample layout into a front document: the import plug-in asks
// the mode question and shows the import dialog through the bridge.
#include <gtest/gtest.h>

#include "host/app/ImportService.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/Documents.h"
#include "tests/ui/UITestSupport.h"
#include "ui/registry/PlexaUIIDs.h"

namespace {

// Imports the sample layout while a document is open and checks which dialogs appear, in which
// order, and what result the import returns. Answers are queued in the order the dialogs will ask:
// the mode question first, then the import dialog. The tear-down also resets the global error
// code, so that a cancelled import cannot affect the next test.
class InteractiveImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::DialogDriver::Clear();
        std::string error;
        front = host::Documents::Open(PLEXA_SAMPLES_DIR "/target-document.json", &error);
        ASSERT_TRUE(front) << error;
        uitest::SetWorkspaceSets({"Ads"});
    }
    void TearDown() override
    {
        host::DialogDriver::Clear();
        host::CloseAllDocuments();
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    }
    // Resource IDs in the order shown: 6509 is the mode question and 5002 the import dialog.
    std::vector<uint32> ShownDialogs() const
    {
        std::vector<uint32> ids;
        for (const auto& d : host::DialogDriver::Shown()) ids.push_back(d.resource);
        return ids;
    }
    IDataBase* front = nullptr;
};

TEST_F(InteractiveImportTest, TheModeQuestionComesFirstThenTheImportDialog)
{
    host::DialogDriver::Push([](host::DialogView& d) { d.Press(plexaui::kNewDocumentButtonWidgetID); });
    host::DialogDriver::Push([](host::DialogView& d) { d.Press(host::kCancelButton_WidgetID); });
    UIDRef made;
    EXPECT_EQ(ImportService::OpenFile(IDFile(PLEXA_SAMPLES_DIR "/display-ads.klv"), &made), 1);  // cancelled
    EXPECT_EQ(ShownDialogs(), (std::vector<uint32>{6509, 5002}));
}

TEST_F(InteractiveImportTest, AModeQuestionClosedWithoutAnAnswerEndsTheImport)
{
    host::DialogDriver::Push([](host::DialogView& d) { d.CloseBox(); });
    UIDRef made;
    EXPECT_NE(ImportService::OpenFile(IDFile(PLEXA_SAMPLES_DIR "/display-ads.klv"), &made), 0);
    // The import dialog is missing from the list: closing the question ends the import before that
    // dialog is asked for.
    EXPECT_EQ(ShownDialogs(), (std::vector<uint32>{6509}));
}

// The import dialog here is the tests' stand-in, which only accepts.
TEST_F(InteractiveImportTest, AnAcceptedImportBuildsANewDocumentBesideTheFrontOne)
{
    host::DialogDriver::Push([](host::DialogView& d) { d.Press(plexaui::kNewDocumentButtonWidgetID); });
    host::DialogDriver::Push([](host::DialogView& d) { d.Press(host::kOKButtonWidgetID); });
    UIDRef made;
    EXPECT_EQ(ImportService::OpenFile(IDFile(PLEXA_SAMPLES_DIR "/display-ads.klv"), &made), 0);
    EXPECT_TRUE(made.IsValid());
    // The accepted import goes into a database of its own and not into the front document.
    EXPECT_NE(made.GetDataBase(), front);
    EXPECT_EQ(ShownDialogs(), (std::vector<uint32>{6509, 5002}));
}

}  // namespace
