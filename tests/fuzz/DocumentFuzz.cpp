// Fuzz entry point of the saved-document reader: any bytes, opened as a document file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInputFile.h"
#include "host/app/HostApp.h"
#include "host/document/Documents.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    HostApp::Startup();
    HostApp::StartSession();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = WriteFuzzInput("input.json", data, size);
    std::string error;
    if (host::Documents::Open(path, &error)) host::CloseAllDocuments();
    return 0;
}
