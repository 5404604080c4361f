#pragma once

// Panel switchers of the headless host: every dialog, panel and group carries one.
//
// A switcher shows one of its panels and hides the others. Its panels are its child widgets
// made from a view resource of their own, in order: the panels a view resource lists
// ("panels", docs/resources.md) and the children of kind panel with a "resource". SetUp
// records its four values; the first names the switcher's list: the list box or drop-down
// with that widget ID below the switcher, else in its dialog. Once set up, the switcher
// follows the list: a selection change (kListSelectionChangedMessage on the list's protocol,
// 0x604 or 0x637) shows the panel at the selected index; switching selects that row of the
// list (without notifying).

#include "host/base/HostAPI.h"
#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/ui/Dialogs.h"
#include "host/ui/Widgets.h"

class ISelectableDialogSwitcher : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISELECTABLEDIALOGSWITCHER;
    virtual void SetUp(uint32 list, uint32 second, uint32 third, uint32 fourth) = 0;
    // The value recorded at position 0 to 3; 0 before SetUp or outside.
    virtual uint32 GetSetUpValue(int32 position) const = 0;
    virtual int32 CountPanels() const = 0;
    // The panel at the index, without a new reference; null outside.
    virtual IControlView* GetPanel(int32 index) const = 0;
    // Shows the panel at the index and hides the others; false (nothing changes) outside.
    virtual bool16 SwitchToPanel(int32 index) = 0;
    // The panel with the widget ID, or the panel that holds the widget.
    virtual bool16 SwitchToPanelByWidget(const WidgetID& widget) = 0;
    // The index of the panel shown; -1 before any switch.
    virtual int32 GetCurrentPanel() const = 0;
    // The list widget named by SetUp, without a new reference; null when there is none.
    virtual IControlView* GetListWidget() const = 0;
};

// Base of the observers of panels whose switcher follows a list: the switcher follows it by
// itself, so this observer adds nothing to CDialogObserver.
class CSelectableDialogObserver : public CDialogObserver {
public:
    explicit CSelectableDialogObserver(IPMUnknown* boss) : CDialogObserver(boss) {}
};

class IObjectModel;
namespace host::ui {
void RegisterPanelSwitcherImpl(IObjectModel* om);
}  // namespace host::ui
