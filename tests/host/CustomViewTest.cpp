// Custom-drawn widgets: the recording drawing context and the session's font manager.
#include <gtest/gtest.h>

#include "host/app/Session.h"
#include "host/platform/WebAddress.h"
#include "host/ui/CustomViews.h"

namespace {

// Each drawn text keeps the font, size and color in force when it was drawn. "One" gets the Arial
// set after SaveState, and "Two" gets Verdana and the color from before it, so RestoreState brings
// back the whole state.
TEST(CustomView, TheContextRecordsWhatIsDrawnInItsState)
{
    DrawingContext c;
    c.SetFont(PMString("Verdana", PMString::kDontTranslateDuringCall), 10);
    c.SetColor(1, 0.5, 0);
    c.SaveState();
    c.SetFont(PMString("Arial", PMString::kDontTranslateDuringCall), 12);
    c.ShowText(PMString("One", PMString::kDontTranslateDuringCall), PMPoint(3, 4));
    c.RestoreState();
    c.RestoreState();  // nothing saved: no change
    c.ShowText(PMString("Two", PMString::kDontTranslateDuringCall), PMPoint(5, 6));
    ASSERT_EQ(c.Drawn().size(), 2u);
    EXPECT_EQ(c.Drawn()[0].font, "Arial");
    EXPECT_EQ(c.Drawn()[0].size, 12);
    EXPECT_EQ(c.Drawn()[1].font, "Verdana");
    EXPECT_EQ(c.Drawn()[1].green, 0.5);
    EXPECT_EQ(c.Drawn()[1].at, PMPoint(5, 6));
    EXPECT_EQ(c.Drawn()[1].text, "Two");
}

// SetFontNames replaces the whole list: with only Courier New in it, Verdana is gone and the
// default font is Courier New.
TEST(CustomView, FontManagerAndWebAddresses)
{
    InterfacePtr<ISessionFontMgr> fonts(GetExecutionContextSession(), UseDefaultIID());
    ASSERT_TRUE(fonts);
    EXPECT_TRUE(fonts->HasFont(PMString("Verdana", PMString::kDontTranslateDuringCall)));
    host::ui::SetFontNames({"Courier New"});
    EXPECT_FALSE(fonts->HasFont(PMString("Verdana", PMString::kDontTranslateDuringCall)));
    EXPECT_EQ(fonts->GetDefaultFontName().GetUTF8String(), "Courier New");
    // The list is global, so a fuller one is set before the test ends; otherwise later code would
    // find only Courier New.
    host::ui::SetFontNames({"Arial", "Courier New", "Times New Roman", "Verdana"});
    // Drawing no widget gives an empty list.
    EXPECT_TRUE(host::ui::DrawWidget(nullptr).empty());

    // Opened addresses add up across the process; clearing first lets the comparison expect
    // exactly one.
    host::ClearOpenedWebAddresses();
    host::OpenWebAddress("https://example.com/");
    EXPECT_EQ(host::OpenedWebAddresses(), std::vector<std::string>{"https://example.com/"});
    host::ClearOpenedWebAddresses();
}

}  // namespace
