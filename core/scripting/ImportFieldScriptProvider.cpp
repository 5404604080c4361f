// Info fields as script elements of their import set: their properties, 'crel' (make) on a
// set and 'delo' (delete) on a field, each through the modify command on a copy of the
// workspace list.
#include "core/prefs/CKLVFieldInfo.h"
#include "core/registry/Registry.h"
#include "core/scripting/SetScriptAccess.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/scripting/IScriptProvider.h"

using namespace plexa::script;

// Serves one field object at a time. Resolve turns the object into its set, positions and entry;
// reads answer from that entry, while a change takes a copy of the set from ListChange, alters it
// and processes the command. Reading works for a set outside the workspace list, but changing
// needs one inside it.
class ImportFieldScriptProvider : public RepresentScriptProvider {
public:
    explicit ImportFieldScriptProvider(IPMUnknown* boss) : RepresentScriptProvider(boss) {}
    ~ImportFieldScriptProvider() override = default;

    ErrorCode HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target) override;
    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target) override;
    int32 GetNumObjects(const IScriptRequestData* request, IScript* parent) override;
    IScript* QueryNthObject(const IScriptRequestData* request, IScript* parent, int32 index) override;

private:
    // Adds a field to the set that target stands for; HandleMethod calls it only with a non-null
    // request and a set as target.
    ErrorCode CreateField(IScriptRequestData* request, IScript* target);
};

PLEXA_REGISTER_IMPLEMENTATION(ImportFieldScriptProvider, plexa::kImportFieldScriptProviderImpl)

namespace {

// A field object's set, its position in the workspace list and its entry.
struct FieldTarget {
    // Held as a reference so that the set outlives the use of entry, which was obtained from it.
    InterfacePtr<IKLVPrefSet> set;
    // Negative when the set is not in the workspace list. Resolve accepts that, so a caller that
    // means to change something must test it.
    int32 setPosition = -1;
    int32 fieldPosition = -1;
    CKLVFieldInfo* entry = nullptr;
};

// The entry must still be the one the object stands for: the object at its position is
// this very object.
bool Resolve(IScript* field, FieldTarget& out)
{
    InterfacePtr<IScript> parent(field ? field->QueryParent() : nullptr);
    InterfacePtr<IIntData> position(field, host::IID_IINTDATA_POSITION);
    // The parent's type is checked before SetOf, since the steps below make sense only for an
    // element of an import set.
    if (!parent || !position || parent->GetObjectType() != c_ImportSet) return false;
    out.set = setscript::SetOf(parent);
    out.setPosition = setscript::WorkspacePositionOf(out.set);
    out.fieldPosition = position->Get();
    out.entry = out.set ? out.set->GetFieldAt(out.fieldPosition) : nullptr;
    if (!out.entry || !out.entry->ScriptObject) return false;
    InterfacePtr<IScript> object(out.entry->ScriptObject, UseDefaultIID());
    // Both sides are IScript pointers, so equal addresses mean the same object. A field whose
    // place has since been taken by another one fails here instead of acting on its successor.
    return object.get() == field;
}

// "manp" for 'pnam': the bytes of the code, least significant first.
PMString CodeText(int32 code)
{
    PMString text;
    // For 'pnam', 0x706E616D, the shifts by 0, 8, 16 and 24 give 0x6D, 0x61, 0x6E and 0x70, which
    // are m, a, n and p.
    for (int i = 0; i < 4; ++i) text.Append(char16_t((uint32(code) >> (8 * i)) & 0xFF));
    text.SetTranslatable(kFalse);
    return text;
}

// The inverse of CodeText; false unless the text is four characters of one byte each.
bool CodeFromText(const PMString& text, int32* code)
{
    if (text.CharCount() != 4) return false;
    uint32 value = 0;
    for (int32 i = 0; i < 4; ++i) {
        const uint32 c = uint32(text[i]);
        // A character above 0xFF would spill into the bits of the next one. Zero is refused too,
        // so a code with a zero byte can be shown as text but not entered as text.
        if (c == 0 || c > 0xFF) return false;
        // In "manp" the m fills bits 0 to 7 and the p bits 24 to 31, which gives 0x706E616D again.
        value |= c << (8 * i);
    }
    *code = int32(value);
    return true;
}

}  // namespace

ErrorCode ImportFieldScriptProvider::HandleMethod(ScriptID method, IScriptRequestData* request, IScript* target)
{
    if (!request || !target) return kFailure;
    if (method == m_Create && target->GetObjectType() == c_ImportSet) return CreateField(request, target);
    if (method != m_Delete || target->GetObjectType() != c_InfoField)
        return RepresentScriptProvider::HandleMethod(method, request, target);
    FieldTarget field;
    // Unlike a read, a deletion needs the set's place in the workspace list, because ListChange
    // finds the set to copy by it.
    if (!Resolve(target, field) || field.setPosition < 0) return kFailure;
    setscript::ListChange change;
    IKLVPrefSet* copy = change.SetAt(field.setPosition);
    if (!copy) return kFailure;
    // The code comes from the workspace's entry but is removed from the copy. Going by code fits
    // because CreateField refuses a code that the set already holds.
    copy->RemoveFieldByCode(field.entry->Code);
    return change.Process();
}

ErrorCode ImportFieldScriptProvider::CreateField(IScriptRequestData* request, IScript* target)
{
    ScriptData nameData, codeData;
    PMString name, codeText;
    int32 code = 0;
    // Name and code are both required. The chain stops at the first one that is missing or
    // unreadable, before a copy of the list is made.
    if (request->ExtractRequestData(p_Name, nameData) != kSuccess || nameData.GetPMString(name) != kSuccess ||
        request->ExtractRequestData(p_FieldCode, codeData) != kSuccess || codeData.GetPMString(codeText) != kSuccess ||
        !CodeFromText(codeText, &code))
        return kFailure;
    name.SetTranslatable(kFalse);
    InterfacePtr<IKLVPrefSet> set = setscript::SetOf(target);
    const int32 position = setscript::WorkspacePositionOf(set);
    // The position is tested first, so set is used only once it was found in the list. A name or
    // code already present is refused because fields are looked up by either.
    if (position < 0 || set->FindFieldByName(name) || set->FindFieldByCode(code)) return kFailure;
    setscript::ListChange change;
    IKLVPrefSet* copy = change.SetAt(position);
    if (!copy) return kFailure;
    copy->AddField(code, name);
    const ErrorCode result = change.Process();
    if (result != kSuccess) return result;
    // The reply is the field of the workspace's set now; the addressed set was replaced.
    InterfacePtr<IKLVImportPrefs> prefs = setscript::QueryWorkspacePrefs();
    // The same position still finds the set, since this change added a field and left the order of
    // the sets alone.
    IKLVPrefSet* now = prefs ? prefs->GetSet(position) : nullptr;
    CKLVFieldInfo* entry = now ? now->FindFieldByCode(code) : nullptr;
    InterfacePtr<IScript> made(entry ? entry->ScriptObject : nullptr, UseDefaultIID());
    // When the new field has no script object the call still reports success, only without a
    // reply, because the field has been added by then.
    if (made) {
        InterfacePtr<IScript> setObject(now, UseDefaultIID());
        request->AppendReturnData(setObject, m_Create, ScriptData::Object(made));
    }
    return result;
}

ErrorCode ImportFieldScriptProvider::AccessProperty(ScriptID property, IScriptRequestData* request, IScript* target)
{
    const bool ours = property == p_FieldID || property == p_FieldCode || property == p_FieldShown || property == p_Name;
    // Other object types and properties go to the base class before request is looked at.
    if (!target || target->GetObjectType() != c_InfoField || !ours)
        return RepresentScriptProvider::AccessProperty(property, request, target);
    if (!request) return kFailure;
    FieldTarget field;
    if (!Resolve(target, field)) return kFailure;
    if (request->IsPropertyGet()) {
        ScriptData reply;
        if (property == p_FieldID) reply = ScriptData::Integer(field.entry->Code);
        else if (property == p_FieldCode) reply = ScriptData::Text(CodeText(field.entry->Code));
        else if (property == p_FieldShown) reply = ScriptData::Boolean(field.entry->Enabled ? kTrue : kFalse);
        else {
            // A copy, so that clearing its translatable mark leaves the entry's own name
            // untouched.
            PMString name = field.entry->Name;
            name.SetTranslatable(kFalse);
            reply = ScriptData::Text(name);
        }
        request->AppendReturnData(target, property, reply);
        return kSuccess;
    }
    // p_FieldShown is the only one of the four that can be written here; a write to the other
    // three is answered by the base class.
    if (property != p_FieldShown) return RepresentScriptProvider::AccessProperty(property, request, target);
    ScriptData data;
    bool16 on = kFalse;
    ErrorCode err = request->ExtractRequestData(property, data);
    if (err == kSuccess) err = data.GetBoolean(&on);
    if (err != kSuccess) return err;
    if (field.setPosition < 0) return kFailure;
    setscript::ListChange change;
    IKLVPrefSet* copy = change.SetAt(field.setPosition);
    // Looked up again by position inside the copy. field.entry belongs to the set being replaced,
    // and changing it directly would bypass the command.
    CKLVFieldInfo* entry = copy ? copy->GetFieldAt(field.fieldPosition) : nullptr;
    if (!entry) return kFailure;
    entry->Enabled = on ? kTrue : kFalse;
    return change.Process();
}

int32 ImportFieldScriptProvider::GetNumObjects(const IScriptRequestData*, IScript* parent)
{
    InterfacePtr<IKLVPrefSet> set = setscript::SetOf(parent);
    // An object that stands for no set has no fields, so 0 is answered instead of an error.
    return set ? set->GetFieldCount() : 0;
}

IScript* ImportFieldScriptProvider::QueryNthObject(const IScriptRequestData*, IScript* parent, int32 index)
{
    InterfacePtr<IKLVPrefSet> set = setscript::SetOf(parent);
    CKLVFieldInfo* entry = set ? set->GetFieldAt(index) : nullptr;
    // QueryInterface adds a reference, which the caller has to release. An entry without a script
    // object gives null although GetNumObjects counts it.
    return entry && entry->ScriptObject ? static_cast<IScript*>(entry->ScriptObject->QueryInterface(plexa::IID_ISCRIPT))
                                        : nullptr;
}
