#pragma once

#include "host/files/IPMStream.h"
#include "host/objmodel/HostIDs.h"
#include "host/objmodel/UIDRef.h"
#include "host/text/PMString.h"

// An import provider for foreign file formats, a service of the import service (0x7301).
class IImportProvider : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IIMPORTPROVIDER;
    enum { kFullImport = 2, kCannotImport = 0 };

    virtual int32 CountFileTypes() = 0;
    virtual uint32 GetFileType(int32 index) = 0;
    virtual int32 CountScrapTypes() = 0;
    virtual int32 HasPreviewSupport() = 0;
    virtual int32 CanImportDropped() = 0;
    virtual int32 CountFormats() = 0;
    virtual PMString GetFormatName(int32 index) = 0;
    virtual int32 CountExtensions() = 0;
    virtual PMString GetExtension(int32 index) = 0;
    virtual int32 GetImportPriority() = 0;
    // 2 when the provider can import the stream, 0 otherwise; the stream is left at offset 0.
    virtual int32 CanImportStream(IPMStream* stream) = 0;
    // The outcome travels in the global error code; the document in outDocument.
    virtual void ImportStream(IDataBase* db, IPMStream* stream, int32 importFlags, UIDRef* outDocument) = 0;
};
