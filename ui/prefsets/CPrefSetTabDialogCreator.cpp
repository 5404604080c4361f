// Makes the preference-set tab dialog (view 4180); its panels are those of the ordered panel
// list 4321, which the dialog's panel switcher names.

#include "host/app/Session.h"
#include "host/ui/DialogCreators.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {
class CPrefSetTabDialogCreator : public CDialogCreator {
public:
    using CDialogCreator::CDialogCreator;
    IDialog* CreateDialog() override
    {
        InterfacePtr<IApplication> app(GetExecutionContextSession(), host::IID_IAPPLICATION);
        InterfacePtr<IDialogMgr> mgr(app ? app->QueryDialogMgr() : nullptr);
        if (!mgr) return nullptr;
        const RsrcSpec spec(WLocaleSetting::GetLocale(), plexaui::kPlexaUIPluginID, host::kViewRsrcType,
                            plexaui::kPrefSetTabDialogRsrcID, kTrue);
        return mgr->CreateNewDialog(spec, IDialog::kMovableModal);
    }
    RsrcID GetOrderedPanelsRsrcID() const override { return plexaui::kPrefSetPanelListRsrcID; }
};
}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CPrefSetTabDialogCreator, plexaui::kPrefSetTabDialogCreatorImpl)
