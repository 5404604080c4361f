#pragma once

// Dialog creators and panel creators.
//
// A dialog creator (IDialogCreator) makes one kind of dialog; it is a service provider of
// kDialogCreatorService and found by its class:
//
//   InterfacePtr<IServiceRegistry> services(GetExecutionContextSession(), UseDefaultIID());
//   InterfacePtr<IPMUnknown> provider(services->QueryServiceProviderByClassID(kDialogCreatorService, kMyCreatorBoss));
//   InterfacePtr<IDialogCreator> creator(provider, UseDefaultIID());
//   InterfacePtr<IDialog> dialog(creator->CreateDialog());
//
// A panel creator (IPanelCreator) makes one panel from a view resource of its plug-in into a
// panel switcher. The panels of a plug-in's dialog are those of its ordered panel list (a view
// of kind "panellist" naming panel-creator classes, docs/resources.md), made where a group
// of the dialog names that list ("panelList"). The host's Preferences dialog holds the panel
// of every panel creator that provides kPreferencesPanelService.

#include <vector>

#include "host/base/HostAPI.h"
#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/ui/Dialogs.h"

class IDialogCreator : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IDIALOGCREATOR;
    // A new dialog (the caller owns the reference); null when it cannot be made.
    virtual IDialog* CreateDialog() = 0;
    // The view resource of the dialog's ordered panel list; 0 for none.
    virtual RsrcID GetOrderedPanelsRsrcID() const = 0;
    // The panel-creator classes of that list, in order.
    virtual std::vector<ClassID> GetOrderedPanelIDs() const = 0;
};

class HOST_API CDialogCreator : public CPMUnknown<IDialogCreator> {
public:
    explicit CDialogCreator(IPMUnknown* boss) : CPMUnknown<IDialogCreator>(boss) {}
    RsrcID GetOrderedPanelsRsrcID() const override { return RsrcID(0); }
    // Read from the creator's plug-in's panel list.
    std::vector<ClassID> GetOrderedPanelIDs() const override;
};

class IPanelCreator : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPANELCREATOR;
    // The panel's view resource in the creator's plug-in.
    virtual RsrcID GetPanelRsrcID() const = 0;
    // Makes the panel and adds it to the switcher's panels; the panel, without a new reference.
    virtual IControlView* CreatePanel(IPanelControlData* switcher) = 0;
};

class HOST_API CPanelCreator : public CPMUnknown<IPanelCreator> {
public:
    explicit CPanelCreator(IPMUnknown* boss) : CPMUnknown<IPanelCreator>(boss) {}
    IControlView* CreatePanel(IPanelControlData* switcher) override;
};

namespace host::ui {
// The plug-in that declared the object's class; 0 for the host's own.
HOST_API uint32 PluginOfClass(const IPMUnknown* object);
// Adds the panels of the plug-in's panel list to the switcher, in order; a class that
// cannot be made or makes no panel is left out.
void AddListedPanels(IPanelControlData* switcher, uint32 plugin, uint32 list);
}  // namespace host::ui
