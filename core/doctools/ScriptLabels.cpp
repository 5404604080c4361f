/*
 * An item reference is first turned into its object, then the host's script utility writes the
 * labels, and whatever error the host gives is reduced to kFailure. WriteAdScriptLabels builds on
 * ApplyScriptLabels and drops its results, so a caller does not learn from it that labels could
 * not be written.
 */
#include "core/doctools/ScriptLabels.h"

#include "host/app/Session.h"
#include "host/objmodel/DataBase.h"
#include "host/scripting/IScript.h"

namespace {

PMString Text(const char* s) { return PMString(s, PMString::kDontTranslateDuringCall); }

// The item itself (its boss); null for an invalid reference or a UID without an object.
InterfacePtr<IPMUnknown> ItemObject(const UIDRef& item)
{
    IDataBase* db = item.GetDataBase();
    // An invalid UID never reaches Instantiate; the callers turn the null object into kFailure.
    return InterfacePtr<IPMUnknown>(db && item.GetUID().IsValid() ? db->Instantiate(item.GetUID(), IID_IPMUNKNOWN)
                                                                    : nullptr);
}

}  // namespace

int32 ApplyScriptLabels(const UIDRef& item, ScriptLabelList labels)
{
    InterfacePtr<IPMUnknown> object = ItemObject(item);
    Utils<IScriptUtils> utils;
    if (!object || !utils) return kFailure;
    return utils->SetScriptLabels(object, labels) == kSuccess ? kSuccess : kFailure;
}

int32 SetScriptLabel(const UIDRef& item, const PMString& key, const PMString& value)
{
    InterfacePtr<IPMUnknown> object = ItemObject(item);
    Utils<IScriptUtils> utils;
    if (!object || !utils) return kFailure;
    return utils->SetScriptLabel(object, key, value) == kSuccess ? kSuccess : kFailure;
}

void WriteAdScriptLabels(const UIDRef& frame, const PMString& name, const PMString& path, const UIDRef& relatedFrame,
                         const PMString& id, const PMString& adNumber, bool16 doubleTruck, bool16 header, bool16 rule)
{
    if (frame.IsValid()) {
        // A missing header or rule mark is written as an empty text, not left out.
        ScriptLabelList labels = {{Text("VTRName"), name},
                                  {Text("VTRPath"), path},
                                  {Text("VTRAdNumber"), adNumber},
                                  {Text(doubleTruck ? "VTRDblTrkID" : "VTRID"), id},
                                  {Text("VTRHeader"), header ? Text("HEADER") : PMString()}};
        // The list is passed by value, so it survives this call and can be extended; the second
        // call sets the same five labels again together with VTRRule.
        ApplyScriptLabels(frame, labels);
        labels.push_back({Text("VTRRule"), rule ? Text("RULE") : PMString()});
        ApplyScriptLabels(frame, std::move(labels));
    }
    if (relatedFrame.IsValid()) ApplyScriptLabels(relatedFrame, {{Text("VTRID"), id}});
}
