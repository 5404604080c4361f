#pragma once

// Menu actions of the headless host. A plug-in declares its actions in the "actions"
// section of its resources (docs/resources.md): the action ID, its menu name and the class
// of its action component (a class of the plug-in binding IID_IACTIONCOMPONENT to a
// CActionComponent). The session's action manager performs an action by ID: it makes an
// object of the component's class and calls its DoAction.
//
//   InterfacePtr<IActionManager> actions(GetExecutionContextSession(), UseDefaultIID());
//   actions->PerformAction(ActionID(0x15A300));

#include <string>
#include <vector>

#include "host/base/Geometry.h"
#include "host/base/HostAPI.h"
#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"

class IActiveContext;
class IObjectModel;

class IActionComponent : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IACTIONCOMPONENT;
    virtual void DoAction(IActiveContext* context, ActionID actionID, PMPoint mousePoint = PMPoint(),
                          IPMUnknown* widget = nullptr) = 0;
};

// Base of the plug-ins' action components.
class HOST_API CActionComponent : public CPMUnknown<IActionComponent> {
public:
    explicit CActionComponent(IPMUnknown* boss) : CPMUnknown<IActionComponent>(boss) {}
    void DoAction(IActiveContext*, ActionID, PMPoint, IPMUnknown*) override {}
};

class IActionManager : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IACTIONMANAGER;
    // Performs the action; false when no plug-in declares it or its component cannot be made.
    virtual bool16 PerformAction(ActionID actionID) = 0;
};

namespace host::ui {

struct ActionDef {
    uint32 id = 0;
    std::string name;
    uint32 component = 0;  // the class of the action component
    uint32 plugin = 0;
};

// The actions of every plug-in, in the order installed.
HOST_API const std::vector<ActionDef>& Actions();
HOST_API const ActionDef* FindAction(uint32 id);
void AddActions(std::vector<ActionDef> actions);
void ClearActions();
void RegisterActionManager(IObjectModel* om);

}  // namespace host::ui
