#pragma once

// Small helpers that the files of the KLV importer share.

#include "core/doctools/CKLVFolioList.h"
#include "core/facade/CKLVImportDialogOptions.h"
#include "core/facade/IImportFacade.h"

class CPageRange;

namespace klvimport {

// The import options of display-ad imports (published by the running importer).
inline CKLVImportDialogOptions* Options()
{
    return CKLVImportDialogOptions::Current(CKLVImportDialogOptions::kDisplayAd);
}

// The list's first or last folio text; empty for no list or an empty one.
inline PMString FolioText(const CKLVFolioList* list, bool last)
{
    PMString text;
    if (list && list->GetCount() > 0) list->GetText(last ? list->GetCount() : 1, text);  // 1-based
    return text;
}

// Says which pages of the layout lay beyond the document's page limit and were left out, with
// how many ads: in the import log, on standard error and in the host's import report.
void SayPagesBeyondLimit(const CPageRange& range, const CKLVFolioList* folios, int32 ads);

}  // namespace klvimport
