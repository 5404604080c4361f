#pragma once

// Page ranges: the text a user or a script gives ("3-8", "A1-A4", "2,5,7-9") as the sorted
// page numbers that an import places.

#include <string>
#include <vector>

#include "host/base/Types.h"
#include "host/text/PMString.h"

class CKLVFolioList;
class CPageRange;

// The most pages a document of the host may hold; no range expands beyond it.
constexpr int32 kMaxDocumentPages = 9999;

// The page names of the classified import that is running, as the page range and the import
// facade's range check see them.
class IClassifiedPageNames {
public:
    virtual ~IClassifiedPageNames() = default;
    // The 1-based index of the first page whose name equals the name without regard to case;
    // -1 when none.
    virtual int16 FindPageName(const std::string& platformName) = 0;
    virtual int16 GetIssuePageCount() = 0;
    // The run's page range (not owned); null when it has none.
    virtual CPageRange* GetPageRange() = 0;
};

// Null outside a classified import. The classified import sets it for the time of its run.
IClassifiedPageNames* GetCurrentClassifiedPageNames();
void SetCurrentClassifiedPageNames(IClassifiedPageNames* names);

class CPageRange {
public:
    CPageRange() = default;
    virtual ~CPageRange() = default;

    // Parses the text into sorted pages without repeats, each with its 1-based position as
    // its label, and answers the number of pages. Pieces are separated by commas; a piece is
    // a page name or number, or two of them joined by a hyphen. Valid becomes 1 exactly when
    // every piece lies within the bounds. Pages never go beyond kMaxDocumentPages, nor beyond
    // UpperBound when it is set. An empty text only empties the stored text: pages, entries,
    // count and Valid stay.
    int32 SetText(const PMString& text);
    // The stored text: up to 255 characters of the last text given.
    const PMString& GetText() const { return fText; }

    // The list that names pages (borrowed); a null argument keeps the current list.
    void SetFolioList(CKLVFolioList* list);
    // Forgets the list when it is the one held (its owner is about to delete it).
    void DropFolioList(const CKLVFolioList* list);
    CKLVFolioList* GetFolioList() const { return fFolioList; }

    // First and last page of the sorted pages; -1 when there are none.
    int32 GetFirstPage() const;
    int32 GetLastPage() const;
    // Smallest page >= 0 and largest positive page; 0 when there are none.
    int32 GetMinPage() const;
    int32 GetMaxPage() const;
    const std::vector<int32>& GetPages() const { return fPages; }
    // False for page 0; otherwise whether the range holds the page.
    bool Contains(int32 page) const;
    // out = the page's label (its 1-based position), empty when the range does not hold it;
    // the result says whether the label contains ",".
    bool GetPageLabel(int32 page, PMString& out) const;

    // Name lookups of the parser. PageNumberOf: the page a name names, else the name read as
    // a whole number, else -1. ResolvePageName: writes the page a name names to out, when any.
    int32 PageNumberOf(const PMString& name) const;
    void ResolvePageName(const PMString& name, int32& out) const;

    // Read and written by the importers and the import facade.
    int32 PageCount = 0;
    uint8 Valid = 1;
    int32 LowerBound = 0;
    int32 UpperBound = 0;  // 0: not set
    int16 MatchPageNumbers = 0;

private:
    struct Entry {
        int32 page;
        PMString label;
    };

    int32 LookupName(const PMString& name) const;
    // One piece "first-last" or "name": first (-1 when nothing was found), last (0 for a
    // single page) and whether the piece is valid within the bounds.
    int32 ParseRange(const PMString& part, int32& last, bool& valid) const;
    bool ParsePiece(const PMString& piece, bool& valid);
    void AppendPages(int32 first, int32 last);

    PMString fText;
    std::vector<int32> fPages;
    std::vector<Entry> fEntries;
    CKLVFolioList* fFolioList = nullptr;
};
