/*
 * Appends messages to one log file, which the first write opens, and separately reports the host's
 * global error to stderr, not to that log.
 */
#include "core/doctools/ImportLog.h"

#include <cstdio>

#include "host/app/HostFolders.h"
#include "host/commands/ErrorUtils.h"
#include "host/files/FileUtils.h"

namespace {
bool gLogOpened = false;
IDFile gLogFile;
std::FILE* gLog = nullptr;
}  // namespace

void OpenImportLog()
{
    if (gLogOpened) return;
    // Set before the file is opened, so a failed open is not tried again for every message;
    // CloseImportLog clears it and allows a new attempt.
    gLogOpened = true;
    PMString path(HostFolders::GetLogFolder("Plexa").GetPath(), PMString::kDontTranslateDuringCall);
    path.Append(FileUtils::GetDirectorySeperator());
    path.Append("QXLogs");
    gLogFile = FileUtils::PMStringToSysFile(path);
    gLog = FileUtils::OpenFile(gLogFile, "ab+");
}

void WriteImportLog(const PMString& message)
{
    OpenImportLog();
    if (!gLog) return;
    std::string bytes = message.GetPlatformString();
    std::fwrite(bytes.data(), 1, bytes.size(), gLog);
    // Flushed per message, so that the lines written so far are not lost in the buffer if the host
    // ends abruptly.
    std::fflush(gLog);
}

void WriteImportLog(const char* message)
{
    WriteImportLog(PMString::FromPlatform(message ? message : ""));
}

void CloseImportLog()
{
    if (gLog) std::fclose(gLog);
    gLog = nullptr;
    gLogOpened = false;
}

int32 ReportGlobalError()
{
    ErrorCode code = ErrorUtils::PMGetGlobalErrorCode();
    if (code == kSuccess) return 0;
    std::string text = ErrorUtils::PMGetErrorString(code).GetPlatformString();
    std::fprintf(stderr, "Global Error: %d = %s\n", int(code), text.c_str());
    // Clears the host's error state, so a second call does not report the same error; the caller
    // gets the saved code.
    ErrorUtils::PMSetGlobalErrorCode(0, nil, nil, nil);
    return code;
}
