// Makes the General panel of the preference-set tab dialog from view 4200. The panel has a
// switcher of its own: its drop-down 0x15A301 picks which of the panel's sub-panels shows.

#include "host/ui/DialogCreators.h"
#include "host/ui/PanelSwitcher.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {
class CPSGeneralPanelCreatorImpl : public CPanelCreator {
public:
    using CPanelCreator::CPanelCreator;
    RsrcID GetPanelRsrcID() const override { return RsrcID(4200); }

    IControlView* CreatePanel(IPanelControlData* switcher) override
    {
        IControlView* panel = CPanelCreator::CreatePanel(switcher);
        InterfacePtr<ISelectableDialogSwitcher> own(panel, host::IID_ISELECTABLEDIALOGSWITCHER);
        if (own) {
            own->SetUp(plexaui::kGeneralSubPanelListWidgetID.Get(), 0x608, 0x607, 0x623);
            own->SwitchToPanel(0);
        }
        return panel;
    }
};
}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CPSGeneralPanelCreatorImpl, plexaui::kPSGeneralPanelCreatorImpl)
