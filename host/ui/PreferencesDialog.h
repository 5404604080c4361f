#pragma once

// The host's Preferences dialog (class kPreferencesDialogBoss, view kPreferencesDialogRsrcID):
// a list of panels and the panel switcher 0x609 that holds the panel of every panel creator
// providing kPreferencesPanelService, in service order. OK validates and applies every
// panel's controller, Cancel runs every panel's cancel (host/ui/Dialogs.h).

#include "host/base/HostAPI.h"
#include "host/objmodel/HostIDs.h"

class IObjectModel;

namespace host::ui {
// Opens the dialog modally at the panel that holds the widget (the first panel for 0 or a
// widget no panel holds) and returns when it has closed; false when it cannot be made.
// confirmed (when given) tells whether it was closed with OK.
HOST_API bool OpenPreferencesDialog(WidgetID panel = kInvalidWidgetID, bool* confirmed = nullptr);
void RegisterPreferencesDialog(IObjectModel* om);
}  // namespace host::ui
