/*
 * Looks up composite files, statuses and range positions by page number. Files and statuses are
 * keyed by decimal text, so a lookup turns its number into text once and compares strings; the
 * first match wins.
 */
#include "classified/reader/CPageComposite.h"

#include "core/doctools/CPageRange.h"

void CPageComposite::FilterPages()
{
    std::vector<Page> kept;
    for (const Page& p : fPages) {
        // Both bounds are included: with PageOffset 3 and HighestPage 5, pages 3, 4 and 5 stay.
        const int32 n = p.pageNumber.GetAsNumber();
        if (n >= PageOffset && n <= HighestPage) kept.push_back(p);
    }
    fPages.swap(kept);
}

void CPageComposite::SetRangeEntries(const CPageRange& range)
{
    fRange.clear();
    for (int32 page : range.GetPages()) {
        PMString label;
        range.GetPageLabel(page, label);
        // The position is the label read as a number, not the loop's count.
        fRange.push_back(RangeEntry{page, label.GetAsNumber()});
    }
    fHasRange = fRange.empty() ? 0 : 1;
}

PMString CPageComposite::GetFileName(int16 page) const
{
    const PMString number = PMString::AsNumber(int32(page));
    for (const Page& p : fPages)
        if (p.pageNumber == number) return p.fileName;
    return PMString();
}

int16 CPageComposite::GetStatus(int16 page) const
{
    const PMString number = PMString::AsNumber(int32(page));
    for (const Status& s : fStatuses)
        if (s.pageNumber == number) return s.status;
    return 0;
}

int32 CPageComposite::GetRangePosition(int32 page) const
{
    for (const RangeEntry& e : fRange)
        if (e.page == page) return e.position;
    return 0;
}
