// The host's Preferences dialog with the panels of the plug-ins' panel creators, and the
// dialog creators that the service registry finds by class, with their ordered panel lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/app/HostApp.h"
#include "host/app/ServiceRegistry.h"
#include "host/app/Session.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "host/ui/DialogCreators.h"
#include "host/ui/DialogDriver.h"
#include "host/ui/PanelSwitcher.h"
#include "host/ui/PreferencesDialog.h"
#include "tests/host/ResourceTestSupport.h"

namespace {

// The numbers below appear again as hex text in kResources: 0x0E000D02, for example, is both
// kFirstCreatorImpl and the implementation in kTestFirstCreatorBoss. A change on one side needs
// the same change on the other.
constexpr PluginID kPrefsPlugin{0x0E000D00};
constexpr ImplementationID kPanelControllerImpl{0x0E000D01};
constexpr ImplementationID kFirstCreatorImpl{0x0E000D02};
constexpr ImplementationID kSecondCreatorImpl{0x0E000D03};
constexpr ImplementationID kDialogCreatorImpl{0x0E000D04};
constexpr ClassID kTabDialogCreatorBoss{0x0E000D24};
constexpr ClassID kFirstCreatorBoss{0x0E000D22};
constexpr ClassID kSecondCreatorBoss{0x0E000D23};
constexpr WidgetID kFirstPanel{0x0E000D31}, kSecondPanel{0x0E000D32};
constexpr WidgetID kFirstText{0x0E000D41}, kSecondText{0x0E000D42};
constexpr WidgetID kTabSwitcher{0x0E000D50};

// What the panels' controllers did, in order: "init 1", "apply 2", "cancel 1" ...
std::vector<std::string> gLog;

// Each panel's controller logs with the number of the panel's text widget it holds.
class LoggingPanelController : public CDialogController {
public:
    using CDialogController::CDialogController;
    // Both panels use this one controller class, because dialogs 701 and 702 name the same
    // "class". The calls reach the tests only through gLog, so the order of entries is the order
    // in which the panels were served.
    void InitializeDialogFields(IActiveContext*) override { gLog.push_back("init " + Which()); }
    void ApplyDialogFields(IActiveContext*, const WidgetID&) override { gLog.push_back("apply " + Which()); }
    void CancelDialogFields(IActiveContext*) override { gLog.push_back("cancel " + Which()); }

private:
    // The number comes from what the panel holds: kFirstText is listed in dialog 701 only, so
    // finding it gives "1" and not finding it gives "2".
    std::string Which() { return GetPanelControlData()->FindWidget(kFirstText) ? "1" : "2"; }
};

// A creator only names the resource of its panel. The number must match a "kind": "panel" entry in
// kResources; 701 is the one titled "First" and 702 the one titled "Second".
class FirstCreator : public CPanelCreator {
public:
    using CPanelCreator::CPanelCreator;
    RsrcID GetPanelRsrcID() const override { return RsrcID(701); }
};
class SecondCreator : public CPanelCreator {
public:
    using CPanelCreator::CPanelCreator;
    RsrcID GetPanelRsrcID() const override { return RsrcID(702); }
};

// Makes dialog 703, whose group lists the two panels in the order of panel list 704.
class TabDialogCreator : public CDialogCreator {
public:
    using CDialogCreator::CDialogCreator;
    // The order of the panels is not decided here: the group in dialog 703 names panel list 704
    // itself. Without an application or a dialog manager the result is null.
    IDialog* CreateDialog() override
    {
        InterfacePtr<IApplication> app(GetExecutionContextSession(), UseDefaultIID());
        InterfacePtr<IDialogMgr> mgr(app ? app->QueryDialogMgr() : nullptr);
        return mgr ? mgr->CreateNewDialog(RsrcSpec(WLocaleSetting::GetLocale(), kPrefsPlugin, host::kViewRsrcType,
                                                   RsrcID(703)),
                                          IDialog::kMovableModal)
                   : nullptr;
    }
    // This is the same list that the group in dialog 703 refers to, so the ids reported by
    // GetOrderedPanelIDs and the panels in the made dialog can be checked against one order.
    RsrcID GetOrderedPanelsRsrcID() const override { return RsrcID(704); }
};

// List 704 names the second creator before the first, the reverse of their order under "classes".
// A dialog that ignored the list and used the declaration order would therefore show up in the
// last test.
const char* kResources = R"({
  "plugin": {"name": "PrefsTest", "id": "0x0E000D00"},
  "classes": [
    {"name": "kTestPrefsPanelBoss", "id": "0x0E000D21", "parent": "kPanelBoss",
     "interfaces": [["IID_IDIALOGCONTROLLER", "0x0E000D01"]]},
    {"name": "kTestFirstCreatorBoss", "id": "0x0E000D22", "service": "kPreferencesPanelService",
     "interfaces": [["IID_IPANELCREATOR", "0x0E000D02"]]},
    {"name": "kTestSecondCreatorBoss", "id": "0x0E000D23", "service": "kPreferencesPanelService",
     "interfaces": [["IID_IPANELCREATOR", "0x0E000D03"]]},
    {"name": "kTestTabDialogCreatorBoss", "id": "0x0E000D24", "service": "kDialogCreatorService",
     "interfaces": [["IID_IDIALOGCREATOR", "0x0E000D04"]]}
  ],
  "dialogs": [
    {"id": 701, "kind": "panel", "class": "kTestPrefsPanelBoss", "title": "First", "widget": "0x0E000D31",
     "widgets": [{"kind": "static", "id": "0x0E000D41", "text": "one", "translate": false}]},
    {"id": 702, "kind": "panel", "class": "kTestPrefsPanelBoss", "title": "Second", "widget": "0x0E000D32",
     "widgets": [{"kind": "static", "id": "0x0E000D42", "text": "two", "translate": false}]},
    {"id": 703, "widgets": [
       {"kind": "group", "id": "0x0E000D50", "panelList": 704},
       {"kind": "button", "id": "kOKButtonWidgetID", "text": "OK"}]},
    {"id": 704, "kind": "panellist", "creators": ["kTestSecondCreatorBoss", "kTestFirstCreatorBoss"]}
  ]
})";

// The implementations, classes and session are set up once for all tests of the suite, while the
// log and the dialog driver are emptied around each test.
class PreferencesDialogTest : public ::testing::Test {
protected:
    // The steps build on each other. The classes in the text refer to implementations by number,
    // so those are registered first, and the session restarts last so that the new creator classes
    // are there when it makes its providers.
    static void SetUpTestSuite()
    {
        using namespace impl_registration;
        IObjectModel* om = GetObjectModelInstance();
        om->RegisterImplementation(kPrefsPlugin, kPanelControllerImpl, Create<LoggingPanelController>, Destroy,
                                   Size<LoggingPanelController>, nullptr, nullptr, nullptr);
        om->RegisterImplementation(kPrefsPlugin, kFirstCreatorImpl, Create<FirstCreator>, Destroy, Size<FirstCreator>,
                                   nullptr, nullptr, nullptr);
        om->RegisterImplementation(kPrefsPlugin, kSecondCreatorImpl, Create<SecondCreator>, Destroy,
                                   Size<SecondCreator>, nullptr, nullptr, nullptr);
        om->RegisterImplementation(kPrefsPlugin, kDialogCreatorImpl, Create<TabDialogCreator>, Destroy,
                                   Size<TabDialogCreator>, nullptr, nullptr, nullptr);
        std::string error;
        // A failed install leaves this function at once, so the session is then not restarted.
        ASSERT_TRUE(restest::InstallText(kResources, &error)) << error;
        // Service providers are made when a session starts.
        HostApp::EndSession();
        HostApp::StartSession();
    }
    void SetUp() override
    {
        // The log and the driver outlive a single test, so whatever an earlier test left in them
        // would otherwise mix with this one.
        gLog.clear();
        host::DialogDriver::Clear();
    }
    void TearDown() override { host::DialogDriver::Clear(); }

    // Opens the Preferences dialog at the panel; the answerer acts on it.
    static bool Open(WidgetID panel, host::DialogAnswerer answerer, bool* confirmed)
    {
        // The answerer has to be in place before the dialog opens, because by the time the call
        // below returns the dialog has been answered and *confirmed is set.
        host::DialogDriver::Push(std::move(answerer));
        return host::ui::OpenPreferencesDialog(panel, confirmed);
    }
};

TEST_F(PreferencesDialogTest, HoldsEveryPreferencesPanelAndShowsTheOneAskedFor)
{
    struct Case {
        const char* what;
        WidgetID asked;
        int32 shown;  // 0 first panel, 1 second
    };
    // A panel can be asked for by its own id or by the id of a widget inside it. An id that no
    // panel holds gives the first panel, the same as asking for none: 0x0E000DFF ends with shown
    // == 0.
    const Case cases[] = {{"no panel asked for", host::kInvalidWidgetID, 0},
                          {"the second panel", kSecondPanel, 1},
                          {"a widget of the second panel", kSecondText, 1},
                          {"a widget no panel holds", WidgetID(0x0E000DFF), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting from true makes the check after the dialog meaningful: the value can be false
        // there only if cancelling wrote it.
        bool confirmed = true;
        ASSERT_TRUE(Open(
            c.asked,
            [&](host::DialogView& d) {
                EXPECT_EQ(d.ResourceID(), host::kPreferencesDialogRsrcID.Get());
                std::vector<std::string> titles;
                for (const PMString& t : d.Items(host::kPreferencesPanelListWidgetID)) titles.push_back(t.GetUTF8String());
                EXPECT_EQ(titles, (std::vector<std::string>{"First", "Second"})) << "in service order";
                EXPECT_EQ(d.Selected(host::kPreferencesPanelListWidgetID), c.shown);
                EXPECT_EQ(d.IsVisible(kFirstText), c.shown == 0);
                EXPECT_EQ(d.IsVisible(kSecondText), c.shown == 1);
                // The list picks the panel.
                ASSERT_TRUE(d.Select(host::kPreferencesPanelListWidgetID, 1 - c.shown));
                // 1 - c.shown selects the other panel. With shown == 0 the list goes to row 1, so
                // the first text must now be hidden; with shown == 1 it goes to row 0 and the
                // first text must be visible.
                EXPECT_EQ(d.IsVisible(kFirstText), c.shown == 1);
                d.Press(host::kCancelButton_WidgetID);
            },
            &confirmed));
        EXPECT_FALSE(confirmed);
    }
}

// Both panels are initialized before either is applied or cancelled, and they are served in the
// same order each time, which is why whole logs can be compared.
TEST_F(PreferencesDialogTest, OKAppliesEveryPanelAndCancelCancelsEveryPanel)
{
    struct Case {
        WidgetID button;
        bool confirmed;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {host::kOKButtonWidgetID, true, {"init 1", "init 2", "apply 1", "apply 2"}},
        {host::kCancelButton_WidgetID, false, {"init 1", "init 2", "cancel 1", "cancel 2"}},
    };
    for (const Case& c : cases) {
        // SetUp runs once for the test, but the loop opens the dialog twice, so the log is emptied
        // again for each case.
        gLog.clear();
        // The flag starts as the opposite of the expected value, so a call that left it untouched
        // would fail the check.
        bool confirmed = !c.confirmed;
        ASSERT_TRUE(Open(host::kInvalidWidgetID, [&](host::DialogView& d) { d.Press(c.button); }, &confirmed));
        EXPECT_EQ(confirmed, c.confirmed);
        EXPECT_EQ(gLog, c.log) << "the hidden panel is applied or cancelled too";
    }
}

TEST_F(PreferencesDialogTest, ADialogCreatorIsFoundByItsClassAndMakesItsPanelsInListOrder)
{
    InterfacePtr<IServiceRegistry> services(GetExecutionContextSession(), UseDefaultIID());
    ASSERT_TRUE(services);
    InterfacePtr<IPMUnknown> provider(
        services->QueryServiceProviderByClassID(host::kDialogCreatorService, kTabDialogCreatorBoss));
    InterfacePtr<IDialogCreator> creator(provider, host::IID_IDIALOGCREATOR);
    ASSERT_TRUE(creator);
    EXPECT_FALSE(services->QueryServiceProviderByClassID(host::kDialogCreatorService, kFirstCreatorBoss))
        << "a provider of another service is not a dialog creator";
    // The ids follow list 704, second creator first, and not the order in which the classes are
    // declared.
    EXPECT_EQ(creator->GetOrderedPanelIDs(), (std::vector<ClassID>{kSecondCreatorBoss, kFirstCreatorBoss}));

    InterfacePtr<IDialog> dialog(creator->CreateDialog());
    ASSERT_TRUE(dialog);
    InterfacePtr<ISelectableDialogSwitcher> switcher(host::ui::FindWidget(dialog->GetDialogPanel(), kTabSwitcher),
                                                     host::IID_ISELECTABLEDIALOGSWITCHER);
    ASSERT_TRUE(switcher);
    // The dialog has been made but not opened, so the two panels must exist as soon as
    // CreateDialog returns.
    ASSERT_EQ(switcher->CountPanels(), 2);
    // Index 0 is the panel of the first creator in list 704, which is the second one: resource 702
    // with widget kSecondPanel.
    EXPECT_EQ(switcher->GetPanel(0)->GetWidgetID(), kSecondPanel);
    EXPECT_EQ(switcher->GetPanel(1)->GetWidgetID(), kFirstPanel);
}

}  // namespace
