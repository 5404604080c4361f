// Interactive KLV imports through a scripted user-interface bridge: the import dialog's
// answers, the mode question, the page-size question, and insert and overlay chosen there.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/doctools/CPageRange.h"
#include "host/app/Alerts.h"
#include "host/app/ImportReport.h"
#include "host/document/Documents.h"
#include "tests/core/ScriptedImportFixture.h"
#include "tests/core/TestBridge.h"

using namespace scriptedimport;

namespace {

// The bridge's script is shared between test and importer. A test sets the answers in it (mode,
// dialog answer, fields), runs ImportInteractively, and then reads the counters and messages the
// importer's questions left there. Target records the state that ExpectUnchanged compares against,
// so it has to run before the import.
class InteractiveImportTest : public ScriptedImportTest {
protected:
    void SetUp() override
    {
        // The bridge is installed before the base fixture starts and removed only after it has
        // ended, so nothing the base does runs without it.
        testbridge::Install();
        ScriptedImportTest::SetUp();
        ScriptedImport::SetEditionName(PMString("Kept"));  // an interactive import leaves it
        // This stands for what a user types into the dialog. A test that assigns its own function
        // replaces it completely and has to set the page range again.
        bridge().fields = [](ICKLVFileImporter* importer) { importer->SetPageRange(PMString("1-4")); };
    }
    void TearDown() override
    {
        ScriptedImportTest::TearDown();
        testbridge::Remove();
    }
    static testbridge::Script& bridge() { return testbridge::Current(); }
    // The layout exists only in memory; the IDFile just gives the stream a file name. The ads lie
    // on file pages 1 and 3.
    int32 ImportInteractively()
    {
        ScriptedImport::SetShowDialog(kTrue);
        IDFile file{std::string("/layouts/Issue 12.klv")};
        auto b = FourPages({Ad(1, 1), Ad(2, 3)});
        // An ad that names a missing file keeps an empty frame, while one that names no file gets
        // none. The paths are what make the ads countable.
        for (auto& r : b.records) r.ad.fileName = "/no/such/" + r.ad.name + ".png";
        InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(b.Build(), &file));
        // Emptied so that a valid reference afterwards can only come from this import.
        doc = UIDRef();
        return ImportService::ImportFromStream(s, &doc);
    }
    // An open target of three one-page spreads; the front document.
    UIDRef Target(PMReal width = 612)
    {
        // The default width of 612 matches the file's pages, so the page-size question comes up
        // only when a test passes another width.
        NewDocCmdValues v;
        v.pageWidth = width;
        v.pageCount = 3;
        UIDRef target = NewDocument(v);
        // Taken once the document is complete, so making it does not count as a change. Another
        // call replaces both values.
        own = Pages(target);
        undoSteps = host::UndoCount(target.GetDataBase());
        return target;
    }
    void ExpectUnchanged(const UIDRef& target)
    {
        // Equal references in equal order mean that no page was added, removed or moved. The undo
        // count also catches a change that leaves the page list as it was.
        EXPECT_EQ(Pages(target), own);
        EXPECT_EQ(host::UndoCount(target.GetDataBase()), undoSteps);
    }

    std::vector<UIDRef> own;
    int32 undoSteps = 0;
};

TEST_F(InteractiveImportTest, DialogAnswers)
{
    // The dialog's answer and its acceptance are separate, and the import goes ahead only with
    // answer 0 and acceptance together. Result 1 stands for an import that did not go ahead; a
    // missing set does not stop it.
    struct Case {
        const char* what;
        int32 answer;
        bool accept, giveSet;
        int32 result;
    };
    const Case cases[] = {
        {"cancelled", 2, false, true, 1},
        {"no dialog", 1, false, true, 1},
        {"answered but not accepted", 0, false, true, 1},
        {"accepted, then cancelled", 2, true, true, 1},
        {"accepted", 0, true, true, 0},
        {"accepted without a set", 0, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseSet(true);
        // The script's counters run on from case to case, so the one expected to be 1 is set back.
        bridge().dialogs = 0;
        bridge().dialogAnswer = c.answer;
        bridge().accept = c.accept;
        bridge().giveSet = c.giveSet;
        EXPECT_EQ(ImportInteractively(), c.result);
        EXPECT_EQ(bridge().dialogs, 1);
        EXPECT_EQ(bridge().modeQuestions, 0) << "no front document: no mode question";
        EXPECT_EQ(doc.IsValid(), c.result == 0);
        if (c.result == 0) {
            EXPECT_EQ(Pages(doc).size(), 4u);
            EXPECT_EQ(Frames().size(), 2u);
        }
        // The import must leave the scripted settings alone: the dialog option is still on, and
        // the edition name is the one from SetUp.
        EXPECT_FALSE(ScriptedImport::GetShowDialog() == kFalse);
        EXPECT_EQ(ScriptedImport::GetEditionName().GetUTF8String(), "Kept");
        // A document left open would be the front document of the next case and bring up the mode
        // question.
        host::CloseAllDocuments();
    }
}

TEST_F(InteractiveImportTest, ModeQuestionAndPageSizeQuestion)
{
    // An unanswered mode question ends the import before its dialog. The size question belongs to
    // insert and overlay only: a new document gets none even beside a 600-point target. Answer 1
    // is No and 2 is Yes, and a No gives result 2, unlike the 1 of a cancelled import.
    struct Case {
        const char* what;
        int16 mode;
        PMReal targetWidth;
        std::vector<int16> sizeAnswers;  // 0: the cancel button
        int32 result;
        bool dialogShown;
        bool targetChanged;
    };
    const Case cases[] = {
        {"mode question unanswered", -1, 612, {}, 1, false, false},
        {"a new document", 0, 600, {}, 0, true, false},
        {"insert, sizes differ, No", 1, 600, {1}, 2, true, false},
        {"insert, sizes differ, question closed", 1, 600, {0}, 2, true, false},
        {"overlay, sizes differ, No", 2, 600, {1}, 2, true, false},
        {"overlay, sizes differ, Yes", 2, 600, {2}, 0, true, true},
        {"insert, sizes match", 1, 612, {}, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseSet(true);
        // Opened before the import, since the mode question is asked only when there is a front
        // document.
        const UIDRef target = Target(c.targetWidth);
        bridge().dialogs = bridge().modeQuestions = 0;
        bridge().modalMessages.clear();
        bridge().cancelButtons.clear();
        bridge().mode = c.mode;
        bridge().modalAnswers.assign(c.sizeAnswers.begin(), c.sizeAnswers.end());
        EXPECT_EQ(ImportInteractively(), c.result);
        EXPECT_EQ(bridge().modeQuestions, 1);
        EXPECT_EQ(bridge().dialogs, c.dialogShown ? 1 : 0);
        // This also checks that a case without answers was never asked. It has to be an ASSERT,
        // because the first message is read below.
        ASSERT_EQ(bridge().modalMessages.size(), c.sizeAnswers.size());
        if (!c.sizeAnswers.empty()) {
            const char* key = c.mode == 2 ? "0x15a300OVERLAY_MISMATCH" : "0x15a300INSERT_MISMATCH";
            EXPECT_EQ(bridge().modalMessages[0], klvtest::T(key));
            // Button 1 is No, so closing the question and answering No end in the same result.
            EXPECT_EQ(bridge().cancelButtons[0], 1) << "closing the question answers No";
        }
        if (c.targetChanged) {
            EXPECT_EQ(doc, target);
            // This holds for overlay too: four file pages do not fit on a target of three.
            EXPECT_GT(Pages(target).size(), own.size());
        } else {
            ExpectUnchanged(target);
        }
        if (c.mode == 0) {
            // The new document has its own database; the target was already found unchanged above.
            EXPECT_NE(doc.GetDataBase(), target.GetDataBase());
        }
        host::CloseAllDocuments();
    }
}

TEST_F(InteractiveImportTest, OverlayAddsMissingPagesAndPlacesFromTheStartPage)
{
    UseSet(true);
    const UIDRef target = Target();
    bridge().mode = 2;
    // The start page is set while the dialog is being answered, as a user would do it. It counts
    // from 1, so file page 1 goes onto the target's second page.
    bridge().fields = [](ICKLVFileImporter* importer) {
        importer->SetPageRange(PMString("1-4"));
        Utils<IImportFacade>()->SetOverlayStartPage(2);
    };
    ASSERT_EQ(ImportInteractively(), 0);
    ASSERT_EQ(doc, target);
    const std::vector<UIDRef> pages = Pages(target);
    ASSERT_EQ(pages.size(), 5u) << "file pages 1-4 from page 2 on need five pages";
    EXPECT_TRUE(std::equal(own.begin(), own.end(), pages.begin())) << "the target's pages stay first";
    std::vector<Frame> frames = Frames();
    ASSERT_EQ(frames.size(), 2u);
    // File page 1 lands on index 1 and file page 3 on index 3, both one further than in a new
    // document.
    EXPECT_EQ(frames[0].page, 1);
    EXPECT_EQ(frames[1].page, 3);
}

// Start pages count from 1, so 0 lies before the document. The import has to refuse it before it
// touches the target, leaving no undo step behind.
TEST_F(InteractiveImportTest, OverlayFromBeforeTheFirstPageChangesNothing)
{
    UseSet(true);
    const UIDRef target = Target();
    bridge().mode = 2;
    bridge().fields = [](ICKLVFileImporter* importer) {
        importer->SetPageRange(PMString("1-4"));
        Utils<IImportFacade>()->SetOverlayStartPage(0);
    };
    EXPECT_EQ(ImportInteractively(), 1);
    ExpectUnchanged(target);
}

TEST_F(InteractiveImportTest, OverlayBeyondThePageLimitChangesNothingAndSaysWhy)
{
    // One page fewer than the overlay needs: four file pages from page 2 on reach page 5.
    SetDocumentPageLimit(4);
    UseSet(true);
    const UIDRef target = Target();
    bridge().mode = 2;
    bridge().fields = [](ICKLVFileImporter* importer) {
        importer->SetPageRange(PMString("1-4"));
        Utils<IImportFacade>()->SetOverlayStartPage(2);
    };
    // The list of shown alerts may already hold some, so its length before the import is what
    // counts.
    const size_t alerts = host::Alerts::Shown().size();
    InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
    // The report belongs to the session. Clearing it makes sure that the failure read below comes
    // from this import.
    report->Clear();
    EXPECT_EQ(ImportInteractively(), 1);
    // Put back before the checks, since the limit is not tied to one document and other tests here
    // need five pages.
    SetDocumentPageLimit(0);
    ExpectUnchanged(target);
    // Said through the bridge's error alert and the import report, never in an alert of its own.
    const std::string reason =
        "The pages cannot be laid over the target: the overlay would need 5 pages, and a document holds at most 4";
    EXPECT_EQ(host::Alerts::Shown().size(), alerts);
    // The alert closes the sentence with a full stop; the report keeps the reason without one.
    EXPECT_EQ(bridge().alerts, std::vector<std::string>{reason + "."});
    EXPECT_EQ(bridge().alertKinds, std::vector<int32>{0});
    EXPECT_EQ(report->GetFailure(), reason);
}

// File pages 2 and 3 go in before the target's second page. The order is then own page 1, two
// imported pages, own pages 2 and 3, so the old pages are found at indices 0, 3 and 4.
TEST_F(InteractiveImportTest, InsertChosenInTheDialog)
{
    UseSet(true);
    const UIDRef target = Target();
    bridge().mode = 1;
    bridge().fields = [](ICKLVFileImporter* importer) {
        importer->SetPageRange(PMString("2-3"));
        const int32 position = IImportFacade::kBeforePage;
        const uint16 page = 2;
        Utils<IImportFacade>()->SetInsertPosition(&position);
        Utils<IImportFacade>()->SetInsertPage(&page);
    };
    ASSERT_EQ(ImportInteractively(), 0);
    const std::vector<UIDRef> pages = Pages(target);
    ASSERT_EQ(pages.size(), 5u);
    EXPECT_EQ(pages[0], own[0]);
    EXPECT_EQ(pages[3], own[1]);
    EXPECT_EQ(pages[4], own[2]);
    std::vector<Frame> frames = Frames();
    ASSERT_EQ(frames.size(), 1u) << "only the ad of file page 3 lies in the range";
    EXPECT_EQ(frames[0].page, 2) << "file page 3 is the second inserted page";
}

TEST_F(InteractiveImportTest, MarginTextFramesOnTheImportedPages)
{
    struct Case {
        const char* what;
        int16 mode;
        bool match;
        bool allPages;
        std::vector<int32> pages;  // 0-based indices of the pages with a margin frame
    };
    // The two overlay rows differ only in page matching. Without it file page 2 goes onto start
    // page 1, giving indices 0 and 1; with it file page 2 goes onto page 2 and the start page has
    // no effect. An insert after page 1 starts at index 1 and covers two pages, or four when all
    // pages are taken.
    const Case cases[] = {
        {"new document", 0, false, false, {0, 1}},
        {"overlay from page 1", 2, false, false, {0, 1}},
        {"overlay, match page numbers on", 2, true, false, {1, 2}},
        {"insert after page 1", 1, false, false, {1, 2}},
        {"insert of all pages after page 1", 1, false, true, {1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IKLVPrefSet* set = UseSet(true);
        set->SetMarginTextFrames(kTrue);
        // The scan below takes any text frame on the default layer for a margin frame, so the
        // other text the set could place is turned off.
        set->SetPlacePageLabels(kFalse);
        set->SetInfoBoxForLinked(kFalse);
        set->SetInfoBoxForUnlinked(kFalse);
        const UIDRef target = Target();
        bridge().mode = c.mode;
        // The function is kept in the shared script beyond this pass of the loop, so it holds
        // copies of the case's values and no reference to the case.
        const bool match = c.match;
        bridge().fields = [match, all = c.allPages](ICKLVFileImporter* importer) {
            Utils<IImportFacade> facade;
            const int16 allPages = all ? 1 : 0;
            facade->SetAllPages(&allPages);
            facade->SetMatchPageNumbers(match ? 1 : 0);
            importer->SetPageRange(PMString(all ? "1-4" : "2-3"));
            // Start page and insert position are set whatever the mode, so one function serves
            // every row.
            facade->SetOverlayStartPage(1);
            const int32 position = IImportFacade::kAfterPage;
            const uint16 page = 1;
            facade->SetInsertPosition(&position);
            facade->SetInsertPage(&page);
        };
        ASSERT_EQ(ImportInteractively(), 0);
        if (c.mode != 0) {
            ASSERT_EQ(doc, target);
        }
        // The text frames on the default layer, by the page they lie on.
        const UIDRef layer = DefaultLayer(doc);
        std::vector<int32> withFrame;
        const std::vector<UIDRef> pages = Pages(doc);
        // Pages are visited in ascending order, so the result compares directly with the expected
        // indices.
        for (int32 p = 0; p < int32(pages.size()); ++p) {
            const UIDRef& page = pages[size_t(p)];
            const PMRect bounds =
                Get<IGeometry>(page)->GetBoundingBox(Get<ITransform>(page)->GetInnerToSpreadMatrix());
            std::vector<UIDRef> items;
            Collect(PageLayer(page, layer), items);
            for (const UIDRef& item : items) {
                if (Get<IPageItem>(item)->GetKind() != kTextFrameItem) continue;
                const PMMatrix toSpread = Get<ITransform>(item)->GetInnerToSpreadMatrix();
                const PMPoint tl = toSpread.Apply(Get<IGeometry>(item)->GetPathBoundingBox().LeftTop());
                // Page and frame corner are both in spread coordinates. The right edge is
                // excluded, so for pages side by side at 0 to 612 and 612 to 1224 a corner at 612
                // counts for the second page only.
                if (tl.X() >= bounds.Left() && tl.X() < bounds.Right()) {
                    withFrame.push_back(p);
                    // One frame is enough, so a page is listed once however many frames it has.
                    break;
                }
            }
        }
        EXPECT_EQ(withFrame, c.pages);
        host::CloseAllDocuments();
    }
}

}  // namespace
