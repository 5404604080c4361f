// The script object of one preference set ('ImSt', an element of the application), and the
// script objects of its info fields ('iFmI', elements of their set).
#include "core/prefs/CKLVFieldInfo.h"
#include "core/registry/Registry.h"
#include "core/scripting/SetScriptAccess.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/ObjectModel.h"
#include "host/scripting/Scripting.h"

class ImportSetScript : public CProxyScript {
public:
    explicit ImportSetScript(IPMUnknown* boss) : CProxyScript(boss) {}
    ~ImportSetScript() override = default;

    ScriptID GetObjectType() const override { return plexa::script::c_ImportSet; }
    IScript* QueryParent() const override { return Scripting::QueryApplication(); }
    // By index: the 1-based position of this set object in the workspace list; 0 when the
    // list no longer holds it (a set of the same name is another set).
    ScriptSpecifier GetSpecifier() const override
    {
        InterfacePtr<IKLVPrefSet> set(this, UseDefaultIID());
        return ScriptSpecifier::ByIndex(setscript::WorkspacePositionOf(set) + 1);
    }
};

PLEXA_REGISTER_IMPLEMENTATION(ImportSetScript, plexa::kImportSetScriptImpl)

namespace {

IPMUnknown* CreateFieldObject()
{
    IPMUnknown* object = CreateObject2<IScript>(host::kScriptObjectBoss);
    InterfacePtr<IProxyScriptData> data(object, UseDefaultIID());
    if (data) data->SetObjectType(plexa::script::c_InfoField);
    return object;
}

void RetypeFieldObject(IPMUnknown* object)
{
    InterfacePtr<IProxyScriptData> data(object, UseDefaultIID());
    if (data) data->SetObjectType(plexa::script::c_InfoField);
}

void AttachFieldObject(IPMUnknown* object, IPMUnknown* setScript, int32 position)
{
    InterfacePtr<IProxyScriptData> data(object, UseDefaultIID());
    InterfacePtr<IScript> parent(setScript, UseDefaultIID());
    InterfacePtr<IIntData> index(object, host::IID_IINTDATA_POSITION);
    if (!data || !parent || !index) return;
    data->SetParent(parent);
    index->Set(position);
}

const CKLVFieldScriptHooks kFieldHooks{CreateFieldObject, RetypeFieldObject, AttachFieldObject};

// Entries made from now on get their script objects.
struct InstallFieldHooks {
    InstallFieldHooks() { CKLVFieldScriptHooks::Install(&kFieldHooks); }
    ~InstallFieldHooks() { CKLVFieldScriptHooks::Install(nullptr); }
} gInstallFieldHooks;

}  // namespace
