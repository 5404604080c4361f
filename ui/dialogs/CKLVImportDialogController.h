#pragma once

// The import dialog for display-ad layouts (dialog 5002): what its controller and its
// observer share. The dialog keeps no state of its own: its widgets, the import facade, the
// workspace's preference sets and the running importer hold it.

#include <vector>

#include "host/ui/Dialogs.h"

class ICKLVFileImporter;

namespace klvimportdialog {

// The page count of the front document; -1 when no document is open.
int32 FrontDocumentPageCount();
// The names of the front document's master spreads in the document's order.
std::vector<PMString> FrontDocumentMasterNames();

// The workspace position of the display-ad set shown in the set drop-down's row; -1 when
// the row shows none. Rows list the display-ad sets in list order, so the row's position is
// that of the row-th display-ad set, whatever names the sets have.
int32 DisplaySetPosition(int32 row);

// Makes the set of the selected row the workspace's current display-ad set at once, through
// the modify-preferences command; nothing without a selection.
void SelectImportPrefSet(IPanelControlData* panel);

// The range text of the dialog: the two folio fields with the range radio on, else the
// facade's first and last folio; joined by "-".
PMString RangeText(IPanelControlData* panel);

// Shows the folios of the facade's edition in the two folio fields; the running importer, when
// there is one, first loads them for the facade's edition.
void ShowEditionFolios(IPanelControlData* panel, ICKLVFileImporter* importer, int32 edition);

bool16 IsOn(IPanelControlData* panel, const WidgetID& widget);

}  // namespace klvimportdialog
