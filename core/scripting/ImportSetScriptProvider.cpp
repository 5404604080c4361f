// Import sets as script elements of the application: their properties, 'crel' (make) on the
// application and 'delo' (delete) on a set. Every change goes through the modify command on
// a copy of the workspace list; a set object is found in the list as that very object.
#include <cmath>

#include "core/registry/Registry.h"
#include "core/scripting/SetScriptAccess.h"
#include "host/app/Session.h"
#include "host/document/IText.h"
#include "host/objmodel/DataBase.h"
#include "host/scripting/IScriptProvider.h"

using namespace plexa::script;

// Answers script requests on two kinds of target: the application, for making sets, and a set's
// script object, for deleting it and for its properties. HandleMethod and AccessProperty check the
// target's type and pass what is not theirs to the base class. Reads come straight from the
// target's set. Writes, creation and deletion find a position, edit a setscript::ListChange there
// and call Process, so the workspace list is not edited in place. The property tables below decide
// which IDs this class takes.
class ImportSetScriptProvider : public RepresentScriptProvider {
public:
    explicit ImportSetScriptProvider(IPMUnknown* boss) : RepresentScriptProvider(boss) {}
    ~ImportSetScriptProvider() override = default;

    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target) override;
    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override;
    int32 GetNumObjects(const IScriptRequestData* request, IScript* parent) override;
    IScript* QueryNthObject(const IScriptRequestData* request, IScript* parent, int32 index) override;

private:
    ErrorCode CreateSet(IScriptRequestData* request, IScript* target);
    ErrorCode DeleteSet(IScript* target);
    // AccessProperty calls these two with a property IsOurs accepts, a request that is not null
    // and the set of target, so neither checks them again.
    ErrorCode ReadProperty(ScriptID property, IScriptRequestData* request, IScript* target, IKLVPrefSet* set);
    ErrorCode WriteProperty(ScriptID property, IScriptRequestData* request, IScript* target, IKLVPrefSet* set);
};

// This defines the registration function that kRegistrationTable in Registry.cpp calls; without a
// row there the class would not reach the plug-in's entry list.
PLEXA_REGISTER_IMPLEMENTATION(ImportSetScriptProvider, plexa::kImportSetScriptProviderImpl)

namespace {

constexpr int32 kSetNameLimit = 31;  // characters a set's name may have

// Enumerations of int16 options: value i has codes[i]; other values read as `other`, other
// codes are written as `otherValue`.
struct EnumMap {
    // Searched from the front in both directions, so values and codes should each occur once per
    // map.
    std::vector<std::pair<int16, ScriptID>> codes;
    ScriptID other;
    int16 otherValue;

    ScriptID Read(int16 value) const
    {
        for (const auto& [v, c] : codes)
            if (v == value) return c;
        return other;
    }
    int16 Write(ScriptID code) const
    {
        for (const auto& [v, c] : codes)
            if (c == code) return v;
        return otherValue;
    }
};

// Value 1 reads as "cent"; -1 has no pair and reads as "none". Writing "none" finds no pair either
// and stores -1, so the fallback makes the round trip without a pair of its own.
const EnumMap kHorzAlign{{{0, ScriptCode("left")}, {1, ScriptCode("cent")}, {2, ScriptCode("rght")}}, ScriptCode("none"), -1};
const EnumMap kVertAlign{{{0, ScriptCode("top ")}, {1, ScriptCode("cent")}, {2, ScriptCode("botm")}}, ScriptCode("none"), -1};
const EnumMap kImageDisplay{{{0, ScriptCode("PHir")}, {1, ScriptCode("Ptyp")}, {2, ScriptCode("Fast")}}, ScriptCode("vdsp"), 3};
// Starts at 1, because 0 is the fallback: 0 reads as "none" and "none" is written as 0.
const EnumMap kImageFitting{
    {{1, ScriptCode("eFlP")}, {2, ScriptCode("eFtP")}, {3, ScriptCode("eFtI")}, {4, ScriptCode("eFtC")}}, ScriptCode("none"), 0};
// With a single pair this acts as a two-way switch: 0 reads as "eObV", any other value as "ePgC",
// and any code but "eObV" stores 1.
const EnumMap kImportView{{{0, ScriptCode("eObV")}}, ScriptCode("ePgC"), 1};

struct BoolProperty {
    ScriptID id;
    bool16 (IKLVPrefSet::*get)();
    void (*set)(IKLVPrefSet*, bool16);
};

// Wraps a setter that answers the stored value in a plain function without a result, so that
// BoolProperty can hold it. Setters declared void, such as SetUseAdLayer, do not match the
// template parameter.
template <bool16 (IKLVPrefSet::*Setter)(bool16)>
void SetBool(IKLVPrefSet* s, bool16 on) { (s->*Setter)(on); }

// A row is all an on/off option needs: IsOurs, ReadProperty and WriteProperty all find it through
// FindBool.
const BoolProperty kBoolProperties[] = {
    {ScriptCode("1Lab"), &IKLVPrefSet::GetOneFieldPerLine, SetBool<&IKLVPrefSet::SetOneFieldPerLine>},
    {ScriptCode("GrII"), &IKLVPrefSet::GetGroupInfoBox, SetBool<&IKLVPrefSet::SetGroupInfoBox>},
    {ScriptCode("MsTx"), &IKLVPrefSet::GetMarginTextFrames, SetBool<&IKLVPrefSet::SetMarginTextFrames>},
    {ScriptCode("PgLb"), &IKLVPrefSet::GetPlacePageLabels, SetBool<&IKLVPrefSet::SetPlacePageLabels>},
    {ScriptCode("SPrL"), &IKLVPrefSet::GetInfoBoxFlagLinked, SetBool<&IKLVPrefSet::SetInfoBoxFlagLinked>},
    {ScriptCode("SPrU"), &IKLVPrefSet::GetInfoBoxFlagUnlinked, SetBool<&IKLVPrefSet::SetInfoBoxFlagUnlinked>},
    {ScriptCode("sFLb"), &IKLVPrefSet::GetShowFieldLabels, SetBool<&IKLVPrefSet::SetShowFieldLabels>},
    {ScriptCode("shLi"), &IKLVPrefSet::GetInfoBoxForLinked, SetBool<&IKLVPrefSet::SetInfoBoxForLinked>},
    {ScriptCode("shUn"), &IKLVPrefSet::GetInfoBoxForUnlinked, SetBool<&IKLVPrefSet::SetInfoBoxForUnlinked>},
};

const BoolProperty* FindBool(ScriptID id)
{
    for (const auto& p : kBoolProperties)
        if (p.id == id) return &p;
    return nullptr;
}

// A new ID here also needs a branch in EnumValue and SetEnumValue, as both treat an ID they do not
// test for as the import view.
const EnumMap* FindEnum(ScriptID id)
{
    if (id == ScriptCode("IHzA")) return &kHorzAlign;
    if (id == ScriptCode("IVtA")) return &kVertAlign;
    if (id == ScriptCode("ImDs")) return &kImageDisplay;
    if (id == ScriptCode("ImFt")) return &kImageFitting;
    if (id == ScriptCode("ItVw")) return &kImportView;
    return nullptr;
}

// The text branches of ReadProperty and WriteProperty end in the info-box style without testing
// for "IBSt", so an ID added here without its own branch there would read and write that style.
bool IsTextProperty(ScriptID id)
{
    return id == ScriptCode("ComP") || id == ScriptCode("FFil") || id == ScriptCode("FStr") ||
           id == ScriptCode("IBSt") || id == p_Name;
}

// Decides in AccessProperty whether a property is handled here or by the base class. The depth and
// the set kind are named singly because they are in none of the tables.
bool IsOurs(ScriptID id)
{
    return FindBool(id) || FindEnum(id) || IsTextProperty(id) || id == ScriptCode("AjDp") || id == p_SetKind;
}

int16 EnumValue(IKLVPrefSet* s, ScriptID id)
{
    if (id == ScriptCode("IHzA")) return s->GetInfoBoxHorzAlign();
    if (id == ScriptCode("IVtA")) return s->GetInfoBoxVertAlign();
    if (id == ScriptCode("ImDs")) return s->GetImageDisplay();
    if (id == ScriptCode("ImFt")) return s->GetImageFitting();
    return s->GetImportView();
}

void SetEnumValue(IKLVPrefSet* s, ScriptID id, int16 value)
{
    if (id == ScriptCode("IHzA")) s->SetInfoBoxHorzAlign(value);
    else if (id == ScriptCode("IVtA")) s->SetInfoBoxVertAlign(value);
    else if (id == ScriptCode("ImDs")) s->SetImageDisplay(value);
    else if (id == ScriptCode("ImFt")) s->SetImageFitting(value);
    else s->SetImportView(value);
}

// The session workspace's own swatch list and paragraph styles.
bool WorkspaceHasSwatch(const PMString& name)
{
    // The reference from QueryWorkspace passes to the InterfacePtr, which releases it on return.
    InterfacePtr<IWorkspace> ws(GetExecutionContextSession() ? GetExecutionContextSession()->QueryWorkspace() : nullptr);
    InterfacePtr<ISwatchList> swatches(ws, UseDefaultIID());
    // Index 0 is a found swatch; only a negative index means there is none.
    return swatches && swatches->FindSwatchIndex(name) >= 0;
}

bool WorkspaceHasParagraphStyle(const PMString& name)
{
    InterfacePtr<IWorkspace> ws(GetExecutionContextSession() ? GetExecutionContextSession()->QueryWorkspace() : nullptr);
    InterfacePtr<IStyleGroupManager> styles(ws, UseDefaultIID());
    return styles && styles->FindByName(name).IsValid();
}

}  // namespace

ErrorCode ImportSetScriptProvider::HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target)
{
    if (!request || !target) return kFailure;
    if (method == m_Create && target->GetObjectType() == host::script::c_Application) return CreateSet(request, target);
    if (method == m_Delete && target->GetObjectType() == c_ImportSet) return DeleteSet(target);
    return RepresentScriptProvider::HandleMethod(method, request, target);
}

// The kind is read before the list is copied, so a request without a usable kind fails early. The
// new set gets its untitled name and default fields from AddNewPrefSet.
ErrorCode ImportSetScriptProvider::CreateSet(IScriptRequestData* request, IScript* target)
{
    ScriptData data;
    ScriptID kind;
    if (request->ExtractRequestData(p_SetKind, data) != kSuccess || data.GetEnumeration(&kind) != kSuccess)
        return kFailure;
    setscript::ListChange change;
    if (!change.IsValid()) return kFailure;
    // Any enumeration other than e_DisplayAdSet makes a classified set.
    const int32 position = change.List()->AddNewPrefSet(kind == e_DisplayAdSet ? IKLVImportPrefs::kDisplayAdSet
                                                                                : IKLVImportPrefs::kClassifiedSet);
    if (position < 0) return kFailure;
    if (change.Process() != kSuccess) return kFailure;
    // The set added above belongs to the edit copy, while the command gives the workspace deep
    // copies. The object to return is therefore fetched from the workspace list after Process, at
    // the same position, since copying keeps the order.
    InterfacePtr<IKLVImportPrefs> prefs = setscript::QueryWorkspacePrefs();
    InterfacePtr<IScript> made(prefs ? prefs->GetSet(position) : nullptr, UseDefaultIID());
    if (!made) return kFailure;
    request->AppendReturnData(target, m_Create, ScriptData::Object(made));
    return kSuccess;
}

ErrorCode ImportSetScriptProvider::DeleteSet(IScript* target)
{
    InterfacePtr<IKLVPrefSet> set = setscript::SetOf(target);
    // Looked up by object in the workspace list, then used as an index into the edit copy, whose
    // sets are other objects. A negative position means the list no longer holds this set.
    const int32 position = setscript::WorkspacePositionOf(set);
    if (position < 0) return kFailure;
    setscript::ListChange change;
    if (!change.IsValid()) return kFailure;
    change.List()->RemoveSet(position);
    return change.Process();
}

ErrorCode ImportSetScriptProvider::AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target)
{
    // Comes before the null check on request, so foreign properties and targets reach the base
    // class with their arguments unchanged.
    if (!target || target->GetObjectType() != c_ImportSet || !IsOurs(property))
        return RepresentScriptProvider::AccessProperty(property, request, target);
    if (!request) return kFailure;
    InterfacePtr<IKLVPrefSet> set = setscript::SetOf(target);
    if (!set) return kFailure;
    if (request->IsPropertyGet()) return ReadProperty(property, request, target, set);
    return WriteProperty(property, request, target, set);
}

// Needs no position in the workspace list, whereas WriteProperty fails when the set has none.
ErrorCode ImportSetScriptProvider::ReadProperty(ScriptID property, IScriptRequestData* request, IScript* target,
                                                IKLVPrefSet* set)
{
    ScriptData reply;
    if (const BoolProperty* b = FindBool(property)) {
        reply = ScriptData::Boolean((set->*(b->get))() ? kTrue : kFalse);
    } else if (const EnumMap* e = FindEnum(property)) {
        reply = ScriptData::Enumeration(e->Read(EnumValue(set, property)));
    } else if (property == p_SetKind) {
        reply = ScriptData::Enumeration(set->GetKind() ? e_DisplayAdSet : e_ClassifiedSet);
    } else if (property == ScriptCode("AjDp")) {
        reply = ScriptData::Real(set->GetAdjustDepth());
    } else {
        PMString text;
        if (property == p_Name) set->GetName(text);
        else if (property == ScriptCode("ComP")) text = set->GetCompositeFolder();
        else if (property == ScriptCode("FFil")) set->GetFillSwatch(text);
        else if (property == ScriptCode("FStr")) set->GetStrokeSwatch(text);
        else text = set->GetInfoBoxStyle();
        // Marks the text as literal, so that a name is not taken for a translation key.
        text.SetTranslatable(kFalse);
        reply = ScriptData::Text(text);
    }
    request->AppendReturnData(target, property, reply);
    return kSuccess;
}

ErrorCode ImportSetScriptProvider::WriteProperty(ScriptID property, IScriptRequestData* request, IScript* target,
                                                 IKLVPrefSet* set)
{
    // The kind is chosen when the set is made; a write is refused before its data is looked at.
    if (property == p_SetKind) return kScriptReadOnlyError;
    ScriptData data;
    ErrorCode err = request->ExtractRequestData(property, data);
    if (err != kSuccess) return err;

    // The set is the one at its own position in the workspace list, whatever its name.
    const int32 position = setscript::WorkspacePositionOf(set);
    if (position < 0) return kFailure;
    setscript::ListChange change;
    // From here on edits go to copy, the set at this position in the edit list; set itself stays
    // as it is. Each error return below comes before Process, so a refused value never starts the
    // command.
    IKLVPrefSet* copy = change.SetAt(position);
    if (!copy) return kFailure;

    if (const BoolProperty* b = FindBool(property)) {
        bool16 on = kFalse;
        if ((err = data.GetBoolean(&on)) != kSuccess) return err;
        b->set(copy, on ? kTrue : kFalse);
    } else if (const EnumMap* e = FindEnum(property)) {
        ScriptID code;
        if ((err = data.GetEnumeration(&code)) != kSuccess) return err;
        // A code the map does not list is not an error: it stores the map's fallback, for example
        // -1 for an alignment.
        SetEnumValue(copy, property, e->Write(code));
    } else if (property == ScriptCode("AjDp")) {
        PMReal value = 0;
        if ((err = data.GetPMReal(&value)) != kSuccess) return err;
        // A real can also be infinite or not a number; neither may become a set's depth.
        if (!std::isfinite(double(value))) return kFailure;
        copy->SetAdjustDepth(value);
    } else {
        PMString text;
        if ((err = data.GetPMString(text)) != kSuccess) return err;
        text.SetTranslatable(kFalse);
        if (property == p_Name) {
            // Two sets of one name could not be told apart by name: a name another set has
            // is refused, and so is one longer than a set's name may be. The set's own name
            // is never refused (a list written elsewhere may hold it twice).
            PMString current;
            copy->GetName(current);
            if (!(text == current)) {
                // A name of 31 characters passes, one of 32 is refused.
                if (text.CharCount() > kSetNameLimit) return kFailure;
                // The exception has to be copy and not set, because the search runs over the edit
                // list, where set does not occur.
                if (change.List()->FindPrefSetByName(text, copy) >= 0) return kFailure;
            }
            copy->SetName(text);
        } else if (property == ScriptCode("ComP")) {
            copy->SetCompositeFolder(text);
        } else if (property == ScriptCode("FFil")) {
            // A swatch name the workspace lacks leaves the stored one in place and is not reported
            // as an error; the stroke swatch and the info-box style below work the same way.
            if (WorkspaceHasSwatch(text)) copy->SetFillSwatch(text);
        } else if (property == ScriptCode("FStr")) {
            if (WorkspaceHasSwatch(text)) copy->SetStrokeSwatch(text);
        } else if (WorkspaceHasParagraphStyle(text)) {
            copy->SetInfoBoxStyle(text);
        }
    }
    // Reached also when nothing was changed, such as for an unknown swatch, so the result is then
    // that of the command.
    return change.Process();
}

int32 ImportSetScriptProvider::GetNumObjects(const IScriptRequestData*, IScript*)
{
    InterfacePtr<IKLVImportPrefs> prefs = setscript::QueryWorkspacePrefs();
    return prefs ? prefs->GetCount() : 0;
}

// The index counts from 0, unlike the specifier of ImportSetScript, which counts from 1: index 0
// here is the set that names itself 1. GetSet adds no reference, but QueryInterface does, and that
// one goes to the caller. The script interface sits on the set's own object, which is how a later
// request finds the set in the list again.
IScript* ImportSetScriptProvider::QueryNthObject(const IScriptRequestData*, IScript*, int32 index)
{
    InterfacePtr<IKLVImportPrefs> prefs = setscript::QueryWorkspacePrefs();
    IKLVPrefSet* set = prefs ? prefs->GetSet(index) : nullptr;
    return set ? static_cast<IScript*>(set->QueryInterface(plexa::IID_ISCRIPT)) : nullptr;
}
