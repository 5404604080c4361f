// The warning dialog (dialog 7500): the import plug-in's message with three buttons that
// answer 0, 1 and 2, and the dialog's own OK, which answers 2. The message and the answer
// are the string data and the integer data of the dialog's boss.

#include "host/objmodel/DataInterfaces.h"
#include "host/ui/Dialogs.h"
#include "ui/registry/PlexaUIIDs.h"
#include "ui/registry/UIRegistry.h"

namespace {

constexpr WidgetID kAnswerButtons[] = {plexaui::kWarningButton0WidgetID, plexaui::kWarningButton1WidgetID,
                                       plexaui::kWarningButton2WidgetID};

class CWarningDlgController : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields(IActiveContext*) override
    {
        InterfacePtr<IStringData> message(this, plexaui::IID_ISTRINGDATA_HOST);
        if (message) SetTextControlData(plexaui::kWarningTextWidgetID, message->Get());
    }
    WidgetID ValidateDialogFields(IActiveContext*) override { return host::kInvalidWidgetID; }
    void ApplyDialogFields(IActiveContext*, const WidgetID&) override
    {
        InterfacePtr<IIntData> answer(this, plexaui::IID_IINTDATA_HOST);
        if (answer) answer->Set(2);
    }
};

class CWarningDlgObserver : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;

    void Update(ClassID theChange, ISubject* subject, PMIID protocol, void* changedBy) override
    {
        CDialogObserver::Update(theChange, subject, protocol, changedBy);
        const WidgetID widget = host::ui::WidgetIDOf(subject);
        for (int32 answer = 0; answer < 3; ++answer) {
            if (widget != kAnswerButtons[answer]) continue;
            if (theChange == host::kTrueStateMessage) {
                InterfacePtr<IIntData> data(this, plexaui::IID_IINTDATA_HOST);
                if (data) data->Set(answer);
                CloseDialog(kFalse);
            }
            return;
        }
    }
    void AutoAttach() override
    {
        CDialogObserver::AutoAttach();
        for (WidgetID b : kAnswerButtons) AttachToWidget(b, host::IID_IBOOLEANCONTROLDATA);
    }
    void AutoDetach() override
    {
        CDialogObserver::AutoDetach();
        for (WidgetID b : kAnswerButtons) DetachFromWidget(b, host::IID_IBOOLEANCONTROLDATA);
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CWarningDlgController, plexaui::kWarningDlgControllerImpl)
PLEXAUI_REGISTER_IMPLEMENTATION(CWarningDlgObserver, plexaui::kWarningDlgObserverImpl)
