// The image display value of the workspace's display set applied to the session's display
// performance preference by an import.
#include <gtest/gtest.h>

#include <algorithm>

#include "host/app/DisplayPrefs.h"
#include "tests/core/ScriptedImportFixture.h"

using namespace scriptedimport;

namespace {

// Imports a one-ad document under a given preference set and reads back what became of the
// session's display preference. SetUp keeps the session's settings once the base fixture is up,
// and TearDown puts them back before the base is taken down, because the preference belongs to the
// session and would carry into later tests. Each case configures the set, puts the session at a
// known start level, imports, then compares the level, the raster setting or the command history.
class DisplayLevelTest : public ScriptedImportTest {
protected:
    void SetUp() override
    {
        ScriptedImportTest::SetUp();
        display = InterfacePtr<IDisplayPerformancePrefs>(QuerySessionPreferences<IDisplayPerformancePrefs>());
        ASSERT_TRUE(display);
        saved = display->GetCurrentSettings();
    }
    void TearDown() override
    {
        if (display) display->SetCurrentSettings(saved);
        ScriptedImportTest::TearDown();
    }
    void StartAtLevel(int32 level)
    {
        DisplaySettings s;
        ASSERT_TRUE(display->GetSettingsForLevel(level, &s));
        display->SetCurrentSettings(s);
    }
    static bool DisplayCommandRan()
    {
        // The whole history is searched, so it has to be cleared just before the import for the
        // answer to speak of that import alone.
        const auto& records = CommandHistory::Records();
        return std::any_of(records.begin(), records.end(),
                           [](const CommandRecord& r) { return r.commandClass == host::kDisplayPerformanceCmdBoss; });
    }

    InterfacePtr<IDisplayPerformancePrefs> display;
    DisplaySettings saved;
};

TEST_F(DisplayLevelTest, ImageDisplayOfTheSetBecomesTheSessionLevel)
{
    struct Case {
        const char* what;
        int16 imageDisplay;
        bool useObjectStyle;
        int32 startLevel, level;
        bool commandRuns;
    };
    // Where the value applies, start and expected level differ: image display 0 starts at level 2,
    // so ending at 0 shows a real change. In the other rows they are equal, and only commandRuns
    // tells an untouched level from one set again.
    const Case cases[] = {
        {"image display 1", 1, false, 0, 1, true},
        {"image display 2", 2, false, 0, 2, true},
        {"image display 0", 0, false, 2, 0, true},
        {"object styles on: the session keeps its level", 1, true, 0, 0, false},
        {"a value of no level: nothing delivered, nothing run", 7, false, 2, 2, false},
        {"a negative value", -1, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IKLVPrefSet* set = UseSet(true);
        set->SetImageDisplay(c.imageDisplay);
        set->SetUseObjectStyle(c.useObjectStyle ? kTrue : kFalse);
        StartAtLevel(c.startLevel);
        CommandHistory::Clear();
        ASSERT_EQ(Import(FourPages({Ad(1, 1)}).Build()), 0);
        EXPECT_EQ(display->GetCurrentLevel(), c.level);
        EXPECT_EQ(DisplayCommandRan(), c.commandRuns);
        host::CloseAllDocuments();
    }
}

// A script's 'Fast' stores 2, which the import passes as the host's fast level: grey boxes.
TEST_F(DisplayLevelTest, TheScriptedEnumerationsNameTheLevelsTheHostApplies)
{
    struct Case {
        int16 imageDisplay;
        const char* enumeration;
        int16 raster;  // 0 grey box, 1 proxy, 2 full resolution
    };
    for (const Case& c : {Case{0, "PHir", 2}, Case{1, "Ptyp", 1}, Case{2, "Fast", 0}}) {
        SCOPED_TRACE(c.enumeration);
        IKLVPrefSet* set = UseSet(true);
        set->SetImageDisplay(c.imageDisplay);
        // Level 1 is the start for all three, so the middle row ends where it began.
        StartAtLevel(1);
        ASSERT_EQ(Import(FourPages({Ad(1, 1)}).Build()), 0);
        EXPECT_EQ(display->GetCurrentSettings().rasterImages, c.raster);
        EXPECT_EQ(display->GetCurrentLevel(), c.imageDisplay);
        host::CloseAllDocuments();
    }
}

}  // namespace
