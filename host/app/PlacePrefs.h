#pragma once

// The workspace's place settings (IID 0x250F on the workspace) and the command that changes
// them (class 0x2590, whose data interface is 0x250F too: the settings to take). The settings
// are kept in the workspace and saved with it; this host keeps them for the plug-ins that set
// them, its own placing does not consult them. A new workspace has index 0 and the flag on,
// the values a new preference set gives, so that an import with such a set leaves the
// workspace as it was.

#include "host/base/HostAPI.h"
#include "host/objmodel/IPMUnknown.h"

class IObjectModel;

namespace host {
constexpr PMIID IID_IPLACEPREFS{0x250F};
constexpr ClassID kPlacePrefsCmdBoss{0x2590};
constexpr ImplementationID kWorkspacePlacePrefsImpl{0x0F000740};  // persistent, on the workspace
constexpr ImplementationID kPlacePrefsCmdDataImpl{0x0F000741};
constexpr ImplementationID kPlacePrefsCmdImpl{0x0F000742};
}  // namespace host

class IPlacePrefs : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPLACEPREFS;
    virtual int16 GetPlaceIndex() const = 0;
    virtual void SetPlaceIndex(int16 index) = 0;
    virtual bool16 GetPlaceFlag() const = 0;
    virtual void SetPlaceFlag(bool16 flag) = 0;
    // Takes every setting of the other; nothing for none.
    virtual void CopyFrom(const IPlacePrefs* other) = 0;
};

namespace host {
// The workspace's settings, the command and its data (session start-up).
void RegisterPlacePrefsClasses(IObjectModel* om);
}  // namespace host
