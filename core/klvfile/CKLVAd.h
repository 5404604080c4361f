#pragma once

// One ad record of a KLV layout file: its booking attributes, artwork file, colours,
// placement per edition, custom data and metadata, and the texts of its info fields.

#include <memory>
#include <vector>

#include "core/klvfile/CMetaDataList.h"
#include "host/base/Geometry.h"
#include "host/base/Types.h"
#include "host/files/IPMStream.h"
#include "host/text/PMString.h"

class CKLVEdition;
class CKLVIssueHeader;
class IKLVPrefSet;
class KLVStream;

namespace klv {
constexpr int32 kAdFixedPartSize = 194;
constexpr int32 kPlacementEntrySize = 30;
// Bounds of the file-name placeholder expansion: runs handled per name, and the length the
// name may grow to (or its own length when longer).
constexpr int32 kMaxPlaceholderRuns = 256;
constexpr int32 kMaxExpandedFileNameLength = 32767;

// Ad flags (fixed part offset 112).
constexpr uint16 kAdGuaranteed = 1u << 11;
constexpr uint16 kAdLeftPage = 1u << 12;
constexpr uint16 kAdRightPage = 1u << 13;
constexpr uint16 kAdBleed = 1u << 15;
}  // namespace klv

class CKLVColor {
public:
    virtual ~CKLVColor() = default;
    // Colours of later files have no name.
    virtual void GetName(PMString& out) const { out.Clear(); }
};

// A colour record of a 2.x file: kind and index name one of the fixed colour keys.
class CKLV20Color : public CKLVColor {
public:
    CKLV20Color(uint8 kind, int16 index) : fKind(kind), fIndex(index) {}
    void GetName(PMString& out) const override;
    uint8 GetKind() const { return fKind; }
    int16 GetIndex() const { return fIndex; }

private:
    uint8 fKind;
    int16 fIndex;
};

class CKLVColorList {
public:
    virtual ~CKLVColorList() = default;
    int32 Count() const { return int32(fColors.size()); }
    const CKLVColor* Get(int32 index) const;  // 0-based, null outside
    void Append(std::unique_ptr<CKLVColor> color) { fColors.push_back(std::move(color)); }
    // The non-empty names in order, each but the list's last entry followed by the
    // translated "0x44400LIST_SEPARATOR".
    void GetColorNames(PMString& out) const;

private:
    std::vector<std::unique_ptr<CKLVColor>> fColors;
};

// One entry of an ad's placement blob.
struct CKLVPlacementEntry {
    int32 editionKey = 0;
    PMRect rect;  // points
    int16 page = 0;
};

class CKLVAd {
public:
    // Reads one record at the stream position, resolves the placement for the edition and
    // fills the file-name placeholders. name: an empty text receives the ad's name, any
    // other text replaces it. edition, header and preference set are not owned; the header is
    // needed, the others may be null.
    CKLVAd(IPMStream* stream, const CKLVEdition* edition, const CKLVIssueHeader* header, IKLVPrefSet* prefSet,
           PMString& name);
    virtual ~CKLVAd();

    // False when the record could not be read.
    bool IsValid() const { return fValid; }

    // The text of an info field: the value text by code ("0x44400NO DATA" translated when
    // empty), with withLabel the preference set's display name of the field in front.
    void GetFieldText(uint32 code, PMString& out, bool16 withLabel) const;

    // (left - 16, top - 28) and (right - 16, bottom - 28).
    void GetCornerPoints(PMPoint& topLeft, PMPoint& bottomRight) const;
    bool16 IsBleed() const { return (fFlags & klv::kAdBleed) != 0; }
    // Add the bleed amounts of the metadata item 'BldS' to x and y: top and, on a left page the
    // outside amount, otherwise the inside amount. Without the item x and y stay.
    void GetBleedTopLeft(bool16 leftPage, PMReal& x, PMReal& y) const;
    // Bottom and, on a left page the inside amount, otherwise the outside amount.
    void GetBleedBottomRight(bool16 leftPage, PMReal& x, PMReal& y) const;

    const PMString& GetName() const { return fName; }
    const PMString& GetComment() const { return fComment; }
    const PMString& GetFileName() const { return fFileName; }
    void SetFileName(const PMString& fileName);
    int32 GetID() const { return fID; }

    const PMRect& GetRect() const { return fRect; }
    void SetRect(const PMRect& rect) { fRect = rect; }
    int16 GetPage() const { return fPage; }
    void SetPage(int16 page) { fPage = page; }
    bool16 IsPlacedInEdition() const { return fPlacedInEdition; }
    int16 GetPlacedPage() const { return fPlacedPage; }
    void SetPlacedPage(int16 page) { fPlacedPage = page; }

    int16 GetRequestedPage() const { return fRequestedPage; }
    PMReal GetSizeFactor() const { return FixedToReal(fSizeFactor); }
    int16 GetLayer() const { return fLayer; }
    uint32 GetZone() const { return fZone; }
    uint32 GetMarket() const { return fMarket; }
    uint32 GetProduct() const { return fProduct; }
    uint16 GetFlags() const { return fFlags; }
    uint8 GetFlags2() const { return fFlags2; }
    int32 GetTypeKey() const { return fTypeKey; }
    int32 GetStatusCode() const { return fStatusCode; }
    uint32 GetSection() const { return fSection; }
    uint32 GetRequestedSection() const { return fRequestedSection; }
    uint32 GetRequestedSection2() const { return fRequestedSection2; }
    int16 GetColorCode() const { return fColorCode; }

    // Each may be null.
    const CKLVColorList* GetColorList() const { return fColors.get(); }
    const CMetaDataList* GetMetaDataList() const { return fMetaData.get(); }
    bool HasCustomData() const { return fHasCustomData; }
    const std::vector<uint8>& GetCustomData() const { return fCustomData; }
    bool HasPlacement() const { return fHasPlacement; }
    const std::vector<CKLVPlacementEntry>& GetPlacementEntries() const { return fPlacement; }

    const CKLVEdition* GetEdition() const { return fEdition; }
    const CKLVIssueHeader* GetHeader() const { return fHeader; }
    IKLVPrefSet* GetPrefSet() const { return fPrefSet; }

protected:
    void MarkInvalid() { fValid = false; }

private:
    bool ReadRecord(KLVStream& in, IPMStream* stream, int32 version);
    bool ReadColors(KLVStream& in, int32 colorFlag, bool is2x);
    bool ReadPlacement(KLVStream& in);
    void ResolvePlacement();
    void ExpandPlaceholders();
    void GetValueText(uint32 code, PMString& out) const;
    void GetOtherValueText(uint32 code, PMString& out) const;
    void FormatLength(PMReal points, int16 unitCode, PMString& out) const;
    // {top, bottom, inside, outside} of 'BldS'; false (all 0) without a 32-byte item.
    bool GetBleedAmounts(PMReal amounts[4]) const;
    int32 GetVersion() const;

    bool fValid = false;
    PMString fName;
    PMString fComment;
    PMString fFileName;
    int32 fID = 0;
    PMRect fRect;
    int16 fPage = 0;
    bool16 fPlacedInEdition = kFalse;
    int16 fPlacedPage = 0;

    int16 fRequestedPage = 0;
    int32 fSizeFactor = 0;
    int16 fLayer = 0;
    uint32 fZone = 0, fMarket = 0, fProduct = 0;
    uint16 fFlags = 0;
    int32 fTypeKey = 0;
    uint8 fFlags2 = 0;
    int32 fStatusCode = 0;
    uint32 fSection = 0, fRequestedSection = 0, fRequestedSection2 = 0;
    int16 fColorCode = 0;

    std::unique_ptr<CKLVColorList> fColors;
    bool fHasCustomData = false;
    std::vector<uint8> fCustomData;
    bool fHasPlacement = false;
    std::vector<CKLVPlacementEntry> fPlacement;
    std::unique_ptr<CMetaDataList> fMetaData;

    const CKLVEdition* fEdition;
    const CKLVIssueHeader* fHeader;
    IKLVPrefSet* fPrefSet;
};
