#pragma once

#include "host/app/IImportProvider.h"

// The import provider of classified-page files ("nrc" and "cf").
class NRCImportFilter : public CPMUnknown<IImportProvider> {
public:
    explicit NRCImportFilter(IPMUnknown* boss) : CPMUnknown<IImportProvider>(boss) {}

    int32 CountFileTypes() override { return 2; }
    uint32 GetFileType(int32 index) override;
    int32 CountScrapTypes() override { return 0; }
    int32 HasPreviewSupport() override { return 0; }
    int32 CanImportDropped() override { return 0; }
    int32 CountFormats() override { return 1; }
    PMString GetFormatName(int32 index) override;
    int32 CountExtensions() override { return 2; }
    PMString GetExtension(int32 index) override;
    int32 GetImportPriority() override { return 2; }
    // 2 for a file named "*.nrc" or "*.cf" (any case) whose issue record says 'is38'.
    int32 CanImportStream(IPMStream* stream) override;
    void ImportStream(IDataBase* db, IPMStream* stream, int32 importFlags, UIDRef* outDocument) override;
};
