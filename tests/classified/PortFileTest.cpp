// The portable file: paths, opening, reading, seeking and the byte swaps.
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "classified/records/PortFile.h"

namespace {

PString255 Path(const std::string& s)
{
    PString255 p;
    p.AssignCString(s.c_str());
    return p;
}

TEST(PortFile, OpensReadsSeeksAndCloses)
{
    const auto file = std::filesystem::temp_directory_path() / "plexa-portfile-test.txt";
    {
        std::ofstream out(file, std::ios::binary);
        out << "0123456789";
    }
    PortFile f;
    EXPECT_EQ(f.GetState(), PortFile::kNew);
    const PString255 path = Path(file.string());
    EXPECT_TRUE(f.CanOpen(&path));  // an existing file that was not open stays closed
    EXPECT_EQ(f.GetState(), PortFile::kClosed);
    ASSERT_EQ(f.Open(nullptr, PortFile::kModeRead, 0), 0);
    EXPECT_EQ(f.GetState(), PortFile::kOpen);
    EXPECT_EQ(f.Open(&path, PortFile::kModeRead, 0), 0);  // already open: stays attached, fail state set
    EXPECT_EQ(f.GetState(), PortFile::kOpen);
    EXPECT_TRUE(f.StreamFailed());
    f.SetPath(&path);  // the same path keeps it open
    EXPECT_EQ(f.GetState(), PortFile::kOpen);
    f.Close();
    ASSERT_EQ(f.Open(nullptr, PortFile::kModeRead, 0), 0);

    char buffer[8] = {};
    EXPECT_FALSE(f.Seek(3, 1));
    EXPECT_EQ(f.Read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "3456");
    EXPECT_FALSE(f.Seek(-2, 4));  // any whence but 1 and 2 counts from the end
    EXPECT_EQ(f.Read(buffer, 8), 2);  // a short read says so
    EXPECT_EQ(std::string(buffer, 2), "89");
    EXPECT_TRUE(f.StreamFailed());

    const PString255 other = Path((file.string() + ".missing"));
    f.SetPath(&other);  // a new path closes the file
    EXPECT_EQ(f.GetState(), PortFile::kPathSet);
    EXPECT_FALSE(f.CanOpen(nullptr));
    EXPECT_EQ(f.GetState(), PortFile::kClosed);
    EXPECT_EQ(f.Read(buffer, 4), 0);
    std::filesystem::remove(file);
}

TEST(PortFile, SwapsBytes)
{
    PortFile f;
    uint8 two[2] = {0x12, 0x34};
    f.Swap16(two);
    EXPECT_EQ(two[0], 0x34);
    EXPECT_EQ(two[1], 0x12);
    uint8 four[4] = {0x12, 0x34, 0x56, 0x78};
    int32 v;
    std::memcpy(&v, four, 4);
    f.Swap32(&v);
    std::memcpy(four, &v, 4);
    EXPECT_EQ(four[0], 0x78);
    EXPECT_EQ(four[3], 0x12);
}

}  // namespace
