// Fuzz entry point of the command-line host's answers file: any bytes, read as its text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/ui/Answers.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    host::Answers::LoadText(std::string(reinterpret_cast<const char*>(data), size), &error);
    host::Answers::Uninstall();
    return 0;
}
