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
        ScriptedImport::SetShowDialog(kFalse);
    }
    void TearDown() override
    {
        ResetScriptedImportProperties();
        DocTest::TearDown();
    }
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
    EXPECT_EQ(Shape(doc), (std::vector<int32>{2})) << "an even first page starts a spread on the left";
}

TEST_F(KLVImporterTest, RangeNamingNoFolioFails)
{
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
        auto cut = bytes;
        klvfix::Truncate(cut, n);
        EXPECT_EQ(Import(cut, &doc), 1) << n;
    }
}

TEST_F(KLVImporterTest, InteractiveImportWithoutBridgeFails)
{
    ScriptedImport::SetShowDialog(kTrue);
    UIDRef doc;
    EXPECT_EQ(Import(FourPages().Build(), &doc), 1);
}

}  // namespace
