/*
 * Builds dialog panels from view resources. A panel-list view names creator classes; each creator
 * that can be made then loads its own panel view and adds it to the switcher. Resources are looked
 * up in the plug-in that owns the creator's class, which PluginOfClass finds through the object
 * model.
 */
#include "host/ui/DialogCreators.h"

#include "host/objmodel/ObjectModel.h"
#include "host/ui/ViewResources.h"

namespace host::ui {

uint32 PluginOfClass(const IPMUnknown* object)
{
    const BossClassDef* def = GetObjectModelInstance()->FindClass(GetClass(object));
    return def ? def->owner.Get() : 0;
}

void AddListedPanels(IPanelControlData* switcher, uint32 plugin, uint32 list)
{
    const ViewDef* view = FindView(plugin, list);
    // A view that exists but is not a panel list adds nothing, just like a missing one.
    if (!switcher || !view || !view->panelList) return;
    for (uint32 c : view->creators) {
        InterfacePtr<IPanelCreator> creator(CreateObject2<IPanelCreator>(ClassID(c), IID_IPANELCREATOR));
        if (creator) creator->CreatePanel(switcher);
    }
}

}  // namespace host::ui

std::vector<ClassID> CDialogCreator::GetOrderedPanelIDs() const
{
    std::vector<ClassID> out;
    const host::ui::ViewDef* view = host::ui::FindView(host::ui::PluginOfClass(this), GetOrderedPanelsRsrcID().Get());
    if (view && view->panelList)
        for (uint32 c : view->creators) out.push_back(ClassID(c));
    return out;
}

IControlView* CPanelCreator::CreatePanel(IPanelControlData* switcher)
{
    if (!switcher) return nullptr;
    const RsrcSpec spec(WLocaleSetting::GetLocale(), PluginID(host::ui::PluginOfClass(this)), host::kViewRsrcType,
                        GetPanelRsrcID(), kTrue);
    InterfacePtr<IControlView> panel(CreateObject(nullptr, spec, host::IID_ICONTROLVIEW));
    if (!panel) return nullptr;
    switcher->AddWidget(panel);
    // The pointer stays valid after the local reference is released because AddWidget came first;
    // callers must not release it.
    return panel.get();  // held by the switcher
}
