// The about box (its drawn lines and its clicks) and the plug-in's two menu actions.
#include <gtest/gtest.h>

#include "host/app/Session.h"
#include "host/platform/WebAddress.h"
#include "host/text/StringTables.h"
#include "host/ui/Actions.h"
#include "host/ui/CustomViews.h"
#include "host/ui/DialogDriver.h"
#include "tests/ui/UITestSupport.h"
#include "ui/registry/PlexaUIIDs.h"

namespace {

using namespace plexaui;

// Looks a key up in the string tables the way the box does, so the tests compare with the current
// translation and not with a fixed text.
std::string Translated(const char* key)
{
    PMString s(key);
    s.Translate();
    return s.GetUTF8String();
}

// The driver's queue, the list of opened addresses and the font names are shared by the whole
// program, so the fixture puts them back around each test.
class AboutBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host::DialogDriver::Clear();
        host::ClearOpenedWebAddresses();
    }
    void TearDown() override
    {
        // The drawing test cuts the font list down to one name. Restoring it here also works when
        // an ASSERT has left that test early.
        host::ui::SetFontNames({"Arial", "Courier New", "Times New Roman", "Verdana"});
        host::DialogDriver::Clear();
        host::ClearOpenedWebAddresses();
    }
    // Runs the menu action, then searches the open dialogs for the box's resource ID. The result
    // is empty when none matches. The checks inside are EXPECTs because ASSERT needs a function
    // that returns void.
    static InterfacePtr<IDialog> OpenAboutBox()
    {
        InterfacePtr<IActionManager> actions(GetExecutionContextSession(), UseDefaultIID());
        EXPECT_TRUE(actions && actions->PerformAction(kAboutActionID));
        InterfacePtr<IApplication> app(GetExecutionContextSession(), host::IID_IAPPLICATION);
        InterfacePtr<IDialogMgr> mgr(app ? app->QueryDialogMgr() : nullptr);
        for (IDialog* d : mgr->GetOpenDialogs())
            if (host::DialogView(d).ResourceID() == kAboutDialogRsrcID.Get()) {
                // Gives the returned pointer a reference of its own, which it releases when it
                // goes out of scope.
                d->AddRef();
                return InterfacePtr<IDialog>(d);
            }
        return {};
    }
};

TEST_F(AboutBoxTest, DrawsTheVersionAndAuthorLines)
{
    InterfacePtr<IDialog> about = OpenAboutBox();
    ASSERT_TRUE(about);
    EXPECT_EQ(about->GetDialogType(), IDialog::kModeless);
    host::DialogView view(about);
    struct Line {
        WidgetID widget;
        std::string text;
        PMReal left;
    };
    // The expected texts join a translated prefix with a fixed ending; the last number is the left
    // edge at which the line starts.
    const Line lines[] = {{kAboutVersionWidgetID, Translated("#kImportProductVersion") + "21.1", 35},
                          {kAboutAuthorWidgetID, Translated("#kImportsSoftwareBy") + "Halvex", 20}};
    for (const Line& l : lines) {
        const auto drawn = view.Drawn(l.widget);
        ASSERT_EQ(drawn.size(), 1u);
        const PMRect frame = view.Frame(l.widget);
        EXPECT_EQ(drawn[0].text, l.text);
        EXPECT_EQ(drawn[0].font, Translated("#FontNameVerdana"));
        EXPECT_EQ(drawn[0].size, 10.0);
        EXPECT_EQ(drawn[0].red + drawn[0].green + drawn[0].blue, 3.0) << "white";
        // The position is relative to the widget: the line sits one unit above its lower edge, so
        // in a widget 20 high it is drawn at 19.
        EXPECT_EQ(drawn[0].at, PMPoint(l.left, frame.Bottom() - frame.Top() - 1));
    }
    EXPECT_NE(view.Describe().find("drawn \"" + lines[1].text + "\""), std::string::npos);

    // A font manager that lacks the font: the default font, at the same size.
    host::ui::SetFontNames({"Courier New"});
    // The box is still open; asking for the drawn lines again has to reflect the shortened font
    // list without reopening it.
    const auto drawn = view.Drawn(kAboutVersionWidgetID);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].font, "Courier New");
    EXPECT_EQ(drawn[0].size, 10.0);
    about->Close();
}

TEST_F(AboutBoxTest, TheAuthorLineOpensTheAddressAnyOtherClickCloses)
{
    InterfacePtr<IDialog> about = OpenAboutBox();
    ASSERT_TRUE(about);
    host::DialogView view(about);
    EXPECT_TRUE(view.Click(kAboutAuthorWidgetID));
    EXPECT_TRUE(about->IsOpen());
    // Comparing the whole list also proves that one click opens the address once.
    EXPECT_EQ(host::OpenedWebAddresses(), std::vector<std::string>{Translated("#VTRUrlAddress")});
    EXPECT_TRUE(view.Click(kAboutVersionWidgetID));
    EXPECT_FALSE(about->IsOpen());

    // A click on the box's own text (no handler of its own) reaches the box and closes it.
    InterfacePtr<IDialog> again = OpenAboutBox();
    ASSERT_TRUE(again);
    EXPECT_TRUE(host::DialogView(again).Click(WidgetID(0x15A3D6)));
    EXPECT_FALSE(again->IsOpen());
}

TEST_F(AboutBoxTest, OnlyHttpAndHttpsAddressesAreOpened)
{
    const std::string kAddress = Translated("#VTRUrlAddress");
    // Covers other schemes, a missing or empty host, a blank within the address, a network path
    // and a command line.
    const char* cases[] = {"file:///etc/passwd", "javascript:alert(1)", "https://", "http:///x",
                           "https://example.com/a b", "\\\\server\\share\\run.exe", "cmd.exe /c calc"};
    for (const char* address : cases) {
        SCOPED_TRACE(address);
        // Puts the case's address under the key the author line uses, so the box picks it up on
        // the click.
        StringTables::Instance().Add("en_US", "#VTRUrlAddress", address);
        InterfacePtr<IDialog> about = OpenAboutBox();
        ASSERT_TRUE(about);
        EXPECT_TRUE(host::DialogView(about).Click(kAboutAuthorWidgetID));
        // The list is not cleared between turns, so it must stay empty through all the cases.
        EXPECT_TRUE(host::OpenedWebAddresses().empty());
        // Closed in every turn so that the next search of the open dialogs does not find this box
        // again.
        about->Close();
    }
    // The scheme is accepted in capitals, and the address is handed on exactly as written.
    StringTables::Instance().Add("en_US", "#VTRUrlAddress", "HTTP://Example.com/plexa");
    InterfacePtr<IDialog> about = OpenAboutBox();
    host::DialogView(about).Click(kAboutAuthorWidgetID);
    EXPECT_EQ(host::OpenedWebAddresses(), std::vector<std::string>{"HTTP://Example.com/plexa"});
    about->Close();
    // The fixture does not restore the string tables, so the test puts the original address back
    // for those that follow.
    StringTables::Instance().Add("en_US", "#VTRUrlAddress", kAddress);
}

TEST_F(AboutBoxTest, ThePreferencesActionOpensThePreferenceSetPanel)
{
    bool shown = false;
    // The handler is queued before the action runs, since it is what answers the dialog the action
    // opens. It notes whether the list is visible, then cancels.
    host::DialogDriver::Push([&](host::DialogView& d) {
        shown = d.IsVisible(kPrefSetListBoxWidgetID);
        d.Press(host::kCancelButton_WidgetID);
    });
    InterfacePtr<IActionManager> actions(GetExecutionContextSession(), UseDefaultIID());
    ASSERT_TRUE(actions->PerformAction(kPreferencesActionID));
    ASSERT_EQ(host::DialogDriver::Shown().size(), 1u);
    EXPECT_EQ(host::DialogDriver::Shown()[0].resource, host::kPreferencesDialogRsrcID.Get());
    EXPECT_TRUE(shown);
    // Nothing pending means the queued handler was used up by this one dialog.
    EXPECT_EQ(host::DialogDriver::Pending(), 0);
}

}  // namespace
