// Panel switchers: one panel shown at a time, by index, by widget and by the switcher's list.
#include <gtest/gtest.h>


#include <string>

#include "tests/host/ResourceTestSupport.h"
#include "host/app/Resources.h"
#include "host/ui/DialogDriver.h"
#include "host/ui/Dialogs.h"
#include "host/ui/PanelSwitcher.h"

namespace {

constexpr PluginID kSwitchPlugin{0x0E000600};
constexpr WidgetID kSwitcher{0x0E000610};
constexpr WidgetID kDropList{0x0E000611};
constexpr WidgetID kBoxList{0x0E000612};
constexpr WidgetID kPanelText[] = {WidgetID(0x0E000621), WidgetID(0x0E000622), WidgetID(0x0E000623)};
constexpr WidgetID kPanelOf[] = {WidgetID(0x0E000631), WidgetID(0x0E000632), WidgetID(0x0E000633)};

// The switcher is a group holding both lists and, from its "panels", three panels; the
// dialog lists one more panel of its own, which the group's switcher does not switch.
const char* kResources = R"({
  "plugin": {"name": "SwitchTest", "id": "0x0E000600"},
  "dialogs": [
    {"id": 600, "widgets": [
       {"kind": "group", "id": "0x0E000610", "panels": [601, 602, 603], "children": [
         {"kind": "dropdown", "id": "0x0E000611", "items": ["a", "b", "c"], "translate": false},
         {"kind": "listbox", "id": "0x0E000612", "rowResource": 604}]},
       {"kind": "button", "id": "kOKButtonWidgetID", "text": "OK"}]},
    {"id": 601, "kind": "panel", "widget": "0x0E000631", "widgets": [{"kind": "static", "id": "0x0E000621"}]},
    {"id": 602, "kind": "panel", "widget": "0x0E000632", "widgets": [{"kind": "static", "id": "0x0E000622"}]},
    {"id": 603, "kind": "panel", "widget": "0x0E000633", "widgets": [{"kind": "static", "id": "0x0E000623"}]},
    {"id": 604, "kind": "panel", "widgets": [{"kind": "static", "id": "0x0E000640"}]},
    {"id": 605, "kind": "panel", "panels": [605, 605, 605, 605]},
    {"id": 606, "panels": [605]}
  ]
})";

class PanelSwitcherTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_TRUE(restest::InstallText(kResources, &error)) << error;
    }
    void SetUp() override
    {
        InterfacePtr<IApplication> app(GetExecutionContextSession(), UseDefaultIID());
        InterfacePtr<IDialogMgr> mgr(app ? app->QueryDialogMgr() : nullptr);
        ASSERT_TRUE(mgr);
        fDialog.reset(mgr->CreateNewDialog(
            RsrcSpec(WLocaleSetting::GetLocale(), kSwitchPlugin, host::kViewRsrcType, RsrcID(600)), IDialog::kModeless));
        ASSERT_TRUE(fDialog);
        fDialog->Open();
        fSwitcher = InterfacePtr<ISelectableDialogSwitcher>(host::ui::FindWidget(fDialog->GetDialogPanel(), kSwitcher),
                                                            host::IID_ISELECTABLEDIALOGSWITCHER);
        ASSERT_TRUE(fSwitcher);
        // The list box gets one row per panel.
        InterfacePtr<IListControlData> rows(host::ui::FindWidget(fDialog->GetDialogPanel(), kBoxList),
                                            host::IID_ILISTCONTROLDATA);
        for (int i = 0; i < 3; ++i) {
            InterfacePtr<IControlView> row(CreateObject(
                nullptr, RsrcSpec(WLocaleSetting::GetLocale(), kSwitchPlugin, host::kViewRsrcType, RsrcID(604)),
                host::IID_ICONTROLVIEW));
            rows->Add(row);
        }
    }
    void TearDown() override
    {
        fSwitcher.reset();
        if (fDialog) fDialog->Close();
    }

    // Which panel's text a person can see; -1 for none, -2 for more than one.
    int Shown() const
    {
        host::DialogView v(fDialog);
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (v.IsVisible(kPanelText[i])) shown = shown == -1 ? i : -2;
        return shown;
    }

    InterfacePtr<IDialog> fDialog;
    InterfacePtr<ISelectableDialogSwitcher> fSwitcher;
};

TEST_F(PanelSwitcherTest, ShowsOnePanelAtATime)
{
    fSwitcher->SetUp(kDropList.Get(), 0x608, 0x607, 0x623);
    EXPECT_EQ(fSwitcher->GetSetUpValue(0), kDropList.Get());
    EXPECT_EQ(fSwitcher->GetSetUpValue(3), 0x623u);
    EXPECT_EQ(fSwitcher->GetSetUpValue(4), 0u);
    EXPECT_EQ(fSwitcher->CountPanels(), 3);  // the lists are not panels
    EXPECT_EQ(fSwitcher->GetPanel(1)->GetWidgetID(), kPanelOf[1]);

    EXPECT_TRUE(fSwitcher->SwitchToPanel(0));
    EXPECT_EQ(Shown(), 0);
    EXPECT_TRUE(fSwitcher->SwitchToPanelByWidget(kPanelOf[2]));
    EXPECT_EQ(Shown(), 2);
    EXPECT_TRUE(fSwitcher->SwitchToPanelByWidget(kPanelText[1]));  // the panel that holds it
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(host::DialogView(fDialog).Selected(kDropList), 1);  // the list follows the switch
    for (int32 bad : {-1, 3}) EXPECT_FALSE(fSwitcher->SwitchToPanel(bad));
    EXPECT_FALSE(fSwitcher->SwitchToPanelByWidget(WidgetID(0x0E0006FF)));
    EXPECT_EQ(Shown(), 1);
    EXPECT_EQ(fSwitcher->GetCurrentPanel(), 1);
}

// A person's selection in the switcher's list shows that panel, for either kind of list.
TEST_F(PanelSwitcherTest, FollowsItsList)
{
    for (WidgetID list : {kDropList, kBoxList}) {
        SCOPED_TRACE(list.Get());
        fSwitcher->SetUp(list.Get(), 0x608, 0x607, 0x623);
        ASSERT_TRUE(fSwitcher->GetListWidget());
        EXPECT_EQ(fSwitcher->GetListWidget()->GetWidgetID(), list);
        fSwitcher->SwitchToPanel(0);
        host::DialogView v(fDialog);
        EXPECT_TRUE(v.Select(list, 2));
        EXPECT_EQ(Shown(), 2);
        EXPECT_TRUE(v.Select(list, 1));
        EXPECT_EQ(Shown(), 1);
    }
    // Set up again on the drop-down, the switcher no longer hears the list box.
    fSwitcher->SetUp(kDropList.Get(), 0, 0, 0);
    EXPECT_TRUE(host::DialogView(fDialog).Select(kBoxList, 0));
    EXPECT_EQ(Shown(), 1);
}

// A panel that lists itself is made once: its own list is left out.
TEST_F(PanelSwitcherTest, APanelNeverHoldsItself)
{
    InterfacePtr<IApplication> app(GetExecutionContextSession(), UseDefaultIID());
    InterfacePtr<IDialogMgr> mgr(app->QueryDialogMgr());
    InterfacePtr<IDialog> d(mgr->CreateNewDialog(
        RsrcSpec(WLocaleSetting::GetLocale(), kSwitchPlugin, host::kViewRsrcType, RsrcID(606)), IDialog::kModeless));
    ASSERT_TRUE(d);
    InterfacePtr<ISelectableDialogSwitcher> outer(d, host::IID_ISELECTABLEDIALOGSWITCHER);
    ASSERT_TRUE(outer);
    ASSERT_EQ(outer->CountPanels(), 1);
    InterfacePtr<ISelectableDialogSwitcher> inner(outer->GetPanel(0), host::IID_ISELECTABLEDIALOGSWITCHER);
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->CountPanels(), 0);
}

}  // namespace
