#pragma once

// The short summary the command-line host prints after every import, from the session's
// import report (host/app/ImportReport.h).

#include <cstddef>
#include <string>

namespace ImportSummary {

// Empties the session's report: called before an import.
void Clear();

// Prints the summary of the import of the named file to standard error, when the importer
// counted anything. True when the import
// is done with warnings: records left unread, the records ended at an unknown record tag, or
// pages beyond the document's page limit left out.
// With logWritten false the ads with missing artwork are listed here, not in the import log.
// The importer's warnings follow, each that no alert since alertsBefore showed; they too make
// the import one done with warnings.
bool Print(const char* name, bool logWritten, size_t alertsBefore);

// Why the import ended without a document, as the importer said it; empty when it did not.
std::string Failure();

}  // namespace ImportSummary
