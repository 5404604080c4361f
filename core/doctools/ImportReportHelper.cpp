/*
 * Passes what an import has to tell on to the import log and to the report on the session, which
 * is looked up afresh for a call, so a host without one merely skips that half. Nothing is stored
 * here; the one thing shared with other code is the host's pending global error, which
 * PendingErrorText reads and LeftOut reads and then clears.
 */
#include "core/doctools/ImportReportHelper.h"

#include "host/app/Session.h"
#include "core/doctools/ImportLog.h"

#include <cstdio>
#include <string>

#include "host/commands/ErrorUtils.h"

namespace {
InterfacePtr<IImportReport> QueryReport()
{
    ISession* session = GetExecutionContextSession();
    return InterfacePtr<IImportReport>(session, IImportReport::kDefaultIID);
}
}  // namespace

namespace ImportReportHelper {

void Add(IImportReport::Count count, int32 n)
{
    if (InterfacePtr<IImportReport> report = QueryReport()) report->Add(count, n);
}

void Fail(const char* reason)
{
    // The reason is given without a full stop: "no pages" is logged as "The import failed: no
    // pages."
    WriteImportLog((std::string("The import failed: ") + reason + ".\n").c_str());
    if (InterfacePtr<IImportReport> report = QueryReport()) report->SetFailure(reason);
}

void Warn(const char* warning)
{
    if (InterfacePtr<IImportReport> report = QueryReport()) report->AddWarning(warning);
}

void MissingArtwork(const PMString& name, const PMString& path)
{
    PMString line("Missing artwork: ", PMString::kDontTranslateDuringCall);
    line.Append(name);
    line.Append(PMString(": ", PMString::kDontTranslateDuringCall));
    line.Append(path);
    line.Append(PMString("\n", PMString::kDontTranslateDuringCall));
    WriteImportLog(line);
    if (InterfacePtr<IImportReport> report = QueryReport())
        report->AddMissingArtwork(name.GetUTF8String() + ": " + path.GetUTF8String());
}

void AddUnreadItems(const std::string& what)
{
    if (InterfacePtr<IImportReport> report = QueryReport()) report->AddUnreadItems(what);
}

std::string PendingErrorText()
{
    const ErrorCode code = ErrorUtils::PMGetGlobalErrorCode();
    return code == kSuccess ? std::string() : ErrorUtils::PMGetErrorString(code).GetPlatformString();
}

void LeftOut(const PMString& what)
{
    // The text has to be read before the error is cleared below; in the other order the fallback
    // reason would be logged even when the host had named one.
    std::string reason = PendingErrorText();
    if (reason.empty()) reason = "the host could not make it";
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    const std::string line = "Left out: " + what.GetPlatformString() + ": " + reason + "\n";
    WriteImportLog(line.c_str());
    std::fputs(line.c_str(), stderr);
    Add(IImportReport::kItemsNotPlaced);
}

}  // namespace ImportReportHelper
