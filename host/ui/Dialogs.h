#pragma once

// Dialogs of the headless host.
//
// A dialog is made from a view resource of a plug-in (the "dialogs" section of its
// resource definitions, docs/resources.md) by the application's dialog manager:
//
//   InterfacePtr<IApplication> app(GetExecutionContextSession(), UseDefaultIID());
//   InterfacePtr<IDialogMgr> mgr(app, UseDefaultIID());
//   RsrcSpec spec(WLocaleSetting::GetLocale(), kMyPluginID, host::kViewRsrcType, RsrcID(5002), kTrue);
//   InterfacePtr<IDialog> dialog(mgr->CreateNewDialog(spec, IDialog::kMovableModal));
//   dialog->Open();          // modal: returns when the dialog has closed
//
// The dialog's boss is the class its resource names (a plug-in class whose parent is
// kDialogBoss); it is also the dialog's panel (IPanelControlData holds the widgets) and
// carries the dialog's controller (IDialogController, a CDialogController) and observer
// (IObserver, a CDialogObserver). Opening runs, for the dialog and then for each panel
// inside it that has its own controller or observer: InitializeDialogFields, then
// AutoAttach. OK (widget 0x602) runs ValidateDialogFields of every controller (the first
// answer other than 0 names the failing widget, which takes the focus, and keeps the
// dialog open), then ApplyDialogFields, then closes; Cancel (0x603) closes. Closing runs
// CancelDialogFields (unless the dialog was confirmed), ClosingDialog and AutoDetach.
// While it is open the dialog's boss has a UID in the host's UI database (GetUIDRef). A close asked for while a widget of the dialog is
// notifying its observers takes effect when that notification has returned.
//
// Nobody sits in front of the headless host: a modal dialog is answered by the dialog
// driver (host/ui/DialogDriver.h), which tests and the command-line host fill.

#include "host/app/Session.h"
#include "host/base/HostAPI.h"
#include "host/commands/Subject.h"
#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/objmodel/UIDRef.h"
#include "host/text/PMString.h"
#include "host/ui/Widgets.h"

class IDataBase;
class IObjectModel;
class IDialogMgr;

// A view resource: {locale, plug-in, type 'VIEW', resource ID, localised}.
struct HOST_API RsrcSpec {
    RsrcSpec() = default;
    RsrcSpec(const PMLocaleId& locale, const PluginID& plugin, uint32 type, const RsrcID& id, bool16 localised = kTrue)
        : fLocale(locale), fPlugin(plugin), fType(type), fID(id), fLocalised(localised) {}
    PluginID GetPluginID() const { return fPlugin; }
    RsrcID GetResourceID() const { return fID; }
    uint32 GetType() const { return fType; }

    PMLocaleId fLocale;
    PluginID fPlugin;
    uint32 fType = host::kViewRsrcType;
    RsrcID fID;
    bool16 fLocalised = kTrue;
};

// What a dialog was opened on: the front document when it opened.
class HOST_API IActiveContext {
public:
    explicit IActiveContext(const UIDRef& document = UIDRef()) : fDocument(document) {}
    UIDRef GetContextDocument() const { return fDocument; }

private:
    UIDRef fDocument;
};

class IDialog : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IDIALOG;
    enum DialogType { kModeless = 0, kMovableModal = 1 };
    // Modal: initialises, shows and returns when the dialog has closed (the driver answers
    // it). Modeless: initialises and shows; the dialog stays open.
    virtual void Open() = 0;
    // Returns when the dialog has closed; a modeless dialog still open is answered now.
    virtual void WaitForDialog() = 0;
    // Closes the dialog (deferred while one of its widgets notifies).
    virtual void Close() = 0;
    virtual bool16 IsOpen() const = 0;
    virtual DialogType GetDialogType() const = 0;
    // The dialog's panel (its own boss), without a new reference.
    virtual IControlView* GetDialogPanel() const = 0;
    virtual const RsrcSpec& GetResourceSpec() const = 0;
    virtual void SetTitle(const PMString& title) = 0;
    virtual PMString GetTitle() const = 0;
    // The widget with the keyboard focus (0 for none).
    virtual WidgetID GetFocus() const = 0;
    virtual void SetFocus(const WidgetID& widget) = 0;
    virtual const IActiveContext* GetContext() const = 0;
    // Widgets of the dialog call these around each notification they broadcast.
    virtual void BeginNotify() = 0;
    virtual void EndNotify() = 0;
};

class IDialogMgr : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IDIALOGMGR;
    // A new dialog from the resource; null when the plug-in has no such view or its class
    // cannot be made. The caller owns the reference.
    virtual IDialog* CreateNewDialog(const RsrcSpec& spec, IDialog::DialogType type) = 0;
    // The dialogs open now, innermost last (no new references).
    virtual std::vector<IDialog*> GetOpenDialogs() const = 0;
};

// The application object (here: an interface of the session).
class IApplication : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IAPPLICATION;
    // The dialog manager with a reference for the caller.
    virtual IDialogMgr* QueryDialogMgr() const = 0;
};

// A view (panel, list-box row) from a resource, as a control view; null when there is none.
// The database is where a host with persistent views would keep it; views here are transient.
HOST_API IControlView* CreateObject(IDataBase* db, const RsrcSpec& spec, PMIID interfaceID);

class IDialogController : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IDIALOGCONTROLLER;
    virtual void InitializeDialogFields(IActiveContext* context) = 0;
    // 0 when the fields are valid, else the widget that failed.
    virtual WidgetID ValidateDialogFields(IActiveContext* context) = 0;
    virtual void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) = 0;
    // The dialog closes without being confirmed (Cancel, the close control).
    virtual void CancelDialogFields(IActiveContext* context) = 0;
    virtual void ClosingDialog(IActiveContext* context) = 0;
    virtual void SetInitialized(bool16 initialized) = 0;
    virtual bool16 IsInitialized() const = 0;
};

// Base of dialog and panel controllers. The accessors find the widget at any depth of the
// controller's own panel and do nothing (or answer 0, off, empty) when it is missing.
class HOST_API CDialogController : public CPMUnknown<IDialogController> {
public:
    explicit CDialogController(IPMUnknown* boss) : CPMUnknown<IDialogController>(boss) {}

    void InitializeDialogFields(IActiveContext* context) override {}
    WidgetID ValidateDialogFields(IActiveContext* context) override;
    void ApplyDialogFields(IActiveContext* context, const WidgetID& widgetID) override {}
    void CancelDialogFields(IActiveContext* context) override {}
    void ClosingDialog(IActiveContext* context) override {}
    void SetInitialized(bool16 initialized) override { fInitialized = initialized; }
    bool16 IsInitialized() const override { return fInitialized; }

    void SetTextControlData(const WidgetID& widget, const PMString& text, IPanelControlData* panel = nullptr,
                            bool16 invalidate = kTrue, bool16 notify = kTrue);
    PMString GetTextControlData(const WidgetID& widget, IPanelControlData* panel = nullptr);
    void SetTriStateControlData(const WidgetID& widget, bool16 selected, IPanelControlData* panel = nullptr,
                                bool16 invalidate = kTrue, bool16 notify = kTrue);
    void SetTriStateControlData(const WidgetID& widget, ITriStateControlData::TriState state,
                                IPanelControlData* panel = nullptr, bool16 invalidate = kTrue,
                                bool16 notify = kTrue);
    ITriStateControlData::TriState GetTriStateControlData(const WidgetID& widget, IPanelControlData* panel = nullptr);
    // Turns the radio button on inside its cluster (the others go off).
    void SetClusterControlData(const WidgetID& cluster, const WidgetID& selected, IPanelControlData* panel = nullptr,
                               bool16 invalidate = kTrue, bool16 notify = kTrue);
    // The radio button of the cluster that is on; 0 when none.
    WidgetID GetClusterControlData(const WidgetID& cluster, IPanelControlData* panel = nullptr);
    void SetTextValue(const WidgetID& widget, PMReal value, IPanelControlData* panel = nullptr,
                      bool16 invalidate = kTrue, bool16 notify = kTrue);
    PMReal GetTextValue(const WidgetID& widget, bool16* isValid = nullptr, bool16* isBlank = nullptr,
                        IPanelControlData* panel = nullptr);
    void SetTextValueLimits(const WidgetID& widget, PMReal minimum, PMReal maximum,
                            IPanelControlData* panel = nullptr);
    // Gives the widget the keyboard focus.
    void SelectDialogWidget(const WidgetID& widget);
    // This controller's panel (its boss), without a new reference.
    IPanelControlData* GetPanelControlData() const;

private:
    bool16 fInitialized = kFalse;
};

// Base of dialog and panel observers. Its AutoAttach attaches to the dialog's OK and
// Cancel buttons (when they are in this observer's panel), its Update handles them.
class HOST_API CDialogObserver : public CPMUnknown<IObserver> {
public:
    explicit CDialogObserver(IPMUnknown* boss) : CPMUnknown<IObserver>(boss) {}

    void AutoAttach() override;
    void AutoDetach() override;
    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override;

    // Attaches this observer to the widget's subject (found in panel, else in its own panel).
    void AttachToWidget(const WidgetID& widget, PMIID protocol, IPanelControlData* panel = nullptr);
    void DetachFromWidget(const WidgetID& widget, PMIID protocol, IPanelControlData* panel = nullptr);
    // Closes the dialog this observer belongs to; applyFields 1 runs ApplyDialogFields first.
    void CloseDialog(bool16 applyFields = kFalse);

protected:
    IPanelControlData* GetPanelControlData() const;
    // The dialog this observer's panel is part of, without a new reference.
    IDialog* GetDialog() const;
};

namespace host::ui {
// Registers the dialog manager, dialogs and widgets with the object model (HostApp::Startup).
void RegisterUIClasses(IObjectModel* om);
// Closes every open dialog and forgets the dialog resources (HostApp::Shutdown).
void ResetUIState();
// Answers every dialog still open (modeless ones: a modal dialog is answered while it runs),
// the oldest first, as the host's modal loop answers a modal one: the dialog driver answers
// it and a dialog its answerer leaves open is closed with the close control. A dialog that
// an answer opens is answered in turn. Answers how many dialogs were answered.
HOST_API int32 AnswerOpenDialogs();
// The database of the open dialogs.
HOST_API IDataBase* GetUIDataBase();
// The dialog a widget or panel belongs to, without a new reference; null when none.
HOST_API IDialog* DialogOf(const IPMUnknown* widget);
}  // namespace host::ui
