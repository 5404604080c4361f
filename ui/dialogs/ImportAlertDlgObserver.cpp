// The mode question (dialog 6509): new document, insert pages or overlay pages. The answer
// goes into the session's integer data 0x15A30A: -1 until one of the three buttons is pressed.

#include "host/objmodel/DataInterfaces.h"
#include "host/ui/Dialogs.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {

constexpr WidgetID kAnswerButtons[] = {plexaui::kNewDocumentButtonWidgetID, plexaui::kInsertPagesButtonWidgetID,
                                       plexaui::kOverlayPagesButtonWidgetID};

void SetAnswer(int32 answer)
{
    InterfacePtr<IIntData> data(GetExecutionContextSession(), plexaui::IID_IMODEANSWER);
    if (data) data->Set(answer);
}

class ImportAlertDlgObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;

    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override
    {
        CDialogObserver::Update(theChange, subject, protocol, changedBy);
        const WidgetID widget = host::ui::WidgetIDOf(subject);
        for (int32 answer = 0; answer < 3; ++answer) {
            if (widget != kAnswerButtons[answer]) continue;
            if (theChange == host::kTrueStateMessage) {
                SetAnswer(answer);
                CloseDialog(kFalse);
            }
            return;
        }
    }

    void AutoAttach() override
    {
        CDialogObserver::AutoAttach();
        for (WidgetID b : kAnswerButtons) AttachToWidget(b, host::IID_IBOOLEANCONTROLDATA);
        InterfacePtr<IDialogController> controller(this, host::IID_IDIALOGCONTROLLER);
        if (auto* c = static_cast<CDialogController*>(controller.get())) {
            PMString question("0x15a300OVERLAY_ALERT_BEGIN");
            question.Translate();
            question.SetTranslatable(kFalse);
            c->SetTextControlData(plexaui::kModeQuestionTextWidgetID, question);
        }
        SetAnswer(-1);
    }

    void AutoDetach() override
    {
        CDialogObserver::AutoDetach();
        for (WidgetID b : kAnswerButtons) DetachFromWidget(b, host::IID_IBOOLEANCONTROLDATA);
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(ImportAlertDlgObserver, plexaui::kImportAlertDlgObserverImpl)
