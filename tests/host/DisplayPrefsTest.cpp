/*
 * Exercises the session's display settings through the preferences interface and the command that
 * changes them. The fixture remembers the current settings before a test and puts them back
 * afterwards, because both tests work on the same session-wide object. One test reads the built-in
 * levels and expects level 1 at the start; the other sends settings through the command and reads
 * them back from the preferences.
 */
#include <gtest/gtest.h>

#include "host/app/DisplayPrefs.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"

namespace {

class DisplayPrefsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        prefs = InterfacePtr<IDisplayPerformancePrefs>(QuerySessionPreferences<IDisplayPerformancePrefs>());
        ASSERT_TRUE(prefs);
        saved = prefs->GetCurrentSettings();
    }
    void TearDown() override
    {
        // The body is skipped when SetUp's assertion fails, but TearDown still runs, so the
        // pointer may be null here. Restoring the settings keeps the expectation of level 1 at the
        // start independent of test order.
        if (prefs) prefs->SetCurrentSettings(saved);
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    }
    static ErrorCode Apply(const DisplaySettings& settings)
    {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kDisplayPerformanceCmdBoss));
        InterfacePtr<IDisplayPerformanceCmdData> data(cmd, UseDefaultIID());
        EXPECT_TRUE(cmd && data);
        // EXPECT_TRUE only records the failure and goes on, so this return keeps the null pointers
        // from being used below.
        if (!cmd || !data) return kFailure;
        DisplayPerformanceCmdValues v;
        v.settings = settings;
        v.flags[0] = v.flags[1] = kTrue;
        data->Set(v);
        return CmdUtils::ProcessCommand(cmd);
    }

    InterfacePtr<IDisplayPerformancePrefs> prefs;
    DisplaySettings saved;
};

TEST_F(DisplayPrefsTest, TheSessionHasThreeLevelsAndStartsTypical)
{
    EXPECT_TRUE(InterfacePtr<IPMUnknown>(QuerySessionPreferences(PMIID{0x1C8})));
    EXPECT_FALSE(InterfacePtr<IPMUnknown>(QuerySessionPreferences(PMIID{0x0E0004FF}))) << "no such preference";
    EXPECT_EQ(prefs->GetCurrentLevel(), 1);

    DisplaySettings levels[3];
    for (int32 i = 0; i < 3; ++i) ASSERT_TRUE(prefs->GetSettingsForLevel(i, &levels[i])) << i;
    EXPECT_FALSE(levels[0] == levels[1]);
    EXPECT_FALSE(levels[1] == levels[2]);
    EXPECT_FALSE(levels[0] == levels[2]);
    EXPECT_EQ(levels[1], prefs->GetCurrentSettings());
    // The levels as the import sets' image display names them: 0 high resolution ('PHir'),
    // 1 typical ('Ptyp'), 2 fast ('Fast').
    EXPECT_EQ(levels[0], (DisplaySettings{2, 2, 2, kTrue})) << "high resolution: images in full";
    EXPECT_EQ(levels[1], (DisplaySettings{1, 1, 1, kTrue})) << "typical: proxies";
    EXPECT_EQ(levels[2], (DisplaySettings{0, 0, 0, kFalse})) << "fast: grey boxes";

    for (int32 level : {-1, 3, 1000}) {
        // The nines match no level, so a refused call that wrote to its output would show up.
        DisplaySettings out{9, 9, 9, kFalse};
        EXPECT_FALSE(prefs->GetSettingsForLevel(level, &out)) << level;
        EXPECT_EQ(out, (DisplaySettings{9, 9, 9, kFalse})) << "nothing delivered for " << level;
    }
    EXPECT_FALSE(prefs->GetSettingsForLevel(0, nullptr));
}

TEST_F(DisplayPrefsTest, TheCommandMakesTheSettingsCurrent)
{
    for (int32 level : {0, 2, 1}) {
        DisplaySettings s;
        ASSERT_TRUE(prefs->GetSettingsForLevel(level, &s));
        ASSERT_EQ(Apply(s), kSuccess);
        EXPECT_EQ(prefs->GetCurrentSettings(), s);
        EXPECT_EQ(prefs->GetCurrentLevel(), level);
    }
    const DisplaySettings custom{2, 0, 1, kFalse};
    ASSERT_EQ(Apply(custom), kSuccess);
    EXPECT_EQ(prefs->GetCurrentSettings(), custom);
    // The level follows from the settings: {2, 0, 1, kFalse} equals none of the three levels,
    // which gives -1.
    EXPECT_EQ(prefs->GetCurrentLevel(), -1) << "settings of no level";
    const auto& records = CommandHistory::Records();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().name, PMString("Display Performance"));
}

}  // namespace
