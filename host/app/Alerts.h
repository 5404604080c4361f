#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/base/HostAPI.h"
#include "host/text/PMString.h"

// The host's alerts. The stand-in host is headless: every alert is recorded, and a modal
// alert takes its answer from a queue of button numbers, else from the answerer that the
// host's user (a test or the command-line host) set, else it answers its default button.
class HOST_API CAlert {
public:
    enum Kind { kError = 0, kWarning = 1, kInformation = 2, kModal = 3 };

    static void ErrorAlert(const PMString& message);
    static void WarningAlert(const PMString& message);
    static void InformationAlert(const PMString& message);
    // Answers the 1-based number of the chosen button. An empty third label means two
    // buttons, an empty second label one.
    static int16 ModalAlert(const PMString& message, const PMString& button1, const PMString& button2,
                            const PMString& button3, int16 defaultButton, int16 cancelButton);
};

namespace host {
struct AlertRecord {
    CAlert::Kind kind;
    std::string message;               // translated, UTF-8
    std::string key;                   // the message as given (a translatable key), UTF-8
    std::vector<std::string> buttons;  // modal alerts: the labels, translated
    int16 defaultButton = 0;
    int16 cancelButton = 0;
    int16 answer = 0;                  // modal alerts: the button number answered
};
namespace Alerts {
// Answers a modal alert with a button number; it is also shown the other alerts (its answer
// is then not used).
using Answerer = std::function<int16(const AlertRecord&)>;
HOST_API const std::vector<AlertRecord>& Shown();
// Forgets the record, the queued answers and the answerer.
HOST_API void Clear();
HOST_API void PushAnswer(int16 button);
HOST_API void SetAnswerer(Answerer answerer);
// Print each alert to standard error as it is shown (the command-line host).
HOST_API void SetEcho(bool echo);
}  // namespace Alerts
}  // namespace host
