#pragma once

// Checks of what a script asked an import for, with the sentence that tells the person why
// it was not done. Each failing check shows its message as an error or warning alert.

#include "host/text/PMString.h"

class CKLVFolioList;
class ICKLVFileImporter;
class IKLVImportPrefs;

namespace ScriptedImportCheck {

// When the script named an edition (not empty) that the file does not have: a warning that names
// the file's editions and the first one, which is imported instead.
void WarnUnknownEdition(ICKLVFileImporter* importer, const PMString& name);

// The named first and last page (either may be empty) against the edition's folios: false,
// with an error alert giving the edition's first and last folio, when one is not a page of
// the edition or when the first comes after the last.
bool CheckPages(const CKLVFolioList* folios, const PMString& edition, const PMString& first, const PMString& last);

// The script named a preference set (not empty) that the workspace does not have: an error
// alert that lists the workspace's sets of the display-ad kind.
void ReportUnknownPrefSet(IKLVImportPrefs* prefs, const PMString& name);

}  // namespace ScriptedImportCheck
