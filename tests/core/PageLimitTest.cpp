// Pages beyond the document's page limit: the import places the pages that fit and their ads,
// and says which pages and how many ads it left out. The limit is lowered for the test, so
// that the edition need not hold ten thousand pages.
#include <gtest/gtest.h>

#include "core/doctools/CPageRange.h"
#include "host/app/ImportReport.h"
#include "tests/core/ScriptedImportFixture.h"
#include "tests/core/TestBridge.h"

using namespace scriptedimport;

namespace {

// The page limit, the bridge and the session's report exist outside the fixture, so SetUp puts
// them into a known state and TearDown undoes the limit and the bridge in reverse order.
class PageLimitTest : public ScriptedImportTest {
protected:
    void SetUp() override
    {
        testbridge::Install();
        ScriptedImportTest::SetUp();
        SetDocumentPageLimit(4);
        // The report belongs to the session, so counts from an earlier import would otherwise be
        // added to those checked here.
        Report()->Clear();
    }
    void TearDown() override
    {
        SetDocumentPageLimit(0);
        ScriptedImportTest::TearDown();
        testbridge::Remove();
    }
    static InterfacePtr<IImportReport> Report()
    {
        return InterfacePtr<IImportReport>(GetExecutionContextSession(), IImportReport::kDefaultIID);
    }
    // Six pages (folios A1 .. A6), an ad on pages 1, 4, 5 and 6.
    static klvfix::Builder SixPages()
    {
        klvfix::Builder b;
        // Uses the edition a new Builder already has, which is why none is added.
        b.editions[0].pages.resize(6);
        for (int i = 0; i < 6; ++i)
            b.editions[0].pages[size_t(i)].folio = klvfix::FolioRecord::Of("A" + std::to_string(i + 1));
        b.records = {Ad(1, 1), Ad(2, 4), Ad(3, 5), Ad(4, 6)};
        // The paths lead to no file, so the result does not depend on art being present; the ads
        // that fit are still expected to get their frames.
        for (auto& r : b.records) r.ad.fileName = "/no/such/" + r.ad.name + ".png";
        return b;
    }
    // Frame pages count from 0, so the ads on pages 1 and 4 appear as 0 and 3. The ads on pages 5
    // and 6 are the two reported as left out.
    void ExpectPagesThatFit(const std::string& said)
    {
        EXPECT_EQ(Pages(doc).size(), 4u);
        const std::vector<Frame> frames = Frames();
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].page, 0);
        EXPECT_EQ(frames[1].page, 3);
        EXPECT_NE(said.find("A document holds at most 4 pages: pages 5 to 6 (folios A5 to A6) of the edition were "
                            "left out, with 2 ads on them"),
                  std::string::npos)
            << said;
        EXPECT_EQ(Report()->Get(IImportReport::kPagesMade), 4);
        EXPECT_EQ(Report()->Get(IImportReport::kPagesLeftOut), 2);
        EXPECT_EQ(Report()->Get(IImportReport::kAdsLeftOut), 2);
        EXPECT_EQ(Report()->Get(IImportReport::kAdsPlaced), 2);
    }
};

TEST_F(PageLimitTest, ScriptedImportOfTheWholeEditionPlacesThePagesThatFit)
{
    UseSet(true);
    // The message goes to stderr, so capturing has to begin before the import and end before the
    // checks.
    testing::internal::CaptureStderr();
    const int32 result = Import(SixPages().Build());
    const std::string said = testing::internal::GetCapturedStderr();
    // Leaving pages out is reported but is not an error, so the result stays 0.
    EXPECT_EQ(result, 0) << "the import's own result";
    ExpectPagesThatFit(said);
}

TEST_F(PageLimitTest, InteractiveImportOfAllPagesPlacesThePagesThatFit)
{
    UseSet(true);
    // Plays the part of the user filling in the dialog, which SetShowDialog switches on below. It
    // must be set before the import starts.
    testbridge::Current().fields = [](ICKLVFileImporter* importer) {
        importer->SetPageRange(PMString("A1-A6", PMString::kDontTranslateDuringCall));
        const int16 all = 1;
        Utils<IImportFacade>()->SetAllPages(&all);
    };
    ScriptedImport::SetShowDialog(kTrue);
    IDFile file{std::string("/layouts/Issue 12.klv")};
    InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(SixPages().Build(), &file));
    testing::internal::CaptureStderr();
    const int32 result = ImportService::ImportFromStream(s, &doc);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 0);
    ExpectPagesThatFit(said);
}

// A2 to A4 is three pages, under the limit of four although the edition has six. Pages outside the
// requested range do not count as left out.
TEST_F(PageLimitTest, RangeWithinTheLimitLeavesNothingOut)
{
    UseSet(true);
    testing::internal::CaptureStderr();
    ScriptedImport::SetFirstPage(PMString("A2", PMString::kDontTranslateDuringCall));
    ScriptedImport::SetLastPage(PMString("A4", PMString::kDontTranslateDuringCall));
    const int32 result = Import(SixPages().Build());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Pages(doc).size(), 3u);
    EXPECT_EQ(said.find("left out"), std::string::npos) << said;
    EXPECT_EQ(Report()->Get(IImportReport::kPagesLeftOut), 0);
    EXPECT_EQ(Report()->Get(IImportReport::kAdsLeftOut), 0);
}

}  // namespace
