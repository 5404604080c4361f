#include "host/app/ImportReport.h"

#include <array>

#include "host/objmodel/HostRegistration.h"

namespace {

class ImportReport : public CPMUnknown<IImportReport> {
public:
    using CPMUnknown<IImportReport>::CPMUnknown;

    void Clear() override
    {
        fCounts.fill(0);
        fFailure.clear();
    }
    void Add(int32 count, int32 n) override
    {
        if (count >= 0 && count < kCountKinds) fCounts[size_t(count)] += n;
    }
    int32 Get(int32 count) const override { return count >= 0 && count < kCountKinds ? fCounts[size_t(count)] : 0; }
    void SetFailure(const std::string& reason) override
    {
        if (fFailure.empty()) fFailure = reason;
    }
    std::string GetFailure() const override { return fFailure; }

private:
    std::array<int32, kCountKinds> fCounts{};
    std::string fFailure;
};

}  // namespace

namespace host {
void RegisterImportReportClasses(IObjectModel* om) { RegisterHostImplementation<ImportReport>(om, kImportReportImpl); }
}  // namespace host
