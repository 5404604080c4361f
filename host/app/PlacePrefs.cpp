/*
 * Keeps two place settings in one class that serves twice: as the workspace's persistent settings
 * and as the data a command carries. Running the command copies its data onto the workspace's
 * object through CopyFrom. The setters there call PreDirty only for a value that differs, so a
 * command with equal settings changes nothing.
 */
#include "host/app/PlacePrefs.h"

#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/files/IPMStream.h"
#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"

namespace {

class PlacePrefs : public CPMUnknown<IPlacePrefs> {
public:
    using CPMUnknown<IPlacePrefs>::CPMUnknown;
    int16 GetPlaceIndex() const override { return fIndex; }
    void SetPlaceIndex(int16 index) override
    {
        if (index == fIndex) return;
        PreDirty();
        fIndex = index;
    }
    bool16 GetPlaceFlag() const override { return fFlag; }
    void SetPlaceFlag(bool16 flag) override
    {
        // Made kTrue or kFalse before the comparison, so that another nonzero value does not pass
        // for a change when the flag is already on.
        flag = flag ? kTrue : kFalse;
        if (flag == fFlag) return;
        PreDirty();
        fFlag = flag;
    }
    void CopyFrom(const IPlacePrefs* other) override
    {
        if (!other) return;
        SetPlaceIndex(other->GetPlaceIndex());
        SetPlaceFlag(other->GetPlaceFlag());
    }
    // The workspace's: the index (int16), then the flag (one byte).
    void ReadWrite(IPMStream* stream, ImplementationID)
    {
        // The locals serve both directions. On reading, the fields are set only when the stream is
        // still good after both transfers, so a stream that ends after the index changes neither
        // setting.
        int16 index = fIndex;
        bool16 flag = fFlag;
        stream->XferInt16(index);
        stream->XferBool(flag);
        if (stream->IsReading() && stream->GetStreamState() == kStreamStateGood) {
            fIndex = index;
            fFlag = flag ? kTrue : kFalse;
        }
    }

private:
    int16 fIndex = 0;
    bool16 fFlag = kTrue;  // a new set's own values, so that importing with one changes nothing
};

// kPlacePrefsCmdBoss: its settings become the workspace's.
class PlacePrefsCmd : public Command {
public:
    using Command::Command;

protected:
    void Do() override
    {
        // The data sits on the command's own boss. Without a session or workspace, current stays
        // null and the command fails below.
        InterfacePtr<IPlacePrefs> settings(this, IPlacePrefs::kDefaultIID);
        ISession* session = GetExecutionContextSession();
        InterfacePtr<IWorkspace> workspace(session ? session->QueryWorkspace() : nullptr);
        InterfacePtr<IPlacePrefs> current(workspace, IPlacePrefs::kDefaultIID);
        if (!settings || !current) {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        current->CopyFrom(settings);
    }
    PMString* CreateName() override { return new PMString("Place Preferences", PMString::kDontTranslateDuringCall); }
};

}  // namespace

namespace host {
void RegisterPlacePrefsClasses(IObjectModel* om)
{
    // Registered in full to pass ReadWrite along; the command's data below needs no streaming
    // function.
    om->RegisterImplementation(kHostPluginID, kWorkspacePlacePrefsImpl, impl_registration::Create<PlacePrefs>,
                               impl_registration::Destroy, impl_registration::Size<PlacePrefs>,
                               impl_registration::ReadWrite<PlacePrefs>, nullptr, nullptr);
    RegisterHostImplementation<PlacePrefs>(om, kPlacePrefsCmdDataImpl);
    RegisterHostImplementation<PlacePrefsCmd>(om, kPlacePrefsCmdImpl);
    om->AddIn(kWorkspaceBoss, {{IID_IPLACEPREFS, kWorkspacePlacePrefsImpl}}, kHostPluginID);
    // Both interfaces belong to one boss, which lets Do query the settings from the command
    // itself.
    om->RegisterClass({kPlacePrefsCmdBoss, kInvalidClass, "kPlacePrefsCmdBoss", kHostPluginID,
                       {{IID_ICOMMAND, kPlacePrefsCmdImpl}, {IID_IPLACEPREFS, kPlacePrefsCmdDataImpl}},
                       {}});
}
}  // namespace host
