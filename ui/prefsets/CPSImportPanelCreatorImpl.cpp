// Makes the Import panel of the preference-set tab dialog from view 6402.

#include "host/ui/DialogCreators.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {
class CPSImportPanelCreatorImpl : public CPanelCreator {
public:
    using CPanelCreator::CPanelCreator;
    RsrcID GetPanelRsrcID() const override { return RsrcID(6402); }
};
}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CPSImportPanelCreatorImpl, plexaui::kPSImportPanelCreatorImpl)
