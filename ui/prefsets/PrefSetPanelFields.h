#pragma once

// The widgets of the tab dialog's five panels: filled from the scratch set when the dialog
// opens, written back into it when the dialog is confirmed. A value is written back only
// from a widget that shows it: hidden widgets and lists that could not be filled keep the
// stored value. A stored name that a list lacks shows as a row of its own, marked as not
// available here; it is kept while that row is selected.

#include "host/ui/Dialogs.h"

class IKLVPrefSet;

// IDs of the panels' widgets that the observers share.
namespace prefsetwidgets {
constexpr WidgetID kWDXEnabled{0x15A366};
constexpr WidgetID kWDXMode{0x15A365};
constexpr WidgetID kDocChoiceCOn{0x15A3AD};
constexpr WidgetID kDocChoiceCOff{0x15A3AE};
constexpr WidgetID kImportView{0x15A382};
constexpr WidgetID kFolderButton{0x15A383};
constexpr WidgetID kCompositeFolder{0x15A384};
constexpr WidgetID kClassifiedNote{0x15A3C9};
constexpr WidgetID kTextFilter{0x15A363};
constexpr WidgetID kTextFilterLabel{0x15A364};
constexpr WidgetID kAdjustDepthLabel{0x15A350};
constexpr WidgetID kAdjustDepth{0x15A349};
constexpr WidgetID kLoadFieldsButton{0x15A338};
constexpr WidgetID kGroupInfoBox{0x15A33D};
constexpr WidgetID kUseObjectStyle{0x15A39F};
constexpr WidgetID kOwnSettings{0x15A39E};
constexpr WidgetID kObjectStyleList{0x15A39D};
constexpr WidgetID kObjectStyleLabel{0x15A3C2};
constexpr WidgetID kImageDisplayLabel{0x15A3A9};
constexpr WidgetID kImageFittingLabel{0x15A3AA};
constexpr WidgetID kImageDisplay{0x15A323};
constexpr WidgetID kImageFitting{0x15A324};
// Use, PostAction1, PostAction2 of the layers Ad, Editorial, Folio, Infobox, Labels.
constexpr uint32 kLayerFirst = 0x15A38D;
inline WidgetID LayerWidget(int32 row, int32 column) { return WidgetID(kLayerFirst + uint32(3 * row + column)); }
constexpr int32 kAdRow = 0, kInfoboxRow = 3, kLayerRows = 5;
}  // namespace prefsetwidgets

// What Init showed in a list whose stored name may be missing from it: the row selected,
// whether the name was one of the list's rows, and the row of its own that a name the list
// lacks was given (-1 when none was).
struct ListChoice {
    int32 row = -1;
    bool found = false;
    int32 missingRow = -1;
    PMString missingText;
};
struct PrefSetListState {
    ListChoice objectStyle, paraStyle, textFilter;
};

// The dialog's own panel, where every panel's widgets are found; null without a dialog.
IPanelControlData* DialogPanelOf(IDialog* dialog);
// A check box or radio button: whether it is on; turning it on or off (redrawn, notified
// when notify is set).
bool IsBoxOn(IPanelControlData* dialog, const WidgetID& widget);
void SetBox(IPanelControlData* dialog, const WidgetID& widget, bool on, bool notify);

// Enables the Item panel's widgets for "use an object style" (on) or "own settings" (off).
void EnableItemWidgets(IPanelControlData* dialog, bool useObjectStyle);

// classified: the set is a classified set (the edit kind).
void FillPanelFields(CDialogController& c, IPanelControlData* dialog, IKLVPrefSet* set, bool classified,
                     PrefSetListState& state);
void ApplyPanelFields(CDialogController& c, IPanelControlData* dialog, IKLVPrefSet* set, const PrefSetListState& state);
