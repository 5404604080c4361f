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
// Selecting a Tab value in this drop-down brings up that panel; the tests do so before they touch
// the panel's widgets.
constexpr WidgetID kTabs{0x15A300};
constexpr WidgetID kMarginFrames{0x15A31C}, kGroup{0x15A33D}, kAdUse{0x15A38D}, kAdPost1{0x15A38E},
    kInfoboxUse{0x15A396}, kEditorialUse{0x15A390}, kEditorialPost1{0x15A391}, kUseStyle{0x15A39F},
    kOwnSettings{0x15A39E}, kFitting{0x15A324}, kDisplay{0x15A323}, kStyleList{0x15A39D}, kTextFilter{0x15A363},
    kDepth{0x15A349}, kImportView{0x15A382}, kFolderButton{0x15A383}, kFolder{0x15A384}, kLoadFields{0x15A338};

// Marks the string as plain data, so that it isn't looked up as a translation key.
PMString Text(const char* s) { return PMString(s, PMString::kDontTranslateDuringCall); }

// Every test starts with two sets: row 0 is a display-ad set named Ads, row 1 a classified set
// named Small Ads. The workspace's own sets are kept in saved meanwhile.
class PrefSetPanelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::DialogDriver::Clear();
        host::Alerts::Clear();
        // Chooser answers are a queue of their own beside the dialog answers and have to be
        // emptied separately.
        host::FileChooserAnswers::Clear();
        prefs = uitest::WorkspacePrefs();
        saved.reset(CreateObject2<IKLVImportPrefs>(plexa::kKLVModifyPrefsCmdBoss, plexa::IID_IKLVIMPORTPREFS));
        // The copy must be taken before the Clear that follows, or TearDown would restore an empty
        // list.
        saved->CopyFrom(prefs);
        prefs->Clear();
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
        prefs->CopyFrom(saved);
    }
    // Edits the set at row in the tab dialog; OK or Cancel there and OK in the Preferences dialog.
    void Edit(int32 row, const host::DialogAnswerer& act, bool ok = true)
    {
        // This answers the outer Preferences dialog. Pressing Edit opens the tab dialog, whose
        // answerer below runs before that press returns; only then is OK pressed here. That OK
        // comes even when the tab dialog was cancelled, so a cancel test shows that the tab dialog
        // itself dropped the changes.
        host::DialogDriver::Push([row](DialogView& d) {
            d.SelectRows(kPrefSetListBoxWidgetID, {row});
            d.Press(kEditSetButtonWidgetID);
            d.Press(host::kOKButtonWidgetID);
        });
        // Capturing act by reference works because both dialogs open and close inside this call to
        // Edit.
        host::DialogDriver::Push([&act, ok](DialogView& d) {
            act(d);
            // The buttons are pressed only if act left the dialog open, so a test may also close
            // it by itself.
            if (d.IsOpen()) d.Press(ok ? host::kOKButtonWidgetID : host::kCancelButton_WidgetID);
        });
        ASSERT_TRUE(host::ui::OpenPreferencesDialog(kPrefsPanelWidgetID));
        EXPECT_EQ(host::DialogDriver::Pending(), 0);
    }
    // Looks the set up on each call, so a test reads what the preferences hold now and not a
    // pointer taken before the edit.
    IKLVPrefSet* Set(int32 row) { return prefs->GetSet(row); }

    InterfacePtr<IKLVImportPrefs> prefs, saved;
};

TEST_F(PrefSetPanelsTest, ValuesGoInAndComeOutOnOK)
{
    // The values fall into three groups: some are shown and changed in the dialog, some are shown
    // and left alone, and some can't be shown as stored. OK has to write the first group and leave
    // the other two as they were.
    Set(0)->SetMarginTextFrames(kTrue);
    Set(0)->SetUseAdLayer(kTrue);
    Set(0)->SetImageFitting(3);
    Set(0)->SetCompositeFolder(Text("/srv/pages"));
    Set(0)->SetTextFilter(Text("Custom Filter"));  // hidden for a display-ad set: kept
    Set(0)->SetWDXMode(1);                          // hidden without the companion: kept
    Set(0)->SetObjectStyleName(Text("Framed"));     // a name the style list lacks: kept
    Set(0)->SetInfoBoxStyle(Text("Info"));          // no document, no such style: kept
    Edit(0, [](DialogView& d) {
        ASSERT_TRUE(d.Select(kTabs, kGeneralTab));
        // A check box reports 2 when checked and 0 when not.
        EXPECT_EQ(d.State(kMarginFrames), 2);
        EXPECT_TRUE(d.SetState(kMarginFrames, 0));
        ASSERT_TRUE(d.Select(kTabs, kItemTab));
        // The row in this list is the stored number itself: 3 comes in as row 3, and choosing row
        // 1 stores 1.
        EXPECT_EQ(d.Selected(kFitting), 3);
        EXPECT_TRUE(d.Select(kFitting, 1));
        ASSERT_TRUE(d.Select(kTabs, kLayersTab));
        EXPECT_EQ(d.State(kAdUse), 2);
        // Each layer's fields follow that layer's own check box: the ad field is enabled from the
        // start, the editorial one only after its box is checked.
        EXPECT_TRUE(d.IsEnabled(kAdPost1));
        EXPECT_FALSE(d.IsEnabled(kEditorialPost1));
        EXPECT_TRUE(d.SetState(kEditorialUse, 2));
        EXPECT_TRUE(d.IsEnabled(kEditorialPost1));
        ASSERT_TRUE(d.Select(kTabs, kImportTab));
        EXPECT_EQ(d.Text(kFolder).GetUTF8String(), "/srv/pages");
        ASSERT_TRUE(d.Select(kTabs, kInfoBoxTab));
        // The box is checked because a style name is stored, although without a document the list
        // has no entries to show it.
        EXPECT_EQ(d.State(kParaStyleCheckWidgetID), 2);
        EXPECT_TRUE(d.Items(kParaStyleListWidgetID).empty());
        EXPECT_EQ(d.State(kVertAlignCheckWidgetID), 0);
        EXPECT_TRUE(d.Items(kVertAlignListWidgetID).empty());
        // Checking the box fills the list with three entries and selects the first, which is
        // stored as 0 after OK.
        EXPECT_TRUE(d.SetState(kVertAlignCheckWidgetID, 2));
        EXPECT_EQ(d.Items(kVertAlignListWidgetID).size(), 3u);
        EXPECT_EQ(d.Selected(kVertAlignListWidgetID), 0);
    });
    EXPECT_FALSE(Set(0)->GetMarginTextFrames());
    EXPECT_EQ(Set(0)->GetImageFitting(), 1);
    EXPECT_TRUE(Set(0)->GetUseEditorialLayer());
    EXPECT_TRUE(Set(0)->GetUseAdLayer());
    EXPECT_EQ(Set(0)->GetInfoBoxVertAlign(), 0);
    // This alignment was never checked, and -1 is how an unused alignment is stored.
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
    // The first edit turned the setting off and the cancelled one turned it on, so a true value
    // here would mean that Cancel had stored it.
    EXPECT_FALSE(Set(0)->GetMarginTextFrames());
}

TEST_F(PrefSetPanelsTest, EachKindShowsItsOwnWidgets)
{
    // These widgets are expected to be visible for row 1, the classified set, and hidden for row
    // 0.
    const WidgetID classifiedOnly[] = {kTextFilter, WidgetID(0x15A364), WidgetID(0x15A350), kDepth, WidgetID(0x15A3C9)};
    const WidgetID companion[] = {WidgetID(0x15A365), WidgetID(0x15A366)};
    for (int32 row : {0, 1}) {
        SCOPED_TRACE(row);
        Edit(row, [&](DialogView& d) {
            d.Select(kTabs, kImportTab);
            for (WidgetID w : classifiedOnly) EXPECT_EQ(d.IsVisible(w), row == 1) << w.Get();
            d.Select(kTabs, kGeneralTab);
            // Unlike the widgets above, these stay hidden for both kinds of set.
            for (WidgetID w : companion) EXPECT_FALSE(d.IsVisible(w)) << "no companion plug-in";
        });
    }
}

TEST_F(PrefSetPanelsTest, ClassifiedTextFilterAndDepth)
{
    Set(1)->SetTextFilter(Text("Some Other Filter"));
    Set(1)->SetAdjustDepth(-1.0);
    // This switch belongs to the host and not to the fixture. It decides whether the filter list
    // has two entries or three and is turned back on below.
    host::SetTextFilterInstalled(false);
    Edit(1, [](DialogView& d) {
        d.Select(kTabs, kImportTab);
        EXPECT_EQ(d.Selected(kTextFilter), 0) << "a name the list lacks shows the first entry";
        EXPECT_EQ(d.Items(kTextFilter).size(), 2u) << "without the tagged-text filter";
        // The stored depth of -1 is shown as 0, and pressing OK writes that 0 back.
        EXPECT_EQ(d.Text(kDepth).GetUTF8String(), "0");
    });
    host::SetTextFilterInstalled(true);
    Edit(1, [](DialogView& d) {
        d.Select(kTabs, kImportTab);
        ASSERT_EQ(d.Items(kTextFilter).size(), 3u) << "with the tagged-text filter";
        // The list holds translated text, so the key has to be translated before the two can be
        // compared.
        PMString tagwell("0x15a300kTagwell");
        tagwell.Translate();
        EXPECT_EQ(d.Items(kTextFilter)[2], tagwell);
    }, false);
    // The first edit ended with OK while row 0 was showing, so a panel that stored whatever it
    // shows would have replaced the name.
    EXPECT_EQ(Set(1)->GetTextFilter().GetUTF8String(), "Some Other Filter") << "kept: nobody chose the first entry";
    EXPECT_EQ(Set(1)->GetAdjustDepth(), 0.0);
    struct Case {
        const char* typed;
        double stored;
    };
    // The order matters: 0.5 is stored first, so the 0.0 expected for -3 proves that a negative
    // entry is raised to zero and not just ignored, which would leave 0.5.
    for (const Case& c : {Case{"0.5", 0.5}, Case{"-3", 0.0}}) {
        Edit(1, [&](DialogView& d) {
            d.Select(kTabs, kImportTab);
            EXPECT_TRUE(d.SetText(kDepth, Text(c.typed)));
            EXPECT_TRUE(d.Select(kTextFilter, 1));
        });
        EXPECT_EQ(Set(1)->GetAdjustDepth(), c.stored) << c.typed;
    }
    // What gets stored for the chosen row is the translated name, not the key and not the row
    // number.
    PMString tagged("0x15a300kFilterIDTagdText");
    tagged.Translate();
    EXPECT_EQ(Set(1)->GetTextFilter(), tagged);
}

TEST_F(PrefSetPanelsTest, GroupQuestionSetsTheFacadeAtOnce)
{
    // With the ad layer in use, turning on grouping brings up the question.
    Set(0)->SetUseAdLayer(kTrue);
    Utils<IImportFacade> facade;
    // Any value other than 0 would do here; it makes the 0 written by the answer No visible.
    facade->SetKLVInfoBoxOnAdLayer(7);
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
    // Answer 1 gives up grouping and keeps the ad layer checked, which enables its fields. Answer
    // 2 keeps grouping, and the check box goes back to unchecked with its fields disabled.
    for (const Case& c : {Case{1, false, true, true}, Case{2, true, false, false}}) {
        SCOPED_TRACE(c.answer);
        host::Alerts::Clear();
        // All three settings are set again for each case, because the OK of the case before stored
        // its own outcome in the set.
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
        // Counted after both dialogs have closed, so pressing OK must not have asked the question
        // again.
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
        // A click on the chosen radio button must not switch it off, or neither button of the pair
        // would be chosen.
        EXPECT_TRUE(d.Click(kOwnSettings));  // the chosen one: nothing changes
        EXPECT_EQ(d.State(kOwnSettings), 2);
        EXPECT_TRUE(d.IsEnabled(kDisplay) && !d.IsEnabled(kStyleList));
        EXPECT_TRUE(d.Click(kUseStyle));
        EXPECT_EQ(d.State(kUseStyle), 2);
        EXPECT_EQ(d.State(kOwnSettings), 0);
        EXPECT_TRUE(!d.IsEnabled(kFitting) && d.IsEnabled(kStyleList));
    });
    EXPECT_TRUE(Set(0)->GetUseObjectStyle());
}

TEST_F(PrefSetPanelsTest, ChoosersFillTheFolderAndTheFields)
{
    namespace fs = std::filesystem;
    // The process ID in the name keeps test runs going on at the same time from writing to the
    // same file.
    const fs::path klv = fs::temp_directory_path() / ("plexa-panels-" + std::to_string(::getpid()) + ".klv");
    klvfix::Builder b;
    // The file holds a single list with one field, Region, which the load should add to the field
    // tree.
    b.editObjLists = {{klvfix::kListCols, "Columns", {{int32_t(FourCC("xReg")), 0, "Region"}}}};
    const auto bytes = b.Build();
    // The unnamed stream is destroyed at the end of this statement, which closes the file, so it
    // is complete before the dialog loads it.
    std::ofstream(klv, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Answers are used in the order pushed: the first press of the folder button is cancelled, the
    // second gets the folder, and the load button gets the file.
    host::FileChooserAnswers::PushCancel();
    host::FileChooserAnswers::Push(IDFile("/srv/composites"));
    host::FileChooserAnswers::Push(IDFile(klv.string()));
    Edit(0, [](DialogView& d) {
        d.Select(kTabs, kImportTab);
        // The folder button is enabled only once the import view box is checked.
        EXPECT_FALSE(d.IsEnabled(kFolderButton));
        EXPECT_TRUE(d.SetState(kImportView, 2));
        EXPECT_TRUE(d.Press(kFolderButton));  // cancelled
        EXPECT_EQ(d.Text(kFolder).GetUTF8String(), "");
        EXPECT_TRUE(d.Press(kFolderButton));
        EXPECT_EQ(d.Text(kFolder).GetUTF8String(), "/srv/composites");
        d.Select(kTabs, kInfoBoxTab);
        // A check changed before the load stays.
        EXPECT_TRUE(d.Row(kFieldTreeWidgetID, 1).SetState(kFieldRowCheckWidgetID, 0));
        EXPECT_TRUE(d.Press(kLoadFields));
        // The 42 rows are numbered 0 to 41, and Region is found in the last one, after the fields
        // that were there before.
        EXPECT_EQ(d.RowCount(kFieldTreeWidgetID), 42);
        EXPECT_EQ(d.Row(kFieldTreeWidgetID, 1).State(kFieldRowCheckWidgetID), 0);
        EXPECT_EQ(d.Row(kFieldTreeWidgetID, 41).Text(kFieldRowNameWidgetID).GetUTF8String(), "Region");
    });
    fs::remove(klv);
    EXPECT_EQ(Set(0)->GetCompositeFolder().GetUTF8String(), "/srv/composites");
    EXPECT_EQ(Set(0)->GetImportView(), 1);
    EXPECT_EQ(Set(0)->GetFieldCount(), 42);
    // The check removed before the load survives both the load and OK.
    EXPECT_FALSE(Set(0)->GetFieldAt(1)->Enabled);
}

}  // namespace
