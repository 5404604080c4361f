#pragma once

// Event handlers of the headless host's widgets and dialogs.
//
// A person's click or double click goes to the event handler (IEventHandler) of the widget
// under the pointer; a handler that does not handle it passes it on to the widget's parents,
// up to the dialog. Buttons, check boxes and radio buttons carry the host's control handler
// (CControlEventHandler): a click runs its ClickHook, then does what the control does
// (presses the button, turns the box over, turns the radio button on). Plug-ins give a widget
// or a panel a handler of their own through its class (docs/resources.md). The dialog driver
// clicks and double-clicks like a person (DialogView::Click, DialogView::DoubleClick).

#include "host/base/HostAPI.h"
#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"

class IEventHandler : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IEVENTHANDLER;
    // Each answers whether the event was handled.
    virtual bool16 Click() = 0;
    virtual bool16 DoubleClick() = 0;
};

// A handler that handles nothing: every event goes on to the parents.
class HOST_API CEventHandler : public CPMUnknown<IEventHandler> {
public:
    explicit CEventHandler(IPMUnknown* boss) : CPMUnknown<IEventHandler>(boss) {}
    bool16 Click() override { return kFalse; }
    bool16 DoubleClick() override { return kFalse; }
};

// The control's own handler. The hook runs before the control changes (a check box still
// shows its old state).
class HOST_API CControlEventHandler : public CPMUnknown<IEventHandler> {
public:
    explicit CControlEventHandler(IPMUnknown* boss) : CPMUnknown<IEventHandler>(boss) {}
    bool16 Click() override;
    bool16 DoubleClick() override { return kFalse; }

protected:
    virtual void ClickHook() {}
};

class IObjectModel;
namespace host::ui {
// Offers the event to the widget's handler, then to its parents' in turn; whether one handled it.
HOST_API bool16 SendClick(IPMUnknown* widget);
HOST_API bool16 SendDoubleClick(IPMUnknown* widget);
void RegisterEventHandlerImpls(IObjectModel* om);
}  // namespace host::ui
