#pragma once

// The pages one import covers, worked out once per import from the import facade and the
// options' page range when the set-up has settled them (after the range is clamped to the
// edition; for an insert after the insert page was written back), and read by every later
// step: the new document's pages and page columns, the margin text frames, the folio boxes
// and the ads' pages.

#include "host/base/Types.h"

class CKLVEdition;
class CPageRange;

struct KLVImportPagePlan {
    int16 mode = 0;  // IImportFacade::kNewDocument, kInsertPages or kOverlayPages
    bool allPages = true;
    int32 editionPageCount = 0;
    // The facade's first and last page: positions in the edition.
    int16 firstPage = 1;
    int16 lastPage = 0;
    // The options' page range (not owned; null without options) with its first page and count.
    const CPageRange* range = nullptr;
    int32 rangeFirstPage = 1;
    int32 rangePageCount = 0;
    int16 startOnLeftPage = 0;
    int16 matchPageNumbers = 0;
    int16 overlayStartPage = 0;
    // The target's page that the import's first page goes on (1 for a new document).
    int32 firstTargetPage = 1;

    // The plan of the running import from the facade and the options.
    static KLVImportPagePlan FromFacade(const CKLVEdition* edition);

    // Whether the ads and folio boxes keep the range's page numbers: never for an insert,
    // whose pages are new pages of the target.
    bool KeepsPageNumbers() const;
    // The 0-based offset of the document page an ad at range position 1 goes on.
    int32 AdPageOffset() const;
    // The match option of the folio boxes.
    int16 FolioMatchOption() const { return KeepsPageNumbers() ? matchPageNumbers : int16(0); }
};
