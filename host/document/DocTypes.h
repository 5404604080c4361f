#pragma once

// Small value types of the host's documents: matrices, URIs, page kinds and the
// plain data interface that every document command carries.

#include <string>
#include <vector>

#include "host/base/Geometry.h"
#include "host/base/HostAPI.h"
#include "host/files/IDFile.h"
#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/objmodel/UIDRef.h"

inline const UIDRef kInvalidUIDRef{};

// An affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
class PMMatrix {
public:
    constexpr PMMatrix() = default;
    constexpr PMMatrix(PMReal a, PMReal b, PMReal c, PMReal d, PMReal tx, PMReal ty)
        : fA(a), fB(b), fC(c), fD(d), fTx(tx), fTy(ty) {}
    static constexpr PMMatrix Translation(PMReal dx, PMReal dy) { return {1, 0, 0, 1, dx, dy}; }
    static constexpr PMMatrix Scale(PMReal sx, PMReal sy) { return {sx, 0, 0, sy, 0, 0}; }

    constexpr PMReal A() const { return fA; }
    constexpr PMReal B() const { return fB; }
    constexpr PMReal C() const { return fC; }
    constexpr PMReal D() const { return fD; }
    constexpr PMReal Tx() const { return fTx; }
    constexpr PMReal Ty() const { return fTy; }

    constexpr PMPoint Apply(const PMPoint& p) const
    {
        return {fA * p.X() + fC * p.Y() + fTx, fB * p.X() + fD * p.Y() + fTy};
    }
    // The bounding box of the transformed corners.
    PMRect Apply(const PMRect& r) const;
    // First this, then after.
    constexpr PMMatrix Then(const PMMatrix& after) const
    {
        return {after.fA * fA + after.fC * fB,     after.fB * fA + after.fD * fB,
                after.fA * fC + after.fC * fD,     after.fB * fC + after.fD * fD,
                after.fA * fTx + after.fC * fTy + after.fTx, after.fB * fTx + after.fD * fTy + after.fTy};
    }
    // The inverse; the identity for a matrix that has none.
    PMMatrix Inverse() const;
    friend constexpr bool operator==(const PMMatrix&, const PMMatrix&) = default;

private:
    PMReal fA = 1, fB = 0, fC = 0, fD = 1, fTx = 0, fTy = 0;
};

// A "file://" address of a file (the path percent-escaped).
class URI {
public:
    URI() = default;
    explicit URI(std::string text) : fText(std::move(text)) {}
    const std::string& GetText() const { return fText; }
    bool IsEmpty() const { return fText.empty(); }

private:
    std::string fText;
};

// What size new pages take when the command data gives none.
enum PageSizeChoice : int32 {
    kPMPageSizeDefault = 0,   // the document's page size
    kPMPageSizeNeighbor = 1,  // the size of the neighbouring page
};

// Kinds of page items.
enum PageItemKind : int32 {
    kNotAPageItem = 0,
    kFrameItem = 1,      // rectangle frame, empty or holding placed artwork
    kTextFrameItem = 2,  // frame with a story
    kPathItem = 3,       // open or closed path through points
    kGroupItem = 4,
    kContentItem = 5,    // the placed artwork inside a frame
};

// Answers of the page utility's page-position query.
enum PagePosition : int32 { kLeftPage = 0, kSinglePage = 1, kRightPage = 2 };

// The plain data of one command: one value struct, set and read whole.
template <class V>
class ICmdData : public IPMUnknown {
public:
    using Values = V;
    virtual void Set(const V& values) = 0;
    virtual const V& Get() const = 0;
};

// A reference to one object (IID_IUIDDATA, and the other single-reference data the
// commands name: IID_IMASTERCMDDATA, IID_IMASTERITEMDATA, IID_IPLACEINTOFRAMEDATA, ...).
class IUIDData : public ICmdData<UIDRef> {
public:
    static constexpr PMIID kDefaultIID = host::IID_IUIDDATA;
};

// The host's int16 value interface (the document flag 0x1012).
class IInt16Data : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IINT16DATA_DOCFLAG;
    virtual int16 Get() const = 0;
    // kFailure, and no change, outside a transaction of the object's database.
    virtual ErrorCode Set(int16 value) = 0;
};
