// Hostile numbers through the whole KLV import. Places and sizes are 16.16 numbers, which the
// host always allows; bleeds are doubles and can carry any number. An ad whose frame the host
// refuses is left out with a word, counted as not placed, and the import goes on; whatever it
// saves opens again and saves to the same bytes.
#include "host/app/ImportReport.h"
#include "tests/core/ScriptedImportFixture.h"

namespace scriptedimport {
namespace {

class KlvHostileImportTest : public ScriptedImportTest {
protected:
    static InterfacePtr<IImportReport> Report()
    {
        return InterfacePtr<IImportReport>(GetExecutionContextSession(), IImportReport::kDefaultIID);
    }
};

TEST_F(KlvHostileImportTest, AnAdTheHostRefusesIsLeftOutTheOthersArePlacedAndTheDocumentOpens)
{
    struct Case {
        const char* name;
        double top, bottom, inside, outside;  // the bleed of ad 2
    } cases[] = {
        {"a bleed of 1e300 outside", 0, 0, 0, 1e300},
        {"a bleed of 20,000,000 at the bottom", 0, 2e7, 0, 0},
        {"a bleed of -1e300 at the top", -1e300, 0, 0, 0},
        {"a bleed of 1.7e308 at the bottom", 0, 1.7e308, 0, 0},
    };
    const std::string dir = TempFolder("klv-hostile");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseSet(true);
        if (InterfacePtr<IImportReport> r = Report()) r->Clear();
        std::vector<klvfix::AdRecord> ads = {Ad(1, 1), Ad(2, 2), Ad(3, 3)};
        for (klvfix::AdRecord& a : ads) a.ad.fileName = "/no/such/art.png";
        ads[1].ad.flags = klvfix::kAdBleed;
        ads[1].ad.metadata = {klvfix::MetaItem::Bleed(c.top, c.bottom, c.inside, c.outside)};
        ASSERT_EQ(Import(FourPages(ads).Build()), 0);
        EXPECT_EQ(Report()->Get(IImportReport::kItemsNotPlaced), 1);
        EXPECT_EQ(Report()->Get(IImportReport::kAdsPlaced), 2);
        std::vector<int32> pages;
        for (const Frame& f : Frames())
            if (!f.isText) pages.push_back(f.page);
        EXPECT_EQ(pages, (std::vector<int32>{0, 2}));  // ad 2 and its info box are left out
        doctest::ExpectReopensTheSame(doc.GetDataBase(), dir, c.name);
        host::CloseAllDocuments();
    }
}

}  // namespace
}  // namespace scriptedimport
