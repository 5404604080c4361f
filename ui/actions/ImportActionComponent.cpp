// The plug-in's menu actions: the about box, and the host's Preferences dialog at the
// preference-set panel.
#include "host/ui/Actions.h"
#include "host/ui/PreferencesDialog.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace plexaui;

namespace {

class ImportActionComponent : public CActionComponent {
public:
    using CActionComponent::CActionComponent;
    ~ImportActionComponent() override = default;

    void DoAction(IActiveContext*, ActionID actionID, PMPoint, IPMUnknown*) override
    {
        if (actionID == kAboutActionID)
            OpenPluginDialog(kAboutDialogRsrcID, kPlexaUIPluginID, 0, kFalse);
        else if (actionID == kPreferencesActionID)
            host::ui::OpenPreferencesDialog(kPrefsPanelWidgetID);
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(ImportActionComponent, kImportActionComponentImpl)
