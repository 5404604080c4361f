/*
 * Builds dialogs and panels from view resources, carries each dialog from opening through its
 * answer to its close, and registers the classes involved. DialogMgr creates the dialog's boss and
 * fills it through BuildWidget, which recurses into child widgets and referenced views.
 * Dialog::Open then initializes the controllers, attaches the observers and, for a movable modal
 * dialog, runs the loop that gets it answered. OK arrives at CDialogObserver::Update, which has
 * ConfirmDialog validate, apply and close; Cancel closes without applying. Dialogs that are open
 * share gOpenDialogs, and a close requested during a notification waits until the outermost
 * notification ends.
 */
#include "host/ui/Dialogs.h"

#include <algorithm>

#include "host/app/Alerts.h"
#include "host/document/DocUtils.h"
#include "host/objmodel/DataBase.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "host/ui/Actions.h"
#include "host/ui/CustomViews.h"
#include "host/ui/DialogCreators.h"
#include "host/ui/DialogDriver.h"
#include "host/ui/PreferencesDialog.h"
#include "host/ui/TreeView.h"
#include "host/ui/UIInternal.h"
#include "host/ui/ViewResources.h"

namespace {

using namespace host;
using namespace host::ui;

std::vector<IDialog*> gOpenDialogs;  // innermost last; each open dialog holds a reference to itself
std::vector<uint32> gBuilding;       // the views being made, outermost first: a view never holds itself

// The default class for a kind. BuildWidget starts from it and lets a class ID in the resource
// replace it.
ClassID WidgetClass(WidgetKind kind)
{
    switch (kind) {
    case WidgetKind::kStaticText: return kStaticTextWidgetBoss;
    case WidgetKind::kButton: return kButtonWidgetBoss;
    case WidgetKind::kCheckBox: return kCheckBoxWidgetBoss;
    case WidgetKind::kRadioButton: return kRadioButtonWidgetBoss;
    case WidgetKind::kCluster: return kClusterPanelWidgetBoss;
    case WidgetKind::kTextField: return kTextEditWidgetBoss;
    case WidgetKind::kNumberField: return kIntEditWidgetBoss;
    case WidgetKind::kDropDown: return kDropDownListWidgetBoss;
    case WidgetKind::kListBox: return kListBoxWidgetBoss;
    case WidgetKind::kGroup: return kGroupPanelWidgetBoss;
    case WidgetKind::kPanel: return kPanelBoss;
    case WidgetKind::kTreeView: return kTreeViewWidgetBoss;
    case WidgetKind::kCustom: return kCustomViewWidgetBoss;
    }
    return kInvalidClass;
}

PMString ResourceText(const std::string& text, bool translate)
{
    return PMString(text.c_str(), translate ? PMString::kTranslateDuringCall : PMString::kDontTranslateDuringCall);
}

// Declared ahead because the recursion is mutual: BuildWidget fills a widget through these two,
// and both call BuildWidget for what they add.
void AddChildren(IPMUnknown* parent, const std::vector<WidgetDef>& widgets, uint32 plugin, int depth);
void AddPanels(IPMUnknown* parent, const std::vector<uint32>& panels, uint32 plugin, int depth);

// One widget with its children; null when its class cannot be made.
IControlView* BuildWidget(const WidgetDef& def, uint32 plugin, int depth)
{
    ClassID cls = WidgetClass(def.kind);
    const ViewDef* nested = nullptr;
    if (def.kind == WidgetKind::kPanel) {
        if (def.resource) nested = FindView(plugin, def.resource);
        // For a panel the more specific class wins: the widget's own class ID, then that of the
        // view it refers to, then kPanelBoss. Other kinds have just their own class ID and the
        // default.
        if (nested && nested->classID) cls = ClassID(nested->classID);
        if (def.classID) cls = ClassID(def.classID);
    }
    if (def.kind != WidgetKind::kPanel && def.classID) cls = ClassID(def.classID);
    IControlView* view = static_cast<IControlView*>(GetObjectModelInstance()->CreateObject(cls, IID_ICONTROLVIEW));
    if (!view) return nullptr;
    // A widget without an ID takes that of the view it shows: with def.id 0 and a nested widget ID
    // of 0x120, it is found as 0x120.
    view->SetWidgetID(WidgetID(def.id ? def.id : nested ? nested->widget : 0));
    view->SetFrame(def.frame, kFalse);
    view->Show(def.visible ? kTrue : kFalse);
    view->Enable(def.enabled ? kTrue : kFalse, kFalse);
    // Here and below the kFalse arguments switch off invalidation and notification, so filling in
    // resource values does not look like a user's change. An empty resource text leaves the text
    // the class starts with.
    if (InterfacePtr<ITextControlData> text(view, IID_ITEXTCONTROLDATA); text && !def.text.empty())
        text->SetString(ResourceText(def.text, def.translate), kFalse, kFalse);
    if (InterfacePtr<ITriStateControlData> tri(view, IID_ITRISTATECONTROLDATA); tri)
        tri->SetState(ITriStateControlData::TriState(def.state), kFalse, kFalse);
    // The rows go in before the selection, since def.selected is an index into them.
    if (InterfacePtr<IStringListControlData> rows(view, IID_ISTRINGLISTCONTROLDATA); rows) {
        for (const auto& item : def.items) rows->AddString(ResourceText(item, def.translate), -1, kFalse, kFalse);
        InterfacePtr<IDropDownListController> dd(view, IID_IDROPDOWNLISTCONTROLLER);
        if (dd) dd->Select(def.selected, kFalse, kFalse);
    }
    if (InterfacePtr<ITextValue> value(view, IID_ITEXTVALUE); value) {
        if (def.hasLimits) value->SetLimits(def.minimum, def.maximum);
        if (!def.error.empty()) value->SetErrorText(ResourceText(def.error, def.translate));
    }
    if (InterfacePtr<IListBoxAttributes> attrs(view, IID_ILISTBOXATTRIBUTES); attrs)
        attrs->SetRowResourceID(RsrcID(def.rowResource));
    // Stops views that refer to each other. If view 10 holds a panel for view 20 and that holds a
    // panel for view 10, gBuilding is {10, 20} at the inner panel, so it is created but not filled
    // from the view again. The depth limit bounds long chains without a repeat.
    if (nested && depth < 16 && std::find(gBuilding.begin(), gBuilding.end(), nested->id) == gBuilding.end()) {
        SetViewResourceID(view, RsrcID(nested->id));
        gBuilding.push_back(nested->id);
        AddChildren(view, nested->widgets, plugin, depth + 1);
        AddPanels(view, nested->panels, plugin, depth + 1);
        // Must match the push above: an ID left behind would keep that view from being filled
        // wherever it is used later.
        gBuilding.pop_back();
    }
    // The widget's own children and panels are added after those of the nested view, which fixes
    // the layout order that validation and panel collection later follow.
    AddChildren(view, def.children, plugin, depth + 1);
    AddPanels(view, def.panels, plugin, depth + 1);
    if (def.panelList && depth < 16) AddListedPanels(InterfacePtr<IPanelControlData>(view, IID_IPANELCONTROLDATA), plugin, def.panelList);
    return view;
}

// Child panels made from the view resources, in order (a panel switcher's panels).
void AddPanels(IPMUnknown* parent, const std::vector<uint32>& panels, uint32 plugin, int depth)
{
    InterfacePtr<IPanelControlData> panel(parent, IID_IPANELCONTROLDATA);
    if (!panel || depth >= 16) return;
    for (uint32 id : panels) {
        // An ID with no view resource is skipped, so the switcher can end up with fewer panels
        // than the list names, and positions shift: for {5, 6, 7} without a view 6, view 7 becomes
        // the second panel.
        if (!FindView(plugin, id)) continue;
        WidgetDef def;
        def.kind = WidgetKind::kPanel;
        def.resource = id;
        def.frame = FindView(plugin, id)->frame;
        InterfacePtr<IControlView> child(BuildWidget(def, plugin, depth));
        if (child) panel->AddWidget(child);
    }
}

// Needs no depth test of its own: child definitions nest only as deep as the resource itself, and
// references to other views are cut off in BuildWidget and AddPanels.
void AddChildren(IPMUnknown* parent, const std::vector<WidgetDef>& widgets, uint32 plugin, int depth)
{
    InterfacePtr<IPanelControlData> panel(parent, IID_IPANELCONTROLDATA);
    if (!panel) return;
    for (const auto& w : widgets) {
        InterfacePtr<IControlView> child(BuildWidget(w, plugin, depth));
        if (child) panel->AddWidget(child);
    }
}

// The dialog and every panel inside it with a controller or observer of its own, outer first.
void CollectPanels(IPMUnknown* view, std::vector<IPMUnknown*>& out)
{
    InterfacePtr<IPanelControlData> panel(view, IID_IPANELCONTROLDATA);
    for (int32 i = 0; panel && i < panel->Length(); ++i) {
        IControlView* child = panel->GetWidget(i);
        InterfacePtr<IDialogController> c(child, IID_IDIALOGCONTROLLER);
        InterfacePtr<IObserver> o(child, IID_IOBSERVER);
        // Pushed before descending, which gives the outer-first order. A plain panel is not listed
        // itself, but its children are still searched.
        if (c || o) out.push_back(child);
        // The rows of a tree view are attached and detached by the tree.
        if (!InterfacePtr<ITreeViewMgr>(child, IID_ITREEVIEWMGR)) CollectPanels(child, out);
    }
}

std::vector<IPMUnknown*> PanelsOf(IPMUnknown* dialogBoss)
{
    // The dialog comes first whether or not it has a controller or observer, so callers query each
    // entry for the interface they need. The entries hold no references; use the list at once and
    // do not store it.
    std::vector<IPMUnknown*> all{dialogBoss};
    CollectPanels(dialogBoss, all);
    return all;
}

// A dialog goes through one cycle, from created to open to closed, and cannot be reopened. fOpen
// and fClosed record the stage, and fNotifying with fClosePending delays the close while observers
// are being called.
class Dialog : public CPMUnknown<IDialog> {
public:
    using CPMUnknown<IDialog>::CPMUnknown;

    // The object model creates the implementation without these values, so DialogMgr passes them
    // in here before handing the dialog out.
    void Setup(const RsrcSpec& spec, DialogType type, const PMString& title, WidgetID defaultButton)
    {
        fSpec = spec;
        fType = type;
        fTitle = title;
        fDefault = defaultButton;
    }
    WidgetID DefaultButton() const { return fDefault; }

    void Open() override
    {
        // A second Open does nothing, both while the dialog is open and after it has closed.
        if (fOpen || fClosed) return;
        fOpen = true;
        AddRef();  // released when the dialog closes
        gOpenDialogs.push_back(this);
        // Gives the dialog a UID in the UI database for as long as it is open; DoClose deletes it
        // again.
        fUID = GetUIDataBase()->Adopt(GetBoss());
        Utils<ILayoutUtils> layout;
        // The front document is taken once, at opening. Controllers get this same context when
        // they initialize, validate, apply and close, even if another document comes to the front
        // meanwhile.
        fContext = IActiveContext(layout ? layout->GetFrontDocument() : UIDRef());
        const auto panels = PanelsOf(GetBoss());
        // All controllers fill their fields before any observer is attached by the next loop, so
        // an observer that attaches in AutoAttach does not react to the initial values.
        for (IPMUnknown* p : panels)
            if (InterfacePtr<IDialogController> c(p, IID_IDIALOGCONTROLLER); c) c->InitializeDialogFields(&fContext);
        for (IPMUnknown* p : panels)
            if (InterfacePtr<IObserver> o(p, IID_IOBSERVER); o) o->AutoAttach();
        // For a movable modal dialog the answer is given inside Open, so the caller continues
        // after the loop. Other types stay open until WaitForDialog or AnswerOpenDialogs gets to
        // them.
        if (fType == kMovableModal) RunLoop();
    }

    void WaitForDialog() override
    {
        if (fOpen) RunLoop();
    }

    void Close() override
    {
        if (!fOpen) return;
        // An observer often asks for the close while its own notification is still running.
        // Closing at once would detach observers and release the dialog under the code that is
        // calling them, so the request is only noted.
        if (fNotifying > 0) {
            fClosePending = true;
            return;
        }
        DoClose();
    }

    bool16 IsOpen() const override { return fOpen; }
    DialogType GetDialogType() const override { return fType; }
    IControlView* GetDialogPanel() const override
    {
        InterfacePtr<IControlView> view(this, IID_ICONTROLVIEW);
        return view.get();  // the boss is alive as long as this implementation
    }
    const RsrcSpec& GetResourceSpec() const override { return fSpec; }
    void SetTitle(const PMString& title) override { fTitle = title; }
    PMString GetTitle() const override { return fTitle; }
    WidgetID GetFocus() const override { return fFocus; }
    void SetFocus(const WidgetID& widget) override { fFocus = widget; }
    const IActiveContext* GetContext() const override { return &fContext; }
    void BeginNotify() override { ++fNotifying; }
    void SetConfirmed() { fConfirmed = true; }
    bool IsConfirmed() const { return fConfirmed; }
    void EndNotify() override
    {
        // Only the outermost EndNotify closes. With two nested BeginNotify calls and a Close
        // inside, the first EndNotify brings the count to 1 and does nothing; the second brings it
        // to 0 and runs DoClose.
        if (--fNotifying == 0 && fClosePending && fOpen) {
            fClosePending = false;
            DoClose();
        }
    }

private:
    // The host's modal loop: the driver answers the dialog; a dialog it leaves open is
    // closed as with the window's close control.
    void RunLoop()
    {
        // The answer usually closes the dialog, and DoClose then drops the dialog's own reference.
        // This one keeps the object alive for the fOpen tests below.
        InterfacePtr<IDialog> keep(this, IID_IDIALOG);
        if (!fAnswered) {
            // Set before the answerer runs, so a WaitForDialog called from inside the answer does
            // not ask for a second one but goes straight on to closing.
            fAnswered = true;
            AnswerDialog(this);
        }
        if (fOpen) DialogView(this).CloseBox();
        // Catches a dialog whose Cancel button was pressed by CloseBox but did not lead to a
        // close.
        if (fOpen) Close();
    }

    void DoClose()
    {
        // The flags change before any callback runs, so a controller or observer that calls Close
        // again from here returns at once instead of closing twice.
        fOpen = false;
        fClosed = true;
        // Collected afresh, because panels may have been added or removed since Open.
        const auto panels = PanelsOf(GetBoss());
        // Whatever closes the dialog without SetConfirmed counts as a cancel. Every controller
        // hears of the cancel before the first one gets ClosingDialog.
        if (!fConfirmed)
            for (IPMUnknown* p : panels)
                if (InterfacePtr<IDialogController> c(p, IID_IDIALOGCONTROLLER); c) c->CancelDialogFields(&fContext);
        for (IPMUnknown* p : panels)
            if (InterfacePtr<IDialogController> c(p, IID_IDIALOGCONTROLLER); c) c->ClosingDialog(&fContext);
        // Observers detach inner first, the reverse of the order in which Open attached them.
        for (auto it = panels.rbegin(); it != panels.rend(); ++it)
            if (InterfacePtr<IObserver> o(*it, IID_IOBSERVER); o) o->AutoDetach();
        gOpenDialogs.erase(std::remove(gOpenDialogs.begin(), gOpenDialogs.end(), this), gOpenDialogs.end());
        // Holds the object through the rest of the function: fUID is still written after the
        // database entry is deleted, and Release gives up the reference taken in Open.
        InterfacePtr<IDialog> keep(this, IID_IDIALOG);
        if (fUID.IsValid()) GetUIDataBase()->DeleteUID(fUID);
        fUID = UID();
        Release();  // the open dialog's own reference
    }

    RsrcSpec fSpec;
    DialogType fType = kMovableModal;
    PMString fTitle;
    WidgetID fDefault;
    WidgetID fFocus;
    IActiveContext fContext;
    bool fOpen = false;
    bool fClosed = false;
    bool fAnswered = false;
    bool fClosePending = false;
    // Has to be set before the close; DoClose reads it to decide whether controllers get
    // CancelDialogFields.
    bool fConfirmed = false;
    int32 fNotifying = 0;
    UID fUID;
};

class DialogMgr : public CPMUnknown<IDialogMgr> {
public:
    using CPMUnknown<IDialogMgr>::CPMUnknown;
    IDialog* CreateNewDialog(const RsrcSpec& spec, IDialog::DialogType type) override
    {
        // Yields null when the view is unknown, is not marked as a dialog, or its class cannot
        // supply both IDialog and a control view. Otherwise the caller owns the returned
        // reference.
        const ViewDef* view = FindView(spec.GetPluginID().Get(), spec.GetResourceID().Get());
        if (!view || !view->dialog) return nullptr;
        const ClassID cls = view->classID ? ClassID(view->classID) : kDialogBoss;
        IDialog* dialog = static_cast<IDialog*>(GetObjectModelInstance()->CreateObject(cls, IID_IDIALOG));
        if (!dialog) return nullptr;
        InterfacePtr<IControlView> panel(dialog, IID_ICONTROLVIEW);
        if (!panel) {
            dialog->Release();
            return nullptr;
        }
        // The cast is unchecked here and wherever else this code turns an IDialog into a Dialog. A
        // dialog view with its own class ID must therefore name a class whose IDialog is
        // kDialogImpl.
        static_cast<Dialog*>(dialog)->Setup(spec, type, ResourceText(view->title, true), WidgetID(view->defaultButton));
        panel->SetFrame(view->frame, kFalse);
        SetViewResourceID(panel, RsrcID(view->id));
        // The dialog's own view counts as being built, so a panel inside it that refers back to
        // the same view is not filled with it again.
        gBuilding.push_back(view->id);
        AddChildren(dialog, view->widgets, view->plugin, 0);
        AddPanels(dialog, view->panels, view->plugin, 0);
        gBuilding.pop_back();
        return dialog;
    }
    // Returned by value, so a caller can close dialogs while going through the list.
    std::vector<IDialog*> GetOpenDialogs() const override { return gOpenDialogs; }
};

class Application : public CPMUnknown<IApplication> {
public:
    using CPMUnknown<IApplication>::CPMUnknown;
    IDialogMgr* QueryDialogMgr() const override
    {
        // Works because RegisterUIClasses puts the application and the dialog manager on the same
        // boss, kSessionBoss. The caller owns the reference.
        return static_cast<IDialogMgr*>(QueryInterface(IID_IDIALOGMGR));
    }
};

// Runs every controller's validation; on success every apply step, then closes.
void ConfirmDialog(IDialog* dialog)
{
    if (!dialog || !dialog->IsOpen()) return;
    const auto panels = PanelsOf(dialog->GetDialogPanel());
    IActiveContext* context = const_cast<IActiveContext*>(dialog->GetContext());
    for (IPMUnknown* p : panels) {
        InterfacePtr<IDialogController> c(p, IID_IDIALOGCONTROLLER);
        if (!c) continue;
        // All controllers validate before any applies. The first failure puts the focus on the
        // widget it names and leaves the dialog open with nothing applied, ready for another try.
        const WidgetID failed = c->ValidateDialogFields(context);
        if (failed != kInvalidWidgetID) {
            dialog->SetFocus(failed);
            return;
        }
    }
    // Marked before the apply steps, so a controller that closes the dialog while applying does
    // not cause a cancel.
    static_cast<Dialog*>(dialog)->SetConfirmed();
    for (IPMUnknown* p : panels)
        if (InterfacePtr<IDialogController> c(p, IID_IDIALOGCONTROLLER); c)
            c->ApplyDialogFields(context, kOKButtonWidgetID);
    // Within a notification this only records the request; the close then happens in EndNotify.
    dialog->Close();
}

}  // namespace

// ---------------------------------------------------------------------------------------
// CDialogController

namespace {
template <class I>
InterfacePtr<I> WidgetData(const CDialogController* c, IPanelControlData* panel, const WidgetID& widget, PMIID iid)
{
    // A null panel means the controller's own. If the panel, the widget or the interface is absent
    // the result is empty, which makes the setters below do nothing and the getters return their
    // defaults.
    IPanelControlData* p = panel ? panel : c->GetPanelControlData();
    IControlView* view = p ? p->FindWidget(widget) : nullptr;
    return InterfacePtr<I>(view, iid);
}
}  // namespace

IPanelControlData* CDialogController::GetPanelControlData() const
{
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    return panel.get();  // an interface of this controller's own boss
}

WidgetID CDialogController::ValidateDialogFields(IActiveContext*)
{
    // Number fields with limits that the user can reach must hold a value within them.
    std::vector<IControlView*> fields;
    // The lambda receives itself as an argument because it cannot name itself in order to recurse.
    // A hidden or disabled widget is skipped together with everything inside it.
    auto walk = [&](auto&& self, IPanelControlData* panel) -> void {
        for (int32 i = 0; panel && i < panel->Length(); ++i) {
            IControlView* w = panel->GetWidget(i);
            if (!w->IsVisible() || !w->IsEnabled()) continue;
            if (InterfacePtr<ITextValue> v(w, IID_ITEXTVALUE); v) fields.push_back(w);
            InterfacePtr<IPanelControlData> sub(w, IID_IPANELCONTROLDATA);
            // A panel with its own controller is left out, since ConfirmDialog asks that
            // controller separately; descending here would check its fields twice and could show
            // the same alert from two controllers.
            if (sub && !InterfacePtr<IDialogController>(w, IID_IDIALOGCONTROLLER)) self(self, sub.get());
        }
    };
    walk(walk, GetPanelControlData());
    for (IControlView* f : fields) {
        InterfacePtr<ITextValue> v(f, IID_ITEXTVALUE);
        PMString error;
        if (!v->CheckValue(&error)) {
            // Only the first bad field in layout order is reported. With fields A, B and C where B
            // and C are out of range, the user sees B's error and B's ID is returned for the
            // focus.
            CAlert::ErrorAlert(error);
            return f->GetWidgetID();
        }
    }
    return kInvalidWidgetID;
}

void CDialogController::SetTextControlData(const WidgetID& widget, const PMString& text, IPanelControlData* panel,
                                           bool16 invalidate, bool16 notify)
{
    if (auto d = WidgetData<ITextControlData>(this, panel, widget, IID_ITEXTCONTROLDATA)) d->SetString(text, invalidate, notify);
}

PMString CDialogController::GetTextControlData(const WidgetID& widget, IPanelControlData* panel)
{
    auto d = WidgetData<ITextControlData>(this, panel, widget, IID_ITEXTCONTROLDATA);
    return d ? d->GetString() : PMString();
}

void CDialogController::SetTriStateControlData(const WidgetID& widget, bool16 selected, IPanelControlData* panel,
                                               bool16 invalidate, bool16 notify)
{
    SetTriStateControlData(widget, selected ? ITriStateControlData::kSelected : ITriStateControlData::kUnselected, panel,
                           invalidate, notify);
}

void CDialogController::SetTriStateControlData(const WidgetID& widget, ITriStateControlData::TriState state,
                                               IPanelControlData* panel, bool16 invalidate, bool16 notify)
{
    if (auto d = WidgetData<ITriStateControlData>(this, panel, widget, IID_ITRISTATECONTROLDATA))
        d->SetState(state, invalidate, notify);
}

ITriStateControlData::TriState CDialogController::GetTriStateControlData(const WidgetID& widget,
                                                                        IPanelControlData* panel)
{
    auto d = WidgetData<ITriStateControlData>(this, panel, widget, IID_ITRISTATECONTROLDATA);
    // A missing widget reads as unselected, so this cannot tell the two apart.
    return d ? d->GetState() : ITriStateControlData::kUnselected;
}

void CDialogController::SetClusterControlData(const WidgetID& cluster, const WidgetID& selected,
                                              IPanelControlData* panel, bool16 invalidate, bool16 notify)
{
    auto c = WidgetData<IPanelControlData>(this, panel, cluster, IID_IPANELCONTROLDATA);
    // The radio button is looked up inside the cluster, so an ID from elsewhere in the dialog
    // selects nothing.
    IControlView* radio = c ? c->FindWidget(selected) : nullptr;
    InterfacePtr<ITriStateControlData> d(radio, IID_ITRISTATECONTROLDATA);
    if (d) d->Select(invalidate, notify);
}

WidgetID CDialogController::GetClusterControlData(const WidgetID& cluster, IPanelControlData* panel)
{
    auto c = WidgetData<IPanelControlData>(this, panel, cluster, IID_IPANELCONTROLDATA);
    // Looks at the cluster's direct children and returns the first selected one; no selection and
    // a missing cluster both give kInvalidWidgetID.
    for (int32 i = 0; c && i < c->Length(); ++i) {
        InterfacePtr<ITriStateControlData> d(c->GetWidget(i), IID_ITRISTATECONTROLDATA);
        if (d && d->IsSelected()) return c->GetWidget(i)->GetWidgetID();
    }
    return kInvalidWidgetID;
}

void CDialogController::SetTextValue(const WidgetID& widget, PMReal value, IPanelControlData* panel,
                                     bool16 invalidate, bool16 notify)
{
    if (auto d = WidgetData<ITextValue>(this, panel, widget, IID_ITEXTVALUE)) d->SetTextFromValue(value, invalidate, notify);
}

PMReal CDialogController::GetTextValue(const WidgetID& widget, bool16* isValid, bool16* isBlank,
                                       IPanelControlData* panel)
{
    auto d = WidgetData<ITextValue>(this, panel, widget, IID_ITEXTVALUE);
    if (d) return d->GetTextAsValue(isValid, isBlank);
    // A missing field reports 0.0 as not valid and blank. Callers that must tell this from a typed
    // 0 have to pass the flags, either of which may be null here.
    if (isValid) *isValid = kFalse;
    if (isBlank) *isBlank = kTrue;
    return 0.0;
}

void CDialogController::SetTextValueLimits(const WidgetID& widget, PMReal minimum, PMReal maximum,
                                           IPanelControlData* panel)
{
    if (auto d = WidgetData<ITextValue>(this, panel, widget, IID_ITEXTVALUE)) d->SetLimits(minimum, maximum);
}

void CDialogController::SelectDialogWidget(const WidgetID& widget)
{
    if (IDialog* dialog = DialogOf(this)) dialog->SetFocus(widget);
}

// ---------------------------------------------------------------------------------------
// CDialogObserver

IPanelControlData* CDialogObserver::GetPanelControlData() const
{
    InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
    return panel.get();
}

IDialog* CDialogObserver::GetDialog() const { return DialogOf(this); }

void CDialogObserver::AttachToWidget(const WidgetID& widget, PMIID protocol, IPanelControlData* panel)
{
    IPanelControlData* p = panel ? panel : GetPanelControlData();
    // A widget that is not in the panel is passed over silently, which lets AutoAttach name OK and
    // Cancel even for a panel that has neither.
    InterfacePtr<ISubject> subject(p ? p->FindWidget(widget) : nullptr, IID_ISUBJECT);
    if (subject) subject->AttachObserver(this, protocol);
}

void CDialogObserver::DetachFromWidget(const WidgetID& widget, PMIID protocol, IPanelControlData* panel)
{
    IPanelControlData* p = panel ? panel : GetPanelControlData();
    InterfacePtr<ISubject> subject(p ? p->FindWidget(widget) : nullptr, IID_ISUBJECT);
    if (subject) subject->DetachObserver(this, protocol);
}

// Each attachment here has its counterpart in AutoDetach with the same widget and protocol; keep
// the two in step.
void CDialogObserver::AutoAttach()
{
    AttachToWidget(kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
    AttachToWidget(kCancelButton_WidgetID, IID_IBOOLEANCONTROLDATA);
}

void CDialogObserver::AutoDetach()
{
    DetachFromWidget(kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA);
    DetachFromWidget(kCancelButton_WidgetID, IID_IBOOLEANCONTROLDATA);
}

void CDialogObserver::Update(ClassID theChange, ISubject* subject, PMIID protocol, void*)
{
    // Only a button going to its true state counts; other changes and protocols the observer is
    // attached to are ignored here.
    if (theChange != kTrueStateMessage || protocol != IID_IBOOLEANCONTROLDATA) return;
    const WidgetID widget = WidgetIDOf(subject);
    IDialog* dialog = GetDialog();
    if (!dialog) return;
    if (widget == kOKButtonWidgetID)
        ConfirmDialog(dialog);
    else if (widget == kCancelButton_WidgetID)
        dialog->Close();
}

void CDialogObserver::CloseDialog(bool16 applyFields)
{
    IDialog* dialog = GetDialog();
    if (!dialog) return;
    // Applies without calling ValidateDialogFields, unlike the OK button. Without applyFields the
    // dialog is not marked confirmed, so its controllers get CancelDialogFields.
    if (applyFields) {
        static_cast<Dialog*>(dialog)->SetConfirmed();
        IActiveContext* context = const_cast<IActiveContext*>(dialog->GetContext());
        for (IPMUnknown* p : PanelsOf(dialog->GetDialogPanel()))
            if (InterfacePtr<IDialogController> c(p, IID_IDIALOGCONTROLLER); c)
                c->ApplyDialogFields(context, kOKButtonWidgetID);
    }
    dialog->Close();
}

// ---------------------------------------------------------------------------------------

IControlView* CreateObject(IDataBase*, const RsrcSpec& spec, PMIID interfaceID)
{
    const ViewDef* view = FindView(spec.GetPluginID().Get(), spec.GetResourceID().Get());
    if (!view) return nullptr;
    // The view is wrapped in a panel definition, so BuildWidget chooses its class and fills it
    // just as it does for a panel nested in a dialog.
    WidgetDef def;
    def.kind = WidgetKind::kPanel;
    def.resource = view->id;
    def.frame = view->frame;
    InterfacePtr<IControlView> made(BuildWidget(def, view->plugin, 0));
    if (!made) return nullptr;
    // The caller gets the reference from this query, while the one held by made is dropped on
    // return. The result is typed IControlView whatever interfaceID asks for, so the caller has to
    // cast it to the requested interface.
    return static_cast<IControlView*>(made->QueryInterface(interfaceID));
}

namespace host::ui {

IDataBase* GetUIDataBase()
{
    static IDataBase* db = new IDataBase("ui");  // lives for the process: dialogs close before it could go
    return db;
}

IDialog* DialogOf(const IPMUnknown* widget)
{
    if (!widget) return nullptr;
    // The dialog's own controller and observer sit on the dialog boss, so it is asked directly
    // before the parents are searched. The returned pointer carries no reference for the caller to
    // release.
    if (InterfacePtr<IDialog> self(widget, IID_IDIALOG); self) return self.get();
    InterfacePtr<IWidgetParent> wp(widget, IID_IWIDGETPARENT);
    InterfacePtr<IDialog> dialog(wp ? static_cast<IDialog*>(wp->QueryParentFor(IID_IDIALOG)) : nullptr);
    return dialog.get();  // the dialog owns the widget, so it outlives this call's caller's use
}

bool WasConfirmed(IDialog* dialog) { return dialog && static_cast<Dialog*>(dialog)->IsConfirmed(); }

WidgetID DefaultButtonOf(IDialog* dialog)
{
    return dialog ? static_cast<Dialog*>(dialog)->DefaultButton() : kInvalidWidgetID;
}

void RegisterUIClasses(IObjectModel* om)
{
    using namespace impl_registration;
    RegisterWidgetClasses(om);
    om->RegisterImplementation(kHostPluginID, kApplicationImpl, Create<Application>, Destroy, Size<Application>,
                               nullptr, nullptr, nullptr);
    om->RegisterImplementation(kHostPluginID, kDialogMgrImpl, Create<DialogMgr>, Destroy, Size<DialogMgr>, nullptr,
                               nullptr, nullptr);
    om->RegisterImplementation(kHostPluginID, kDialogImpl, Create<Dialog>, Destroy, Size<Dialog>, nullptr, nullptr,
                               nullptr);
    om->RegisterImplementation(kHostPluginID, kDialogControllerImpl, Create<CDialogController>, Destroy,
                               Size<CDialogController>, nullptr, nullptr, nullptr);
    om->RegisterImplementation(kHostPluginID, kDialogObserverImpl, Create<CDialogObserver>, Destroy,
                               Size<CDialogObserver>, nullptr, nullptr, nullptr);
    // The default dialog class carries the stock controller and observer, so a dialog resource
    // without a class ID of its own already validates its number fields and reacts to OK and
    // Cancel.
    om->RegisterClass({kDialogBoss, kInvalidClass, "kDialogBoss", kHostPluginID,
                       {{IID_IDIALOG, kDialogImpl},
                        {IID_ICONTROLVIEW, kControlViewImpl},
                        {IID_ISUBJECT, kSubjectImpl},
                        {IID_IWIDGETPARENT, kWidgetParentImpl},
                        {IID_IPANELCONTROLDATA, kPanelControlDataImpl},
                        {IID_ISELECTABLEDIALOGSWITCHER, kPanelSwitcherImpl},
                        {IID_IDIALOGCONTROLLER, kDialogControllerImpl},
                        {IID_IOBSERVER, kDialogObserverImpl}},
                       {}});
    RegisterActionManager(om);
    RegisterPreferencesDialog(om);
    // The dialog manager has to share the boss with the application, because
    // Application::QueryDialogMgr finds it by a query on itself.
    om->AddIn(kSessionBoss,
              {{IID_IAPPLICATION, kApplicationImpl},
               {IID_IDIALOGMGR, kDialogMgrImpl},
               {IID_IACTIONMANAGER, kActionManagerImpl}},
              kHostPluginID);
}

int32 AnswerOpenDialogs()
{
    int32 answered = 0;
    // Each pass answers and closes one dialog; answers that keep opening dialogs stop at a bound.
    for (int32 pass = 0; pass < 10000 && !gOpenDialogs.empty(); ++pass) {
        // Oldest first, and held by a reference because the dialog gives up its own while closing.
        // With A and B open, the first pass handles A, the second B, and the result is 2.
        InterfacePtr<IDialog> oldest(gOpenDialogs.front(), IID_IDIALOG);
        oldest->WaitForDialog();
        ++answered;
        // A dialog in the middle of a notification only defers its close. It would stay at the
        // front and be picked on every pass, so the loop ends; it has already been counted.
        if (oldest->IsOpen()) break;  // a close that could not run
    }
    return answered;
}

void ResetUIState()
{
    // Closes the newest first, while the views and actions are still registered for controllers
    // that use them on closing.
    while (!gOpenDialogs.empty()) {
        IDialog* d = gOpenDialogs.back();
        d->Close();
        // After Close the pointer is only compared, not followed, since the dialog may be gone.
        // Removing the entry keeps the loop from running forever on a deferred close.
        if (!gOpenDialogs.empty() && gOpenDialogs.back() == d) gOpenDialogs.pop_back();  // a close that could not run
    }
    ClearViews();
    ClearActions();
    DialogDriver::Clear();
}

}  // namespace host::ui
