// Fuzz entry point of the whole KLV import: any bytes, imported as a "klv" file by a scripted
// import into a new document in memory, with a display set that turns on the import layers,
// info boxes, groups, margin text frames and folio boxes. The document it made is saved, opened
// again and saved once more, and must give the same bytes (a refusal or a difference is a
// finding). Nothing else is written: the document is closed after each input and the import log has no folder to go to. The host and the
// plug-in are set up once; after each input what it changed is put back: its documents, the
// scripted import properties, the command history and the global error; the import report
// is cleared before each.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/prefs/IKLVImportPrefs.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/scripting/ScriptedImportProperties.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/app/HostApp.h"
#include "host/app/HostFolders.h"
#include "host/app/ImportReport.h"
#include "host/app/ImportService.h"
#include "host/app/Session.h"
#include "host/document/Documents.h"
#include "host/files/StreamUtil.h"
#include "tests/fuzz/FuzzRoundTrip.h"

extern "C" PlugIn* GetPlugIn();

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
        const int32 index = prefs->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet);
        if (IKLVPrefSet* set = prefs->GetSet(index)) {
            set->SetUseAdLayer(kTrue);
            set->SetUseInfoboxLayer(kTrue);
            set->SetUseFolioLayer(kTrue);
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
    IDFile file("/fuzz/input.klv");
    InterfacePtr<IPMStream> stream(
        StreamUtil::CreateMemoryStreamRead(std::vector<uint8>(data, data + size), &file));
    if (!stream) return 0;
    ResetScriptedImportProperties();
    ScriptedImport::SetShowDialog(kFalse);
    // As the command-line host does before an import.
    InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
    if (report) report->Clear();
    UIDRef document;
    ImportService::ImportFromStream(stream, &document);
    // What the import made (and the target it changed) opens again as the same document.
    ExpectOpenDocumentsReopened("klv import");
    host::CloseAllDocuments();
    CommandHistory::Clear();
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return 0;
}
