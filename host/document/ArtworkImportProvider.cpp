// The host's import provider of the artwork it can place (PNG, JPEG, PDF, EPS): it takes a
// file of those kinds whose header it can read, so that a plug-in asking whether some
// provider can import a file gets a true answer. Artwork is placed into frames; opening it
// as a document is refused with an error alert.
#include "host/app/Alerts.h"
#include "host/app/IImportProvider.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/DocModel.h"
#include "host/files/FileUtils.h"
#include "host/files/IFileSpecification.h"
#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"

namespace host::doc {

namespace {
constexpr ImplementationID kArtworkImportProviderImpl{0x0F000710};
constexpr ClassID kArtworkImportProviderBoss{0x0F000710};
const char* const kExtensions[] = {"png", "jpg", "jpeg", "pdf", "eps"};

class ArtworkImportProvider : public CPMUnknown<IImportProvider> {
public:
    using CPMUnknown<IImportProvider>::CPMUnknown;
    int32 CountFileTypes() override { return 0; }
    uint32 GetFileType(int32) override { return 0; }
    int32 CountScrapTypes() override { return 0; }
    int32 HasPreviewSupport() override { return 0; }
    int32 CanImportDropped() override { return 0; }
    int32 CountFormats() override { return 1; }
    PMString GetFormatName(int32) override { return PMString("Placeable Artwork", PMString::kDontTranslateDuringCall); }
    int32 CountExtensions() override { return int32(std::size(kExtensions)); }
    PMString GetExtension(int32 index) override
    {
        return PMString(index >= 0 && index < CountExtensions() ? kExtensions[index] : "",
                        PMString::kDontTranslateDuringCall);
    }
    int32 GetImportPriority() override { return 1; }
    int32 CanImportStream(IPMStream* stream) override
    {
        InterfacePtr<IFileSpecification> spec(stream, IID_IFILESPECIFICATION);
        if (!spec) return kCannotImport;
        PMString extension;
        FileUtils::GetExtension(spec->GetFile(), extension);
        bool known = false;
        for (const char* e : kExtensions)
            if (extension.Compare(kFalse, PMString(e, PMString::kDontTranslateDuringCall)) == 0) known = true;
        PMReal w = 0, h = 0;
        return known && ReadArtworkSize(spec->GetFile().GetPath(), &w, &h) ? kFullImport : kCannotImport;
    }
    void ImportStream(IDataBase*, IPMStream* stream, int32, UIDRef*) override
    {
        InterfacePtr<IFileSpecification> spec(stream, IID_IFILESPECIFICATION);
        PMString name;
        if (spec) FileUtils::GetFileName(spec->GetFile(), name);
        PMString message(name);
        message.Append(PMString(" is artwork: it is placed into a document's frames, not opened as a document.",
                                PMString::kDontTranslateDuringCall));
        message.SetTranslatable(kFalse);
        CAlert::ErrorAlert(message);
        ErrorUtils::PMSetGlobalErrorCode(1);
    }
};
}  // namespace

void RegisterArtworkImportClasses(IObjectModel* om)
{
    RegisterHostImplementation<ArtworkImportProvider>(om, kArtworkImportProviderImpl);
    om->RegisterClass({kArtworkImportProviderBoss, kInvalidClass, "kArtworkImportProviderBoss", kHostPluginID,
                       {{IID_IIMPORTPROVIDER, kArtworkImportProviderImpl}}, kImportProviderService});
}

}  // namespace host::doc
