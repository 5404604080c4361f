// Classified issues inserted into, and laid over, the pages of a target document.
#include <gtest/gtest.h>

#include "host/app/ImportReport.h"
#include "tests/classified/ClassifiedImportSupport.h"
#include "tests/core/TestBridge.h"

using namespace classifiedimport;

namespace {

// Imports a two-page classified issue into an open three-page document and checks where its pages
// and items end up. The base fixture builds the target and keeps its pages in own, so pages added
// by an import can be told apart afterwards. An insert is set up through the import facade before
// ImportNRC runs, and it grows the document. The derived fixture installs a test bridge that
// supplies the mode and fields for an overlay, which leaves the page count at three.
class ClassifiedTargetTest : public ClassifiedImportTest {
protected:
    void SetUp() override
    {
        ClassifiedImportTest::SetUp();
        set = UseClassifiedSet();
        set->SetUseAdLayer(kTrue);
        // MarginFramePages looks for the frames that this setting asks for.
        set->SetMarginTextFrames(kTrue);
    }
    // A letter-size target of three pages, each with a frame of its own, the front document.
    UIDRef Target(PMReal width = 612, bool scripted = true)
    {
        NewDocCmdValues v;
        v.pageWidth = width;
        v.pageHeight = 792;
        v.pageCount = 3;
        UIDRef target = NewDocument(v);
        for (const UIDRef& page : Pages(target)) NewFrame(page, DefaultLayer(target), PMRect(0, 0, 10, 10));
        // Taken before the import runs, because InsertedIndices treats a page missing from this
        // list as an added one. A new Target call replaces the list.
        own = Pages(target);
        if (scripted) ScriptedImport::SetTargetDocument(target);
        return target;
    }
    // Call it before ImportNRC. The page counts from 1, while the indices the tests compare count
    // from 0. For kAtEnd the tests still pass a page, 1.
    static void Place(int32 position, uint16 page)
    {
        Utils<IImportFacade> facade;
        facade->SetInsertPosition(&position);
        facade->SetInsertPage(&page);
    }
    // Compares page identity, not position, so it also works when the target's own pages have
    // moved. After an insert behind page 1 the order is own, new, new, own, own, which gives 1 and
    // 2.
    std::vector<int32> InsertedIndices(const UIDRef& target)
    {
        std::vector<int32> out;
        const std::vector<UIDRef> pages = Pages(target);
        for (int32 i = 0; i < int32(pages.size()); ++i)
            if (std::find(own.begin(), own.end(), pages[size_t(i)]) == own.end()) out.push_back(i);
        return out;
    }
    // Pages (0-based) with a text frame over their margins that the import made.
    std::vector<int32> MarginFramePages(const UIDRef& target)
    {
        std::vector<int32> out;
        const std::vector<UIDRef> pages = Pages(target);
        for (int32 p = 0; p < int32(pages.size()); ++p) {
            std::vector<UIDRef> items;
            Collect(PageLayer(pages[size_t(p)], DefaultLayer(target)), items);
            for (const UIDRef& item : items)
                if (Get<IPageItem>(item)->GetKind() == kTextFrameItem && Label(item, "VTRName").empty()) {
                    // One match is enough. Leaving the loop here lists a page once, so the result
                    // can be compared directly with the inserted indices.
                    out.push_back(p);
                    break;
                }
        }
        return out;
    }
    // Both items have the same rectangle, so the page is what tells their placement apart.
    static nrcfix::File TwoPages()
    {
        return Issue(2, {{nrcfix::kDAd, {Item(1, "One", 30, 40, 130, 140), Item(2, "Two", 30, 40, 130, 140)}}});
    }
    IKLVPrefSet* set = nullptr;
    std::vector<UIDRef> own;
};

TEST_F(ClassifiedTargetTest, InsertPutsPagesItemsAndMarginFramesOnTheInsertedPages)
{
    const struct {
        const char* what;
        int32 position;
        uint16 page;
        std::vector<int32> inserted;
    } cases[] = {
        {"after page 1", IImportFacade::kAfterPage, 1, {1, 2}},
        {"before page 3", IImportFacade::kBeforePage, 3, {2, 3}},
        {"at the end", IImportFacade::kAtEnd, 1, {3, 4}},
        {"after page 0: before the first page", IImportFacade::kAfterPage, 0, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new target, since the insert changes the document. The close at the end
        // of the pass removes it.
        const UIDRef target = Target();
        Place(c.position, c.page);
        InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
        report->Clear();
        ASSERT_EQ(ImportNRC(TwoPages()), 0);
        EXPECT_EQ(report->Get(IImportReport::kPagesInserted), 2);
        EXPECT_EQ(report->Get(IImportReport::kPagesMade), 0);
        EXPECT_EQ(doc, target);
        ASSERT_EQ(Pages(target).size(), 5u);
        EXPECT_EQ(InsertedIndices(target), c.inserted);
        // ASSERT, because the checks below index element 0.
        ASSERT_EQ(Named("One").size(), 1u);
        ASSERT_EQ(Named("Two").size(), 1u);
        EXPECT_EQ(Named("One")[0].page, c.inserted[0]);
        EXPECT_EQ(Named("Two")[0].page, c.inserted[1]);
        EXPECT_EQ(MarginFramePages(target), c.inserted) << "the target's own pages get no margin frames";
        host::CloseAllDocuments();
    }
}

TEST_F(ClassifiedTargetTest, AnInsertThatCannotBeMadeChangesNothing)
{
    // At a page the target lacks.
    UIDRef target = Target();
    // The target has pages 1 to 3, so there is no page 9 to insert after. The import returns 1 for
    // this, and 2 for the page size mismatch below.
    Place(IImportFacade::kAfterPage, 9);
    EXPECT_EQ(ImportNRC(TwoPages()), 1);
    EXPECT_EQ(Pages(target).size(), 3u);
    EXPECT_TRUE(Named("One").empty());
    host::CloseAllDocuments();
    // Pages of another size, without anyone to say yes.
    target = Target(500);
    Place(IImportFacade::kAtEnd, 1);
    EXPECT_EQ(ImportNRC(TwoPages()), 2);
    EXPECT_EQ(Pages(target).size(), 3u);
}

class ClassifiedOverlayTest : public ClassifiedTargetTest {
protected:
    void SetUp() override
    {
        // The bridge goes in before the base fixture starts and comes out after it has ended, so
        // it is in place throughout the base's setup and teardown.
        testbridge::Install();
        ClassifiedTargetTest::SetUp();
    }
    void TearDown() override
    {
        ClassifiedTargetTest::TearDown();
        testbridge::Remove();
    }
};

TEST_F(ClassifiedOverlayTest, OverlayLaysTheIssueOverTheTargetsPagesFromTheStartPage)
{
    // The target is not named to the scripted import, so the mode comes from the bridge's answer.
    const UIDRef target = Target(612, false);
    testbridge::Current().mode = 2;  // overlay
    testbridge::Current().fields = [](ICKLVFileImporter*) { Utils<IImportFacade>()->SetOverlayStartPage(2); };
    IDFile id{std::string("/layouts/Classifieds.nrc")};
    InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(TwoPages().Build(), &id));
    ScriptedImport::SetShowDialog(kTrue);
    InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
    report->Clear();
    ASSERT_EQ(ImportService::ImportFromStream(s, &doc), 0);
    EXPECT_EQ(report->Get(IImportReport::kPagesOverlaid), 2);
    EXPECT_EQ(testbridge::Current().modeQuestions, 1);
    EXPECT_EQ(doc, target);
    EXPECT_EQ(Pages(target).size(), 3u) << "the issue's two pages lie over pages 2 and 3";
    ASSERT_EQ(Named("One").size(), 1u);
    // Start page 2 is index 1, so issue page 1 lands on index 1 and issue page 2 on index 2.
    EXPECT_EQ(Named("One")[0].page, 1);
    EXPECT_EQ(Named("Two")[0].page, 2);
}

}  // namespace
