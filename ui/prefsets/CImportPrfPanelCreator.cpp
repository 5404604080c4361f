// Makes the plug-in's panel of the host's Preferences dialog from view 6000.

#include "host/ui/DialogCreators.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {
class CImportPrfPanelCreator : public CPanelCreator {
public:
    using CPanelCreator::CPanelCreator;
    RsrcID GetPanelRsrcID() const override { return plexaui::kPrefsPanelRsrcID; }
};
}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CImportPrfPanelCreator, plexaui::kImportPrfPanelCreatorImpl)
