#pragma once

// The questions and alerts of an import, shown through the user-interface bridge on the
// session, and the file chooser for a missing linked file. Without the bridge (the
// user-interface plug-in is not loaded) questions answer kNoAnswer and alerts are dropped.

#include "host/base/Types.h"
#include "host/files/IDFile.h"
#include "host/text/PMString.h"

namespace plexa::prompt {
constexpr int16 kNoAnswer = -1;
// Alert kinds of ShowImportAlert; any other value shows an information alert.
constexpr int32 kErrorAlert = 0;
constexpr int32 kWarningAlert = 1;
constexpr int32 kInformationAlert = 2;
// Answers of AskTooManyLinks.
constexpr int16 kStopAsking = 1;      // "No"
constexpr int16 kKeepAsking = 2;      // "Yes"
// Results of PromptForMissingLink.
constexpr int32 kLinkChosen = 0;
constexpr int32 kLinkNotChosen = 2;
}  // namespace plexa::prompt

// The mode question (the text is the issue or file name): 0 new document, 1 insert pages,
// 2 overlay pages, kNoAnswer.
int16 AskImportChoice(const PMString& text);
// "Several files are missing: go on asking?" with the buttons No (1) and Yes (2); kNoAnswer
// without the bridge.
int16 AskTooManyLinks();
void ShowImportAlert(const PMString& message, int32 kind);
// Asks the user for the file of a missing link in the file-open chooser, titled with the
// path's file name (or, when the path has none, with the text). kLinkChosen with the chosen
// file in outFile, otherwise kLinkNotChosen with outFile unchanged.
int32 PromptForMissingLink(IDFile& outFile, const PMString& path, const PMString& text);
