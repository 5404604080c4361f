#pragma once

// Who answers the dialogs, alerts and choosers of a headless session (the command-line host):
// the answers read from an answers file (docs/answers.md), else the person at the terminal
// (interactive), else the default answer: a dialog is accepted with its initial values, an
// alert gets its default button, a chooser is cancelled. Each answer that did not come from
// the person is reported, one line each.

#include <iosfwd>
#include <string>
#include <vector>

#include "host/base/HostAPI.h"
#include "host/base/Types.h"

namespace host::Answers {

struct Options {
    bool interactive = false;       // ask the person: in and out are their terminal
    std::istream* in = nullptr;
    std::ostream* out = nullptr;
    std::ostream* report = nullptr;  // where the answers are reported (standard error)
    // Drop-down lists (widget IDs) whose items are names compared without regard to case
    // (editions, preference sets); an answer that matches no item exactly takes the first
    // that matches ignoring case. Other lists (folios) compare exactly.
    std::vector<uint32> namesIgnoringCase;
};

// Reads an answers file (a JSON list); false with a message. Replaces any answers read before.
HOST_API bool Load(const std::string& path, std::string* error);
HOST_API bool LoadText(const std::string& text, std::string* error);
// Installs the answerers of the dialog driver, the alerts and the choosers.
HOST_API void Install(const Options& options);
// Removes them and forgets the answers.
HOST_API void Uninstall();
// Answers read and not used yet.
HOST_API int32 Unused();
// Those answers, each as "answer N (dialog 5002)", "answer N (alert "KEY")" or "answer N (file
// chooser)", N its place in the file.
HOST_API std::vector<std::string> UnusedAnswers();
// The first answer of the file that could not be applied (a widget that is missing, hidden or
// disabled, a value it cannot take, a button that cannot be pressed), with the reason; its
// dialog was closed with its close control. Empty when every answer applied.
HOST_API const std::string& Failure();
// How the last dialog answered was dismissed ("the dialog 5002 "..." was cancelled (...)");
// empty when it was closed otherwise (by OK or another of its buttons).
HOST_API const std::string& LastDismissal();

}  // namespace host::Answers
