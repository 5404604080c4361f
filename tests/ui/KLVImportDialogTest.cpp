// The import dialog for display-ad layouts, driven as a person would through the host's
// dialog driver, in interactive imports of a real layout file by the import plug-in: the
// preference sets, editions and folios, the page range and its check by the running importer,
// each mode's texts, widgets and layout, and what OK and Cancel leave in the import facade.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/app/Alerts.h"
#include "host/app/ImportService.h"
#include "host/files/StreamUtil.h"
#include "tests/fixtures/KlvWriter.h"
#include "tests/host/DocTestSupport.h"
#include "tests/ui/UITestSupport.h"
#include "ui/bridge/IImportUIBridge.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {

using namespace plexaui;
using doctest::Get;
using host::DialogView;

// Feeds a layout built in memory to the import service and acts on the import dialog from inside a
// callback, while the import waits for it. The checks in the callback look at the widgets, the
// workspace preferences and the import facade; those after the call look at the result code and
// the page counts. An open front document brings up the mode question first, so a test opens one
// exactly when it passes a mode, and closes it before the next case. A refused OK leaves the
// dialog open, so such a callback has to press Cancel to let the import return. The last test
// checks the registration order of the plug-in's classes.
constexpr uint32 kDialog = 5002;

// A preference set to create. Its position in the list is its index in the workspace, where both
// kinds are counted; the dialog's rows count the display sets alone, so the two numbers can
// differ.
struct SetDef {
    const char* name;
    bool display;
};

std::string Shown(const PMString& s) { return s.GetUTF8String(); }

std::vector<std::string> Rows(const DialogView& d, WidgetID list)
{
    std::vector<std::string> out;
    for (const PMString& s : d.Items(list)) out.push_back(s.GetUTF8String());
    return out;
}

// Puts a known list of sets into the workspace preferences for each test and restores the earlier
// ones afterwards, since those preferences outlive a test.
class KLVImportDialogTest : public doctest::DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        host::DialogDriver::Clear();
        host::Alerts::Clear();
        prefs = uitest::WorkspacePrefs();
        ASSERT_TRUE(prefs);
        // This object serves only as a place to keep a copy of the preferences. It comes from the
        // modify command's class, which carries the same interface, and is not run as a command
        // here.
        saved = InterfacePtr<IKLVImportPrefs>(
            CreateObject2<IKLVImportPrefs>(plexa::kKLVModifyPrefsCmdBoss, plexa::IID_IKLVIMPORTPREFS));
        saved->CopyFrom(prefs);
        // One current display set is the starting point for tests that do not deal with sets.
        UseSets({{"Ads", true}}, 0);
    }
    void TearDown() override
    {
        host::DialogDriver::Clear();
        host::Alerts::Clear();
        // Restored while the document test's own set-up is still in place, before the base class
        // tears it down.
        prefs->CopyFrom(saved);
        DocTest::TearDown();
    }

    // Replaces the whole list and writes straight to the preferences, without a command. The
    // current index is passed on as given, so a test can ask for one beyond the list or for -1.
    void UseSets(const std::vector<SetDef>& sets, int32 current)
    {
        prefs->Clear();
        for (const SetDef& s : sets) {
            const int32 at =
                prefs->AddNewPrefSet(s.display ? IKLVImportPrefs::kDisplayAdSet : IKLVImportPrefs::kClassifiedSet);
            prefs->GetSet(at)->SetName(PMString(s.name, PMString::kDontTranslateDuringCall));
        }
        prefs->SetDisplaySetIndex(current);
    }

    // The layout: edition North with pages N1 to N4, edition South with S1 to S3.
    static klvfix::Bytes Layout()
    {
        klvfix::Builder b;
        klvfix::Edition north, south;
        // The keys 1 and 2 are the values that the facade's edition is expected to have for the
        // first and second row.
        north.key = 1;
        north.name = "North";
        for (const char* f : {"N1", "N2", "N3", "N4"}) north.pages.push_back({klvfix::FolioRecord::Of(f), 0, {}});
        south.key = 2;
        south.name = "South";
        for (const char* f : {"S1", "S2", "S3"}) south.pages.push_back({klvfix::FolioRecord::Of(f), 0, {}});
        b.editions = {north, south};
        return b.Build();
    }

    // An open document of pageCount one-page spreads: the front document.
    UIDRef Front(int32 pageCount)
    {
        NewDocCmdValues v;
        v.pageCount = pageCount;
        front = doctest::NewDocument(v);
        return front;
    }

    // An interactive import of the layout; with a front document the mode question is
    // answered with the mode first. The dialog's answerer acts on dialog 5002.
    int32 Import(std::function<void(DialogView&)> dialog, int16 mode = -1)
    {
        // Indexed by the mode: 0 makes a new document, 1 inserts and 2 overlays. The default of -1
        // queues no answer to the mode question and fits an import without a front document. The
        // result is 0 for a finished import and 1 for a cancelled one.
        static const WidgetID kModeButtons[] = {kNewDocumentButtonWidgetID, kInsertPagesButtonWidgetID,
                                                kOverlayPagesButtonWidgetID};
        if (mode >= 0) {
            const WidgetID button = kModeButtons[mode];
            // The button is captured by value, because this answer runs after the block that
            // declares it has ended.
            host::DialogDriver::Push([button](DialogView& d) { EXPECT_TRUE(d.Press(button)); });
        }
        host::DialogDriver::Push([dialog](DialogView& d) {
            // A failed check leaves only this callback, so the test's own steps are not tried on
            // the wrong dialog.
            ASSERT_EQ(d.ResourceID(), kDialog);
            dialog(d);
        });
        // Only gives the stream a file name; the bytes come from Layout and not from this path.
        IDFile file{std::string("/layouts/Issue 7.klv")};
        InterfacePtr<IPMStream> s(StreamUtil::CreateMemoryStreamRead(Layout(), &file));
        // Cleared so that a cancelled import cannot leave the document of an earlier case here.
        doc = UIDRef();
        const int32 result = ImportService::ImportFromStream(s, &doc);
        EXPECT_EQ(host::DialogDriver::Pending(), 0) << "every dialog asked for was shown";
        // The error code is global and may stay set after a cancelled import, so it is reset
        // before the next case.
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        return result;
    }

    // Counts the commands recorded since the history was last cleared; a test clears it after its
    // own preparation.
    static int32 ModifyCommands()
    {
        int32 n = 0;
        for (const CommandRecord& r : CommandHistory::Records()) n += r.commandClass == plexa::kKLVModifyPrefsCmdBoss;
        return n;
    }
    // Takes error alerts only, so a warning or information shown by the import does not disturb
    // the comparison.
    static std::vector<std::string> AlertKeys()
    {
        std::vector<std::string> keys;
        for (const host::AlertRecord& r : host::Alerts::Shown())
            if (r.kind == CAlert::kError) keys.push_back(r.key);
        return keys;
    }
    static int32 PageCount(const UIDRef& document) { return int32(doctest::Pages(document).size()); }

    // The test and the import use the same facade, so a callback can read what the dialog has
    // written while the import still waits.
    Utils<IImportFacade> facade;
    InterfacePtr<IKLVImportPrefs> prefs, saved;
    // Import fills doc with the document it made or changed, and Front fills front.
    UIDRef doc, front;
};

TEST_F(KLVImportDialogTest, TheSetListShowsTheDisplaySetsAndCommitsTheCurrentOneByPosition)
{
    struct Case {
        const char* what;
        std::vector<SetDef> sets;
        int32 current;
        std::vector<std::string> rows;
        int32 selected;
        int32 currentAfter;  // the workspace's display-ad index once the dialog has opened
        int32 commands;
        bool enabled;
    };
    // In the first case the display sets have the indexes 0, 2 and 3, so current 3 is row 2. An
    // index of 7 matches nothing and falls back to row 0, which commits set 0. In the third case
    // row 0 stands for set 1; a search by name would find the classified set 0. With classified
    // sets only, there is nothing to select or commit and the index stays 0, yet the list stays
    // enabled; it is disabled only when the workspace has no sets.
    const Case cases[] = {
        {"mixed list, current 3", {{"Day", true}, {"Class", false}, {"Week", true}, {"Month", true}}, 3,
         {"Day", "Week", "Month"}, 2, 3, 1, true},
        {"current past the display rows", {{"Day", true}, {"Class", false}, {"Week", true}}, 7, {"Day", "Week"}, 0, 0,
         1, true},
        {"a classified set of the same name comes first", {{"Ads", false}, {"Ads", true}}, 1, {"Ads"}, 0, 1, 1, true},
        {"classified sets only", {{"Class", false}}, 0, {}, -1, 0, 0, true},
        {"no sets", {}, -1, {}, -1, -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseSets(c.sets, c.current);
        // Cleared after the sets are in place, so that only the dialog's own commands are counted.
        CommandHistory::Clear();
        Import([&](DialogView& d) {
            EXPECT_EQ(Rows(d, kPrefSetListWidgetID), c.rows);
            EXPECT_EQ(d.Selected(kPrefSetListWidgetID), c.selected);
            EXPECT_EQ(d.IsEnabled(kPrefSetListWidgetID), c.enabled);
            EXPECT_EQ(d.IsEnabled(kPrefSetLabelWidgetID), c.enabled);
            EXPECT_EQ(prefs->GetDisplaySetIndex(), c.currentAfter);
            d.Press(host::kCancelButton_WidgetID);
        });
        // Counted after Cancel, which therefore adds no command of its own.
        EXPECT_EQ(ModifyCommands(), c.commands);
    }
}

TEST_F(KLVImportDialogTest, ChoosingASetMakesItCurrentAtOnceAndCancelKeepsIt)
{
    // Two sets named Ads: the row of the display set is the display set, never the classified one.
    UseSets({{"Day", true}, {"Ads", false}, {"Ads", true}, {"Week", true}}, 0);
    CommandHistory::Clear();
    EXPECT_EQ(Import([&](DialogView& d) {
                  EXPECT_EQ(Rows(d, kPrefSetListWidgetID), (std::vector<std::string>{"Day", "Ads", "Week"}));
                  EXPECT_EQ(ModifyCommands(), 1) << "opening commits the shown set";
                  // Row 1 is the display set Ads, which has index 2 in the workspace because the
                  // classified set lies between it and Day.
                  ASSERT_TRUE(d.Select(kPrefSetListWidgetID, 1));
                  EXPECT_EQ(ModifyCommands(), 2) << "one command for the choice";
                  EXPECT_EQ(prefs->GetDisplaySetIndex(), 2);
                  d.Press(host::kCancelButton_WidgetID);
              }),
              1);
    // The choice was committed when it was made, so cancelling does not bring back set 0. The
    // classified sets, which the dialog does not list, are still there as well.
    EXPECT_EQ(prefs->GetDisplaySetIndex(), 2);
    EXPECT_EQ(prefs->GetCount(), 4);
    PMString name;
    prefs->GetSetName(2, name);
    EXPECT_EQ(Shown(name), "Ads");
}

TEST_F(KLVImportDialogTest, TheFolioFieldsFollowTheEditionAndOKImportsIt)
{
    EXPECT_EQ(Import([&](DialogView& d) {
                  EXPECT_EQ(Rows(d, kEditionListWidgetID), (std::vector<std::string>{"North", "South"}));
                  EXPECT_EQ(d.Selected(kEditionListWidgetID), 0);
                  EXPECT_EQ(Shown(d.Text(kFirstFolioWidgetID)), "N1");
                  EXPECT_EQ(Shown(d.Text(kLastFolioWidgetID)), "N4");
                  EXPECT_FALSE(d.IsEnabled(kFirstFolioWidgetID)) << "all pages: the fields wait";
                  EXPECT_EQ(facade->GetEdition(), 1);

                  // Choosing an edition rewrites both folio fields and the facade at once, before
                  // OK is pressed.
                  ASSERT_TRUE(d.Select(kEditionListWidgetID, 1));
                  EXPECT_EQ(facade->GetEdition(), 2);
                  EXPECT_EQ(Shown(d.Text(kFirstFolioWidgetID)), "S1");
                  EXPECT_EQ(Shown(d.Text(kLastFolioWidgetID)), "S3");
                  EXPECT_EQ(Shown(facade->GetLastFolio()), "S3");
                  EXPECT_TRUE(d.Press(host::kOKButtonWidgetID));
                  EXPECT_FALSE(d.IsOpen());
                  // The import still counts as one of all pages, although the facade also receives
                  // the range. The range text keeps the folios, while the page numbers are
                  // positions in the edition: S1 is 1 and S3 is 3.
                  EXPECT_EQ(facade->GetAllPages(), 1);
                  EXPECT_EQ(Shown(facade->GetRangeText()), "S1-S3");
                  EXPECT_EQ(facade->GetFirstPage(), 1);
                  EXPECT_EQ(facade->GetLastPage(), 3);
              }),
              0);
    EXPECT_EQ(PageCount(doc), 3) << "every page of the South edition";
}

TEST_F(KLVImportDialogTest, TheRangeIsCheckedByTheImporterBeforeTheDialogCloses)
{
    struct Case {
        const char* what;
        const char* first;
        const char* last;
        bool valid;
        int16 firstPage, lastPage;
    };
    // North has four pages, N1 to N4. N2 to N3 gives pages 2 and 3, so two pages are imported.
    // Plain page numbers work too, but 9 is beyond the edition. The zeros in the refused cases are
    // not compared with anything.
    const Case cases[] = {
        {"a range of the edition", "N2", "N3", true, 2, 3},
        {"by page numbers", "1", "2", true, 1, 2},
        {"folios the edition lacks", "X1", "X2", false, 0, 0},
        {"a page beyond the edition", "N2", "9", false, 0, 0},
        // Read as one text, "N2-Z9" would be page N2 alone.
        {"a last folio the edition lacks", "N2", "Z9", false, 0, 0},
        {"typed backwards", "N3", "N1", false, 0, 0},
    };
    // The message: a page the edition lacks, or the first page after the last.
    auto refusal = [](const Case& c) {
        return std::string(c.first) == "N3" ? "0x15a300kFirstPageAfterLast" : "0x15a300BAD FOLIO";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host::Alerts::Clear();
        const int32 result = Import([&](DialogView& d) {
            ASSERT_TRUE(d.SetState(kPageRangeRadioWidgetID, 2));
            // Choosing the range moves the focus to the first folio field, ready for typing.
            EXPECT_EQ(d.Focus(), kFirstFolioWidgetID);
            ASSERT_TRUE(d.SetText(kFirstFolioWidgetID, PMString(c.first)));
            ASSERT_TRUE(d.SetText(kLastFolioWidgetID, PMString(c.last)));
            d.Press(host::kOKButtonWidgetID);
            // The importer's check decides whether OK closes the dialog: an accepted range ends
            // it, a refused one leaves it open.
            EXPECT_EQ(d.IsOpen(), !c.valid);
            if (c.valid) {
                EXPECT_EQ(facade->IsAccepted(), 1);
                EXPECT_EQ(facade->GetAllPages(), 0);
                EXPECT_EQ(facade->GetFirstPage(), c.firstPage);
                EXPECT_EQ(facade->GetLastPage(), c.lastPage);
                // The range text is what was typed, joined by a hyphen: page numbers 1 and 2 give
                // "1-2", not their folios.
                EXPECT_EQ(Shown(facade->GetRangeText()), std::string(c.first) + "-" + c.last);
                // The dialog has already closed here, so the checks for a refused range and the
                // Cancel below do not apply.
                return;
            }
            EXPECT_EQ(AlertKeys(), std::vector<std::string>{refusal(c)});
            // After the alert the focus returns to the first folio, even when the last folio was
            // the wrong one.
            EXPECT_EQ(d.Focus(), kFirstFolioWidgetID);
            EXPECT_EQ(facade->IsAccepted(), 0);
            d.Press(host::kCancelButton_WidgetID);
        });
        EXPECT_EQ(result, c.valid ? 0 : 1);
        if (c.valid) {
            // Both ends count, so pages 2 to 3 make 3 - 2 + 1 = 2 pages.
            EXPECT_EQ(PageCount(doc), c.lastPage - c.firstPage + 1);
            EXPECT_TRUE(AlertKeys().empty());
        }
        // An accepted import leaves its document open. With a front document the next case would
        // meet the mode question, for which it has queued no answer.
        host::CloseAllDocuments();
    }
}

TEST_F(KLVImportDialogTest, EachModeHasItsTextsWidgetsAndLayout)
{
    // Widgets grouped by the modes that show them: overlay only, insert only, both of these, and
    // all three. The box for starting on a left page is checked separately, as it belongs to the
    // new-document mode.
    const std::vector<WidgetID> overlayOnly = {kOverlayNumberingClusterWidgetID, kOverlayNumberingLabelWidgetID,
                                               kOverlayStartPageWidgetID, kOverlayNoteWidgetID, kOverlayNote2WidgetID};
    const std::vector<WidgetID> insertOnly = {kInsertPageLabelWidgetID, kInsertPageWidgetID, kInsertLabelWidgetID,
                                              kInsertPositionWidgetID};
    const std::vector<WidgetID> masters = {kMasterLabelWidgetID, kMasterListWidgetID};
    const std::vector<WidgetID> always = {kEditionLabelWidgetID, kPageRangeLabelWidgetID, kPageRangeClusterWidgetID,
                                          kAllPagesRadioWidgetID, kPageRangeRadioWidgetID, kEditionListWidgetID,
                                          kPrefSetListWidgetID, kFirstFolioWidgetID, kLastFolioWidgetID};
    struct Case {
        int16 mode;
        const char* all;
        const char* range;
        const char* heading;
        PMReal folioLeft;           // R + 2
        PMReal masterTop, masterBottom;  // 0: as the resource has them
    };
    // The left edge of the folio fields differs with the mode, and so do the texts of the two
    // radio buttons. The master widgets move as well: their top is 90 for an insert and 117 for an
    // overlay, and they stay 20 high.
    const Case cases[] = {
        {0, "All\t", "Pages:", "New Document", 116, 0, 0},
        {1, "Insert all pages", "Insert pages:", "Insert Pages into the Document", 117, 90, 110},
        {2, "Overlay all pages", "Overlay pages:", "Overlay the Document's Pages", 128, 117, 137},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Opened in all three modes, since the mode question that Import answers appears only with
        // a front document.
        Front(3);
        Import(
            [&](DialogView& d) {
                EXPECT_EQ(Shown(d.Text(kAllPagesRadioWidgetID)), c.all);
                EXPECT_EQ(Shown(d.Text(kPageRangeRadioWidgetID)), c.range);
                EXPECT_EQ(Shown(d.Text(kModeHeadingWidgetID)), c.heading);
                for (WidgetID w : overlayOnly) EXPECT_EQ(d.IsVisible(w), c.mode == 2) << std::hex << w.Get();
                for (WidgetID w : insertOnly) EXPECT_EQ(d.IsVisible(w), c.mode == 1) << std::hex << w.Get();
                for (WidgetID w : masters) EXPECT_EQ(d.IsVisible(w), c.mode != 0) << std::hex << w.Get();
                for (WidgetID w : always) EXPECT_TRUE(d.IsVisible(w)) << std::hex << w.Get();
                EXPECT_EQ(d.IsVisible(kStartOnLeftWidgetID), c.mode == 0);

                // The folio fields and the text between them, 40, 20 and 40 points wide, 10 apart.
                const PMRect first = d.Frame(kFirstFolioWidgetID), to = d.Frame(kFolioToWidgetID),
                             last = d.Frame(kLastFolioWidgetID);
                // For a new document the first field runs from 116 to 156, the text between from
                // 166 to 186 and the last field from 196 to 236. The other modes shift the whole
                // row.
                EXPECT_EQ(first.Left(), c.folioLeft);
                EXPECT_EQ(first.Right(), c.folioLeft + 40);
                EXPECT_EQ(to.Left(), first.Right() + 10);
                EXPECT_EQ(to.Right(), first.Right() + 30);
                EXPECT_EQ(last.Left(), to.Right() + 10);
                EXPECT_EQ(last.Right(), to.Right() + 50);
                EXPECT_EQ(first.Top(), 142) << "tops stay";
                // A zero marks the new-document mode, in which the master widgets are hidden and
                // keep the place the resource gives them.
                if (c.masterTop != 0) {
                    for (WidgetID w : masters) {
                        EXPECT_EQ(d.Frame(w).Top(), c.masterTop);
                        EXPECT_EQ(d.Frame(w).Bottom(), c.masterBottom);
                    }
                    if (c.mode == 1) {
                        // Ties the master row to the widget above it: the insert page label ends
                        // at 80, and 10 points below it the row starts at 90.
                        EXPECT_EQ(c.masterTop, d.Frame(kInsertPageLabelWidgetID).Bottom() + 10);
                    }
                    // The front document's masters after "[None]"; its page count as the insert page.
                    InterfacePtr<IMasterSpreadList> list = Get<IMasterSpreadList>(front);
                    ASSERT_TRUE(list);
                    // Row 0 stands for no master, so master number i of the document is in row i +
                    // 1.
                    std::vector<std::string> rows{"[None]"};
                    for (int32 i = 0; i < list->GetMasterSpreadCount(); ++i) {
                        const UIDRef master(front.GetDataBase(), list->GetNthMasterSpreadUID(i));
                        rows.push_back(Shown(Get<ISpread>(master)->GetName()));
                    }
                    EXPECT_EQ(Rows(d, kMasterListWidgetID), rows);
                    EXPECT_EQ(d.Selected(kMasterListWidgetID), 0);
                    EXPECT_EQ(Shown(d.Text(kInsertPageWidgetID)), "3");
                } else {
                    EXPECT_EQ(d.Frame(kMasterListWidgetID).Top(), 90);
                }
                d.Press(host::kCancelButton_WidgetID);
            },
            c.mode);
        // Each case opens its own front document, so the last one must not stay in front.
        host::CloseAllDocuments();
    }
}

TEST_F(KLVImportDialogTest, OKWritesTheChoicesOfEachModeIntoTheFacade)
{
    // A case makes its choices while the dialog is open. Its expectations run after OK has closed
    // the dialog but still inside the callback, so they read the facade before the import has
    // returned.
    struct Case {
        const char* what;
        int16 mode;
        std::function<void(DialogView&)> choose;
        std::function<void()> expect;
        int32 frontPagesAfter;  // -1: a new document of the range's pages
        int32 newPages;
    };
    // The front document has three pages and North four. Inserting all gives 3 + 4 = 7. Overlaying
    // from page 2 covers pages 2 to 5, so two pages are added and the document has 5. Keeping the
    // layout's numbers covers pages 1 to 4 and gives 4. The new document receives only N1 and N2.
    const Case cases[] = {
        {"new document, a range starting on a left page", 0,
         [](DialogView& d) {
             EXPECT_FALSE(d.IsEnabled(kStartOnLeftWidgetID)) << "only for a range";
             d.SetState(kPageRangeRadioWidgetID, 2);
             EXPECT_TRUE(d.SetState(kStartOnLeftWidgetID, 2));
             d.SetText(kFirstFolioWidgetID, PMString("N1"));
             d.SetText(kLastFolioWidgetID, PMString("N2"));
         },
         [this] {
             EXPECT_EQ(facade->GetAllPages(), 0);
             EXPECT_EQ(facade->GetStartOnLeftPage(), 1);
             EXPECT_EQ(facade->GetMatchPageNumbers(), 0);
         },
         -1, 2},
        {"insert before page 2 on the first master", 1,
         [](DialogView& d) {
             EXPECT_TRUE(d.Select(kInsertPositionWidgetID, 1));
             EXPECT_TRUE(d.SetText(kInsertPageWidgetID, PMString("2")));
             EXPECT_TRUE(d.Select(kMasterListWidgetID, 1));
         },
         [this] {
             EXPECT_EQ(facade->GetInsertPage(), 2);
             EXPECT_EQ(facade->GetInsertPosition(), 1);
             // Row 1 is the first master after "[None]", so the index in the facade is the row
             // number and 0 means no master.
             EXPECT_EQ(facade->GetMasterIndex(), 1);
             EXPECT_EQ(facade->GetAllPages(), 1);
         },
         7, 0},
        {"overlay from page 2", 2,
         [](DialogView& d) {
             EXPECT_TRUE(d.IsEnabled(kOverlayStartPageWidgetID));
             EXPECT_TRUE(d.SetText(kOverlayStartPageWidgetID, PMString("2")));
         },
         [this] {
             EXPECT_EQ(facade->GetOverlayStartPage(), 2);
             EXPECT_EQ(facade->GetMatchPageNumbers(), 0);
             EXPECT_EQ(facade->GetMasterIndex(), 0);
         },
         5, 0},
        {"overlay keeping the layout's numbers", 2,
         [](DialogView& d) {
             EXPECT_TRUE(d.SetState(kOverlayKeepNumbersWidgetID, 2));
             // With the layout's own numbers the start page has no use, so its field is disabled.
             EXPECT_FALSE(d.IsEnabled(kOverlayStartPageWidgetID));
         },
         [this] {
             EXPECT_EQ(facade->GetMatchPageNumbers(), 1);
             EXPECT_EQ(facade->GetOverlayStartPage(), 1) << "as the importer set it";
         },
         4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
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
        if (c.frontPagesAfter < 0) {
            // A new document is recognised by its database, which differs from that of the front
            // document.
            EXPECT_NE(doc.GetDataBase(), front.GetDataBase());
            EXPECT_EQ(PageCount(doc), c.newPages);
        } else {
            EXPECT_EQ(PageCount(front), c.frontPagesAfter);
        }
        host::CloseAllDocuments();
    }
}

// The page typed is checked when OK is pressed. A refusal shows one alert, puts the focus on the
// field at fault and leaves the facade not accepted.
TEST_F(KLVImportDialogTest, AnInvalidStartOrInsertPageKeepsTheDialogOpenOnItsField)
{
    struct Case {
        const char* what;
        int16 mode;
        WidgetID field;
        const char* typed;
        const char* error;
    };
    // The document has three pages, so 0 and 9 lie on either side of the valid range 1 to 3, and
    // "two" cannot be read as a number.
    const Case cases[] = {
        {"overlay start page 0", 2, kOverlayStartPageWidgetID, "0",
         "Enter a page of the document to start the overlay at."},
        {"overlay start page beyond the document", 2, kOverlayStartPageWidgetID, "9",
         "Enter a page of the document to start the overlay at."},
        {"insert page that is no number", 1, kInsertPageWidgetID, "two", "Enter a page of the document to insert at."},
        {"insert page 0", 1, kInsertPageWidgetID, "0", "Enter a page of the document to insert at."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Front(3);
        // Emptied for each case, because exactly one alert is expected from the OK below.
        host::Alerts::Clear();
        EXPECT_EQ(Import(
                      [&](DialogView& d) {
                          ASSERT_TRUE(d.SetText(c.field, PMString(c.typed)));
                          d.Press(host::kOKButtonWidgetID);
                          EXPECT_TRUE(d.IsOpen());
                          EXPECT_EQ(d.Focus(), c.field);
                          ASSERT_EQ(host::Alerts::Shown().size(), 1u);
                          EXPECT_EQ(host::Alerts::Shown()[0].message, c.error);
                          EXPECT_EQ(facade->IsAccepted(), 0);
                          // The dialog is still open after the refusal, and only this press lets
                          // the import return, with result 1.
                          d.Press(host::kCancelButton_WidgetID);
                      },
                      c.mode),
                  1);
        // The front document still has its three pages, so nothing was inserted or overlaid.
        EXPECT_EQ(PageCount(front), 3);
        host::CloseAllDocuments();
    }
}

TEST_F(KLVImportDialogTest, TheReferencePageStaysWithinTheFrontDocument)
{
    Front(12);
    Import(
        [&](DialogView& d) {
            EXPECT_TRUE(d.IsEnabled(kInsertPageWidgetID));
            // A page above the document's last is brought down to it as soon as it is entered: 40
            // becomes 12 without OK and without an alert.
            d.SetText(kInsertPageWidgetID, PMString("40"));
            EXPECT_EQ(Shown(d.Text(kInsertPageWidgetID)), "12");
            for (int32 row : {2, 3}) {
                d.Select(kInsertPositionWidgetID, row);
                EXPECT_FALSE(d.IsEnabled(kInsertPageWidgetID)) << "start and end need no page";
            }
            // Going back to a position that refers to a page enables the field again.
            d.Select(kInsertPositionWidgetID, 1);
            EXPECT_TRUE(d.IsEnabled(kInsertPageWidgetID));
            d.Press(host::kCancelButton_WidgetID);
        },
        1);
    // The twelve-page document is closed, so that the one-page document opened next is the front
    // document that the dialog measures.
    host::CloseAllDocuments();

    Front(1);
    Import(
        [&](DialogView& d) {
            // Row 0 comes again at the end, to show that returning to it from the other positions
            // does not enable the field either.
            for (int32 row : {0, 1, 2, 3, 0}) {
                d.Select(kInsertPositionWidgetID, row);
                EXPECT_FALSE(d.IsEnabled(kInsertPageWidgetID)) << "a one-page document: row " << row;
            }
            d.Press(host::kCancelButton_WidgetID);
        },
        1);
}

TEST_F(KLVImportDialogTest, CancelResetsTheRangeChoices)
{
    // Set before the import, so that the zero expected at the end cannot simply be a value that
    // was never touched.
    facade->SetStartOnLeftPage(1);
    EXPECT_EQ(Import([&](DialogView& d) {
                  d.SetState(kPageRangeRadioWidgetID, 2);
                  d.SetState(kStartOnLeftWidgetID, 2);
                  d.SetText(kFirstFolioWidgetID, PMString("N2"));
                  d.Press(host::kCancelButton_WidgetID);
                  EXPECT_FALSE(d.IsOpen());
              }),
              1);
    // Cancel does more than withhold acceptance. The page numbers go back to 0 and both folios are
    // emptied, although N2 had been typed and the edition had filled in the fields.
    EXPECT_EQ(facade->IsAccepted(), 0);
    EXPECT_EQ(facade->GetFirstPage(), 0);
    EXPECT_EQ(facade->GetLastPage(), 0);
    EXPECT_EQ(facade->GetStartOnLeftPage(), 0);
    EXPECT_EQ(facade->GetMatchPageNumbers(), 0);
    EXPECT_TRUE(facade->GetFirstFolio().IsEmpty());
    EXPECT_TRUE(facade->GetLastFolio().IsEmpty());
}

TEST_F(KLVImportDialogTest, WithoutARunningImporterTheRangeIsRefused)
{
    // The bridge is called directly, with no import running and a null importer.
    InterfacePtr<IImportUIBridge> bridge(GetExecutionContextSession(), IImportUIBridge::kDefaultIID);
    ASSERT_TRUE(bridge);
    // With no importer there is no edition to supply folios, so they are put into the facade by
    // hand.
    facade->SetFirstFolio(PMString("A1", PMString::kDontTranslateDuringCall));
    facade->SetLastFolio(PMString("A4", PMString::kDontTranslateDuringCall));
    host::DialogDriver::Push([&](DialogView& d) {
        EXPECT_EQ(Shown(d.Text(kFirstFolioWidgetID)), "A1") << "the facade's folios as they are";
        // Without an importer the range cannot be checked. OK is refused with the same alert as
        // for a wrong folio, and the dialog stays open.
        d.Press(host::kOKButtonWidgetID);
        EXPECT_TRUE(d.IsOpen());
        EXPECT_EQ(AlertKeys(), std::vector<std::string>{"0x15a300BAD FOLIO"});
        d.Press(host::kCancelButton_WidgetID);
    });
    InterfacePtr<IKLVPrefSet> set;
    const int16 displayAd = 1;
    // The bridge answers 2 for a cancelled dialog, where the import service returns 1. The
    // caller's empty set stays empty.
    EXPECT_EQ(bridge->DoImportDialog(set, nullptr, &displayAd), 2);
    EXPECT_FALSE(set);
}

// The plug-in registers its classes in a fixed order: the dialog's controller and observer,
// the mode question's and the warning dialog's classes, and the bridge last.
TEST(KLVImportDialogRegistration, TheControllerAndObserverComeInTheirPlace)
{
    std::vector<int32> order;  // the list holds the last registered first
    // Each entry is put in at the front, which turns the list round into the order of
    // registration.
    for (const ImplementationEntry* e = *PlexaUIEntryList(); e; e = e->next)
        order.insert(order.begin(), e->implementationID);
    // An ID that is not registered gives the size of the list, one past the last position.
    auto at = [&](ImplementationID id) {
        return std::find(order.begin(), order.end(), int32(id.Get())) - order.begin();
    };
    const ImplementationID expected[] = {kKLVImportDialogControllerImpl, kKLVImportDialogObserverImpl,
                                         kImportAlertDlgObserverImpl, kWarningDlgControllerImpl,
                                         kWarningDlgObserverImpl, kImportUIBridgeImpl};
    for (size_t i = 0; i < std::size(expected); ++i) {
        // Checked before the order, because a missing class would get the highest position and
        // could seem to come after its neighbour.
        ASSERT_LT(at(expected[i]), std::ptrdiff_t(order.size())) << std::hex << expected[i].Get();
        if (i > 0) {
            // Compares neighbours only, so other classes may be registered between the ones named
            // here.
            EXPECT_LT(at(expected[i - 1]), at(expected[i])) << std::hex << expected[i].Get();
        }
    }
}

}  // namespace
