#pragma once

#include "host/app/IImportProvider.h"

// The import provider of display-ad layouts: binary KLV files ("klv") and JSON exports ("klvx").
class KLVImportFilter : public CPMUnknown<IImportProvider> {
public:
    explicit KLVImportFilter(IPMUnknown* boss) : CPMUnknown<IImportProvider>(boss) {}

    int32 CountFileTypes() override { return 1; }
    uint32 GetFileType(int32) override { return 0; }
    int32 CountScrapTypes() override { return 0; }
    int32 HasPreviewSupport() override { return 0; }
    int32 CanImportDropped() override { return 0; }
    int32 CountFormats() override { return 2; }
    PMString GetFormatName(int32 index) override;
    int32 CountExtensions() override { return 2; }
    PMString GetExtension(int32 index) override;
    int32 GetImportPriority() override { return 2; }
    int32 CanImportStream(IPMStream* stream) override;
    void ImportStream(IDataBase* db, IPMStream* stream, int32 importFlags, UIDRef* outDocument) override;

    // 2 when the leading word, read little-endian, is 87 or more; the stream is left at 0.
    virtual int32 CheckFileVersion(IPMStream* stream);

    bool16 IsBinaryFile() const { return fBinaryFile; }

private:
    uint8 fBinaryFile = 1;  // the last probed stream had the extension "klv"
};
