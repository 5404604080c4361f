/*
 * Collects the figures and messages of an import in memory, behind an interface that an importer
 * fills and the host reads back. Counts add up and the texts pile up in call order until Clear
 * empties them all, so without a Clear a second import would add to the first one's results.
 */
#include "host/app/ImportReport.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "host/objmodel/HostRegistration.h"

namespace {

class ImportReport : public CPMUnknown<IImportReport> {
public:
    using CPMUnknown<IImportReport>::CPMUnknown;

    void Clear() override
    {
        fCounts.fill(0);
        fFailure.clear();
        fWarnings.clear();
        fMissing.clear();
        fUnreadItems.clear();
    }
    void Add(int32 count, int32 n) override
    {
        // Counts come from the files imported: a sum beyond int32 stays at its limit.
        if (count < 0 || count >= kCountKinds) return;
        // Added in 64 bits, since an int32 sum could overflow before the clamp: 2147483647 plus 1
        // is stored as 2147483647.
        const int64 sum = int64(fCounts[size_t(count)]) + n;
        fCounts[size_t(count)] = int32(std::clamp<int64>(sum, INT32_MIN, INT32_MAX));
    }
    int32 Get(int32 count) const override { return count >= 0 && count < kCountKinds ? fCounts[size_t(count)] : 0; }
    void SetFailure(const std::string& reason) override
    {
        // An empty reason leaves the field empty, so a later one is still taken.
        if (fFailure.empty()) fFailure = reason;
    }
    std::string GetFailure() const override { return fFailure; }
    void AddWarning(const std::string& warning) override { fWarnings.push_back(warning); }
    std::vector<std::string> GetWarnings() const override { return fWarnings; }
    void AddMissingArtwork(const std::string& line) override { fMissing.push_back(line); }
    std::vector<std::string> GetMissingArtwork() const override { return fMissing; }
    void AddUnreadItems(const std::string& what) override { fUnreadItems.push_back(what); }
    std::vector<std::string> GetUnreadItems() const override { return fUnreadItems; }

private:
    // Indexed by the Count values; a new kind must stand before kCountKinds, which gives the size.
    std::array<int32, kCountKinds> fCounts{};
    std::string fFailure;
    std::vector<std::string> fWarnings;
    std::vector<std::string> fMissing;
    std::vector<std::string> fUnreadItems;
};

}  // namespace

namespace host {
void RegisterImportReportClasses(IObjectModel* om) { RegisterHostImplementation<ImportReport>(om, kImportReportImpl); }
}  // namespace host
