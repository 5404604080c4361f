// Scripted KLV imports into a target document: pages inserted at the facade's place with the
// ads and folios on them, the target's own pages left alone, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/facade/IImportFacade.h"
#include "host/document/Documents.h"
#include "tests/core/ScriptedImportFixture.h"

using namespace scriptedimport;

namespace {

class TargetImportTest : public ScriptedImportTest {
protected:
    // An open target of three one-page spreads, each page with a frame of its own; it is the
    // front document and the scripted target.
    UIDRef Target(PMReal width = 612, PMReal height = 792)
    {
        NewDocCmdValues v;
        v.pageWidth = width;
        v.pageHeight = height;
        v.pageCount = 3;
        UIDRef target = NewDocument(v);
        EXPECT_TRUE(target.IsValid());
        for (const UIDRef& page : Pages(target)) NewFrame(page, DefaultLayer(target), PMRect(0, 0, 10, 10));
        own = Pages(target);
        ScriptedImport::SetTargetDocument(target);
        return target;
    }
    static void Place(int32 position, uint16 page)
    {
        Utils<IImportFacade> facade;
        facade->SetInsertPosition(&position);
        facade->SetInsertPage(&page);
    }
    // The 0-based indices of the target's own pages after the import.
    std::vector<int32> OwnPageIndices(const UIDRef& target)
    {
        std::vector<int32> out;
        const std::vector<UIDRef> pages = Pages(target);
        for (int32 i = 0; i < int32(pages.size()); ++i)
            if (std::find(own.begin(), own.end(), pages[size_t(i)]) != own.end()) out.push_back(i);
        return out;
    }
    static std::string Folio(const UIDRef& page)
    {
        InterfacePtr<IPlugInData> data = Get<IPlugInData>(page);
        const uint32 id = plexa::IID_IVTRFOLIODATA.Get();
        return data->Has(id) ? data->GetText(id).GetUTF8String() : "-";
    }
    static klvfix::Builder TwoAds()
    {
        auto b = FourPages({Ad(1, 1), Ad(2, 3)});
        for (auto& r : b.records) r.ad.fileName = "/no/such/" + r.ad.name + ".png";  // empty frames
        return b;
    }

    std::vector<UIDRef> own;
};

TEST_F(TargetImportTest, InsertPutsPagesAdsAndFoliosAtTheInsertPlace)
{
    struct Case {
        const char* what;
        int32 position;
        uint16 page;
        bool match;
        std::vector<int32> ownIndices;  // of the seven pages after the import
        uint16 insertPageAfter;         // written back into the facade
    };
    const Case cases[] = {
        {"after page 2", IImportFacade::kAfterPage, 2, false, {0, 1, 6}, 2},
        {"after page 2, match page numbers on", IImportFacade::kAfterPage, 2, true, {0, 1, 6}, 2},
        {"before page 2", IImportFacade::kBeforePage, 2, false, {0, 5, 6}, 2},
        {"at the start", IImportFacade::kAtStart, 3, false, {4, 5, 6}, 1},
        {"at the end", IImportFacade::kAtEnd, 1, false, {0, 1, 2}, 3},
        {"after page 0: before the first page", IImportFacade::kAfterPage, 0, false, {4, 5, 6}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseSet(true);
        const UIDRef target = Target();
        Place(c.position, c.page);
        ScriptedImport::SetMatchPageNumbers(c.match ? kTrue : kFalse);
        ASSERT_EQ(Import(TwoAds().Build()), 0);
        EXPECT_EQ(doc, target) << "the result is the target";
        EXPECT_EQ(Utils<IImportFacade>()->GetInsertPage(), c.insertPageAfter);
        ASSERT_EQ(Pages(target).size(), 7u);
        const std::vector<int32> ownIndices = OwnPageIndices(target);
        EXPECT_EQ(ownIndices, c.ownIndices);
        std::vector<int32> inserted;
        for (int32 i = 0; i < 7; ++i)
            if (std::find(ownIndices.begin(), ownIndices.end(), i) == ownIndices.end()) inserted.push_back(i);
        ASSERT_EQ(inserted.size(), 4u);
        EXPECT_EQ(inserted[3] - inserted[0], 3) << "the inserted pages are contiguous";

        std::vector<Frame> frames = Frames();
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].page, inserted[0]) << "file page 1 on the first inserted page";
        EXPECT_EQ(frames[1].page, inserted[2]) << "file page 3 on the third";
        for (int32 i = 0; i < 4; ++i) EXPECT_EQ(Folio(Pages(target)[size_t(inserted[size_t(i)])]), std::to_string(i + 1));
        for (int32 i : ownIndices) EXPECT_EQ(Folio(Pages(target)[size_t(i)]), "-") << "own page " << i;
        EXPECT_EQ(Get<IPlugInData>(target)->GetInt(tarn::kImportMarkerDataID), 1);
        host::CloseAllDocuments();
    }
}

TEST_F(TargetImportTest, InsertAtAPageTheTargetLacksChangesNothing)
{
    struct Case {
        const char* what;
        int32 position;
        uint16 page;
    };
    const Case cases[] = {
        {"after page 9 of 3", IImportFacade::kAfterPage, 9},
        {"before page 4 of 3", IImportFacade::kBeforePage, 4},
        {"before page 0", IImportFacade::kBeforePage, 0},
        {"an unknown position", 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseSet(true);
        const UIDRef target = Target();
        const int32 undoSteps = host::UndoCount(target.GetDataBase());
        Place(c.position, c.page);
        EXPECT_EQ(Import(TwoAds().Build()), 1);
        EXPECT_EQ(Pages(target), own);
        EXPECT_EQ(host::UndoCount(target.GetDataBase()), undoSteps) << "nothing in the target changed";
        for (const UIDRef& page : own) EXPECT_EQ(Get<IHierarchy>(PageLayer(page, DefaultLayer(target)))->GetChildCount(), 1);
        host::CloseAllDocuments();
    }
}

TEST_F(TargetImportTest, PageSizeMismatchWithoutTheBridgeIsDeclined)
{
    UseSet(true);
    const UIDRef target = Target(600, 800);
    const int32 undoSteps = host::UndoCount(target.GetDataBase());
    Place(IImportFacade::kAtEnd, 1);
    EXPECT_EQ(Import(TwoAds().Build()), 2);
    EXPECT_EQ(Pages(target), own);
    EXPECT_EQ(host::UndoCount(target.GetDataBase()), undoSteps);
}

TEST_F(TargetImportTest, WithoutTheTargetPropertyAScriptedImportMakesANewDocument)
{
    UseSet(true);
    const UIDRef front = Target();
    ScriptedImport::SetTargetDocument(UIDRef());
    ASSERT_EQ(Import(TwoAds().Build()), 0);
    EXPECT_NE(doc.GetDataBase(), front.GetDataBase());
    EXPECT_EQ(Pages(front), own);
}

}  // namespace
