// The record loop of scripted KLV imports: ad frames on their pages and layers, artwork,
// script labels, and the loop's ends (record count, truncation, unknown tags, cancel).
#include <gtest/gtest.h>

#include <filesystem>

#include "host/app/ImportReport.h"
#include "host/app/Session.h"
#include "host/sdk/SDKFileOpenChooser.h"

#include "core/importer/ICKLVFileImporter.h"
#include "core/klvfile/CKLVAd.h"
#include "core/klvfile/CKLVIssueHeaderAndLists.h"
#include "host/document/DocUtils.h"
#include "host/text/CodePage.h"
#include "tests/core/ScriptedImportFixture.h"

using namespace scriptedimport;

namespace {

using KLVRecordLoopTest = ScriptedImportTest;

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

TEST_F(KLVRecordLoopTest, PlaceholdersInArtworkNamesAreFilledFromTheLayoutsColumns)
{
    // The file's 'Cols' list names built-in fields (custom field 1, the ad's name) and a
    // column of its own ('XCOL', a metadata item of the ad); the import must not take the
    // built-in ones out of the list that the placeholders are resolved through.
    struct Case {
        const char* fileName;
        const char* path;
    };
    const Case cases[] = {
        {"/no/such/[Ad number].png", "/no/such/80417.png"},
        {"/no/such/[Ad name].png", "/no/such/Ad 1.png"},
        {"/no/such/[Edition code].png", "/no/such/N7.png"},
        {"/no/such/[Unknown].png", "/no/such/Unknown.png"},  // a name no column has: the marks go
        {"/no/such/[Ad number]-[Edition code]-[Ad name].png", "/no/such/80417-N7-Ad 1.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        UseSet(true);
        auto b = FourPages({Ad(1, 1)});
        b.version = 87;
        b.editObjLists = {{klvfix::kListCols,
                           "",
                           {{int32_t(klvtest::Code("pCF1")), 0, "Ad number"},
                            {int32_t(klvtest::Code("pnam")), 0, "Ad name"},
                            {int32_t(klvtest::Code("XCOL")), 0, "Edition code"}}}};
        b.customDataRefs = {{"a", klvfix::kCustomInt32, 0}, {"Ad number", klvfix::kCustomInt32, 4}};
        klvfix::Bytes custom(8, 0);
        klvfix::PutInt32BE(custom, 4, 80417);
        b.records[0].ad.customData = custom;
        b.records[0].ad.metadata = {klvfix::MetaItem::Text(klvtest::Code("XCOL"), "N7")};
        b.records[0].ad.fileName = c.fileName;
        ASSERT_EQ(Import(b.Build()), 0);
        std::vector<Frame> frames = Frames();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(Label(frames[0].ref, "VTRPath"), c.path);
        host::CloseAllDocuments();
    }
}

// The importer's older way of putting an ad's artwork into a frame that exists, reached
// through its interface: only into a valid frame, and only a file that is there.
TEST_F(KLVRecordLoopTest, ArtworkIntoAnExistingFrame)
{
    const std::string art = PNG("into frame.png");
    struct Case {
        const char* what;
        std::string path;
        bool validFrame;
        int32 result;
        bool content;
    };
    const Case cases[] = {
        {"a file that is there", art, true, 1, true},
        {"no frame", art, false, 0, false},
        {"a missing file", "/no/such/art.png", true, 0, false},
        {"no file named", "", true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = FourPages({Ad(1, 1)});
        b.records[0].ad.fileName = c.path;
        const klvfix::Bytes bytes = b.Build();
        InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(bytes));
        s->SetSwapping(kTrue);
        CKLVIssueHeader header(s, 0);
        s->Seek(int64(b.Field("ad[0].tag")) + 4, kSeekFromStart);
        PMString name;
        CKLVAd ad(s, nullptr, &header, nullptr, name);
        ASSERT_TRUE(ad.IsValid());

        const UIDRef target = NewDocument();
        Utils<ITarnDocUtils>()->SetDocument(target);
        const UIDRef frame = NewFrame(Pages(target)[0], DefaultLayer(target), PMRect(0, 0, 100, 100));
        InterfacePtr<ICKLVFileImporter> importer(CreateObject2<ICKLVFileImporter>(plexa::kKLVFileImporterBoss));
        ASSERT_TRUE(importer);
        EXPECT_EQ(importer->PlaceArtworkIfValid(c.validFrame ? frame : UIDRef(), &ad, PMRect(0, 0, 100, 100)),
                  c.result);
        EXPECT_EQ(Get<IHierarchy>(frame)->GetChildCount() > 0, c.content);
        host::CloseAllDocuments();
    }
}

TEST_F(KLVRecordLoopTest, ArtworkIsPlacedWhenTheFileExists)
{
    // Names that a file URL would have to escape are found as they are written; the layout
    // holds them in its code page.
    for (const char* name : {"ad 1.png", "pct%41x/ad.png", "100% art/ad%2.png", "Z\u00fcrich #1?.png"}) {
        SCOPED_TRACE(name);
        UseSet(true);
        const std::string art = PNG(name);
        auto b = FourPages({Ad(1, 2)});
        b.records[0].ad.fileName = codepage::ToWindows1252(codepage::FromUTF8(art));
        ASSERT_EQ(Import(b.Build()), 0);
        std::vector<Frame> frames = Frames();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].page, 1);
        EXPECT_EQ(frames[0].bounds, kAdRect);
        ASSERT_TRUE(frames[0].hasContent);
        UIDRef content(doc.GetDataBase(), Get<IPageItem>(frames[0].ref)->GetContentUID());
        EXPECT_EQ(Get<IPageItem>(content)->GetPlacedFile(), IDFile(art));
        EXPECT_EQ(Label(frames[0].ref, "VTRPath"), art);
        host::CloseAllDocuments();
    }
}

// The set's image fitting as the Item panel's rows name it: the placed artwork's bounds in
// its frame and its scale. The artwork is 40 x 20 points, the ad's frame 126 x 100.
TEST_F(KLVRecordLoopTest, ImageFittingDoesWhatItsRowSays)
{
    struct Case {
        int16 fitting;
        const char* row;
        PMRect frame, content;  // the frame in its page's coordinates, the content in the frame's
        double scaleX, scaleY;
    };
    const PMRect frame = kAdRect;
    const Case cases[] = {
        {0, "Fit content proportionally", frame, PMRect(0, 0, 126, 63), 3.15, 3.15},
        {1, "Fill frame proportionally", frame, PMRect(0, 0, 200, 100), 5, 5},
        {2, "Fit content proportionally", frame, PMRect(0, 0, 126, 63), 3.15, 3.15},
        // Placed artwork is first fitted to its frame, so the frame keeps the artwork's bounds.
        {3, "Fit frame to content", frame, PMRect(0, 0, 126, 100), 3.15, 5},
        {4, "Fit content to frame", frame, PMRect(0, 0, 126, 100), 3.15, 5},
    };
    const std::string art = PNG("fitted.png");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        IKLVPrefSet* set = UseSet(true);
        set->SetImageFitting(c.fitting);
        auto b = FourPages({Ad(1, 2)});
        b.records[0].ad.fileName = art;
        ASSERT_EQ(Import(b.Build()), 0);
        std::vector<Frame> frames = Frames();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].bounds, c.frame);
        ASSERT_TRUE(frames[0].hasContent);
        UIDRef content(doc.GetDataBase(), Get<IPageItem>(frames[0].ref)->GetContentUID());
        const PMRect natural = Get<IGeometry>(content)->GetPathBoundingBox();
        ASSERT_EQ(natural, PMRect(0, 0, 40, 20));
        const PMMatrix toSpread = Get<ITransform>(content)->GetInnerToSpreadMatrix();
        const PMMatrix frameToSpread = Get<ITransform>(frames[0].ref)->GetInnerToSpreadMatrix();
        const PMPoint frameOrigin = frameToSpread.Apply(Get<IGeometry>(frames[0].ref)->GetPathBoundingBox().LeftTop());
        PMRect placed = Get<IGeometry>(content)->GetBoundingBox(toSpread);
        placed.MoveRel(-frameOrigin.X(), -frameOrigin.Y());
        EXPECT_NEAR(double(placed.Left()), double(c.content.Left()), 1e-9);
        EXPECT_NEAR(double(placed.Top()), double(c.content.Top()), 1e-9);
        EXPECT_NEAR(double(placed.Right()), double(c.content.Right()), 1e-9);
        EXPECT_NEAR(double(placed.Bottom()), double(c.content.Bottom()), 1e-9);
        EXPECT_NEAR(double(placed.Width() / natural.Width()), c.scaleX, 1e-9);
        EXPECT_NEAR(double(placed.Height() / natural.Height()), c.scaleY, 1e-9);
        host::CloseAllDocuments();
    }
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

// A chooser answered with a file that exists places it; one answered with a path that names
// no file (or a folder) places nothing, and the ad counts and is logged as missing.
TEST_F(KLVRecordLoopTest, ChosenArtworkCountsOnlyWhenTheFileExists)
{
    const std::string art = PNG("chosen.png");
    struct Case {
        const char* what;
        std::string chosen;
        bool exists;
    };
    const Case cases[] = {{"a file that exists", art, true},
                          {"a path that does not exist", art + ".none", false},
                          {"a folder", std::filesystem::path(art).parent_path().string(), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IKLVPrefSet* set = UseSet(true);
        set->SetPromptMissingFiles(1);
        host::FileChooserAnswers::Clear();
        host::FileChooserAnswers::Push(IDFile(c.chosen));
        InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
        ASSERT_TRUE(report);
        report->Clear();
        auto b = FourPages({Ad(1, 1)});
        b.records[0].ad.fileName = "/no/such/ad.png";
        ASSERT_EQ(Import(b.Build()), 0);
        std::vector<Frame> frames = Frames();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].hasContent, c.exists);
        EXPECT_EQ(report->Get(IImportReport::kAdsWithArtwork), c.exists ? 1 : 0);
        EXPECT_EQ(report->Get(IImportReport::kAdsMissingArtwork), c.exists ? 0 : 1);
        EXPECT_EQ(report->GetMissingArtwork().size(), c.exists ? 0u : 1u);
        host::FileChooserAnswers::Clear();
        host::CloseAllDocuments();
    }
}

TEST_F(KLVRecordLoopTest, AdsOutsideTheRangeOrBeyondThePageWidth)
{
    // Mend: match-page-numbers changes nothing where there is no overlay (a new document).
    for (bool match : {false, true}) {
        SCOPED_TRACE(match ? "match page numbers" : "numbered from the range's first");
        UseSet(true);
        ScriptedImport::SetFirstPage(PMString("2"));
        ScriptedImport::SetLastPage(PMString("3"));
        ScriptedImport::SetMatchPageNumbers(match ? kTrue : kFalse);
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
        host::CloseAllDocuments();
    }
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

// A new facing document: its pages alternate from the first, which is a right page unless
// the import starts on a left page; a bleed ad reaches past the outer edge of its page.
TEST_F(KLVRecordLoopTest, FacingPagesAlternateAndBleedOutwards)
{
    struct Case {
        bool startOnLeft;
        const char* sides;
    };
    for (const Case& c : {Case{false, "RLRLR"}, Case{true, "LRLRL"}}) {
        SCOPED_TRACE(c.sides);
        UseSet(true)->SetPageOption(kTrue);
        std::vector<klvfix::AdRecord> ads;
        for (int16 page = 1; page <= 5; ++page) {
            klvfix::AdRecord ad = Ad(page, page);
            ad.ad.fileName = "/no/such/art.png";
            ad.ad.flags = klvfix::kAdBleed;
            ad.ad.metadata = {klvfix::MetaItem::Bleed(0, 0, 0, 9)};  // 9 pt on the outer edge
            ads.push_back(ad);
        }
        klvfix::Builder b = FourPages(ads);
        b.editions[0].pages.resize(5);
        b.editions[0].pages[4].folio = klvfix::FolioRecord::Of("5");
        ScriptedImport::SetStartOnLeftPage(c.startOnLeft ? kTrue : kFalse);
        ASSERT_EQ(Import(b.Build()), 0);
        std::vector<UIDRef> pages = Pages(doc);
        ASSERT_EQ(pages.size(), 5u);
        Utils<IPageUtils> pageUtils;
        std::string sides;
        for (const UIDRef& page : pages) sides += pageUtils->GetPagePosition(page) == kLeftPage ? "L" : "R";
        EXPECT_EQ(sides, c.sides);
        std::vector<Frame> frames = Frames();
        ASSERT_EQ(frames.size(), 5u);
        for (const Frame& f : frames) {
            SCOPED_TRACE(f.page);
            const bool left = c.sides[f.page] == 'L';
            EXPECT_EQ(f.bounds, PMRect(left ? 27 : 36, 36, left ? 162 : 171, 136));
        }
        host::CloseAllDocuments();
    }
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
