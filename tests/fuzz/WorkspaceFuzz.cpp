// Fuzz entry point of the workspace reader: any bytes, read as the session's workspace file
// (with the import plug-in's preference sets). Nothing is saved: the file is forgotten before
// the session ends.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInputFile.h"
#include "host/app/HostApp.h"

extern "C" PlugIn* GetPlugIn();

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    HostApp::Startup();
    std::string error;
    HostApp::LoadLinkedPlugin(&GetPlugIn, PLEXA_RESOURCES_DIR "/Plexa.resources.json", &error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HostApp::SetWorkspaceFile(WriteFuzzInput("input.plxws", data, size));
    HostApp::StartSession();
    HostApp::SetWorkspaceFile("");
    HostApp::EndSession();
    return 0;
}
