// The session's import report: counts that come from hostile files never overflow.
#include <gtest/gtest.h>

#include <cstdint>

#include "host/app/ImportReport.h"
#include "host/app/Session.h"

// The first two amounts sum to 2'908'714'357, past INT32_MAX of 2'147'483'647, so the count stops
// there instead of wrapping to a negative number. The lower limit holds in the same way.
TEST(ImportReportTest, CountsStayAtTheirLimits)
{
    InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
    ASSERT_TRUE(report);
    report->Clear();
    report->Add(IImportReport::kRecordsUnread, 1494883617);
    report->Add(IImportReport::kRecordsUnread, 1413830740);
    EXPECT_EQ(report->Get(IImportReport::kRecordsUnread), INT32_MAX);
    report->Add(IImportReport::kPagesMade, INT32_MIN);
    report->Add(IImportReport::kPagesMade, -1);
    EXPECT_EQ(report->Get(IImportReport::kPagesMade), INT32_MIN);
    // An amount added under kCountKinds is dropped, and reading it gives 0.
    report->Add(IImportReport::kCountKinds, 5);
    EXPECT_EQ(report->Get(IImportReport::kCountKinds), 0);
    report->Clear();
    EXPECT_EQ(report->Get(IImportReport::kRecordsUnread), 0);
}
