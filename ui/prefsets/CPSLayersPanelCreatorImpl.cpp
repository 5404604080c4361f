// Makes the Layers panel of the preference-set tab dialog from view 4280.

#include "host/ui/DialogCreators.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {
class CPSLayersPanelCreatorImpl : public CPanelCreator {
public:
    using CPanelCreator::CPanelCreator;
    RsrcID GetPanelRsrcID() const override { return RsrcID(4280); }
};
}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CPSLayersPanelCreatorImpl, plexaui::kPSLayersPanelCreatorImpl)
