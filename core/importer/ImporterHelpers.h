#pragma once

// Small helpers that the files of the KLV importer share.

#include <string>

#include "core/doctools/CKLVFolioList.h"
#include "core/doctools/ImportReportHelper.h"
#include "core/doctools/Prompts.h"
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

// Says why the import is refused (one sentence without its full stop): the user interface's
// error alert, dropped without the user-interface plug-in, and the host's import report and
// the import log, which keep the reason whatever becomes of the alert.
inline void SayRefused(const std::string& reason)
{
    ShowImportAlert(PMString(reason + ".", PMString::kDontTranslateDuringCall), plexa::prompt::kErrorAlert);
    ImportReportHelper::Fail(reason.c_str());
}

}  // namespace klvimport
