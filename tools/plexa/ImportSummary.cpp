#include "ImportSummary.h"

#include <cstdio>
#include <filesystem>

#include "host/app/Alerts.h"
#include "host/app/HostFolders.h"

#include "host/app/ImportReport.h"
#include "host/app/Session.h"

namespace {

InterfacePtr<IImportReport> QueryReport()
{
    return InterfacePtr<IImportReport>(GetExecutionContextSession(), IImportReport::kDefaultIID);
}

// Where the import plug-in writes its log: its log folder (--log-dir, else its own folder).
std::string ImportLogPath()
{
    return (std::filesystem::path(HostFolders::GetLogFolder("Plexa").GetPath()) / "QXLogs").string();
}

}  // namespace

namespace ImportSummary {

// Without a report the result is an empty string, so an empty result does not prove that an import
// succeeded.
std::string Failure()
{
    InterfacePtr<IImportReport> report = QueryReport();
    return report ? report->GetFailure() : std::string();
}

void Clear()
{
    if (InterfacePtr<IImportReport> report = QueryReport()) report->Clear();
}

namespace {

// The counts; true when they make the import one done with warnings.
bool PrintCounts(IImportReport* report, const char* name, bool logWritten)
{
    auto n = [&report](IImportReport::Count c) { return report->Get(c); };
    // An importer that keeps no counts (or an import that ended before it counted anything)
    // gets no summary rather than a row of zeros.
    bool counted = false;
    for (int32 c = 0; c < IImportReport::kCountKinds; ++c) counted = counted || report->Get(c) != 0;
    if (!counted) return false;
    std::fprintf(stderr, "plexa: %s: summary of the import:\n", name);
    // An overlay that reaches past the target's last page adds the pages it lacks: those are
    // counted apart from the target's pages it laid over.
    const int32 added = n(IImportReport::kPagesAdded);
    std::fprintf(stderr, "  pages: %d made, %d inserted, %d overlaid", n(IImportReport::kPagesMade),
                 n(IImportReport::kPagesInserted), n(IImportReport::kPagesOverlaid) - added);
    if (added > 0) std::fprintf(stderr, ", %d added after the target's last page by the overlay", added);
    std::fprintf(stderr, "\n");
    std::fprintf(stderr, "  ads placed: %d (%d with artwork, %d with missing artwork, %d without artwork)\n",
                 n(IImportReport::kAdsPlaced), n(IImportReport::kAdsWithArtwork), n(IImportReport::kAdsMissingArtwork),
                 n(IImportReport::kAdsWithoutArtwork));
    if (n(IImportReport::kAdsMissingArtwork) > 0 && logWritten)
        std::fprintf(stderr, "    (their names and paths are in the import log, %s)\n", ImportLogPath().c_str());
    else if (n(IImportReport::kAdsMissingArtwork) > 0) {
        std::fprintf(stderr, "    (the import log cannot be written; their names and paths:)\n");
        for (const std::string& line : report->GetMissingArtwork()) std::fprintf(stderr, "    %s\n", line.c_str());
    }
    std::fprintf(stderr, "  info boxes: %d\n  folio boxes: %d\n", n(IImportReport::kInfoBoxes),
                 n(IImportReport::kFolioBoxes));
    std::fprintf(stderr, "  records that could not be read: %d%s\n", n(IImportReport::kRecordsUnread),
                 n(IImportReport::kUnknownTags) > 0 ? " (the records ended at an unknown record tag)" : "");
    // Items past damage that left no way to count them one by one: which kind on which page.
    const std::vector<std::string> unreadSpans = report->GetUnreadItems();
    for (const std::string& span : unreadSpans) std::fprintf(stderr, "    and not read: %s\n", span.c_str());
    std::fprintf(stderr, "  pages left out (beyond the document's page limit): %d, with %d ads\n",
                 n(IImportReport::kPagesLeftOut), n(IImportReport::kAdsLeftOut));
    if (n(IImportReport::kItemsNotPlaced) > 0)
        std::fprintf(stderr, "  not placed (the host refused them; named in the import log): %d\n",
                     n(IImportReport::kItemsNotPlaced));
    return n(IImportReport::kRecordsUnread) > 0 || n(IImportReport::kUnknownTags) > 0 || !unreadSpans.empty() ||
           n(IImportReport::kPagesLeftOut) > 0 || n(IImportReport::kItemsNotPlaced) > 0;
}

}  // namespace

bool Print(const char* name, bool logWritten, size_t alertsBefore)
{
    InterfacePtr<IImportReport> report = QueryReport();
    if (!report) return false;
    const bool countsWarn = PrintCounts(report, name, logWritten);
    // The importer's warnings that no alert showed (a host without the user-interface plug-in
    // shows none of them).
    const auto& alerts = host::Alerts::Shown();
    const std::vector<std::string> warnings = report->GetWarnings();
    for (const std::string& warning : warnings) {
        bool shown = false;
        for (size_t i = alertsBefore; i < alerts.size(); ++i) shown = shown || alerts[i].message == warning;
        if (!shown) std::fprintf(stderr, "plexa: %s: warning: %s\n", name, warning.c_str());
    }
    return countsWarn || !warnings.empty();
}

}  // namespace ImportSummary
