// Fuzz entry point of the classified reader: any bytes, read as an "nrc" file: the header
// pass, the page index, and every item record within the spans it gives.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "classified/importer/CNRCImportContext.h"
#include "classified/importer/CNRCImportContextScope.h"
#include "classified/reader/CIssue.h"
#include "classified/records/CRecord.h"
#include "host/app/HostApp.h"
#include "host/files/StreamUtil.h"

extern "C" PlugIn* GetPlugIn();

// Host, plug-in and session are set up once per process, so each input costs only its own reading.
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
    IDFile file("/fuzz/input.nrc");
    InterfacePtr<IPMStream> stream(StreamUtil::CreateMemoryStreamRead(std::vector<uint8>(data, data + size), &file));
    if (!stream) return 0;
    stream->SetSwapping(kTrue);
    CNRCImportContext context;
    CNRCImportContextScope scope(context);
    CIssue issue;
    context.SetIssue(&issue);
    if (issue.Open(stream, PMString("input.nrc")) != 0) return 0;
    // Every page's name and the two beyond the issue's ends; a page count of 32,767 leaves no
    // 16-bit index past the last page, so the loop counts in 32 bits.
    const int32 last = std::min<int32>(int32(issue.GetPageCount()) + 1, INT16_MAX);
    for (int32 page = 0; page <= last; ++page) context.GetPageName(int16(page));
    NRCSpan spans[kNRCKindCount];
    if (issue.ReadPageIndex(stream, spans) != 0) return 0;
    CRSaveReg registry;
    RegisterSkippedLists(registry);
    for (const NRCSpan& span : spans) {
        stream->Seek(span.start, kSeekFromStart);
        // Each item: int32, int32 N, N bytes, its record; stops on damage or no progress.
        while (stream->GetPosition() < span.end && stream->GetStreamState() == kStreamStateGood) {
            const int64 before = stream->GetPosition();
            int32 skipped = 0, n = 0;
            stream->XferInt32(skipped);
            stream->XferInt32(n);
            if (n < 0 || n > stream->Remaining()) break;
            stream->Seek(n, kSeekFromCurrent);
            CRecord item(80);
            item.SetSaveRegistry(&registry);
            if (item.ReadFromStream(stream) != kCRecOK || stream->GetPosition() <= before) break;
            int32 type = kRecTypeAny, length = 256;
            char buffer[256];
            for (int32 p = item.FirstPosition(); p != -1; p = item.NextPosition(p)) {
                length = sizeof buffer;
                type = kRecTypeAny;
                item.GetFieldByIndex(p, type, length, buffer);
            }
        }
    }
    return 0;
}
