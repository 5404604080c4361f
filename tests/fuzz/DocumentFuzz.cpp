// Fuzz entry point of the saved-document reader: any bytes, opened as a document file. A file
// that opens is saved, opened again and saved once more: both saves give the same bytes (a
// refusal of the second opening, or a difference, is a finding).
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInputFile.h"
#include "FuzzRoundTrip.h"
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
    if (IDataBase* db = host::Documents::Open(path, &error)) {
        ExpectSameDocumentReopened(db, "document");
        host::CloseAllDocuments();
    }
    return 0;
}
