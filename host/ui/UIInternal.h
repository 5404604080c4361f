#pragma once

// Shared by the modules of host/ui; not for plug-ins.

#include "host/objmodel/ObjectModel.h"
#include "host/ui/Widgets.h"

namespace host::ui {
// Broadcasts on the widget's subject; a close of its dialog asked for meanwhile waits until
// the broadcast has returned.
void Broadcast(const IPMUnknown* widget, ClassID message, PMIID protocol, void* changedBy);
void SetViewResourceID(IControlView* view, const RsrcID& id);
void RegisterWidgetClasses(IObjectModel* om);
}  // namespace host::ui

class IDialog;
namespace host::ui {
// The driver answers a dialog that has opened (the host's modal loop).
void AnswerDialog(IDialog* dialog);
// The button the view resource names as the default one (0 when it names none).
WidgetID DefaultButtonOf(IDialog* dialog);
// Whether the dialog was confirmed (validated and applied) before it closed.
bool WasConfirmed(IDialog* dialog);
}  // namespace host::ui
