// The document's page, spread and layer lookups agree with a walk over the spreads after
// every kind of change, undo and redo.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/host/DocTestSupport.h"

namespace {

using namespace doctest;

// Rebuilds the expected page order, offsets and layer links by walking the spreads and adding up
// page sizes, then compares them with what the document's lookups, matrices and boxes report.
// ExpectLookupsTrue keeps no state of its own, so the tests call it again after a step and it
// reads the document afresh. One test drives a chain of commands and runs it fully back and
// forward; the other resizes a single page and then tries sizes and objects that must be refused.
// Both use facing pages, which the left and right check relies on.
class DocIndexTest : public DocTest {
protected:
    // Checks every lookup against what the spread lists and page lists say.
    void ExpectLookupsTrue(const UIDRef& doc, const char* when)
    {
        // Failures below share the same source lines for every step, so the trace adds which step
        // of the calling test they belong to.
        SCOPED_TRACE(when);
        IDataBase* db = doc.GetDataBase();
        std::vector<UID> walked;  // pages spread by spread
        std::vector<UIDRef> spreads = Spreads(doc);
        InterfacePtr<ISpreadList> spreadList = Get<ISpreadList>(doc);
        InterfacePtr<ILayerList> layers = Get<ILayerList>(doc);
        // Pasteboard y of the current spread. It grows by the tallest page of a spread plus a gap
        // of 36: after a first spread 792 high the second one lies at 828.
        PMReal top = 0;
        for (size_t s = 0; s < spreads.size(); ++s) {
            EXPECT_EQ(spreadList->GetSpreadIndex(spreads[s].GetUID()), int32(s));
            InterfacePtr<IPageList> pages = Get<IPageList>(spreads[s], host::IID_ISPREADPAGELIST);
            PMReal left = 0, height = 0;
            for (int32 k = 0; k < pages->GetPageCount(); ++k) {
                UIDRef page(db, pages->GetNthPageUID(k));
                walked.push_back(page.GetUID());
                const PMRect size = Get<IGeometry>(page)->GetPathBoundingBox();
                // Pages stand side by side with their tops aligned, so the x offset is the sum of
                // the widths before it. With two pages 612 wide, the second is at 612.
                EXPECT_EQ(Get<ITransform>(page)->GetInnerToPasteboardMatrix(), PMMatrix::Translation(left, top));
                left += size.Width();
                height = std::max(height, size.Height());
            }
            EXPECT_EQ(Get<ITransform>(spreads[s])->GetInnerToPasteboardMatrix(), PMMatrix::Translation(0, top));
            // The spread's box is in its own coordinates and so starts at 0, 0 wherever the spread
            // lies. Pages of 400 x 1000 and 612 x 792 give a box of 1012 x 1000.
            EXPECT_EQ(Get<IGeometry>(spreads[s])->GetPathBoundingBox(), PMRect(0, 0, left, height));
            top += height + 36;
            InterfacePtr<IHierarchy> children = Get<IHierarchy>(spreads[s]);
            for (int32 l = 0; l < layers->GetLayerCount(); ++l) {
                InterfacePtr<IDocumentLayer> layer = Get<IDocumentLayer>({db, layers->GetNthLayerUID(l)});
                // The pair of spread and document layer must lead to a spread layer that names
                // both of them again. The assertion stops the helper before a null result is used;
                // the calling test still goes on.
                InterfacePtr<IHierarchy> spreadLayer(Get<ISpread>(spreads[s])->QueryLayer(layer));
                ASSERT_TRUE(spreadLayer);
                EXPECT_EQ(Get<ISpreadLayer>(::GetUIDRef(spreadLayer))->GetSpreadUID(), spreads[s].GetUID());
                EXPECT_EQ(Get<ISpreadLayer>(::GetUIDRef(spreadLayer))->GetDocumentLayerUID(), ::GetUIDRef(layer).GetUID());
            }
        }
        InterfacePtr<IPageList> all = Get<IPageList>(doc);
        // The page by page comparison makes sense only with equal counts, so a mismatch ends the
        // helper here.
        ASSERT_EQ(all->GetPageCount(), int32(walked.size()));
        Utils<IPageUtils> pageUtils;
        const bool startsLeft = Get<ISpread>(spreads.front())->StartsLeft();
        for (size_t k = 0; k < walked.size(); ++k) {
            EXPECT_EQ(all->GetNthPageUID(int32(k)), walked[k]);
            EXPECT_EQ(all->GetPageIndex(walked[k]), int32(k));
            // Facing pages alternate from the document's first page.
            EXPECT_EQ(pageUtils->GetPagePosition({db, walked[k]}), (k % 2 == 0) == startsLeft ? kLeftPage : kRightPage);
        }
        // One past the last index answers with the invalid UID.
        EXPECT_EQ(all->GetNthPageUID(int32(walked.size())), kInvalidUID);
    }
};

TEST_F(DocIndexTest, LookupsStayTrueThroughInsertsRemovalsUndoAndRedo)
{
    NewDocCmdValues nv;
    nv.facingPages = kTrue;
    UIDRef doc = NewDocument(nv);
    IDataBase* db = doc.GetDataBase();
    ExpectLookupsTrue(doc, "new document");
    // The appended spreads have different page sizes, so an offset taken from the wrong page or
    // spread shows up in the sums.
    ASSERT_EQ(AppendSpread(doc, 2, kTrue, {}, PMRect(0, 0, 300, 500)), kSuccess);
    ASSERT_EQ(AppendSpread(doc, 2, kTrue, {}, PMRect(0, 0, 400, 900)), kSuccess);
    ExpectLookupsTrue(doc, "appended spreads");

    InsertPagesCmdValues iv;
    iv.spread = Spreads(doc)[1];
    iv.count = 3;
    iv.index = 1;
    InterfacePtr<ICommand> insert = Make<IInsertPagesCmdData>(host::kInsertPagesCmdBoss, iv);
    InterfacePtr<IUIDData>(insert, host::IID_IMASTERCMDDATA)->Set({});
    ASSERT_EQ(Process(insert), kSuccess);
    ExpectLookupsTrue(doc, "inserted pages");
    // Margins play no part in the walk's sums, so the command on all pages must leave every
    // position as it was.
    UIDList pages(db);
    for (const UIDRef& p : Pages(doc)) pages.Append(p.GetUID());
    ASSERT_EQ(Process(Make<IMarginsCmdData>(host::kSetMarginsCmdBoss, {10, 20, 30, 40}, pages)), kSuccess);
    ExpectLookupsTrue(doc, "changed the pages' margins");

    NewLayerCmdValues lv;
    lv.name = PMString("Ads", PMString::kDontTranslateDuringCall);
    lv.document = doc;
    ASSERT_EQ(Process(Make<INewLayerCmdData>(host::kNewLayerCmdBoss, lv)), kSuccess);
    ExpectLookupsTrue(doc, "new layer");

    // The former second spread becomes the first: page indices shift down by one, and the side of
    // the first page is now read from another spread.
    ASSERT_EQ(DeleteSpreads(doc, 1), kSuccess);
    ExpectLookupsTrue(doc, "deleted the first spread");
    // One page at the start, two spreads of two and three inserted pages make 8; the deleted
    // spread held one.
    EXPECT_EQ(Pages(doc).size(), 7u);

    // Back through every step, then forward again.
    std::vector<size_t> counts;
    while (host::Undo(db)) {
        counts.push_back(Pages(doc).size());
        ExpectLookupsTrue(doc, "undone");
    }
    // Making the document is not a step of its own, so the last undo ends at its single first
    // page.
    EXPECT_EQ(counts.back(), 1u);
    while (host::Redo(db)) ExpectLookupsTrue(doc, "redone");
    EXPECT_EQ(Pages(doc).size(), 7u);
}

TEST_F(DocIndexTest, ResizingOnePageKeepsLookupsTrueThroughUndoAndRedo)
{
    NewDocCmdValues nv;
    nv.facingPages = kTrue;
    UIDRef doc = NewDocument(nv);
    IDataBase* db = doc.GetDataBase();
    ASSERT_EQ(AppendSpread(doc, 2, kTrue), kSuccess);
    ASSERT_EQ(AppendSpread(doc, 2, kTrue), kSuccess);
    ExpectLookupsTrue(doc, "before");
    // The first spread holds one page, so indices 1 and 2 are the two halves of the second spread.
    const UIDRef left = Pages(doc)[1], right = Pages(doc)[2];
    const UIDRef frame = NewFrame(right, DefaultLayer(doc), PMRect(10, 10, 50, 50));
    InterfacePtr<ITransform> frameTransform = Get<ITransform>(frame);
    // The right page starts at x = 612, so the frame spans 622 to 662 in the spread. After the
    // resize that page starts at 400, but the frame must still be at 622.
    const PMRect frameInSpread = Get<IGeometry>(frame)->GetBoundingBox(frameTransform->GetInnerToSpreadMatrix());
    const int32 steps = host::UndoCount(db);

    // As a plug-in resizes a page: the preferred bounds, read, resized and written back.
    InterfacePtr<IGeometry> geometry = Get<IGeometry>(left);
    PMRect b = Geometry::ResolvePreferredBounds(geometry);
    // Right and bottom are set from left and top, so the size is 400 x 1000 whatever origin the
    // preferred bounds have.
    b.Right(b.Left() + 400);
    b.Bottom(b.Top() + 1000);
    ASSERT_EQ(Geometry::SetPreferredBounds(geometry, b), kSuccess);
    EXPECT_EQ(geometry->GetPathBoundingBox(), PMRect(0, 0, 400, 1000));
    EXPECT_EQ(Get<IGeometry>(right)->GetPathBoundingBox(), PMRect(0, 0, 612, 792)) << "only that page";
    EXPECT_EQ(Get<ITransform>(right)->GetInnerToSpreadMatrix(), PMMatrix::Translation(400, 0));
    EXPECT_EQ(Get<IGeometry>(frame)->GetBoundingBox(frameTransform->GetInnerToSpreadMatrix()), frameInSpread)
        << "items keep their place in the spread";
    ExpectLookupsTrue(doc, "resized");
    // The new size and the shift of the neighbouring page are undone together, as one step.
    EXPECT_EQ(host::UndoCount(db), steps + 1);

    ASSERT_TRUE(host::Undo(db));
    EXPECT_EQ(geometry->GetPathBoundingBox(), PMRect(0, 0, 612, 792));
    ExpectLookupsTrue(doc, "undone");
    ASSERT_TRUE(host::Redo(db));
    EXPECT_EQ(geometry->GetPathBoundingBox(), PMRect(0, 0, 400, 1000));
    ExpectLookupsTrue(doc, "redone");

    // Sizes that are not positive, not finite or beyond the pasteboard change nothing; nor
    // does a page item's geometry, which changes through its commands.
    for (const PMRect& bad : {PMRect(0, 0, 0, 10), PMRect(0, 0, -5, 10), PMRect(0, 0, NAN, 10), PMRect(0, 0, 10, 2e7)})
        EXPECT_EQ(geometry->SetPathBoundingBox(bad), kFailure);
    EXPECT_EQ(geometry->GetPathBoundingBox(), PMRect(0, 0, 400, 1000));
    EXPECT_EQ(Get<IGeometry>(frame)->SetPathBoundingBox(PMRect(0, 0, 5, 5)), kFailure);
    // A spread's box follows from its pages, as the walk computes it, so it cannot be set
    // directly.
    EXPECT_EQ(Get<IGeometry>(Spreads(doc)[1])->SetPathBoundingBox(PMRect(0, 0, 5, 5)), kFailure);
    ExpectLookupsTrue(doc, "after refusals");
}

}  // namespace
