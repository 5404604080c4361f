#pragma once

// The whole-page composite files that the pages of a classified issue name, in file order,
// and, in the composite-page mode, what became of each page's composite.

#include <vector>

#include "host/objmodel/UIDRef.h"
#include "host/text/PMString.h"

class CPageRange;

class CPageComposite {
public:
    struct Page {
        PMString pageNumber;  // the page's number as decimal text
        PMString fileName;    // empty when the page has no composite
    };
    // Statuses of a page.
    static constexpr int16 kPlaced = 1;
    static constexpr int16 kNoComposite = 4;

    virtual ~CPageComposite() = default;

    void AddPage(const PMString& pageNumber, const PMString& fileName) { fPages.push_back(Page{pageNumber, fileName}); }
    const std::vector<Page>& GetPages() const { return fPages; }

    // Keeps the pages numbered from the page offset to the highest page.
    void FilterPages();
    // A copy of the range's pages and labels.
    void SetRangeEntries(const CPageRange& range);
    // The file name of the page numbered page; empty when none.
    PMString GetFileName(int16 page) const;
    // The page's status; 0 when none was recorded.
    int16 GetStatus(int16 page) const;
    // The page's 1-based position in the range; 0 when the range lacks it.
    int32 GetRangePosition(int32 page) const;
    // Places the composite of each page the range holds on its document page, on the layer.
    void PlaceComposites(const UIDRef& document, const UIDRef& layer);
    // The file over the whole page of 0-based index targetIndex; 0 placed or no file, -1 missing.
    int16 PlaceComposite(int16 targetIndex, const PMString& fileName, int16 pageNumber, const UIDRef& layer);
    void AddStatus(const PMString& pageNumber, int16 status) { fStatuses.push_back(Status{pageNumber, status}); }

    int16 MatchPageNumbers = 0;
    int16 CompositeMode = 1;
    int16 PageOffset = 0;
    int16 HighestPage = 0;
    PMString CompositeFolder;

private:
    struct Status {
        PMString pageNumber;
        int16 status = 0;
    };
    struct RangeEntry {
        int32 page = 0;
        int32 position = 0;
    };
    std::vector<Page> fPages;
    std::vector<Status> fStatuses;
    std::vector<RangeEntry> fRange;
    int16 fHasRange = 0;
};
