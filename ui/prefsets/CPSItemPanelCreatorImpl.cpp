// Makes the Item panel of the preference-set tab dialog from view 6507.

#include "host/ui/DialogCreators.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {
class CPSItemPanelCreatorImpl : public CPanelCreator {
public:
    using CPanelCreator::CPanelCreator;
    RsrcID GetPanelRsrcID() const override { return RsrcID(6507); }
};
}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CPSItemPanelCreatorImpl, plexaui::kPSItemPanelCreatorImpl)
