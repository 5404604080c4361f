#pragma once

#include <string>
#include <vector>

#include "host/base/HostAPI.h"
#include "host/text/PMString.h"

// The host's alerts. The stand-in host is headless: every alert is recorded, and a modal
// alert answers from a queue of button numbers that the host's user (a test or the
// command-line host) fills; with an empty queue it answers its default button.
class HOST_API CAlert {
public:
    enum Kind { kError = 0, kWarning = 1, kInformation = 2, kModal = 3 };

    static void ErrorAlert(const PMString& message);
    static void WarningAlert(const PMString& message);
    static void InformationAlert(const PMString& message);
    // Answers the 1-based number of the chosen button.
    static int16 ModalAlert(const PMString& message, const PMString& button1, const PMString& button2,
                            const PMString& button3, int16 defaultButton, int16 cancelButton);
};

namespace host {
struct AlertRecord {
    CAlert::Kind kind;
    std::string message;  // translated, UTF-8
};
namespace Alerts {
HOST_API const std::vector<AlertRecord>& Shown();
HOST_API void Clear();
HOST_API void PushAnswer(int16 button);
// Print each alert to standard error as it is shown (the command-line host).
HOST_API void SetEcho(bool echo);
}  // namespace Alerts
}  // namespace host
