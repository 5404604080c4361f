/*
 * Builds the preferences dialog from the panels that registered service providers create, runs it
 * modally and reports whether it was confirmed. Each opening creates a new dialog, fills its group
 * with panels and its drop-down with their titles, and only then connects the two through the
 * group's switcher. The dialog's class has to be registered before the first opening.
 */
#include "host/ui/PreferencesDialog.h"

#include "host/app/ServiceRegistry.h"
#include "host/app/Session.h"
#include "host/objmodel/ObjectModel.h"
#include "host/ui/DialogCreators.h"
#include "host/ui/Dialogs.h"
#include "host/ui/PanelSwitcher.h"
#include "host/ui/UIInternal.h"
#include "host/ui/ViewResources.h"

namespace host::ui {
namespace {

// The dialog's view, installed the first time it is needed in a session.
void InstallView()
{
    // Looked up instead of remembered in a flag, because ResetUIState forgets the dialog resources
    // and the view must then be installed again.
    if (FindView(kHostPluginID.Get(), kPreferencesDialogRsrcID.Get())) return;
    ViewDef view;
    view.plugin = kHostPluginID.Get();
    view.id = kPreferencesDialogRsrcID.Get();
    view.classID = kPreferencesDialogBoss.Get();
    view.title = "Preferences";
    view.frame = PMRect(0, 0, 620, 440);
    auto widget = [](WidgetKind kind, WidgetID id, const char* text, PMRect frame) {
        WidgetDef w;
        w.kind = kind;
        w.id = id.Get();
        w.text = text;
        w.translate = false;
        w.frame = frame;
        return w;
    };
    // The drop-down and the group start empty; OpenPreferencesDialog fills them for each dialog.
    view.widgets = {widget(WidgetKind::kDropDown, kPreferencesPanelListWidgetID, "", PMRect(10, 10, 160, 30)),
                    widget(WidgetKind::kGroup, kPreferencesPanelSwitcherWidgetID, "", PMRect(170, 10, 610, 390)),
                    widget(WidgetKind::kButton, kCancelButton_WidgetID, "Cancel", PMRect(440, 405, 520, 430)),
                    widget(WidgetKind::kButton, kOKButtonWidgetID, "OK", PMRect(530, 405, 610, 430))};
    AddViews({view});
}

PMString PanelTitle(IPMUnknown* creator, IControlView* panel)
{
    const ViewDef* view = FindView(PluginOfClass(creator), panel->GetRsrcID().Get());
    // A panel whose view is not found still gets a row, with an empty title, so later rows keep
    // matching their panels.
    return PMString(view ? view->title.c_str() : "", PMString::kTranslateDuringCall);
}

}  // namespace

// The result tells whether the dialog ran, not how it was answered; a cancelled dialog gives true
// with confirmed false.
bool OpenPreferencesDialog(WidgetID panel, bool* confirmed)
{
    if (confirmed) *confirmed = false;
    InstallView();
    ISession* session = GetExecutionContextSession();
    InterfacePtr<IApplication> app(session, IID_IAPPLICATION);
    InterfacePtr<IDialogMgr> mgr(app ? app->QueryDialogMgr() : nullptr);
    const RsrcSpec spec(WLocaleSetting::GetLocale(), kHostPluginID, kViewRsrcType, kPreferencesDialogRsrcID, kTrue);
    InterfacePtr<IDialog> dialog(mgr ? mgr->CreateNewDialog(spec, IDialog::kMovableModal) : nullptr);
    if (!dialog) return false;
    IControlView* group = FindWidget(dialog->GetDialogPanel(), kPreferencesPanelSwitcherWidgetID);
    InterfacePtr<IPanelControlData> panels(group, IID_IPANELCONTROLDATA);
    InterfacePtr<IStringListControlData> list(FindWidget(dialog->GetDialogPanel(), kPreferencesPanelListWidgetID),
                                              IID_ISTRINGLISTCONTROLDATA);
    InterfacePtr<IServiceRegistry> services(session, IID_ISERVICEREGISTRY);
    for (int32 i = 0; services && panels && i < services->GetServiceProviderCount(kPreferencesPanelService); ++i) {
        InterfacePtr<IPMUnknown> provider(services->QueryNthServiceProvider(kPreferencesPanelService, i));
        InterfacePtr<IPanelCreator> creator(provider, IID_IPANELCREATOR);
        IControlView* made = creator ? creator->CreatePanel(panels) : nullptr;
        // A row is added only for a panel that was made, which keeps row and panel indices equal:
        // if the second of three providers makes none, rows 0 and 1 belong to the first and third.
        if (made && list) list->AddString(PanelTitle(provider, made), -1, kFalse, kFalse);
    }
    InterfacePtr<ISelectableDialogSwitcher> switcher(group, IID_ISELECTABLEDIALOGSWITCHER);
    if (switcher) {
        // Comes before the switch below, since the switcher can select the matching row only once
        // it holds the list. The list lies outside the group, so it is found through the dialog.
        switcher->SetUp(kPreferencesPanelListWidgetID.Get(), 0, 0, 0);
        // Falls back to the first panel when no panel is asked for or none contains the widget.
        if (panel == kInvalidWidgetID || !switcher->SwitchToPanelByWidget(panel)) switcher->SwitchToPanel(0);
    }
    dialog->Open();
    // Open returns after the dialog has closed; the reference held here lets its outcome still be
    // asked for.
    if (confirmed) *confirmed = WasConfirmed(dialog);
    return true;
}

void RegisterPreferencesDialog(IObjectModel* om)
{
    // The view names this class, and CreateNewDialog answers null when the class cannot be made.
    om->RegisterClass({kPreferencesDialogBoss, kDialogBoss, "kPreferencesDialogBoss", kHostPluginID, {}, {}});
}

}  // namespace host::ui
