// Scripted KLV imports into new documents, through the host's import service.
#include <gtest/gtest.h>

#include "core/doctools/ITarnDocUtils.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "host/app/ImportService.h"
#include "tests/core/KlvTestSupport.h"
#include "tests/host/DocTestSupport.h"

using namespace doctest;

namespace {

class KLVImporterTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ResetScriptedImportProperties();
        // Has to follow the reset, which would otherwise turn the dialog on again: showing it is
        // the default.
        ScriptedImport::SetShowDialog(kFalse);
    }
    void TearDown() override
    {
        ResetScriptedImportProperties();
        DocTest::TearDown();
    }
    // The bytes are read from memory. The path supplies the .klv extension the provider looks for
    // and the leaf name that becomes part of the document's name.
    int32 Import(std::vector<uint8> bytes, UIDRef* doc, const char* path = "/layouts/Issue 12.klv")
    {
        IDFile file{std::string(path)};
        InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(std::move(bytes), &file));
        return ImportService::ImportFromStream(s, doc);
    }
    static klvfix::Builder FourPages()
    {
        klvfix::Builder b;
        b.editions[0].name = "North";
        b.editions[0].pages.resize(4);
        for (int i = 0; i < 4; ++i) b.editions[0].pages[size_t(i)].folio = klvfix::FolioRecord::Of(std::to_string(i + 1));
        return b;
    }
};

TEST_F(KLVImporterTest, ScriptedImportBuildsNamedMarkedDocument)
{
    UIDRef doc;
    ASSERT_EQ(Import(FourPages().Build(), &doc), 0);
    ASSERT_TRUE(doc.IsValid());
    // Shape lists the pages on each spread: folio 1 alone, 2 and 3 together, then 4.
    EXPECT_EQ(Shape(doc), (std::vector<int32>{1, 2, 1})) << "an odd first page stands alone on its spread";
    InterfacePtr<IDocument> d = Get<IDocument>(doc);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->GetName().GetUTF8String(), "Issue 12.klv - North");
    // Everything was taken from the properties, which hold their defaults again.
    EXPECT_TRUE(ScriptedImport::GetShowDialog());
    EXPECT_TRUE(ScriptedImport::GetFirstPage().IsEmpty());
}

TEST_F(KLVImporterTest, BackslashPathsGiveTheLeafName)
{
    UIDRef doc;
    ASSERT_EQ(Import(FourPages().Build(), &doc, "C:\\ads\\Issue 12.klv"), 0);
    EXPECT_EQ(Get<IDocument>(doc)->GetName().GetUTF8String(), "Issue 12.klv - North");
}

TEST_F(KLVImporterTest, PageRangeByFolios)
{
    ScriptedImport::SetFirstPage(PMString("2"));
    ScriptedImport::SetLastPage(PMString("3"));
    UIDRef doc;
    ASSERT_EQ(Import(FourPages().Build(), &doc), 0);
    // Both ends of the range are included, so folios 2 and 3 give two pages on one spread.
    EXPECT_EQ(Shape(doc), (std::vector<int32>{2})) << "an even first page starts a spread on the left";
}

TEST_F(KLVImporterTest, RangeNamingNoFolioFails)
{
    // The folios are "1" to "4", so this matches none; the import fails instead of falling back to
    // all pages.
    ScriptedImport::SetFirstPage(PMString("Z9"));
    UIDRef doc;
    EXPECT_EQ(Import(FourPages().Build(), &doc), 1);
    EXPECT_FALSE(doc.IsValid());
}

TEST_F(KLVImporterTest, UnreadableAndTruncatedFilesFail)
{
    UIDRef doc;
    auto bytes = FourPages().Build();
    for (size_t n : {size_t(0), size_t(2), size_t(100)}) {
        // Truncate changes its argument in place, so each length is cut from a fresh copy.
        auto cut = bytes;
        klvfix::Truncate(cut, n);
        EXPECT_EQ(Import(cut, &doc), 1) << n;
    }
}

TEST_F(KLVImporterTest, DamagedFilesFailOrGiveAPartialDocument)
{
    // Counts, lengths and offsets set to extremes, and cuts, in a file of four pages and three
    // ads with artwork paths; a new document and an insert into a target.
    auto b = FourPages();
    b.version = 87;
    // Leaves exactly the three ads added below, with IDs 1 to 3 on pages 1 to 3.
    b.records.clear();
    for (int32 i = 0; i < 3; ++i) {
        klvfix::AdRecord r;
        r.ad.id = i + 1;
        r.ad.page = int16(i + 1);
        r.ad.fileName = "/no/such/art.png";
        r.ad.comment = "Comment";
        klvfix::Placement placement;
        placement.entries.push_back({1, 64, 52, 164, 178, int16(i + 1)});
        r.ad.placement = placement;
        b.records.push_back(r);
    }
    // The builder is still needed after this, since b.Field gives the offsets at which these bytes
    // are patched or cut.
    const klvfix::Bytes good = b.Build();
    struct Patch {
        const char* field;
        // Selects the 16-bit or 32-bit patch. It has to match the field's size in the file, or the
        // patch would also hit the bytes after it or miss part of the field.
        int width;  // 2 or 4 bytes
    };
    const Patch patches[] = {
        {"offset[0]", 4},          {"offset[2]", 4},          {"offset[8]", 4},
        {"edition.count", 4},      {"edition[0].pageCount", 2}, {"edition[0].sections.count", 2},
        {"edition[0].section[0].pageCount", 2}, {"edition[0].customDataRefs.count", 2},
        {"ads.count", 4},          {"ad[0].fileNameLength", 4}, {"ad[1].placementLength", 4},
        {"ad[1].metadata.count", 4}, {"ad[2].commentLength", 4},
    };
    // For the 2-byte fields the last value is cut to its low 16 bits, 0xFFFF, and so repeats -1;
    // 0x7FFF is the largest count they can hold.
    const int32 values[] = {-1, 0, 0x7FFF, 0x7FFFFFFF};
    for (bool insert : {false, true}) {
        auto run = [&](const klvfix::Bytes& bytes, const std::string& what) {
            SCOPED_TRACE(what + (insert ? " (insert)" : " (new document)"));
            UIDRef target;
            // The target is made anew for each run, because the end of the run closes all
            // documents.
            if (insert) {
                NewDocCmdValues v;
                v.pageCount = 2;
                target = NewDocument(v);
                ScriptedImport::SetTargetDocument(target);
            }
            UIDRef doc;
            const int32 result = Import(bytes, &doc);
            // Damage may end in failure or in a partial document, but no other code is accepted,
            // and success has to come with a valid document.
            EXPECT_TRUE(result == 0 || result == 1) << result;
            if (result == 0) {
                EXPECT_TRUE(doc.IsValid());
            }
            host::CloseAllDocuments();
        };
        for (const Patch& p : patches)
            for (int32 value : values) {
                auto bytes = good;
                if (p.width == 2)
                    klvfix::PatchInt16BE(bytes, b.Field(p.field), int16(value));
                else
                    klvfix::PatchInt32BE(bytes, b.Field(p.field), value);
                run(bytes, std::string(p.field) + " = " + std::to_string(value));
            }
        for (const char* field : {"editionList", "edition[0].geometry", "ads", "ad[1]", "ad[2].metadata.count"}) {
            auto bytes = good;
            // Keeps three bytes from the start of the field, so a 4-byte count such as
            // ad[2].metadata.count ends in its middle.
            klvfix::Truncate(bytes, b.Field(field) + 3);
            run(bytes, std::string("cut in ") + field);
        }
    }
}

TEST_F(KLVImporterTest, InteractiveImportWithoutBridgeFails)
{
    // Undoes the setting from SetUp. The file itself is good, so the failure comes from asking for
    // a dialog without the user-interface bridge.
    ScriptedImport::SetShowDialog(kTrue);
    UIDRef doc;
    EXPECT_EQ(Import(FourPages().Build(), &doc), 1);
}

}  // namespace
