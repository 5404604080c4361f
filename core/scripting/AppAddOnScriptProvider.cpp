// The application's scripted import properties: they can only be set, and are stored in the
// process-wide values that the importers read.
#include "core/registry/PlexaIDs.h"
#include "core/registry/Registry.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "host/objmodel/DataBase.h"
#include "host/scripting/IScriptProvider.h"

// Takes eight properties itself and leaves the rest to the base class. AccessProperty extracts the
// value once and then goes by its kind: four texts and three booleans pass through StoreText and
// StoreBoolean to a setter of ScriptedImport, while the target document is first resolved and
// checked.
class AppAddOnScriptProvider : public CScriptProvider {
public:
    explicit AppAddOnScriptProvider(IPMUnknown* boss) : CScriptProvider(boss) {}
    ~AppAddOnScriptProvider() override = default;

    ErrorCode AccessProperty(ScriptID property, IScriptRequestData* request, IScript* script) override;
};

PLEXA_REGISTER_IMPLEMENTATION(AppAddOnScriptProvider, plexa::kAppAddOnScriptProviderImpl)

namespace {

ErrorCode StoreText(const ScriptData& data, void (*store)(const PMString&))
{
    PMString text;
    ErrorCode err = data.GetPMString(text);
    // store runs only after a successful read, so a value that cannot be read as text leaves the
    // earlier setting in place.
    if (err == kSuccess) {
        text.SetTranslatable(kFalse);
        store(text);
    }
    return err;
}

ErrorCode StoreBoolean(const ScriptData& data, void (*store)(bool16))
{
    bool16 value = kFalse;
    ErrorCode err = data.GetBoolean(&value);
    // As with texts, a failed read keeps the earlier setting, and its error goes back to the
    // script.
    if (err == kSuccess) store(value);
    return err;
}

}  // namespace

ErrorCode AppAddOnScriptProvider::AccessProperty(ScriptID property, IScriptRequestData* request, IScript* script)
{
    using namespace plexa::script;
    const bool ours = property == p_ShowImportDialog || property == p_TargetDocument || property == p_PrefSetName ||
                      property == p_EditionName || property == p_FirstPage || property == p_LastPage ||
                      property == p_StartOnLeftPage || property == p_MatchPageNumbers;
    if (!ours) return CScriptProvider::AccessProperty(property, request, script);
    // Tested after the hand-over above, so the base class still gets to answer foreign properties
    // that come without a request.
    if (!request) return kFailure;

    // A get carries no value: it fails here and changes nothing.
    ScriptData data;
    ErrorCode err = request->ExtractRequestData(property, data);
    if (err != kSuccess) return err;

    if (property == p_FirstPage) return StoreText(data, ScriptedImport::SetFirstPage);
    if (property == p_LastPage) return StoreText(data, ScriptedImport::SetLastPage);
    if (property == p_PrefSetName) return StoreText(data, ScriptedImport::SetPrefSetName);
    if (property == p_EditionName) return StoreText(data, ScriptedImport::SetEditionName);
    if (property == p_StartOnLeftPage) return StoreBoolean(data, ScriptedImport::SetStartOnLeftPage);
    if (property == p_MatchPageNumbers) return StoreBoolean(data, ScriptedImport::SetMatchPageNumbers);
    if (property == p_ShowImportDialog) return StoreBoolean(data, ScriptedImport::SetShowDialog);

    // Only p_TargetDocument gets this far, the other seven having returned. A property added to
    // the test at the top needs its own line above this one, or its value would be taken for a
    // document.
    InterfacePtr<IScript> object;
    err = data.QueryObject(object);
    if (err != kSuccess) return err;
    InterfacePtr<IPMUnknown> document(object, host::IID_IDOCUMENT);
    if (!document) return kFailure;
    // The document is remembered by its UIDRef; the interface pointers taken here are released on
    // return.
    const UIDRef ref = GetUIDRef(document);
    // A document object whose document is no longer open is no target.
    if (!ScriptedImport::IsDocumentOpen(ref)) return kFailure;
    ScriptedImport::SetTargetDocument(ref);
    return kSuccess;
}
