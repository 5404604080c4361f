#pragma once

// The session's display performance preference (IID 0x1C8 on the session) and the command
// that changes it (class 0x1C8, data 0x1C9). A command of the session: not undoable.

#include "host/base/HostAPI.h"
#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"

// How a view draws at one display level.
struct DisplaySettings {
    int16 rasterImages = 1;    // 0 grey box, 1 proxy, 2 full resolution
    int16 vectorGraphics = 1;  // likewise
    int16 transparency = 1;    // 0 off, 1 medium, 2 high quality
    bool16 antialiasing = kTrue;
    friend bool operator==(const DisplaySettings&, const DisplaySettings&) = default;
};

// Three levels: 0 high resolution, 1 typical (the session starts with it), 2 fast.
class IDisplayPerformancePrefs : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IDISPLAYPERFORMANCEPREFS;
    static constexpr int32 kLevelCount = 3;
    // The settings of a level; kFalse (out unchanged) for a level outside 0 .. kLevelCount - 1.
    virtual bool16 GetSettingsForLevel(int32 level, DisplaySettings* out) const = 0;
    virtual DisplaySettings GetCurrentSettings() const = 0;
    // The level whose settings are the current ones; -1 when none is.
    virtual int32 GetCurrentLevel() const = 0;
    virtual void SetCurrentSettings(const DisplaySettings& settings) = 0;
};

// kDisplayPerformanceCmdBoss: the settings become the session's current ones. The two
// flags are taken and not used by this host.
struct DisplayPerformanceCmdValues {
    DisplaySettings settings;
    bool16 flags[2] = {kFalse, kFalse};
};
class IDisplayPerformanceCmdData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IDISPLAYPERFORMANCECMDDATA;
    virtual void Set(const DisplayPerformanceCmdValues& values) = 0;
    virtual const DisplayPerformanceCmdValues& Get() const = 0;
};

class IObjectModel;
namespace host {
void RegisterDisplayPrefsClasses(IObjectModel* om);
}
