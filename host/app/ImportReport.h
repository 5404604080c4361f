#pragma once

// What the last import did, kept on the session (host-private IID_IIMPORTREPORT) for the
// command-line host: an importer that knows the interface adds its counts, the host
// clears it before an import and prints a summary from it afterwards. A plug-in must work
// on a host without it.

#include "host/base/HostAPI.h"
#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"

#include <string>
#include <vector>

class IImportReport : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IIMPORTREPORT;

    enum Count : int32 {
        kPagesMade,       // pages of a new document
        kPagesInserted,   // pages inserted into the target
        kPagesOverlaid,   // pages of the target laid over
        kAdsPlaced,       // ads placed on a page, each of the three below
        kAdsWithArtwork,
        kAdsMissingArtwork,
        kAdsWithoutArtwork,
        kInfoBoxes,
        kFolioBoxes,
        kRecordsUnread,   // records the file counts that were not read
        kUnknownTags,     // 1 when the records ended at a tag that is not a record's
        kPagesLeftOut,    // pages of the edition beyond the document's page limit
        kAdsLeftOut,      // ads on those pages
        kItemsNotPlaced,  // ads, headers, rules and page structures the host refused to make
        kPagesAdded,      // pages an overlay added to its target beyond the target's last page
        kCountKinds
    };

    virtual void Clear() = 0;
    virtual void Add(int32 count, int32 n) = 0;
    // 0 for a count outside the kinds.
    virtual int32 Get(int32 count) const = 0;
    // Why the import ended without a document, in words, when no alert said it; the first
    // reason given counts, empty when none was given.
    virtual void SetFailure(const std::string& reason) = 0;
    virtual std::string GetFailure() const = 0;
    // What the import did not do as it was asked although it went on (an edition the file
    // lacks, so that another is imported), in words, in order.
    virtual void AddWarning(const std::string& warning) = 0;
    virtual std::vector<std::string> GetWarnings() const = 0;
    // Each ad whose artwork is missing, "NAME: PATH", in order (also in the import log).
    virtual void AddMissingArtwork(const std::string& line) = 0;
    virtual std::vector<std::string> GetMissingArtwork() const = 0;
    // Items that could not be found to be counted one by one, in words: which kind, which
    // page and which bytes of the file ("liners of page 2 (C2), offsets 120 to 460"), in the
    // order given; cleared with the counts.
    virtual void AddUnreadItems(const std::string& what) = 0;
    virtual std::vector<std::string> GetUnreadItems() const = 0;
};

class IObjectModel;
namespace host {
void RegisterImportReportClasses(IObjectModel* om);
}  // namespace host
