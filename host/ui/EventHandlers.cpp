/*
 * Carries a click or double click from a widget up through its parents until a handler answers
 * kTrue, and supplies the handler that operates the standard controls. Both send functions share
 * one walk and differ only in the handler method they pass to it.
 */
#include "host/ui/EventHandlers.h"

#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "host/ui/Widgets.h"

bool16 CControlEventHandler::Click()
{
    ClickHook();
    if (InterfacePtr<IBooleanControlData> button(this, host::IID_IBOOLEANCONTROLDATA); button) {
        button->Select();
        return kTrue;
    }
    InterfacePtr<ITriStateControlData> box(this, host::IID_ITRISTATECONTROLDATA);
    // A boss with neither interface answers kFalse, so Send goes on to its parent although the
    // hook has already run.
    if (!box) return kFalse;
    // A click never turns a radio button off, while a check box flips between the two states.
    if (host::ui::WidgetClassOf(this) == host::kRadioButtonWidgetBoss)
        box->Select();
    else
        box->SetState(box->IsSelected() ? ITriStateControlData::kUnselected : ITriStateControlData::kSelected);
    return kTrue;
}

namespace host::ui {
namespace {
bool16 Send(IPMUnknown* widget, bool16 (IEventHandler::*event)())
{
    for (IPMUnknown* w = widget; w;) {
        if (InterfacePtr<IEventHandler> handler(w, IID_IEVENTHANDLER); handler && ((*handler).*event)()) return kTrue;
        InterfacePtr<IWidgetParent> up(w, IID_IWIDGETPARENT);
        // A boss without IWidgetParent ends the walk, and the event counts as unhandled.
        w = up ? up->GetParent() : nullptr;
    }
    return kFalse;
}
}  // namespace

bool16 SendClick(IPMUnknown* widget) { return Send(widget, &IEventHandler::Click); }
bool16 SendDoubleClick(IPMUnknown* widget) { return Send(widget, &IEventHandler::DoubleClick); }

void RegisterEventHandlerImpls(IObjectModel* om)
{
    using namespace impl_registration;
    om->RegisterImplementation(kHostPluginID, kControlEventHandlerImpl, Create<CControlEventHandler>, Destroy,
                               Size<CControlEventHandler>, nullptr, nullptr, nullptr);
}
}  // namespace host::ui
