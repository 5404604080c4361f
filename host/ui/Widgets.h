#pragma once

// Widgets of the headless host's dialogs. Each widget is a boss with a control view, a
// subject, a widget parent and the data interfaces of its kind:
//
//   kind          class                        data interfaces
//   static text   kStaticTextWidgetBoss        ITextControlData
//   button        kButtonWidgetBoss            ITextControlData, IBooleanControlData (0x602)
//   check box     kCheckBoxWidgetBoss          ITextControlData, ITriStateControlData (0x62B)
//   radio button  kRadioButtonWidgetBoss       ITextControlData, ITriStateControlData (0x62B)
//   cluster       kClusterPanelWidgetBoss      IPanelControlData (its radio buttons)
//   text field    kTextEditWidgetBoss          ITextControlData
//   number field  kIntEditWidgetBoss           ITextControlData, ITextValue
//   drop-down     kDropDownListWidgetBoss      IStringListControlData, IDropDownListController (0x637)
//   list box      kListBoxWidgetBoss           IListControlData (0x604), IListBoxController,
//                                              IListBoxAttributes (0x608)
//   group, panel  kGroupPanelWidgetBoss,       IPanelControlData, ITextControlData (title),
//                 kPanelBoss                   ISelectableDialogSwitcher (0x62C, PanelSwitcher.h);
//                                              panels also ITreeNodeIDData (0x671, a tree row's node)
//   tree view     kTreeViewWidgetBoss          IPanelControlData (its rows), ITreeViewMgr (0x66B),
//                                              the plug-in's adapter and widget manager (TreeView.h)
//
// A change made with notify on broadcasts on the widget's subject, under the protocol of
// the data interface (text: IID_ITEXTCONTROLDATA), and only when the state really changes:
//   button pressed                 kTrueStateMessage             0x602
//   box or radio on / off / mixed  kTrue/kFalse/kUnknownStateMessage 0x62B
//   drop-down selection            kListSelectionChangedMessage  0x637
//   list-box selection             kListSelectionChangedMessage  0x604
//   list-box rows added, removed   kListChangedMessage           0x604
//   text                           kTextChangedMessage           IID_ITEXTCONTROLDATA
// The subject of a notification is the widget's own; its IControlView gives the widget ID.
// "Invalidate" (redraw) arguments are accepted and change nothing in a headless host.

#include <vector>

#include "host/base/Geometry.h"
#include "host/base/HostAPI.h"
#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/text/PMString.h"

class IControlView : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ICONTROLVIEW;
    virtual WidgetID GetWidgetID() const = 0;
    virtual void SetWidgetID(const WidgetID& id) = 0;
    // The resource the view was made from (0 for a widget inside a view).
    virtual RsrcID GetRsrcID() const = 0;
    virtual void Show(bool16 doShow = kTrue) = 0;
    virtual void Hide() = 0;
    virtual bool16 IsVisible() const = 0;
    virtual void Enable(bool16 enable = kTrue, bool16 invalidate = kTrue) = 0;
    virtual void Disable(bool16 invalidate = kTrue) = 0;
    virtual bool16 IsEnabled() const = 0;
    virtual PMRect GetFrame() const = 0;
    virtual void SetFrame(const PMRect& frame, bool16 invalidate = kTrue) = 0;
    virtual void Invalidate() = 0;
};

// The child widgets of a panel, a group, a cluster or a dialog.
class IPanelControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IPANELCONTROLDATA;
    virtual int32 Length() const = 0;
    // The child at the index, without a new reference; null outside the list.
    virtual IControlView* GetWidget(int32 index) const = 0;
    // The first widget with the ID at any depth below the panel, without a new reference.
    virtual IControlView* FindWidget(const WidgetID& id) const = 0;
    virtual int32 GetIndex(const IControlView* child) const = 0;
    // Adds the child (the panel holds a reference) and makes the panel its parent.
    virtual void AddWidget(IControlView* child, int32 at = -1) = 0;
    virtual void RemoveWidget(int32 index) = 0;
};

// The widget's place in its view.
class IWidgetParent : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IWIDGETPARENT;
    // The parent boss, without a new reference; null at the top.
    virtual IPMUnknown* GetParent() const = 0;
    virtual void SetParent(IPMUnknown* parent) = 0;
    // The nearest parent (not the widget itself) that carries the interface, with a reference.
    virtual IPMUnknown* QueryParentFor(PMIID interfaceID) const = 0;
};

class ITextControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITEXTCONTROLDATA;
    // A translatable text shows its translation.
    virtual void SetString(const PMString& text, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual PMString GetString() const = 0;
};

// A number field: its text read as a number, with limits.
class ITextValue : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITEXTVALUE;
    // The value of the field's text; *isValid 0 when it is not a number or is outside the limits.
    virtual PMReal GetTextAsValue(bool16* isValid = nullptr, bool16* isBlank = nullptr) const = 0;
    virtual void SetTextFromValue(PMReal value, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual void SetLimits(PMReal minimum, PMReal maximum) = 0;
    virtual PMReal GetMinimum() const = 0;
    virtual PMReal GetMaximum() const = 0;
    // Whether the text is a number within the limits; when it is not, *error takes the
    // field's own error text.
    virtual bool16 CheckValue(PMString* error) const = 0;
    virtual void SetErrorText(const PMString& error) = 0;
};

// A button: pressing it broadcasts kTrueStateMessage; it keeps no state.
class IBooleanControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IBOOLEANCONTROLDATA;
    virtual void Select(bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual bool16 IsSelected() const = 0;
};

// Check boxes and radio buttons: 0 off, 1 mixed, 2 on. A radio button turned on turns
// the other radio buttons of its cluster off.
class ITriStateControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ITRISTATECONTROLDATA;
    enum TriState { kUnselected = 0, kUnknown = 1, kSelected = 2 };
    virtual TriState GetState() const = 0;
    virtual void SetState(TriState state, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    bool16 IsSelected() const { return GetState() == kSelected; }
    void Select(bool16 invalidate = kTrue, bool16 notify = kTrue) { SetState(kSelected, invalidate, notify); }
    void Deselect(bool16 invalidate = kTrue, bool16 notify = kTrue) { SetState(kUnselected, invalidate, notify); }
};

// The rows of a drop-down.
class IStringListControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ISTRINGLISTCONTROLDATA;
    virtual int32 Length() const = 0;
    virtual PMString GetString(int32 index) const = 0;  // empty outside the list
    // The first row equal to the text; -1 when none.
    virtual int32 GetIndex(const PMString& text) const = 0;
    // at -1 (or past the end) appends.
    virtual void AddString(const PMString& text, int32 at = -1, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual void RemoveString(int32 index, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    // Empties the rows; the drop-down then has no selection.
    virtual void Clear(bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
};

// The selected row of a drop-down.
class IDropDownListController : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IDROPDOWNLISTCONTROLLER;
    static constexpr int32 kNoSelection = -1;
    // Selects the row (kNoSelection deselects); a row outside the list is refused.
    virtual void Select(int32 index, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual int32 GetSelected() const = 0;
    void Deselect(bool16 invalidate = kTrue, bool16 notify = kTrue) { Select(kNoSelection, invalidate, notify); }
};

// The rows of a list box: one row view (a panel made from the row resource) per row.
class IListControlData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ILISTCONTROLDATA;
    static constexpr int32 kEnd = -2;
    virtual int32 Length() const = 0;
    // The row's view, without a new reference; null outside the list.
    virtual IControlView* GetRow(int32 index) const = 0;
    // Adds the row (the list holds a reference) at the position; kEnd appends.
    virtual void Add(IControlView* row, int32 at = kEnd, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual void Remove(int32 index, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual void Clear(bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
};

// The selection of a list box (several rows may be selected).
class IListBoxController : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ILISTBOXCONTROLLER;
    // The first selected row; -1 when none.
    virtual int32 GetSelected() const = 0;
    virtual bool16 IsSelected(int32 index) const = 0;
    virtual void Select(int32 index, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual void Deselect(int32 index, bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    virtual void DeselectAll(bool16 invalidate = kTrue, bool16 notify = kTrue) = 0;
    // Brings the display up to date after its rows changed (nothing to do headless).
    virtual void Refresh() = 0;
    // The list data tells the selection that count rows were added (count > 0) or removed at.
    virtual void RowsChanged(int32 at, int32 count) = 0;
};

// The list box's row resource.
class IListBoxAttributes : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_ILISTBOXATTRIBUTES;
    virtual RsrcID GetRowResourceID() const = 0;
    virtual void SetRowResourceID(const RsrcID& id) = 0;
};

namespace host::ui {
// The host's widget class of the widget: its own class, or for a plug-in's class derived from
// a widget class, that class (kInvalidClass for none).
HOST_API ClassID WidgetClassOf(const IPMUnknown* widget);
// The widget ID of a notification's subject (or of any interface of a widget); 0 for none.
HOST_API WidgetID WidgetIDOf(const IPMUnknown* widget);
// The widget with the ID at any depth below (or being) the view; no new reference.
HOST_API IControlView* FindWidget(const IPMUnknown* view, const WidgetID& id);
}  // namespace host::ui
