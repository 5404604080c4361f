// The bridge through which the import plug-in shows its dialogs and alerts: the import
// dialog's results and the set it hands back, alerts, the mode question and the warning dialog.
#include <gtest/gtest.h>

#include "host/app/Alerts.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/ObjectModel.h"
#include "host/ui/ViewResources.h"
#include "tests/host/DocTestSupport.h"
#include "tests/ui/UITestSupport.h"
#include "ui/bridge/ImportUIBridge.h"
#include "ui/registry/PlexaUIIDs.h"

namespace {

using namespace plexaui;

// Drives the session's import bridge with scripted dialogs and an alert log. A test queues its
// answers, calls the bridge, and then compares the returned code, the recorded dialogs or alerts
// and the caller's set. Answers are queued before the bridge call, because the call returns only
// when its dialog has ended. The driver and the alert log outlive a test, so both are emptied
// before and after it. A second fixture further down runs ResizeFirstChild on real page items and
// reads their bounds before and after the scheduled commands run.
class BridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::DialogDriver::Clear();
        host::Alerts::Clear();
        bridge = InterfacePtr<IImportUIBridge>(GetExecutionContextSession(), IImportUIBridge::kDefaultIID);
        ASSERT_TRUE(bridge);
    }
    void TearDown() override
    {
        host::DialogDriver::Clear();
        host::Alerts::Clear();
    }
    // Only queues the press; it happens when the next dialog runs, so call this before the bridge
    // method that opens the dialog. A button the dialog does not take fails the test there.
    static void Press(WidgetID button)
    {
        host::DialogDriver::Push([button](host::DialogView& d) { EXPECT_TRUE(d.Press(button)); });
    }
    // The set goes in and out by reference: an accepted dialog replaces it, a cancelled one leaves
    // it. A displayAd of 1 asks for the display-ad dialog and 0 for the classified one. The tests
    // expect 0 for accepted and 2 for cancelled.
    int32 ImportDialog(InterfacePtr<IKLVPrefSet>& set, ICKLVFileImporter* importer = nullptr, int16 displayAd = 1)
    {
        return bridge->DoImportDialog(set, importer, &displayAd);
    }
    uitest::StandInImportDialog standIn;  // the dialog's own behaviour is tested on its own
    InterfacePtr<IImportUIBridge> bridge;
};

TEST_F(BridgeTest, AnAcceptedImportDialogHandsBackACopyOfTheCurrentSet)
{
    uitest::SetWorkspaceSets({"Ads", "Other"});
    // The second set is made current, so a bridge that copied the first one would fail the name
    // check below.
    uitest::WorkspacePrefs()->SetDisplaySetIndex(1);
    // The caller's old set is released: the live objects stay as many as before.
    InterfacePtr<IKLVPrefSet> set(CreateObject2<IKLVPrefSet>(plexa::kKLVPrefSetBoss));
    IKLVPrefSet* old = set.get();
    // Counted while the caller's set is alive. The old set released and the copy made cancel out,
    // which leaves the copy's fields as the only growth.
    const int64 live = GetObjectModelInstance()->LiveBossCount();
    Press(host::kOKButtonWidgetID);
    EXPECT_EQ(ImportDialog(set), 0);
    ASSERT_TRUE(set);
    EXPECT_NE(set.get(), old);
    // The copy's field entries have a script object each.
    EXPECT_EQ(GetObjectModelInstance()->LiveBossCount(), live + set->GetFieldCount());
    PMString name;
    set->GetName(name);
    EXPECT_EQ(name, PMString("Other"));
    // A copy: changing it leaves the workspace's set as it was.
    EXPECT_NE(set.get(), uitest::WorkspacePrefs()->GetSet(1));
    set->SetName(PMString("Changed", PMString::kDontTranslateDuringCall));
    uitest::WorkspacePrefs()->GetSetName(1, name);
    EXPECT_EQ(name, PMString("Other"));
}

TEST_F(BridgeTest, CancelledAndMissingDialogsLeaveTheCallersSet)
{
    uitest::SetWorkspaceSets({"Ads"});
    InterfacePtr<IKLVPrefSet> set(CreateObject2<IKLVPrefSet>(plexa::kKLVPrefSetBoss));
    IKLVPrefSet* mine = set.get();
    Press(host::kCancelButton_WidgetID);
    EXPECT_EQ(ImportDialog(set), 2);
    EXPECT_EQ(set.get(), mine);
    // The classified dialog outside a classified import: no range can be checked, so its
    // OK is refused and the dialog ends cancelled.
    EXPECT_EQ(ImportDialog(set, nullptr, 0), 2);
    EXPECT_EQ(set.get(), mine);
    // Both dialogs are recorded although neither was accepted. Entry 1 belongs to the second call,
    // whose displayAd of 0 picked the classified resource.
    ASSERT_EQ(host::DialogDriver::Shown().size(), 2u);
    EXPECT_EQ(host::DialogDriver::Shown()[1].resource, kNRCImportDialogRsrcID.Get());
}

TEST_F(BridgeTest, AnAcceptedDialogWithoutACurrentSetHandsBackNone)
{
    uitest::SetWorkspaceSets({"Ads"});
    // No set is current, though the workspace still holds one.
    uitest::WorkspacePrefs()->SetDisplaySetIndex(-1);
    InterfacePtr<IKLVPrefSet> set(CreateObject2<IKLVPrefSet>(plexa::kKLVPrefSetBoss));
    Press(host::kOKButtonWidgetID);
    // The result is 0 even though no set comes back, so a caller has to test the set as well as
    // the result.
    EXPECT_EQ(ImportDialog(set), 0);
    EXPECT_FALSE(set);
}

TEST_F(BridgeTest, TheDialogSeesTheRunningImporterOnlyWhileItIsOpen)
{
    InterfacePtr<ICKLVFileImporter> importer(CreateObject2<ICKLVFileImporter>(plexa::kKLVFileImporterBoss));
    ASSERT_TRUE(importer);
    InterfacePtr<IKLVPrefSet> set;
    Press(host::kCancelButton_WidgetID);
    ImportDialog(set, importer);
    // The importer is noted while the dialog is up. Afterwards the current importer is null again,
    // and since this dialog was cancelled, that holds without an acceptance too.
    EXPECT_EQ(uitest::ImporterSeenByDialog(), importer.get());
    EXPECT_EQ(GetCurrentImporter(), nullptr);
}

TEST_F(BridgeTest, AlertKindsShowTheirAlert)
{
    const struct {
        int32 kind;
        CAlert::Kind shown;
    } cases[] = {{0, CAlert::kError}, {1, CAlert::kWarning}, {2, CAlert::kInformation}, {5, CAlert::kInformation}};
    for (const auto& c : cases) {
        // Emptied for each kind, so that the count of one below covers this call alone.
        host::Alerts::Clear();
        bridge->ShowAlert(PMString("message", PMString::kDontTranslateDuringCall), &c.kind);
        ASSERT_EQ(host::Alerts::Shown().size(), 1u) << c.kind;
        EXPECT_EQ(host::Alerts::Shown()[0].kind, c.shown) << c.kind;
    }
}

TEST_F(BridgeTest, AModalAlertPassesButtonsAndAnswerThrough)
{
    // The third button text is left default-constructed and makes no button, so the record lists
    // two. Button numbers start at 1: the default 2 is "Yes". The cancel number 4 arrives
    // unchanged although it is higher than the number of buttons.
    host::Alerts::SetAnswerer([](const host::AlertRecord& r) {
        EXPECT_EQ(r.buttons, (std::vector<std::string>{"No", "Yes"}));
        EXPECT_EQ(r.defaultButton, 2);
        EXPECT_EQ(r.cancelButton, 4);
        return int16(2);  // "Yes"
    });
    const int16 def = 2, cancel = 4;
    EXPECT_EQ(bridge->ShowModalAlert(PMString("0x15a300LINK_TOOMANY"), PMString("No"), PMString("Yes"), PMString(),
                                     &def, &cancel),
              2);
}

TEST_F(BridgeTest, TheModeQuestionAnswersByItsButtonsAndMinusOneWhenClosed)
{
    const struct {
        WidgetID button;
        int16 answer;
    } cases[] = {{kNewDocumentButtonWidgetID, 0}, {kInsertPagesButtonWidgetID, 1}, {kOverlayPagesButtonWidgetID, 2}};
    for (const auto& c : cases) {
        Press(c.button);
        EXPECT_EQ(bridge->ShowOverlayAlert(PMString("file.klv")), c.answer);
    }
    // After an answer of 2, a question closed with its close box answers -1, not 2.
    host::DialogDriver::Push([](host::DialogView& d) {
        // The expected text is translated in place. The inequality check proves that a translation
        // exists; without it, a dialog showing the bare key could still match.
        PMString question("0x15a300OVERLAY_ALERT_BEGIN");
        question.Translate();
        EXPECT_NE(question.GetUTF8String(), "0x15a300OVERLAY_ALERT_BEGIN");
        EXPECT_EQ(d.Text(kModeQuestionTextWidgetID), question);
        // The file name is passed to the question but does not appear in its text.
        EXPECT_EQ(d.Text(kModeQuestionTextWidgetID).GetUTF8String().find("file.klv"), std::string::npos);
        d.CloseBox();
    });
    EXPECT_EQ(bridge->ShowOverlayAlert(PMString("file.klv")), -1);
}

TEST_F(BridgeTest, TheModeQuestionWithoutItsDialogAnswersMinusOne)
{
    // An answer of 2 is given first, so that a value left over from this question could not pass
    // for the -1 expected once the dialog is gone.
    Press(kOverlayPagesButtonWidgetID);
    EXPECT_EQ(bridge->ShowOverlayAlert(PMString("a.klv")), 2);
    // Copied before the removal, because the definition is needed again to put the view back.
    const host::ui::ViewDef kept = *host::ui::FindView(kPlexaUIPrefix, kModeQuestionDialogRsrcID.Get());
    host::ui::RemoveView(kPlexaUIPrefix, kModeQuestionDialogRsrcID.Get());
    EXPECT_EQ(bridge->ShowOverlayAlert(PMString("a.klv")), -1);
    // Later tests share the registered views, so the mode question has to be put back. The checks
    // above do not leave the test on failure, so this line is still reached.
    host::ui::AddViews({kept});
}

TEST_F(BridgeTest, TheWarningDialogShowsTheMessageAsItIsAndAnswersByButton)
{
    // OK answers 2, the same as the third warning button, so a caller cannot tell these two apart.
    const struct {
        WidgetID button;
        int16 answer;
    } cases[] = {{kWarningButton0WidgetID, 0},
                 {kWarningButton1WidgetID, 1},
                 {kWarningButton2WidgetID, 2},
                 {host::kOKButtonWidgetID, 2}};
    // The double space, the tab and the punctuation would show any trimming or reformatting of the
    // message.
    const PMString message("Pages 3 to 5 are  missing.\t(!)", PMString::kDontTranslateDuringCall);
    for (const auto& c : cases) {
        // Capturing by reference works because the dialog runs inside the ShowWarningDialog call
        // below, while the case and the message still exist.
        host::DialogDriver::Push([&](host::DialogView& d) {
            EXPECT_EQ(d.Text(kWarningTextWidgetID), message);
            d.Press(c.button);
        });
        EXPECT_EQ(bridge->ShowWarningDialog(message), c.answer) << std::hex << c.button.Get();
    }
}

}  // namespace

namespace {

// ResizeFirstChild schedules the host's bounds command for an item's only child: the child
// takes the first rectangle moved left by the shift once the scheduled commands run.
class ResizeFirstChildTest : public doctest::DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc = doctest::NewDocument();
        ASSERT_EQ(doctest::AppendSpread(doc, 1), kSuccess);
        page = doctest::Pages(doc)[0];
        layer = doctest::DefaultLayer(doc);
        bridge = InterfacePtr<IImportUIBridge>(GetExecutionContextSession(), IImportUIBridge::kDefaultIID);
        ASSERT_TRUE(bridge);
    }
    // Placing the small EPS file gives the frame exactly one child, which is the condition
    // ResizeFirstChild needs in order to act.
    UIDRef FrameWithArtwork(PMRect r)
    {
        const std::string art = TempFolder("resize") + "/art.eps";
        doctest::WriteFile(art, "%!PS-Adobe-3.0 EPSF-3.0\n");
        UIDRef frame = doctest::NewFrame(page, layer, r);
        UID placed;
        EXPECT_EQ(Utils<IPlaceUtils>()->PlaceFile(doc.GetDataBase(), frame.GetUID(), doctest::FileURI(art), &placed),
                  kSuccess);
        return frame;
    }
    // Maps two opposite corners of the item's own path box through its matrix. Two corners are
    // enough only while no item is rotated or skewed.
    static PMRect BoundsInParent(const UIDRef& item)
    {
        const PMMatrix m = doctest::Get<ITransform>(item)->GetInnerToParentMatrix();
        const PMRect r = doctest::Get<IGeometry>(item)->GetPathBoundingBox();
        const PMPoint a = m.Apply(PMPoint(r.Left(), r.Top())), b = m.Apply(PMPoint(r.Right(), r.Bottom()));
        return PMRect(a.X(), a.Y(), b.X(), b.Y());  // the transforms here only move
    }
    UIDRef doc, page, layer;
    InterfacePtr<IImportUIBridge> bridge;
};

TEST_F(ResizeFirstChildTest, TheOnlyChildTakesTheRectangleMovedLeftByTheShift)
{
    UIDRef frame = FrameWithArtwork(PMRect(100, 100, 200, 200));
    const UIDRef content(doc.GetDataBase(), doctest::Get<IHierarchy>(frame)->GetChildUID(0));
    const PMRect before = BoundsInParent(content);
    const PMReal shift = 15;
    // The second rectangle is a decoy, since only the first one counts. The shift of 15 turns left
    // 40 into 25 and right 90 into 75, while top 50 and bottom 120 stay.
    bridge->ResizeFirstChild(frame, 0, {PMRect(40, 50, 90, 120), PMRect(0, 0, 1, 1)}, 0, &shift);
    EXPECT_EQ(BoundsInParent(content), before) << "the command is scheduled, not run inside the call";
    CmdUtils::ProcessScheduledCmds();
    EXPECT_EQ(BoundsInParent(content), PMRect(25, 50, 75, 120));
    // The frame around the child keeps its bounds; the command moves the content alone.
    EXPECT_EQ(BoundsInParent(frame), PMRect(100, 100, 200, 200));
}

TEST_F(ResizeFirstChildTest, AnItemWithoutExactlyOneChildIsLeftAlone)
{
    UIDRef a = doctest::NewFrame(page, layer, PMRect(0, 0, 10, 10));
    UIDRef b = doctest::NewFrame(page, layer, PMRect(20, 20, 30, 30));
    GroupCmdValues v;
    v.items = UIDList(a);
    v.items.Append(b.GetUID());
    InterfacePtr<ICommand> group = doctest::Make<IGroupCmdData>(host::kGroupCmdBoss, v);
    ASSERT_EQ(doctest::Process(group), kSuccess);
    // The group command leaves the new group as the first item of its list. The group has two
    // children and frame a has none, so the loop below tries a count on each side of one.
    const UIDRef g = group->GetItemList()->GetRef(0);
    const PMReal shift = 5;
    for (const UIDRef& item : {g, a}) bridge->ResizeFirstChild(item, 0, {PMRect(0, 0, 99, 99)}, 0, &shift);
    // Scheduled commands are run before the bounds are read, since a command scheduled by mistake
    // would not show until then.
    CmdUtils::ProcessScheduledCmds();
    EXPECT_EQ(BoundsInParent(a), PMRect(0, 0, 10, 10));
    EXPECT_EQ(BoundsInParent(b), PMRect(20, 20, 30, 30));
}

}  // namespace
