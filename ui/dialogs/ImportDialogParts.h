#pragma once

// What the two import dialogs share (display-ad layouts, dialog 5002; classified files,
// dialog 4361): the preference-set drop-down of one kind of set, the page-range switch, the
// master and insert controls of the front document, and the texts, visibility and layout of
// the import mode's controls. Neither dialog keeps state of its own: the widgets, the import
// facade and the workspace's preference sets hold it.

#include <vector>

#include "host/ui/Dialogs.h"

namespace importdialog {

// The kind of set a dialog's set drop-down lists.
enum class SetKind { kDisplayAd, kClassified };

// The page count of the front document; -1 when no document is open.
int32 FrontDocumentPageCount();
// The names of the front document's master spreads in the document's order.
std::vector<PMString> FrontDocumentMasterNames();

// The workspace position of the set shown in the set drop-down's row; -1 when the row shows
// none. Rows list the sets of the kind in list order, so the row's position is that of the
// row-th set of the kind, whatever names the sets have.
int32 SetPosition(SetKind kind, int32 row);
// Makes the set of the selected row the workspace's current set of its kind at once, through
// the modify-preferences command; nothing without a selection.
void SelectImportPrefSet(IPanelControlData* panel, SetKind kind);
// Lists the workspace's sets of the kind in the set drop-down, selects the current one (row
// 0 when the current index points at no row of the kind) and commits it.
void FillPrefSets(IPanelControlData* panel, SetKind kind);

bool16 IsOn(IPanelControlData* panel, const WidgetID& widget);
PMString FieldText(IPanelControlData* panel, const WidgetID& widget);
PMString Untranslated(PMString text);
// The two folio fields joined by "-".
PMString FieldRangeText(IPanelControlData* panel);
// The facade's first and last folio joined by "-".
PMString FacadeRangeText();
// The facade's import mode; a new document without the facade.
int16 ImportMode();

// The fields both dialogs fill first: the accepted flag cleared, the all-pages radio on,
// the start-on-left box and the overlay numbering from the facade, the page fields' limits
// from the dialog's context document.
void InitializeRangeAndNumbering(CDialogController& controller, IActiveContext* context);
// With a front document and a mode other than a new document: the master drop-down ("[None]"
// and the front document's masters), the insert page and position.
void FillFrontDocumentControls(CDialogController& controller, int16 mode);
// The mode's texts and which controls it shows.
void ShowModeWidgets(CDialogController& controller, int16 mode);
// The overlay start page or insert page that the mode shows, when it is outside its field's
// limits: its error text as an error alert, and the field; else kInvalidWidgetID.
WidgetID CheckPageFields(IPanelControlData* panel);
// A field's value as a whole number within [low, high] (towards zero, then clamped).
int32 WholeValue(PMReal value, int32 low, int32 high);
// Empties the drop-downs' rows as the dialog closes.
void ClearLists(IPanelControlData* panel, const std::vector<WidgetID>& lists);

// Observer parts.
// Cancel: the facade's range choices are reset.
void ResetRangeChoices();
// The master controls below the insert controls or at the overlay's place, and the folio
// fields after the radio text of the mode.
void PlaceModeControls(IPanelControlData* panel, int16 mode);
// The page-range radio turned on or off: the facade's all-pages switch, the folio fields,
// the start-on-left box and the focus.
void SwitchPageRange(IPanelControlData* panel, IDialog* dialog, bool rangeOn);
// The insert page follows the insert position: disabled at the start or end of the document
// and for a one-page front document.
void EnableInsertPage(IPanelControlData* panel);

}  // namespace importdialog
