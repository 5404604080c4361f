/*
 * Keeps the rows of a tree widget in step with the plug-in's adapter and compares the node IDs
 * that tie the two together. TreeViewMgr finds the adapter, the widget manager and the panel data
 * on its own boss; ChangeRoot clears the old rows and AddChildren walks the nodes, making,
 * filling, indenting and attaching each row. A row sits both in the panel's children and in fRows,
 * so the two must be changed together.
 */
#include "host/ui/TreeView.h"

#include <vector>

#include "host/commands/Subject.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"

bool NodeID::operator==(const NodeID& other) const
{
    // The types are compared first because Compare may only be given a node of its own type.
    if (!fNode || !other.fNode) return !fNode && !other.fNode;
    return fNode->GetNodeType() == other.fNode->GetNodeType() && fNode->Compare(other.fNode.get()) == 0;
}

namespace {

using namespace host;

// An adapter that answers a child of an ancestor, or endless children, would never end.
constexpr int32 kMaxDepth = 32;
constexpr int32 kMaxRows = 10000;

// Counts the valid parents above the node: 0 for the root, 2 for a grandchild of the root. A
// parent chain that loops gives kMaxDepth.
int32 DepthOf(const ITreeViewHierarchyAdapter* adapter, const NodeID& node)
{
    int32 depth = 0;
    for (NodeID p = adapter->GetParentNode(node); p.IsValid() && depth < kMaxDepth; p = adapter->GetParentNode(p))
        ++depth;
    return depth;
}

class TreeNodeIDData : public CPMUnknown<ITreeNodeIDData> {
public:
    using CPMUnknown<ITreeNodeIDData>::CPMUnknown;
    const NodeID& Get() const override { return fNode; }
    void Set(const NodeID& node) override { fNode = node; }

private:
    NodeID fNode;
};

class TreeViewMgr : public CPMUnknown<ITreeViewMgr> {
public:
    using CPMUnknown<ITreeViewMgr>::CPMUnknown;
    ~TreeViewMgr() override
    {
        // The rows outlive the tree's panel data through these references.
        for (auto& r : fRows) Detach(r.get());
    }

    void ClearTree(bool16) override
    {
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        // The rows move to a local list first, so fRows is already empty while observers detach,
        // and the local references keep each row alive until RemoveWidget has cleared its parent.
        std::vector<InterfacePtr<IControlView>> rows = std::move(fRows);
        fRows.clear();
        for (auto& r : rows) {
            Detach(r.get());
            if (panel) panel->RemoveWidget(panel->GetIndex(r.get()));
        }
    }

    void ChangeRoot(bool16 invalidate) override
    {
        ClearTree(invalidate);
        InterfacePtr<ITreeViewHierarchyAdapter> adapter(this, IID_ITREEVIEWHIERARCHYADAPTER);
        InterfacePtr<ITreeViewWidgetMgr> widgets(this, IID_ITREEVIEWWIDGETMGR);
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!adapter || !widgets || !panel) return;
        const NodeID root = adapter->GetRootNode();
        if (root.IsValid()) AddChildren(adapter, widgets, panel, root, 0);
    }

    IControlView* FindWidgetFromNode(const NodeID& node) const override
    {
        for (const auto& r : fRows) {
            InterfacePtr<ITreeNodeIDData> data(r.get(), IID_ITREENODEIDDATA);
            if (data && data->Get() == node) return r.get();
        }
        return nullptr;
    }

private:
    void AddChildren(ITreeViewHierarchyAdapter* adapter, ITreeViewWidgetMgr* widgets, IPanelControlData* panel,
                     const NodeID& parent, int32 depth)
    {
        // Rows reach at most 32 levels below the root: depth 31 still adds children, depth 32 adds
        // none.
        if (depth >= kMaxDepth) return;
        const int32 n = adapter->GetNumChildren(parent);
        for (int32 i = 0; i < n && int32(fRows.size()) < kMaxRows; ++i) {
            // A child left out here takes its whole subtree with it, unlike one for which no row
            // is made: its children are still walked below.
            if (!adapter->ShouldAddNthChild(parent, i)) continue;
            const NodeID child = adapter->GetNthChild(parent, i);
            if (!child.IsValid()) continue;
            InterfacePtr<IControlView> row(widgets->CreateWidgetForNode(child));
            if (row) {
                if (WidgetID type = widgets->GetWidgetTypeForNode(child); type != kInvalidWidgetID) row->SetWidgetID(type);
                // Set before the row is filled, so an ApplyNodeIDToWidget that does not store the
                // node itself still finds it on the row.
                if (InterfacePtr<ITreeNodeIDData> data(row, IID_ITREENODEIDDATA); data) data->Set(child);
                widgets->ApplyNodeIDToWidget(child, row, 0);
                PMRect frame = row->GetFrame();
                const PMReal indent = widgets->GetIndentForNode(child);
                // Both sides move, so the width stays: 0 to 100 with an indent of 32 becomes 32 to
                // 132.
                frame = PMRect(frame.Left() + indent, frame.Top(), frame.Right() + indent, frame.Bottom());
                row->SetFrame(frame, kFalse);
                panel->AddWidget(row);
                fRows.push_back(row);
                // Attached last, when the row is filled, has its parent and can be found by
                // FindWidgetFromNode.
                if (InterfacePtr<IObserver> observer(row, IID_IOBSERVER); observer) observer->AutoAttach();
            }
            AddChildren(adapter, widgets, panel, child, depth + 1);
        }
    }

    static void Detach(IControlView* row)
    {
        if (InterfacePtr<IObserver> observer(row, IID_IOBSERVER); observer) observer->AutoDetach();
    }

    std::vector<InterfacePtr<IControlView>> fRows;  // in the order shown
};

}  // namespace

bool16 CTreeViewWidgetMgr::ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32) const
{
    InterfacePtr<ITreeNodeIDData> data(widget, IID_ITREENODEIDDATA);
    if (!data) return kFalse;
    if (data->Get() != node) data->Set(node);
    return kTrue;
}

PMReal CTreeViewWidgetMgr::GetIndentForNode(const NodeID& node) const
{
    InterfacePtr<ITreeViewHierarchyAdapter> adapter(this, IID_ITREEVIEWHIERARCHYADAPTER);
    if (!adapter) return 0.0;
    const int32 depth = DepthOf(adapter, node);  // the root's children have depth 1
    // A node at depth 3 is moved 32 points, the root's children not at all.
    return depth > 1 ? 16.0 * (depth - 1) : 0.0;
}

namespace host::ui {

void RegisterTreeViewClasses(IObjectModel* om)
{
    using namespace impl_registration;
    om->RegisterImplementation(kHostPluginID, kTreeViewMgrImpl, Create<TreeViewMgr>, Destroy, Size<TreeViewMgr>,
                               nullptr, nullptr, nullptr);
    om->RegisterImplementation(kHostPluginID, kTreeNodeIDDataImpl, Create<TreeNodeIDData>, Destroy,
                               Size<TreeNodeIDData>, nullptr, nullptr, nullptr);
}

}  // namespace host::ui
