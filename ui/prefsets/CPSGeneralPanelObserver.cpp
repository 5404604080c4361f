// The General panel: the companion plug-in's mode follows its check box.
#include "host/ui/PanelSwitcher.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/prefsets/PrefSetPanelFields.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace prefsetwidgets;

namespace {

class CPSGeneralPanelObserver : public CSelectableDialogObserver {
public:
    using CSelectableDialogObserver::CSelectableDialogObserver;
    ~CPSGeneralPanelObserver() override = default;

    void AutoAttach() override
    {
        CSelectableDialogObserver::AutoAttach();
        AttachToWidget(kWDXEnabled, host::IID_ITRISTATECONTROLDATA, DialogPanelOf(GetDialog()));
    }
    void AutoDetach() override
    {
        DetachFromWidget(kWDXEnabled, host::IID_ITRISTATECONTROLDATA, DialogPanelOf(GetDialog()));
        CSelectableDialogObserver::AutoDetach();
    }
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override
    {
        CSelectableDialogObserver::Update(change, subject, protocol, changedBy);
        if (host::ui::WidgetIDOf(subject) != kWDXEnabled) return;
        EnableDialogWidget(kWDXMode, DialogPanelOf(GetDialog()), change == host::kTrueStateMessage);
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CPSGeneralPanelObserver, plexaui::kPSGeneralPanelObserverImpl)
