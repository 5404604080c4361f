// Fuzz entry point of the whole JSON import: any bytes, written to one file and imported as a
// "klvx" file into a document in memory, with a display set that turns on every import layer,
// info boxes (grouped), margin text frames and folio boxes. The import always shows its dialog:
// a stand-in user interface answers it (all of the export's pages, the workspace's display
// set), the mode question and every other question (Yes). The input's length picks the mode,
// so that an input always takes the same one: a new document (length 0 modulo 3), or its pages
// inserted at the start of (1) or laid over the pages of (2) a front document of three pages
// made before the import. Every document open afterwards is saved, opened again and saved once
// more, and must give the same bytes (a refusal or a difference is a finding). Nothing else is
// kept: the documents are closed after each input and the
// import log has no folder to go to. The host and the plug-ins are set up once; after each
// input what it changed is put back: its documents, the scripted import properties, the
// process-wide notes style and rule colour names, the command history and the global error;
// the import report is cleared before each.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/facade/IImportFacade.h"
#include "core/importer/ICKLVFileImporter.h"
#include "core/doctools/CKLVFolioList.h"
#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/prefs/PrefSetAccess.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "host/app/HostApp.h"
#include "host/app/HostFolders.h"
#include "host/app/ImportReport.h"
#include "host/app/ImportService.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/DocCommands.h"
#include "host/document/Documents.h"
#include "host/files/StreamUtil.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "jsonimport/model/LMRRuleColorRegistry.h"
#include "jsonimport/styles/LMRNotesStyle.h"
#include "jsonimport/styles/LMRObjectStyle.h"
#include "tests/fuzz/FuzzInputFile.h"
#include "tests/fuzz/FuzzRoundTrip.h"
#include "ui/bridge/IImportUIBridge.h"

extern "C" PlugIn* GetPlugIn();

namespace {

constexpr PluginID kFuzzPlugin{0x0E00F201};
constexpr ImplementationID kFuzzBridgeImpl{0x0E00F202};

// The mode question's answer for this input (0 new document, 1 insert, 2 overlay).
int16 gMode = 0;

// The user interface of the import: the dialog takes all of the export's pages and the
// workspace's display set; the mode question answers the input's mode, every question Yes.
class FuzzBridge : public CPMUnknown<IImportUIBridge> {
public:
    using CPMUnknown<IImportUIBridge>::CPMUnknown;
    int32 DoImportDialog(InterfacePtr<IKLVPrefSet>& prefSet, ICKLVFileImporter* importer, const int16*) override
    {
        Utils<IImportFacade> facade;
        CKLVFolioList* folios = importer ? importer->GetFolioList(1) : nullptr;
        if (!facade) return 1;
        const int16 all = 1;
        facade->SetAllPages(&all);
        PMString range, last;
        if (folios && folios->GetCount() > 0) {
            folios->GetText(1, range);
            folios->GetText(folios->GetCount(), last);
        }
        range.Append(PMString("-", PMString::kDontTranslateDuringCall));
        range.Append(last);
        // A range the importer refuses is cancelled, as the dialog would be.
        if (!importer || !importer->SetPageRange(range)) {
            facade->ClearAccepted();
            return 1;
        }
        facade->SetAccepted();
        prefSet = InterfacePtr<IKLVPrefSet>(GetDisplayPrefSet());
        return 0;
    }
    int16 ShowOverlayAlert(const PMString&) override { return gMode; }
    int16 ShowModalAlert(const PMString&, const PMString&, const PMString&, const PMString&, const int16*,
                         const int16*) override
    {
        return 2;
    }
    void ShowAlert(const PMString&, const int32*) override {}
    int16 ShowWarningDialog(const PMString&) override { return -1; }
    void ResizeFirstChild(const UIDRef&, int32, const std::vector<PMRect>&, int32, const PMReal*) override {}
};

// A front document of three one-page spreads, each with its own frame-free page, to insert
// into or overlay.
void OpenTarget()
{
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kNewDocCmdBoss));
    InterfacePtr<INewDocCmdData> data(cmd, INewDocCmdData::kDefaultIID);
    if (!cmd || !data) return;
    NewDocCmdValues v;
    v.pageWidth = 900;
    v.pageHeight = 1584;
    v.pageCount = 3;
    data->Set(v);
    CmdUtils::ProcessCommand(cmd);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    HostApp::Startup();
    HostFolders::SetLogFolder("/nonexistent/plexa-fuzz");
    std::string error;
    HostApp::LoadLinkedPlugin(&GetPlugIn, PLEXA_RESOURCES_DIR "/Plexa.resources.json", &error);
    IObjectModel* om = GetObjectModelInstance();
    om->RegisterImplementation(kFuzzPlugin, kFuzzBridgeImpl, impl_registration::Create<FuzzBridge>,
                               impl_registration::Destroy, impl_registration::Size<FuzzBridge>, nullptr, nullptr,
                               nullptr);
    om->AddIn(host::kSessionBoss, {{IImportUIBridge::kDefaultIID, kFuzzBridgeImpl}}, kFuzzPlugin);
    HostApp::StartSession();
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<IKLVImportPrefs> prefs(workspace, plexa::IID_IKLVIMPORTPREFS);
    if (prefs) {
        const int32 index = prefs->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet);
        if (IKLVPrefSet* set = prefs->GetSet(index)) {
            set->SetPromptMissingFiles(0);
            set->SetUseAdLayer(kTrue);
            set->SetUseEditorialLayer(kTrue);
            set->SetUseFolioLayer(kTrue);
            set->SetUseInfoboxLayer(kTrue);
            set->SetUseLabelsLayer(kTrue);
            set->SetInfoBoxForLinked(kTrue);
            set->SetInfoBoxForUnlinked(kTrue);
            set->SetGroupInfoBox(1);
            set->SetMarginTextFrames(1);
            set->SetPlacePageLabels(kTrue);
        }
        prefs->SetDisplaySetIndex(index);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The importer reads the export from its file.
    const std::string path = WriteFuzzInput("input.klvx", data, size);
    IDFile file(path);
    InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(file));
    if (!stream) return 0;
    gMode = int16(size % 3);
    Utils<IImportFacade> facade;
    if (facade) {
        const int32 atStart = IImportFacade::kAtStart;
        const int32 zero = 0;
        const uint16 noPage = 0;
        facade->SetInsertPosition(&atStart);
        facade->SetInsertPage(&noPage);
        facade->SetMasterIndex(&zero);
        facade->SetOverlayStartPage(1);
        facade->SetMatchPageNumbers(0);
    }
    if (gMode != 0) OpenTarget();
    ResetScriptedImportProperties();
    // As the command-line host does before an import.
    InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
    if (report) report->Clear();
    UIDRef document;
    ImportService::ImportFromStream(stream, &document);
    // What the import made (and the target it changed) opens again as the same document.
    ExpectOpenDocumentsReopened("JSON import");
    stream.reset();
    host::CloseAllDocuments();
    ResetScriptedImportProperties();
    LMRNotesStyle::Set(nullptr);
    LMRRuleColorRegistry::Clear();
    CommandHistory::Clear();
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return 0;
}
