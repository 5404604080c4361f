#include "core/doctools/ImportReportHelper.h"

#include "host/app/Session.h"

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

}  // namespace ImportReportHelper
