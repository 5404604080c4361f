// Event handler of a row's check box in the info-field tree: a click changes the field of
// the row's own position in the scratch set at once, then the box turns over as usual.

#include "core/prefs/CKLVFieldInfo.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/ui/EventHandlers.h"
#include "ui/prefsets/CFieldNodeID.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {

class CFieldTreeNodeEH : public CControlEventHandler {
public:
    using CControlEventHandler::CControlEventHandler;
    // Every other event goes to the box's standard handler.
    bool16 DoubleClick() override
    {
        InterfacePtr<IEventHandler> shadowed(this, plexaui::IID_ISHADOWEDEVENTHANDLER);
        return shadowed ? shadowed->DoubleClick() : kFalse;
    }

protected:
    // Runs before the box changes: the field takes the state the box shows after the click.
    void ClickHook() override
    {
        InterfacePtr<ITriStateControlData> box(this, host::IID_ITRISTATECONTROLDATA);
        InterfacePtr<IWidgetParent> parent(this, host::IID_IWIDGETPARENT);
        InterfacePtr<ITreeNodeIDData> row(
            parent ? static_cast<ITreeNodeIDData*>(parent->QueryParentFor(host::IID_ITREENODEIDDATA)) : nullptr);
        const CFieldNodeID* field = row ? CFieldNodeID::FieldOf(row->Get()) : nullptr;
        InterfacePtr<IKLVPrefSet> set(field ? field->QuerySet() : nullptr);
        CKLVFieldInfo* entry = CFieldNodeID::EntryOf(row ? row->Get() : NodeID(), set);
        if (box && entry) entry->Enabled = box->IsSelected() ? kFalse : kTrue;
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CFieldTreeNodeEH, plexaui::kFieldTreeNodeEHImpl)
