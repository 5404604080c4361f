// Makes the General panel of the preference-set tab dialog from view 4200.

#include "host/ui/DialogCreators.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {
class CPSGeneralPanelCreatorImpl : public CPanelCreator {
public:
    using CPanelCreator::CPanelCreator;
    RsrcID GetPanelRsrcID() const override { return RsrcID(4200); }
};
}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CPSGeneralPanelCreatorImpl, plexaui::kPSGeneralPanelCreatorImpl)
