#pragma once

// Who answers the headless host's dialogs. Each modal dialog, when it opens, goes to the
// next answerer pushed (in the order pushed), else to the fallback answerer, else it is
// accepted with its initial values: its default button is pressed (the button its view
// resource names, else OK, else its first button). An answerer acts on the dialog as a
// person would, through a DialogView; a dialog it leaves open is closed as with the
// window's close control. Tests and the command-line host fill the driver; host thread only.
//
//   host::DialogDriver::Push([](host::DialogView& d) {
//       d.SetText(WidgetID(0x15A369), PMString("3"));
//       d.Press(kOKButtonWidgetID);
//   });

#include <functional>
#include <string>
#include <vector>

#include "host/base/HostAPI.h"
#include "host/ui/CustomViews.h"
#include "host/ui/Dialogs.h"

namespace host {

// One open dialog as the person in front of it sees it. Reading answers what the widget
// shows (texts translated); acting refuses (false) a widget that is missing, hidden or
// disabled, and notifies the dialog's observers like a person's change would.
class HOST_API DialogView {
public:
    explicit DialogView(IDialog* dialog) : fDialog(dialog) {}
    // The dialog seen through one row of a tree view or a list box: widgets are looked up in
    // that row only (rows repeat their widget IDs). A missing row has no widgets.
    DialogView Row(WidgetID list, int32 row) const;
    IDialog* GetDialog() const { return fDialog; }
    uint32 ResourceID() const;
    uint32 PluginID() const;
    PMString Title() const;
    bool IsOpen() const;

    bool Has(WidgetID widget) const;
    PMString Text(WidgetID widget) const;       // text, label or title as shown
    int32 State(WidgetID widget) const;         // check box, radio: 0, 1, 2; -1 for other widgets
    int32 Selected(WidgetID widget) const;      // drop-down or list box: the selected row, -1 none
    std::vector<PMString> Items(WidgetID widget) const;  // drop-down rows as shown
    bool IsVisible(WidgetID widget) const;      // the widget and every panel above it
    bool IsEnabled(WidgetID widget) const;
    PMRect Frame(WidgetID widget) const;
    // What a custom-drawn widget draws (host/ui/CustomViews.h); nothing for other widgets.
    std::vector<DrawnText> Drawn(WidgetID widget) const;
    WidgetID Focus() const;
    // The button that accepts the dialog when nobody answers; 0 when it has none.
    WidgetID DefaultButton() const;

    bool SetText(WidgetID widget, const PMString& text);  // text and number fields
    bool SetState(WidgetID widget, int32 state);  // check boxes and radio buttons
    bool Select(WidgetID widget, int32 row);      // drop-down; list box: only this row selected
    bool SelectRows(WidgetID listBox, const std::vector<int32>& rows);  // list box: exactly these rows
    std::vector<int32> SelectedRows(WidgetID listBox) const;
    int32 RowCount(WidgetID list) const;          // rows of a list box or tree view
    bool IsListBox(WidgetID widget) const;
    // The text of each row of a list box: its first widget's text as shown.
    std::vector<PMString> RowTexts(WidgetID listBox) const;
    bool Press(WidgetID button);
    // A click on the widget through its event handler (a check box turns over, a button is
    // pressed); false when it is unreachable or no handler took the click.
    bool Click(WidgetID widget);
    // A double click on the widget; on a list box with a row (>= 0) that row is clicked
    // (selected alone) first and the double click goes to the list box. False when the
    // widget or the row is unreachable; nobody handling it is not a failure.
    bool DoubleClick(WidgetID widget, int32 row = -1);
    // The window's close control: Cancel when the dialog has one, else a plain close.
    void CloseBox();

    // The visible widgets with their values, one per line (the terminal's view).
    std::string Describe() const;
    // The IDs of the visible widgets, in layout order.
    std::vector<WidgetID> VisibleWidgets() const;

private:
    IControlView* Find(WidgetID widget) const;
    IControlView* Reachable(WidgetID widget) const;
    IDialog* fDialog;
    bool fScoped = false;
    IControlView* fScope = nullptr;  // the row, when scoped (owned by its list)
};

using DialogAnswerer = std::function<void(DialogView&)>;

struct ShownDialog {
    uint32 plugin = 0;
    uint32 resource = 0;
    std::string description;  // DialogView::Describe when it opened
};

namespace DialogDriver {
// Answers the next dialog that opens.
HOST_API void Push(DialogAnswerer answerer);
// Answers dialogs when nothing was pushed; an empty function restores the default answer.
HOST_API void SetFallback(DialogAnswerer answerer);
HOST_API int32 Pending();
// The dialogs opened since the last Clear, oldest first.
HOST_API const std::vector<ShownDialog>& Shown();
// Forgets the pushed answerers, the fallback and the record.
HOST_API void Clear();
// The default answer: presses the default button (nothing when there is none).
HOST_API void Accept(DialogView& dialog);
}  // namespace DialogDriver

}  // namespace host
