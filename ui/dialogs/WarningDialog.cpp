// The warning dialog (dialog 7500): the import plug-in's message with three buttons that
// answer 0, 1 and 2, and the dialog's own OK, which answers 2. The message and the answer
// are the string data and the integer data of the dialog's boss.

#include "host/objmodel/DataInterfaces.h"
#include "host/ui/Dialogs.h"
#include "ui/dialogs/DialogHelpers.h"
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

class CWarningDlgObserver : public CAnswerButtonsObserver {
public:
    explicit CWarningDlgObserver(IPMUnknown* boss) : CAnswerButtonsObserver(boss, kAnswerButtons) {}

protected:
    void SetAnswer(int32 answer) override
    {
        InterfacePtr<IIntData> data(this, plexaui::IID_IINTDATA_HOST);
        if (data) data->Set(answer);
    }
};

}  // namespace

PLEXAUI_REGISTER_IMPLEMENTATION(CWarningDlgController, plexaui::kWarningDlgControllerImpl)
PLEXAUI_REGISTER_IMPLEMENTATION(CWarningDlgObserver, plexaui::kWarningDlgObserverImpl)
