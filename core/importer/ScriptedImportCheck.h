#pragma once

// Checks of what a script asked an import for, with the sentence that tells the person why
// it was not done. Each says it through the user-interface bridge (an error or a warning
// alert, dropped without the user-interface plug-in); a refusal also puts its reason into
// the host's import report and the import log.

#include "host/text/PMString.h"

class CKLVFolioList;
class ICKLVFileImporter;

namespace ScriptedImportCheck {

// When the script named an edition (not empty) that the file does not have: a warning alert that
// names the file's editions and the first one, which is imported instead.
void WarnUnknownEdition(ICKLVFileImporter* importer, const PMString& name);

// The named first and last page (either may be empty) against the edition's folios: false,
// refused with the reason giving the edition's first and last folio, when one is not a page
// of the edition or when the first comes after the last.
bool CheckPages(const CKLVFolioList* folios, const PMString& edition, const PMString& first, const PMString& last);

}  // namespace ScriptedImportCheck
