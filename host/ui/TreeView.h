#pragma once

// Tree views of the headless host ("treeview" widgets, kTreeViewWidgetBoss).
//
// A plug-in gives its tree widget a class of its own (parent kTreeViewWidgetBoss) that binds
// IID_ITREEVIEWHIERARCHYADAPTER and IID_ITREEVIEWWIDGETMGR to its implementations. The
// adapter describes the tree through node IDs (values of a NodeIDClass of the plug-in); the
// widget manager makes a row widget for a node (usually a panel view from a resource, made
// with CreateObject) and fills it. ITreeViewMgr::ChangeRoot walks the adapter from the root
// (which is not shown itself) in depth-first order and adds one row per node, every node
// expanded, as child widgets of the tree widget: FindWidget reaches their widgets, the
// dialog driver shows them. Each row carries its node (ITreeNodeIDData); a row with an
// observer of its own is attached (AutoAttach) when it is added and detached when it goes.
// The host builds no rows by itself: the plug-in calls ChangeRoot (usually when its dialog
// is filled).

#include <memory>

#include "host/base/HostAPI.h"
#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/text/PMString.h"
#include "host/ui/Widgets.h"

class IObjectModel;
class IPMStream;

using NodeType = uint32;
constexpr NodeType kInvalidNodeType = 0;

// The identity of one node, defined by the plug-in.
class HOST_API NodeIDClass {
public:
    virtual ~NodeIDClass() = default;
    virtual NodeType GetNodeType() const = 0;
    // Negative, 0 or positive; called only with a node of the same type.
    virtual int32 Compare(const NodeIDClass* other) const = 0;
    virtual NodeIDClass* Clone() const = 0;
    virtual void Read(IPMStream*) {}
    virtual void Write(IPMStream*) const {}
    virtual PMString GetDescription() const { return PMString(); }
};

// A node ID value: owns a NodeIDClass (or none: the invalid node).
class HOST_API NodeID {
public:
    NodeID() = default;
    // Adopts the node (created with new).
    NodeID(NodeIDClass* adopted) : fNode(adopted) {}
    NodeID(const NodeID& other) : fNode(other.fNode ? other.fNode->Clone() : nullptr) {}
    NodeID(NodeID&&) noexcept = default;
    NodeID& operator=(const NodeID& other)
    {
        if (this != &other) fNode.reset(other.fNode ? other.fNode->Clone() : nullptr);
        return *this;
    }
    NodeID& operator=(NodeID&&) noexcept = default;

    bool IsValid() const { return fNode != nullptr; }
    NodeType GetNodeType() const { return fNode ? fNode->GetNodeType() : kInvalidNodeType; }
    const NodeIDClass* Get() const { return fNode.get(); }
    // Same type and Compare 0; two invalid nodes are equal.
    bool operator==(const NodeID& other) const;
    bool operator!=(const NodeID& other) const { return !(*this == other); }

private:
    std::unique_ptr<NodeIDClass> fNode;
};

// The structure of the tree (the plug-in's, on the tree widget's boss).
class ITreeViewHierarchyAdapter : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITREEVIEWHIERARCHYADAPTER;
    virtual NodeID GetRootNode() const = 0;
    // The invalid node for the root.
    virtual NodeID GetParentNode(const NodeID& node) const = 0;
    virtual int32 GetNumChildren(const NodeID& node) const = 0;
    // Whether the n-th child gets a row.
    virtual bool16 ShouldAddNthChild(const NodeID& node, int32 nth) const { return kTrue; }
    // The invalid node when there is none.
    virtual NodeID GetNthChild(const NodeID& node, int32 nth) const = 0;
    // -1 when the child is not a child of the parent.
    virtual int32 GetChildIndex(const NodeID& parent, const NodeID& child) const = 0;
    virtual NodeID GetGenericNodeID() const = 0;
};

// Makes and fills the row widgets (the plug-in's, on the tree widget's boss).
class ITreeViewWidgetMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITREEVIEWWIDGETMGR;
    // A new row widget for the node (the caller owns the reference); null: no row.
    virtual IControlView* CreateWidgetForNode(const NodeID& node) const = 0;
    // The widget ID the node's row gets (0 keeps the row's own).
    virtual WidgetID GetWidgetTypeForNode(const NodeID& node) const = 0;
    // Fills the row from the node; message is 0 when the row is new.
    virtual bool16 ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32 message = 0) const = 0;
    // How far the row is moved right, in points.
    virtual PMReal GetIndentForNode(const NodeID& node) const = 0;
};

// The node of a tree row (on every panel boss).
class ITreeNodeIDData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITREENODEIDDATA;
    virtual const NodeID& Get() const = 0;
    virtual void Set(const NodeID& node) = 0;
};

// Base of widget managers: the row takes the node; rows are indented by depth.
class HOST_API CTreeViewWidgetMgr : public CPMUnknown<ITreeViewWidgetMgr> {
public:
    explicit CTreeViewWidgetMgr(IPMUnknown* boss) : CPMUnknown<ITreeViewWidgetMgr>(boss) {}
    WidgetID GetWidgetTypeForNode(const NodeID&) const override { return host::kInvalidWidgetID; }
    bool16 ApplyNodeIDToWidget(const NodeID& node, IControlView* widget, int32 message = 0) const override;
    // 16 points per level below the root.
    PMReal GetIndentForNode(const NodeID& node) const override;
};

// The rows of a tree widget.
class ITreeViewMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITREEVIEWMGR;
    // Removes every row.
    virtual void ClearTree(bool16 invalidate = kTrue) = 0;
    // Removes every row and builds them again from the adapter's root.
    virtual void ChangeRoot(bool16 invalidate = kTrue) = 0;
    // The row of the node, without a new reference; null when it has none.
    virtual IControlView* FindWidgetFromNode(const NodeID& node) const = 0;
};

namespace host::ui {
void RegisterTreeViewClasses(IObjectModel* om);
}  // namespace host::ui
