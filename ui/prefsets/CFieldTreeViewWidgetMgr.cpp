// The rows of the info-field tree (view 4341): the field's name and a check box for whether
// info boxes print it.

#include "core/prefs/CKLVFieldInfo.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/app/Session.h"
#include "host/objmodel/DataBase.h"
#include "host/ui/Dialogs.h"
#include "ui/prefsets/CFieldNodeID.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

using namespace plexaui;

namespace {

class CFieldTreeViewWidgetMgr : public CTreeViewWidgetMgr {
public:
    using CTreeViewWidgetMgr::CTreeViewWidgetMgr;

    IControlView* CreateWidgetForNode(const NodeID&) const override
    {
        const RsrcSpec spec(WLocaleSetting::GetLocale(), kPlexaUIPluginID, host::kViewRsrcType, kFieldTreeRowRsrcID,
                            kTrue);
        return ::CreateObject(GetDataBase(this), spec, host::IID_ICONTROLVIEW);
    }
    // All nodes share one widget type, so ApplyNodeIDToWidget has to set the name and the box
    // anew, whatever field a row widget showed before.
    WidgetID GetWidgetTypeForNode(const NodeID&) const override { return kFieldRowWidgetType; }
    bool16 ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32 message) const override
    {
        // The base class gets the node first, even the root, for which the code below finds no
        // entry and returns kFalse.
        CTreeViewWidgetMgr::ApplyNodeIDToWidget(node, widget, message);
        const CFieldNodeID* field = CFieldNodeID::FieldOf(node);
        InterfacePtr<IKLVPrefSet> set(field ? field->QuerySet() : nullptr);
        CKLVFieldInfo* entry = CFieldNodeID::EntryOf(node, set);
        if (!entry) return kFalse;
        InterfacePtr<ITextControlData> name(host::ui::FindWidget(widget, kFieldRowNameWidgetID), host::IID_ITEXTCONTROLDATA);
        if (name) {
            PMString shown = entry->Name;
            // A field name is data, not a string key; left translatable, it could be looked up and
            // replaced. The mark goes on a copy, so the entry's own name stays untouched.
            shown.SetTranslatable(kFalse);
            name->SetString(shown, kFalse, kTrue);
        }
        InterfacePtr<ITriStateControlData> box(host::ui::FindWidget(widget, kFieldRowCheckWidgetID),
                                               host::IID_ITRISTATECONTROLDATA);
        if (!box) return kFalse;
        // Only the value 1 ticks the box; 0, but also 2, leaves it empty. On a click
        // CFieldTreeNodeEH derives the new value from the box's state, so the box must agree with
        // the entry from here on.
        box->SetState(entry->Enabled == 1 ? ITriStateControlData::kSelected : ITriStateControlData::kUnselected);
        return kTrue;
    }
    PMReal GetIndentForNode(const NodeID&) const override { return 0.0; }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CFieldTreeViewWidgetMgr, kFieldTreeViewWidgetMgrImpl)
