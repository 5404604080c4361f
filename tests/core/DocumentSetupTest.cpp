// The pages a scripted import into a new document makes: spreads for a page range, and each
// page's margins and columns from the file's page objects.
#include <gtest/gtest.h>

#include "tests/core/ScriptedImportFixture.h"

using namespace scriptedimport;

namespace {

class DocumentSetupTest : public ScriptedImportTest {
protected:
    static klvfix::Builder Pages(int count)
    {
        klvfix::Builder b;
        b.editions[0].pages.resize(size_t(count));
        for (int i = 0; i < count; ++i)
            b.editions[0].pages[size_t(i)].folio = klvfix::FolioRecord::Of(std::to_string(i + 1));
        return b;
    }
};

TEST_F(DocumentSetupTest, SpreadsForAPageRange)
{
    struct Case {
        const char* first;
        const char* last;
        bool startLeft;
        std::vector<int32> shape;
    };
    const Case cases[] = {
        {"3", "6", false, {1, 2, 1}},  // an odd first page stands alone
        {"4", "6", false, {2, 1}},     // an even first page starts on the left
        {"3", "6", true, {2, 2}},      // so does any first page with the option on
        {"5", "5", false, {1}},        // one page: one spread, the initial one gone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + "-" + c.last);
        UseSet(true);
        ScriptedImport::SetFirstPage(PMString(c.first));
        ScriptedImport::SetLastPage(PMString(c.last));
        ScriptedImport::SetStartOnLeftPage(c.startLeft ? kTrue : kFalse);
        ASSERT_EQ(Import(Pages(6).Build()), 0);
        EXPECT_EQ(Shape(doc), c.shape);
    }
}

TEST_F(DocumentSetupTest, PageObjectsGiveTheImportedPagesTheirMarginsAndColumns)
{
    klvfix::Builder b = Pages(3);
    b.editions[0].pageWidth = 600;
    std::vector<klvfix::Section> sections(1);
    for (int i = 0; i < 3; ++i) {
        klvfix::PageObject o;
        o.folio = std::to_string(i + 1);
        o.leftMargin = 30;
        o.rightMargin = 30;
        o.topMargin = 20 + i;
        o.gutter = 12;
        o.columns = 4 - i;
        sections[0].pages.push_back(o);
    }
    b.editions[0].sections = sections;
    UseSet(true);
    ScriptedImport::SetFirstPage(PMString("2"));
    ScriptedImport::SetLastPage(PMString("3"));
    ASSERT_EQ(Import(b.Build()), 0);
    const std::vector<UIDRef> pages = doctest::Pages(doc);
    ASSERT_EQ(pages.size(), 2u);
    // The document's first page is the file's second page object.
    EXPECT_EQ(Get<IMargins>(pages[0])->GetMargins().Top(), 21);
    EXPECT_EQ(Get<IColumns>(pages[0])->GetColumnCount(), 3);
    EXPECT_EQ(Get<IColumns>(pages[1])->GetColumnCount(), 2);
    // (600 - 30 - 30 - 2 * 12) / 3 = 172
    EXPECT_EQ(Get<IColumns>(pages[0])->GetColumnPositions(), (std::vector<PMReal>{0, 172, 184, 356, 368, 540}));
}

TEST_F(DocumentSetupTest, FourColumnsOnA600PointPage)
{
    klvfix::Builder b = Pages(1);
    b.editions[0].pageWidth = 600;
    b.editions[0].leftMargin = 30;
    b.editions[0].rightMargin = 30;
    b.editions[0].gutter = 12;
    b.editions[0].columns = 4;
    UseSet(true);
    ASSERT_EQ(Import(b.Build()), 0);
    const std::vector<UIDRef> pages = doctest::Pages(doc);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Get<IColumns>(pages[0])->GetColumnPositions(),
              (std::vector<PMReal>{0, 126, 138, 264, 276, 402, 414, 540}));
}

}  // namespace
