#pragma once

// The importer's side of the host's import report (IImportReport on the session, which the
// command-line host offers): counts are added when the session has the report,
// and nothing happens on a host without it.

#include <string>

#include "host/app/ImportReport.h"
#include "host/text/PMString.h"

namespace ImportReportHelper {

// Adds n to one of IImportReport's counts.
void Add(IImportReport::Count count, int32 n = 1);

// Says why the import is about to end without a document (the first reason counts); also
// written to the import log.
void Fail(const char* reason);

// Says what the import did not do as asked although it goes on (the host's exit says so).
void Warn(const char* warning);

// An ad whose artwork file is missing: one line "Missing artwork: NAME: PATH" in the import
// log, and the ad in the report's list (for a host that cannot write the log).
void MissingArtwork(const PMString& name, const PMString& path);

// Says which items could not be read where they could not be counted one by one.
void AddUnreadItems(const std::string& what);

// An item (or a page's structure) that a host step failed to make: left out, named with the
// host's reason (the pending global error, which is cleared) in the import log and on
// standard error, and counted as not placed.
void LeftOut(const PMString& what);

// The pending global error's text, "" without one; for a reason of Fail.
std::string PendingErrorText();

}  // namespace ImportReportHelper
