// Makes the InfoBox panel of the preference-set tab dialog from view 4240.

#include "host/ui/DialogCreators.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {
class CPSInfoBoxPanelCreatorImpl : public CPanelCreator {
public:
    using CPanelCreator::CPanelCreator;
    RsrcID GetPanelRsrcID() const override { return plexaui::kInfoBoxPanelRsrcID; }
};
}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CPSInfoBoxPanelCreatorImpl, plexaui::kPSInfoBoxPanelCreatorImpl)
