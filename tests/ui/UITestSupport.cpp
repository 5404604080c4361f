/*
 * Lets tests run an import without the real import dialog and set up the workspace's preference
 * sets directly. A StandInImportDialog object swaps the view resource for its lifetime, and the
 * controller registered here then reports through the import facade whether the dialog was
 * accepted. It also leaves the importer it met in a file-wide pointer that tests read afterwards.
 */
#include "tests/ui/UITestSupport.h"

#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "ui/bridge/ImportUIBridge.h"
#include "ui/registry/PlexaUIIDs.h"

namespace uitest {
namespace {

ICKLVFileImporter* gSeen = nullptr;

class StandInImportDialogController : public CDialogController {
public:
    using CDialogController::CDialogController;
    // Clearing the flag on opening makes Cancel visible: only the apply step sets it, so a
    // cancelled dialog leaves it cleared even after an earlier accepted one.
    void InitializeDialogFields(IActiveContext*) override
    {
        gSeen = GetCurrentImporter();
        Utils<IImportFacade> facade;
        if (facade) facade->ClearAccepted();
    }
    void ApplyDialogFields(IActiveContext*, const WidgetID&) override
    {
        Utils<IImportFacade> facade;
        if (facade) facade->SetAccepted();
    }
};

}  // namespace

void RegisterTestImplementations()
{
    using namespace impl_registration;
    GetObjectModelInstance()->RegisterImplementation(PluginID(0x0E000500), ImplementationID(0x0E000501),
                                                     Create<StandInImportDialogController>, Destroy,
                                                     Size<StandInImportDialogController>, nullptr, nullptr, nullptr);
}

ICKLVFileImporter* ImporterSeenByDialog() { return gSeen; }

StandInImportDialog::StandInImportDialog()
{
    const uint32 plugin = plexaui::kPlexaUIPrefix, id = plexaui::kKLVImportDialogRsrcID.Get();
    if (const host::ui::ViewDef* real = host::ui::FindView(plugin, id)) {
        // Copied by value before RemoveView, since the pointer leads to the registered view that
        // is about to go.
        fReal = *real;
        fHadReal = true;
        host::ui::RemoveView(plugin, id);
    }
    if (const host::ui::ViewDef* standIn = host::ui::FindView(plugin, kStandInImportDialog.Get())) {
        host::ui::ViewDef copy = *standIn;
        copy.id = id;
        host::ui::AddViews({copy});
    }
}

StandInImportDialog::~StandInImportDialog()
{
    host::ui::RemoveView(plexaui::kPlexaUIPrefix, plexaui::kKLVImportDialogRsrcID.Get());
    // Put back only if the constructor found a real view; otherwise the id is left without one, as
    // before.
    if (fHadReal) host::ui::AddViews({fReal});
}

InterfacePtr<IKLVImportPrefs> WorkspacePrefs()
{
    InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
    return InterfacePtr<IKLVImportPrefs>(ws, UseDefaultIID());
}

void SetWorkspaceSets(const std::vector<const char*>& names)
{
    InterfacePtr<IKLVImportPrefs> prefs = WorkspacePrefs();
    prefs->Clear();
    for (const char* n : names) {
        const int32 at = prefs->AddNewPrefSet(1);
        prefs->GetSet(at)->SetName(PMString(n, PMString::kDontTranslateDuringCall));
    }
    // -1 means no current set, needed when names is empty because index 0 would then point at
    // nothing.
    prefs->SetDisplaySetIndex(names.empty() ? -1 : 0);
}

IDialog* MakeDialog(RsrcID id, IDialog::DialogType type)
{
    InterfacePtr<IApplication> app(GetExecutionContextSession(), UseDefaultIID());
    // A missing application gives a null manager, and that in turn a null dialog, so callers have
    // one result to check.
    InterfacePtr<IDialogMgr> mgr(app ? app->QueryDialogMgr() : nullptr);
    return mgr ? mgr->CreateNewDialog(
                     RsrcSpec(WLocaleSetting::GetLocale(), plexaui::kPlexaUIPluginID, host::kViewRsrcType, id), type)
               : nullptr;
}

}  // namespace uitest
