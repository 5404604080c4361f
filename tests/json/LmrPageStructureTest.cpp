// The issue's and the pages' column systems as the host can make them: a missing unit name
// reads as picas, a column count the host does not take is never used to size anything (the
// issue's ends the import with a reason, a page's is left out with a word), and pages beyond
// the document's page limit are named.
#include "tests/json/LmrImportFixture.h"

#include <cstdint>
#include <fstream>

#include "core/doctools/CPageRange.h"
#include "core/doctools/ImportLog.h"
#include "host/app/HostFolders.h"
#include "host/app/ImportReport.h"

using namespace lmrimport;
using lmrfix::With;
using lmrfix::Without;

namespace {

class LmrPageStructureTest : public LmrImportTest {
protected:
    void SetUp() override
    {
        LmrImportTest::SetUp();
        CloseImportLog();
        HostFolders::SetLogFolder(folder);
        Report()->Clear();
    }
    void TearDown() override
    {
        CloseImportLog();
        HostFolders::SetLogFolder("");
        SetDocumentPageLimit(0);
        LmrImportTest::TearDown();
    }
    static InterfacePtr<IImportReport> Report()
    {
        return InterfacePtr<IImportReport>(GetExecutionContextSession(), IImportReport::kDefaultIID);
    }
    std::string Log() const
    {
        std::ifstream in(folder + "/QXLogs", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void NewLog()
    {
        CloseImportLog();
        std::filesystem::remove(folder + "/QXLogs");
        Report()->Clear();
    }
    std::vector<json> SavedPages() const
    {
        std::vector<json> pages;
        const json saved = Saved();
        for (const json& spread : saved["spreads"])
            for (const json& page : spread["pages"]) pages.push_back(page);
        return pages;
    }
};

TEST_F(LmrPageStructureTest, AMissingUnitNameReadsAsPicas)
{
    // The issue's column system without its height unit: the document is built.
    ASSERT_EQ(Import(Without(lmrfix::ValidExport(), "/structure/systemheight")), 0);
    EXPECT_EQ(Saved()["units"]["horizontal"], "0x1203") << "inches, as given";
    EXPECT_EQ(Saved()["units"]["vertical"], "0x1202") << "picas";
    host::CloseAllDocuments();

    // The second page's own model without unit names (and narrower) still takes its size and
    // columns.
    json e = With(lmrfix::ValidExport(), "/pages/1/columns/pagewidth", 800);
    e = Without(Without(e, "/pages/1/columns/systemwidth"), "/pages/1/columns/systemheight");
    ASSERT_EQ(Import(e), 0);
    const std::vector<json> pages = SavedPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1]["width"], 800.0);
    EXPECT_EQ(pages[1]["columns"]["count"], 5);
    EXPECT_EQ(Report()->Get(IImportReport::kRecordsUnread), 0);
}

TEST_F(LmrPageStructureTest, AnIssueColumnCountTheHostDoesNotTakeEndsTheImportWithAReason)
{
    for (const int64_t columns : {int64_t(0), int64_t(-3), int64_t(1001), int64_t(INT32_MAX)}) {
        SCOPED_TRACE(columns);
        NewLog();
        const size_t before = host::Documents::All().size();
        EXPECT_EQ(Import(With(lmrfix::ValidExport(), "/structure/columns", columns)), 1);
        EXPECT_EQ(host::Documents::All().size(), before) << "no document made";
        EXPECT_EQ(Report()->GetFailure(),
                  "the issue's column system has " + std::to_string(columns) + " columns, and a page has 1 to 1000");
    }
}

TEST_F(LmrPageStructureTest, APageStructureTheHostCannotMakeIsLeftOutWithAWord)
{
    struct Case {
        const char* what;
        json columns;  // the second page's column count, or null for a structure without one
        std::string why;
    };
    const Case cases[] = {
        {"hostile count", int64_t(INT32_MAX), "its column system has 2147483647 columns, and a page has 1 to 1000"},
        {"beyond the host", 1001, "its column system has 1001 columns, and a page has 1 to 1000"},
        {"no columns", 0, "its column system has 0 columns, and a page has 1 to 1000"},
        {"negative", -2, "its column system has -2 columns, and a page has 1 to 1000"},
        {"unreadable", nullptr, "its column system could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NewLog();
        json e = With(lmrfix::ValidExport(), "/pages/1/columns/pagewidth", 800);
        e = c.columns.is_null() ? Without(e, "/pages/1/columns/columns") : With(e, "/pages/1/columns/columns", c.columns);
        ASSERT_EQ(Import(e), 0);
        const std::vector<json> pages = SavedPages();
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(pages[1]["width"], 900.0) << "the issue's size";
        EXPECT_EQ(pages[1]["columns"]["count"], 6) << "the issue's columns";
        const std::string id = e["pages"][1]["id"], folio = e["pages"][1]["folio"]["folio"];
        EXPECT_NE(Log().find("The column model of page 2 of the export (id \"" + id + "\", folio \"" + folio +
                             "\") was left out: " + c.why + "; the page keeps the issue's size, margins and columns.\n"),
                  std::string::npos)
            << Log();
        EXPECT_EQ(Report()->Get(IImportReport::kRecordsUnread), 1) << "the summary counts it";
        host::CloseAllDocuments();
    }
}

// A page structure the host refuses part of (its size is within the limits, a margin or its
// gutter is not) is left out whole: the page keeps the issue's size, margins and columns.
TEST_F(LmrPageStructureTest, APageStructureTheHostRefusesPartOfIsLeftOutWhole)
{
    for (const char* key : {"outsidemargin", "topmargin", "gutter"}) {
        SCOPED_TRACE(key);
        NewLog();
        json e = With(lmrfix::ValidExport(), "/pages/1/columns/pagewidth", 800);
        e = With(e, std::string("/pages/1/columns/") + key, 1e300);
        ASSERT_EQ(Import(e), 0);
        EXPECT_EQ(Report()->Get(IImportReport::kItemsNotPlaced), 1);
        const std::vector<json> pages = SavedPages();
        ASSERT_EQ(pages.size(), 2u);
        // The first page has the issue's structure.
        for (const char* k : {"width", "height", "margins", "columns"}) EXPECT_EQ(pages[1][k], pages[0][k]) << k;
        host::CloseAllDocuments();
    }
}

TEST_F(LmrPageStructureTest, PagesBeyondThePageLimitAreNamedWithTheirAds)
{
    SetDocumentPageLimit(1);
    // The second page holds an ad and a header: one ad is left out with it.
    json e = lmrfix::ValidExport();
    json ad = e["pages"][0]["placements"][0];
    ad["id"] = "P2,AD1,1";
    e["pages"][1]["placements"] = json::array({ad, e["pages"][0]["placements"][1]});
    ASSERT_EQ(Import(e), 0);
    EXPECT_EQ(SavedPages().size(), 1u);
    EXPECT_NE(Log().find("A document holds at most 1 pages: page 2 (folio A2) of the edition was left out, with 1 ad "
                         "on it; the pages that fit are placed.\n"),
              std::string::npos)
        << Log();
    EXPECT_EQ(Report()->Get(IImportReport::kPagesLeftOut), 1);
    EXPECT_EQ(Report()->Get(IImportReport::kAdsLeftOut), 1);
}

}  // namespace
