#pragma once

// The import dialog for display-ad layouts (dialog 5002): what its controller and its
// observer share beyond the parts of both import dialogs (ui/dialogs/ImportDialogParts.h).

#include "host/ui/Dialogs.h"
#include "ui/dialogs/ImportDialogParts.h"

class ICKLVFileImporter;

namespace klvimportdialog {

// The range text of the dialog: the two folio fields with the range radio on, else the
// facade's first and last folio; joined by "-".
PMString RangeText(IPanelControlData* panel);

// Shows the folios of the facade's edition in the two folio fields; the running importer, when
// there is one, first loads them for the facade's edition.
void ShowEditionFolios(IPanelControlData* panel, ICKLVFileImporter* importer, int32 edition);

}  // namespace klvimportdialog
