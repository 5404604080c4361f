/*
 * Reads what follows the plain ad in a Trevanic record: a flag and, if it is set, a group of
 * shapes sorted by kind. The base constructor must have consumed the ad first, as the group starts
 * right behind it. Even fields that are not kept are read or skipped in file order, because the
 * next record starts where the group ends. A failure in a shape or in the group makes the whole ad
 * invalid.
 */
#include "core/klvfile/CTrevanicAd.h"

#include "core/klvfile/KLVStream.h"

namespace {

constexpr int32 kPointBytes = 4 + 4 + 1;

// A zero flag means that no text follows; the name is then left as it was.
bool ReadOptionalName(KLVStream& in, PMString& name)
{
    int32 present = 0;
    if (!in.ReadInt32(present)) return false;
    return present == 0 || in.ReadCountedText(name);
}

}  // namespace

bool CGeometryWrapper::Read(KLVStream& in)
{
    int16 order = 0, unused = 0;
    // The && chain fixes the reading order and stops at the first failure, leaving the later
    // fields at their defaults.
    return in.ReadFloat32(fLeft) && in.ReadFloat32(fTop) && in.ReadFloat32(fWidth) && in.ReadFloat32(fHeight) &&
           in.Skip(8) && in.Skip(8) && ReadOptionalName(in, fName) && in.ReadInt32(fKind) && in.ReadInt16(order) &&
           in.ReadInt16(unused) && in.Skip(8) && in.ReadShortText(fText);
}

bool CPolyGeometry::Read(KLVStream& in)
{
    int32 count = 0;
    // The points follow the common part, so the base must read first. Each takes 9 bytes, so a
    // count of 10 needs 90.
    if (!CGeometryWrapper::Read(in) || !in.ReadInt32(count) || !in.RequireCount(count, kPointBytes)) return false;
    for (int32 i = 0; i < count; ++i) {
        float x = 0, y = 0;
        uint8 flag = 0;
        if (!in.ReadFloat32(x) || !in.ReadFloat32(y) || !in.ReadByte(flag)) return false;
        fPoints.push_back(std::make_unique<CPointGeometry>(x, y, flag));
    }
    return true;
}

const CPointGeometry* CPolyGeometry::GetPoint(int32 index) const
{
    return index >= 0 && index < CountPoints() ? fPoints[size_t(index)].get() : nullptr;
}

CGeometryGroup::CGeometryGroup(IPMStream* stream)
{
    KLVStream in(stream);
    int32 flag = 0, count = 0;
    // The count is checked against only 4 bytes per shape because an unknown shape consists of its
    // code alone.
    if (!in.ReadFloat32(fLeft) || !in.ReadFloat32(fTop) || !in.ReadFloat32(fWidth) || !in.ReadFloat32(fHeight) ||
        !in.Skip(16) || !in.ReadInt32(flag) || !ReadOptionalName(in, fName) || !in.ReadInt32(count) ||
        !in.RequireCount(count, 4))
        return;
    for (int32 i = 0; i < count; ++i) {
        uint32 code = 0;
        if (!in.ReadUInt32(code)) return;
        std::unique_ptr<CGeometryWrapper> shape;
        if (code == FourCC("oval")) shape = std::make_unique<COvalGeometry>();
        else if (code == FourCC("poly")) shape = std::make_unique<CPolyGeometry>();
        else if (code == FourCC("rect")) shape = std::make_unique<CRectGeometry>();
        else continue;  // nothing more belongs to an unknown shape code
        // The body is read before the kind is looked at, since the kind lies inside it and even a
        // dropped shape must be passed over.
        if (!shape->Read(in)) return;
        switch (shape->GetKind()) {
        case 1: fKind1.push_back(std::move(shape)); break;
        case 1000: fKind1000.push_back(std::move(shape)); break;
        case 10000: fKind10000.push_back(std::move(shape)); break;
        default: break;  // dropped
        }
    }
    // Set only once every counted shape is read; an early return can leave some shapes in the
    // lists of an invalid group.
    fValid = true;
}

const std::vector<std::unique_ptr<CGeometryWrapper>>& CGeometryGroup::GetShapes(int32 kind) const
{
    switch (kind) {
    case 1: return fKind1;
    case 1000: return fKind1000;
    case 10000: return fKind10000;
    // Never filled; it gives the returned reference an empty list to refer to.
    default: return fNone;
    }
}

CTrevanicAd::CTrevanicAd(IPMStream* stream, const CKLVEdition* edition, const CKLVIssueHeader* header,
                         IKLVPrefSet* prefSet, PMString& name)
    : CKLVAd(stream, edition, header, prefSet, name)
{
    // After a failed ad the stream position means nothing, so the flag must not be read.
    if (!IsValid()) return;
    KLVStream in(stream);
    int32 flag = 0;
    if (!in.ReadInt32(flag)) {
        MarkInvalid();
        return;
    }
    // A record without a group is still valid.
    if (flag == 0) return;
    fGroup = std::make_unique<CGeometryGroup>(stream);
    if (!fGroup->IsValid()) MarkInvalid();
}
