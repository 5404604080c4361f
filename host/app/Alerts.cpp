#include "host/app/Alerts.h"

#include <cstdio>
#include <deque>

namespace {
std::vector<host::AlertRecord> gShown;
std::deque<int16> gAnswers;
bool gEcho = false;

void Show(CAlert::Kind kind, const PMString& message)
{
    PMString text(message);
    text.Translate();
    gShown.push_back({kind, text.GetUTF8String()});
    if (gEcho) {
        static const char* names[] = {"error", "warning", "information", "question"};
        std::fprintf(stderr, "[%s] %s\n", names[kind], text.GetUTF8String().c_str());
    }
}
}  // namespace

void CAlert::ErrorAlert(const PMString& message) { Show(kError, message); }
void CAlert::WarningAlert(const PMString& message) { Show(kWarning, message); }
void CAlert::InformationAlert(const PMString& message) { Show(kInformation, message); }

int16 CAlert::ModalAlert(const PMString& message, const PMString&, const PMString&, const PMString&,
                         int16 defaultButton, int16)
{
    Show(kModal, message);
    if (gAnswers.empty()) return defaultButton;
    int16 a = gAnswers.front();
    gAnswers.pop_front();
    return a;
}

namespace host::Alerts {
const std::vector<AlertRecord>& Shown() { return gShown; }
void Clear()
{
    gShown.clear();
    gAnswers.clear();
}
void PushAnswer(int16 button) { gAnswers.push_back(button); }
void SetEcho(bool echo) { gEcho = echo; }
}  // namespace host::Alerts
