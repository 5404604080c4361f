/*
 * Implements the facade operations that do more than store a value: setters taking a pointer,
 * where null keeps the stored value, and the check of a page range against the running classified
 * import.
 */
#include "core/facade/ImportFacade.h"

#include "core/doctools/CPageRange.h"
#include "core/registry/Registry.h"

PLEXA_REGISTER_IMPLEMENTATION(ImportFacade, plexa::kImportFacadeImpl)

void ImportFacade::SwitchAllPages(int16 allPages)
{
    SetAllPages(&allPages);
    if (allPages == 1) {
        const int16 off = 0;
        SetAllPages(&off);
        SetStartOnLeftPage(0);
    }
}

void ImportFacade::SetMasterIndex(const int32* index)
{
    if (index) fMasterIndex = *index;
}

void ImportFacade::SetInsertPosition(const int32* position)
{
    if (position) fInsertPosition = *position;
}

uint16 ImportFacade::SetInsertPage(const uint16* page)
{
    if (page) fInsertPage = *page;
    return fInsertPage;
}

void ImportFacade::SetAllPages(const int16* allPages)
{
    if (allPages) fAllPages = *allPages;
}

void ImportFacade::SetEditionNames(const int16* count, const EditionNameList& names)
{
    // A null count keeps the old number although the names are still replaced, so the count need
    // not equal the list's size.
    if (count) fEditionCount = *count;
    fEditionNames = names;
}

void ImportFacade::SetRangeFlag(const int16* flag)
{
    if (flag) fRangeFlag = *flag;
}

void ImportFacade::SetRangePageCount(const int16* count)
{
    if (count) fRangePageCount = *count;
}

bool ImportFacade::CheckPageRange(const PMString& range)
{
    IClassifiedPageNames* classified = GetCurrentClassifiedPageNames();
    if (!classified) return false;
    CPageRange* pages = classified->GetPageRange();
    // An empty text would leave the range's previous answer standing.
    if (!pages || range.IsEmpty()) return false;
    // The bounds are opened to the whole issue before the text is set, then replaced by the
    // range's own minimum and maximum. The check therefore changes the running import's page range
    // as well as answering.
    pages->LowerBound = 1;
    pages->UpperBound = classified->GetIssuePageCount();
    pages->SetText(range);
    pages->LowerBound = pages->GetMinPage();
    pages->UpperBound = pages->GetMaxPage();
    return pages->Valid != 0;
}
