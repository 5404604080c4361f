/*
 * Finds a provider for a stream by asking the registered ones in turn, then lets the first willing
 * one import. OpenFile turns a file into a stream for ImportFromStream, which calls Probe and
 * imports with the very provider objects Probe returned. The outcome travels through the global
 * error code, which is cleared before the import and again once it was read.
 */
#include "host/app/ImportService.h"

#include "host/app/ServiceRegistry.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/Documents.h"
#include "host/files/StreamUtil.h"

namespace ImportService {

namespace {
void Rewind(IPMStream* stream)
{
    // The state is made good before the seek, since a probe may have read to the end and left the
    // stream in another state.
    stream->SetStreamState(kStreamStateGood);
    stream->Seek(0, kSeekFromStart);
}
}  // namespace

std::vector<ProbeAnswer> Probe(IPMStream* stream)
{
    std::vector<ProbeAnswer> answers;
    ISession* session = GetExecutionContextSession();
    if (!session || !stream) return answers;
    InterfacePtr<IServiceRegistry> services(session, IServiceRegistry::kDefaultIID);
    if (!services) return answers;
    int32 n = services->GetServiceProviderCount(host::kImportProviderService);
    for (int32 i = 0; i < n; ++i) {
        InterfacePtr<IPMUnknown> boss(services->QueryNthServiceProvider(host::kImportProviderService, i));
        InterfacePtr<IImportProvider> provider(boss, IImportProvider::kDefaultIID);
        if (!provider) continue;
        Rewind(stream);
        ProbeAnswer a;
        a.answer = provider->CanImportStream(stream);
        a.provider = provider;
        answers.push_back(std::move(a));
    }
    Rewind(stream);
    return answers;
}

int32 ImportFromStream(IPMStream* stream, UIDRef* outDocument)
{
    std::vector<ProbeAnswer> answers = Probe(stream);
    for (auto& a : answers) {
        if (a.answer != IImportProvider::kFullImport) continue;
        // The provider imports with the state of its own probe of this stream.
        Rewind(stream);
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        // The whole import is one step of each document's undo.
        host::BeginUndoGroup(PMString("Import", PMString::kDontTranslateDuringCall));
        a.provider->ImportStream(nullptr, stream, 0, outDocument);
        host::EndUndoGroup();
        int32 result = ErrorUtils::PMGetGlobalErrorCode();
        // The code is already saved in result, so clearing it lets the scheduled commands start
        // without this import's error, and whatever they leave cannot change the answer.
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        CmdUtils::ProcessScheduledCmds();
        return result;
    }
    return 1;
}

int32 OpenFile(const IDFile& file, UIDRef* outDocument)
{
    InterfacePtr<IPMStream> stream(StreamUtil::CreateFileStreamRead(file));
    if (!stream) return 1;
    return ImportFromStream(stream, outDocument);
}

}  // namespace ImportService
