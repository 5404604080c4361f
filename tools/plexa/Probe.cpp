/*
 * Opens each named file as a stream, passes it to the import service's probe and prints one line
 * per answer. The whole argument list is checked for options before the first file is opened,
 * whereas a file that cannot be opened sets the exit status to 1 and the remaining ones are still
 * probed.
 */
#include "Commands.h"

#include "DocumentFiles.h"
#include "host/app/ImportService.h"
#include "host/files/StreamUtil.h"

namespace plexa {

const char* const kProbeHelp =
    "usage: plexa probe FILE...\n"
    "For each file and each import provider, one line:\n"
    "  FILE: FORMAT NAMES: ANSWER\n"
    "where ANSWER is 2 when the provider can import the file and 0 when it cannot.\n";

namespace {

std::string FormatNames(IImportProvider* provider)
{
    std::string names;
    // The separator goes before each name but the first: A and B give "A, B", no formats an empty
    // string.
    for (int32 i = 0; i < provider->CountFormats(); ++i) {
        if (i) names += ", ";
        names += provider->GetFormatName(i).GetUTF8String();
    }
    return names;
}

}  // namespace

int Probe(const std::vector<std::string>& files)
{
    if (files.empty()) {
        return UsageError("probe", "no file named");
    }
    for (const auto& f : files)
        if (f.size() > 2 && f.compare(0, 2, "--") == 0) return UsageError("probe", "unknown option '" + f + "'");
    int status = 0;
    for (const auto& f : files) {
        InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(IDFile(f)));
        if (!stream) {
            std::fprintf(stderr, "plexa: %s: cannot be opened (%s)\n", f.c_str(), WhyUnreadable(f).c_str());
            status = 1;
            continue;
        }
        for (auto& a : ImportService::Probe(stream))
            std::printf("%s: %s: %d\n", f.c_str(), FormatNames(a.provider).c_str(), a.answer);
    }
    return status;
}

}  // namespace plexa
