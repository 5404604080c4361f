/*
 * Offers classified-page files to the host's import service and runs the import of one. The host
 * first asks whether a stream can be imported, which is settled by the file extension and then by
 * a flag in the issue record at the head of the file. The import itself rewinds the stream, lets a
 * CNRCFileImporter do the work, and reports through the output document and the global error code.
 */
#include "classified/importer/NRCImportFilter.h"

#include "classified/importer/CNRCFileImporter.h"
#include "classified/records/CRecord.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/klvfile/KLVStream.h"
#include "core/registry/PlexaIDs.h"
#include "core/registry/Registry.h"
#include "host/app/DisplayPrefs.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/files/FileUtils.h"
#include "host/files/IFileSpecification.h"
#include "host/objmodel/DataInterfaces.h"

PLEXA_REGISTER_IMPLEMENTATION(NRCImportFilter, plexa::kNRCImportFilterImpl)

namespace {
const PMString kExtensionNRC("nrc", PMString::kDontTranslateDuringCall);
const PMString kExtensionCF("cf", PMString::kDontTranslateDuringCall);
constexpr int32 kIssueCapacity = 10;

// The host setting made before every import, when the session has a workspace.
void ProcessImportSettingCommand()
{
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IWorkspace> workspace(session ? session->QueryWorkspace() : nullptr);
    if (!workspace) return;
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(plexa::kHostImportSettingCmdBoss));
    if (!cmd) return;
    InterfacePtr<IIntData> data(cmd, plexa::IID_IHOSTIMPORTSETTINGDATA);
    // A command without this data interface is still processed, just without the value.
    if (data) data->Set(1);
    CmdUtils::ProcessCommand(cmd);
}
}  // namespace

// Index pairs with GetExtension: 0 is 'pdNR' with "nrc", 1 is 'nPRJ' with "cf".
uint32 NRCImportFilter::GetFileType(int32 index)
{
    return uint32(index == 1 ? FourChar("nPRJ") : FourChar("pdNR"));
}

PMString NRCImportFilter::GetFormatName(int32)
{
    PMString name("0x15a300NRC Import");
    name.Translate();
    return name;
}

PMString NRCImportFilter::GetExtension(int32 index)
{
    if (index == 0) return kExtensionNRC;
    if (index == 1) return kExtensionCF;
    return PMString("", PMString::kDontTranslateDuringCall);
}

int32 NRCImportFilter::CanImportStream(IPMStream* stream)
{
    if (!stream || !stream->IsReading()) return 0;
    InterfacePtr<IFileSpecification> spec(stream, plexa::IID_IHOSTFILESPEC);
    if (!spec) return 0;
    PMString extension;
    FileUtils::GetExtension(spec->GetFile(), extension);
    if (extension.Compare(kFalse, kExtensionNRC) != 0 && extension.Compare(kFalse, kExtensionCF) != 0) return 0;
    // Byte swapping has to be on before the first number is read, or the count and the record
    // would be read in the wrong byte order.
    stream->SetSwapping(kTrue);
    stream->SetStreamState(kStreamStateGood);
    stream->Seek(0, kSeekFromStart);
    KLVStream in(stream);
    int32 presence = 0;
    // The count sits at bytes 14 to 17, and the issue record is read from byte 18, where this
    // leaves the stream. A count below 1 means there is no record to read.
    if (!in.Skip(14) || !in.ReadInt32(presence) || presence < 1) return 0;
    CRecord issue(kIssueCapacity);
    if (issue.ReadFromStream(stream) != kCRecOK) return 0;
    uint8 is38 = 0;
    int32 type = FourChar("bool"), size = 1;
    // A missing flag or one of another size refuses the file, just as a flag of 0 does.
    if (issue.GetField(FourChar("is38"), type, size, &is38, false) != kCRecOK || size != 1) return 0;
    return is38 != 0 ? 2 : 0;
}

void NRCImportFilter::ImportStream(IDataBase*, IPMStream* stream, int32, UIDRef* outDocument)
{
    ProcessImportSettingCommand();
    int32 result = 1;
    {
        // The inner block destroys the importer before the error code is set at the end.
        CNRCFileImporter importer(stream);
        if (stream) {
            // CanImportStream leaves the stream somewhere past the issue record, so the import
            // starts again from byte 0.
            stream->SetStreamState(kStreamStateGood);
            stream->Seek(0, kSeekFromStart);
            stream->SetSwapping(kTrue);
        }
        InterfacePtr<IDisplayPerformancePrefs> display(QuerySessionPreferences<IDisplayPerformancePrefs>());
        result = stream ? importer.Import() : 1;
        Utils<ITarnDocUtils> tk;
        if (result == 0 && outDocument && tk) *outDocument = tk->GetDocument();
        DisplayPerformanceCmdValues v;
        // Runs whether or not the import succeeded; the result is already held in a local.
        if (display && display->GetSettingsForLevel(1, &v.settings)) {
            InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kDisplayPerformanceCmdBoss));
            InterfacePtr<IDisplayPerformanceCmdData> data(cmd, UseDefaultIID());
            if (cmd && data) {
                v.flags[0] = v.flags[1] = kTrue;
                data->Set(v);
                CmdUtils::ProcessCommand(cmd);
            }
        }
    }
    // Set last, so that the outcome of the import, not of the display command before it, is what
    // remains. A null stream reports 1.
    ErrorUtils::PMSetGlobalErrorCode(result, nil, nil, nil);
}
