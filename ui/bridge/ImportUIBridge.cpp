/*
 * Shows the import plug-in's dialogs and alerts, turns their outcome into plain numbers, and
 * queues a move of a page item's child. The dialog calls block until the user is done and then
 * read the result from where the dialog left it: the import facade, the session or the dialog's
 * own panel. While DoImportDialog runs, a file-level pointer lends the running importer to the
 * dialog's controller, which fetches it through GetCurrentImporter.
 */
#include "ui/bridge/ImportUIBridge.h"

#include "core/facade/IImportFacade.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/prefs/PrefSetAccess.h"
#include "host/app/Alerts.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/ui/Dialogs.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {

ICKLVFileImporter* gCurrentImporter = nullptr;

// Sets the current importer for one dialog and clears it when the dialog is done, so that
// it never points at an importer that has gone.
class CurrentImporterScope {
public:
    explicit CurrentImporterScope(ICKLVFileImporter* importer) { gCurrentImporter = importer; }
    // The pointer goes back to null, not to an earlier value, so scopes must not be nested: the
    // end of an inner one would take the importer from the outer one.
    ~CurrentImporterScope() { gCurrentImporter = nullptr; }
    // A copy would clear the pointer when it is destroyed, while the first scope is still in use.
    CurrentImporterScope(const CurrentImporterScope&) = delete;
    CurrentImporterScope& operator=(const CurrentImporterScope&) = delete;
};

InterfacePtr<IDialogMgr> QueryDialogMgr()
{
    InterfacePtr<IApplication> app(GetExecutionContextSession(), host::IID_IAPPLICATION);
    return InterfacePtr<IDialogMgr>(app ? app->QueryDialogMgr() : nullptr);
}

// Accepts the null manager that QueryDialogMgr gives when there is no application, so callers need
// to test only the resulting dialog.
IDialog* CreateModalDialog(IDialogMgr* mgr, RsrcID id)
{
    const RsrcSpec spec(WLocaleSetting::GetLocale(), plexaui::kPlexaUIPluginID, host::kViewRsrcType, id, kTrue);
    return mgr ? mgr->CreateNewDialog(spec, IDialog::kMovableModal) : nullptr;
}

class ImportUIBridge : public CPMUnknown<IImportUIBridge> {
public:
    using CPMUnknown<IImportUIBridge>::CPMUnknown;

    int32 DoImportDialog(InterfacePtr<IKLVPrefSet>& prefSet, ICKLVFileImporter* importer,
                         const int16* displayAd) override
    {
        // Set before the dialog is created, because its controller already asks for the importer
        // while filling the edition list. Every return below clears it again.
        CurrentImporterScope current(importer);
        // A null displayAd counts as zero and selects the classified dialog.
        const bool display = displayAd && *displayAd != 0;
        InterfacePtr<IDialogMgr> mgr(QueryDialogMgr());
        InterfacePtr<IDialog> dialog(
            CreateModalDialog(mgr, display ? plexaui::kKLVImportDialogRsrcID : plexaui::kNRCImportDialogRsrcID));
        if (!dialog) return 1;
        dialog->Open();
        dialog->WaitForDialog();
        Utils<IImportFacade> facade;
        // The display-ad controller marks acceptance in the facade when its fields are applied, so
        // the flag is read only after the wait. A missing facade counts as not accepted.
        if (!facade || facade->IsAccepted() != 1) return 2;
        prefSet.reset(display ? GetDisplayPrefSet() : GetClassifiedPrefSet());
        return 0;
    }

    int16 ShowOverlayAlert(const PMString&) override
    {
        if (OpenPluginDialog(plexaui::kModeQuestionDialogRsrcID, plexaui::kPlexaUIPluginID, 1, kTrue)) return -1;
        // The answer is kept on the session rather than on the dialog, so it can be read once the
        // dialog call has returned. A non-zero result from that call skips this read.
        InterfacePtr<IIntData> answer(GetExecutionContextSession(), plexaui::IID_IMODEANSWER);
        return answer ? int16(answer->Get()) : int16(-1);
    }

    int16 ShowModalAlert(const PMString& message, const PMString& button1, const PMString& button2,
                         const PMString& button3, const int16* defaultButton, const int16* cancelButton) override
    {
        return CAlert::ModalAlert(message, button1, button2, button3, defaultButton ? *defaultButton : int16(0),
                                  cancelButton ? *cancelButton : int16(0));
    }

    void ShowAlert(const PMString& message, const int32* kind) override
    {
        // Without a kind the message is shown as information.
        const int32 k = kind ? *kind : 2;
        if (k == 0)
            CAlert::ErrorAlert(message);
        else if (k == 1)
            CAlert::WarningAlert(message);
        else
            CAlert::InformationAlert(message);
    }

    int16 ShowWarningDialog(const PMString& message) override
    {
        InterfacePtr<IDialogMgr> mgr(QueryDialogMgr());
        InterfacePtr<IDialog> dialog(CreateModalDialog(mgr, plexaui::kWarningDialogRsrcID));
        IControlView* panel = dialog ? dialog->GetDialogPanel() : nullptr;
        if (!panel) return -1;
        // The message is set before the dialog opens. A panel without the text interface still
        // opens, only without the message, whereas one without the answer interface is never
        // opened, since no button could be reported.
        if (InterfacePtr<IStringData> text(panel, plexaui::IID_ISTRINGDATA_HOST); text) text->Set(message);
        InterfacePtr<IIntData> answer(panel, plexaui::IID_IINTDATA_HOST);
        if (!answer) return -1;
        dialog->Open();
        dialog->WaitForDialog();
        return int16(answer->Get());
    }

    void ResizeFirstChild(const UIDRef& item, int32, const std::vector<PMRect>& bounds, int32,
                          const PMReal* shiftX) override;
};

}  // namespace

ICKLVFileImporter* GetCurrentImporter() { return gCurrentImporter; }

#include "host/commands/CmdUtils.h"
#include "host/document/DocCommands.h"
#include "host/document/IPageItems.h"
#include "host/objmodel/DataBase.h"

void ImportUIBridge::ResizeFirstChild(const UIDRef& item, int32, const std::vector<PMRect>& bounds, int32,
                                      const PMReal* shiftX)
{
    IDataBase* db = item.GetDataBase();
    if (!db || !item.GetUID().IsValid() || bounds.empty()) return;
    InterfacePtr<IHierarchy> hierarchy(static_cast<IHierarchy*>(db->Instantiate(item.GetUID(), host::IID_IHIERARCHY)));
    // An item with no child or with several is left alone without any report to the caller.
    if (!hierarchy || hierarchy->GetChildCount() != 1) return;
    const UIDRef child(db, hierarchy->GetChildUID(0));
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kSetBoundsCmdBoss));
    InterfacePtr<ISetBoundsCmdData> data(cmd, UseDefaultIID());
    if (!cmd || !data) return;
    PMRect r = bounds.front();
    // Only the horizontal position changes: with a shift of 20, a rectangle from 100 to 300
    // becomes 80 to 280 and keeps its width. A null shiftX means no shift.
    r.MoveRel(-(shiftX ? *shiftX : PMReal(0)), 0);
    data->Set({{r}, 0, PMMatrix(1, 0, 0, 1, 0, 0), 1});
    cmd->SetItemList(UIDList(child));
    // The command is only queued here, so a caller that reads the child's bounds right after this
    // call can still get the old ones.
    CmdUtils::ScheduleCommand(cmd);
}

PLEXAUI_REGISTER_IMPLEMENTATION(ImportUIBridge, plexaui::kImportUIBridgeImpl)
