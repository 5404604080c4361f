// Event handlers of widgets and dialogs: a click or double click goes to the widget's handler,
// then to its parents' up to the dialog; the control handler's hook runs before the control
// changes. Driven as a person would, through the dialog driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "host/ui/DialogDriver.h"
#include "host/ui/Dialogs.h"
#include "host/ui/EventHandlers.h"
#include "host/ui/Widgets.h"
#include "tests/host/ResourceTestSupport.h"

namespace {

// The numbers here are written again as strings in kResources, and nothing ties the two together
// at compile time. If kHookedBoxHandlerImpl changed from 0x0E000E01 and the JSON did not, the
// box's class would name an implementation nobody registered.
constexpr PluginID kEventPlugin{0x0E000E00};
constexpr ImplementationID kHookedBoxHandlerImpl{0x0E000E01};
constexpr ImplementationID kDialogHandlerImpl{0x0E000E02};
constexpr WidgetID kBox{0x0E000E10}, kLabel{0x0E000E11}, kHiddenBox{0x0E000E12}, kPlainBox{0x0E000E13};

// The handlers are made by the object model, so a test holds no pointer to them. They append here
// instead, and SetUp empties the list so that a test sees its own events only.
std::vector<std::string> gLog;

// The check box's handler: its hook notes the state the box shows before the click.
class HookedBoxHandler : public CControlEventHandler {
public:
    using CControlEventHandler::CControlEventHandler;

protected:
    void ClickHook() override
    {
        // The state is asked of the boss the handler itself sits on. If that interface were
        // missing the log would read "hook -1", which fails the comparison instead of crashing.
        InterfacePtr<ITriStateControlData> box(this, host::IID_ITRISTATECONTROLDATA);
        gLog.push_back("hook " + std::to_string(box ? int(box->GetState()) : -1));
    }
};

// The dialog's handler takes double clicks only.
class DialogHandler : public CEventHandler {
public:
    using CEventHandler::CEventHandler;
    // kTrue marks the event as taken and ends its way up. Click is not overridden, so a plain
    // click that gets this far is still refused.
    bool16 DoubleClick() override
    {
        gLog.push_back("dialog double click");
        return kTrue;
    }
};

// The two test classes inherit all from their parents but the event handler. The static label sits
// inside a group, so its events have a widget between them and the dialog. The plain box starts at
// state 2, so its first click must bring it to 0.
const char* kResources = R"({
  "plugin": {"name": "EventTest", "id": "0x0E000E00"},
  "classes": [
    {"name": "kTestHookedBoxBoss", "id": "0x0E000E20", "parent": "kCheckBoxWidgetBoss",
     "interfaces": [["IID_IEVENTHANDLER", "0x0E000E01"]]},
    {"name": "kTestEventDialogBoss", "id": "0x0E000E21", "parent": "kDialogBoss",
     "interfaces": [["IID_IEVENTHANDLER", "0x0E000E02"]]}
  ],
  "dialogs": [
    {"id": 800, "class": "kTestEventDialogBoss", "widgets": [
       {"kind": "checkbox", "id": "0x0E000E10", "class": "kTestHookedBoxBoss", "text": "Hooked"},
       {"kind": "group", "children": [{"kind": "static", "id": "0x0E000E11", "text": "label", "translate": false}]},
       {"kind": "checkbox", "id": "0x0E000E12", "text": "Hidden", "visible": false},
       {"kind": "checkbox", "id": "0x0E000E13", "text": "Plain", "state": 2},
       {"kind": "button", "id": "kOKButtonWidgetID", "text": "OK"}]}
  ]
})";

class EventHandlerTest : public ::testing::Test {
protected:
    // Registration is done once for the suite. Both implementations must be known before a dialog
    // is made from the classes that name them.
    static void SetUpTestSuite()
    {
        using namespace impl_registration;
        IObjectModel* om = GetObjectModelInstance();
        om->RegisterImplementation(kEventPlugin, kHookedBoxHandlerImpl, Create<HookedBoxHandler>, Destroy,
                                   Size<HookedBoxHandler>, nullptr, nullptr, nullptr);
        om->RegisterImplementation(kEventPlugin, kDialogHandlerImpl, Create<DialogHandler>, Destroy,
                                   Size<DialogHandler>, nullptr, nullptr, nullptr);
        std::string error;
        ASSERT_TRUE(restest::InstallText(kResources, &error)) << error;
    }
    void SetUp() override
    {
        gLog.clear();
        // The driver's state is static: an answerer left by a failed test would otherwise act on
        // the next test's dialog.
        host::DialogDriver::Clear();
    }
    void TearDown() override { host::DialogDriver::Clear(); }

    // Opens dialog 800 modally; the answerer acts on it.
    static void Run(host::DialogAnswerer answerer)
    {
        InterfacePtr<IApplication> app(GetExecutionContextSession(), UseDefaultIID());
        InterfacePtr<IDialogMgr> mgr(app ? app->QueryDialogMgr() : nullptr);
        InterfacePtr<IDialog> d(mgr->CreateNewDialog(
            RsrcSpec(WLocaleSetting::GetLocale(), kEventPlugin, host::kViewRsrcType, RsrcID(800)), IDialog::kMovableModal));
        ASSERT_TRUE(d);
        // The answerer has to be queued first, because Open is modal and the dialog is answered
        // while it runs.
        host::DialogDriver::Push(std::move(answerer));
        d->Open();
    }
};

// The box starts at 0. The first click logs "hook 0" and leaves 2, the second logs "hook 2" and
// leaves 0. A hook that ran after the change would log 2 and then 0.
TEST_F(EventHandlerTest, AClickRunsTheControlsHookBeforeTheControlChanges)
{
    Run([](host::DialogView& d) {
        EXPECT_TRUE(d.Click(kBox));
        EXPECT_EQ(d.State(kBox), 2);
        EXPECT_TRUE(d.Click(kBox));
        EXPECT_EQ(d.State(kBox), 0);
        EXPECT_EQ(gLog, (std::vector<std::string>{"hook 0", "hook 2"}));
        EXPECT_TRUE(d.Click(kPlainBox)) << "the host's own control handler";
        EXPECT_EQ(d.State(kPlainBox), 0);
        EXPECT_FALSE(d.Click(kHiddenBox)) << "a hidden widget cannot be clicked";
        EXPECT_EQ(d.State(kHiddenBox), 0);
        // This must come last, since the click closes the dialog the answerer is working on.
        EXPECT_TRUE(d.Click(host::kOKButtonWidgetID));
        EXPECT_FALSE(d.IsOpen()) << "a click presses a button";
    });
}

// The log ends with two entries, one from the label's double click and one from the box's. The
// refused click on the label leaves none.
TEST_F(EventHandlerTest, AnEventNobodyNearerTakesGoesUpToTheDialog)
{
    Run([](host::DialogView& d) {
        EXPECT_FALSE(d.Click(kLabel)) << "no handler on the way takes a click";
        EXPECT_TRUE(d.DoubleClick(kLabel));
        EXPECT_TRUE(d.DoubleClick(kBox)) << "the box's own handler passes double clicks on";
        EXPECT_EQ(gLog, (std::vector<std::string>{"dialog double click", "dialog double click"}));
        d.Press(host::kOKButtonWidgetID);
    });
}

}  // namespace
