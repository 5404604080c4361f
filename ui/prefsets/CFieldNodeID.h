#pragma once

// One node of the info-field tree: the object that carries the scratch set (its database and
// UID) and a position in the set's field list. The root has position -1. Rows are told apart
// by their position, so two fields of the same name or code are two rows.

#include "host/objmodel/UIDRef.h"
#include "host/ui/TreeView.h"

class IKLVPrefSet;
class CKLVFieldInfo;

class CFieldNodeID : public NodeIDClass {
public:
    CFieldNodeID(IDataBase* db, UID setUID, int32 code, int32 position)
        : fDataBase(db), fSetUID(setUID), fCode(code), fPosition(position) {}
    static NodeID Root(const UIDRef& set) { return NodeID(new CFieldNodeID(set.GetDataBase(), set.GetUID(), 0, -1)); }

    NodeType GetNodeType() const override;
    int32 Compare(const NodeIDClass* other) const override;
    NodeIDClass* Clone() const override { return new CFieldNodeID(*this); }

    bool IsRoot() const { return fPosition < 0; }
    int32 GetCode() const { return fCode; }
    int32 GetPosition() const { return fPosition; }
    UIDRef GetSetRef() const { return UIDRef(fDataBase, fSetUID); }
    // The set the node belongs to, with a reference; null when it has gone.
    IKLVPrefSet* QuerySet() const;

    // The field node of a node ID; null for other nodes and the root.
    static const CFieldNodeID* FieldOf(const NodeID& node);
    // The entry a field node stands for; null when the set or the position has gone.
    static CKLVFieldInfo* EntryOf(const NodeID& node, IKLVPrefSet* set);

private:
    IDataBase* fDataBase;
    UID fSetUID;
    int32 fCode;
    int32 fPosition;
};
