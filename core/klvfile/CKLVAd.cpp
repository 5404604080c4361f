/*
 * Reads one ad record in file order, picks the position that holds for the current edition, fills
 * the placeholders in the artwork file name, and later turns field codes into display text. The
 * constructor runs these steps in a fixed order, since the placeholders use the same field texts
 * and so need the final name, rectangle and page. The file version decides the record's layout and
 * also how colours and placeholder names are looked up. Field texts come from the record first,
 * then from the metadata, then from the custom data.
 */
#include "core/klvfile/CKLVAd.h"

#include <algorithm>
#include <cmath>

#include "core/doctools/ValueFormat.h"
#include "core/klvfile/CKLVCustomDataRefList.h"
#include "core/klvfile/CKLVEditionAndSections.h"
#include "core/klvfile/CKLVIssueHeaderAndLists.h"
#include "core/klvfile/KLVPrefSetFields.h"
#include "core/klvfile/KLVStream.h"

namespace {

// The smallest possible item: 28 skipped bytes and two blobs of at least 4 bytes each, 36 in all.
constexpr int32 kMinSkippedItemBytes = 28 + 4 + 4;
constexpr int32 kLaterColorBytes = 4 + 4 * 2;
// Kind and an unused byte, then the index and an unused word: 1 + 1 + 2 + 2.
constexpr int32 k20ColorBytes = 6;

PMString Translated(const char* key)
{
    PMString text(key);
    text.Translate();
    return text;
}

// One character of a translated mark; the plain character when the translation is not one.
char16_t MarkCharacter(const char* key, char16_t fallback)
{
    PMString text = Translated(key);
    return text.CharCount() == 1 ? text[0] : fallback;
}

// Returns null for a code without a name; the field text then ends up as the "NO DATA" text.
const char* ColorCodeKey(int16 code)
{
    switch (code) {
    case 0: return "0x44400Black Only";
    case 1: return "0x44400Black Plus One";
    case 2: return "0x44400Black Plus Two";
    case 3: return "0x44400Black Plus Three";
    case 4: return "0x44400Black Plus Four";
    case 5: return "0x44400Black Plus Five";
    case 6: return "0x44400Black Plus Six";
    case 16: return "0x44400Process";
    case -1: return "0x44400Any Color";
    default: return nullptr;
    }
}

}  // namespace

// ---- Colours ----

void CKLV20Color::GetName(PMString& out) const
{
    static const char* const kKind0[] = {"0x44400Any Color", "0x44400Black Plus One", "0x44400Black Plus Two",
                                         "0x44400Process"};
    static const char* const kKind1[] = {"0x44400Cyan", "0x44400Magenta", "0x44400Yellow", "0x44400Old Black"};
    static const char* const kKind2[] = {"0x44400Red", "0x44400Green", "0x44400Blue", "0x44400CustomRGB"};
    // An index outside the table falls back to the general name of its kind: kind 1 with index 2
    // is yellow, with index 5 custom CMYK. An unknown kind keeps the plain custom key.
    const bool known = fIndex >= 0 && fIndex <= 3;
    const char* key = "0x44400Custom";
    if (fKind == 0) key = known ? kKind0[fIndex] : "0x44400Any Color";
    else if (fKind == 1) key = known ? kKind1[fIndex] : "0x44400Custom CMYK";
    else if (fKind == 2) key = known ? kKind2[fIndex] : "0x44400CustomRGB";
    out = Translated(key);
}

const CKLVColor* CKLVColorList::Get(int32 index) const
{
    return index >= 0 && index < Count() ? fColors[size_t(index)].get() : nullptr;
}

void CKLVColorList::GetColorNames(PMString& out) const
{
    out.Clear();
    for (int32 i = 0; i < Count(); ++i) {
        PMString name;
        fColors[size_t(i)]->GetName(name);
        if (name.IsEmpty()) continue;
        out.Append(name);
        if (i + 1 < Count()) out.Append(Translated("0x44400LIST_SEPARATOR"));
    }
    out.SetTranslatable(kFalse);
}

// ---- Reading ----

CKLVAd::CKLVAd(IPMStream* stream, const CKLVEdition* edition, const CKLVIssueHeader* header, IKLVPrefSet* prefSet,
               PMString& name)
    : fEdition(edition), fHeader(header), fPrefSet(prefSet)
{
    // The version in the header determines the record's layout, so nothing can be read without it
    // and the ad stays invalid.
    if (!header || !header->IsValid()) return;
    KLVStream in(stream);
    if (!ReadRecord(in, stream, header->GetVersion())) return;
    // The name is settled before the placeholders are filled, so a placeholder for the ad's name
    // gets the caller's name when one was passed.
    if (name.IsEmpty()) name = fName;
    else fName = name;
    // Has to come before the expansion: it may replace the rectangle behind the width, depth and
    // column texts, and the page tested next.
    ResolvePlacement();
    // An ad without a page in this edition keeps its file name with the placeholders unfilled.
    if (!fFileName.IsEmpty() && fPage > 0) ExpandPlaceholders();
    fValid = true;
}

CKLVAd::~CKLVAd() = default;

int32 CKLVAd::GetVersion() const { return fHeader ? fHeader->GetVersion() : 0; }

// Reads the fixed part, whose flag fields tell which variable parts follow it. The parts carry no
// tags, so each must be read or skipped exactly or the later ones are misread. The first failed
// read returns false and leaves the ad invalid, though fields read up to then keep their values.
bool CKLVAd::ReadRecord(KLVStream& in, IPMStream* stream, int32 v)
{
    const bool is2x = klv::Is2xVersion(v);
    int32 fileFlag = 0, commentFlag = 0, customFlag = 0, colorFlag = 0, skippedFlag = 0, placementFlag = 0,
          extraFlag = 0;
    uint32 typeField = 0;
    int16 flags = 0;
    PMReal left = 0, top = 0, right = 0, bottom = 0;

    // Files from version 80 on have 4 more bytes in front. Counted from the name, which takes 32
    // bytes, the ad flags lie at offset 112 and the fixed part ends at 194, so a changed Skip must
    // keep these sums.
    bool ok = in.Skip(v >= 80 ? 8 : 4) && in.ReadInt32(fID) && in.Skip(10) &&
              // fixed part
              in.ReadStr31(fName) && in.Skip(4) && in.ReadInt32(fileFlag) && in.ReadInt32(commentFlag) &&
              in.Skip(2) && in.ReadFixed(left) && in.ReadFixed(top) && in.ReadFixed(right) && in.ReadFixed(bottom) &&
              in.Skip(12) && in.ReadInt16(fPage) && in.Skip(4) && in.ReadInt16(fRequestedPage) && in.Skip(2) &&
              in.ReadInt32(fSizeFactor) && in.Skip(4 + 2) && in.ReadInt16(fLayer) && in.ReadUInt32(fZone) &&
              in.ReadUInt32(fMarket) && in.ReadUInt32(fProduct) && in.Skip(4) && in.ReadInt16(flags) &&
              in.Skip(2 + 4) && in.ReadUInt32(typeField) && in.ReadInt32(customFlag) && in.ReadByte(fFlags2) &&
              in.Skip(1) && in.ReadInt32(colorFlag) && in.Skip(4) && in.ReadInt32(fStatusCode) && in.Skip(8) &&
              in.ReadInt32(skippedFlag) && in.ReadInt32(placementFlag) && in.ReadInt32(extraFlag) &&
              in.ReadUInt32(fSection) && in.ReadUInt32(fRequestedSection) && in.ReadUInt32(fRequestedSection2) &&
              in.Skip(20);
    if (!ok) return false;
    fRect = PMRect(left, top, right, bottom);
    fFlags = uint16(flags);
    // The field is read in every version to keep the position, but before version 64 its value is
    // dropped and the key stays 0.
    if (v >= 64) fTypeKey = int32(typeField);

    // The blobs follow as comment, custom data and file name, which is not the order of their
    // flags in the fixed part.
    std::vector<uint8> bytes;
    if (commentFlag != 0) {
        if (!in.ReadBlob(bytes)) return false;
        fComment = klv::TextFromBytes(bytes);
    }
    if (customFlag != 0) {
        if (!in.ReadBlob(fCustomData)) return false;
        fHasCustomData = true;
    }
    if (fileFlag != 0) {
        if (!in.ReadBlob(bytes)) return false;
        // Up to version 80 the text starts after 10 leading bytes: a blob of 24 bytes gives 14
        // bytes of name, and one of 10 or fewer gives an empty name.
        const size_t lead = v <= 80 ? 10 : 0;
        fFileName = bytes.size() > lead ? klv::TextFromBytes(bytes.data() + lead, bytes.size() - lead) : PMString();
        fFileName.SetTranslatable(kFalse);
    }
    // Called whatever the flag says, because files after 2.x have a colour part in each record.
    if (!ReadColors(in, colorFlag, is2x)) return false;
    if (skippedFlag != 0) {
        int16 count = 0;
        // The count comes from the file, so it is checked against the smallest item size before
        // the loop relies on it.
        if (!in.ReadInt16(count) || !in.RequireCount(count, kMinSkippedItemBytes)) return false;
        for (int32 i = 0; i < count; ++i)
            if (!in.Skip(28) || !in.SkipBlob() || !in.SkipBlob()) return false;
    }
    if (placementFlag != 0 && !ReadPlacement(in)) return false;
    if (extraFlag != 0 && !in.SkipBlob()) return false;
    if (!is2x) {
        if (!in.Skip(3 * 4 + 2)) return false;
        if (v > 48) {
            // The list reads from the underlying stream itself, so that stream must stand just
            // behind the 14 bytes skipped above.
            fMetaData = std::make_unique<CMetaDataList>(stream);
            if (!fMetaData->IsValid()) return false;
        }
    }
    return true;
}

// In a 2.x file the part is optional and starts with a length in bytes. Later files have a colour
// code for the whole ad and a count of records.
bool CKLVAd::ReadColors(KLVStream& in, int32 colorFlag, bool is2x)
{
    if (is2x) {
        // The list stays null here, which the colour field shows as black only.
        if (colorFlag == 0) return true;
        int32 length = 0;
        if (!in.ReadInt32(length)) return false;
        if (length <= 0) return true;
        // A length of 18 gives three colours.
        const int32 count = length / k20ColorBytes;
        if (!in.RequireCount(count, k20ColorBytes)) return false;
        fColors = std::make_unique<CKLVColorList>();
        for (int32 i = 0; i < count; ++i) {
            uint8 kind = 0, unused = 0;
            int16 index = 0, unused16 = 0;
            if (!in.ReadByte(kind) || !in.ReadByte(unused) || !in.ReadInt16(index) || !in.ReadInt16(unused16))
                return false;
            fColors->Append(std::make_unique<CKLV20Color>(kind, index));
        }
        return true;
    }
    int16 unused = 0;
    int32 count = 0;
    if (!in.ReadInt16(fColorCode) || !in.ReadInt16(unused) || !in.ReadInt32(count) ||
        !in.RequireCount(count, kLaterColorBytes))
        return false;
    fColors = std::make_unique<CKLVColorList>();
    for (int32 i = 0; i < count; ++i) {
        // The content of a later record is not kept; a nameless colour is added for it so that the
        // list still has the right count.
        if (!in.Skip(kLaterColorBytes)) return false;
        fColors->Append(std::make_unique<CKLVColor>());
    }
    return true;
}

bool CKLVAd::ReadPlacement(KLVStream& in)
{
    int32 length = 0;
    if (!in.ReadInt32(length)) return false;
    if (length <= 0) return true;  // no data: the fixed part stands
    if (!in.Require(length)) return false;
    // Set before any entry is read: a blob that has data but no complete entry still counts as a
    // placement, and ResolvePlacement then clears the position of the fixed part.
    fHasPlacement = true;
    const int64 end = in.Position() + length;
    if (length >= 6) {
        if (!in.Skip(6)) return false;
        // An entry takes 4 + 6 + 16 + 2 + 2 = 30 bytes. A length of 66 is the 6 leading bytes and
        // two entries; a shorter rest is passed over by the final seek.
        while (end - in.Position() >= klv::kPlacementEntrySize) {
            CKLVPlacementEntry e;
            PMReal top = 0, left = 0, bottom = 0, right = 0;
            int16 unused = 0;
            // The sides are stored as top, left, bottom, right here, unlike the left, top, right,
            // bottom of the fixed part.
            if (!in.ReadInt32(e.editionKey) || !in.Skip(6) || !in.ReadFixed(top) || !in.ReadFixed(left) ||
                !in.ReadFixed(bottom) || !in.ReadFixed(right) || !in.ReadInt16(e.page) || !in.ReadInt16(unused))
                return false;
            e.rect = PMRect(left, top, right, bottom);
            fPlacement.push_back(e);
        }
    }
    return in.SeekTo(end);
}

// Without placement data the rectangle and page of the fixed part stand. Otherwise the first entry
// with the edition's key wins, and that match alone marks the ad as placed in the edition.
void CKLVAd::ResolvePlacement()
{
    if (!fHasPlacement) return;
    for (const CKLVPlacementEntry& e : fPlacement) {
        if (fEdition && e.editionKey == fEdition->GetKey()) {
            fRect = e.rect;
            fPage = e.page;
            fPlacedInEdition = kTrue;
            return;
        }
    }
    // A single entry is used even though it names another edition, or no edition was given; the ad
    // is not marked as placed.
    if (fPlacement.size() == 1) {
        fRect = fPlacement.front().rect;
        fPage = fPlacement.front().page;
    } else {
        // With several entries and no match there is no telling which one holds. Page 0 also keeps
        // the constructor from filling the placeholders.
        fRect = PMRect();
        fPage = 0;
    }
}

// Each step either removes the two marks of a run (the text gets shorter) or moves the search
// past the run or its replacement, so replacements are never searched again. The runs handled
// and the growth of the text are bounded, so that no file name costs more than a few passes.
void CKLVAd::ExpandPlaceholders()
{
    const char16_t open = MarkCharacter("0x15a300[", u'[');
    const char16_t close = MarkCharacter("0x15a300]", u']');
    const PMString openText(std::u16string(1, open), PMString::kDontTranslateDuringCall);
    const PMString closeText(std::u16string(1, close), PMString::kDontTranslateDuringCall);
    // From version 64 on a placeholder names an item of the "Cols" list; in earlier files it names
    // a field of the preference set.
    const bool byColumns = GetVersion() >= 64;
    const CKLVEditObjList* cols = CKLVEditObjListArray::Instance().FindList(int32(FourCC("Cols")));

    PMString text = fFileName;
    // A name already longer than the constant may keep its length but not grow.
    const int32 limit = std::max(klv::kMaxExpandedFileNameLength, text.CharCount());
    bool handled = false;
    int32 from = 0;
    for (int32 runs = 0; runs < klv::kMaxPlaceholderRuns; ++runs) {
        const int32 at = text.IndexOfString(openText, from);
        if (at < 0) break;
        // The first closing mark after the opening one ends the run, so "[a[b]" is one run with
        // the name "a[b".
        const int32 end = text.IndexOfString(closeText, at + 1);
        if (end < 0) break;
        handled = true;
        PMString name = text.Substring(at + 1, end - at - 1);
        name.SetTranslatable(kFalse);

        int32 code = -1;
        if (!name.IsEmpty()) {
            if (byColumns) {
                const CKLVEditObj* item = cols ? cols->FindItemByText(name) : nullptr;
                // An unknown column name gives -1, so further down its marks are removed and its
                // text stays, whereas an unknown preference field keeps the marks too. An empty
                // run "[]" disappears in both cases.
                code = item ? item->GetKey() : -1;
            } else {
                code = KLVPrefSetFields::CodeForName(fPrefSet, name);
                if (code == -1) {  // the run stays as it is
                    from = end + 1;
                    continue;
                }
            }
        }
        if (code != -1) {
            PMString replacement;
            // An empty value comes back as the "NO DATA" text, not as nothing. The member
            // fFileName is still unexpanded here, so a placeholder for the file name inserts the
            // raw name and cannot recurse.
            GetFieldText(uint32(code), replacement, kFalse);
            // The run's length includes both marks: in "ad[Name].eps" at is 2 and end is 7, so 6
            // characters go.
            if (text.CharCount() - (end - at + 1) + replacement.CharCount() > limit) break;  // the rest stays
            text.Remove(at, end - at + 1);
            text.Insert(replacement, at);
            from = at + replacement.CharCount();
        } else {
            // The closing mark goes first, since removing the opening one would shift its index.
            text.Remove(end, 1);
            text.Remove(at, 1);
            // The search resumes at the start of the kept text, so an opening mark inside it can
            // still begin a run of its own.
            from = at;
        }
    }
    if (handled) SetFileName(text);
}

void CKLVAd::SetFileName(const PMString& fileName)
{
    fFileName = fileName;
    fFileName.SetTranslatable(kFalse);
}

// ---- Geometry ----

void CKLVAd::GetCornerPoints(PMPoint& topLeft, PMPoint& bottomRight) const
{
    topLeft = PMPoint(fRect.Left() - 16, fRect.Top() - 28);
    bottomRight = PMPoint(fRect.Right() - 16, fRect.Bottom() - 28);
}

bool CKLVAd::GetBleedAmounts(PMReal amounts[4]) const
{
    // Cleared first, so that a caller that ignores the result finds zeros when there is no item.
    for (int k = 0; k < 4; ++k) amounts[k] = 0;
    const CMetaData* item = fMetaData ? fMetaData->FindItem(FourCC("BldS")) : nullptr;
    // Four doubles of 8 bytes; an item of another length is not read.
    if (!item || item->GetLength() != 32) return false;
    for (int32 k = 0; k < 4; ++k) {
        PMReal d = 0;
        if (!item->GetDoubleAt(k, d)) return false;
        // An infinite or NaN amount would spoil the coordinates it is added to, so it counts as no
        // bleed.
        amounts[k] = std::isfinite(d) ? d : 0;
    }
    return true;
}

void CKLVAd::GetBleedTopLeft(bool16 leftPage, PMReal& x, PMReal& y) const
{
    PMReal a[4];
    if (!GetBleedAmounts(a)) return;
    // The outside of a left page is its left edge, so the top left corner takes the outside amount
    // there and the inside amount on a right page. With {9, 9, 0, 12} a left page adds 12 to x and
    // 9 to y.
    const PMReal side = leftPage ? a[3] : a[2];
    if (a[0] != 0) y += a[0];
    if (side != 0) x += side;
}

void CKLVAd::GetBleedBottomRight(bool16 leftPage, PMReal& x, PMReal& y) const
{
    PMReal a[4];
    if (!GetBleedAmounts(a)) return;
    // The right edge mirrors the choice made for the top left corner: inside on a left page,
    // outside on a right one.
    const PMReal side = leftPage ? a[2] : a[3];
    if (a[1] != 0) y += a[1];
    if (side != 0) x += side;
}

// ---- Field texts ----

void CKLVAd::GetFieldText(uint32 code, PMString& out, bool16 withLabel) const
{
    PMString value;
    GetValueText(code, value);
    // Applied before the label is added, so a labelled field without a value still shows its
    // label.
    if (value.IsEmpty()) value = Translated("0x44400NO DATA");
    out.Clear();
    PMString label;
    // A field the preference set has no display name for is shown as the bare value, without the
    // colon.
    if (withLabel && KLVPrefSetFields::DisplayNameForCode(fPrefSet, code, label) && !label.IsEmpty()) {
        out.Append(label);
        out.Append(Translated("0x15a300:"));
    }
    out.Append(value);
    out.SetTranslatable(kFalse);
}

void CKLVAd::FormatLength(PMReal points, int16 unitCode, PMString& out) const
{
    // Unit code 8 has a formatter of its own; the other codes go through their unit class.
    if (unitCode == 8) out = FormatAgates(points);
    else FormatInUnit(points, UnitClassForCode(unitCode), out);
}

// Leaves the text empty when a code or its value is unknown, which GetFieldText turns into "NO
// DATA". Without an edition both unit codes are 0.
void CKLVAd::GetValueText(uint32 code, PMString& out) const
{
    out.Clear();
    const int16 hUnit = fEdition ? fEdition->GetHorizontalUnit() : 0;
    const int16 vUnit = fEdition ? fEdition->GetVerticalUnit() : 0;
    const CMetaData* item = nullptr;

    switch (code) {
    case FourCC("ID  "): out = NumberText(fID); break;
    case FourCC("pnam"): out = fName; break;
    case FourCC("pCom"): out = fComment; break;
    case FourCC("pFln"): out = fFileName; break;
    case FourCC("pClr"):
        // 2.x files name the colours one by one; later files give one code for the ad, and their
        // list entries have no names.
        if (klv::Is2xVersion(GetVersion())) {
            if (fColors) fColors->GetColorNames(out);
            else out = Translated("0x44400Black Only");
        } else if (const char* key = ColorCodeKey(fColorCode)) {
            out = Translated(key);
        }
        break;
    case FourCC("pCol"): out = FormatColumns(fRect.Width(), fEdition); break;
    case FourCC("pWth"): FormatLength(fRect.Width(), hUnit, out); break;
    case FourCC("pDth"): FormatLength(fRect.Height(), vUnit, out); break;
    // Three separate bits of the second flag byte: with 0x50, bits 6 and 4 are set, so "pCou" and
    // "pInr" are true and "pRev" is false.
    case FourCC("pCou"): out = BoolText(int16((fFlags2 >> 6) & 1)); break;
    case FourCC("pInr"): out = BoolText(int16((fFlags2 >> 4) & 1)); break;
    case FourCC("pRev"): out = BoolText(int16((fFlags2 >> 5) & 1)); break;
    case FourCC("pGua"):
        item = fMetaData ? fMetaData->FindItem(FourCC("GUAR")) : nullptr;
        // The metadata item, when present, overrides the flag bit, and any value other than 1
        // means no.
        out = BoolText(item ? int16(item->GetInt32Value() == 1) : int16((fFlags & klv::kAdGuaranteed) != 0));
        break;
    case FourCC("pLoR"): {
        item = fMetaData ? fMetaData->FindItem(FourCC("LORR")) : nullptr;
        const char* key = "0x15a300EDITHER";
        if (item) {
            // The item decides alone when it exists: a value of 0 gives the either-side text even
            // if a page flag is set. The flags are used without an item, and the left one wins if
            // both are set.
            const int32 v = item->GetInt32Value();
            if (v == 1 || v == 3) key = "0x15a300LEFT";
            else if (v == 2) key = "0x15a300RIGHT";
        } else if (fFlags & klv::kAdLeftPage) {
            key = "0x15a300LEFT";
        } else if (fFlags & klv::kAdRightPage) {
            key = "0x15a300RIGHT";
        }
        out = Translated(key);
        break;
    }
    case FourCC("pLay"): out = NumberText(fLayer); break;
    // This is the page given through SetPlacedPage, not the one read from the record; a
    // placeholder filled during construction sees 0.
    case FourCC("pPag"): out = NumberText(fPlacedPage); break;
    case FourCC("pRqP"): out = NumberText(fRequestedPage); break;
    case FourCC("pZon"): out = FourCharCodeText(fZone); break;
    case FourCC("pMrk"): out = FourCharCodeText(fMarket); break;
    case FourCC("pPrd"): out = FourCharCodeText(fProduct); break;
    case FourCC("pSec"): out = FourCharCodeText(fSection); break;
    case FourCC("pRqS"): out = FourCharCodeText(fRequestedSection); break;
    case FourCC("pRq2"): out = FourCharCodeText(fRequestedSection2); break;
    case FourCC("pStC"):
        if (const CKLVEditObjList* stat = CKLVEditObjListArray::Instance().FindList(int32(FourCC("stat"))))
            if (const CKLVEditObj* status = stat->FindItem(fStatusCode)) out = status->GetText();
        break;
    case FourCC("pTyp"): out = CKLVEditObjListArray::Instance().TypeName(fTypeKey); break;
    default: GetOtherValueText(code, out); break;
    }
}

// Tries a stored metadata item first, then a value computed from the ad, and last the custom data.
// The computed values are available only for ads with a metadata list, which 2.x files and
// versions up to 48 do not have.
void CKLVAd::GetOtherValueText(uint32 code, PMString& out) const
{
    if (fMetaData) {
        if (const CMetaData* item = fMetaData->FindItem(code)) {
            item->GetValueText(out);
        } else {
            const int16 hUnit = fEdition ? fEdition->GetHorizontalUnit() : 0;
            const int16 vUnit = fEdition ? fEdition->GetVerticalUnit() : 0;
            PMReal bleed[4] = {0, 0, 0, 0};
            // The result is not needed: without bleed data the amounts are 0 and are shown as zero
            // lengths.
            if (code == FourCC("BlTp") || code == FourCC("BlBm") || code == FourCC("BlIn") || code == FourCC("BlOu"))
                GetBleedAmounts(bleed);
            switch (code) {
            // The page plus one: page 4 gives 5.
            case FourCC("ASEQ"): out = NumberText(int32(fPage) + 1); break;
            case FourCC("AdBl"): out = BoolText(IsBleed()); break;
            case FourCC("AdSz"):
                FormatInUnit(GetSizeFactor() * fRect.Height(), UnitClassForCode(vUnit), out);
                break;
            case FourCC("BlTp"): FormatLength(bleed[0], vUnit, out); break;
            case FourCC("BlBm"): FormatLength(bleed[1], vUnit, out); break;
            case FourCC("BlIn"): FormatLength(bleed[2], hUnit, out); break;
            case FourCC("BlOu"): FormatLength(bleed[3], hUnit, out); break;
            // This field has no value of its own and shows the text of the "CMid" item.
            case FourCC("CSYS"): fMetaData->GetText(FourCC("CMid"), out); break;
            default: break;
            }
        }
    }
    // Custom data fills in only when nothing was found above, so an item with a text takes
    // precedence over it.
    if (out.IsEmpty() && GetCustomDataRefs()) {
        int32 index = -1;
        // The codes differ in their last character, so the difference is the field's index: "pCF3"
        // gives 3. The two codes below have fixed places after that run, and other codes leave the
        // text empty.
        if (code >= FourCC("pCF0") && code <= FourCC("pCF5")) index = int32(code - FourCC("pCF0"));
        else if (code == FourCC("p$$$")) index = 6;
        else if (code == FourCC("pAT#")) index = 8;
        if (index >= 0) out = GetCustomFieldText(index, fCustomData);
    }
}
