#pragma once

// 'TRVN' ad records: a KLV ad record followed by an optional shape group. The group is read
// so that the stream moves past it; nothing else uses its shapes.

#include <memory>
#include <vector>

#include "core/klvfile/CKLVAd.h"

class CPointGeometry {
public:
    CPointGeometry(float x, float y, uint8 flag) : fX(x), fY(y), fFlag(flag) {}
    virtual ~CPointGeometry() = default;
    float GetX() const { return fX; }
    float GetY() const { return fY; }
    uint8 GetFlag() const { return fFlag; }

private:
    float fX, fY;
    uint8 fFlag;
};

// The common part of a shape: rectangle (left, top, width, height), name, kind and text.
class CGeometryWrapper {
public:
    explicit CGeometryWrapper(uint32 code) : fCode(code) {}
    virtual ~CGeometryWrapper() = default;

    // Reads the shape body at the stream position; false when it cannot be read.
    virtual bool Read(KLVStream& in);

    uint32 GetCode() const { return fCode; }
    float GetLeft() const { return fLeft; }
    float GetTop() const { return fTop; }
    float GetWidth() const { return fWidth; }
    float GetHeight() const { return fHeight; }
    const PMString& GetName() const { return fName; }
    int32 GetKind() const { return fKind; }
    const PMString& GetText() const { return fText; }

private:
    uint32 fCode;
    float fLeft = 0, fTop = 0, fWidth = 0, fHeight = 0;
    PMString fName;
    int32 fKind = 0;
    PMString fText;
};

class COvalGeometry : public CGeometryWrapper {
public:
    COvalGeometry() : CGeometryWrapper(FourCC("oval")) {}
};

class CRectGeometry : public CGeometryWrapper {
public:
    CRectGeometry() : CGeometryWrapper(FourCC("rect")) {}
};

class CPolyGeometry : public CGeometryWrapper {
public:
    CPolyGeometry() : CGeometryWrapper(FourCC("poly")) {}
    bool Read(KLVStream& in) override;
    int32 CountPoints() const { return int32(fPoints.size()); }
    const CPointGeometry* GetPoint(int32 index) const;  // 0-based, null outside

private:
    std::vector<std::unique_ptr<CPointGeometry>> fPoints;
};

class CGeometryGroup {
public:
    // Reads a shape group at the stream position.
    explicit CGeometryGroup(IPMStream* stream);
    virtual ~CGeometryGroup() = default;

    bool IsValid() const { return fValid; }
    float GetLeft() const { return fLeft; }
    float GetTop() const { return fTop; }
    float GetWidth() const { return fWidth; }
    float GetHeight() const { return fHeight; }
    const PMString& GetName() const { return fName; }
    // The shapes of kind 1, 1000 or 10000 in file order (empty for any other kind).
    const std::vector<std::unique_ptr<CGeometryWrapper>>& GetShapes(int32 kind) const;

private:
    bool fValid = false;
    float fLeft = 0, fTop = 0, fWidth = 0, fHeight = 0;
    PMString fName;
    std::vector<std::unique_ptr<CGeometryWrapper>> fKind1, fKind1000, fKind10000, fNone;
};

class CTrevanicAd : public CKLVAd {
public:
    // The KLV ad record, then an int32 group flag and, when it is not 0, the shape group.
    CTrevanicAd(IPMStream* stream, const CKLVEdition* edition, const CKLVIssueHeader* header, IKLVPrefSet* prefSet,
                PMString& name);

    // Null when the record has no group.
    const CGeometryGroup* GetGroup() const { return fGroup.get(); }

private:
    std::unique_ptr<CGeometryGroup> fGroup;
};
