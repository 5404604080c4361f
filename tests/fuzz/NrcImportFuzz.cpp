// Fuzz entry point of the whole classified import: any bytes, imported as an "nrc" file by a
// scripted import into a new document in memory, with a classified set that turns on the
// import layers, info boxes (grouped, with field labels), margin text frames and folio boxes.
// Inputs of odd length are imported in the composite-page mode, the others item by item, and
// every other pair of lengths puts the items' text through the host's tagged-text filter, so
// that both walks and both text imports are reached and an input always takes the same ones.
// The document it made is saved, opened again and saved once more, and must give the same
// bytes (a refusal or a difference is a finding). Nothing else is kept: the document is
// closed after each input, the import log has no folder to go to and the
// temporary text files are removed by the import. The host and the plug-in are set up once;
// after each input what it changed is put back: its documents, the scripted import
// properties, the command history and the global error; the import report is cleared
// before each.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "host/app/HostApp.h"
#include "host/app/HostFolders.h"
#include "host/app/ImportReport.h"
#include "host/app/ImportService.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/Documents.h"
#include "host/files/StreamUtil.h"
#include "tests/fuzz/FuzzRoundTrip.h"

extern "C" PlugIn* GetPlugIn();

namespace {
int32 gSetIndex = -1;

// The fuzz set, looked up again each time: a command may have replaced the workspace's list.
IKLVPrefSet* FuzzSet()
{
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<IKLVImportPrefs> prefs(workspace, plexa::IID_IKLVIMPORTPREFS);
    return prefs && gSetIndex >= 0 ? prefs->GetSet(gSetIndex) : nullptr;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    HostApp::Startup();
    HostFolders::SetLogFolder("/nonexistent/plexa-fuzz");
    std::string error;
    HostApp::LoadLinkedPlugin(&GetPlugIn, PLEXA_RESOURCES_DIR "/Plexa.resources.json", &error);
    HostApp::StartSession();
    InterfacePtr<IWorkspace> workspace(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<IKLVImportPrefs> prefs(workspace, plexa::IID_IKLVIMPORTPREFS);
    if (prefs) {
        const int32 index = prefs->AddNewPrefSet(IKLVImportPrefs::kClassifiedSet);
        if (IKLVPrefSet* set = prefs->GetSet(index)) {
            set->SetUseAdLayer(kTrue);
            set->SetUseEditorialLayer(kTrue);
            set->SetUseInfoboxLayer(kTrue);
            set->SetUseLabelsLayer(kTrue);
            set->SetInfoBoxForLinked(kTrue);
            set->SetInfoBoxForUnlinked(kTrue);
            set->SetShowFieldLabels(kTrue);
            set->SetGroupInfoBox(1);
            set->SetMarginTextFrames(1);
            set->SetPlacePageLabels(kTrue);
            gSetIndex = index;
        }
        prefs->SetClassifiedSetIndex(index);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IDFile file("/fuzz/input.nrc");
    InterfacePtr<IPMStream> stream(
        StreamUtil::CreateMemoryStreamRead(std::vector<uint8>(data, data + size), &file));
    if (!stream) return 0;
    if (IKLVPrefSet* set = FuzzSet()) {
        set->SetImportView(int16(size % 2));
        PMString filter((size / 2) % 2 ? "0x15a300kTagwell" : "0x15a300kFilterNone");
        filter.Translate();
        set->SetTextFilter(filter);
    }
    ResetScriptedImportProperties();
    ScriptedImport::SetShowDialog(kFalse);
    // As the command-line host does before an import.
    InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
    if (report) report->Clear();
    UIDRef document;
    ImportService::ImportFromStream(stream, &document);
    // What the import made (and the target it changed) opens again as the same document.
    ExpectOpenDocumentsReopened("classified import");
    host::CloseAllDocuments();
    CommandHistory::Clear();
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return 0;
}
