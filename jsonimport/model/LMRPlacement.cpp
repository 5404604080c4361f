/*
 * Reads one placement in two stages: required keys under one shared guard, then optional keys
 * under a guard each. Kind and id prefix then select one extra reader for rule, header or group
 * keys, which relies on the fields already read. Rule reading also reaches outside the object,
 * registering the rule's colour under its display name, and may shorten the rectangles. No read
 * failure leaves the constructor; what was read before it stays.
 */
#include "jsonimport/model/LMRPlacement.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "jsonimport/model/LMRRuleColorRegistry.h"
#include "jsonimport/paths/RemountPath.h"

namespace {
bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Decimal digits after optional blanks and a sign; trailing characters are ignored.
int32 IntegerText(const std::string& text)
{
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // An unmoved end pointer means no digits were found. The int32 bounds matter where long has 64
    // bits, since strtol then accepts larger values without ERANGE. "12pt" gives 12, "pt" throws.
    if (end == text.c_str() || errno == ERANGE || v < std::numeric_limits<int32>::min() ||
        v > std::numeric_limits<int32>::max())
        throw LMRReadError("not an integer text");
    return int32(v);
}

// A decimal floating-point number after optional blanks; trailing characters are ignored.
// Infinities and NaN count as out of range.
double RealText(const std::string& text)
{
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || errno == ERANGE || !std::isfinite(v)) throw LMRReadError("not a number text");
    return v;
}
}  // namespace

bool ReadLMRRect(LMRValue value, PMRect& r)
{
    return LMRGuard([&] {
        // Only the outer list's length is checked. A missing inner element reads as null and fails
        // in Measure, while extra inner elements are ignored.
        if (!value.IsArray() || value.Elements().size() != 2) throw LMRReadError("not a rectangle");
        const double left = value.At(0).At(0).Measure();
        const double top = value.At(0).At(1).Measure();
        const double width = value.At(1).At(0).Measure();
        const double height = value.At(1).At(1).Measure();
        // Size becomes far corner: [[10, 20], [100, 50]] gives left 10, top 20, right 110, bottom
        // 70. Assigning only after all four reads keeps r unchanged on failure.
        r = PMRect(left, top, left + width, top + height);
    });
}

uint32 LMRPlacement::StrokeTypeForCode(int32 code)
{
    switch (code) {
    case 1: return 0xB007;
    case 2: return 0xB006;
    case 3: return 0xB009;
    case 4: return 0xB005;
    case 5: return 0xB008;
    case 6: return 0xB004;
    case 7: return 0xB01A;
    case 8: return 0x5A38;
    case 9: return 0x5A37;
    // Unlisted codes get a non-zero type too, so fStrokeType stays 0 only when no stroke code was
    // read.
    default: return 0x5A29;
    }
}

LMRPlacement::LMRPlacement(LMRValue e)
{
    // The first failure among these keys ends the constructor, so even an id starting with
    // "HEADER:" then leaves the header, rule and group flags false. An unreadable rectangle is no
    // such failure: ReadLMRRect catches it and the rectangle keeps its default.
    if (!LMRGuard([&] {
            fId = e["id"].Text();
            fPageId = e["pageid"].Text();
            fPlaceId = e["placeid"].Text();
            fSequence = e["sequence"].Integer();
            ReadLMRRect(e["location"], fLocation);
            ReadLMRRect(e["imagerect"], fImageRect);
            ReadLMRRect(e["bleedrect"], fBleedRect);
            fLocked = e["locked"].Flag();
            fSelected = e["selected"].Flag();
        }))
        return;
    // Set before the optional keys, whose failures therefore do not make the placement invalid.
    fValid = true;
    LMRGuard([&] { fColumns = e["columns"].Real(); });
    LMRGuard([&] { fClassificationId = e["classificationid"].Text(); });
    LMRGuard([&] { fSubclassId = e["subclassid"].Text(); });
    LMRGuard([&] { fIsSubHeader = e["issubheader"].Flag(); });
    LMRGuard([&] { fDisplayName = e["displayname"].Text(); });
    LMRGuard([&] { fPlacementKind = e["placementkind"].Integer(); });
    LMRGuard([&] { fEditorialColumns = e["editorialcolumns"].Integer(); });
    LMRGuard([&] { fGutter = e["gutter"].Real(); });
    LMRGuard([&] { fMatchPage = e["matchpage"].Flag(); });
    LMRGuard([&] { fEditColWidth = e["editcolwidth"].Real(); });

    fHeader = fPlacementKind == kHeaderKind || StartsWith(fId, "HEADER:");
    fRule = fPlacementKind == kRuleKind || StartsWith(fId, "RULE:");
    fGroup = fPlacementKind >= kFirstGroupKind;

    // The flags can overlap, and rule wins over header, header over group. An id "HEADER:7" with
    // kind 2 sets both flags but reads only rule keys.
    if (fRule)
        ReadRuleKeys(e);
    else if (fHeader)
        ReadHeaderKeys(e);
    else if (fGroup)
        ReadGroupKeys(e);
}

void LMRPlacement::ReadHeaderKeys(LMRValue e)
{
    LMRGuard([&] { fContentType = e["contenttype"].Integer(); });
    LMRGuard([&] { fImageFitting = e["imagefitting"].Integer(); });
    LMRGuard([&] { fHeaderPath = e["headerpath"].Text(); });
    LMRGuard([&] { fHeaderText = e["headertext"].Text(); });
    LMRGuard([&] { fObjectStyleId = e["objectstyleid"].Text(); });
    // Both parts are needed to resolve a path. If the second fails, fRemountURL keeps its text but
    // fHeaderPath stays as read.
    const bool remount = LMRGuard([&] {
        fRemountURL = e["remountURL"].Text();
        fShareRelativePath = e["shareRelativePath"].Text();
    });
    // The header image goes by one name, chosen as an ad's file is.
    if (remount) fHeaderPath = ChooseReferencedPath({ResolveRemountPathUTF8(fRemountURL, fShareRelativePath), fHeaderPath});
}

void LMRPlacement::ReadRuleKeys(LMRValue e)
{
    LMRGuard([&] {
        const LMRValue keys = e["extendedkeys"];
        // A list of any other length leaves all rule fields at their defaults. Elements 0 and 1
        // are not read.
        if (!keys.IsArray() || keys.Elements().size() != kRuleKeyCount) return;
        fGroupName = keys.At(2).Text();
        fStrokeType = StrokeTypeForCode(IntegerText(keys.At(3).Text()));
        fStrokeWeight = RealText(keys.At(4).Text());
        fLineEnd = IntegerText(keys.At(5).Text());
        std::vector<double> colour;
        for (size_t i = 6; i < kRuleKeyCount; ++i) {
            colour.push_back(RealText(keys.At(i).Text()));
            // Copied on every turn, so a failure at element 8 still leaves the two components from
            // elements 6 and 7. Registration and shortening are then skipped.
            fColour = colour;
        }
        // Needs fDisplayName, which the constructor has read by now. A name already registered
        // keeps its first colour there, while this rule keeps its own in fColour.
        LMRRuleColorRegistry::Register(fDisplayName, fColour);
        if (fLineEnd == 1 || fLineEnd == 2) {
            // Each end moves in by half the weight: a horizontal rule of weight 4 from 10 to 110
            // then runs from 12 to 108.
            const double half = fStrokeWeight / 2;
            // Decided once from fLocation, so all three rectangles shrink along the same axis. The
            // tolerance absorbs rounding, as the bottom was computed as top plus height.
            const bool horizontal = std::fabs(fLocation.Bottom() - fLocation.Top()) < 1e-8;
            for (PMRect* r : {&fLocation, &fImageRect, &fBleedRect}) {
                if (horizontal) {
                    r->Left(r->Left() + half);
                    r->Right(r->Right() - half);
                } else {
                    r->Top(r->Top() + half);
                    r->Bottom(r->Bottom() - half);
                }
            }
        }
    });
}

void LMRPlacement::ReadGroupKeys(LMRValue e)
{
    LMRGuard([&] {
        // A missing or non-list value gives no members and no failure. An element that is not a
        // string ends the reading, and the ids before it are kept.
        for (const LMRValue& key : e["extendedkeys"].Elements()) fMemberKeys.push_back(key.Text());
    });
}
