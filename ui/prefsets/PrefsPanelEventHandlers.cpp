// Double clicks on the Preferences panel: on a row of the set list (ImportStaticEventH, the
// list box's handler) and on the panel itself (CPrfDialogEventHandler): both edit the set.

#include "host/commands/Subject.h"
#include "host/ui/EventHandlers.h"
#include "ui/prefsets/CImportPrfDialogObserver.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace plexaui;

namespace {

// The set list's handler: a double click on a row edits the selected set.
class ImportStaticEventH : public CEventHandler {
public:
    using CEventHandler::CEventHandler;
    bool16 DoubleClick() override
    {
        InterfacePtr<IListBoxController> list(this, host::IID_ILISTBOXCONTROLLER);
        if (!list || list->GetSelected() < 0) return kFalse;
        InterfacePtr<IWidgetParent> parent(this, host::IID_IWIDGETPARENT);
        InterfacePtr<IObserver> observer(parent ? static_cast<IObserver*>(parent->QueryParentFor(host::IID_IOBSERVER))
                                                : nullptr);
        auto* panel = dynamic_cast<CImportPrfDialogObserver*>(observer.get());
        if (!panel) return kFalse;
        panel->EditPrefSet(0);
        return kTrue;
    }
};

// The panel's handler: a double click acts as a click on Edit.
class CPrfDialogEventHandler : public CEventHandler {
public:
    using CEventHandler::CEventHandler;
    bool16 DoubleClick() override
    {
        InterfacePtr<IPanelControlData> panel(this, host::IID_IPANELCONTROLDATA);
        IControlView* edit = panel ? panel->FindWidget(kEditSetButtonWidgetID) : nullptr;
        InterfacePtr<ISubject> subject(edit, host::IID_ISUBJECT);
        InterfacePtr<IObserver> observer(this, host::IID_IOBSERVER);
        if (!subject || !observer) return kFalse;
        observer->Update(host::kTrueStateMessage, subject, host::IID_IBOOLEANCONTROLDATA, nullptr);
        return kTrue;
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(ImportStaticEventH, kImportStaticEventHImpl)
PLEXAUI_REGISTER_IMPLEMENTATION(CPrfDialogEventHandler, kPrfDialogEventHandlerImpl)
