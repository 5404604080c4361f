/*
 * Keeps the session's current display settings and lets a command replace them. A caller fills the
 * command's data object; Do then takes that data from its own object and the preferences from the
 * session, and copies the settings across. The function at the end registers the three
 * implementations and builds the command's class from two of them.
 */
#include "host/app/DisplayPrefs.h"

#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"

namespace {

// The row index is the level number, and a level is recognised by comparing whole rows, so two
// equal rows would hide the later one.
constexpr DisplaySettings kLevels[IDisplayPerformancePrefs::kLevelCount] = {
    {2, 2, 2, kTrue},   // high resolution
    {1, 1, 1, kTrue},   // typical
    {0, 0, 0, kFalse},  // fast
};

class DisplayPerformancePrefs : public CPMUnknown<IDisplayPerformancePrefs> {
public:
    using CPMUnknown<IDisplayPerformancePrefs>::CPMUnknown;
    bool16 GetSettingsForLevel(int32 level, DisplaySettings* out) const override
    {
        if (!out || level < 0 || level >= kLevelCount) return kFalse;
        *out = kLevels[level];
        return kTrue;
    }
    DisplaySettings GetCurrentSettings() const override { return fCurrent; }
    // The level is not stored but looked up: {1, 1, 1, kTrue} gives 1, while {1, 1, 1, kFalse}
    // matches no row and gives -1.
    int32 GetCurrentLevel() const override
    {
        for (int32 i = 0; i < kLevelCount; ++i)
            if (kLevels[i] == fCurrent) return i;
        return -1;
    }
    void SetCurrentSettings(const DisplaySettings& settings) override { fCurrent = settings; }

private:
    DisplaySettings fCurrent = kLevels[1];
};

class DisplayPerformanceCmdData : public CPMUnknown<IDisplayPerformanceCmdData> {
public:
    using CPMUnknown<IDisplayPerformanceCmdData>::CPMUnknown;
    void Set(const DisplayPerformanceCmdValues& v) override { fValues = v; }
    const DisplayPerformanceCmdValues& Get() const override { return fValues; }

private:
    DisplayPerformanceCmdValues fValues{};
};

class DisplayPerformanceCmd : public Command {
public:
    using Command::Command;

protected:
    void Do() override
    {
        InterfacePtr<IDisplayPerformanceCmdData> data(this, UseDefaultIID());
        InterfacePtr<IDisplayPerformancePrefs> prefs(QuerySessionPreferences<IDisplayPerformancePrefs>());
        // Without a session the preferences are null; Do has no result, so the failure goes out
        // through the global error code.
        if (!data || !prefs) {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        prefs->SetCurrentSettings(data->Get().settings);
    }
    PMString* CreateName() override
    {
        return new PMString("Display Performance", PMString::kDontTranslateDuringCall);
    }
};

}  // namespace

namespace host {
void RegisterDisplayPrefsClasses(IObjectModel* om)
{
    RegisterHostImplementation<DisplayPerformancePrefs>(om, kDisplayPerformancePrefsImpl);
    RegisterHostImplementation<DisplayPerformanceCmdData>(om, kDisplayPerformanceCmdDataImpl);
    RegisterHostImplementation<DisplayPerformanceCmd>(om, kDisplayPerformanceCmdImpl);
    om->RegisterClass({kDisplayPerformanceCmdBoss, kInvalidClass, "kDisplayPerformanceCmdBoss", kHostPluginID,
                       {{IID_ICOMMAND, kDisplayPerformanceCmdImpl},
                        {IID_IDISPLAYPERFORMANCECMDDATA, kDisplayPerformanceCmdDataImpl}},
                       {}});
}
}  // namespace host
