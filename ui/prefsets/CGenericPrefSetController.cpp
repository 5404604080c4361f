// Controller of each panel of the preference-set tab dialog: the dialog's own controller
// fills and writes back every widget.

#include "host/ui/Dialogs.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {
class CGenericPrefSetController : public CDialogController {
public:
    using CDialogController::CDialogController;
    void InitializeDialogFields(IActiveContext* context) override
    {
        SetInitialized(kFalse);
        CDialogController::InitializeDialogFields(context);
        SetInitialized(kTrue);
    }
    WidgetID ValidateDialogFields(IActiveContext*) override { return host::kInvalidWidgetID; }
    void ApplyDialogFields(IActiveContext*, const WidgetID&) override {}
};
}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CGenericPrefSetController, plexaui::kGenericPrefSetControllerImpl)
