/*
 * Binds one importer to the session-wide import facade and answers questions about editions and
 * pages from both. Constructing an instance resets the facade's defaults and then publishes the
 * instance in gCurrent, where Current finds it; destruction withdraws it. The folio list enters
 * through GetEditionFolioList, which also settles who deletes it, and leaves through
 * ReleaseFolioList or ClearFolioList, both of which detach it from the page range first.
 */
#include "core/facade/CKLVImportDialogOptions.h"

#include <utility>

#include "core/doctools/CKLVFolioList.h"
#include "core/doctools/CPageRange.h"
#include "core/facade/IImportFacade.h"
#include "core/importer/ICKLVFileImporter.h"
#include "core/klvfile/CKLVEditionAndSections.h"
#include "host/app/Session.h"

namespace {
// Indexed by Kind, so the slots follow the enumerators: 0 for display ads, 1 for classified
// layouts. A later instance of the same kind overwrites its slot without deleting the earlier one.
CKLVImportDialogOptions* gCurrent[2] = {nullptr, nullptr};
}  // namespace

CKLVImportDialogOptions::CKLVImportDialogOptions(ICKLVFileImporter* importer)
    : fKind(kDisplayAd), fImporter(importer)
{
    ResetImportFacadeDefaults();
    // The common reset leaves the overlay start page alone, so a display-ad import sets it here.
    if (Utils<IImportFacade> facade; facade) facade->SetOverlayStartPage(1);
    fPageRange = new CPageRange;
    Publish();
}

CKLVImportDialogOptions::CKLVImportDialogOptions(CNRCFileImporter* importer)
    : fKind(kClassified), fClassifiedImporter(importer)
{
    ResetImportFacadeDefaults();
    Publish();
}

CKLVImportDialogOptions::~CKLVImportDialogOptions()
{
    // This has to come before the range is deleted, because it still calls the range to drop the
    // list.
    ReleaseFolioList();
    delete fPageRange;
    // An instance that a later one has replaced must leave the later one's pointer standing.
    if (gCurrent[fKind] == this) gCurrent[fKind] = nullptr;
}

void CKLVImportDialogOptions::Publish() { gCurrent[fKind] = this; }

CKLVImportDialogOptions* CKLVImportDialogOptions::Current(Kind kind) { return gCurrent[kind]; }

void CKLVImportDialogOptions::ReleaseFolioList()
{
    // The range lets go while the list still exists; after the delete it would be left with a
    // dangling pointer.
    if (fPageRange) fPageRange->DropFolioList(fFolioList);
    if (fOwnsFolioList) delete fFolioList;
    fFolioList = nullptr;
    fOwnsFolioList = false;
}

CKLVFolioList* CKLVImportDialogOptions::GetEditionFolioList(int32 edition)
{
    if (!fImporter) return nullptr;
    const bool owned = fImporter->IsLMRImporter() == 0;
    CKLVFolioList* list = fImporter->GetFolioList(edition);
    // The importer may hand the same list again (the JSON model keeps one).
    if (list != fFolioList) ReleaseFolioList();
    // When the same list comes back nothing is deleted and just the ownership is worked out again.
    // A null result has already released the previous list and leaves the flag false.
    fFolioList = list;
    fOwnsFolioList = list && owned;
    return fFolioList;
}

void CKLVImportDialogOptions::ClearFolioList()
{
    if (fPageRange) fPageRange->DropFolioList(fFolioList);
    fFolioList = nullptr;
    fOwnsFolioList = false;
}

void CKLVImportDialogOptions::GetEditionName(int32 index, PMString& out)
{
    if (fImporter)
        fImporter->GetEditionName(index, out);
    else
        out.Clear();
}

int32 CKLVImportDialogOptions::GetEditionCount() { return fImporter ? fImporter->CountEditions() : 0; }

void CKLVImportDialogOptions::ClampPageRange(const CKLVEdition* edition, const CKLVPreEdition* entry)
{
    Utils<IImportFacade> facade;
    if (!facade) return;
    // Reversed pages are exchanged before the clamp: first 9 and last 4 become 4 and 9.
    if (facade->GetLastPage() < facade->GetFirstPage()) {
        const int16 first = facade->GetFirstPage();
        facade->SetFirstPage(facade->GetLastPage());
        facade->SetLastPage(first);
    }
    if (!edition) return;
    const int32 n = entry ? entry->GetPageCount() : edition->GetPageCount();
    // With 24 pages a last page of 32767 becomes 24, while 10 stays 10. The count is below an
    // int16 value here, so a page count fits the cast.
    if (n < facade->GetLastPage()) facade->SetLastPage(int16(n));
}

void CKLVImportDialogOptions::SetAllPages(int16 allPages)
{
    if (Utils<IImportFacade> facade; facade) facade->SwitchAllPages(allPages);
}

#define PLX_FACADE_GETTER(Type, Name) \
    Type CKLVImportDialogOptions::Name() \
    { \
        Utils<IImportFacade> facade; \
        return facade ? facade->Name() : Type(0); \
    }
PLX_FACADE_GETTER(int32, GetInsertPosition)
PLX_FACADE_GETTER(uint16, GetInsertPage)
PLX_FACADE_GETTER(int16, GetMatchPageNumbers)
PLX_FACADE_GETTER(int16, GetStartOnLeftPage)
PLX_FACADE_GETTER(int16, GetImportMode)
PLX_FACADE_GETTER(int16, GetLastPage)
PLX_FACADE_GETTER(int16, GetOverlayStartPage)
PLX_FACADE_GETTER(int16, GetFirstPage)
PLX_FACADE_GETTER(int16, GetAllPages)
#undef PLX_FACADE_GETTER

int32 CKLVImportDialogOptions::GetFirstTargetPage()
{
    // With insert page 5, inserting before it or at the start gives 5, and inserting after it or
    // at the end gives 6. The page is widened to int32 first, so adding 1 to 65535 does not wrap.
    switch (GetImportMode()) {
        case IImportFacade::kOverlayPages: return GetOverlayStartPage();
        case IImportFacade::kInsertPages: {
            const int32 position = GetInsertPosition();
            const int32 page = GetInsertPage();
            return position == IImportFacade::kBeforePage || position == IImportFacade::kAtStart ? page : page + 1;
        }
        default: return 1;
    }
}

void CKLVImportDialogOptions::ResetImportFacadeDefaults()
{
    Utils<IImportFacade> facade;
    if (!facade) return;
    facade->ClearAccepted();
    facade->SetEdition(1);
    facade->SetFirstPage(1);
    // The largest int16 stands for "no upper limit" until ClampPageRange or the importer lowers it
    // to a real page.
    facade->SetLastPage(0x7FFF);
    facade->SetStartOnLeftPage(0);
    const int16 all = 1;
    // This goes straight to SetAllPages, since SwitchAllPages would turn the 1 back into 0.
    facade->SetAllPages(&all);
    facade->SetMatchPageNumbers(0);
}
