// The mode question (dialog 6509): new document, insert pages or overlay pages. The answer
// goes into the session's integer data 0x15A30A: -1 until one of the three buttons is pressed.

#include "host/objmodel/DataInterfaces.h"
#include "host/ui/Dialogs.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {

constexpr WidgetID kAnswerButtons[] = {plexaui::kNewDocumentButtonWidgetID, plexaui::kInsertPagesButtonWidgetID,
                                       plexaui::kOverlayPagesButtonWidgetID};

class ImportAlertDlgObserver : public CAnswerButtonsObserver {
public:
    explicit ImportAlertDlgObserver(IPMUnknown* boss) : CAnswerButtonsObserver(boss, kAnswerButtons) {}

    void AutoAttach() override
    {
        CAnswerButtonsObserver::AutoAttach();
        InterfacePtr<IDialogController> controller(this, host::IID_IDIALOGCONTROLLER);
        if (auto* c = static_cast<CDialogController*>(controller.get())) {
            PMString question("0x15a300OVERLAY_ALERT_BEGIN");
            question.Translate();
            question.SetTranslatable(kFalse);
            c->SetTextControlData(plexaui::kModeQuestionTextWidgetID, question);
        }
        SetAnswer(-1);
    }

protected:
    void SetAnswer(int32 answer) override
    {
        InterfacePtr<IIntData> data(GetExecutionContextSession(), plexaui::IID_IMODEANSWER);
        if (data) data->Set(answer);
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(ImportAlertDlgObserver, plexaui::kImportAlertDlgObserverImpl)
