// Fuzz entry point of the command-line host's script files: any bytes, run as a script with
// the import plug-in's properties declared. Documents it opens are closed after each input,
// and the import properties are put back to their defaults.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/scripting/ScriptedImportProperties.h"
#include "host/app/HostApp.h"
#include "host/app/HostFolders.h"
#include "host/document/Documents.h"
#include "host/scripting/Scripting.h"

extern "C" PlugIn* GetPlugIn();

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    HostApp::Startup();
    HostFolders::SetLogFolder("/nonexistent/plexa-fuzz");
    std::string error;
    HostApp::LoadLinkedPlugin(&GetPlugIn, PLEXA_RESOURCES_DIR "/Plexa.resources.json", &error);
    HostApp::StartSession();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ScriptFile::Run(std::string(reinterpret_cast<const char*>(data), size));
    host::CloseAllDocuments();
    ResetScriptedImportProperties();
    return 0;
}
