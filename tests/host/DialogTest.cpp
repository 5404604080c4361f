// The headless host's dialogs: widgets, notifications, the controller and observer protocol,
// and the dialog driver.
#include <gtest/gtest.h>


#include <string>
#include <vector>

#include "tests/host/ResourceTestSupport.h"
#include "host/app/Alerts.h"
#include "host/app/Resources.h"
#include "host/objmodel/DataBase.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "host/ui/DialogDriver.h"
#include "host/ui/Dialogs.h"
#include "host/ui/ViewResources.h"

namespace {

// These IDs are repeated as hex strings in kResources, which ties the registered implementations
// and the widgets to the dialogs declared there. A change here needs the same change in that text.
constexpr PluginID kTestPlugin{0x0E000A00};
constexpr ImplementationID kTestControllerImpl{0x0E000A01};
constexpr ImplementationID kTestObserverImpl{0x0E000A02};
constexpr WidgetID kName{0x0E000A10};
constexpr WidgetID kCount{0x0E000A11};
constexpr WidgetID kBox{0x0E000A12};
constexpr WidgetID kCluster{0x0E000A13};
constexpr WidgetID kRadioA{0x0E000A14};
constexpr WidgetID kRadioB{0x0E000A15};
constexpr WidgetID kList{0x0E000A16};
constexpr WidgetID kCloseNow{0x0E000A17};
constexpr WidgetID kDeep{0x0E000A18};
constexpr WidgetID kHidden{0x0E000A19};
constexpr WidgetID kRows{0x0E000A1A};

// What the test controller and observer saw, in order.
std::vector<std::string> gLog;
// The widget the controller's validation answers (0: valid).
WidgetID gFailValidation;
// Whether the dialog was still open right after CloseDialog inside Update.
bool gOpenAfterCloseInUpdate = false;

// Writes each step of the dialog protocol to gLog, so the tests can check both order and number.
// It serves the dialogs of kTestDialogBoss and the panel of kTestPanelBoss alike, which is why a
// dialog holding such a panel logs its steps twice.
class TestController : public CDialogController {
public:
    using CDialogController::CDialogController;
    void InitializeDialogFields(IActiveContext*) override
    {
        gLog.push_back("init");
        // The resource gives this field no text in dialog 100, so "start" in a test proves that
        // the initialisation ran.
        SetTextControlData(kName, PMString("start", PMString::kDontTranslateDuringCall));
    }
    WidgetID ValidateDialogFields(IActiveContext* context) override
    {
        gLog.push_back("validate");
        // A widget ID set by the test fails the validation at that widget. Otherwise the base
        // class decides, which is where the limits of number fields are checked.
        if (gFailValidation != host::kInvalidWidgetID) return gFailValidation;
        return CDialogController::ValidateDialogFields(context);
    }
    void ApplyDialogFields(IActiveContext*, const WidgetID& widget) override
    {
        // Logs the field's text at the moment of applying, so an entry such as "apply typed" shows
        // that the typed value had arrived by then.
        gLog.push_back("apply " + GetTextControlData(kName).GetUTF8String());
    }
    void ClosingDialog(IActiveContext*) override { gLog.push_back("closing"); }
};

class TestObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;
    void AutoAttach() override
    {
        // The OK button is not in the list below, yet the tests expect its update to arrive here,
        // so the base class call has to stay.
        CDialogObserver::AutoAttach();
        gLog.push_back("attach");
        // The observer also serves dialog 104 and panel 103, which lack the check box, radios and
        // lists. Attaching to a widget that is not there must therefore do no harm.
        AttachToWidget(kName, host::IID_ITEXTCONTROLDATA);
        AttachToWidget(kBox, host::IID_ITRISTATECONTROLDATA);
        AttachToWidget(kRadioA, host::IID_ITRISTATECONTROLDATA);
        AttachToWidget(kRadioB, host::IID_ITRISTATECONTROLDATA);
        AttachToWidget(kList, host::IID_IDROPDOWNLISTCONTROLLER);
        AttachToWidget(kRows, host::IID_ILISTCONTROLDATA);
        AttachToWidget(kCloseNow, host::IID_IBOOLEANCONTROLDATA);
    }
    // Undoes AutoAttach in full, with the base class last. A widget added there needs its line
    // here too, with the same protocol.
    void AutoDetach() override
    {
        gLog.push_back("detach");
        for (WidgetID w : {kBox, kRadioA, kRadioB}) DetachFromWidget(w, host::IID_ITRISTATECONTROLDATA);
        DetachFromWidget(kName, host::IID_ITEXTCONTROLDATA);
        DetachFromWidget(kList, host::IID_IDROPDOWNLISTCONTROLLER);
        DetachFromWidget(kRows, host::IID_ILISTCONTROLDATA);
        DetachFromWidget(kCloseNow, host::IID_IBOOLEANCONTROLDATA);
        CDialogObserver::AutoDetach();
    }
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override
    {
        // One observer listens to many widgets, so the subject is turned back into the widget ID
        // it belongs to.
        const WidgetID w = host::ui::WidgetIDOf(subject);
        char buf[64];
        // The IDs are written in hex without leading zeros; the tests build their expected entries
        // with the same format.
        std::snprintf(buf, sizeof buf, "update %X %X", w.Get(), change.Get());
        gLog.push_back(buf);
        if (w == kCloseNow && change == host::kTrueStateMessage) {
            // kFalse closes without applying, as for Cancel. The close is put off until the
            // notification has returned, and the next line records that the dialog is still open
            // here.
            CloseDialog(kFalse);
            gOpenAfterCloseInUpdate = GetDialog() && GetDialog()->IsOpen();
        }
        // The base class acts on the OK and Cancel buttons. Because the entry is logged before
        // this call, "update" stands ahead of "validate" in the log.
        CDialogObserver::Update(change, subject, protocol, changedBy);
    }
};

// Dialog 100 has one widget of nearly every kind and is the one Run opens. View 101 is the row of
// its list box. Panel 103 has a controller and observer of its own and sits inside dialog 104.
// Dialog 102 names no class and has no OK button, so it shows what the host does by itself.
const char* kResources = R"({
  "plugin": {"name": "DialogTest", "id": "0x0E000A00"},
  "classes": [
    {"name": "kTestDialogBoss", "id": "0x0E000A20", "parent": "kDialogBoss",
     "interfaces": [["IID_IDIALOGCONTROLLER", "0x0E000A01"], ["IID_IOBSERVER", "0x0E000A02"]]},
    {"name": "kTestPanelBoss", "id": "0x0E000A21", "parent": "kPanelBoss",
     "interfaces": [["IID_IDIALOGCONTROLLER", "0x0E000A01"], ["IID_IOBSERVER", "0x0E000A02"]]}
  ],
  "dialogs": [
    {"id": 100, "class": "kTestDialogBoss", "title": "Test", "frame": [0, 0, 300, 200],
     "widgets": [
       {"kind": "textfield", "id": "0x0E000A10", "frame": [10, 10, 200, 30]},
       {"kind": "numberfield", "id": "0x0E000A11", "text": "5", "translate": false, "min": 1, "max": 10,
        "error": "Between 1 and 10"},
       {"kind": "checkbox", "id": "0x0E000A12", "text": "Box"},
       {"kind": "cluster", "id": "0x0E000A13", "children": [
         {"kind": "radio", "id": "0x0E000A14", "text": "A", "state": 2},
         {"kind": "radio", "id": "0x0E000A15", "text": "B"}]},
       {"kind": "dropdown", "id": "0x0E000A16", "items": ["one", "two", "three"], "selected": 0,
        "translate": false},
       {"kind": "group", "children": [{"kind": "group", "children": [
         {"kind": "static", "id": "0x0E000A18", "text": "deep"}]}]},
       {"kind": "static", "id": "0x0E000A19", "text": "hidden", "visible": false},
       {"kind": "listbox", "id": "0x0E000A1A", "rowResource": 101},
       {"kind": "button", "id": "0x0E000A17", "text": "Close now"},
       {"kind": "button", "id": "kOKButtonWidgetID", "text": "OK"},
       {"kind": "button", "id": "kCancelButton_WidgetID", "text": "Cancel"}
     ]},
    {"id": 101, "kind": "panel", "widgets": [{"kind": "static", "id": "0x0E000A30"}]},
    {"id": 103, "kind": "panel", "class": "kTestPanelBoss", "widgets": [
       {"kind": "textfield", "id": "0x0E000A10", "text": "in the panel", "translate": false}]},
    {"id": 104, "class": "kTestDialogBoss", "widgets": [
       {"kind": "panel", "id": "0x0E000A50", "resource": 103},
       {"kind": "button", "id": "kOKButtonWidgetID", "text": "OK"}]},
    {"id": 102, "widgets": [
       {"kind": "static", "id": "0x0E000A40", "text": "Which?"},
       {"kind": "button", "id": "0x0E000A41", "text": "First"},
       {"kind": "button", "id": "0x0E000A42", "text": "Second"}]}
  ]
})";

class DialogTest : public ::testing::Test {
protected:
    // Done once, since view IDs cannot be declared twice for a plug-in: installing kResources
    // again would be refused because of view 100.
    static void SetUpTestSuite()
    {
        using namespace impl_registration;
        IObjectModel* om = GetObjectModelInstance();
        om->RegisterImplementation(kTestPlugin, kTestControllerImpl, Create<TestController>, Destroy,
                                   Size<TestController>, nullptr, nullptr, nullptr);
        om->RegisterImplementation(kTestPlugin, kTestObserverImpl, Create<TestObserver>, Destroy, Size<TestObserver>,
                                   nullptr, nullptr, nullptr);
        std::string error;
        ASSERT_TRUE(restest::InstallText(kResources, &error)) << error;
    }
    // The log, the validation switch, the queued answerers and the alert records are all global.
    // An answerer left over from one test would otherwise answer the next test's dialog.
    void SetUp() override
    {
        gLog.clear();
        gFailValidation = host::kInvalidWidgetID;
        host::DialogDriver::Clear();
        host::Alerts::Clear();
    }
    void TearDown() override { host::DialogDriver::Clear(); }

    // Gives null if the session has no dialog manager or the plug-in has no view with this ID.
    // Callers put the pointer into an InterfacePtr at once.
    static IDialog* Make(uint32 id, IDialog::DialogType type = IDialog::kMovableModal)
    {
        InterfacePtr<IApplication> app(GetExecutionContextSession(), UseDefaultIID());
        InterfacePtr<IDialogMgr> mgr(app ? app->QueryDialogMgr() : nullptr);
        return mgr ? mgr->CreateNewDialog(RsrcSpec(WLocaleSetting::GetLocale(), kTestPlugin, host::kViewRsrcType,
                                                   RsrcID(id)),
                                          type)
                   : nullptr;
    }
    // Opens dialog 100 modally; the answerer acts on it.
    void Run(host::DialogAnswerer answerer)
    {
        // The answerer has to be queued before Open, because a modal Open returns only after the
        // dialog has been answered and closed.
        host::DialogDriver::Push(std::move(answerer));
        InterfacePtr<IDialog> d(Make(100));
        ASSERT_TRUE(d);
        d->Open();
        // Holds even for an answerer that leaves the dialog open, since the host then closes it.
        EXPECT_FALSE(d->IsOpen());
    }
    // Counts whole entries, not parts: "apply start" does not match "apply typed".
    static int Count(const std::string& entry) { return int(std::count(gLog.begin(), gLog.end(), entry)); }
};

// A malformed view refuses the whole file: none of its views or classes are installed.
TEST_F(DialogTest, MalformedViewsAreRefused)
{
    const char* bad[] = {
        R"({"id": 200, "widgets": [{"kind": "slider"}]})",
        R"({"id": 200, "widgets": [{"kind": "dropdown", "items": ["a"], "selected": 1}]})",
        R"({"id": 200, "widgets": [{"kind": "checkbox", "state": 3}]})",
        R"({"id": 200, "frame": [0, 0, 10]})",
        R"({"id": 100})",  // the plug-in has this view already
        R"({"id": 200, "kind": "window"})",
        R"({"widgets": []})",
    };
    for (const char* view : bad) {
        // Uses the name and ID of the plug-in installed for the suite, which is what makes a
        // second view 100 a duplicate. The valid class kNeverBoss stands before the bad view, so
        // its absence afterwards shows that the file is refused as a whole.
        const std::string text = std::string(R"({"plugin": {"name": "DialogTest", "id": "0x0E000A00"},
                                   "classes": [{"name": "kNeverBoss", "id": "0x0E000AF0"}], "dialogs": [)") +
                                 view + "]}";
        std::string error;
        EXPECT_FALSE(restest::InstallText(text, &error)) << view;
        EXPECT_NE(error.find("dialogs"), std::string::npos) << error;
        EXPECT_EQ(GetObjectModelInstance()->FindClass(ClassID(0x0E000AF0)), nullptr) << view;
        EXPECT_EQ(host::ui::FindView(kTestPlugin.Get(), 200), nullptr) << view;
    }
}

// The manager answers null for an unknown view, not an empty dialog.
TEST_F(DialogTest, MissingResourceMakesNoDialog)
{
    InterfacePtr<IDialog> d(Make(999));
    EXPECT_FALSE(d);
}

// kDeep lies two groups down and is still found by its ID alone. The values come from the
// resource, except for the name, which the controller has set before the answerer sees the dialog.
TEST_F(DialogTest, WidgetsAreFoundAtAnyDepthWithTheirResourceValues)
{
    Run([](host::DialogView& v) {
        EXPECT_TRUE(v.Has(kDeep));
        EXPECT_EQ(v.Text(kDeep), PMString("deep"));
        EXPECT_EQ(v.Text(kName), PMString("start"));  // set by the controller's initialisation
        // State 2 means on and 0 means off.
        EXPECT_EQ(v.State(kRadioA), 2);
        EXPECT_EQ(v.State(kRadioB), 0);
        EXPECT_EQ(v.Selected(kList), 0);
        EXPECT_EQ(v.Items(kList).size(), 3u);
        EXPECT_FALSE(v.IsVisible(kHidden));
        EXPECT_EQ(v.Frame(kName), PMRect(10, 10, 200, 30));
        EXPECT_EQ(v.Title(), PMString("Test"));
        // The description leaves out hidden widgets but reaches nested ones, with their IDs in hex
        // without leading zeros.
        EXPECT_EQ(v.Describe().find("hidden"), std::string::npos);
        EXPECT_NE(v.Describe().find("0xE000A18 text \"deep\""), std::string::npos) << v.Describe();
        v.Press(host::kCancelButton_WidgetID);
    });
    // The controller fills the fields before the observer attaches, so setting the initial values
    // causes no update entries.
    EXPECT_EQ(gLog.front(), "init");
    EXPECT_EQ(gLog[1], "attach");
}

// Each change is made twice; only the first one is a change and notifies.
TEST_F(DialogTest, ObserversHearOnlyRealChanges)
{
    // One kind of widget: how the person changes it, and the log entry its observer should then
    // write.
    struct Case {
        const char* what;
        std::function<bool(host::DialogView&)> act;
        std::string expected;
    };
    // Built at run time with the same format as in TestObserver::Update, so the strings stay in
    // step with the IDs and messages.
    char text[64], on[64], sel[64];
    std::snprintf(text, sizeof text, "update %X %X", kName.Get(), host::kTextChangedMessage.Get());
    std::snprintf(on, sizeof on, "update %X %X", kBox.Get(), host::kTrueStateMessage.Get());
    std::snprintf(sel, sizeof sel, "update %X %X", kList.Get(), host::kListSelectionChangedMessage.Get());
    const Case cases[] = {
        {"text", [](host::DialogView& v) { return v.SetText(kName, PMString("abc")); }, text},
        {"check box", [](host::DialogView& v) { return v.SetState(kBox, 2); }, on},
        {"drop-down", [](host::DialogView& v) { return v.Select(kList, 2); }, sel},
    };
    for (const Case& c : cases) {
        gLog.clear();
        // The repeated change still answers true, as it is allowed, but it adds no second entry.
        Run([&](host::DialogView& v) {
            EXPECT_TRUE(c.act(v)) << c.what;
            EXPECT_TRUE(c.act(v)) << c.what;
            v.Press(host::kCancelButton_WidgetID);
        });
        EXPECT_EQ(Count(c.expected), 1) << c.what;
    }
}

// The resource starts with radio A on. Turning B on sends two notifications, one for A going off
// and one for B going on, and A already reads as 0 when SetState returns.
TEST_F(DialogTest, ARadioTurnedOnTurnsTheOtherOffAndBothNotify)
{
    char aOff[64], bOn[64];
    std::snprintf(aOff, sizeof aOff, "update %X %X", kRadioA.Get(), host::kFalseStateMessage.Get());
    std::snprintf(bOn, sizeof bOn, "update %X %X", kRadioB.Get(), host::kTrueStateMessage.Get());
    Run([](host::DialogView& v) {
        v.SetState(kRadioB, 2);
        EXPECT_EQ(v.State(kRadioA), 0);
        v.Press(host::kCancelButton_WidgetID);
    });
    EXPECT_EQ(Count(aOff), 1);
    EXPECT_EQ(Count(bOn), 1);
}

TEST_F(DialogTest, OKValidatesAppliesAndCloses)
{
    Run([](host::DialogView& v) {
        v.SetText(kName, PMString("typed"));
        v.Press(host::kOKButtonWidgetID);
    });
    // The close waits for the OK notification: closing and detaching come last.
    ASSERT_GE(gLog.size(), 5u);
    // Only the last five entries are compared, since the entries from opening the dialog and
    // typing the name come before them.
    const std::vector<std::string> tail(gLog.end() - 5, gLog.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"update 602 768", "validate", "apply typed", "closing", "detach"}));
}

// The validation fails only while gFailValidation names a widget. The answerer clears it between
// the two presses, so both validate but only the second applies, with the untouched text "start".
TEST_F(DialogTest, AFailedValidationKeepsTheDialogOpenOnThatWidget)
{
    gFailValidation = kName;
    Run([](host::DialogView& v) {
        v.Press(host::kOKButtonWidgetID);
        EXPECT_TRUE(v.IsOpen());
        EXPECT_EQ(v.Focus(), kName);
        gFailValidation = host::kInvalidWidgetID;
        v.Press(host::kOKButtonWidgetID);
        EXPECT_FALSE(v.IsOpen());
    });
    EXPECT_EQ(Count("validate"), 2);
    EXPECT_EQ(Count("apply start"), 1);
}

// The field allows 1 to 10. The text 11 is refused: the dialog stays open with the focus on that
// field, and one alert shows the error text from the resource. The limit itself, 10, is accepted
// without another alert.
TEST_F(DialogTest, ANumberFieldOutsideItsLimitsFailsTheHostsValidation)
{
    Run([](host::DialogView& v) {
        v.SetText(kCount, PMString("11"));
        v.Press(host::kOKButtonWidgetID);
        EXPECT_TRUE(v.IsOpen());
        EXPECT_EQ(v.Focus(), kCount);
        v.SetText(kCount, PMString("10"));
        v.Press(host::kOKButtonWidgetID);
    });
    ASSERT_EQ(host::Alerts::Shown().size(), 1u);
    EXPECT_EQ(host::Alerts::Shown()[0].message, "Between 1 and 10");
    EXPECT_EQ(Count("apply start"), 1);
}

// Cancel, the close box and a dialog left open each log "closing" once, which makes three, and
// none of them applies.
TEST_F(DialogTest, CancelAndTheCloseBoxCloseWithoutApplying)
{
    Run([](host::DialogView& v) { v.Press(host::kCancelButton_WidgetID); });
    Run([](host::DialogView& v) { v.CloseBox(); });
    Run([](host::DialogView&) {});  // left open: the host closes it like the close box
    EXPECT_EQ(Count("apply start"), 0);
    EXPECT_EQ(Count("closing"), 3);
}

// CloseDialog is called from within Update, while the button is still notifying its observers. The
// dialog is still open inside that call and closed by the time Press returns.
TEST_F(DialogTest, ACloseInsideUpdateWaitsUntilTheNotificationHasReturned)
{
    gOpenAfterCloseInUpdate = false;
    Run([](host::DialogView& v) {
        EXPECT_TRUE(v.Press(kCloseNow));
        EXPECT_FALSE(v.IsOpen());
    });
    EXPECT_TRUE(gOpenAfterCloseInUpdate);
    EXPECT_EQ(Count("closing"), 1);
    EXPECT_EQ(Count("apply start"), 0);
}

// The view stands for a person, so it answers false where a person could not act. The code itself
// can still reach the widgets through the panel.
TEST_F(DialogTest, HiddenAndDisabledWidgetsRefuseThePerson)
{
    Run([](host::DialogView& v) {
        InterfacePtr<IPanelControlData> panel(v.GetDialog()->GetDialogPanel(), UseDefaultIID());
        panel->FindWidget(kBox)->Disable();
        // Hiding the cluster hides its radios too, though they themselves are not changed.
        panel->FindWidget(kCluster)->Hide();
        EXPECT_FALSE(v.SetState(kBox, 2));
        EXPECT_FALSE(v.SetState(kRadioB, 2));  // inside a hidden cluster
        EXPECT_FALSE(v.IsVisible(kRadioB));
        EXPECT_FALSE(v.SetText(kDeep, PMString("static texts are not typed into")));
        v.CloseBox();
    });
}

// The list box starts empty, and the test adds its rows. The selection follows the row and not the
// index: with row 2 of 0 to 2 selected, removing row 0 moves it to 1, and removing row 1 then
// takes the selected row itself, which leaves -1.
TEST_F(DialogTest, ListBoxRowsComeFromTheRowResourceAndKeepTheSelectionInStep)
{
    Run([](host::DialogView& v) {
        InterfacePtr<IPanelControlData> panel(v.GetDialog()->GetDialogPanel(), UseDefaultIID());
        InterfacePtr<IListControlData> rows(panel->FindWidget(kRows), UseDefaultIID());
        InterfacePtr<IListBoxController> sel(rows, UseDefaultIID());
        for (int i = 0; i < 3; ++i) {
            // Each pass creates a new row from view 101, so all the rows have the same resource ID
            // and the same inner widget ID. They can be told apart only by their position in the
            // list.
            InterfacePtr<IControlView> row(CreateObject(nullptr, RsrcSpec(PMLocaleId(), kTestPlugin, host::kViewRsrcType, RsrcID(101)),
                                                        host::IID_ICONTROLVIEW));
            ASSERT_TRUE(row);
            EXPECT_EQ(row->GetRsrcID(), RsrcID(101));
            EXPECT_TRUE(host::ui::FindWidget(row, WidgetID(0x0E000A30)));
            rows->Add(row, IListControlData::kEnd);
        }
        EXPECT_TRUE(v.Select(kRows, 2));
        rows->Remove(0);
        EXPECT_EQ(sel->GetSelected(), 1);  // the selected row moved up
        rows->Remove(1);
        EXPECT_EQ(sel->GetSelected(), -1);
        v.CloseBox();
    });
}

// No answerer is queued for the first dialog, so the host presses the default button, here OK, and
// the initial text is applied.
TEST_F(DialogTest, TheDefaultAnswerPressesTheDefaultButton)
{
    // Dialog 100 has OK: accepted with its initial values.
    InterfacePtr<IDialog> d(Make(100));
    d->Open();
    EXPECT_EQ(Count("apply start"), 1);
    // Dialog 102 has neither OK nor a named default: its first button.
    host::DialogDriver::Push([](host::DialogView& v) {
        EXPECT_EQ(v.DefaultButton(), WidgetID(0x0E000A41));
        // Accept presses the first button, which does not close dialog 102. It is closed only
        // after the answerer has returned, so it is no longer open after Open.
        host::DialogDriver::Accept(v);
        EXPECT_TRUE(v.IsOpen());  // the host's own observer closes only on OK and Cancel
    });
    InterfacePtr<IDialog> q(Make(102));
    q->Open();
    EXPECT_FALSE(q->IsOpen());
    // The dialog answered by default is recorded as well, so the second one has index 1.
    ASSERT_EQ(host::DialogDriver::Shown().size(), 2u);
    EXPECT_EQ(host::DialogDriver::Shown()[1].resource, 102u);
}

// A panel with a controller and observer of its own takes part in every step of the dialog.
TEST_F(DialogTest, PanelsOfTheirOwnClassAreInitialisedValidatedAndApplied)
{
    host::DialogDriver::Push([](host::DialogView& v) {
        EXPECT_EQ(v.Text(kName), PMString("start"));  // the panel's controller set its own field
        v.Press(host::kOKButtonWidgetID);
    });
    InterfacePtr<IDialog> d(Make(104));
    ASSERT_TRUE(d);
    d->Open();
    // Two of each entry: one from the dialog's own controller or observer and one from the
    // panel's.
    EXPECT_EQ(Count("init"), 2);
    EXPECT_EQ(Count("attach"), 2);
    EXPECT_EQ(Count("validate"), 2);
    EXPECT_EQ(Count("apply start"), 2);  // the dialog's controller finds the panel's field too
    EXPECT_EQ(Count("detach"), 2);
}

// Open returns at once for a modeless dialog, and the manager lists it as open. WaitForDialog then
// has it answered by the queued answerer, and once closed it leaves the list.
TEST_F(DialogTest, AModelessDialogStaysOpenUntilItIsAnswered)
{
    InterfacePtr<IDialog> d(Make(100, IDialog::kModeless));
    d->Open();
    EXPECT_TRUE(d->IsOpen());
    InterfacePtr<IApplication> app(GetExecutionContextSession(), UseDefaultIID());
    InterfacePtr<IDialogMgr> mgr(app->QueryDialogMgr());
    EXPECT_EQ(mgr->GetOpenDialogs().size(), 1u);
    host::DialogDriver::Push([](host::DialogView& v) { v.Press(host::kCancelButton_WidgetID); });
    d->WaitForDialog();
    EXPECT_FALSE(d->IsOpen());
    EXPECT_TRUE(mgr->GetOpenDialogs().empty());
}

}  // namespace

namespace {

// The dialog has a valid UID only between Open and Close. While it is open, instantiating that UID
// gives back the same object and not a second copy.
TEST_F(DialogTest, AnOpenDialogHasAUIDInTheUIDataBaseUntilItCloses)
{
    InterfacePtr<IDialog> d(Make(100, IDialog::kModeless));
    ASSERT_TRUE(d);
    EXPECT_FALSE(GetUIDRef(d).IsValid()) << "not before it opens";
    d->Open();
    const UIDRef ref = GetUIDRef(d);
    ASSERT_TRUE(ref.IsValid());
    EXPECT_EQ(ref.GetDataBase(), host::ui::GetUIDataBase());
    InterfacePtr<IDialog> again(static_cast<IDialog*>(ref.GetDataBase()->Instantiate(ref.GetUID(), host::IID_IDIALOG)));
    EXPECT_EQ(again.get(), d.get());
    d->Close();
    // The dialog object is still alive here, held by the test, but closing has taken its UID away.
    EXPECT_FALSE(GetUIDRef(d).IsValid());
}

// The answerers are used in the order they were pushed and the dialogs in the order they were
// opened, so the first answerer gets dialog 100 and the second gets 102.
TEST_F(DialogTest, DialogsLeftOpenAreAnsweredOldestFirstLikeModalOnes)
{
    InterfacePtr<IDialog> first(Make(100, IDialog::kModeless)), second(Make(102, IDialog::kModeless));
    first->Open();
    second->Open();
    std::vector<uint32> order;
    host::DialogDriver::Push([&](host::DialogView& v) {
        order.push_back(v.ResourceID());
        v.SetText(kName, PMString("answered", PMString::kDontTranslateDuringCall));
        v.Press(host::kOKButtonWidgetID);
    });
    host::DialogDriver::Push([&](host::DialogView& v) { order.push_back(v.ResourceID()); });  // left open
    // The result is the number of dialogs answered, including the one its answerer left open. The
    // call at the end gives 0, as none is open any more.
    EXPECT_EQ(host::ui::AnswerOpenDialogs(), 2);
    EXPECT_EQ(order, (std::vector<uint32>{100, 102}));
    EXPECT_EQ(Count("apply answered"), 1) << "the first was confirmed as a modal dialog would be";
    EXPECT_FALSE(first->IsOpen());
    EXPECT_FALSE(second->IsOpen()) << "the one its answerer left open is closed";
    EXPECT_EQ(host::ui::AnswerOpenDialogs(), 0);
}

}  // namespace
