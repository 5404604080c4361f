/*
 * Runs the memory and file streams and the path helpers on fixed input and compares values,
 * positions and states. A memory stream is built over known bytes, or over bytes a writing stream
 * has just produced, and each Xfer call moves the position on, so the order of calls must match
 * the byte layout. Byte order is set on the stream before the first transfer. The stream state
 * shows whether the last seek or read stayed within bounds. The file stream test works in a
 * temporary folder that it creates and removes itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/files/FileUtils.h"
#include "host/files/IFileSpecification.h"
#include "host/files/StreamUtil.h"

namespace {

InterfacePtr<IPMStream> Reader(std::vector<uint8> bytes)
{
    return InterfacePtr<IPMStream>(StreamUtil::CreateMemoryStreamRead(std::move(bytes)));
}

TEST(Stream, BigEndianValuesWithSwappingOn)
{
    // 13 bytes for five reads of 2, 2, 4, 4 and 1: 00 57 is 87, FF FE is -2, and 3F 80 00 00 is
    // the IEEE float 1.0.
    auto s = Reader({0x00, 0x57, 0xFF, 0xFE, 0x12, 0x34, 0x56, 0x78, 0x3F, 0x80, 0x00, 0x00, 0x01});
    s->SetSwapping(kTrue);
    int16 a = 0;
    int32 b = 0;
    float f = 0;
    uchar c = 0;
    s->XferInt16(a);
    int16 neg = 0;
    s->XferInt16(neg);
    s->XferInt32(b);
    s->XferFloat(f);
    s->XferByte(c);
    EXPECT_EQ(a, 87);
    EXPECT_EQ(neg, -2);
    EXPECT_EQ(b, 0x12345678);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(c, 1);
    // Using up exactly the last byte leaves the state good; the end-of-file state needs a read
    // that asks for more than is left.
    EXPECT_EQ(s->GetStreamState(), kStreamStateGood);
    EXPECT_EQ(s->Remaining(), 0);
}

TEST(Stream, LittleEndianWithSwappingOff)
{
    // SetSwapping is not called, so the low byte comes first: 57 00 reads as 0x57, not 0x5700.
    auto s = Reader({0x57, 0x00});
    int16 v = 0;
    s->XferInt16(v);
    EXPECT_EQ(v, 0x57);
}

TEST(Stream, ReadPastEndYieldsZerosAndStaysAtEnd)
{
    // Three bytes cannot fill the four of an int32.
    auto s = Reader({0xAA, 0xBB, 0xCC});
    s->SetSwapping(kTrue);
    // Starts at -1 so that the zero checked below must have been written by the failed read.
    int32 v = -1;
    s->XferInt32(v);
    EXPECT_EQ(v, 0) << "a short read gives zeros, not a partial value";
    EXPECT_EQ(s->GetStreamState(), kStreamStateEOF);
    // Sticky: a later read that would fit still yields nothing.
    s->Seek(0, kSeekFromStart);
    uchar c = 0xFF;
    s->XferByte(c);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(s->GetStreamState(), kStreamStateEOF);
    // The block form returns how many bytes it read, so after the end it reports 0.
    uchar block[8];
    EXPECT_EQ(s->XferByte(block, 8), 0);
}

TEST(Stream, SeeksOutsideTheStreamStopAtItsBoundsAndFail)
{
    struct Case {
        int64 offset;
        SeekFromWhere from;
        int64 position;
        StreamState state;
    };
    // The stream holds four bytes, so positions run from 0 to 4. Offset -1 from the end gives 3; 5
    // from the start stops at 4, and -9 from position 0 stops at 0, both as failures. The huge
    // offset must stop at 4 too.
    const Case cases[] = {
        {2, kSeekFromStart, 2, kStreamStateGood},   {-1, kSeekFromEnd, 3, kStreamStateGood},
        {5, kSeekFromStart, 4, kStreamStateFailure}, {-9, kSeekFromCurrent, 0, kStreamStateFailure},
        {INT64_MAX / 2, kSeekFromCurrent, 4, kStreamStateFailure},
    };
    for (const Case& c : cases) {
        // A new stream for each case keeps one case's failure state out of the next.
        auto s = Reader({1, 2, 3, 4});
        s->Seek(0, kSeekFromStart);
        EXPECT_EQ(s->Seek(c.offset, c.from), c.position) << c.offset;
        EXPECT_EQ(s->GetStreamState(), c.state) << c.offset;
    }
}

TEST(Stream, WritesAndReadsBackEveryType)
{
    InterfacePtr<IPMStream> w(StreamUtil::CreateMemoryStreamWrite());
    w->SetSwapping(kTrue);
    // -300 is FE D4 in 16 bits, which the byte checks below rely on.
    int16 a = -300;
    int32 b = 70000;
    // Minus 2 to the 40th does not fit in 32 bits, so a transfer that dropped the upper half would
    // be noticed.
    int64 c = -(int64(1) << 40);
    PMReal d = 2.5;
    bool16 e = kTrue;
    w->XferInt16(a);
    w->XferInt32(b);
    w->XferInt64(c);
    w->XferReal(d);
    w->XferBool(e);
    std::vector<uint8> bytes = StreamUtil::GetMemoryStreamBytes(w);
    // 23 bytes in all: the real takes 8 and the boolean a single byte, with no padding between
    // values.
    ASSERT_EQ(bytes.size(), 2u + 4 + 8 + 8 + 1);
    EXPECT_EQ(bytes[0], 0xFE);  // big-endian -300
    EXPECT_EQ(bytes[1], 0xD4);

    // The reader needs the same swapping and the same order of types as the writer, since the
    // bytes carry no type marks.
    auto r = Reader(bytes);
    r->SetSwapping(kTrue);
    int16 a2 = 0;
    int32 b2 = 0;
    int64 c2 = 0;
    PMReal d2 = 0;
    bool16 e2 = kFalse;
    r->XferInt16(a2);
    r->XferInt32(b2);
    r->XferInt64(c2);
    r->XferReal(d2);
    r->XferBool(e2);
    EXPECT_EQ(a2, a);
    EXPECT_EQ(b2, b);
    EXPECT_EQ(c2, c);
    EXPECT_EQ(d2, d);
    EXPECT_EQ(e2, kTrue);
}

TEST(Stream, FileStreamCarriesItsFileSpecification)
{
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("plexa-stream-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path path = dir / "Layout.KLV";
    // The unnamed ofstream closes at the end of this statement, so the three bytes are in the file
    // before it is opened for reading.
    std::ofstream(path, std::ios::binary) << "abc";
    {
        // The inner block releases the stream and its specification before the folder is removed.
        InterfacePtr<IPMStream> s(StreamUtil::CreateFileStreamRead(IDFile(path.string())));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->GetLength(), 3);
        InterfacePtr<IFileSpecification> spec(s, IFileSpecification::kDefaultIID);
        ASSERT_TRUE(spec);
        PMString ext, name;
        FileUtils::GetExtension(spec->GetFile(), ext);
        FileUtils::GetFileName(spec->GetFile(), name);
        EXPECT_EQ(ext.GetUTF8String(), "KLV");
        EXPECT_EQ(name.GetUTF8String(), "Layout.KLV");
        // A stream over memory has no file behind it, so asking it for a file specification gives
        // a null pointer.
        InterfacePtr<IPMStream> memory(StreamUtil::CreateMemoryStreamRead({1}));
        EXPECT_FALSE(InterfacePtr<IFileSpecification>(memory, IFileSpecification::kDefaultIID));
    }
    EXPECT_EQ(StreamUtil::CreateFileStreamRead(IDFile((dir / "missing").string())), nullptr);
    fs::remove_all(dir);
}

TEST(FileUtils, ExtensionsAndURLs)
{
    struct Case {
        const char* path;
        const char* extension;
    };
    // The extension follows the last dot of the file name and keeps its case. A dot in a folder
    // name does not count, nor does the leading dot of a hidden file.
    const Case cases[] = {{"/a/b.klv", "klv"}, {"/a.b/c", ""}, {"/a/.hidden", ""}, {"x.tar.KLVX", "KLVX"}};
    for (const Case& c : cases) {
        PMString ext;
        FileUtils::GetExtension(IDFile(c.path), ext);
        EXPECT_EQ(ext.GetUTF8String(), c.extension) << c.path;
    }
    IDFile f;
    // The URL's scheme goes and %20 becomes a space; a plain path without the scheme is refused
    // below.
    EXPECT_TRUE(FileUtils::FileURLToSysFile(PMString("file:///ads/Big%20Ad.pdf"), f));
    EXPECT_EQ(f.GetPath(), "/ads/Big Ad.pdf");
    EXPECT_FALSE(FileUtils::FileURLToSysFile(PMString("/ads/x.pdf"), f));
}

}  // namespace
