// The Item panel: "use an object style" or "own settings", each enabling its widgets.
#include "ui/prefsets/PrefSetPanelFields.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace prefsetwidgets;

namespace {

class CPSItemPanelObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;
    ~CPSItemPanelObserver() override = default;

    void AutoAttach() override
    {
        CDialogObserver::AutoAttach();
        IPanelControlData* dialog = DialogPanelOf(GetDialog());
        for (WidgetID w : {kUseObjectStyle, kOwnSettings}) AttachToWidget(w, host::IID_ITRISTATECONTROLDATA, dialog);
        AttachToWidget(kObjectStyleList, host::IID_IDROPDOWNLISTCONTROLLER, dialog);
    }
    void AutoDetach() override
    {
        IPanelControlData* dialog = DialogPanelOf(GetDialog());
        for (WidgetID w : {kUseObjectStyle, kOwnSettings}) DetachFromWidget(w, host::IID_ITRISTATECONTROLDATA, dialog);
        DetachFromWidget(kObjectStyleList, host::IID_IDROPDOWNLISTCONTROLLER, dialog);
        CDialogObserver::AutoDetach();
    }
    // A radio button turned on: it stays on, the other goes off, and the widgets follow. The
    // other button's own change (it goes off) does not come back here.
    void Update(ClassID change, ISubject* subject, PMIID protocol, void* changedBy) override
    {
        CDialogObserver::Update(change, subject, protocol, changedBy);
        const WidgetID widget = host::ui::WidgetIDOf(subject);
        if ((widget != kUseObjectStyle && widget != kOwnSettings) || change != host::kTrueStateMessage || fChanging)
            return;
        fChanging = true;
        IPanelControlData* dialog = DialogPanelOf(GetDialog());
        const bool useStyle = widget == kUseObjectStyle;
        SetBox(dialog, widget, true, false);
        SetBox(dialog, useStyle ? kOwnSettings : kUseObjectStyle, false, false);
        EnableItemWidgets(dialog, useStyle);
        fChanging = false;
    }

private:
    bool fChanging = false;
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CPSItemPanelObserver, plexaui::kPSItemPanelObserverImpl)
