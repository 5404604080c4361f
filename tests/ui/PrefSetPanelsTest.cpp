// The five panels of the preference-set tab dialog, driven as a person would through the
// Preferences dialog: values in and out, what each kind of set shows, the enabling rules,
// the questions and their answers, the choosers, OK and Cancel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/facade/IImportFacade.h"
#include "core/prefs/CKLVFieldInfo.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/objmodel/ObjectModel.h"
#include <unistd.h>
#include "host/app/Alerts.h"
#include "host/app/DisplayPrefs.h"
#include "host/document/Documents.h"
#include "host/document/TextFilter.h"
#include "host/sdk/SDKFileOpenChooser.h"
#include "host/ui/PreferencesDialog.h"
#include "tests/fixtures/KlvWriter.h"
#include "tests/ui/UITestSupport.h"
#include "ui/registry/PlexaUIIDs.h"

namespace {

using namespace plexaui;
using host::DialogView;

// The tab dialog's panel list, in the order of its drop-down 0x15A300.
enum Tab { kInfoBoxTab, kGeneralTab, kImportTab, kItemTab, kLayersTab };
constexpr WidgetID kTabs{0x15A300};
constexpr WidgetID kMarginFrames{0x15A31C}, kGroup{0x15A33D}, kAdUse{0x15A38D}, kAdPost1{0x15A38E},
    kInfoboxUse{0x15A396}, kEditorialUse{0x15A390}, kEditorialPost1{0x15A391}, kUseStyle{0x15A39F},
    kOwnSettings{0x15A39E}, kFitting{0x15A324}, kDisplay{0x15A323}, kStyleList{0x15A39D}, kTextFilter{0x15A363},
    kDepth{0x15A349}, kImportView{0x15A382}, kFolderButton{0x15A383}, kFolder{0x15A384}, kLoadFields{0x15A338};

// Marked as not to be translated, so names and typed values are stored and compared as written.
// Tests that want the translated text build the string from its key and call Translate.
PMString Text(const char* s) { return PMString(s, PMString::kDontTranslateDuringCall); }

// Rows are returned as UTF-8 in the order of the list, so an index into the result is also the
// index that Select takes.
std::vector<std::string> Rows(const DialogView& d, WidgetID list)
{
    std::vector<std::string> rows;
    for (const PMString& r : d.Items(list)) rows.push_back(r.GetUTF8String());
    return rows;
}

// Chooses the drop-down's row of this text, as a person picks it by what it says.
bool Choose(DialogView& d, WidgetID list, const std::string& text)
{
    // The first row with this text wins, so a text that stands in the list twice can only pick its
    // first row.
    const std::vector<std::string> rows = Rows(d, list);
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == text) return d.Select(list, int32(i));
    // This failure is not fatal: the dialog script goes on and the dialog still gets closed.
    // Callers wrap the call in EXPECT_TRUE so the step that failed shows as well.
    ADD_FAILURE() << "no row \"" << text << "\"";
    return false;
}

// Runs against the live preferences of the workspace, replaced for the test by two fresh sets and
// put back afterwards. Tests store values through Set, run the dialogs through Edit and then read
// the sets again. Row 0 is the display-ad set and row 1 the classified set.
class PrefSetPanelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The queued answers are shared by the whole program; one left over from an earlier test
        // would answer the wrong dialog.
        host::DialogDriver::Clear();
        host::Alerts::Clear();
        host::FileChooserAnswers::Clear();
        prefs = uitest::WorkspacePrefs();
        // A second preferences object serves as the backup. The copy has to be taken before Clear,
        // which empties the live object.
        saved.reset(CreateObject2<IKLVImportPrefs>(plexa::kKLVModifyPrefsCmdBoss, plexa::IID_IKLVIMPORTPREFS));
        saved->CopyFrom(prefs);
        prefs->Clear();
        // The order fixes the rows that the tests pass to Set and Edit.
        prefs->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet);
        prefs->AddNewPrefSet(IKLVImportPrefs::kClassifiedSet);
        prefs->GetSet(0)->SetName(Text("Ads"));
        prefs->GetSet(1)->SetName(Text("Small Ads"));
    }
    void TearDown() override
    {
        host::DialogDriver::Clear();
        host::Alerts::Clear();
        host::FileChooserAnswers::Clear();
        // Copies the saved sets over whatever the test left, so later tests find the workspace as
        // it was.
        prefs->CopyFrom(saved);
    }
    // Edits the set at row in the tab dialog; OK or Cancel there and OK in the Preferences dialog.
    void Edit(int32 row, const host::DialogAnswerer& act, bool ok = true)
    {
        // Both scripts are queued before any dialog opens, and they are taken in the order pushed:
        // this one by the Preferences dialog, the next by the tab dialog that its Edit button
        // opens. The OK press here follows once the tab dialog has closed, so it is sent even when
        // that one was cancelled.
        host::DialogDriver::Push([row](DialogView& d) {
            d.SelectRows(kPrefSetListBoxWidgetID, {row});
            d.Press(kEditSetButtonWidgetID);
            d.Press(host::kOKButtonWidgetID);
        });
        // Capturing act by reference is enough, because the dialogs run and close before Edit
        // returns. An ASSERT that fails inside act leaves only act, so the button below is still
        // pressed.
        host::DialogDriver::Push([&act, ok](DialogView& d) {
            act(d);
            // The script may have closed the dialog itself, in which case there is no button left
            // to press.
            if (d.IsOpen()) d.Press(ok ? host::kOKButtonWidgetID : host::kCancelButton_WidgetID);
        });
        ASSERT_TRUE(host::ui::OpenPreferencesDialog(kPrefsPanelWidgetID));
        // Zero proves that both scripts ran; if the Edit button had opened nothing, the second
        // would still be waiting.
        EXPECT_EQ(host::DialogDriver::Pending(), 0);
    }
    IKLVPrefSet* Set(int32 row) { return prefs->GetSet(row); }

    InterfacePtr<IKLVImportPrefs> prefs, saved;
};

TEST_F(PrefSetPanelsTest, ValuesGoInAndComeOutOnOK)
{
    Set(0)->SetMarginTextFrames(kTrue);
    Set(0)->SetUseAdLayer(kTrue);
    Set(0)->SetImageFitting(3);
    Set(0)->SetCompositeFolder(Text("/srv/pages"));
    Set(0)->SetTextFilter(Text("Custom Filter"));  // hidden for a display-ad set: kept
    Set(0)->SetWDXMode(1);                          // hidden without the companion: kept
    Set(0)->SetObjectStyleName(Text("Framed"));     // a name the style list lacks: kept
    Set(0)->SetInfoBoxStyle(Text("Info"));          // no document, no such style: kept
    Edit(0, [](DialogView& d) {
        // The tab is chosen before its widgets are used, since widgets on a hidden panel refuse
        // changes.
        ASSERT_TRUE(d.Select(kTabs, kGeneralTab));
        // A check box reports 2 for on and 0 for off, and SetState takes the same values.
        EXPECT_EQ(d.State(kMarginFrames), 2);
        EXPECT_TRUE(d.SetState(kMarginFrames, 0));
        ASSERT_TRUE(d.Select(kTabs, kItemTab));
        EXPECT_EQ(d.Selected(kFitting), 3);
        EXPECT_TRUE(d.Select(kFitting, 1));
        ASSERT_TRUE(d.Select(kTabs, kLayersTab));
        EXPECT_EQ(d.State(kAdUse), 2);
        // The widgets beside a layer's check follow that check: the ad layer is stored as used, so
        // its widget starts enabled, while the editorial one comes alive only after its check is
        // set below.
        EXPECT_TRUE(d.IsEnabled(kAdPost1));
        EXPECT_FALSE(d.IsEnabled(kEditorialPost1));
        EXPECT_TRUE(d.SetState(kEditorialUse, 2));
        EXPECT_TRUE(d.IsEnabled(kEditorialPost1));
        ASSERT_TRUE(d.Select(kTabs, kImportTab));
        EXPECT_EQ(d.Text(kFolder).GetUTF8String(), "/srv/pages");
        ASSERT_TRUE(d.Select(kTabs, kInfoBoxTab));
        EXPECT_EQ(d.State(kParaStyleCheckWidgetID), 2);
        ASSERT_EQ(d.Items(kParaStyleListWidgetID).size(), 1u) << "no styles: only the stored name's own row";
        EXPECT_EQ(d.Items(kParaStyleListWidgetID)[0].GetUTF8String(), "Info (not available here)");
        // No vertical alignment is stored, so its check is off and its list empty. Turning the
        // check on fills the list with three rows and selects the first, which OK then stores as
        // 0.
        EXPECT_EQ(d.State(kVertAlignCheckWidgetID), 0);
        EXPECT_TRUE(d.Items(kVertAlignListWidgetID).empty());
        EXPECT_TRUE(d.SetState(kVertAlignCheckWidgetID, 2));
        EXPECT_EQ(d.Items(kVertAlignListWidgetID).size(), 3u);
        EXPECT_EQ(d.Selected(kVertAlignListWidgetID), 0);
    });
    EXPECT_FALSE(Set(0)->GetMarginTextFrames());
    EXPECT_EQ(Set(0)->GetImageFitting(), 1);
    EXPECT_TRUE(Set(0)->GetUseEditorialLayer());
    EXPECT_TRUE(Set(0)->GetUseAdLayer());
    EXPECT_EQ(Set(0)->GetInfoBoxVertAlign(), 0);
    // The horizontal check was not touched, so -1, meaning no alignment chosen, stays; the
    // vertical one above went from unset to row 0.
    EXPECT_EQ(Set(0)->GetInfoBoxHorzAlign(), -1);
    EXPECT_EQ(Set(0)->GetCompositeFolder().GetUTF8String(), "/srv/pages");
    EXPECT_EQ(Set(0)->GetTextFilter().GetUTF8String(), "Custom Filter");
    EXPECT_EQ(Set(0)->GetWDXMode(), 1);
    EXPECT_EQ(Set(0)->GetObjectStyleName().GetUTF8String(), "Framed") << "a list entry nobody chose is not stored";
    EXPECT_EQ(Set(0)->GetInfoBoxStyle().GetUTF8String(), "Info");

    // Cancel after changes leaves the set as it is.
    Edit(
        0,
        [](DialogView& d) {
            d.Select(kTabs, kGeneralTab);
            d.SetState(kMarginFrames, 2);
        },
        false);
    // The first edit left this value off and the cancelled one switched the check on, so a true
    // value here would mean that Cancel had written the panel.
    EXPECT_FALSE(Set(0)->GetMarginTextFrames());
}

TEST_F(PrefSetPanelsTest, ItemRowsSayWhatTheStoredValueDoes)
{
    // Fitting: kinds 0 and 2 run one operation; display: the host's levels 0, 1, 2, then the
    // host's own setting.
    const std::vector<std::string> fitting = {"Fit content proportionally", "Fill frame proportionally",
                                              "Fit content proportionally", "Fit frame to content",
                                              "Fit content to frame"};
    // The row number is the stored value, so the order of this list is part of what is checked.
    const std::vector<std::string> display = {"High resolution", "Typical", "Fast", "As the host sets it"};
    struct Case {
        const char* fitRow;
        int16 fitting;
        const char* displayRow;
        int16 imageDisplay;
    };
    // Only texts that occur once are chosen. "Fit content proportionally" names both row 0 and row
    // 2, so choosing it by text could not tell the two stored values apart.
    for (const Case& c : {Case{"Fill frame proportionally", 1, "Fast", 2}, Case{"Fit frame to content", 3, "High resolution", 0},
                          Case{"Fit content to frame", 4, "Typical", 1}}) {
        // Names the case in every failure message raised inside the dialog script.
        SCOPED_TRACE(c.fitRow);
        Edit(0, [&](DialogView& d) {
            ASSERT_TRUE(d.Select(kTabs, kItemTab));
            EXPECT_EQ(Rows(d, kFitting), fitting);
            EXPECT_EQ(Rows(d, kDisplay), display);
            EXPECT_TRUE(Choose(d, kFitting, c.fitRow));
            EXPECT_TRUE(Choose(d, kDisplay, c.displayRow));
        });
        EXPECT_EQ(Set(0)->GetImageFitting(), c.fitting);
        EXPECT_EQ(Set(0)->GetImageDisplay(), c.imageDisplay);
    }
    // A stored kind shows the row that names what it does.
    Set(0)->SetImageFitting(0);
    // Both values differ from those the last case left, 4 and 1, so the rows shown below must come
    // from what is stored here.
    Set(0)->SetImageDisplay(2);
    Edit(0, [](DialogView& d) {
        ASSERT_TRUE(d.Select(kTabs, kItemTab));
        EXPECT_EQ(d.Items(kFitting)[size_t(d.Selected(kFitting))].GetUTF8String(), "Fit content proportionally");
        EXPECT_EQ(d.Items(kDisplay)[size_t(d.Selected(kDisplay))].GetUTF8String(), "Fast");
    });
}

// The host's display level that each image display row passes (the value is the level) draws
// as the row says: high resolution draws images in full, fast as grey boxes.
TEST_F(PrefSetPanelsTest, EachImageDisplayRowPassesTheLevelItNames)
{
    InterfacePtr<IDisplayPerformancePrefs> levels(QuerySessionPreferences<IDisplayPerformancePrefs>());
    ASSERT_TRUE(levels);
    struct Case {
        const char* row;
        int16 raster;  // 0 grey box, 1 proxy, 2 full resolution
        bool16 antialiasing;
    };
    // The index in this table is the level itself, so the rows must stand in the order of levels 0
    // to 2.
    const Case cases[] = {{"High resolution", 2, kTrue}, {"Typical", 1, kTrue}, {"Fast", 0, kFalse}};
    Edit(0, [&](DialogView& d) {
        ASSERT_TRUE(d.Select(kTabs, kItemTab));
        const std::vector<std::string> rows = Rows(d, kDisplay);
        // Has to stop the script here: the loop below indexes three rows without checking again.
        ASSERT_GE(rows.size(), 3u);
        // One number serves as row, as level and as case: value 2 must be the row "Fast", the
        // level with grey boxes and the case with raster 0.
        for (int32 value = 0; value < 3; ++value) {
            SCOPED_TRACE(rows[size_t(value)]);
            DisplaySettings s;
            ASSERT_TRUE(levels->GetSettingsForLevel(value, &s));
            EXPECT_EQ(rows[size_t(value)], cases[value].row);
            EXPECT_EQ(s.rasterImages, cases[value].raster);
            // Vector graphics use the same scale as raster images, and each level sets both alike.
            EXPECT_EQ(s.vectorGraphics, cases[value].raster);
            EXPECT_EQ(s.antialiasing, cases[value].antialiasing);
        }
    }, false);
}

// A stored name that its list lacks shows as a row of its own, selected: OK keeps it; choosing
// another row stores that row's text.
TEST_F(PrefSetPanelsTest, AStoredNameTheListLacksShowsAsItsOwnRow)
{
    // The suffix is for display only. OK must store the plain name, which the checks after this
    // edit confirm.
    const std::string missing = " (not available here)";
    Set(1)->SetTextFilter(Text("Some Other Filter"));
    Set(1)->SetInfoBoxStyle(Text("Info"));
    Set(1)->SetObjectStyleName(Text("Framed"));
    // Without the tagged-text filter the list has two rows of its own, so the stored name's row is
    // the third, at index 2.
    host::SetTextFilterInstalled(false);
    Edit(1, [&](DialogView& d) {
        d.Select(kTabs, kImportTab);
        const std::vector<std::string> rows = Rows(d, kTextFilter);
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[2], "Some Other Filter" + missing);
        EXPECT_EQ(d.Selected(kTextFilter), 2);
        d.Select(kTabs, kInfoBoxTab);
        const std::vector<std::string> styles = Rows(d, kParaStyleListWidgetID);
        ASSERT_FALSE(styles.empty());
        EXPECT_EQ(styles.back(), "Info" + missing);
        // The extra row comes after the list's own rows, so it is found as the last one however
        // many styles there are.
        EXPECT_EQ(d.Selected(kParaStyleListWidgetID), int32(styles.size()) - 1);
        d.Select(kTabs, kItemTab);
        const std::vector<std::string> objectStyles = Rows(d, kStyleList);
        ASSERT_FALSE(objectStyles.empty());
        EXPECT_EQ(objectStyles.back(), "Framed" + missing);
        EXPECT_EQ(d.Selected(kStyleList), int32(objectStyles.size()) - 1);
    });
    EXPECT_EQ(Set(1)->GetTextFilter().GetUTF8String(), "Some Other Filter");
    EXPECT_EQ(Set(1)->GetInfoBoxStyle().GetUTF8String(), "Info");
    EXPECT_EQ(Set(1)->GetObjectStyleName().GetUTF8String(), "Framed");

    // Another row chosen: its text is stored, and the next edit shows it as the list's own row.
    // The styles are the front document's.
    namespace fs = std::filesystem;
    // The sample is read as text and two styles are spliced in, so the styled document needs no
    // sample file of its own.
    std::ifstream in(PLEXA_SAMPLES_DIR "/target-document.json");
    std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string root = "\"name\": \"[No Paragraph Style]\",";
    const std::string none = "\"name\": \"[None]\"";
    ASSERT_NE(json.find(root), std::string::npos);
    // The search starts at the object styles, because "[None]" may also name something earlier in
    // the file. If the list were absent, the inner search would give npos and so would the outer
    // one, which the next line catches.
    const size_t objectStyles = json.find(none, json.find("\"objectStyles\""));
    ASSERT_NE(objectStyles, std::string::npos);
    // Closes the entry after its name and opens a second one: "[None]" becomes a complete object,
    // and whatever members followed it now belong to "Framed".
    json.replace(objectStyles, none.size(), none + "}, {\"name\": \"Framed\"");
    const std::string attributes = "\"attributes\": {}";
    // The position of the root style is searched anew, since the replacement above may have moved
    // it. The first empty attributes after it are taken as the end of its entry, and "Body" goes
    // in behind them.
    const size_t rootEnd = json.find(attributes, json.find(root));
    ASSERT_NE(rootEnd, std::string::npos);
    json.replace(rootEnd, attributes.size(),
                 attributes + "}, {\"name\": \"Body\", \"basedOn\": 0, \"attributes\": {}");
    // The process number keeps test programs that run at the same time from writing the same file.
    const fs::path styled = fs::temp_directory_path() / ("plexa-styled-" + std::to_string(::getpid()) + ".json");
    std::ofstream(styled) << json;
    std::string error;
    ASSERT_TRUE(host::Documents::Open(styled.string(), &error)) << error;
    fs::remove(styled);
    Edit(1, [&](DialogView& d) {
        d.Select(kTabs, kImportTab);
        EXPECT_TRUE(Choose(d, kTextFilter, "Tagged Text"));
        d.Select(kTabs, kInfoBoxTab);
        EXPECT_TRUE(Choose(d, kParaStyleListWidgetID, "Body"));
        d.Select(kTabs, kItemTab);
        // With the document in front, "Framed" is in the list, so the stored name selects that row
        // and gets no extra one.
        EXPECT_EQ(Rows(d, kStyleList), (std::vector<std::string>{"[None]", "Framed"})) << "a name the list has";
        EXPECT_EQ(d.Selected(kStyleList), 1);
        // The style list is disabled until this radio button is chosen, so the click has to come
        // before the choice below.
        EXPECT_TRUE(d.Click(kUseStyle));
        EXPECT_TRUE(Choose(d, kStyleList, "[None]"));
    });
    // The stored names must outlast the document that offered them. Closing it also leaves no
    // front document for the edit that follows.
    host::CloseAllDocuments();
    EXPECT_EQ(Set(1)->GetTextFilter().GetUTF8String(), "Tagged Text");
    EXPECT_EQ(Set(1)->GetInfoBoxStyle().GetUTF8String(), "Body");
    EXPECT_EQ(Set(1)->GetObjectStyleName().GetUTF8String(), "[None]");
    Edit(1, [](DialogView& d) {
        d.Select(kTabs, kImportTab);
        EXPECT_EQ(d.Items(kTextFilter).size(), 2u) << "no row of its own for a name the list has";
        EXPECT_EQ(d.Selected(kTextFilter), 1);
    }, false);
}

TEST_F(PrefSetPanelsTest, EachKindShowsItsOwnWidgets)
{
    // These are expected to be visible exactly when the set is the classified one, in row 1.
    const WidgetID classifiedOnly[] = {kTextFilter, WidgetID(0x15A364), WidgetID(0x15A350), kDepth, WidgetID(0x15A3C9)};
    const WidgetID companion[] = {WidgetID(0x15A365), WidgetID(0x15A366)};
    for (int32 row : {0, 1}) {
        SCOPED_TRACE(row);
        Edit(row, [&](DialogView& d) {
            d.Select(kTabs, kImportTab);
            for (WidgetID w : classifiedOnly) EXPECT_EQ(d.IsVisible(w), row == 1) << w.Get();
            d.Select(kTabs, kGeneralTab);
            // The companion's widgets are looked for with the second sub-panel in front; behind
            // the first one they might be hidden for that reason alone and the check would prove
            // nothing.
            ASSERT_TRUE(d.Select(kGeneralSubPanelListWidgetID, 1));
            for (WidgetID w : companion) EXPECT_FALSE(d.IsVisible(w)) << "no companion plug-in";
        });
    }
}

TEST_F(PrefSetPanelsTest, TheGeneralPanelShowsOneSubPanelAtATimeAndWritesBoth)
{
    constexpr WidgetID kAfterImport{0x15A31B}, kPromptMissing{0x15A31D}, kFacing{0x15A389};
    // Stored beforehand and only looked at in the dialog, so its survival shows that OK writes the
    // sub-panel's shown state and not a default.
    Set(0)->SetPromptMissingFiles(kTrue);
    Edit(0, [&](DialogView& d) {
        ASSERT_TRUE(d.Select(kTabs, kGeneralTab));
        std::vector<std::string> rows;
        for (const PMString& r : d.Items(kGeneralSubPanelListWidgetID)) rows.push_back(r.GetUTF8String());
        EXPECT_EQ(rows, (std::vector<std::string>{"Document", "Import run"}));
        EXPECT_EQ(d.Selected(kGeneralSubPanelListWidgetID), 0);
        EXPECT_TRUE(d.IsVisible(kFacing));
        EXPECT_FALSE(d.IsVisible(kAfterImport));
        EXPECT_FALSE(d.SetState(kAfterImport, 2)) << "a hidden sub-panel cannot be reached";
        EXPECT_TRUE(d.SetState(kFacing, 2));

        ASSERT_TRUE(d.Select(kGeneralSubPanelListWidgetID, 1));
        EXPECT_FALSE(d.IsVisible(kFacing));
        EXPECT_EQ(d.State(kPromptMissing), 2);
        EXPECT_TRUE(d.SetState(kAfterImport, 2));
        // Goes back before OK, so the import sub-panel is hidden while it is written, with one
        // value changed and one left alone.
        ASSERT_TRUE(d.Select(kGeneralSubPanelListWidgetID, 0));
        EXPECT_EQ(d.State(kFacing), 2) << "a sub-panel keeps its values while hidden";
    });
    EXPECT_TRUE(Set(0)->GetPageOption());
    EXPECT_TRUE(Set(0)->GetAfterImportStep());
    EXPECT_TRUE(Set(0)->GetPromptMissingFiles()) << "the hidden sub-panel is written as it shows";
}

TEST_F(PrefSetPanelsTest, ClassifiedTextFilterAndDepth)
{
    Set(1)->SetTextFilter(Text("Some Other Filter"));
    // A negative depth shows as 0, and OK then stores that 0 even though nobody typed in the
    // field.
    Set(1)->SetAdjustDepth(-1.0);
    host::SetTextFilterInstalled(false);
    Edit(1, [](DialogView& d) {
        d.Select(kTabs, kImportTab);
        // Mend: a name the list lacks shows as a row of its own, selected, not as the first row.
        EXPECT_EQ(d.Selected(kTextFilter), 2) << "the stored name's own row";
        EXPECT_EQ(d.Items(kTextFilter).size(), 3u) << "two filters without the tagged-text filter, and that row";
        EXPECT_EQ(d.Text(kDepth).GetUTF8String(), "0");
    });
    // The installed filter adds a row ahead of the stored name's own: the list's two rows at 0 and
    // 1, the filter at 2, the unknown name at 3.
    host::SetTextFilterInstalled(true);
    Edit(1, [](DialogView& d) {
        d.Select(kTabs, kImportTab);
        ASSERT_EQ(d.Items(kTextFilter).size(), 4u) << "with the tagged-text filter";
        PMString tagwell("0x15a300kTagwell");
        tagwell.Translate();
        EXPECT_EQ(d.Items(kTextFilter)[2], tagwell);
    }, false);
    EXPECT_EQ(Set(1)->GetTextFilter().GetUTF8String(), "Some Other Filter") << "kept: its row stayed selected";
    EXPECT_EQ(Set(1)->GetAdjustDepth(), 0.0);
    struct Case {
        const char* typed;
        double stored;
    };
    // 0.5 has an exact binary form, so comparing with EXPECT_EQ holds. A typed -3 is raised to 0,
    // as a stored negative depth is.
    for (const Case& c : {Case{"0.5", 0.5}, Case{"-3", 0.0}}) {
        Edit(1, [&](DialogView& d) {
            d.Select(kTabs, kImportTab);
            EXPECT_TRUE(d.SetText(kDepth, Text(c.typed)));
            EXPECT_TRUE(d.Select(kTextFilter, 1));
        });
        EXPECT_EQ(Set(1)->GetAdjustDepth(), c.stored) << c.typed;
    }
    // What is stored is the translated text of the row, not its key, so the expected value is
    // translated first.
    PMString tagged("0x15a300kFilterIDTagdText");
    tagged.Translate();
    EXPECT_EQ(Set(1)->GetTextFilter(), tagged);
}

TEST_F(PrefSetPanelsTest, GroupQuestionSetsTheFacadeAtOnce)
{
    Set(0)->SetUseAdLayer(kTrue);
    Utils<IImportFacade> facade;
    // 7 is a marker that the dialog has no reason to set, so the 0 read afterwards must have been
    // written by the answer to the question.
    facade->SetKLVInfoBoxOnAdLayer(7);
    // Queued before the dialog opens, because the click on the group check asks at once and waits
    // for its answer.
    host::Alerts::PushAnswer(2);  // No
    Edit(0, [](DialogView& d) {
        EXPECT_TRUE(d.Click(kGroup));
        EXPECT_EQ(d.State(kGroup), 0) << "No turns grouping off again";
    });
    ASSERT_EQ(host::Alerts::Shown().size(), 1u);
    EXPECT_EQ(host::Alerts::Shown()[0].key, "0x15a300NO_GROUP");
    EXPECT_EQ(facade->GetKLVInfoBoxOnAdLayer(), 0);
    EXPECT_FALSE(Set(0)->GetGroupInfoBox());
}

TEST_F(PrefSetPanelsTest, LayerQuestionIsAskedOnceAndItsAnswerSticks)
{
    struct Case {
        int16 answer;
        bool groupAfter, adAfter, adPostEnabled;
    };
    // Answer 1 keeps the ad layer and gives up grouping; answer 2 keeps grouping and takes the ad
    // layer back, which also disables that layer's widget again.
    for (const Case& c : {Case{1, false, true, true}, Case{2, true, false, false}}) {
        SCOPED_TRACE(c.answer);
        // The list of shown alerts grows over the whole test, so without this the second case
        // would count two.
        host::Alerts::Clear();
        // The question needs this starting point: grouping is on and neither layer is in use, so
        // using the ad layer alone would part an ad from its info box. The values are set again
        // for each case, since the one before has changed them.
        Set(0)->SetGroupInfoBox(kTrue);
        Set(0)->SetUseAdLayer(kFalse);
        Set(0)->SetUseInfoboxLayer(kFalse);
        host::Alerts::PushAnswer(c.answer);
        Edit(0, [&](DialogView& d) {
            d.Select(kTabs, kLayersTab);
            EXPECT_TRUE(d.Click(kAdUse));
            EXPECT_EQ(d.State(kAdUse) == 2, c.adAfter);
            EXPECT_EQ(d.State(kInfoboxUse), 0);
            EXPECT_EQ(d.IsEnabled(kAdPost1), c.adPostEnabled);
        });
        // Counted after OK, so a second question on closing the dialog would show here as well.
        ASSERT_EQ(host::Alerts::Shown().size(), 1u) << "asked once";
        EXPECT_EQ(host::Alerts::Shown()[0].key, "0x15a300NO_LAYER");
        EXPECT_EQ(Set(0)->GetGroupInfoBox() != 0, c.groupAfter);
        EXPECT_EQ(Set(0)->GetUseAdLayer() != 0, c.adAfter);
    }
}

TEST_F(PrefSetPanelsTest, ItemRadioPairEnablesItsWidgets)
{
    Edit(0, [](DialogView& d) {
        d.Select(kTabs, kItemTab);
        EXPECT_EQ(d.State(kOwnSettings), 2);
        EXPECT_TRUE(d.IsEnabled(kFitting) && !d.IsEnabled(kStyleList));
        // Clicking the chosen radio button must not switch it off, which would leave the pair
        // without a choice and both groups of widgets in doubt.
        EXPECT_TRUE(d.Click(kOwnSettings));  // the chosen one: nothing changes
        EXPECT_EQ(d.State(kOwnSettings), 2);
        EXPECT_TRUE(d.IsEnabled(kDisplay) && !d.IsEnabled(kStyleList));
        EXPECT_TRUE(d.Click(kUseStyle));
        EXPECT_EQ(d.State(kUseStyle), 2);
        EXPECT_EQ(d.State(kOwnSettings), 0);
        // The pair swaps what is enabled: own settings give the fitting and display lists, a style
        // gives the style list.
        EXPECT_TRUE(!d.IsEnabled(kFitting) && d.IsEnabled(kStyleList));
    });
    EXPECT_TRUE(Set(0)->GetUseObjectStyle());
}

TEST_F(PrefSetPanelsTest, ChoosersFillTheFolderAndTheFields)
{
    namespace fs = std::filesystem;
    const fs::path klv = fs::temp_directory_path() / ("plexa-panels-" + std::to_string(::getpid()) + ".klv");
    klvfix::Builder b;
    // "Customer" under a new code: the set has a field of that name, so it adds no second row.
    b.editObjLists = {{klvfix::kListCols,
                       "Columns",
                       {{int32_t(FourCC("xReg")), 0, "Region"}, {int32_t(FourCC("xCus")), 0, "Customer"}}}};
    const auto bytes = b.Build();
    std::ofstream(klv, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Answers are taken in this order whichever chooser asks: the first folder press gets the
    // cancel, the second the folder, and the button that loads fields the layout file.
    host::FileChooserAnswers::PushCancel();
    host::FileChooserAnswers::Push(IDFile("/srv/composites"));
    host::FileChooserAnswers::Push(IDFile(klv.string()));
    Edit(0, [](DialogView& d) {
        d.Select(kTabs, kImportTab);
        // The folder button depends on the import view check, so the check is set before the
        // button is pressed.
        EXPECT_FALSE(d.IsEnabled(kFolderButton));
        EXPECT_TRUE(d.SetState(kImportView, 2));
        EXPECT_TRUE(d.Press(kFolderButton));  // cancelled
        // A cancelled chooser leaves the folder as it was, which here is empty.
        EXPECT_EQ(d.Text(kFolder).GetUTF8String(), "");
        EXPECT_TRUE(d.Press(kFolderButton));
        EXPECT_EQ(d.Text(kFolder).GetUTF8String(), "/srv/composites");
        d.Select(kTabs, kInfoBoxTab);
        // A check changed before the load stays.
        EXPECT_TRUE(d.Row(kFieldTreeWidgetID, 1).SetState(kFieldRowCheckWidgetID, 0));
        EXPECT_TRUE(d.Press(kLoadFields));
        // The file names two fields but only "Region" is new, so the set grows by one, from 41
        // rows to 42, and the new row is the last, at index 41.
        EXPECT_EQ(d.RowCount(kFieldTreeWidgetID), 42);
        EXPECT_EQ(d.Row(kFieldTreeWidgetID, 1).State(kFieldRowCheckWidgetID), 0);
        EXPECT_EQ(d.Row(kFieldTreeWidgetID, 41).Text(kFieldRowNameWidgetID).GetUTF8String(), "Region");
    });
    fs::remove(klv);
    EXPECT_EQ(Set(0)->GetCompositeFolder().GetUTF8String(), "/srv/composites");
    EXPECT_EQ(Set(0)->GetImportView(), 1);
    EXPECT_EQ(Set(0)->GetFieldCount(), 42);
    // The check was cleared before the load, so loading must merge into the rows on screen and not
    // rebuild them from the stored set.
    EXPECT_FALSE(Set(0)->GetFieldAt(1)->Enabled);
    // A field counts as known by its name: "Customer" keeps its existing code pCF4, and the code
    // from the file is not added.
    EXPECT_EQ(Set(0)->GetFieldIndexByCode(int32(FourCC("xCus"))), -1);
    EXPECT_EQ(Set(0)->GetFieldIndexByName(Text("Customer")), Set(0)->GetFieldIndexByCode(int32(FourCC("pCF4"))));
}

}  // namespace
