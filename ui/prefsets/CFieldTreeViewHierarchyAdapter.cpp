// The info-field tree's structure: the root stands for the tab dialog's scratch set, its
// children for the set's fields in list order (a flat list).

#include "core/prefs/CKLVFieldInfo.h"
#include "core/prefs/IKLVPrefSet.h"
#include "host/objmodel/DataBase.h"
#include "ui/prefsets/CFieldNodeID.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {

class CFieldTreeViewHierarchyAdapter : public CPMUnknown<ITreeViewHierarchyAdapter> {
public:
    using CPMUnknown<ITreeViewHierarchyAdapter>::CPMUnknown;

    NodeID GetRootNode() const override
    {
        // Without a set among the widget's parents the tree gets an empty node ID instead of a
        // root.
        const UIDRef set = ScratchSet();
        return set.IsValid() ? CFieldNodeID::Root(set) : NodeID();
    }
    NodeID GetParentNode(const NodeID& node) const override
    {
        const CFieldNodeID* field = CFieldNodeID::FieldOf(node);
        return field ? CFieldNodeID::Root(field->GetSetRef()) : NodeID();
    }
    int32 GetNumChildren(const NodeID& node) const override
    {
        // Fields are leaves: with 12 fields in the set the root answers 12 and a field row 0.
        if (!IsRoot(node)) return 0;
        InterfacePtr<IKLVPrefSet> set(static_cast<const CFieldNodeID*>(node.Get())->QuerySet());
        return set ? set->GetFieldCount() : 0;
    }
    NodeID GetNthChild(const NodeID& node, int32 nth) const override
    {
        if (!IsRoot(node)) return NodeID();
        const auto* root = static_cast<const CFieldNodeID*>(node.Get());
        InterfacePtr<IKLVPrefSet> set(root->QuerySet());
        CKLVFieldInfo* entry = set ? set->GetFieldAt(nth) : nullptr;
        if (!entry) return NodeID();
        // The child takes over the root's database and UID, by which GetChildIndex later matches
        // it with its parent; nth becomes its position, while the root keeps -1. The code only
        // travels along.
        return NodeID(new CFieldNodeID(root->GetSetRef().GetDataBase(), root->GetSetRef().GetUID(), entry->Code, nth));
    }
    int32 GetChildIndex(const NodeID& parent, const NodeID& child) const override
    {
        const CFieldNodeID* field = CFieldNodeID::FieldOf(child);
        // Sets are compared by database and UID, so a row of another set gets -1 even when its
        // position also exists here.
        if (!IsRoot(parent) || !field || field->GetSetRef() != static_cast<const CFieldNodeID*>(parent.Get())->GetSetRef())
            return -1;
        InterfacePtr<IKLVPrefSet> set(field->QuerySet());
        // The stored position is the index as long as the set still has an entry there. Nothing is
        // searched by name or code, which would give two equal fields the same index.
        return CFieldNodeID::EntryOf(child, set) ? field->GetPosition() : -1;
    }
    NodeID GetGenericNodeID() const override { return GetRootNode(); }

private:
    static bool IsRoot(const NodeID& node)
    {
        return node.GetNodeType() == plexaui::kFieldNodeType && static_cast<const CFieldNodeID*>(node.Get())->IsRoot();
    }
    // The nearest parent of the tree widget that carries a preference set: the tab dialog.
    UIDRef ScratchSet() const
    {
        InterfacePtr<IWidgetParent> parent(this, host::IID_IWIDGETPARENT);
        // This reference ends with the function; only the UIDRef leaves it, and the nodes
        // instantiate the set from that whenever they need it.
        InterfacePtr<IPMUnknown> set(parent ? parent->QueryParentFor(plexa::IID_IKLVPREFSET) : nullptr);
        return set ? GetUIDRef(set) : UIDRef();
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CFieldTreeViewHierarchyAdapter, plexaui::kFieldTreeViewHierarchyAdapterImpl)
