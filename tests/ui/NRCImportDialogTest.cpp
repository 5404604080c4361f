// The import dialog for classified files, driven as a person would in interactive imports
// of a classified file by the import plug-in: the classified sets, the issue's page names
// and their check by the running import, each mode's choices, and what OK and Cancel leave
// in the import facade.
#include <gtest/gtest.h>

#include "fixtures/NrcWriter.h"
#include "host/app/Alerts.h"
#include "host/app/ImportService.h"
#include "host/files/StreamUtil.h"
#include "tests/host/DocTestSupport.h"
#include "tests/ui/UITestSupport.h"
#include "ui/registry/PlexaUIIDs.h"

namespace {

using namespace plexaui;
using host::DialogView;

// Import asserts this resource ID before a test's answerer acts, so a different dialog fails the
// test instead of being driven by mistake.
constexpr uint32 kDialog = 4361;

// One entry for UseSets: display true makes a display-ad set, false a classified one. The entry's
// place in the vector becomes its index in the preferences.
struct SetDef {
    const char* name;
    bool display;
};

std::string Shown(const PMString& s) { return s.GetUTF8String(); }

// Tests here rewrite the workspace's own preference sets, so the fixture copies them aside in
// SetUp and puts them back in TearDown. Each test queues its answers through Import, which runs
// the whole import before it returns.
class NRCImportDialogTest : public doctest::DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // Answers left in the queue would be used by the wrong dialog and would break the check in
        // Import that none is pending.
        host::DialogDriver::Clear();
        host::Alerts::Clear();
        prefs = uitest::WorkspacePrefs();
        ASSERT_TRUE(prefs);
        // A second preferences object, separate from the workspace's, holds the copy. It has to be
        // filled before UseSets clears the workspace list.
        saved = InterfacePtr<IKLVImportPrefs>(
            CreateObject2<IKLVImportPrefs>(plexa::kKLVModifyPrefsCmdBoss, plexa::IID_IKLVIMPORTPREFS));
        saved->CopyFrom(prefs);
        UseSets({{"Classifieds", false}}, 0, 0);
    }
    void TearDown() override
    {
        host::DialogDriver::Clear();
        host::Alerts::Clear();
        prefs->CopyFrom(saved);
        host::CloseAllDocuments();
        DocTest::TearDown();
    }

    // Replaces the whole list. Both indexes count through all sets of either kind, so with Day,
    // Ads (display) and Ads (classified), classified index 2 means the last one; -1 stands for
    // none.
    void UseSets(const std::vector<SetDef>& sets, int32 display, int32 classified)
    {
        prefs->Clear();
        for (const SetDef& s : sets) {
            // The new set's own index comes back from the call and is used to name it, so the
            // naming doesn't depend on how many sets were there before.
            const int32 at =
                prefs->AddNewPrefSet(s.display ? IKLVImportPrefs::kDisplayAdSet : IKLVImportPrefs::kClassifiedSet);
            prefs->GetSet(at)->SetName(PMString(s.name, PMString::kDontTranslateDuringCall));
        }
        prefs->SetDisplaySetIndex(display);
        prefs->SetClassifiedSetIndex(classified);
    }

    // A classified issue of four pages named C1 to C4, without items.
    static klvfix::Bytes Issue()
    {
        nrcfix::File f;
        f.issue = nrcfix::IssueRecord(4);
        nrcfix::Chunk pages = nrcfix::Chunk::Of(nrcfix::kPag);
        // Number and name differ on purpose: page 2 is called C2. Tests can then tell whether a
        // typed name was turned into the right page number.
        for (int16_t p = 1; p <= 4; ++p) pages.pages.push_back(nrcfix::Page(p, "C" + std::to_string(p)));
        f.chunks = {pages, nrcfix::Chunk::Of(nrcfix::kLnR)};
        return f.Build();
    }

    // An open document of pageCount one-page spreads: the front document.
    void Front(int32 pageCount)
    {
        // Call this before an Import with a mode. The document stays in the front field so that
        // its pages can be counted after the import.
        NewDocCmdValues v;
        v.pageCount = pageCount;
        front = doctest::NewDocument(v);
    }

    // An interactive import of the issue; with a front document the mode question is
    // answered with the mode first. The dialog's answerer acts on dialog 4361.
    int32 Import(std::function<void(DialogView&)> dialog, int16 mode = -1)
    {
        // The mode is the index into this array: 0 makes a new document, 1 inserts pages, 2
        // overlays pages.
        static const WidgetID kModeButtons[] = {kNewDocumentButtonWidgetID, kInsertPagesButtonWidgetID,
                                                kOverlayPagesButtonWidgetID};
        // Without a front document the mode question doesn't come up. An answer pushed for it
        // would then be taken by the import dialog, so -1 pushes none.
        if (mode >= 0) {
            const WidgetID button = kModeButtons[mode];
            host::DialogDriver::Push([button](DialogView& d) { EXPECT_TRUE(d.Press(button)); });
        }
        // Queued after the mode answer because answers are used in the order the dialogs open. A
        // failed ASSERT leaves only this lambda; the import itself still runs on to its end.
        host::DialogDriver::Push([dialog](DialogView& d) {
            ASSERT_EQ(d.ResourceID(), kDialog);
            dialog(d);
        });
        // Only the name comes from this path. The bytes are those built by Issue() and are read
        // from memory.
        IDFile file{std::string("/layouts/Classifieds.nrc")};
        InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(Issue(), &file));
        // Cleared so that a document from an earlier Import in the same test can't pass for this
        // one's result.
        doc = UIDRef();
        // The tests rely on 0 for a finished import and 1 for a cancelled one.
        const int32 result = ImportService::ImportFromStream(s, &doc);
        EXPECT_EQ(host::DialogDriver::Pending(), 0) << "every dialog asked for was shown";
        // Tests call Import in loops, so an error code set by a cancelled or refused import must
        // not carry over into the next round.
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        return result;
    }

    // Counts the preference commands recorded since the last CommandHistory::Clear, so a test has
    // to clear the history just before the Import it measures.
    static int32 ModifyCommands()
    {
        int32 n = 0;
        for (const CommandRecord& r : CommandHistory::Records()) n += r.commandClass == plexa::kKLVModifyPrefsCmdBoss;
        return n;
    }
    // Gives the keys of error alerts in the order shown and leaves out other kinds of alert, so
    // comparing the whole vector also proves that no second error came up.
    static std::vector<std::string> ErrorKeys()
    {
        std::vector<std::string> keys;
        for (const host::AlertRecord& r : host::Alerts::Shown())
            if (r.kind == CAlert::kError) keys.push_back(r.key);
        return keys;
    }
    static int32 PageCount(const UIDRef& document) { return int32(doctest::Pages(document).size()); }

    // The facade's choices outlast the dialog: tests read them inside the answerer and again after
    // Import returns.
    Utils<IImportFacade> facade;
    InterfacePtr<IKLVImportPrefs> prefs, saved;
    UIDRef doc, front;
};

TEST_F(NRCImportDialogTest, TheSetListShowsTheClassifiedSetsAndCommitsTheCurrentOneByPosition)
{
    struct Case {
        const char* what;
        std::vector<SetDef> sets;
        // This index counts through all sets, while selected below counts only the rows shown,
        // where -1 means no row.
        int32 current;
        std::vector<std::string> rows;
        int32 selected;
        int32 currentAfter;  // the workspace's classified index once the dialog has opened
        int32 commands;
        bool enabled;
    };
    // In the mixed list, index 3 is Month; with the display set Ads left out, it becomes row 2 and
    // is written back as 3. Index 5 lies past the end and falls back to row 0, so 0 is written. A
    // list with no classified row gets no command and keeps its index, and only a wholly empty
    // list is disabled.
    const Case cases[] = {
        {"mixed list, current 3", {{"Day", false}, {"Ads", true}, {"Week", false}, {"Month", false}}, 3,
         {"Day", "Week", "Month"}, 2, 3, 1, true},
        {"current past the classified rows", {{"Day", false}, {"Ads", true}}, 5, {"Day"}, 0, 0, 1, true},
        {"a display set of the same name comes first", {{"Ads", true}, {"Ads", false}}, 1, {"Ads"}, 0, 1, 1, true},
        {"display sets only", {{"Ads", true}}, 0, {}, -1, 0, 0, true},
        {"no sets", {}, -1, {}, -1, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseSets(c.sets, 0, c.current);
        CommandHistory::Clear();
        Import([&](DialogView& d) {
            std::vector<std::string> rows;
            for (const PMString& s : d.Items(kPrefSetListWidgetID)) rows.push_back(Shown(s));
            EXPECT_EQ(rows, c.rows);
            EXPECT_EQ(d.Selected(kPrefSetListWidgetID), c.selected);
            EXPECT_EQ(d.IsEnabled(kPrefSetListWidgetID), c.enabled);
            // Read while the dialog is still open and before any choice, so the value can only
            // come from opening it.
            EXPECT_EQ(prefs->GetClassifiedSetIndex(), c.currentAfter);
            EXPECT_EQ(prefs->GetDisplaySetIndex(), 0) << "the display-ad set stays";
            EXPECT_FALSE(d.Has(kEditionListWidgetID));
            d.Press(host::kCancelButton_WidgetID);
        });
        // Counted after Cancel, so this also shows that cancelling sends no further preference
        // command.
        EXPECT_EQ(ModifyCommands(), c.commands);
    }
}

TEST_F(NRCImportDialogTest, ChoosingASetMakesItTheCurrentClassifiedSetAtOnce)
{
    // Two sets named Ads: the row of the classified set is that set, never the display-ad one.
    UseSets({{"Day", false}, {"Ads", true}, {"Ads", false}}, 1, 0);
    CommandHistory::Clear();
    EXPECT_EQ(Import([&](DialogView& d) {
                  // Row 1 is the second classified set, which is index 2 in the whole list because
                  // the display set sits between the two.
                  ASSERT_TRUE(d.Select(kPrefSetListWidgetID, 1));
                  // One command came from opening the dialog and one from this selection.
                  EXPECT_EQ(ModifyCommands(), 2);
                  EXPECT_EQ(prefs->GetClassifiedSetIndex(), 2);
                  EXPECT_EQ(prefs->GetDisplaySetIndex(), 1);
                  d.Press(host::kCancelButton_WidgetID);
              }),
              1);
    EXPECT_EQ(prefs->GetClassifiedSetIndex(), 2) << "Cancel keeps the choice";
}

TEST_F(NRCImportDialogTest, TheRangeOfPageNamesIsCheckedByTheRunningImport)
{
    struct Case {
        const char* what;
        bool range;
        const char* first;
        const char* last;
        bool valid;
        // For C2 to C3 these are 2 and 2: the range starts at the issue's page 2 and the new
        // document gets two pages.
        int16 firstPage, pages;  // of the issue; the new document's pages
        const char* refusal;
    };
    // The refusals differ by cause: a name that can't be found gives BAD FOLIO, while C3 to C1
    // names two existing pages in the wrong order and gets its own message.
    const Case cases[] = {
        {"the whole issue", false, "", "", true, 1, 4, ""},
        {"a range of page names", true, "C2", "C3", true, 2, 2, ""},
        {"one page", true, "C4", "C4", true, 4, 1, ""},
        {"names the issue lacks", true, "X1", "X2", false, 0, 0, "0x15a300BAD FOLIO"},
        {"a page beyond the issue last", true, "C2", "9", false, 0, 0, "0x15a300BAD FOLIO"},
        // Read as one text, "C2-Z9" would be page C2 alone.
        {"a last name the issue lacks", true, "C2", "Z9", false, 0, 0, "0x15a300BAD FOLIO"},
        {"typed backwards", true, "C3", "C1", false, 0, 0, "0x15a300kFirstPageAfterLast"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Alerts::Clear();
        const int32 result = Import([&](DialogView& d) {
            // The names of the first and last page are filled in from the start, though the fields
            // stay disabled until the range is chosen.
            EXPECT_EQ(Shown(d.Text(kFirstFolioWidgetID)), "C1");
            EXPECT_EQ(Shown(d.Text(kLastFolioWidgetID)), "C4");
            EXPECT_FALSE(d.IsEnabled(kFirstFolioWidgetID));
            if (c.range) {
                // State 2 is the chosen state of a radio button. Choosing it also enables the
                // fields and moves the focus to the first.
                ASSERT_TRUE(d.SetState(kPageRangeRadioWidgetID, 2));
                EXPECT_EQ(d.Focus(), kFirstFolioWidgetID);
                ASSERT_TRUE(d.SetText(kFirstFolioWidgetID, PMString(c.first)));
                ASSERT_TRUE(d.SetText(kLastFolioWidgetID, PMString(c.last)));
            }
            d.Press(host::kOKButtonWidgetID);
            EXPECT_EQ(d.IsOpen(), !c.valid);
            if (c.valid) {
                EXPECT_EQ(facade->IsAccepted(), 1);
                EXPECT_EQ(facade->GetAllPages(), c.range ? 0 : 1);
                if (!c.range) {
                    EXPECT_EQ(facade->GetFirstPage(), 1);
                }
                // The text is always first and last name joined by a hyphen, so a single page
                // reads C4-C4 and the whole issue C1-C4.
                EXPECT_EQ(Shown(facade->GetRangeText()), c.range ? std::string(c.first) + "-" + c.last : "C1-C4");
                return;
            }
            // Exactly one alert is expected, even for X1 to X2, where both names are unknown.
            EXPECT_EQ(ErrorKeys(), std::vector<std::string>{c.refusal});
            // The focus returns to the first field even when the last name is the wrong one, as in
            // C2 to Z9.
            EXPECT_EQ(d.Focus(), kFirstFolioWidgetID);
            EXPECT_EQ(facade->IsAccepted(), 0);
            // A refused OK leaves the dialog open, so the import ends only through this Cancel.
            d.Press(host::kCancelButton_WidgetID);
        });
        EXPECT_EQ(result, c.valid ? 0 : 1);
        if (c.valid) {
            EXPECT_EQ(facade->GetFirstPage(), c.firstPage);
            EXPECT_EQ(PageCount(doc), c.pages);
        }
        if (!c.valid) {
            EXPECT_EQ(Shown(facade->GetFirstFolio()), "") << "Cancel resets the range choices";
        }
        // A document left open would become the front document, and the next case would then meet
        // the mode question without an answer for it.
        host::CloseAllDocuments();
    }
}

TEST_F(NRCImportDialogTest, OKWritesTheChoicesOfEachModeIntoTheFacade)
{
    struct Case {
        const char* what;
        int16 mode;
        // This runs in the open dialog before OK; expect runs right after OK, still inside the
        // answerer, and so sees the facade before Import returns.
        std::function<void(DialogView&)> choose;
        std::function<void()> expect;
        int32 frontPagesAfter;
    };
    // The page counts follow from a front document of three pages and an issue of four. Inserting
    // gives 3 + 4 = 7. An overlay from page 2 covers pages 2 to 5, so the document grows to 5.
    // With the pages' own numbers it covers 1 to 4, which gives 4.
    const Case cases[] = {
        {"insert before page 2", 1,
         [](DialogView& d) {
             EXPECT_FALSE(d.IsVisible(kOverlayStartPageWidgetID));
             EXPECT_TRUE(d.Select(kInsertPositionWidgetID, 1));
             EXPECT_TRUE(d.SetText(kInsertPageWidgetID, PMString("2")));
         },
         [this] {
             EXPECT_EQ(facade->GetInsertPage(), 2);
             EXPECT_EQ(facade->GetInsertPosition(), 1);
             EXPECT_EQ(facade->GetAllPages(), 1);
         },
         7},
        {"overlay from page 2", 2,
         [](DialogView& d) {
             EXPECT_FALSE(d.IsVisible(kInsertPageWidgetID));
             EXPECT_TRUE(d.SetText(kOverlayStartPageWidgetID, PMString("2")));
         },
         [this] {
             EXPECT_EQ(facade->GetOverlayStartPage(), 2);
             EXPECT_EQ(facade->GetMatchPageNumbers(), 0);
         },
         5},
        // After the overlay from page 2: the pages' own numbers write start page 1.
        {"overlay keeping the pages' own numbers", 2,
         [](DialogView& d) {
             EXPECT_TRUE(d.SetState(kOverlayKeepNumbersWidgetID, 2));
             EXPECT_FALSE(d.IsEnabled(kOverlayStartPageWidgetID));
         },
         [this] {
             EXPECT_EQ(facade->GetMatchPageNumbers(), 1);
             EXPECT_EQ(facade->GetOverlayStartPage(), 1);
         },
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new three-page document, since the import before it changed the
        // page count.
        Front(3);
        EXPECT_EQ(Import(
                      [&](DialogView& d) {
                          c.choose(d);
                          ASSERT_TRUE(d.Press(host::kOKButtonWidgetID));
                          ASSERT_FALSE(d.IsOpen());
                          EXPECT_EQ(facade->IsAccepted(), 1);
                          c.expect();
                      },
                      c.mode),
                  0);
        EXPECT_EQ(PageCount(front), c.frontPagesAfter);
        host::CloseAllDocuments();
    }
}

TEST_F(NRCImportDialogTest, AnInvalidStartPageKeepsTheDialogOpenAndTheTargetUntouched)
{
    Front(3);
    EXPECT_EQ(Import(
                  [&](DialogView& d) {
                      // The front document has three pages, so 9 is no page an overlay can start
                      // on.
                      ASSERT_TRUE(d.SetText(kOverlayStartPageWidgetID, PMString("9")));
                      d.Press(host::kOKButtonWidgetID);
                      EXPECT_TRUE(d.IsOpen());
                      EXPECT_EQ(d.Focus(), kOverlayStartPageWidgetID);
                      EXPECT_EQ(facade->IsAccepted(), 0);
                      d.Press(host::kCancelButton_WidgetID);
                  },
                  2),
              1);
    // Neither the refused OK nor the Cancel after it added a page.
    EXPECT_EQ(PageCount(front), 3);
}

}  // namespace
