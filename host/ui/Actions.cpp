/*
 * Keeps one list of the plug-ins' menu actions and performs them by ID. PerformAction finds the
 * definition, creates an object of its component class and calls DoAction with a context made for
 * the front document. AddActions fills the list, and RegisterActionManager registers the manager
 * with the object model.
 */
#include "host/ui/Actions.h"

#include "host/document/DocUtils.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "host/ui/Dialogs.h"

namespace host::ui {
namespace {

std::vector<ActionDef>& AllActions()
{
    static std::vector<ActionDef> actions;
    return actions;
}

class ActionManager : public CPMUnknown<IActionManager> {
public:
    using CPMUnknown<IActionManager>::CPMUnknown;
    bool16 PerformAction(ActionID actionID) override
    {
        const ActionDef* def = FindAction(actionID.Get());
        if (!def) return kFalse;
        InterfacePtr<IActionComponent> component(static_cast<IActionComponent*>(
            GetObjectModelInstance()->CreateObject(ClassID(def->component), IID_IACTIONCOMPONENT)));
        if (!component) return kFalse;
        Utils<ILayoutUtils> layout;
        // Without layout utilities the context gets a default UIDRef.
        IActiveContext context(layout ? layout->GetFrontDocument() : UIDRef());
        component->DoAction(&context, actionID);
        return kTrue;
    }
};

}  // namespace

const std::vector<ActionDef>& Actions() { return AllActions(); }

// The first definition wins when an ID occurs twice. The pointer goes into the vector, so
// AddActions or ClearActions can invalidate it.
const ActionDef* FindAction(uint32 id)
{
    for (const ActionDef& a : AllActions())
        if (a.id == id) return &a;
    return nullptr;
}

void AddActions(std::vector<ActionDef> actions)
{
    for (auto& a : actions) AllActions().push_back(std::move(a));
}

void ClearActions() { AllActions().clear(); }

void RegisterActionManager(IObjectModel* om)
{
    using namespace impl_registration;
    om->RegisterImplementation(kHostPluginID, kActionManagerImpl, Create<ActionManager>, Destroy,
                               Size<ActionManager>, nullptr, nullptr, nullptr);
}

}  // namespace host::ui
