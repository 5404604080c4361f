#pragma once

#include "host/text/PMString.h"

// The import log: a file "QXLogs" in the plug-in's folder, opened once per process for
// appending; each message carries its own line end and is flushed at once. Messages are
// dropped when the file cannot be opened.
void OpenImportLog();
void WriteImportLog(const PMString& message);
void WriteImportLog(const char* message);
// Closes the log; the next message opens it again (plug-in unload, tests).
void CloseImportLog();

// Prints a pending host global error as one line "Global Error: %d = %s" to standard error and
// clears it; answers the code (0 when none was pending).
int32 ReportGlobalError();
