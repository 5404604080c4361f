// The preference sets in the host's Preferences dialog, driven as a person would: the panel's
// list, New, Edit (also by a double click), Duplicate and Delete on the panel's copy, the tab
// dialog's name rules, the info-field tree, and what OK and Cancel leave in the workspace.
#include <gtest/gtest.h>

#include "core/prefs/CKLVFieldInfo.h"
#include "host/app/Alerts.h"
#include "host/commands/CmdUtils.h"
#include "host/ui/PreferencesDialog.h"
#include "tests/host/DocTestSupport.h"
#include "tests/ui/UITestSupport.h"
#include "ui/registry/PlexaUIIDs.h"

namespace {

using namespace plexaui;
using host::DialogView;

// TabDialogsShown compares the driver's records with this number to tell the tab dialog from the
// Preferences dialog around it.
constexpr uint32 kTabDialog = 4180;

std::string Shown(const PMString& s) { return s.GetUTF8String(); }

// Tests start from the same three sets: 0 "Ads" (display), 1 "Classifieds" (classified), 2
// "Weekend" (display). Rows in the panel's list follow these indexes, so the row numbers in the
// tests depend on the order of the Add calls in SetUp.
class PrefsPanelTest : public doctest::DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // The driver and the alerts are reached through static calls, so dialogs and alerts
        // recorded by an earlier test would otherwise be counted in this one.
        host::DialogDriver::Clear();
        host::Alerts::Clear();
        prefs = uitest::WorkspacePrefs();
        ASSERT_TRUE(prefs);
        saved.reset(CreateObject2<IKLVImportPrefs>(plexa::kKLVModifyPrefsCmdBoss, plexa::IID_IKLVIMPORTPREFS));
        // The copy must be taken before Clear, because TearDown puts the workspace back from it.
        saved->CopyFrom(prefs);
        prefs->Clear();
        Add("Ads", true);
        Add("Classifieds", false);
        Add("Weekend", true);
        // The current display set is "Weekend" and the current classified set "Classifieds". Both
        // stand after "Ads", so deleting "Ads" has to shift both indexes.
        prefs->SetDisplaySetIndex(2);
        prefs->SetClassifiedSetIndex(1);
    }
    void TearDown() override
    {
        host::DialogDriver::Clear();
        host::Alerts::Clear();
        prefs->CopyFrom(saved);
        DocTest::TearDown();
    }
    void Add(const char* name, bool display)
    {
        // AddNewPrefSet returns the new set's index, which is how the set is found again to be
        // named.
        const int32 at = prefs->AddNewPrefSet(display ? IKLVImportPrefs::kDisplayAdSet : IKLVImportPrefs::kClassifiedSet);
        prefs->GetSet(at)->SetName(PMString(name, PMString::kDontTranslateDuringCall));
    }
    // Reads the workspace's own sets in index order, not the panel's copy, so it tells whether OK
    // or Cancel took effect.
    std::vector<std::string> WorkspaceNames() const
    {
        std::vector<std::string> out;
        for (int32 i = 0; i < prefs->GetCount(); ++i) {
            PMString n;
            prefs->GetSetName(i, n);
            out.push_back(Shown(n));
        }
        return out;
    }
    // Static, so that the test lambdas without a capture can call it.
    static std::vector<std::string> Rows(const DialogView& d)
    {
        std::vector<std::string> out;
        for (const PMString& s : d.RowTexts(kPrefSetListBoxWidgetID)) out.push_back(Shown(s));
        return out;
    }
    // Opens the Preferences dialog; the answerer acts on it, then OK or Cancel. The dialogs it
    // opens get the answers of nested, in order.
    bool Open(const host::DialogAnswerer& act, bool ok, std::vector<host::DialogAnswerer> nested = {})
    {
        // The lambda holds act and ok by reference. That works because the dialog is answered
        // inside OpenPreferencesDialog, before Open returns.
        host::DialogDriver::Push([&](DialogView& d) {
            act(d);
            // The check lets act close the dialog itself without a second button press.
            if (d.IsOpen()) d.Press(ok ? host::kOKButtonWidgetID : host::kCancelButton_WidgetID);
        });
        // Pushed after the Preferences answerer, because answers are used in the order in which
        // the dialogs open.
        for (auto& n : nested) host::DialogDriver::Push(std::move(n));
        bool confirmed = false;
        // True is expected after Cancel as well, so which button ended the dialog comes back only
        // through confirmed.
        EXPECT_TRUE(host::ui::OpenPreferencesDialog(kPrefsPanelWidgetID, &confirmed));
        return confirmed;
    }
    int32 TabDialogsShown() const
    {
        int32 n = 0;
        for (const auto& s : host::DialogDriver::Shown()) n += s.resource == kTabDialog;
        return n;
    }

    // prefs is the workspace's live object, which the tests read after the dialog has closed;
    // saved holds what was there before SetUp.
    InterfacePtr<IKLVImportPrefs> prefs, saved;
};

TEST_F(PrefsPanelTest, ListsTheSetsWithTheirKindsAndEnablesByTheSelection)
{
    Open(
        [](DialogView& d) {
            EXPECT_EQ(Rows(d), (std::vector<std::string>{"Ads", "Classifieds", "Weekend"}));
            // A classified set is listed as "NRC" and a display set as "KLV".
            EXPECT_EQ(Shown(d.Row(kPrefSetListBoxWidgetID, 1).Text(kPrefSetRowKindWidgetID)), "NRC");
            EXPECT_EQ(Shown(d.Row(kPrefSetListBoxWidgetID, 2).Text(kPrefSetRowKindWidgetID)), "KLV");
            EXPECT_TRUE(d.IsEnabled(kNewDisplaySetButtonWidgetID));
            // Nothing is selected when the dialog opens. New needs no selection, while Edit,
            // Duplicate and Delete do.
            EXPECT_FALSE(d.IsEnabled(kEditSetButtonWidgetID));
            EXPECT_TRUE(d.SelectRows(kPrefSetListBoxWidgetID, {1}));
            EXPECT_TRUE(d.IsEnabled(kEditSetButtonWidgetID) && d.IsEnabled(kDeleteSetButtonWidgetID));
            // An empty list clears the selection, which must disable the buttons again.
            EXPECT_TRUE(d.SelectRows(kPrefSetListBoxWidgetID, {}));
            EXPECT_FALSE(d.IsEnabled(kDuplicateSetButtonWidgetID));
        },
        false);
}

TEST_F(PrefsPanelTest, NewSetNamedAndConfirmedReachesTheWorkspaceInOneCommand)
{
    host::DialogAnswerer tab = [](DialogView& d) {
        EXPECT_EQ(Shown(d.Title()), "New Preference Set");
        // A display set has 41 fields in the tree, a classified one 31, so the count also shows
        // that the right kind of set was made.
        EXPECT_EQ(d.RowCount(kFieldTreeWidgetID), 41);
        EXPECT_TRUE(d.SetText(kSetNameWidgetID, PMString("Fresh", PMString::kDontTranslateDuringCall)));
        d.Press(host::kOKButtonWidgetID);
    };
    // Cleared just before the dialog opens, so that the record count at the end covers this dialog
    // alone.
    CommandHistory::Clear();
    const bool confirmed = Open(
        [](DialogView& d) {
            // Two rows are selected first to show that New replaces the selection rather than
            // adding to it.
            d.SelectRows(kPrefSetListBoxWidgetID, {0, 1});
            // The tab dialog opens and is answered inside Press, so the new row is already there
            // on the next line.
            EXPECT_TRUE(d.Press(kNewDisplaySetButtonWidgetID));
            EXPECT_EQ(Rows(d).back(), "Fresh");
            EXPECT_EQ(d.SelectedRows(kPrefSetListBoxWidgetID), std::vector<int32>{3});  // only the new row
            EXPECT_EQ(Shown(d.Row(kPrefSetListBoxWidgetID, 3).Text(kPrefSetRowKindWidgetID)), "KLV");
        },
        true, {tab});
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(WorkspaceNames(), (std::vector<std::string>{"Ads", "Classifieds", "Weekend", "Fresh"}));
    EXPECT_EQ(prefs->GetSet(3)->GetFieldCount(), 41);
    // Adding and naming the set change only the panel's copy. One command, run on OK, carries the
    // result to the workspace.
    EXPECT_EQ(CommandHistory::Records().size(), 1u);
}

TEST_F(PrefsPanelTest, ChangesThenCancelLeaveTheWorkspaceAsItWas)
{
    host::DialogAnswerer tab = [](DialogView& d) {
        d.SetText(kSetNameWidgetID, PMString("Renamed", PMString::kDontTranslateDuringCall));
        d.Press(host::kOKButtonWidgetID);
    };
    // Answers the question Delete asks: 1 deletes the set, 2 keeps it.
    host::Alerts::PushAnswer(1);
    const bool confirmed = Open(
        [](DialogView& d) {
            d.Press(kNewClassifiedSetButtonWidgetID);  // answered above: named and confirmed
            d.Select(kPrefSetListBoxWidgetID, 0);
            d.Press(kDuplicateSetButtonWidgetID);
            d.Select(kPrefSetListBoxWidgetID, 1);
            d.Press(kDeleteSetButtonWidgetID);
            // "Renamed" and then "Ads copy" were appended at the end, at 3 and 4, and
            // "Classifieds" was removed from 1. A duplicate goes last, not next to its original.
            EXPECT_EQ(Rows(d), (std::vector<std::string>{"Ads", "Weekend", "Renamed", "Ads copy"}));
        },
        false, {tab});
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(WorkspaceNames(), (std::vector<std::string>{"Ads", "Classifieds", "Weekend"}));
}

TEST_F(PrefsPanelTest, DuplicateAndDeleteOfSeveralRows)
{
    host::Alerts::PushAnswer(1);  // delete "Ads"
    host::Alerts::PushAnswer(2);  // keep "Weekend"
    Open(
        [&](DialogView& d) {
            d.Select(kPrefSetListBoxWidgetID, 2);
            d.Press(kDuplicateSetButtonWidgetID);
            EXPECT_EQ(Rows(d).back(), "Weekend copy");
            EXPECT_EQ(d.SelectedRows(kPrefSetListBoxWidgetID), std::vector<int32>{3});
            EXPECT_EQ(TabDialogsShown(), 0);  // a duplicate is not edited
            // Delete asks about the selected rows one by one, in row order. Once "Ads" is gone
            // "Weekend" moves from 2 to 1, and the second answer must still apply to "Weekend".
            d.SelectRows(kPrefSetListBoxWidgetID, {0, 2});
            d.Press(kDeleteSetButtonWidgetID);
            EXPECT_EQ(Rows(d), (std::vector<std::string>{"Classifieds", "Weekend", "Weekend copy"}));
        },
        true);
    EXPECT_EQ(WorkspaceNames(), (std::vector<std::string>{"Classifieds", "Weekend", "Weekend copy"}));
    // The current sets stay the sets they were: Weekend and Classifieds.
    EXPECT_EQ(prefs->GetDisplaySetIndex(), 1);
    // "Ads" stood at 0, so its removal moves "Weekend" from 2 to 1 and "Classifieds" from 1 to 0.
    // Left as they were, the indexes would point at "Weekend copy" and "Weekend".
    EXPECT_EQ(prefs->GetClassifiedSetIndex(), 0);
}

TEST_F(PrefsPanelTest, ADuplicateWhoseNumberedNameWouldPassTheLimitIsRefused)
{
    // 26 characters: with " copy" 31, but that name is taken, and with " copy 1" it would have 33.
    prefs->GetSet(0)->SetName(PMString("Twenty-six characters long", PMString::kDontTranslateDuringCall));
    // Takes the plain copy name, which is 31 characters long and would itself be allowed, so the
    // duplicate needs a number.
    prefs->GetSet(1)->SetName(PMString("Twenty-six characters long copy", PMString::kDontTranslateDuringCall));
    Open(
        [](DialogView& d) {
            d.Select(kPrefSetListBoxWidgetID, 0);
            d.Press(kDuplicateSetButtonWidgetID);
            EXPECT_EQ(Rows(d).size(), 3u);
            // A refusal adds no row and leaves the panel usable: "Weekend" can still be
            // duplicated, which makes four rows.
            d.Select(kPrefSetListBoxWidgetID, 2);
            d.Press(kDuplicateSetButtonWidgetID);
            EXPECT_EQ(Rows(d).size(), 4u);
        },
        false);
    // An assertion that ends the test, since front() on an empty list is undefined. The single
    // alert belongs to the refused duplicate.
    ASSERT_EQ(host::Alerts::Shown().size(), 1u);
    EXPECT_EQ(host::Alerts::Shown().front().key, "0x15a300kImportCharLimitMsgKey");
}

TEST_F(PrefsPanelTest, DoubleClickOnARowEditsThatSet)
{
    host::DialogAnswerer tab = [](DialogView& d) {
        EXPECT_EQ(Shown(d.Title()), "Edit Preference Set");
        EXPECT_EQ(Shown(d.Text(kSetNameWidgetID)), "Classifieds");
        EXPECT_EQ(d.RowCount(kFieldTreeWidgetID), 31);
        d.SetText(kSetNameWidgetID, PMString("Small Ads", PMString::kDontTranslateDuringCall));
        d.Press(host::kOKButtonWidgetID);
    };
    Open(
        [](DialogView& d) {
            EXPECT_TRUE(d.DoubleClick(kPrefSetListBoxWidgetID, 1));
            // The row keeps its place and shows the new name before the Preferences dialog is
            // confirmed.
            EXPECT_EQ(Rows(d)[1], "Small Ads");
        },
        true, {tab});
    EXPECT_EQ(TabDialogsShown(), 1);
    EXPECT_EQ(WorkspaceNames()[1], "Small Ads");
}

TEST_F(PrefsPanelTest, TheTabDialogsNameRules)
{
    // A refused name raises an alert and keeps the dialog open. A name that is too long also
    // raises one, but is cut to its first 31 characters and stored. Blanks alone count as no name,
    // while a leading blank before other text is kept.
    struct Case {
        const char* typed;
        const char* alert;     // the first alert's key, or empty
        const char* stored;    // the name stored, or null when the dialog stays open
    } cases[] = {
        {"   ", "0x15a300SET_NAME_LENGTH", nullptr},
        {"Ads:Fall/Winter", "0x15a300kImportSpecialCharMsgKey", nullptr},
        {"Say \"hi\"", "0x15a300kImportSpecialCharMsgKey", nullptr},
        {"Weekend", "0x15a300kImportNameTakenMsgKey", nullptr},
        {"Ads", "", "Ads"},  // its own name
        {" Leading blank and thirty chars", "", " Leading blank and thirty chars"},
        {"A forty character long preference set!!", "0x15a300kImportCharLimitMsgKey", "A forty character long preferen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        host::Alerts::Clear();
        bool stayedOpen = false;
        host::DialogAnswerer tab = [&](DialogView& d) {
            d.SetText(kSetNameWidgetID, PMString(c.typed, PMString::kDontTranslateDuringCall));
            d.Press(host::kOKButtonWidgetID);
            // Still being open after OK is the sign that the name was refused.
            stayedOpen = d.IsOpen();
            if (stayedOpen) {
                EXPECT_EQ(d.Focus(), kSetNameWidgetID);
                // Only the tab dialog is cancelled; Open then confirms the Preferences dialog, so
                // the set must still be called "Ads" in the workspace.
                d.Press(host::kCancelButton_WidgetID);
            }
        };
        Open([](DialogView& d) { d.DoubleClick(kPrefSetListBoxWidgetID, 0); }, true, {tab});
        EXPECT_EQ(stayedOpen, c.stored == nullptr);
        EXPECT_EQ(host::Alerts::Shown().size(), std::string(c.alert).empty() ? 0u : 1u);
        if (!host::Alerts::Shown().empty()) {
            EXPECT_EQ(host::Alerts::Shown().front().key, c.alert);
        }
        EXPECT_EQ(WorkspaceNames()[0], c.stored ? c.stored : "Ads");
        // The next case relies on set 0 being "Ads" again, both for the own-name case and for the
        // check after a refusal.
        prefs->GetSet(0)->SetName(PMString("Ads", PMString::kDontTranslateDuringCall));
    }
}

// Mend: a new or changed name stays unique, but a set's own name is never refused, even when a
// workspace written elsewhere gives another set that name too.
TEST_F(PrefsPanelTest, ASetSharingItsNameWithAnotherCanBeEditedAndSaved)
{
    // SetName on the workspace accepts a name already in use, which is how the test gets two sets
    // called "Ads".
    prefs->GetSet(2)->SetName(PMString("Ads", PMString::kDontTranslateDuringCall));
    struct Case {
        const char* typed;  // null: the name as it is
        bool stored;
        std::vector<std::string> names;
    } cases[] = {
        {nullptr, true, {"Ads", "Classifieds", "Ads"}},
        {"Classifieds", false, {"Ads", "Classifieds", "Ads"}},
        {"Ads", true, {"Ads", "Classifieds", "Ads"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "unchanged");
        host::Alerts::Clear();
        // Reset for each case, since a stored edit leaves the flag on and would hide whether the
        // next one was saved.
        prefs->GetSet(2)->SetMarginTextFrames(kFalse);
        bool stayedOpen = false;
        host::DialogAnswerer tab = [&](DialogView& d) {
            if (c.typed) d.SetText(kSetNameWidgetID, PMString(c.typed, PMString::kDontTranslateDuringCall));
            d.Select(WidgetID(0x15A300), 1);  // the General panel
            d.SetState(WidgetID(0x15A31C), 2);  // margin text frames
            d.Press(host::kOKButtonWidgetID);
            stayedOpen = d.IsOpen();
            if (stayedOpen) d.Press(host::kCancelButton_WidgetID);
        };
        Open([](DialogView& d) { d.DoubleClick(kPrefSetListBoxWidgetID, 2); }, true, {tab});
        EXPECT_EQ(stayedOpen, !c.stored);
        EXPECT_EQ(host::Alerts::Shown().size(), c.stored ? 0u : 1u);
        EXPECT_EQ(WorkspaceNames(), c.names);
        // The box was ticked in the refused case too, so a flag still off shows that nothing from
        // the cancelled tab dialog got through.
        EXPECT_EQ(prefs->GetSet(2)->GetMarginTextFrames() != 0, c.stored);
        EXPECT_FALSE(prefs->GetSet(0)->GetMarginTextFrames()) << "the other set of that name is left alone";
    }
}

TEST_F(PrefsPanelTest, TheTreeShowsEachFieldsStateAndAClickChangesThatFieldOnly)
{
    // A second field with the code of the first: a row of its own.
    IKLVPrefSet* ads = prefs->GetSet(0);
    // Both fields now have the code 'pnam', so a click that found its field by code could change
    // the wrong one. Position is what tells them apart.
    ads->AddField(FourCC("pnam"), PMString("Name again", PMString::kDontTranslateDuringCall));
    const int32 count = ads->GetFieldCount();
    std::vector<bool16> before;
    // The states are copied out, because OK overwrites them in the workspace.
    for (int32 i = 0; i < count; ++i) before.push_back(ads->GetFieldAt(i)->Enabled);

    host::DialogAnswerer tab = [&](DialogView& d) {
        ASSERT_EQ(d.RowCount(kFieldTreeWidgetID), count);
        for (int32 i = 0; i < count; ++i) {
            DialogView row = d.Row(kFieldTreeWidgetID, i);
            EXPECT_EQ(Shown(row.Text(kFieldRowNameWidgetID)), Shown(ads->GetFieldAt(i)->Name));
            // A check box reads 2 when the field is enabled and 0 when it is not.
            EXPECT_EQ(row.State(kFieldRowCheckWidgetID), before[size_t(i)] ? 2 : 0) << i;
        }
        DialogView first = d.Row(kFieldTreeWidgetID, 0), last = d.Row(kFieldTreeWidgetID, count - 1);
        // Click toggles, so this turns the field off only because it starts enabled; SetState
        // below gives the same result from either state.
        EXPECT_TRUE(first.Click(kFieldRowCheckWidgetID));  // Name off
        EXPECT_TRUE(last.SetState(kFieldRowCheckWidgetID, 2));  // the second 'pnam' on
        EXPECT_TRUE(d.Row(kFieldTreeWidgetID, 3).Click(kFieldRowCheckWidgetID));
        EXPECT_TRUE(d.Row(kFieldTreeWidgetID, 3).Click(kFieldRowCheckWidgetID));  // twice: as it was
        d.Press(host::kOKButtonWidgetID);
    };
    Open([](DialogView& d) { d.DoubleClick(kPrefSetListBoxWidgetID, 0); }, true, {tab});
    // Fetched again, because OK has written the sets and the earlier pointer need not be the
    // current one.
    ads = prefs->GetSet(0);
    for (int32 i = 0; i < count; ++i) {
        const bool16 expected = i == 0 ? kFalse : i == count - 1 ? kTrue : before[size_t(i)];
        EXPECT_EQ(ads->GetFieldAt(i)->Enabled, expected) << i;
    }
}

TEST_F(PrefsPanelTest, ATreeClickThenCancelLeavesTheSet)
{
    const bool16 was = prefs->GetSet(0)->GetFieldAt(0)->Enabled;
    host::DialogAnswerer tab = [](DialogView& d) {
        d.Row(kFieldTreeWidgetID, 0).Click(kFieldRowCheckWidgetID);
        d.Press(host::kCancelButton_WidgetID);
    };
    // The Preferences dialog is confirmed, so it is the tab dialog's Cancel alone that must drop
    // the click.
    Open([](DialogView& d) { d.DoubleClick(kPrefSetListBoxWidgetID, 0); }, true, {tab});
    EXPECT_EQ(prefs->GetSet(0)->GetFieldAt(0)->Enabled, was);
}

}  // namespace
