// How pages go into spreads: inserted pages flow into the following spreads, appended and
// deleted spreads keep their pages, and the spread-range command that follows an overlay's
// appends lets those pages flow too.
#include "DocTestSupport.h"

using namespace doctest;

namespace {

class SpreadFlowTest : public DocTest {
protected:
    // A document of count pages, laid out as a new document lays them.
    static UIDRef Doc(bool facing, bool startsLeft, int32 count)
    {
        NewDocCmdValues v;
        v.facingPages = facing;
        v.startsLeft = startsLeft;
        v.pageCount = count;
        return NewDocument(v);
    }
    // The sides of the pages, spread by spread: "R|LR|L"; "S" for a single page.
    static std::string Layout(const UIDRef& doc)
    {
        Utils<IPageUtils> pu;
        std::string out;
        for (const UIDRef& spread : Spreads(doc)) {
            if (!out.empty()) out += "|";
            InterfacePtr<ISpread> s = Get<ISpread>(spread);
            for (int32 k = 0; k < s->GetNumPages(); ++k) {
                int32 side = pu->GetPagePosition({doc.GetDataBase(), s->GetNthPageUID(k)});
                out += side == kLeftPage ? "L" : side == kRightPage ? "R" : "S";
            }
        }
        return out;
    }
    // Inserts count pages into the spread before index; the command, for its result.
    static InterfacePtr<ICommand> Insert(const UIDRef& doc, int32 spread, int32 index, int32 count)
    {
        InsertPagesCmdValues v{Spreads(doc)[size_t(spread)], count, index, kPMPageSizeNeighbor};
        InterfacePtr<ICommand> cmd = Make<IInsertPagesCmdData>(host::kInsertPagesCmdBoss, v);
        InterfacePtr<IUIDData>(cmd, host::IID_IMASTERCMDDATA)->Set({});
        EXPECT_EQ(Process(cmd), kSuccess);
        return cmd;
    }
    static ErrorCode SpreadRange(const UIDRef& doc)
    {
        std::vector<UIDRef> s = Spreads(doc);
        return Process(Make<ISpreadRangeCmdData>(host::kSpreadRangeCmdBoss, {s.front(), s.back(), 2}));
    }
};

TEST_F(SpreadFlowTest, InsertedPagesFlowIntoTheFollowingSpreads)
{
    struct Case {
        const char* what;
        bool facing, startsLeft;
        int32 pages, spread, index, count;
        int32 firstNew;  // the first new page's index in the document
        std::string layout;
    };
    const std::string singles = [] {
        std::string s = "S";
        for (int k = 1; k < 36; ++k) s += "|S";
        return s;
    }();
    const Case cases[] = {
        {"facing, at the start", true, false, 4, 0, 0, 1, 0, "R|LR|LR"},
        {"facing, two at the start", true, false, 4, 0, 0, 2, 0, "R|LR|LR|L"},
        {"facing, in the middle", true, false, 4, 1, 1, 1, 2, "R|LR|LR"},
        {"facing, at the end", true, false, 4, 2, 1, 3, 4, "R|LR|LR|LR"},
        {"facing from the left, at the start", true, true, 3, 0, 0, 1, 0, "LR|LR"},
        {"single pages, at the start", false, false, 2, 0, 0, 1, 0, "S|S|S"},
        {"single pages, 34 at the end", false, false, 2, 1, 1, 34, 2, singles},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIDRef doc = Doc(c.facing, c.startsLeft, c.pages);
        const std::string before = Layout(doc);
        InterfacePtr<ICommand> cmd = Insert(doc, c.spread, c.index, c.count);
        EXPECT_EQ(Layout(doc), c.layout);
        std::vector<UIDRef> pages = Pages(doc);
        ASSERT_EQ(pages.size(), size_t(c.pages + c.count));
        ASSERT_EQ(cmd->GetItemList()->Length(), c.count);
        for (int32 k = 0; k < c.count; ++k) EXPECT_EQ(pages[size_t(c.firstNew + k)].GetUID(), cmd->GetItemList()->At(k));
        // No spread wider than its pages allow: one or two letter pages.
        for (const UIDRef& s : Spreads(doc))
            EXPECT_LE(Get<IGeometry>(s)->GetPathBoundingBox().Width(), c.facing ? 1224 : 612);
        ASSERT_TRUE(host::Undo(doc.GetDataBase()));
        EXPECT_EQ(Layout(doc), before);
    }
}

TEST_F(SpreadFlowTest, ItemsStayOnTheirPagesAndUndoTakesTheFlowBack)
{
    // Saved before pages flowed: a facing document with a spread for each page.
    UIDRef doc = Doc(false, false, 4);
    PageSetupCmdValues setup;
    setup.document = doc;
    setup.pagesPerSpread = 2;
    ASSERT_EQ(Process(Make<IPageSetupCmdData>(host::kPageSetupCmdBoss, setup)), kSuccess);
    ASSERT_EQ(Layout(doc), "R|L|R|L");
    std::vector<UIDRef> pages = Pages(doc);
    // A frame on each page, and one beside the last page on the pasteboard.
    struct Placed {
        UIDRef frame, page;
        PMRect onPage;
    };
    std::vector<Placed> placed;
    for (size_t k = 0; k < pages.size(); ++k) {
        PMRect r(10 + PMReal(k), 20, 100, 200);
        placed.push_back({NewFrame(pages[k], DefaultLayer(doc), r), pages[k], r});
    }
    placed.push_back({NewFrame(pages[3], DefaultLayer(doc), PMRect(700, 20, 800, 90)), pages[3], PMRect(700, 20, 800, 90)});
    auto onTheirPages = [&] {
        for (const Placed& p : placed) {
            PMMatrix frame = Get<ITransform>(p.frame)->GetInnerToPasteboardMatrix();
            PMMatrix page = Get<ITransform>(p.page)->GetInnerToPasteboardMatrix();
            PMRect bounds = Get<IGeometry>(p.frame)->GetPathBoundingBox();
            EXPECT_EQ(frame.Apply(bounds.LeftTop()), page.Apply(p.onPage.LeftTop()));
            EXPECT_EQ(frame.Apply(bounds.RightBottom()), page.Apply(p.onPage.RightBottom()));
            EXPECT_EQ(Get<IHierarchy>(p.frame)->GetSpreadUID(), Get<IHierarchy>(p.page)->GetSpreadUID());
        }
    };

    // One page before the second: the pages after it pair up, the last spread goes.
    UIDRef last = Spreads(doc)[3];
    Insert(doc, 1, 0, 1);
    EXPECT_EQ(Layout(doc), "R|LR|LR");
    EXPECT_EQ(Spreads(doc).size(), 3u);
    EXPECT_NE(Spreads(doc).back(), last);
    onTheirPages();

    IDataBase* db = doc.GetDataBase();
    EXPECT_EQ(host::UndoName(db), PMString("Insert Pages"));
    ASSERT_TRUE(host::Undo(db));
    EXPECT_EQ(Layout(doc), "R|L|R|L");
    EXPECT_EQ(Spreads(doc)[3], last);
    onTheirPages();
    ASSERT_TRUE(host::Redo(db));
    EXPECT_EQ(Layout(doc), "R|LR|LR");
    onTheirPages();
}

TEST_F(SpreadFlowTest, AppendedAndDeletedSpreadsKeepTheirPagesAndAnOverlayRangeFlows)
{
    struct Case {
        const char* what;
        bool facing;
        std::string appended, flowed, firstDeleted;
    };
    const Case cases[] = {
        {"facing", true, "R|LR|L|RL|R", "R|LR|LR|LR", "LR|LR|LR"},
        {"single pages", false, "S|S|S|S|SS|S", "S|S|S|S|S|S|S", "S|S|S|S|S|S"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIDRef doc = Doc(c.facing, false, 4);
        // An overlay of seven pages appends what is missing as the toolkit does, then the range.
        ASSERT_EQ(AppendSpread(doc, 2), kSuccess);
        ASSERT_EQ(AppendSpread(doc, 1), kSuccess);
        EXPECT_EQ(Layout(doc), c.appended);
        ASSERT_EQ(SpreadRange(doc), kSuccess);
        EXPECT_EQ(Layout(doc), c.flowed);
        ASSERT_EQ(DeleteSpreads(doc, 1), kSuccess);
        EXPECT_EQ(Layout(doc), c.firstDeleted);  // the sides follow the new first page
    }
}

}  // namespace
