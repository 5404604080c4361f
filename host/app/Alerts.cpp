/*
 * Funnels alerts into one record, gShown, in the order they finish. Simple alerts pass through
 * Show, while ModalAlert builds its own record because it also needs buttons and an answer. Both
 * translate the text first and call the answerer before the record is stored, so an answerer that
 * looks at Shown does not find the current alert there yet.
 */
#include "host/app/Alerts.h"

#include <cstdio>
#include <deque>

namespace {
std::vector<host::AlertRecord> gShown;
std::deque<int16> gAnswers;
host::Alerts::Answerer gAnswerer;
bool gEcho = false;

std::string Translated(const PMString& s)
{
    // Translate changes the string in place, so it works on a copy and the caller's key survives
    // for Record.
    PMString t(s);
    t.Translate();
    return t.GetUTF8String();
}

host::AlertRecord Record(CAlert::Kind kind, const PMString& message)
{
    host::AlertRecord r;
    r.kind = kind;
    r.message = Translated(message);
    r.key = message.GetUTF8String();
    return r;
}

void Echo(const host::AlertRecord& r)
{
    if (!gEcho) return;
    // Indexed by CAlert::Kind, so the order must follow the enum's values 0 to 3.
    static const char* names[] = {"error", "warning", "information", "question"};
    std::fprintf(stderr, "[%s] %s\n", names[r.kind], r.message.c_str());
}

void Show(CAlert::Kind kind, const PMString& message)
{
    host::AlertRecord r = Record(kind, message);
    Echo(r);
    if (gAnswerer) gAnswerer(r);
    gShown.push_back(std::move(r));
}
}  // namespace

void CAlert::ErrorAlert(const PMString& message) { Show(kError, message); }
void CAlert::WarningAlert(const PMString& message) { Show(kWarning, message); }
void CAlert::InformationAlert(const PMString& message) { Show(kInformation, message); }

int16 CAlert::ModalAlert(const PMString& message, const PMString& button1, const PMString& button2,
                         const PMString& button3, int16 defaultButton, int16 cancelButton)
{
    host::AlertRecord r = Record(kModal, message);
    r.buttons.push_back(Translated(button1));
    if (!button2.IsEmpty()) r.buttons.push_back(Translated(button2));
    // A third label counts only after a second: "OK", "", "Cancel" gives one button.
    if (!button2.IsEmpty() && !button3.IsEmpty()) r.buttons.push_back(Translated(button3));
    r.defaultButton = defaultButton;
    r.cancelButton = cancelButton;
    Echo(r);
    // Queued answers go first, one per modal alert. With 2 queued, a default of 1 and no answerer,
    // two alerts answer 2 and then 1.
    if (!gAnswers.empty()) {
        r.answer = gAnswers.front();
        gAnswers.pop_front();
    } else if (gAnswerer) {
        r.answer = gAnswerer(r);
    } else {
        r.answer = defaultButton;
    }
    const int16 answer = r.answer;
    gShown.push_back(std::move(r));
    return answer;
}

namespace host::Alerts {
const std::vector<AlertRecord>& Shown() { return gShown; }
void Clear()
{
    // The echo setting is not part of this and stays as it was.
    gShown.clear();
    gAnswers.clear();
    gAnswerer = nullptr;
}
void PushAnswer(int16 button) { gAnswers.push_back(button); }
void SetAnswerer(Answerer answerer) { gAnswerer = std::move(answerer); }
void SetEcho(bool echo) { gEcho = echo; }
}  // namespace host::Alerts
