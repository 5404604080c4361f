// The workspace's place settings (0x250F) and their command (0x2590): what the command sets
// is kept in the workspace and saved with it.
#include <gtest/gtest.h>

#include <filesystem>

#include "host/app/HostApp.h"
#include "host/app/PlacePrefs.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/objmodel/DataBase.h"
#include "tests/host/WorkspaceFileFixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the place settings command against a workspace kept in a file and reads the outcome back
// through the session. Set fills the data on a new command and processes it, while Workspace
// queries the session again on each call, so reads after Restart see the current workspace. The
// test's steps depend on their order, since each starts from the values the one before it left.
class PlacePrefsTest : public WorkspaceFileFixture {
protected:
    static InterfacePtr<IPlacePrefs> Workspace()
    {
        InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
        return InterfacePtr<IPlacePrefs>(ws, IPlacePrefs::kDefaultIID);
    }
    static ErrorCode Set(int16 index, bool16 flag)
    {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kPlacePrefsCmdBoss));
        InterfacePtr<IPlacePrefs> data(cmd, IPlacePrefs::kDefaultIID);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded here and the next line leaves before a null pointer is used.
        EXPECT_TRUE(cmd && data);
        if (!cmd || !data) return kFailure;
        data->SetPlaceIndex(index);
        data->SetPlaceFlag(flag);
        return CmdUtils::ProcessCommand(cmd);
    }
};

TEST_F(PlacePrefsTest, TheCommandSetsTheWorkspacesSettingsWhichAreSavedWithIt)
{
    ASSERT_TRUE(Workspace());
    EXPECT_EQ(Workspace()->GetPlaceIndex(), 0);
    EXPECT_TRUE(Workspace()->GetPlaceFlag());
    EXPECT_EQ(Set(0, kTrue), kSuccess);
    EXPECT_FALSE(HostApp::GetWorkspaceDataBase()->IsModified()) << "the same settings change nothing";

    // Drops what the earlier Set may have recorded, so the single record expected below belongs to
    // Set(6, kTrue).
    CommandHistory::Clear();
    EXPECT_EQ(Set(6, kTrue), kSuccess);
    ASSERT_EQ(CommandHistory::Records().size(), 1u);
    EXPECT_EQ(CommandHistory::Records()[0].name.GetUTF8String(), "Place Preferences");
    EXPECT_EQ(Workspace()->GetPlaceIndex(), 6);
    EXPECT_TRUE(Workspace()->GetPlaceFlag());
    EXPECT_TRUE(HostApp::GetWorkspaceDataBase()->IsModified());

    Restart();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(Workspace()->GetPlaceIndex(), 6);
    EXPECT_TRUE(Workspace()->GetPlaceFlag());
    // Both values differ from the saved 6 and true, and the index is negative, so the second
    // restart shows that the sign and a false flag are kept as well.
    EXPECT_EQ(Set(-3, kFalse), kSuccess);
    Restart();
    EXPECT_EQ(Workspace()->GetPlaceIndex(), -3);
    EXPECT_FALSE(Workspace()->GetPlaceFlag());

    // While an earlier failure is pending the command does not run.
    ErrorUtils::PMSetGlobalErrorCode(kFailure);
    EXPECT_EQ(Set(2, kTrue), kFailure);
    EXPECT_EQ(Workspace()->GetPlaceIndex(), -3);
}

}  // namespace
