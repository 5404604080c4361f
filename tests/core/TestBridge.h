#pragma once

// A user-interface bridge for tests: installed on the session for one test, it answers the
// import dialog, the mode question and the modal questions from a script and records what
// it was asked. The session is restarted to take it on and again to drop it.

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "core/facade/IImportFacade.h"
#include "core/importer/ICKLVFileImporter.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/prefs/PrefSetAccess.h"
#include "host/app/HostApp.h"
#include "host/app/Session.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "ui/bridge/IImportUIBridge.h"

namespace testbridge {

constexpr PluginID kBridgePlugin{0x0E000B00};
constexpr ImplementationID kBridgeImpl{0x0E000B01};

struct Script {
    // The import dialog: its answer, whether it leaves the facade accepted, whether an
    // accepted dialog hands back a copy of the workspace's display set, and what it sets
    // before it closes (the dialog's fields).
    int32 dialogAnswer = 0;
    bool accept = true;
    bool giveSet = true;
    std::function<void(ICKLVFileImporter*)> fields;
    // The mode question's answer.
    int16 mode = 0;
    // Answers of the modal questions in turn; 0 answers the cancel button. Yes (2) when none
    // is left.
    std::deque<int16> modalAnswers;

    int32 dialogs = 0, modeQuestions = 0;
    std::vector<std::string> modalMessages, alerts;
    std::vector<int32> alertKinds;  // one per alert: 0 error, 1 warning, other information
    std::vector<int16> cancelButtons;
};

inline Script& Current()
{
    static Script script;
    return script;
}

class TestBridge : public CPMUnknown<IImportUIBridge> {
public:
    using CPMUnknown<IImportUIBridge>::CPMUnknown;
    int32 DoImportDialog(InterfacePtr<IKLVPrefSet>& prefSet, ICKLVFileImporter* importer, const int16*) override
    {
        Script& s = Current();
        ++s.dialogs;
        if (s.fields) s.fields(importer);
        Utils<IImportFacade> facade;
        if (s.accept)
            facade->SetAccepted();
        else
            facade->ClearAccepted();
        if (s.dialogAnswer == 0) prefSet = InterfacePtr<IKLVPrefSet>(s.giveSet ? GetDisplayPrefSet() : nullptr);
        return s.dialogAnswer;
    }
    int16 ShowOverlayAlert(const PMString&) override
    {
        ++Current().modeQuestions;
        return Current().mode;
    }
    int16 ShowModalAlert(const PMString& message, const PMString&, const PMString&, const PMString&, const int16*,
                         const int16* cancelButton) override
    {
        Script& s = Current();
        s.modalMessages.push_back(message.GetUTF8String());
        s.cancelButtons.push_back(cancelButton ? *cancelButton : int16(-1));
        if (s.modalAnswers.empty()) return 2;
        const int16 answer = s.modalAnswers.front();
        s.modalAnswers.pop_front();
        return answer == 0 && cancelButton ? *cancelButton : answer;
    }
    void ShowAlert(const PMString& message, const int32* kind) override
    {
        Current().alerts.push_back(message.GetUTF8String());
        Current().alertKinds.push_back(kind ? *kind : -1);
    }
    int16 ShowWarningDialog(const PMString&) override { return -1; }
    void ResizeFirstChild(const UIDRef&, int32, const std::vector<PMRect>&, int32, const PMReal*) override {}
};

// Restarts the session with the bridge on it and a fresh script.
inline void Install()
{
    Current() = Script();
    IObjectModel* om = GetObjectModelInstance();
    om->RegisterImplementation(kBridgePlugin, kBridgeImpl, impl_registration::Create<TestBridge>,
                               impl_registration::Destroy, impl_registration::Size<TestBridge>, nullptr, nullptr,
                               nullptr);
    om->AddIn(host::kSessionBoss, {{IImportUIBridge::kDefaultIID, kBridgeImpl}}, kBridgePlugin);
    HostApp::EndSession();
    HostApp::StartSession();
}

inline void Remove()
{
    HostApp::EndSession();
    GetObjectModelInstance()->RemoveAddIn(host::kSessionBoss, IImportUIBridge::kDefaultIID);
    HostApp::StartSession();
    Current() = Script();
}

}  // namespace testbridge
