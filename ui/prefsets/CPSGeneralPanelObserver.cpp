// The General panel: its sub-panel follows the panel's own list, and the companion plug-in's
// mode follows its check box.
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
        // The base class attaches first and, in AutoDetach, detaches last, so its own attachments
        // enclose the two made here.
        CSelectableDialogObserver::AutoAttach();
        AttachToWidget(plexaui::kGeneralSubPanelListWidgetID, host::IID_IDROPDOWNLISTCONTROLLER);
        // The check box is looked up from the dialog's panel, while the list above names no panel;
        // AutoDetach has to repeat the same arguments for each widget.
        AttachToWidget(kWDXEnabled, host::IID_ITRISTATECONTROLDATA, DialogPanelOf(GetDialog()));
    }
    void AutoDetach() override
    {
        DetachFromWidget(kWDXEnabled, host::IID_ITRISTATECONTROLDATA, DialogPanelOf(GetDialog()));
        DetachFromWidget(plexaui::kGeneralSubPanelListWidgetID, host::IID_IDROPDOWNLISTCONTROLLER);
        CSelectableDialogObserver::AutoDetach();
    }
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override
    {
        CSelectableDialogObserver::Update(change, subject, protocol, changedBy);
        const WidgetID widget = host::ui::WidgetIDOf(subject);
        if (widget == plexaui::kGeneralSubPanelListWidgetID && change == host::kListSelectionChangedMessage) {
            // The switcher comes from this observer's own boss object, so the list moves the
            // General panel's sub-panels and not the dialog's tabs.
            InterfacePtr<ISelectableDialogSwitcher> switcher(this, host::IID_ISELECTABLEDIALOGSWITCHER);
            InterfacePtr<IDropDownListController> list(subject, host::IID_IDROPDOWNLISTCONTROLLER);
            // The selected index is used as the sub-panel index: entry 2 shows sub-panel 2, so
            // both orders must agree. A negative index leaves the current sub-panel showing.
            if (switcher && list && list->GetSelected() >= 0) switcher->SwitchToPanel(list->GetSelected());
        } else if (widget == kWDXEnabled) {
            // A message other than the true-state one disables the mode widget.
            EnableDialogWidget(kWDXMode, DialogPanelOf(GetDialog()), change == host::kTrueStateMessage);
        }
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CPSGeneralPanelObserver, plexaui::kPSGeneralPanelObserverImpl)
