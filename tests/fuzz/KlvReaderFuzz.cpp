// Fuzz entry point of the KLV reader: any bytes, read as a "klv" file through the model.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fixtures/KlvFileRead.h"
#include "host/app/HostApp.h"
#include "host/files/StreamUtil.h"

extern "C" PlugIn* GetPlugIn();

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    HostApp::Startup();
    std::string error;
    HostApp::LoadLinkedPlugin(&GetPlugIn, PLEXA_RESOURCES_DIR "/Plexa.resources.json", &error);
    HostApp::StartSession();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IDFile file("/fuzz/input.klv");
    InterfacePtr<IPMStream> stream(
        StreamUtil::CreateMemoryStreamRead(std::vector<uint8>(data, data + size), &file));
    if (stream) ReadWholeKLVFile(stream);
    return 0;
}
