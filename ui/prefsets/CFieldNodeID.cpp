/*
 * Orders the tree's nodes by database, set, position and code, and leads from a plain node ID back
 * to the entry it stands for. Set and entry are fetched anew at each call, so a node keeps no
 * pointer to either.
 */
#include "ui/prefsets/CFieldNodeID.h"

#include "core/prefs/IKLVPrefSet.h"
#include "host/objmodel/DataBase.h"
#include "ui/registry/PlexaUIIDs.h"

NodeType CFieldNodeID::GetNodeType() const { return plexaui::kFieldNodeType; }

int32 CFieldNodeID::Compare(const NodeIDClass* other) const
{
    // The cast is unchecked: both nodes must be of this node type.
    const auto* o = static_cast<const CFieldNodeID*>(other);
    if (fDataBase != o->fDataBase) return fDataBase < o->fDataBase ? -1 : 1;
    if (fSetUID != o->fSetUID) return fSetUID.Get() < o->fSetUID.Get() ? -1 : 1;
    if (fPosition != o->fPosition) return fPosition < o->fPosition ? -1 : 1;
    return fCode == o->fCode ? 0 : fCode < o->fCode ? -1 : 1;
}

IKLVPrefSet* CFieldNodeID::QuerySet() const
{
    return fDataBase ? static_cast<IKLVPrefSet*>(fDataBase->Instantiate(fSetUID, plexa::IID_IKLVPREFSET)) : nullptr;
}

const CFieldNodeID* CFieldNodeID::FieldOf(const NodeID& node)
{
    if (node.GetNodeType() != plexaui::kFieldNodeType) return nullptr;
    const auto* field = static_cast<const CFieldNodeID*>(node.Get());
    return field->IsRoot() ? nullptr : field;
}

CKLVFieldInfo* CFieldNodeID::EntryOf(const NodeID& node, IKLVPrefSet* set)
{
    const CFieldNodeID* field = FieldOf(node);
    // The position finds the entry, not the code: a node with position 2 yields whatever field is
    // third now.
    return field && set ? set->GetFieldAt(field->GetPosition()) : nullptr;
}
