#pragma once

// Editions of a KLV layout file: the edition list at offset #8, one edition read in full with
// its geometry, and (version 81 and later) the section and page lists after it.

#include <memory>
#include <vector>

#include "host/base/Geometry.h"
#include "host/base/Types.h"
#include "host/files/IPMStream.h"
#include "host/text/PMString.h"

class KLVStream;

namespace klv {
constexpr int32 kGeometrySize = 54;
// Smallest edition: next offset, key, three empty blobs, page count, 98 bytes, geometry.
constexpr int32 kMinEditionBytes = 4 + 4 + 4 + 4 + 4 + 2 + 98 + kGeometrySize;
}  // namespace klv

// One entry of the edition list as the import dialog needs it.
class CKLVPreEdition {
public:
    CKLVPreEdition(int32 key, const PMString& name, IPMStream* stream, std::vector<int64> folioPositions,
                   int16 pageCount)
        : fKey(key), fName(name), fStream(stream), fFolioPositions(std::move(folioPositions)), fPageCount(pageCount)
    {
    }
    virtual ~CKLVPreEdition() = default;

    int32 GetKey() const { return fKey; }
    const PMString& GetName() const { return fName; }
    // The stream the entry was read from (not owned).
    IPMStream* GetStream() const { return fStream; }
    // Stream position of each page's folio record, in page order.
    const std::vector<int64>& GetFolioPositions() const { return fFolioPositions; }
    // The page count stored before the page entries (the entry's last 16-bit value).
    int16 GetPageCount() const { return fPageCount; }

private:
    int32 fKey;
    PMString fName;
    IPMStream* fStream;
    std::vector<int64> fFolioPositions;
    int16 fPageCount;
};

class CPreEditionList {
public:
    // Reads the edition list at the stream position (the caller seeks to #8), following each
    // edition's next-edition offset.
    explicit CPreEditionList(IPMStream* stream);
    virtual ~CPreEditionList() = default;

    bool IsValid() const { return fValid; }
    int32 Count() const { return int32(fItems.size()); }
    // 1-based; null outside 1 .. Count().
    const CKLVPreEdition* Item(int32 index) const;

private:
    bool fValid = false;
    std::vector<std::unique_ptr<CKLVPreEdition>> fItems;
};

class CKLVEdition {
public:
    // Reads the edition list at the stream position (the caller seeks to #8) up to the edition
    // with the 1-based number (0 or less: the first; above the count: the last) and that edition
    // in full. The stream is left right after its geometry block. Invalid for a list without
    // editions.
    CKLVEdition(IPMStream* stream, int32 number);
    virtual ~CKLVEdition() = default;

    bool IsValid() const { return fValid; }
    int32 GetNumber() const { return fNumber; }  // the 1-based number read
    int32 GetKey() const { return fKey; }
    const PMString& GetName() const { return fName; }

    int16 GetPageCount() const { return fPageCount; }
    int16 GetHorizontalUnit() const { return fHorizontalUnit; }
    int16 GetVerticalUnit() const { return fVerticalUnit; }

    // Geometry in points (16.16 values times 2^-16).
    PMReal GetPageWidth() const { return FixedToReal(fPageWidth); }
    PMReal GetPageHeight() const { return FixedToReal(fPageHeight); }
    PMReal GetGutter() const { return FixedToReal(fGutter); }
    PMReal GetColumnCount() const { return FixedToReal(fColumns); }
    PMReal GetTopMargin() const { return FixedToReal(fTopMargin); }
    PMReal GetRightMargin() const { return FixedToReal(fRightMargin); }
    PMReal GetBottomMargin() const { return FixedToReal(fBottomMargin); }
    PMReal GetLeftMargin() const { return FixedToReal(fLeftMargin); }
    // The stored 16.16 values.
    int32 GetPageWidthFixed() const { return fPageWidth; }
    int32 GetPageHeightFixed() const { return fPageHeight; }
    int32 GetLeftMarginFixed() const { return fLeftMargin; }

    // {left, top, right, bottom} = the four margins.
    PMRect GetMarginRect() const;
    // (page width - right margin - left margin - gutter x (columns - 1)) / columns; 0 when the
    // column count is not above 0.
    PMReal GetColumnWidth() const;
    // Whether the first page of the document (any of its interfaces) has this edition's page
    // size, both within 1e-8 points (ITarnDocUtils::GetFirstPageSize); false for null.
    bool MatchesDocumentPageSize(IPMUnknown* document) const;

private:
    bool fValid = false;
    int32 fNumber = 0;
    int32 fKey = 0;
    PMString fName;
    int16 fPageCount = 0;
    int16 fHorizontalUnit = 0;
    int16 fVerticalUnit = 0;
    int32 fPageWidth = 0, fPageHeight = 0, fGutter = 0, fColumns = 0;
    int32 fTopMargin = 0, fRightMargin = 0, fBottomMargin = 0, fLeftMargin = 0;
};

// ---- Section and page lists (version 81 and later) ----

class CKLVPageObject {
public:
    CKLVPageObject(const PMString& folio, PMReal gutter, PMReal columns, const PMRect& margins)
        : fFolio(folio), fGutter(gutter), fColumns(columns), fMargins(margins)
    {
    }
    virtual ~CKLVPageObject() = default;

    // The 'RFol' value text of the page's final metadata list; empty without it.
    const PMString& GetFolio() const { return fFolio; }
    PMReal GetGutter() const { return fGutter; }
    PMReal GetColumnCount() const { return fColumns; }
    // {left, top, right, bottom} margins in points.
    const PMRect& GetMarginRect() const { return fMargins; }

private:
    PMString fFolio;
    PMReal fGutter;
    PMReal fColumns;
    PMRect fMargins;
};

// One section: its page objects in file order.
class CKLVPageObjectList {
public:
    virtual ~CKLVPageObjectList() = default;
    int32 Count() const { return int32(fPages.size()); }
    const CKLVPageObject* Get(int32 index) const;  // 0-based, null outside
    void Append(std::unique_ptr<CKLVPageObject> page) { fPages.push_back(std::move(page)); }

private:
    std::vector<std::unique_ptr<CKLVPageObject>> fPages;
};

// The sections of an edition in file order.
class CKLVSectionList {
public:
    virtual ~CKLVSectionList() = default;
    void Clear() { fSections.clear(); }
    int32 Count() const { return int32(fSections.size()); }
    const CKLVPageObjectList* Get(int32 index) const;  // 0-based, null outside
    void Append(std::unique_ptr<CKLVPageObjectList> section) { fSections.push_back(std::move(section)); }
    // Page objects of all sections.
    int32 CountPageObjects() const;

private:
    std::vector<std::unique_ptr<CKLVPageObjectList>> fSections;
};

// One page-object record at the stream position; null when it cannot be read.
std::unique_ptr<CKLVPageObject> ReadPageObject(IPMStream* stream);
// One page-object list (a section) at the stream position; null when it cannot be read.
std::unique_ptr<CKLVPageObjectList> ReadPageObjectList(IPMStream* stream);
// The section lists at the stream position (right after an edition's geometry block): 48 bytes,
// int16 section count, the lists. Replaces the content of sections; on failure it is left empty.
bool ReadSectionLists(IPMStream* stream, CKLVSectionList& sections);
