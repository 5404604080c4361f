#pragma once

#include "core/registry/PlexaIDs.h"
#include "host/base/Geometry.h"
#include "host/files/IPMStream.h"
#include "host/objmodel/UIDRef.h"
#include "host/text/PMString.h"

class CKLVAd;
class CKLVFolioList;
class CKLVIssue;

namespace klvimport {
// The results of an import (the global error code that the import provider sets).
constexpr int32 kImportDone = 0;
constexpr int32 kImportFailed = 1;  // failed, refused or cancelled
constexpr int32 kImportDeclined = 2;
}  // namespace klvimport

// The importer of display-ad layouts: the KLV importer and, derived from it, the JSON importer.
// Result codes: 0 done, 1 failed, refused or cancelled, 2 declined.
class ICKLVFileImporter : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = plexa::IID_ICKLVFILEIMPORTER;

    virtual int32 IsLMRImporter() = 0;
    virtual int32 Import() = 0;
    virtual void GetResultDocument(UIDRef* out) = 0;
    virtual int32 CountEditions() = 0;
    virtual void GetEditionName(int32 index, PMString& out) = 0;  // 1-based
    virtual PMString GetCurrentEditionName() = 0;
    virtual int16 GetEditionValue(int32 index) = 0;
    // The caller owns the list unless IsLMRImporter answers 1.
    virtual CKLVFolioList* GetFolioList(int32 edition) = 0;
    virtual void GetAdFieldText(PMString* out, CKLVAd* ad, PMString fieldName) = 0;
    virtual int32 PlaceArtworkIfValid(const UIDRef& frame, CKLVAd* ad, const PMRect& bounds) = 0;
    virtual bool StartsBeyondPageWidth(const PMRect& rect) = 0;
    virtual int32 PlaceArtwork(CKLVAd* ad, const UIDRef& frame, const PMRect& bounds) = 0;
    virtual void EditionChanged(int32 edition) = 0;
    virtual int32 ApplyFrameStyle(const UIDRef& frame) = 0;
    virtual void SetStream(IPMStream* stream) = 0;
    virtual bool16 SetPageRange(const PMString& rangeText) = 0;
    virtual int32 AskImportMode(int16* mode, CKLVIssue* issue) = 0;
};
