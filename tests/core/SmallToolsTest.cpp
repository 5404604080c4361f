/*
 * Checks the small helpers that the import code leans on: length-limited strings, relocatable
 * memory blocks, the import log and the report of a pending global error. The string and memory
 * tests work on values of their own, while the log and error tests go through process-wide state.
 * ImportLogTest therefore closes the log before it points the log folder at a temporary directory,
 * and again before it removes that directory. Text sent to stderr is captured and compared in
 * full.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/doctools/ImportLog.h"
#include "core/doctools/MemBlock.h"
#include "core/doctools/PString255.h"
#include "host/app/Alerts.h"
#include "host/app/HostFolders.h"
#include "host/commands/ErrorUtils.h"

namespace {

namespace fs = std::filesystem;

TEST(PString255, NeverHoldsMoreThanItsCapacity)
{
    // Capacities are clamped to 0..255, the range that one length byte can express.
    EXPECT_EQ(PString255(300).Capacity(), 255);
    EXPECT_EQ(PString255(-4).Capacity(), 0);

    PString255 ten(10);
    ten.AssignCString(std::string(300, 'x').c_str());
    EXPECT_EQ(ten.Length(), 10);
    EXPECT_EQ(std::string(ten.CStr()), std::string(10, 'x'));

    PString255 forty;
    forty.AssignCString(std::string(40, 'a').append("").c_str());
    PString255 small(31);
    small.CopyFrom(forty);
    // The copy is cut to the capacity of the destination, so 31 of the 40 characters arrive.
    EXPECT_EQ(small.Length(), 31);
    EXPECT_EQ(std::strlen(small.CStr()), 31u) << "a 0 byte right after the characters";

    PString255 sixteen(16);
    // A length beyond the capacity returns false but still takes effect as far as it can: 20
    // becomes 16.
    EXPECT_FALSE(sixteen.SetLength(20));
    EXPECT_EQ(sixteen.Length(), 16);
    EXPECT_TRUE(sixteen.SetLength(3));

    // The leading 3 is the length, so 'z' lies outside the string and must not be copied.
    const uint8 pascal[] = {3, 'a', 'b', 'c', 'z'};
    PString255 p;
    p.AssignPascal(pascal);
    EXPECT_STREQ(p.CStr(), "abc");
    PString255 copy(p);
    EXPECT_EQ(copy.Compare(p), 0);
    PString255 abd;
    abd.AssignCString("abd");
    EXPECT_LT(p.Compare(abd), 0);
    p.CopyFrom(p);
    EXPECT_STREQ(p.CStr(), "abc") << "copying onto itself keeps the text";
}

TEST(MemHandles, BlocksMoveOnlyWhenUnlocked)
{
    host::Alerts::Clear();
    MemHandle zero = AllocZeroedMemHandle(0);
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(MemHandleSize(zero), 0u);
    FreeMemHandle(zero);

    MemHandle h = AllocZeroedMemHandle(8);
    auto* bytes = static_cast<unsigned char*>(LockMemHandle(h));
    EXPECT_EQ(bytes[7], 0);
    CopyBytes("ABCDEFGH", bytes, 8);
    UnlockMemHandle(h);

    // The handle stays the same while the block may move, so the pointer from the earlier lock is
    // stale and the block is locked again.
    EXPECT_EQ(ResizeMemHandle(h, 4096), h);
    EXPECT_EQ(MemHandleSize(h), 4096u);
    auto* grown = static_cast<unsigned char*>(LockMemHandle(h));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(grown), 8), "ABCDEFGH") << "contents survive a move";

    // While locked the address must stay valid: growing is refused and reported.
    EXPECT_EQ(ResizeMemHandle(h, 8192), h);
    EXPECT_EQ(MemHandleSize(h), 4096u);
    EXPECT_EQ(LockMemHandle(h), grown);
    ASSERT_EQ(host::Alerts::Shown().size(), 1u);
    EXPECT_EQ(host::Alerts::Shown()[0].message, "memory full !!");
    // The refusal left the first lock in place and the LockMemHandle check above added a second.
    EXPECT_EQ(MemHandleLockCount(h), 2);
    UnlockMemHandle(h);
    UnlockMemHandle(h);
    // One unlock more than there were locks: the count stops at 0.
    UnlockMemHandle(h);
    EXPECT_EQ(MemHandleLockCount(h), 0);
    FreeMemHandle(h);
    // A request for 2^40 bytes, one tebibyte, must come back as null.
    EXPECT_EQ(AllocMemHandle(size_t(1) << 40), nullptr);
    host::Alerts::Clear();
}

class ImportLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running side by side out of each other's folder.
        dir = fs::temp_directory_path() / ("plexa-log-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        CloseImportLog();
        HostFolders::SetLogFolder(dir.string());
    }
    void TearDown() override
    {
        CloseImportLog();
        HostFolders::SetLogFolder("");
        fs::remove_all(dir);
    }
    std::string Log()
    {
        std::ifstream in(dir / "QXLogs", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    fs::path dir;
};

TEST_F(ImportLogTest, MessagesAreAppendedAsTheyAreAndFlushed)
{
    std::ofstream(dir / "QXLogs", std::ios::binary) << "old\n";
    WriteImportLog("A\r");
    WriteImportLog(PMString::FromPlatform("B\xE9\r"));
    EXPECT_EQ(Log(), "old\nA\rB\xE9\r") << "flushed at once, in the host's code page, no line end added";
}

TEST_F(ImportLogTest, UnopenableLogDropsMessagesForTheProcess)
{
    HostFolders::SetLogFolder((dir / "missing").string());
    WriteImportLog("lost\r");
    HostFolders::SetLogFolder(dir.string());
    // The folder is valid by now, so a retry would create the file; its absence shows that there
    // was none.
    WriteImportLog("also lost\r");  // no second attempt
    EXPECT_FALSE(fs::exists(dir / "QXLogs"));
}

TEST(ReportGlobalError, PrintsAPendingCodeOnceAndClearsIt)
{
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReportGlobalError(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    PMString text("Out of paper", PMString::kDontTranslateDuringCall);
    ErrorUtils::PMSetGlobalErrorCode(42, &text);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ReportGlobalError(), 42);
    // The first report cleared the code, so this one returns 0 and adds nothing to the captured
    // text.
    EXPECT_EQ(ReportGlobalError(), 0);
    ErrorUtils::PMSetGlobalErrorCode(kFailure);
    EXPECT_EQ(ReportGlobalError(), kFailure);
    // One line per report: later reports do not run into earlier ones.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Global Error: 42 = Out of paper\nGlobal Error: 1 = Failure\n");
}

}  // namespace
