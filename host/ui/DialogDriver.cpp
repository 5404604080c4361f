/*
 * Answers dialogs by program and gives the answerers a view of the dialog to read and operate.
 * AnswerDialog records a description of the dialog, then runs the next queued answerer, else the
 * fallback, else presses the default button. DialogView's reading methods look widgets up with
 * Find and so also see hidden or disabled ones, while those that change or click a widget go
 * through Reachable and refuse them. The queue, the fallback and the record of shown dialogs live
 * in one static state until Clear.
 */
#include "host/ui/DialogDriver.h"

#include <algorithm>
#include <deque>

#include "host/ui/EventHandlers.h"
#include "host/ui/TreeView.h"
#include "host/ui/UIInternal.h"

namespace {

// A queued answerer serves one dialog and is then gone; the fallback is kept and serves whenever
// the queue is empty.
struct DriverState {
    std::deque<host::DialogAnswerer> queue;
    host::DialogAnswerer fallback;
    std::vector<host::ShownDialog> shown;
};

DriverState& State()
{
    static DriverState state;
    return state;
}

// Takes the text by value, so the translation for display does not reach the string the widget
// holds.
PMString Shown(PMString text)
{
    text.Translate();
    return text;
}

// The first button of the view in layout order, at any depth.
WidgetID FirstButton(IPanelControlData* panel)
{
    for (int32 i = 0; panel && i < panel->Length(); ++i) {
        IControlView* w = panel->GetWidget(i);
        if (host::ui::WidgetClassOf(w) == host::kButtonWidgetBoss) return w->GetWidgetID();
        InterfacePtr<IPanelControlData> sub(w, host::IID_IPANELCONTROLDATA);
        if (WidgetID b = FirstButton(sub); b != host::kInvalidWidgetID) return b;
    }
    return host::kInvalidWidgetID;
}

// A hidden widget is skipped together with its whole subtree, and a parent is visited before its
// children. The depth grows by one per nesting level, which Describe turns into indentation.
void Walk(IPanelControlData* panel, int depth, const std::function<void(IControlView*, int)>& visit)
{
    for (int32 i = 0; panel && i < panel->Length(); ++i) {
        IControlView* w = panel->GetWidget(i);
        if (!w->IsVisible()) continue;
        visit(w, depth);
        InterfacePtr<IPanelControlData> sub(w, host::IID_IPANELCONTROLDATA);
        Walk(sub, depth + 1, visit);
    }
}

// The longest result, "0xFFFFFFFF", takes 11 bytes with its terminator, so the buffer is large
// enough. As an example, 5002 becomes "0x138A".
std::string Hex(uint32 v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%X", v);
    return buf;
}

}  // namespace

namespace host {

uint32 DialogView::ResourceID() const { return fDialog->GetResourceSpec().GetResourceID().Get(); }
uint32 DialogView::PluginID() const { return fDialog->GetResourceSpec().GetPluginID().Get(); }
PMString DialogView::Title() const { return Shown(fDialog->GetTitle()); }
bool DialogView::IsOpen() const { return fDialog->IsOpen(); }

// A scoped view searches below its scope and never falls back to the whole dialog. This matters
// because rows repeat widget IDs: a wider search could return the same ID from another row.
IControlView* DialogView::Find(WidgetID widget) const
{
    if (fScoped) return fScope ? ui::FindWidget(fScope, widget) : nullptr;
    return ui::FindWidget(fDialog->GetDialogPanel(), widget);
}

DialogView DialogView::Row(WidgetID list, int32 row) const
{
    DialogView scoped(fDialog);
    // Set before the row is looked up, so that a widget that is neither a list nor a tree gives a
    // view that finds nothing instead of one over the whole dialog.
    scoped.fScoped = true;
    IControlView* w = Find(list);
    if (InterfacePtr<IListControlData> rows(w, IID_ILISTCONTROLDATA); rows)
        scoped.fScope = rows->GetRow(row);
    else if (InterfacePtr<ITreeViewMgr> tree(w, IID_ITREEVIEWMGR); tree)
        scoped.fScope = InterfacePtr<IPanelControlData>(w, IID_IPANELCONTROLDATA)->GetWidget(row);
    return scoped;
}

// The gate for user actions: the widget must exist, be visible and enabled along with its parents,
// and its dialog must still be open. Otherwise the result is null, which callers turn into a false
// return.
IControlView* DialogView::Reachable(WidgetID widget) const
{
    IControlView* w = Find(widget);
    return w && IsVisible(widget) && IsEnabled(widget) && fDialog->IsOpen() ? w : nullptr;
}

bool DialogView::Has(WidgetID widget) const { return Find(widget) != nullptr; }

// A missing widget and an empty text both give an empty string; Has tells them apart.
PMString DialogView::Text(WidgetID widget) const
{
    InterfacePtr<ITextControlData> t(Find(widget), IID_ITEXTCONTROLDATA);
    return t ? Shown(t->GetString()) : PMString();
}

// The values are 0 for off, 1 for mixed and 2 for on, as Describe prints them; -1 means that the
// widget is missing or has no such state.
int32 DialogView::State(WidgetID widget) const
{
    InterfacePtr<ITriStateControlData> t(Find(widget), IID_ITRISTATECONTROLDATA);
    return t ? int32(t->GetState()) : -1;
}

int32 DialogView::Selected(WidgetID widget) const
{
    if (InterfacePtr<IDropDownListController> d(Find(widget), IID_IDROPDOWNLISTCONTROLLER); d) return d->GetSelected();
    if (InterfacePtr<IListBoxController> l(Find(widget), IID_ILISTBOXCONTROLLER); l) return l->GetSelected();
    return -1;
}

std::vector<PMString> DialogView::Items(WidgetID widget) const
{
    std::vector<PMString> out;
    InterfacePtr<IStringListControlData> rows(Find(widget), IID_ISTRINGLISTCONTROLDATA);
    for (int32 i = 0; rows && i < rows->Length(); ++i) out.push_back(Shown(rows->GetString(i)));
    return out;
}

// Climbs from the widget through its parents, because a widget whose own flag says visible is
// still unseen inside a hidden panel. A parent without a control view is passed over, and the
// climb ends where there is no further parent.
bool DialogView::IsVisible(WidgetID widget) const
{
    IControlView* w = Find(widget);
    if (!w) return false;
    for (IPMUnknown* p = w; p;) {
        InterfacePtr<IControlView> v(p, IID_ICONTROLVIEW);
        if (v && !v->IsVisible()) return false;
        InterfacePtr<IWidgetParent> up(p, IID_IWIDGETPARENT);
        p = up ? up->GetParent() : nullptr;
    }
    return true;
}

// Follows the same parent chain as IsVisible, so disabling a panel disables what it contains
// without changing the flags of the widgets inside.
bool DialogView::IsEnabled(WidgetID widget) const
{
    IControlView* w = Find(widget);
    if (!w) return false;
    for (IPMUnknown* p = w; p;) {
        InterfacePtr<IControlView> v(p, IID_ICONTROLVIEW);
        if (v && !v->IsEnabled()) return false;
        InterfacePtr<IWidgetParent> up(p, IID_IWIDGETPARENT);
        p = up ? up->GetParent() : nullptr;
    }
    return true;
}

PMRect DialogView::Frame(WidgetID widget) const
{
    IControlView* w = Find(widget);
    return w ? w->GetFrame() : PMRect();
}

WidgetID DialogView::Focus() const { return fDialog->GetFocus(); }

// Prefers the button the dialog names, provided it can be found in this view, then the OK button,
// then the first button in the dialog's layout. The result may be hidden or disabled; Press checks
// that later.
WidgetID DialogView::DefaultButton() const
{
    const WidgetID named = ui::DefaultButtonOf(fDialog);
    if (named != kInvalidWidgetID && Has(named)) return named;
    if (Has(kOKButtonWidgetID)) return kOKButtonWidgetID;
    InterfacePtr<IPanelControlData> panel(fDialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
    return FirstButton(panel);
}

bool DialogView::SetText(WidgetID widget, const PMString& text)
{
    // Only fields take typed text; labels and titles do not.
    InterfacePtr<ITextControlData> t(Reachable(widget), IID_ITEXTCONTROLDATA);
    if (!t || (ui::WidgetClassOf(t) != kTextEditWidgetBoss && ui::WidgetClassOf(t) != kIntEditWidgetBoss)) return false;
    PMString typed = text;
    // Typed text is literal: without this, Text would translate it on reading whenever it happened
    // to match a translatable string.
    typed.SetTranslatable(kFalse);
    t->SetString(typed);
    return true;
}

// States outside 0 to 2 are refused before anything changes. True means that the state was
// applied, by a click or directly.
bool DialogView::SetState(WidgetID widget, int32 state)
{
    IControlView* w = Reachable(widget);
    InterfacePtr<ITriStateControlData> t(w, IID_ITRISTATECONTROLDATA);
    if (!t || state < 0 || state > 2) return false;
    // Turning a check box on or off is a click on it: its event handler sees it.
    const int32 now = int32(t->GetState());
    // A click is tried just when the widget crosses between on and not on. From 0 to 2 it is
    // clicked, and if it then reads 2 the work is done. From 1 to 0 neither side is on, so the
    // state is set directly. Mixed cannot be asked for with a click, and radio buttons are set
    // directly too. A click that is not handled, or ends in another state, also falls through to
    // the direct call.
    if (ui::WidgetClassOf(w) != kRadioButtonWidgetBoss && state != 1 && (now == 2) != (state == 2) &&
        InterfacePtr<IEventHandler>(w, IID_IEVENTHANDLER) && ui::SendClick(w) && int32(t->GetState()) == state)
        return true;
    t->SetState(ITriStateControlData::TriState(state));
    return true;
}

bool DialogView::SelectRows(WidgetID listBox, const std::vector<int32>& rows)
{
    IControlView* w = Reachable(listBox);
    InterfacePtr<IListBoxController> l(w, IID_ILISTBOXCONTROLLER);
    InterfacePtr<IListControlData> data(w, IID_ILISTCONTROLDATA);
    if (!l || !data) return false;
    // Every row is checked before the first change, so one bad index leaves the old selection
    // untouched.
    for (int32 r : rows)
        if (r < 0 || r >= data->Length()) return false;
    // Rows not asked for are dropped first, then the wanted ones are selected. With {1, 3} in a
    // list of five, rows 0, 2 and 4 are deselected and 1 and 3 selected. An empty request clears
    // the selection.
    for (int32 i = 0; i < data->Length(); ++i)
        if (std::find(rows.begin(), rows.end(), i) == rows.end()) l->Deselect(i);
    for (int32 r : rows) l->Select(r);
    return true;
}

std::vector<int32> DialogView::SelectedRows(WidgetID listBox) const
{
    std::vector<int32> out;
    IControlView* w = Find(listBox);
    InterfacePtr<IListBoxController> l(w, IID_ILISTBOXCONTROLLER);
    InterfacePtr<IListControlData> data(w, IID_ILISTCONTROLDATA);
    for (int32 i = 0; l && data && i < data->Length(); ++i)
        if (l->IsSelected(i)) out.push_back(i);
    return out;
}

// For a tree the count is that of its panel's child widgets, the same numbering that Row uses to
// pick one.
int32 DialogView::RowCount(WidgetID list) const
{
    IControlView* w = Find(list);
    if (InterfacePtr<IListControlData> rows(w, IID_ILISTCONTROLDATA); rows) return rows->Length();
    if (InterfacePtr<ITreeViewMgr> tree(w, IID_ITREEVIEWMGR); tree)
        return InterfacePtr<IPanelControlData>(w, IID_IPANELCONTROLDATA)->Length();
    return 0;
}

bool DialogView::IsListBox(WidgetID widget) const
{
    return InterfacePtr<IListBoxController>(Find(widget), IID_ILISTBOXCONTROLLER).get() != nullptr;
}

// Takes the text of a row's first widget. A row without one still adds an empty string, so that an
// index in the result is also the row number.
std::vector<PMString> DialogView::RowTexts(WidgetID listBox) const
{
    std::vector<PMString> out;
    InterfacePtr<IListControlData> rows(Find(listBox), IID_ILISTCONTROLDATA);
    for (int32 r = 0; rows && r < rows->Length(); ++r) {
        InterfacePtr<IPanelControlData> cells(rows->GetRow(r), IID_IPANELCONTROLDATA);
        InterfacePtr<ITextControlData> t(cells ? cells->GetWidget(0) : nullptr, IID_ITEXTCONTROLDATA);
        out.push_back(t ? Shown(t->GetString()) : PMString());
    }
    return out;
}

bool DialogView::Click(WidgetID widget)
{
    IControlView* w = Reachable(widget);
    return w && ui::SendClick(w);
}

bool DialogView::DoubleClick(WidgetID widget, int32 row)
{
    IControlView* w = Reachable(widget);
    if (!w) return false;
    // The row is selected before the double click, so that a handler reading the selection finds
    // it. A negative row sends the double click with the selection as it is.
    if (row >= 0 && !SelectRows(widget, {row})) return false;
    ui::SendDoubleClick(w);
    return true;
}

// Row -1 stands for no row. Without row data the limit is 0, so -1 is then the one value accepted.
bool DialogView::Select(WidgetID widget, int32 row)
{
    IControlView* w = Reachable(widget);
    if (InterfacePtr<IDropDownListController> d(w, IID_IDROPDOWNLISTCONTROLLER); d) {
        InterfacePtr<IStringListControlData> rows(w, IID_ISTRINGLISTCONTROLDATA);
        if (row < -1 || row >= (rows ? rows->Length() : 0)) return false;
        d->Select(row);
        return true;
    }
    if (InterfacePtr<IListBoxController> l(w, IID_ILISTBOXCONTROLLER); l) {
        InterfacePtr<IListControlData> rows(w, IID_ILISTCONTROLDATA);
        if (row < -1 || row >= (rows ? rows->Length() : 0)) return false;
        // Leaves the chosen row as the single selection; with -1 the loop deselects every row and
        // nothing is selected afterwards.
        for (int32 i = 0; rows && i < rows->Length(); ++i)
            if (i != row) l->Deselect(i);
        if (row >= 0) l->Select(row);
        return true;
    }
    return false;
}

// True means that the button was pressed, not that the dialog closed; check IsOpen for that.
bool DialogView::Press(WidgetID button)
{
    InterfacePtr<IBooleanControlData> b(Reachable(button), IID_IBOOLEANCONTROLDATA);
    if (!b) return false;
    b->Select();
    return true;
}

void DialogView::CloseBox()
{
    if (!fDialog->IsOpen()) return;
    // Cancel is preferred, so that the dialog's own cancel handling runs. Direct closing is for a
    // dialog whose Cancel is missing, hidden or disabled. Once Cancel has been pressed, the dialog
    // is not forced shut even if it is still open.
    if (!Press(kCancelButton_WidgetID) && fDialog->IsOpen()) fDialog->Close();
}

// Widgets without an ID are left out, as they cannot be addressed. An ID that occurs in several
// rows appears once for each visible occurrence.
std::vector<WidgetID> DialogView::VisibleWidgets() const
{
    std::vector<WidgetID> out;
    InterfacePtr<IPanelControlData> panel(fDialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
    Walk(panel, 0, [&](IControlView* w, int) {
        if (w->GetWidgetID() != kInvalidWidgetID) out.push_back(w->GetWidgetID());
    });
    return out;
}

std::vector<DrawnText> DialogView::Drawn(WidgetID widget) const
{
    IControlView* view = Find(widget);
    return view && view->IsVisible() ? ui::DrawWidget(view) : std::vector<DrawnText>();
}

std::string DialogView::Describe() const
{
    std::string out = "dialog " + std::to_string(ResourceID());
    const std::string title = Title().GetUTF8String();
    if (!title.empty()) out += " \"" + title + "\"";
    out += "\n";
    InterfacePtr<IPanelControlData> panel(fDialog->GetDialogPanel(), IID_IPANELCONTROLDATA);
    Walk(panel, 1, [&](IControlView* w, int depth) {
        const ClassID c = ui::WidgetClassOf(w);
        const WidgetID id = w->GetWidgetID();
        DialogView one(fDialog);  // this widget itself: rows repeat widget IDs
        one.fScoped = true;
        one.fScope = w;
        // The class comparisons come before the interface tests, so a widget of a known class
        // keeps that kind even if it also offers a drawing or tree interface.
        std::string kind = c == kStaticTextWidgetBoss     ? "text"
                           : c == kButtonWidgetBoss       ? "button"
                           : c == kCheckBoxWidgetBoss     ? "checkbox"
                           : c == kRadioButtonWidgetBoss  ? "radio"
                           : c == kClusterPanelWidgetBoss ? "cluster"
                           : c == kTextEditWidgetBoss     ? "field"
                           : c == kIntEditWidgetBoss      ? "number"
                           : c == kDropDownListWidgetBoss ? "dropdown"
                           : c == kListBoxWidgetBoss      ? "listbox"
                           : InterfacePtr<ICustomDrawView>(w, IID_ICUSTOMDRAWVIEW) ? "drawn"
                           : InterfacePtr<ITreeViewMgr>(w, IID_ITREEVIEWMGR) ? "tree"
                                                          : "panel";
        std::string line(size_t(depth) * 2, ' ');
        // A row of a tree: "row N", then its widgets (addressed as TREE/N/WIDGET).
        InterfacePtr<IWidgetParent> up(w, IID_IWIDGETPARENT);
        // The return ends just this visit: Walk still goes down into the row and prints its
        // widgets one level deeper.
        if (InterfacePtr<ITreeViewMgr> tree(up ? up->GetParent() : nullptr, IID_ITREEVIEWMGR); tree) {
            InterfacePtr<IPanelControlData> rows(tree, IID_IPANELCONTROLDATA);
            out += line + "row " + std::to_string(rows ? rows->GetIndex(w) : -1) + " " + Hex(id.Get()) + "\n";
            return;
        }
        line += Hex(id.Get()) + " " + kind;
        if (c != kDropDownListWidgetBoss && c != kListBoxWidgetBoss && c != kClusterPanelWidgetBoss) {
            const std::string t = one.Text(id).GetUTF8String();
            // Fields print their text even when it is empty, so that "" shows a blank field; other
            // widgets without text print none.
            if (!t.empty() || c == kTextEditWidgetBoss || c == kIntEditWidgetBoss) line += " \"" + t + "\"";
        }
        if (c == kCheckBoxWidgetBoss || c == kRadioButtonWidgetBoss)
            line += one.State(id) == 2 ? " [on]" : one.State(id) == 1 ? " [mixed]" : " [off]";
        if (c == kDropDownListWidgetBoss) {
            // The selected item is put in brackets with its index. Items A, B and C with index 1
            // selected read " 0:A [1:B] 2:C".
            const auto items = one.Items(id);
            const int32 sel = one.Selected(id);
            for (size_t i = 0; i < items.size(); ++i)
                line += std::string(int32(i) == sel ? " [" : " ") + std::to_string(i) + ":" + items[i].GetUTF8String() +
                        (int32(i) == sel ? "]" : "");
            if (sel < 0) line += " (none selected)";
        }
        // Each text a custom-drawn widget draws: "text" (font size, colour r/g/b, at x,y).
        for (const DrawnText& d : ui::DrawWidget(w))
            line += " \"" + d.text + "\" (" + d.font + " " + PMString::AsNumber(d.size).GetUTF8String() + ", colour " +
                    PMString::AsNumber(d.red).GetUTF8String() + "/" + PMString::AsNumber(d.green).GetUTF8String() + "/" +
                    PMString::AsNumber(d.blue).GetUTF8String() + ", at " + PMString::AsNumber(d.at.X()).GetUTF8String() +
                    "," + PMString::AsNumber(d.at.Y()).GetUTF8String() + ")";
        // Row lines are gathered apart because the list box's own line is still unfinished: the
        // disabled and default marks are added to it below, and the rows must follow after them.
        std::string rowLines;
        if (c == kListBoxWidgetBoss) {
            InterfacePtr<IListControlData> rows(w, IID_ILISTCONTROLDATA);
            const auto selected = one.SelectedRows(id);
            line += " " + std::to_string(rows ? rows->Length() : 0) + " rows, selected";
            for (int32 r : selected) line += " " + std::to_string(r);
            if (selected.empty()) line += " none";
            // Each row with its texts (a row's widgets are LIST/N/ID).
            for (int32 r = 0; rows && r < rows->Length(); ++r) {
                std::string row(size_t(depth + 1) * 2, ' ');
                row += "row " + std::to_string(r);
                InterfacePtr<IPanelControlData> cells(rows->GetRow(r), IID_IPANELCONTROLDATA);
                for (int32 k = 0; cells && k < cells->Length(); ++k) {
                    InterfacePtr<ITextControlData> t(cells->GetWidget(k), IID_ITEXTCONTROLDATA);
                    if (t) row += " " + Hex(cells->GetWidget(k)->GetWidgetID().Get()) + " \"" + Shown(t->GetString()).GetUTF8String() + "\"";
                }
                if (std::find(selected.begin(), selected.end(), r) != selected.end()) row += " [selected]";
                rowLines += row + "\n";
            }
        }
        if (kind == "tree") {
            InterfacePtr<IPanelControlData> rows(w, IID_IPANELCONTROLDATA);
            line += " " + std::to_string(rows ? rows->Length() : 0) + " rows";
        }
        // Takes the parents into account, so a widget inside a disabled panel is marked as well.
        if (!one.IsEnabled(id)) line += " (disabled)";
        if (id == DefaultButton()) line += " (default)";
        out += line + "\n" + rowLines;
    });
    return out;
}

namespace DialogDriver {
void Push(DialogAnswerer answerer) { State().queue.push_back(std::move(answerer)); }
void SetFallback(DialogAnswerer answerer) { State().fallback = std::move(answerer); }
int32 Pending() { return int32(State().queue.size()); }
// Refers to the live record: it grows with later dialogs and Clear empties it, so copy what must
// last.
const std::vector<ShownDialog>& Shown() { return State().shown; }
void Clear()
{
    State().queue.clear();
    State().fallback = nullptr;
    State().shown.clear();
}
// Without any button nothing is pressed and the dialog stays open; the same holds when Press
// refuses a hidden or disabled default button.
void Accept(DialogView& dialog)
{
    const WidgetID b = dialog.DefaultButton();
    if (b != kInvalidWidgetID) dialog.Press(b);
}
}  // namespace DialogDriver

}  // namespace host

namespace host::ui {

void AnswerDialog(IDialog* dialog)
{
    DialogView view(dialog);
    DriverState& st = State();
    // The description is taken before the answer, since answering changes the values and may close
    // the dialog.
    st.shown.push_back({view.PluginID(), view.ResourceID(), view.Describe()});
    DialogAnswerer answerer;
    if (!st.queue.empty()) {
        // The answerer is moved out and removed before it runs. If answering opens another dialog,
        // that one takes the next entry of the queue, not this one again.
        answerer = std::move(st.queue.front());
        st.queue.pop_front();
    } else {
        // A copy, so that an answerer which calls SetFallback or Clear does not destroy the
        // function that is running.
        answerer = st.fallback;
    }
    if (answerer)
        answerer(view);
    else
        DialogDriver::Accept(view);
}

}  // namespace host::ui
