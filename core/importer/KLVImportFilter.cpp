#include "core/importer/KLVImportFilter.h"

#include "core/facade/CKLVImportDialogOptions.h"
#include "core/importer/ICKLVFileImporter.h"
#include "core/registry/PlexaIDs.h"
#include "core/registry/Registry.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/files/FileUtils.h"
#include "host/files/IFileSpecification.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/ObjectModel.h"

PLEXA_REGISTER_IMPLEMENTATION(KLVImportFilter, plexa::kKLVImportFilterImpl)

namespace {
const PMString kBinaryExtension("klv", PMString::kDontTranslateDuringCall);
const PMString kJSONExtension("klvx", PMString::kDontTranslateDuringCall);

// The host setting made before every import, when the session has a workspace.
void ProcessImportSettingCommand()
{
    ISession* session = GetExecutionContextSession();
    if (!session) return;
    InterfacePtr<IWorkspace> workspace(session->QueryWorkspace());
    if (!workspace) return;
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(plexa::kHostImportSettingCmdBoss));
    if (!cmd) return;
    InterfacePtr<IIntData> data(cmd, plexa::IID_IHOSTIMPORTSETTINGDATA);
    if (data) data->Set(1);
    CmdUtils::ProcessCommand(cmd);
}
}  // namespace

PMString KLVImportFilter::GetFormatName(int32 index)
{
    PMString name(index == 0 ? "0x15a300KLV Import" : "0x15a300KLVX Import");
    name.Translate();
    return name;
}

PMString KLVImportFilter::GetExtension(int32 index)
{
    return index == 0 ? kBinaryExtension : kJSONExtension;
}

int32 KLVImportFilter::CanImportStream(IPMStream* stream)
{
    if (!stream || !stream->IsReading()) return 0;
    InterfacePtr<IFileSpecification> spec(stream, plexa::IID_IHOSTFILESPEC);
    if (!spec) {
        // Without a file the stream is taken as binary, so that the route of the import
        // never depends on an earlier probe.
        fBinaryFile = 1;
        return 2;
    }
    PMString extension;
    FileUtils::GetExtension(spec->GetFile(), extension);
    if (extension.Compare(kFalse, kBinaryExtension) == 0) {
        fBinaryFile = 1;
        return CheckFileVersion(stream);
    }
    fBinaryFile = 0;
    return extension.Compare(kFalse, kJSONExtension) == 0 ? 2 : 0;
}

int32 KLVImportFilter::CheckFileVersion(IPMStream* stream)
{
    StreamState before = stream->GetStreamState();
    stream->SetStreamState(kStreamStateGood);
    stream->Seek(0, kSeekFromStart);
    uchar b[2] = {0, 0};
    int32 got = stream->XferByte(b, 2);
    stream->SetStreamState(before);
    stream->Seek(0, kSeekFromStart);
    if (got < 2) return 0;
    // The leading word read little-endian, as the probe never switches on byte swapping.
    int16 word = int16(uint16(b[0]) | uint16(b[1]) << 8);
    return word >= 87 ? 2 : 0;
}

void KLVImportFilter::ImportStream(IDataBase*, IPMStream* stream, int32, UIDRef* outDocument)
{
    const bool binary = fBinaryFile != 0;
    const ClassID importerClass = binary ? plexa::kKLVFileImporterBoss : plexa::kLMRFileImporterBoss;
    const PMIID importerIID = binary ? plexa::IID_ICKLVFILEIMPORTER : plexa::IID_ILMRFILEIMPORTER;
    InterfacePtr<ICKLVFileImporter> importer(
        static_cast<ICKLVFileImporter*>(GetObjectModelInstance()->CreateObject(importerClass, importerIID)));
    if (!importer) {
        ErrorUtils::PMSetGlobalErrorCode(1);
        return;
    }
    importer->SetStream(stream);
    ProcessImportSettingCommand();

    int32 result = importer->Import();
    if (result == klvimport::kImportDone && outDocument) importer->GetResultDocument(outDocument);
    ErrorUtils::PMSetGlobalErrorCode(result, nil, nil, nil);
    // A JSON import's folio list belongs to its model, which the importer frees.
    if (!binary)
        if (CKLVImportDialogOptions* options = CKLVImportDialogOptions::Current(CKLVImportDialogOptions::kDisplayAd))
            options->ClearFolioList();
    // Releasing the last reference destroys the importer (and with it the import options).
}
