/*
 * Tests how the session's workspace is saved to a file and read back, and what happens to files
 * that cannot be read. A small persistent list is added to the workspace boss to give it data that
 * can change. The tests drive everything by ending and starting sessions: a start reads the file,
 * and an end writes it if the workspace was changed. Pointers into a workspace therefore belong to
 * one session and are fetched again after each restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/app/HostApp.h"
#include "host/app/Session.h"
#include "host/files/IPMStream.h"
#include "host/sdk/ImplementationRegistration.h"

namespace {

namespace fs = std::filesystem;

constexpr PMIID IID_INOTES{0x0E000701};
constexpr ImplementationID kNotesImpl{0x0E000702};

// A persistent list of numbers on the workspace.
class INotes : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_INOTES;
    virtual void Add(int32 v) = 0;
    virtual const std::vector<int32>& All() const = 0;
};

class Notes : public CPMUnknown<INotes> {
public:
    using CPMUnknown<INotes>::CPMUnknown;
    void Add(int32 v) override
    {
        // Marks the workspace as changed. An unchanged workspace is not written, so without this
        // call the new number would be gone in the next session.
        PreDirty();
        fValues.push_back(v);
    }
    const std::vector<int32>& All() const override { return fValues; }
    // One method serves both directions: the count, then the numbers. When writing, n holds the
    // size; when reading, it is overwritten from the stream and decides the new size.
    void ReadWrite(IPMStream* s, ImplementationID)
    {
        int32 n = int32(fValues.size());
        s->XferInt32(n);
        if (s->IsReading()) {
            fValues.clear();
            // The count is checked against the bytes left before memory is reserved for it. The
            // product is taken in 64 bits, since a count such as 0x7F000000 times 4 would overflow
            // int32. On failure the list stays empty.
            if (n < 0 || int64(n) * 4 > s->Remaining()) {
                s->SetStreamState(kStreamStateFailure);
                return;
            }
            fValues.resize(size_t(n));
        }
        for (int32& v : fValues) s->XferInt32(v);
    }

private:
    std::vector<int32> fValues;
};

class WorkspaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        using namespace impl_registration;
        auto* om = GetObjectModelInstance();
        om->RegisterImplementation(PluginID(0x0E000000), kNotesImpl, Create<Notes>, Destroy, Size<Notes>,
                                   impl_registration::ReadWrite<Notes>, nullptr, nullptr);
        // The add-in has to be in place before Restart, so that the workspace of the new session
        // is created with it.
        om->AddIn(host::kWorkspaceBoss, {{IID_INOTES, kNotesImpl}}, PluginID(0x0E000000));
        // The process ID keeps test programs running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("plexa-ws-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "sub" / "workspace.plxws").string();
        fs::create_directories(dir / "sub");
        Restart(file);
    }
    void TearDown() override
    {
        // The session ends first, so the add-in is taken off while no workspace uses it. A new
        // session is then started for the tests that follow.
        HostApp::EndSession();
        HostApp::SetWorkspaceFile("");
        GetObjectModelInstance()->RemoveAddIn(host::kWorkspaceBoss, IID_INOTES);
        HostApp::StartSession();
        fs::remove_all(dir);
    }
    static void Restart(const std::string& path)
    {
        // Ending comes before the name changes, so a pending save still goes to the earlier file.
        HostApp::EndSession();
        HostApp::SetWorkspaceFile(path);
        HostApp::StartSession();
    }
    static InterfacePtr<INotes> Notes_()
    {
        InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
        return InterfacePtr<INotes>(ws, IID_INOTES);
    }
    static std::string Slurp(const std::string& path)
    {
        // Read as binary so the bytes compare exactly. A file that cannot be opened gives an empty
        // string.
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    fs::path dir;
    std::string file;
};

TEST_F(WorkspaceTest, ChangedWorkspaceIsThereInTheNextSession)
{
    file = (dir / "new" / "workspace.plxws").string();  // its folder is made on the first save
    Restart(file);
    ASSERT_TRUE(Notes_());
    EXPECT_TRUE(Notes_()->All().empty());
    EXPECT_FALSE(fs::exists(file)) << "an unchanged workspace is not written";
    // This also ends a session that changed nothing, and still no file may appear.
    Restart(file);
    EXPECT_FALSE(fs::exists(file));

    Notes_()->Add(3);
    Notes_()->Add(-7);
    EXPECT_TRUE(HostApp::GetWorkspaceDataBase()->IsModified());
    Restart(file);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(Notes_()->All(), (std::vector<int32>{3, -7}));
    for (const auto& e : fs::directory_iterator(fs::path(file).parent_path()))
        EXPECT_EQ(e.path().string(), file) << "no temporary file is left";
}

// A file that begins as a workspace but cannot be read: a new workspace starts, the file
// stays as it is while nothing changes, and is set aside (never written over) by a save.
// A file that does not begin as a workspace at all is never read, moved or written.
TEST_F(WorkspaceTest, UnreadableFileIsTouchedOnlyWhenANewWorkspaceIsSaved)
{
    Notes_()->Add(11);
    Notes_()->Add(12);
    Restart(file);
    const std::string good = Slurp(file);
    // Makes sure that the cuts and offsets used below lie inside the file.
    ASSERT_GT(good.size(), 30u);

    struct Case {
        const char* what;
        std::string bytes;
        bool workspace;  // begins as a workspace file
    };
    std::string hugeCount = good;
    // The list is stored last: a count and two numbers of 4 bytes each, 12 bytes in all. This
    // index is thus the first byte of the count, which now claims far more numbers than follow.
    hugeCount[good.size() - 12] = char(0x7F);  // the list's own count
    std::string negativeObjects = good;
    // The file opens with the eight characters PLXDB001, so index 8 is the first byte of the
    // object count.
    negativeObjects[8] = char(0xFF);
    // A cut at 10 bytes keeps the eight opening characters, so such a file still counts as a
    // workspace.
    const Case cases[] = {
        {"empty", "", false},
        {"not a workspace", "hello world, not a workspace", false},
        {"cut in the header", good.substr(0, 10), true},
        {"cut in the object", good.substr(0, 24), true},
        {"cut in the data", good.substr(0, good.size() - 3), true},
        {"huge count inside the data", hugeCount, true},
        {"negative object count", negativeObjects, true},
    };
    for (const Case& c : cases) {
        // The running session is ended before the folder is emptied, so that its own save cannot
        // replace the bytes written next.
        HostApp::EndSession();
        for (const auto& e : fs::directory_iterator(fs::path(file).parent_path())) fs::remove(e.path());
        std::ofstream(file, std::ios::binary) << c.bytes;
        // The check looks at how the file begins and not at whether it can be read in full, so the
        // damaged workspaces pass it.
        EXPECT_EQ(HostApp::CheckWorkspaceFile(file, nullptr), c.workspace) << c.what;
        HostApp::StartSession();
        ASSERT_TRUE(Notes_()) << c.what;
        EXPECT_TRUE(Notes_()->All().empty()) << c.what;
        EXPECT_FALSE(HostApp::WorkspaceReadError().empty()) << c.what;
        HostApp::EndSession();
        EXPECT_EQ(Slurp(file), c.bytes) << c.what << ": an unchanged session touches no file";
        EXPECT_FALSE(fs::exists(file + ".damaged")) << c.what;

        // The second round changes the workspace, which is what makes a save necessary and decides
        // whether the file is set aside.
        HostApp::StartSession();
        Notes_()->Add(1);
        HostApp::EndSession();
        if (c.workspace) {
            EXPECT_EQ(Slurp(file + ".damaged"), c.bytes) << c.what << ": the user's file is kept as it was";
            EXPECT_NE(Slurp(file), c.bytes) << c.what << ": the new workspace is saved under its own name";
        } else {
            EXPECT_EQ(Slurp(file), c.bytes) << c.what << ": never written over";
            EXPECT_FALSE(fs::exists(file + ".damaged")) << c.what;
        }
    }
    // The loop leaves no session running, and TearDown begins by ending one.
    HostApp::StartSession();
}

TEST_F(WorkspaceTest, FoldersAreNoWorkspaceFiles)
{
    std::string error;
    EXPECT_FALSE(HostApp::CheckWorkspaceFile(dir.string(), &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
    EXPECT_TRUE(HostApp::CheckWorkspaceFile((dir / "none.plxws").string(), nullptr)) << "a new file may be made";
}

TEST_F(WorkspaceTest, SetAsideFilesAreNeverOverwritten)
{
    for (const char* bytes : {"PLXDB001first", "PLXDB001second"}) {
        // The running session has nothing to save, so ending it in Restart leaves these bytes
        // alone and the next one reads them. The change and second Restart then force a save,
        // which sets the file aside. In the second round the plain ".damaged" name is taken, so
        // "-2" is added.
        std::ofstream(file, std::ios::binary) << bytes;
        Restart(file);
        Notes_()->Add(1);
        Restart(file);
    }
    EXPECT_EQ(Slurp(file + ".damaged"), "PLXDB001first");
    EXPECT_EQ(Slurp(file + ".damaged-2"), "PLXDB001second");
}

}  // namespace
