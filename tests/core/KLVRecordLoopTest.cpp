// The record loop of scripted KLV imports: ad frames on their pages and layers, artwork,
// script labels, and the loop's ends (record count, truncation, unknown tags, cancel).
#include <gtest/gtest.h>

#include "core/doctools/ITarnDocUtils.h"
#include "core/prefs/IKLVImportPrefs.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "host/app/ImportService.h"
#include "host/app/ProgressBar.h"
#include "tests/core/KlvTestSupport.h"
#include "tests/host/DocTestSupport.h"

using namespace doctest;

namespace {

struct Frame {
    std::string layer;
    int32 page = -1;  // 0-based document page index
    PMRect bounds;    // in the page's coordinates
    bool hasContent = false;
    UIDRef ref;
};

class KLVRecordLoopTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ResetScriptedImportProperties();
        ScriptedImport::SetShowDialog(kFalse);
        InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
        prefs = InterfacePtr<IKLVImportPrefs>(ws, UseDefaultIID());
        ASSERT_TRUE(prefs);
        saved = InterfacePtr<IKLVImportPrefs>(
            CreateObject2<IKLVImportPrefs>(plexa::kKLVModifyPrefsCmdBoss, plexa::IID_IKLVIMPORTPREFS));
        saved->CopyFrom(prefs);
    }
    void TearDown() override
    {
        BaseProgressBar::SetPositionObserver({});
        prefs->CopyFrom(saved);
        ResetScriptedImportProperties();
        DocTest::TearDown();
    }
    // A display set in the workspace, made the display set.
    IKLVPrefSet* UseSet(bool adLayer)
    {
        const int32 index = prefs->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet);
        IKLVPrefSet* set = prefs->GetSet(index);
        set->SetUseAdLayer(adLayer ? kTrue : kFalse);
        prefs->SetDisplaySetIndex(index);
        return set;
    }
    int32 Import(std::vector<uint8> bytes)
    {
        IDFile file{std::string("/layouts/Issue 12.klv")};
        InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(std::move(bytes), &file));
        ScriptedImport::SetShowDialog(kFalse);  // an import resets the properties
        return ImportService::ImportFromStream(s, &doc);
    }
    static klvfix::Builder FourPages(std::vector<klvfix::AdRecord> records)
    {
        klvfix::Builder b;
        b.editions[0].pages.resize(4);
        for (int i = 0; i < 4; ++i) b.editions[0].pages[size_t(i)].folio = klvfix::FolioRecord::Of(std::to_string(i + 1));
        b.records = std::move(records);
        return b;
    }
    static klvfix::AdRecord Ad(int32 id, int16 page, uint32 tag = klvfix::kTagCAd)
    {
        klvfix::AdRecord r;
        r.tag = tag;
        r.ad.id = id;
        r.ad.name = "Ad " + std::to_string(id);
        r.ad.page = page;
        return r;
    }
    // Every ad frame of the import on every page, in page then layer order.
    std::vector<Frame> Frames()
    {
        std::vector<Frame> out;
        std::vector<UIDRef> pages = Pages(doc);
        InterfacePtr<ILayerList> layers = Get<ILayerList>(doc);
        std::vector<UID> seen;
        for (int32 p = 0; p < int32(pages.size()); ++p) {
            const PMRect page = Get<IGeometry>(pages[size_t(p)])
                                    ->GetBoundingBox(Get<ITransform>(pages[size_t(p)])->GetInnerToSpreadMatrix());
            for (int32 l = 0; l < layers->GetLayerCount(); ++l) {
                UIDRef layer(doc.GetDataBase(), layers->GetNthLayerUID(l));
                InterfacePtr<IHierarchy> h = Get<IHierarchy>(PageLayer(pages[size_t(p)], layer));
                for (int32 i = 0; h && i < h->GetChildCount(); ++i) {
                    UIDRef item(doc.GetDataBase(), h->GetChildUID(i));
                    if (Label(item, "VTRName").empty()) continue;  // not an ad (a folio box)
                    const PMMatrix toSpread = Get<ITransform>(item)->GetInnerToSpreadMatrix();
                    const PMRect path = Get<IGeometry>(item)->GetPathBoundingBox();
                    const PMPoint tl = toSpread.Apply(path.LeftTop()), br = toSpread.Apply(path.RightBottom());
                    PMRect b(tl.X(), tl.Y(), br.X(), br.Y());
                    if (b.Left() < page.Left() - 1e-6 || b.Left() >= page.Right()) continue;  // another page's
                    b.MoveRel(-page.Left(), -page.Top());
                    out.push_back({Get<IDocumentLayer>(layer)->GetName().GetUTF8String(), p, b,
                                   Get<IPageItem>(item)->GetContentUID().IsValid(), item});
                }
            }
        }
        return out;
    }
    static std::string Label(const UIDRef& item, const char* key)
    {
        InterfacePtr<IScriptLabels> labels = Get<IScriptLabels>(item);
        return labels ? labels->GetLabel(PMString(key, PMString::kDontTranslateDuringCall)).GetUTF8String() : "";
    }
    std::string PNG(const std::string& name)
    {
        std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        for (uint32 v : {40u, 20u})
            for (int k = 3; k >= 0; --k) s.push_back(char((v >> (8 * k)) & 0xFF));
        std::string path = TempFolder("recordloop") + "/" + name;
        WriteFile(path, s + std::string("\x08\x02\0\0\0", 5));
        return path;
    }
    static void WriteFile(const std::string& path, const std::string& bytes)
    {
        klvfix::WriteFile(path, klvfix::Bytes(bytes.begin(), bytes.end()));
    }

    InterfacePtr<IKLVImportPrefs> prefs, saved;
    UIDRef doc;
};

// The default ad rectangle (52, 64, 178, 164) less (16, 28).
const PMRect kAdRect(36, 36, 162, 136);

TEST_F(KLVRecordLoopTest, FramesOnTheirPagesAndLayers)
{
    struct Case {
        const char* what;
        bool adLayer;
    };
    const Case cases[] = {{"the set's ad layer", true}, {"no ad layer: the default layer", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseSet(c.adLayer);
        auto b = FourPages({Ad(1, 1), Ad(2, 3), Ad(3, 0), Ad(4, 4, klvfix::kTagKLAS), Ad(5, 2, klvfix::kTagTRVN)});
        b.records[1].ad.fileName = "/no/such/art.png";  // a path: an empty frame
        b.records[3].ad.fileName = "/no/such/art2.png";
        b.records[4].ad.fileName = "/no/such/art3.png";
        ASSERT_EQ(Import(b.Build()), 0);
        std::vector<Frame> frames = Frames();
        // Ad 1 has no file and gets no frame; ad 3 (page 0) is skipped.
        ASSERT_EQ(frames.size(), 3u);
        const int32 pages[] = {1, 2, 3};
        const char* ids[] = {"5", "2", "4"};
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(frames[i].page, pages[i]);
            EXPECT_EQ(frames[i].bounds, kAdRect);
            EXPECT_FALSE(frames[i].hasContent);
            EXPECT_EQ(frames[i].layer == "Ads", c.adLayer);
            EXPECT_EQ(Label(frames[i].ref, "VTRID"), ids[i]);
        }
        EXPECT_EQ(Label(frames[1].ref, "VTRName"), "Ad 2");
        EXPECT_EQ(Label(frames[1].ref, "VTRPath"), "/no/such/art.png");
        host::CloseAllDocuments();
    }
}

TEST_F(KLVRecordLoopTest, ArtworkIsPlacedWhenTheFileExists)
{
    UseSet(true);
    const std::string art = PNG("ad 1.png");
    auto b = FourPages({Ad(1, 2)});
    b.records[0].ad.fileName = art;
    ASSERT_EQ(Import(b.Build()), 0);
    std::vector<Frame> frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].page, 1);
    EXPECT_EQ(frames[0].bounds, kAdRect);
    ASSERT_TRUE(frames[0].hasContent);
    UIDRef content(doc.GetDataBase(), Get<IPageItem>(frames[0].ref)->GetContentUID());
    EXPECT_EQ(Get<IPageItem>(content)->GetPlacedFile(), IDFile(art));
    EXPECT_EQ(Label(frames[0].ref, "VTRPath"), art);
}

TEST_F(KLVRecordLoopTest, MissingFilesWithPromptsOnAndNoBridge)
{
    IKLVPrefSet* set = UseSet(true);
    set->SetPromptMissingFiles(1);
    auto b = FourPages({Ad(1, 1), Ad(2, 2), Ad(3, 3)});
    for (auto& r : b.records) r.ad.fileName = "/no/such/" + r.ad.name + ".png";
    ASSERT_EQ(Import(b.Build()), 0);
    std::vector<Frame> frames = Frames();
    ASSERT_EQ(frames.size(), 3u) << "every ad with a path keeps an empty frame";
    for (const Frame& f : frames) EXPECT_FALSE(f.hasContent);
}

TEST_F(KLVRecordLoopTest, AdsOutsideTheRangeOrBeyondThePageWidth)
{
    UseSet(true);
    ScriptedImport::SetFirstPage(PMString("2"));
    ScriptedImport::SetLastPage(PMString("3"));
    auto b = FourPages({Ad(1, 1), Ad(2, 2), Ad(3, 3), Ad(4, 4)});
    // Ad 3 in spread coordinates of a right-hand page: moved left by the page width.
    b.records[2].ad.left += 612;
    b.records[2].ad.right += 612;
    for (auto& r : b.records) r.ad.fileName = "/no/such/art.png";
    ASSERT_EQ(Import(b.Build()), 0);
    std::vector<Frame> frames = Frames();
    ASSERT_EQ(frames.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(frames[i].page, int32(i));
        EXPECT_EQ(frames[i].bounds, kAdRect);
    }
    EXPECT_EQ(Label(frames[1].ref, "VTRID"), "3");
}

TEST_F(KLVRecordLoopTest, DoubleTruckIsOneWideFrame)
{
    UseSet(true);
    auto b = FourPages({Ad(1, 2, klvfix::kTagDTRK)});
    b.records[0].ad.fileName = "/no/such/art.png";
    b.records[0].second = b.records[0].ad;
    b.records[0].second.left = 0;
    b.records[0].second.right = 100;
    ASSERT_EQ(Import(b.Build()), 0);
    std::vector<Frame> frames = Frames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].page, 1);
    EXPECT_EQ(frames[0].bounds, PMRect(36, 36, 162 + 2 * 36 + 100, 136));
}

// The loop ends at the first record that cannot be read, whatever the count says.
TEST_F(KLVRecordLoopTest, ShortAndTruncatedFilesEndTheLoop)
{
    UseSet(true);
    auto file = [](int16 version) {
        auto b = FourPages({Ad(1, 1), Ad(2, 2), Ad(3, 3)});
        b.version = version;
        for (auto& r : b.records) r.ad.fileName = "/no/such/art.png";
        return b;
    };
    struct Case {
        const char* what;
        int16 version;
        bool cutInsideLastRecord;
        size_t frames;
    };
    const Case cases[] = {
        {"count 1000000, three tagged records", 87, false, 3},
        {"count 1000000, three untagged records", 70, false, 3},
        {"cut inside the third record", 87, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = file(c.version);
        b.recordCount = 1000000;
        auto bytes = b.Build();
        if (c.cutInsideLastRecord) klvfix::Truncate(bytes, b.Field("ad[2].fixed") + 20);
        ASSERT_EQ(Import(bytes), 0);
        EXPECT_EQ(Frames().size(), c.frames);
        host::CloseAllDocuments();
    }
}

// The warning goes through the user-interface bridge, which the tests do not load.
TEST_F(KLVRecordLoopTest, UnknownTagEndsTheLoop)
{
    UseSet(true);
    auto b = FourPages({Ad(1, 1), Ad(2, 2), Ad(3, 3)});
    for (auto& r : b.records) r.ad.fileName = "/no/such/art.png";
    b.records[1].tag = 0;
    ASSERT_EQ(Import(b.Build()), 0);
    EXPECT_EQ(Frames().size(), 1u);
}

TEST_F(KLVRecordLoopTest, CancelKeepsWhatWasPlaced)
{
    UseSet(true);
    auto b = FourPages({Ad(1, 1), Ad(2, 2), Ad(3, 3), Ad(4, 4)});
    for (auto& r : b.records) r.ad.fileName = "/no/such/art.png";
    int32 moves = 0;
    PMString task;
    BaseProgressBar::SetPositionObserver([&](BaseProgressBar& bar) {
        task = bar.GetTaskText();
        if (++moves == 2) bar.Cancel();
    });
    ASSERT_EQ(Import(b.Build()), 0);
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(Frames().size(), 2u);
    EXPECT_FALSE(task.IsEmpty());
}

}  // namespace
