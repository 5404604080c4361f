// Hostile numbers through the whole JSON import: a placement the host refuses to make is left
// out with a word and counted as not placed, the rest is placed; a page size the host refuses
// ends the import before any document is made. Whatever the import saves opens again, saves
// to the same bytes and draws the same proofs.
#include "host/app/ImportReport.h"
#include "host/app/Session.h"
#include "tests/json/LmrImportFixture.h"

namespace lmrimport {
namespace {

using lmrfix::With;

class LmrHostileImportTest : public LmrImportTest {
protected:
    void SetUp() override
    {
        LmrImportTest::SetUp();
        if (InterfacePtr<IImportReport> r = Report()) r->Clear();
    }
    static InterfacePtr<IImportReport> Report()
    {
        return InterfacePtr<IImportReport>(GetExecutionContextSession(), IImportReport::kDefaultIID);
    }
    // Saved, opened and saved again: the same bytes and proofs.
    void ExpectReopens(const std::string& what) { doctest::ExpectReopensTheSame(doc.GetDataBase(), folder, what); }
};

// Each value is left out alone: the import goes on with the rest, and the document opens.
TEST_F(LmrHostileImportTest, APlacementTheHostRefusesIsLeftOutAndCountedTheRestIsPlaced)
{
    struct Case {
        const char* name;
        std::string path;
        json value;
    } cases[] = {
        // The ad bleeds: its place is its bleed rectangle.
        {"an ad at y 20,000,000", lmrfix::kAd + "/bleedrect/0/1", 2e7},
        {"an ad at -1e300", lmrfix::kAd + "/bleedrect/0/0", -1e300},
        {"an ad 1e300 deep", lmrfix::kAd + "/bleedrect/1/1", 1e300},
        {"an ad 1e300 wide", lmrfix::kAd + "/bleedrect/1/0", 1e300},
        // The frame stands on the bleed rectangle, the info box on the location: the box alone.
        {"an ad whose location is at y 20,000,000", lmrfix::kAd + "/location/0/1", 2e7},
        {"a header at -1e300", lmrfix::kHeader + "/location/0/0", -1e300},
        {"a rule at 2e7", lmrfix::kRule + "/location/0/1", 2e7},
        {"a rule of weight 1e200", lmrfix::kRule + "/extendedkeys/4", "1e200"},
        {"a page model 5,000,000 pt square", lmrfix::kSecondPage + "/columns/pagewidth", 5e6},
        {"a page model 1e300 wide", lmrfix::kSecondPage + "/columns/pagewidth", 1e300},
        {"a page model with a gutter of 1e300", lmrfix::kSecondPage + "/columns/gutter", 1e300},
    };
    // The valid export, for the count of what it places.
    ASSERT_EQ(Import(lmrfix::ValidExport()), 0);
    const int32 placed = Report()->Get(IImportReport::kAdsPlaced);
    ASSERT_GT(placed, 0);
    for (const Case& c : cases) {
        Report()->Clear();
        json e = With(lmrfix::ValidExport(), c.path, c.value);
        if (std::string(c.name).find("square") != std::string::npos)
            e = With(e, lmrfix::kSecondPage + "/columns/pageheight", 5e6);
        ASSERT_EQ(Import(e), 0) << c.name;
        ASSERT_TRUE(doc.GetUID().IsValid()) << c.name;
        EXPECT_EQ(Report()->Get(IImportReport::kItemsNotPlaced), 1) << c.name;
        EXPECT_GE(Report()->Get(IImportReport::kAdsPlaced), placed - 1) << c.name;
        ExpectReopens(c.name);
    }
}

TEST_F(LmrHostileImportTest, APageSizeTheHostRefusesEndsTheImportBeforeADocumentIsMade)
{
    const size_t open = host::Documents::All().size();
    for (double width : {2e6, 1e300, -5.0}) {
        Report()->Clear();
        const json e = With(lmrfix::ValidExport(), lmrfix::kStructure + "/pagewidth", width);
        EXPECT_EQ(Import(e), 1) << width;
        EXPECT_EQ(host::Documents::All().size(), open) << width;
        const std::string reason = Report()->GetFailure();
        EXPECT_NE(reason.find("the document could not be made"), std::string::npos) << width << ": " << reason;
    }
}

}  // namespace
}  // namespace lmrimport
