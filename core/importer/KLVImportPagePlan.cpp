#include "core/importer/KLVImportPagePlan.h"

#include "core/doctools/CPageRange.h"
#include "core/importer/ImporterHelpers.h"
#include "core/klvfile/CKLVEditionAndSections.h"
#include "host/app/Session.h"

KLVImportPagePlan KLVImportPagePlan::FromFacade(const CKLVEdition* edition)
{
    KLVImportPagePlan plan;
    Utils<IImportFacade> facade;
    CKLVImportDialogOptions* options = klvimport::Options();
    if (edition) plan.editionPageCount = edition->GetPageCount();
    if (!facade) return plan;
    plan.mode = facade->GetImportMode();
    plan.allPages = facade->GetAllPages() != 0;
    plan.firstPage = facade->GetFirstPage();
    plan.lastPage = facade->GetLastPage();
    plan.startOnLeftPage = facade->GetStartOnLeftPage();
    // Keeping the range's own page numbers means something only for an overlay, whose target
    // has those pages; a new document or an insert numbers its pages from the range's first.
    plan.matchPageNumbers = plan.mode == IImportFacade::kOverlayPages ? facade->GetMatchPageNumbers() : int16(0);
    plan.overlayStartPage = facade->GetOverlayStartPage();
    if (options) {
        plan.range = options->GetPageRange();
        plan.firstTargetPage = options->GetFirstTargetPage();
    }
    if (plan.range) {
        plan.rangeFirstPage = plan.range->GetFirstPage();
        plan.rangePageCount = plan.range->PageCount;
    }
    return plan;
}

bool KLVImportPagePlan::KeepsPageNumbers() const
{
    return matchPageNumbers != 0 && mode != IImportFacade::kInsertPages;
}

// Kept numbers with a range starting at page 5 give offset 4; otherwise a first target page of 3
// gives 2.
int32 KLVImportPagePlan::AdPageOffset() const { return (KeepsPageNumbers() ? rangeFirstPage : firstTargetPage) - 1; }
