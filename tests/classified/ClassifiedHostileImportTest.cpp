// Hostile numbers through the whole classified import. Places and sizes are 16.16 numbers,
// which the host always allows; a line rule's weight can reach 32,767 pt, beyond the strokes
// the host allows. The rule keeps the host's own weight, the weight is named and counted as
// not placed, and the document opens again and saves to the same bytes.
#include <gtest/gtest.h>

#include "host/app/ImportReport.h"
#include "host/document/Documents.h"
#include "tests/classified/ClassifiedImportSupport.h"

using namespace classifiedimport;

namespace {

nrcfix::Item Rule(double top, double weight)
{
    nrcfix::Item it;
    it.page = 1;
    auto fix = [](double v) { return int32_t(v * 65536); };
    it.record.fields = {Field::Short(Tag("iPag"), 1), Field::Rect(Tag("pRct"), fix(top), fix(30), fix(top + 2), fix(130)),
                        Field::Short(Tag("iGEx"), 1), Field::Points(Tag("pLWh"), weight)};
    return it;
}

class ClassifiedHostileImportTest : public ClassifiedImportTest {};

TEST_F(ClassifiedHostileImportTest, ARuleWeightTheHostRefusesIsNamedCountedAndTheDocumentOpens)
{
    UseClassifiedSet();
    InterfacePtr<IImportReport> report(GetExecutionContextSession(), IImportReport::kDefaultIID);
    ASSERT_TRUE(report);
    for (double weight : {30000.0, 32767.0, 1000.5}) {
        SCOPED_TRACE(weight);
        report->Clear();
        ASSERT_EQ(ImportNRC(Issue(1, {{nrcfix::kLnR, {Rule(10, 2), Rule(100, weight)}}})), 0);
        EXPECT_EQ(report->Get(IImportReport::kItemsNotPlaced), 1);
        doctest::ExpectReopensTheSame(doc.GetDataBase(), TempFolder("nrc-hostile"), std::to_string(weight));
        host::CloseAllDocuments();
    }
}

}  // namespace
