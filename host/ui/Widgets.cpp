/*
 * Holds the state of the host's widgets and registers the widget classes built from it. A widget
 * is a boss with several small implementations, each keeping one part such as text, state, rows or
 * selection, and they reach each other by asking their own boss for an interface. A setter stores
 * the new value first and then, when notify is set, calls Broadcast, which tells the widget's
 * subject. Panels and list boxes own their children by reference, while a child only keeps a plain
 * pointer to its parent, which the container clears when it lets go.
 */
#include "host/ui/Widgets.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "host/commands/Subject.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "host/ui/Dialogs.h"
#include "host/ui/CustomViews.h"
#include "host/ui/EventHandlers.h"
#include "host/ui/PanelSwitcher.h"
#include "host/ui/TreeView.h"
#include "host/ui/UIInternal.h"

namespace host::ui {

// Climbs the parent classes until it reaches one with no valid owner, or one the object model does
// not know, and returns that. A chain that ends first, or runs past 32 steps as a loop would,
// gives kInvalidClass.
ClassID WidgetClassOf(const IPMUnknown* widget)
{
    IObjectModel* om = GetObjectModelInstance();
    ClassID c = GetClass(widget);
    for (int depth = 0; c.IsValid() && depth < 32; ++depth) {
        const BossClassDef* def = om->FindClass(c);
        if (!def || !def->owner.IsValid()) return c;  // the host's own class
        c = def->parent;
    }
    return kInvalidClass;
}

WidgetID WidgetIDOf(const IPMUnknown* widget)
{
    InterfacePtr<IControlView> view(widget, IID_ICONTROLVIEW);
    return view ? view->GetWidgetID() : kInvalidWidgetID;
}

// Tries the view itself before its panel's widgets. The pointer carries no reference of its own,
// so it is good only while the widget's owner keeps it.
IControlView* FindWidget(const IPMUnknown* view, const WidgetID& id)
{
    InterfacePtr<IControlView> self(view, IID_ICONTROLVIEW);
    if (self && self->GetWidgetID() == id) return self.get();
    InterfacePtr<IPanelControlData> panel(view, IID_IPANELCONTROLDATA);
    return panel ? panel->FindWidget(id) : nullptr;
}

void Broadcast(const IPMUnknown* widget, ClassID message, PMIID protocol, void* changedBy)
{
    InterfacePtr<ISubject> subject(widget, IID_ISUBJECT);
    if (!subject) return;
    InterfacePtr<IDialog> dialog(DialogOf(widget), UseDefaultIID());  // kept alive while it notifies
    if (dialog) dialog->BeginNotify();
    subject->Change(message, protocol, changedBy);
    if (dialog) dialog->EndNotify();
}

}  // namespace host::ui

namespace {

using namespace host;
using host::ui::Broadcast;

// Plain storage: setting a value draws nothing and tells no observer. IsVisible and IsEnabled give
// the widget's own flags, whatever its parents' flags are.
class ControlView : public CPMUnknown<IControlView> {
public:
    using CPMUnknown<IControlView>::CPMUnknown;
    WidgetID GetWidgetID() const override { return fID; }
    void SetWidgetID(const WidgetID& id) override { fID = id; }
    RsrcID GetRsrcID() const override { return fRsrc; }
    void SetRsrcID(const RsrcID& id) { fRsrc = id; }
    void Show(bool16 doShow) override { fVisible = doShow != 0; }
    void Hide() override { fVisible = false; }
    bool16 IsVisible() const override { return fVisible; }
    void Enable(bool16 enable, bool16) override { fEnabled = enable != 0; }
    void Disable(bool16) override { fEnabled = false; }
    bool16 IsEnabled() const override { return fEnabled; }
    PMRect GetFrame() const override { return fFrame; }
    void SetFrame(const PMRect& frame, bool16) override { fFrame = frame; }
    void Invalidate() override {}

private:
    WidgetID fID;
    RsrcID fRsrc;
    bool fVisible = true;
    bool fEnabled = true;
    PMRect fFrame;
};

class WidgetParent : public CPMUnknown<IWidgetParent> {
public:
    using CPMUnknown<IWidgetParent>::CPMUnknown;
    IPMUnknown* GetParent() const override { return fParent; }
    void SetParent(IPMUnknown* parent) override { fParent = parent; }
    // Starts at the parent, not at this widget, and climbs until some ancestor has the interface.
    // The reference that QueryInterface took passes to the caller, who must release it.
    IPMUnknown* QueryParentFor(PMIID interfaceID) const override
    {
        for (IPMUnknown* p = fParent; p;) {
            if (IPMUnknown* found = p->QueryInterface(interfaceID)) return found;
            InterfacePtr<IWidgetParent> up(p, IID_IWIDGETPARENT);
            p = up ? up->GetParent() : nullptr;
        }
        return nullptr;
    }

private:
    IPMUnknown* fParent = nullptr;  // the parent owns this widget
};

void SetParentOf(IControlView* child, IPMUnknown* parent)
{
    InterfacePtr<IWidgetParent> wp(child, IID_IWIDGETPARENT);
    if (wp) wp->SetParent(parent);
}

// The children in order, each held by a reference. Every way in sets the child's parent and every
// way out clears it, since a child that someone else still holds can outlive the panel.
class PanelControlData : public CPMUnknown<IPanelControlData> {
public:
    using CPMUnknown<IPanelControlData>::CPMUnknown;
    ~PanelControlData() override
    {
        for (auto& c : fChildren) SetParentOf(c.get(), nullptr);
    }
    int32 Length() const override { return int32(fChildren.size()); }
    IControlView* GetWidget(int32 index) const override
    {
        return index >= 0 && index < Length() ? fChildren[size_t(index)].get() : nullptr;
    }
    // Looks at all direct children before going into any of them, so a direct child wins over a
    // deeper widget with the same ID, even one inside an earlier child.
    IControlView* FindWidget(const WidgetID& id) const override
    {
        for (const auto& c : fChildren)
            if (c->GetWidgetID() == id) return c.get();
        for (const auto& c : fChildren) {
            InterfacePtr<IPanelControlData> sub(c.get(), IID_IPANELCONTROLDATA);
            if (IControlView* found = sub ? sub->FindWidget(id) : nullptr) return found;
        }
        return nullptr;
    }
    int32 GetIndex(const IControlView* child) const override
    {
        for (size_t i = 0; i < fChildren.size(); ++i)
            if (fChildren[i].get() == child) return int32(i);
        return -1;
    }
    void AddWidget(IControlView* child, int32 at) override
    {
        if (!child) return;
        // InterfacePtr takes over a reference without adding one, so the panel's own must be added
        // first.
        child->AddRef();
        InterfacePtr<IControlView> held(child);
        SetParentOf(child, GetBoss());
        if (at < 0 || at > Length()) at = Length();
        fChildren.insert(fChildren.begin() + at, std::move(held));
    }
    void RemoveWidget(int32 index) override
    {
        if (index < 0 || index >= Length()) return;
        SetParentOf(fChildren[size_t(index)].get(), nullptr);
        fChildren.erase(fChildren.begin() + index);
    }

private:
    std::vector<InterfacePtr<IControlView>> fChildren;
};

class TextControlData : public CPMUnknown<ITextControlData> {
public:
    using CPMUnknown<ITextControlData>::CPMUnknown;
    void SetString(const PMString& text, bool16, bool16 notify) override
    {
        // An unchanged text sends no message, which also stops observers that set the same text
        // again from going round in a circle. The translatable flag counts as part of the text.
        if (text == fText && text.GetTranslatable() == fText.GetTranslatable()) return;
        fText = text;
        if (notify) Broadcast(this, kTextChangedMessage, IID_ITEXTCONTROLDATA, nullptr);
    }
    PMString GetString() const override { return fText; }

private:
    PMString fText;
};

// Reads the number out of the boss's ITextControlData at each call and stores just the limits and
// the error text, so text and value cannot drift apart.
class TextValue : public CPMUnknown<ITextValue> {
public:
    using CPMUnknown<ITextValue>::CPMUnknown;
    // Blank, number and range are judged separately. With limits 0 to 10, "12" returns 12 with
    // isValid false, "12abc" returns 0 with isValid false, and an empty text returns 0 with
    // isBlank also set. Either pointer may be null.
    PMReal GetTextAsValue(bool16* isValid, bool16* isBlank) const override
    {
        InterfacePtr<ITextControlData> text(this, IID_ITEXTCONTROLDATA);
        const PMString s = text ? text->GetString() : PMString();
        bool blank = true;
        for (char16_t c : s.GetUTF16())
            if (c != u' ' && c != u'\t') blank = false;
        bool ok = false;
        const PMReal v = s.GetAsDouble(&ok);
        // The whole text must be the number: "12abc" is not a value.
        if (ok) ok = !std::isnan(v) && TrailingIsBlank(s);
        if (isBlank) *isBlank = blank ? kTrue : kFalse;
        if (isValid) *isValid = ok && v >= fMin && v <= fMax ? kTrue : kFalse;
        return ok ? v : 0.0;
    }
    // The limits are not applied here; a value outside them is written and CheckValue reports it
    // afterwards. The text is marked as not to be translated because it is a number.
    void SetTextFromValue(PMReal value, bool16 invalidate, bool16 notify) override
    {
        InterfacePtr<ITextControlData> text(this, IID_ITEXTCONTROLDATA);
        PMString t = PMString::AsNumber(value, -1);
        t.SetTranslatable(kFalse);
        if (text) text->SetString(t, invalidate, notify);
    }
    void SetLimits(PMReal minimum, PMReal maximum) override
    {
        fMin = minimum;
        fMax = maximum;
    }
    PMReal GetMinimum() const override { return fMin; }
    PMReal GetMaximum() const override { return fMax; }
    // Judges the current text like GetTextAsValue, so a blank field fails too. The error is
    // written only on failure: the widget's own text when it has one, else a sentence naming both
    // limits.
    bool16 CheckValue(PMString* error) const override
    {
        bool16 valid = kFalse;
        GetTextAsValue(&valid, nullptr);
        if (!valid && error) {
            if (!fError.IsEmpty()) {
                *error = fError;
            } else {
                *error = PMString("Enter a value between ", PMString::kDontTranslateDuringCall);
                error->Append(PMString::AsNumber(fMin, -1)).Append(" and ").Append(PMString::AsNumber(fMax, -1));
                error->Append(".");
            }
        }
        return valid;
    }
    void SetErrorText(const PMString& error) override { fError = error; }

private:
    // GetAsDouble reads a leading number; the text after it may only be blanks.
    static bool TrailingIsBlank(const PMString& s)
    {
        const std::string u = s.GetUTF8String();
        size_t i = 0;
        while (i < u.size() && (u[i] == ' ' || u[i] == '\t')) ++i;
        const char* start = u.c_str() + i;
        char* end = nullptr;
        // strtod stops at the first character that does not belong to the number: "12 " leaves a
        // blank and passes, "12 pt" leaves letters and fails.
        std::strtod(start, &end);
        if (end == start) return false;
        for (const char* p = end; *p; ++p)
            if (*p != ' ' && *p != '\t') return false;
        return true;
    }
    PMReal fMin = -1e300;
    PMReal fMax = 1e300;
    PMString fError;
};

// A button has no lasting state: Select sends kTrueStateMessage when notify is set, whatever the
// state passed, and IsSelected answers kFalse even after it.
class BooleanControlData : public CPMUnknown<IBooleanControlData> {
public:
    using CPMUnknown<IBooleanControlData>::CPMUnknown;
    void Select(bool16, bool16 notify) override
    {
        if (notify) Broadcast(this, kTrueStateMessage, IID_IBOOLEANCONTROLDATA, nullptr);
    }
    bool16 IsSelected() const override { return kFalse; }
};

class TriStateControlData : public CPMUnknown<ITriStateControlData> {
public:
    using CPMUnknown<ITriStateControlData>::CPMUnknown;
    TriState GetState() const override { return fState; }
    // For a radio button the order matters. With A on, selecting B first sets B, then turns A off
    // with its kFalseStateMessage, and B's kTrueStateMessage comes last, when A is already off.
    // Values other than the three states are ignored.
    void SetState(TriState state, bool16 invalidate, bool16 notify) override
    {
        if (state != kUnselected && state != kUnknown && state != kSelected) return;
        // Setting the same state again is silent, so TurnOffOtherRadios causes no messages from
        // buttons that are already off.
        if (state == fState) return;
        fState = state;
        if (state == kSelected && GetClass(this) == kRadioButtonWidgetBoss) TurnOffOtherRadios(invalidate, notify);
        if (!notify) return;
        const ClassID message = state == kSelected  ? kTrueStateMessage
                                : state == kUnknown ? kUnknownStateMessage
                                                    : kFalseStateMessage;
        Broadcast(this, message, IID_ITRISTATECONTROLDATA, nullptr);
    }

private:
    // Works within one cluster: the parent must be a cluster panel and just its direct children
    // are looked at. The calls cannot recurse, since SetState turns others off only for kSelected.
    void TurnOffOtherRadios(bool16 invalidate, bool16 notify)
    {
        InterfacePtr<IWidgetParent> wp(this, IID_IWIDGETPARENT);
        IPMUnknown* parent = wp ? wp->GetParent() : nullptr;
        if (!parent || GetClass(parent) != kClusterPanelWidgetBoss) return;
        InterfacePtr<IPanelControlData> cluster(parent, IID_IPANELCONTROLDATA);
        InterfacePtr<IControlView> self(this, IID_ICONTROLVIEW);
        // Length is read anew on each turn because an observer called by SetState may change the
        // cluster.
        for (int32 i = 0; cluster && i < cluster->Length(); ++i) {
            IControlView* other = cluster->GetWidget(i);
            if (other == self.get() || GetClass(other) != kRadioButtonWidgetBoss) continue;
            InterfacePtr<ITriStateControlData> data(other, IID_ITRISTATECONTROLDATA);
            if (data) data->SetState(kUnselected, invalidate, notify);
        }
    }
    TriState fState = kUnselected;
};

// The rows of a drop-down. The selection lives in IDropDownListController as a row number, so
// every insertion or removal must correct it, without a selection message, to stay on the same
// row.
class StringListControlData : public CPMUnknown<IStringListControlData> {
public:
    using CPMUnknown<IStringListControlData>::CPMUnknown;
    int32 Length() const override { return int32(fRows.size()); }
    PMString GetString(int32 index) const override
    {
        return index >= 0 && index < Length() ? fRows[size_t(index)] : PMString();
    }
    int32 GetIndex(const PMString& text) const override
    {
        for (size_t i = 0; i < fRows.size(); ++i)
            if (fRows[i] == text) return int32(i);
        return -1;
    }
    void AddString(const PMString& text, int32 at, bool16, bool16 notify) override
    {
        if (at < 0 || at > Length()) at = Length();
        fRows.insert(fRows.begin() + at, text);
        InterfacePtr<IDropDownListController> dd(this, IID_IDROPDOWNLISTCONTROLLER);
        // After the insertion, because Select refuses a number past the end: with three rows and
        // row 2 selected, inserting at 0 needs Select(3), valid only once there are four rows.
        if (dd && dd->GetSelected() >= at) dd->Select(dd->GetSelected() + 1, kFalse, kFalse);
        if (notify) Broadcast(this, kListChangedMessage, IID_ISTRINGLISTCONTROLDATA, nullptr);
    }
    void RemoveString(int32 index, bool16, bool16 notify) override
    {
        if (index < 0 || index >= Length()) return;
        InterfacePtr<IDropDownListController> dd(this, IID_IDROPDOWNLISTCONTROLLER);
        const int32 sel = dd ? dd->GetSelected() : -1;
        // A removed row takes the selection with it; a selection further down moves up by one,
        // from 2 to 1 when row 0 goes.
        if (dd && sel == index) dd->Deselect(kFalse, kFalse);
        fRows.erase(fRows.begin() + index);
        if (dd && sel > index) dd->Select(sel - 1, kFalse, kFalse);
        if (notify) Broadcast(this, kListChangedMessage, IID_ISTRINGLISTCONTROLDATA, nullptr);
    }
    void Clear(bool16, bool16 notify) override
    {
        InterfacePtr<IDropDownListController> dd(this, IID_IDROPDOWNLISTCONTROLLER);
        if (dd) dd->Deselect(kFalse, kFalse);
        if (fRows.empty()) return;
        fRows.clear();
        if (notify) Broadcast(this, kListChangedMessage, IID_ISTRINGLISTCONTROLDATA, nullptr);
    }

private:
    std::vector<PMString> fRows;
};

class DropDownListController : public CPMUnknown<IDropDownListController> {
public:
    using CPMUnknown<IDropDownListController>::CPMUnknown;
    // Accepts kNoSelection, which takes the selection away, and the numbers of existing rows;
    // anything else is ignored. Without a row list the upper limit is 0 and no row can be
    // selected.
    void Select(int32 index, bool16, bool16 notify) override
    {
        InterfacePtr<IStringListControlData> rows(this, IID_ISTRINGLISTCONTROLDATA);
        if (index < kNoSelection || index >= (rows ? rows->Length() : 0)) return;
        if (index == fSelected) return;
        fSelected = index;
        if (notify) Broadcast(this, kListSelectionChangedMessage, IID_IDROPDOWNLISTCONTROLLER, nullptr);
    }
    int32 GetSelected() const override { return fSelected; }

private:
    int32 fSelected = kNoSelection;
};

// Owns the row views of a list box and keeps their parent pointers as PanelControlData does. The
// list box class binds no IPanelControlData, so FindWidget on a view above does not reach into the
// rows.
class ListControlData : public CPMUnknown<IListControlData> {
public:
    using CPMUnknown<IListControlData>::CPMUnknown;
    ~ListControlData() override
    {
        for (auto& r : fRows) SetParentOf(r.get(), nullptr);
    }
    int32 Length() const override { return int32(fRows.size()); }
    IControlView* GetRow(int32 index) const override
    {
        return index >= 0 && index < Length() ? fRows[size_t(index)].get() : nullptr;
    }
    void Add(IControlView* row, int32 at, bool16, bool16 notify) override
    {
        if (!row) return;
        if (at < 0 || at > Length()) at = Length();
        row->AddRef();
        SetParentOf(row, GetBoss());
        fRows.insert(fRows.begin() + at, InterfacePtr<IControlView>(row));
        InterfacePtr<IListBoxController> sel(this, IID_ILISTBOXCONTROLLER);
        // Corrected before the broadcast, so observers see a selection that fits the new rows.
        if (sel) sel->RowsChanged(at, 1);
        if (notify) Broadcast(this, kListChangedMessage, IID_ILISTCONTROLDATA, nullptr);
    }
    void Remove(int32 index, bool16, bool16 notify) override
    {
        if (index < 0 || index >= Length()) return;
        SetParentOf(fRows[size_t(index)].get(), nullptr);
        fRows.erase(fRows.begin() + index);
        InterfacePtr<IListBoxController> sel(this, IID_ILISTBOXCONTROLLER);
        if (sel) sel->RowsChanged(index, -1);
        if (notify) Broadcast(this, kListChangedMessage, IID_ILISTCONTROLDATA, nullptr);
    }
    void Clear(bool16 invalidate, bool16 notify) override
    {
        if (fRows.empty()) return;
        InterfacePtr<IListBoxController> sel(this, IID_ILISTBOXCONTROLLER);
        // Called while the rows are still there, because Length gives the count: three rows pass
        // -3, which drops every selected number from 0 to 2.
        if (sel) sel->RowsChanged(0, -Length());
        for (auto& r : fRows) SetParentOf(r.get(), nullptr);
        fRows.clear();
        if (notify) Broadcast(this, kListChangedMessage, IID_ILISTCONTROLDATA, nullptr);
    }

private:
    std::vector<InterfacePtr<IControlView>> fRows;
};

// A selection of any number of rows, held as ascending row numbers without duplicates. GetSelected
// gives the topmost selected row, or -1.
class ListBoxController : public CPMUnknown<IListBoxController> {
public:
    using CPMUnknown<IListBoxController>::CPMUnknown;
    int32 GetSelected() const override { return fSelected.empty() ? -1 : fSelected.front(); }
    bool16 IsSelected(int32 index) const override
    {
        return std::find(fSelected.begin(), fSelected.end(), index) != fSelected.end();
    }
    // Adds the row to the selection instead of replacing it; a caller that wants one row calls
    // DeselectAll first.
    void Select(int32 index, bool16, bool16 notify) override
    {
        InterfacePtr<IListControlData> rows(this, IID_ILISTCONTROLDATA);
        if (index < 0 || index >= (rows ? rows->Length() : 0) || IsSelected(index)) return;
        fSelected.insert(std::upper_bound(fSelected.begin(), fSelected.end(), index), index);
        if (notify) Broadcast(this, kListSelectionChangedMessage, IID_ILISTCONTROLDATA, nullptr);
    }
    void Deselect(int32 index, bool16, bool16 notify) override
    {
        auto it = std::find(fSelected.begin(), fSelected.end(), index);
        if (it == fSelected.end()) return;
        fSelected.erase(it);
        if (notify) Broadcast(this, kListSelectionChangedMessage, IID_ILISTCONTROLDATA, nullptr);
    }
    void DeselectAll(bool16, bool16 notify) override
    {
        if (fSelected.empty()) return;
        fSelected.clear();
        if (notify) Broadcast(this, kListSelectionChangedMessage, IID_ILISTCONTROLDATA, nullptr);
    }
    void Refresh() override {}
    // Renumbers the selection after count rows came in at a row (count above 0) or left (below 0),
    // without a message. From {1, 3, 5}, RowsChanged(2, 1) makes {1, 4, 6}; RowsChanged(3, -1)
    // drops 3 and moves 5 up, giving {1, 4}.
    void RowsChanged(int32 at, int32 count) override
    {
        std::vector<int32> next;
        for (int32 s : fSelected) {
            if (s < at)
                next.push_back(s);
            else if (count > 0)
                next.push_back(s + count);
            else if (s >= at - count)
                next.push_back(s + count);
        }
        fSelected = std::move(next);
    }

private:
    std::vector<int32> fSelected;  // ascending
};

class ListBoxAttributes : public CPMUnknown<IListBoxAttributes> {
public:
    using CPMUnknown<IListBoxAttributes>::CPMUnknown;
    RsrcID GetRowResourceID() const override { return fRow; }
    void SetRowResourceID(const RsrcID& id) override { fRow = id; }

private:
    RsrcID fRow;
};

}  // namespace

namespace host::ui {

// A null view is ignored. The cast is not checked at run time: binding another implementation to
// IID_ICONTROLVIEW would make this call undefined.
void SetViewResourceID(IControlView* view, const RsrcID& id)
{
    // Every view's control view is the host's own implementation.
    if (view) static_cast<ControlView*>(view)->SetRsrcID(id);
}

// Registers the implementations of this module, then the classes that bind them, then what the
// other UI modules add. The classes name implementations by ID, so some, such as kTreeViewMgrImpl,
// are bound here before they are registered.
void RegisterWidgetClasses(IObjectModel* om)
{
    using namespace impl_registration;
#define HOST_UI_IMPL(id, C) om->RegisterImplementation(kHostPluginID, id, Create<C>, Destroy, Size<C>, nullptr, nullptr, nullptr)
    HOST_UI_IMPL(kControlViewImpl, ControlView);
    HOST_UI_IMPL(kWidgetParentImpl, WidgetParent);
    HOST_UI_IMPL(kPanelControlDataImpl, PanelControlData);
    HOST_UI_IMPL(kTextControlDataImpl, TextControlData);
    HOST_UI_IMPL(kTextValueImpl, TextValue);
    HOST_UI_IMPL(kBooleanControlDataImpl, BooleanControlData);
    HOST_UI_IMPL(kTriStateControlDataImpl, TriStateControlData);
    HOST_UI_IMPL(kStringListControlDataImpl, StringListControlData);
    HOST_UI_IMPL(kDropDownListControllerImpl, DropDownListController);
    HOST_UI_IMPL(kListControlDataImpl, ListControlData);
    HOST_UI_IMPL(kListBoxControllerImpl, ListBoxController);
    HOST_UI_IMPL(kListBoxAttributesImpl, ListBoxAttributes);
#undef HOST_UI_IMPL

    // What every widget class below gets: a view, a subject for Broadcast and a parent pointer.
    const std::vector<InterfaceBinding> common = {
        {IID_ICONTROLVIEW, kControlViewImpl}, {IID_ISUBJECT, kSubjectImpl}, {IID_IWIDGETPARENT, kWidgetParentImpl}};
    auto cls = [&](ClassID id, const char* name, std::vector<InterfaceBinding> more) {
        std::vector<InterfaceBinding> all = common;
        all.insert(all.end(), more.begin(), more.end());
        om->RegisterClass({id, kInvalidClass, name, kHostPluginID, all, {}});
    };
    const InterfaceBinding text{IID_ITEXTCONTROLDATA, kTextControlDataImpl};
    const InterfaceBinding panel{IID_IPANELCONTROLDATA, kPanelControlDataImpl};
    const InterfaceBinding switcher{IID_ISELECTABLEDIALOGSWITCHER, kPanelSwitcherImpl};
    cls(kStaticTextWidgetBoss, "kStaticTextWidgetBoss", {text});
    const InterfaceBinding control{IID_IEVENTHANDLER, kControlEventHandlerImpl};
    cls(kButtonWidgetBoss, "kButtonWidgetBoss", {text, {IID_IBOOLEANCONTROLDATA, kBooleanControlDataImpl}, control});
    cls(kCheckBoxWidgetBoss, "kCheckBoxWidgetBoss",
        {text, {IID_ITRISTATECONTROLDATA, kTriStateControlDataImpl}, control});
    cls(kRadioButtonWidgetBoss, "kRadioButtonWidgetBoss",
        {text, {IID_ITRISTATECONTROLDATA, kTriStateControlDataImpl}, control});
    cls(kClusterPanelWidgetBoss, "kClusterPanelWidgetBoss", {panel, text});
    cls(kTextEditWidgetBoss, "kTextEditWidgetBoss", {text});
    cls(kIntEditWidgetBoss, "kIntEditWidgetBoss", {text, {IID_ITEXTVALUE, kTextValueImpl}});
    cls(kDropDownListWidgetBoss, "kDropDownListWidgetBoss",
        {{IID_ISTRINGLISTCONTROLDATA, kStringListControlDataImpl},
         {IID_IDROPDOWNLISTCONTROLLER, kDropDownListControllerImpl}});
    cls(kListBoxWidgetBoss, "kListBoxWidgetBoss",
        {{IID_ILISTCONTROLDATA, kListControlDataImpl},
         {IID_ILISTBOXCONTROLLER, kListBoxControllerImpl},
         {IID_ILISTBOXATTRIBUTES, kListBoxAttributesImpl}});
    cls(kGroupPanelWidgetBoss, "kGroupPanelWidgetBoss", {panel, text, switcher});
    cls(kPanelBoss, "kPanelBoss", {panel, text, switcher, {IID_ITREENODEIDDATA, kTreeNodeIDDataImpl}});
    // ChangeRoot needs the panel data bound here and also an adapter and a widget manager, which
    // this class leaves to the plug-in's own.
    cls(kTreeViewWidgetBoss, "kTreeViewWidgetBoss", {panel, {IID_ITREEVIEWMGR, kTreeViewMgrImpl}});
    RegisterTreeViewClasses(om);
    RegisterPanelSwitcherImpl(om);
    RegisterEventHandlerImpls(om);
    RegisterCustomViewClasses(om);
}

}  // namespace host::ui
