// The document toolkit: documents, pages and spreads, layers, frames, text, swatches, placed
// files, undo, and documents built through it saved, reopened and drawn.
#include <algorithm>
#include <functional>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "core/doctools/DefaultParagraphStyle.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/klvfile/CKLVEditionAndSections.h"
#include "tests/core/KlvTestSupport.h"
#include "host/document/ITextFramePrefs.h"
#include "tests/host/DocTestSupport.h"

using namespace doctest;
using json = nlohmann::ordered_json;

namespace {

// Drives the document toolkit and checks its work through the host's own interfaces, undo stack,
// command history, saved JSON and page proofs. The toolkit keeps a current document and a target
// layer between calls: NewDocument sets the first, SetTargetLayer the second, and frames, text and
// paths can be created only when both fit together. Page indices run from 0 over the whole
// document, while the page numbers given to InsertPages and CreateMarginTextFrames count from 1.
// The host's global error code outlives a refused call, so several tests put it back to kSuccess
// before going on.
const PMRect kLetter(0, 0, 612, 792);
// The four values differ, so a swapped side shows up in a comparison. On a 612 by 792 page they
// leave 36 to 588 across and 30 to 752 down, the bounds the saved margin frame shows in the last
// test.
const PMRect kMargins(36, 30, 24, 40);  // left, top, right, bottom

// Drops the database part of each reference, so the results compare meaningfully only between
// items of one document.
std::vector<UID> UIDs(const std::vector<UIDRef>& refs)
{
    std::vector<UID> out;
    for (const UIDRef& r : refs) out.push_back(r.GetUID());
    return out;
}

// Bounds of an item in its spread's coordinates.
PMRect SpreadBounds(const UIDRef& item)
{
    return Get<IGeometry>(item)->GetBoundingBox(Get<ITransform>(item)->GetInnerToSpreadMatrix());
}

// Fixture around the one shared toolkit object. The history is cleared at the end of SetUp, so a
// test that counts commands starts from an empty list. The helpers record a failed expectation but
// still return, and the caller then goes on with whatever reference it got.
class ToolkitTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(tk);
        CommandHistory::Clear();
    }
    void TearDown() override
    {
        // The base class goes first, because the expectation below is about the state after its
        // documents are closed. The toolkit is shared between tests, and a document still current
        // here would be seen by the next one.
        DocTest::TearDown();
        EXPECT_FALSE(tk->GetDocument().IsValid()) << "closing the document clears the current document";
    }

    // A new document of one single-page spread through the toolkit.
    UIDRef NewDoc(PMRect size = kLetter, PMReal columns = 1)
    {
        EXPECT_EQ(tk->NewDocument(columns, 12, kMargins, size), kSuccess);
        return tk->GetDocument();
    }
    // A new document whose spreads hold the given page counts (the initial spread removed).
    UIDRef DocOfShape(const std::vector<int32>& shape, PMRect size = kLetter)
    {
        UIDRef doc = NewDoc(size);
        for (int32 n : shape) EXPECT_EQ(tk->AppendSpread(n, size, kFalse, -1), kSuccess);
        // The argument is the number of trailing spreads to keep, not the number to remove. For
        // {1, 2} the document has spreads of 1, 1 and 2 pages at this point, and keeping 2 drops
        // the initial one. The removal is an undo step of its own, which the undo test counts on.
        EXPECT_EQ(tk->RemoveLeadingSpreads(int32(shape.size())), kSuccess);
        EXPECT_EQ(Shape(doc), shape);
        return doc;
    }
    UIDRef Page(int32 index)
    {
        UIDRef page;
        // A failed lookup leaves its output alone, so the helper then returns an invalid
        // reference.
        EXPECT_EQ(tk->GetPage(index, &page), kSuccess) << index;
        return page;
    }
    UIDRef Layer(const char* name)
    {
        UIDRef layer;
        // The name decides: asking twice for one name gives the same layer, so tests may call this
        // freely without adding layers.
        EXPECT_EQ(tk->FindOrCreateLayer(&layer, PMString(name, PMString::kDontTranslateDuringCall)), kSuccess);
        return layer;
    }
    UIDRef Frame(int32 page, PMRect r)
    {
        UIDRef frame;
        // The rectangle is in the page's coordinates, not the spread's. A target layer of the
        // current document has to be set first, otherwise the call gives tarn::kNoPageLayer and
        // the expectation fails.
        EXPECT_EQ(tk->CreateRectangleFrame(page, r, &frame), kSuccess);
        return frame;
    }
    bool Ran(ClassID cls) const
    {
        // Searches everything recorded since the last Clear, whichever call caused it.
        const auto& r = CommandHistory::Records();
        return std::any_of(r.begin(), r.end(), [cls](const CommandRecord& c) { return c.commandClass == cls; });
    }
    std::string PNG(const std::string& name, uint32 w, uint32 h)
    {
        // Just the start of a PNG file: signature and header chunk, with no checksum and no image
        // data. That is enough for a reader that wants the dimensions, not for a decoder. The
        // length 16 has to be given, because the literal holds zero bytes and would otherwise end
        // at the first of them.
        std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // Width and height go out as four bytes each, highest byte first, as PNG requires: 100
        // becomes 00 00 00 64 in hexadecimal.
        for (uint32 v : {w, h})
            for (int k = 3; k >= 0; --k) s.push_back(char((v >> (8 * k)) & 0xFF));
        std::string path = Folder() + "/" + name;
        WriteFile(path, s + std::string("\x08\x02\0\0\0", 5));
        return path;
    }
    std::string Folder()
    {
        // Made on first use and then kept, so all files of a test share one folder and a test that
        // writes none makes none.
        if (fFolder.empty()) fFolder = TempFolder("toolkit");
        return fFolder;
    }

    Utils<ITarnDocUtils> tk;

private:
    std::string fFolder;
};

TEST_F(ToolkitTest, LivesOnTheUtilitiesObject)
{
    // Both handles reach one object, so a current document or target layer set through one is in
    // force for the other.
    Utils<ITarnDocUtils> again;
    EXPECT_EQ(again.get(), tk.get());
    EXPECT_FALSE(tk->GetDocument().IsValid());
}

TEST_F(ToolkitTest, NewDocumentOrientationFromThePageSize)
{
    struct Case {
        PMReal width, height;
        bool wide;
    };
    // The third page is wider than high by a billionth of a point and still counts as upright: the
    // orientation compares with a tolerance, not exactly.
    for (const Case& c : {Case{612, 792, false}, Case{792, 612, true}, Case{600.000000001, 600, false}}) {
        SCOPED_TRACE(c.width);
        // The column count arrives as a real number and its fraction is cut off, not rounded: 3.7
        // gives 3 columns below.
        UIDRef doc = NewDoc(PMRect(0, 0, c.width, c.height), 3.7);
        ASSERT_TRUE(doc.IsValid());
        InterfacePtr<IPageSetupPrefs> setup = Get<IPageSetupPrefs>(doc);
        EXPECT_EQ(setup->IsWide() != 0, c.wide);
        EXPECT_EQ(setup->GetPageWidth(), c.width);
        EXPECT_EQ(setup->GetPageHeight(), c.height);
        EXPECT_FALSE(tk->IsFacingPages());
        InterfacePtr<IDocument> d = Get<IDocument>(doc);
        EXPECT_EQ(d->GetDefaultColumnCount(), 3);
        EXPECT_EQ(d->GetDefaultGutter(), 12);
        EXPECT_EQ(d->GetDefaultMargins(), kMargins);
        EXPECT_EQ(Get<IPlugInData>(doc)->GetInt(tarn::kImportMarkerDataID), 1);
        EXPECT_EQ(Shape(doc), std::vector<int32>{1});
        EXPECT_EQ(host::Documents::GetFront(), doc.GetDataBase());
        PMReal w = 0, h = 0;
        EXPECT_EQ(tk->GetFirstPageSize(d, &w, &h), kSuccess);
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
    // A refused page size leaves the current document as it was.
    UIDRef before = tk->GetDocument();
    // A page of width 0 is refused. The current document may change only after the new one exists,
    // so the one made last in the loop has to be current still.
    EXPECT_NE(tk->NewDocument(1, 12, kMargins, PMRect(0, 0, 0, 792)), kSuccess);
    EXPECT_EQ(tk->GetDocument(), before);
}

TEST_F(ToolkitTest, DocumentSettingsGoThroughTheHostCommands)
{
    UIDRef doc = NewDoc();
    EXPECT_EQ(tk->SetDocumentName(PMString("Issue 12.klv - North", PMString::kDontTranslateDuringCall)), kSuccess);
    EXPECT_EQ(Get<IDocument>(doc)->GetName(), PMString("Issue 12.klv - North"));
    EXPECT_EQ(tk->SetMeasurementUnits(host::kPicasBoss, host::kMillimetersBoss), kSuccess);
    EXPECT_EQ(Get<IDocument>(doc)->GetHorizontalUnits(), host::kPicasBoss);
    EXPECT_EQ(Get<IDocument>(doc)->GetVerticalUnits(), host::kMillimetersBoss);
    // Cut, not rounded, as for a new document: 4.9 gives 4.
    EXPECT_EQ(tk->SetColumns(4.9, 14), kSuccess);
    EXPECT_EQ(Get<IDocument>(doc)->GetDefaultColumnCount(), 4);
    EXPECT_EQ(tk->SetColumns(0, 14), kFailure);  // the host refuses no columns
    // The refusal above was provoked, so its error code is cleared here and does not colour the
    // calls that follow.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);

    InterfacePtr<IInt16Data> flag = Get<IInt16Data>(doc, host::IID_IINT16DATA_DOCFLAG);
    EXPECT_EQ(tk->SetDocumentFlag(1), kSuccess);
    EXPECT_EQ(flag->Get(), 1);
    EXPECT_EQ(tk->SetDocumentFlag(0), kSuccess);
    EXPECT_EQ(flag->Get(), 0);
    // Setting the flag must leave no transaction open, otherwise later changes would become part
    // of it.
    EXPECT_EQ(doc.GetDataBase()->GetTransactionDepth(), 0);

    EXPECT_EQ(tk->RunDocumentCommand(), kSuccess);
    EXPECT_TRUE(Ran(host::kDocumentSetupCmdBoss));
    // Requests gather in a list that is compared whole below, so earlier ones are dropped first.
    host::ClearDocumentActionRequests();
    EXPECT_EQ(tk->RunDocumentAction(), kSuccess);
    EXPECT_EQ(host::DocumentActionRequests(), (std::vector<std::pair<IDataBase*, int32>>{{doc.GetDataBase(), 2}}));

    // Facing pages: two per spread for any non-zero value, the page size kept.
    int16 on = 5, off = 0;
    // The setting comes through a pointer with three meanings: any non-zero value, here 5,
    // switches facing pages on, zero switches them off, and null leaves the setting as it is.
    tk->SetFacingPages(Page(0), &on);
    EXPECT_TRUE(tk->IsFacingPages());
    EXPECT_EQ(Get<IPageSetupPrefs>(doc)->GetPageWidth(), 612);
    tk->SetFacingPages(Page(0), nullptr);
    EXPECT_TRUE(tk->IsFacingPages());
    tk->SetFacingPages(Page(0), &off);
    EXPECT_FALSE(tk->IsFacingPages());

    // The marker on another document.
    UIDRef other = doctest::NewDocument();
    EXPECT_FALSE(Get<IPlugInData>(other)->Has(tarn::kImportMarkerDataID));
    tk->MarkDocument(other);
    EXPECT_EQ(Get<IPlugInData>(other)->GetInt(tarn::kImportMarkerDataID), 1);
}

TEST_F(ToolkitTest, PageIndicesRunOverSpreadsOfOneAndTwoPages)
{
    UIDRef doc = DocOfShape({1, 2, 2});
    std::vector<UIDRef> spreads = Spreads(doc);
    int32 count = 0;
    EXPECT_EQ(tk->GetSpreadCount(&count), kSuccess);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(Page(3).GetUID(), Get<ISpread>(spreads[2])->GetNthPageUID(0));
    // A recognisable value put in beforehand: it has to survive both failing lookups, which shows
    // that GetPage writes its output only on success.
    UIDRef untouched(doc.GetDataBase(), UID(77));
    EXPECT_EQ(tk->GetPage(5, &untouched), kFailure);
    EXPECT_EQ(tk->GetPage(-1, &untouched), kFailure);
    EXPECT_EQ(untouched.GetUID(), UID(77));
    EXPECT_EQ(UIDs(Pages(doc)), (std::vector<UID>{Page(0).GetUID(), Page(1).GetUID(), Page(2).GetUID(),
                                                  Page(3).GetUID(), Page(4).GetUID()}));

    // Spread index for each page index in a document of 1, 2 and 2 pages: page 3 is the first page
    // of spread 2, after one page on spread 0 and two on spread 1.
    const int32 spreadOfPage[] = {0, 1, 1, 2, 2};
    for (int32 i = 0; i < 5; ++i) {
        UIDRef spread, parent;
        EXPECT_EQ(tk->FindSpreadOfPage(Page(i).GetUID(), &spread), kSuccess);
        EXPECT_EQ(spread, spreads[size_t(spreadOfPage[i])]);
        EXPECT_EQ(tk->GetPageParent(&parent, &i), kSuccess);
        EXPECT_EQ(parent, spread);
        PMReal width = 0;
        UIDRef page;
        EXPECT_EQ(tk->GetPageWidth(i, &width, &page), kSuccess);
        EXPECT_EQ(width, 612);
        EXPECT_EQ(page, Page(i));
    }
    UIDRef spread;
    // A spread's UID is valid in the document but is no page, so the search through the pages has
    // to come back empty.
    EXPECT_EQ(tk->FindSpreadOfPage(spreads[0].GetUID(), &spread), kFailure);
    EXPECT_EQ(tk->GetSpread(2, &spread), kSuccess);
    EXPECT_EQ(spread, spreads[2]);
    EXPECT_EQ(tk->GetSpread(3, &spread), kFailure);
    int32 five = 5;
    EXPECT_EQ(tk->GetPageParent(&spread, &five), kFailure);
}

TEST_F(ToolkitTest, AppendingSpreads)
{
    UIDRef doc = NewDoc();
    // The last argument picks the master spread, counted from 1, and -1 means none: the 1 here
    // matches master index 0 below. The third argument decides whether the spread starts on the
    // left.
    EXPECT_EQ(tk->AppendSpread(2, PMRect(0, 0, 500, 700), kTrue, 1), kSuccess);
    EXPECT_EQ(tk->AppendSpread(1, kLetter, kFalse, -1), kSuccess);
    EXPECT_EQ(Shape(doc), (std::vector<int32>{1, 2, 1}));
    std::vector<UIDRef> spreads = Spreads(doc);
    EXPECT_TRUE(Get<ISpread>(spreads[1])->StartsLeft());
    EXPECT_FALSE(Get<ISpread>(spreads[2])->StartsLeft());
    UID master = Get<IMasterSpreadList>(doc)->GetNthMasterSpreadUID(0);
    for (int32 i : {1, 2}) {
        EXPECT_EQ(Get<IMasterPage>(Page(i))->GetMasterSpreadUID(), master);
        EXPECT_EQ(Get<IGeometry>(Page(i))->GetPathBoundingBox(), PMRect(0, 0, 500, 700));
    }
    EXPECT_EQ(Get<IMasterPage>(Page(3))->GetMasterSpreadUID(), kInvalidUID);
    // A count that is not positive, or far too large, has to be turned down before any page is
    // made; the shape checked below is the one from before both calls.
    EXPECT_NE(tk->AppendSpread(0, kLetter, kFalse, -1), kSuccess);
    EXPECT_NE(tk->AppendSpread(2000000000, kLetter, kFalse, -1), kSuccess);  // refused, never built
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    EXPECT_EQ(Shape(doc), (std::vector<int32>{1, 2, 1}));
}

TEST_F(ToolkitTest, RemovingLeadingSpreads)
{
    struct Case {
        int32 keep;
        int32 result;
        std::vector<int32> shape;
    };
    // The document has three spreads and the number is how many to keep. Keeping 3 or 5 leaves
    // nothing to remove, and keeping 0 or fewer would leave no spread at all; both count as
    // failures and change nothing. Keeping 2 drops the first spread, keeping 1 the first two.
    for (const Case& c : {Case{3, kFailure, {1, 2, 1}}, Case{5, kFailure, {1, 2, 1}}, Case{0, kFailure, {1, 2, 1}},
                          Case{-4, kFailure, {1, 2, 1}}, Case{2, kSuccess, {2, 1}}, Case{1, kSuccess, {1}}}) {
        SCOPED_TRACE(c.keep);
        UIDRef doc = NewDoc();
        tk->AppendSpread(2, kLetter, kFalse, -1);
        tk->AppendSpread(1, kLetter, kFalse, -1);
        std::vector<UIDRef> before = Spreads(doc);
        EXPECT_EQ(tk->RemoveLeadingSpreads(c.keep), c.result);
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        EXPECT_EQ(Shape(doc), c.shape);
        EXPECT_EQ(Spreads(doc).back(), before.back());  // the last spreads stay
    }
}

TEST_F(ToolkitTest, InsertingPagesAtEachPosition)
{
    struct Case {
        InsertPosition position;
        int32 pageNumber, count;
        std::vector<int32> shape;  // single pages: the pages from the insert spread on flow one a spread
        int32 firstNewIndex;
        PMReal width;  // the neighbour's in the insert spread
    };
    const std::vector<int32> six(6, 1);
    // The start is pages 1 to 5 on spreads of 1, 2 and 2. Spreads before the insert spread keep
    // their shape, and all pages from it on get a spread each. Two pages at the end: spreads 1 and
    // 2 stay, then pages 4, 5 and the two new ones stand alone, giving 1, 2, 1, 1, 1, 1 with the
    // first new page at index 5. Page number 2 counts from 1, so inserting before it puts the new
    // page at index 1.
    const Case cases[] = {
        {kInsertAfterPage, 2, 1, six, 2, 500},
        {kInsertBeforePage, 2, 1, six, 1, 500},
        {kInsertBeforePage, 3, 2, std::vector<int32>(7, 1), 2, 500},
        {kInsertAtStart, 1, 1, six, 0, 612},
        {kInsertAtEnd, 5, 2, {1, 2, 1, 1, 1, 1}, 5, 612},
        {kInsertAfterPage, 1, 1, six, 1, 612},
    };
    for (const Case& c : cases) {
        // Built by hand rather than with DocOfShape, because the middle spread needs a page size
        // of its own. Only so can the width tell which neighbour a new page was sized after.
        SCOPED_TRACE(testing::Message() << c.position << " " << c.pageNumber);
        // Pages 1 .. 5 on spreads of 1, 2 and 2 pages; the second spread's are 500 x 700.
        UIDRef doc = NewDoc();
        tk->AppendSpread(1, kLetter, kFalse, -1);
        tk->AppendSpread(2, PMRect(0, 0, 500, 700), kFalse, -1);
        tk->AppendSpread(2, kLetter, kFalse, -1);
        tk->RemoveLeadingSpreads(3);
        ASSERT_EQ(Shape(doc), (std::vector<int32>{1, 2, 2}));
        std::vector<UID> before = UIDs(Pages(doc));
        int32 master = 1;
        EXPECT_EQ(tk->InsertPages(&c.count, &c.position, &c.pageNumber, &master), kSuccess);
        EXPECT_EQ(Shape(doc), c.shape);
        std::vector<UID> after = UIDs(Pages(doc));
        for (int32 k = 0; k < c.count; ++k) {
            UIDRef page = Page(c.firstNewIndex + k);
            // The UID must be unknown from before, so an old page that merely moved to this index
            // does not pass for a new one.
            EXPECT_EQ(std::count(before.begin(), before.end(), page.GetUID()), 0) << k;
            EXPECT_TRUE(Get<IMasterPage>(page)->GetMasterSpreadUID().IsValid());
            // Sized like the neighbour in its spread.
            PMReal width = 0;
            tk->GetPageWidth(c.firstNewIndex + k, &width, nullptr);
            EXPECT_EQ(width, c.width);
        }
        EXPECT_EQ(after.size(), before.size() + size_t(c.count));
        // Closed for the next round, which makes its own document and would otherwise leave this
        // one open behind it.
        host::Documents::Close(doc.GetDataBase());
    }
}

TEST_F(ToolkitTest, InsertingNothingOrAtAMissingPage)
{
    UIDRef doc = DocOfShape({1, 2});
    CommandHistory::Clear();
    InsertPosition after = kInsertAfterPage, odd = InsertPosition(7);
    int32 zero = 0, one = 1, two = 2, nine = 9, none = -1;
    // The count is looked at before the page number: with nothing to insert, the missing page 9
    // does no harm.
    EXPECT_EQ(tk->InsertPages(&zero, &after, &nine, &none), kSuccess);  // count 0: nothing to do
    EXPECT_EQ(tk->InsertPages(&one, &after, &nine, &none), kFailure);   // there is no page 9
    EXPECT_EQ(tk->InsertPages(&one, &after, &zero, &none), kFailure);
    EXPECT_EQ(tk->InsertPages(&one, &odd, &two, &none), kFailure);
    EXPECT_EQ(tk->InsertPages(nullptr, &after, &two, &none), kFailure);
    EXPECT_EQ(tk->InsertPages(&one, &after, &two, nullptr), kSuccess);  // no master
    // The insert after page 2 opens up the two-page spread: page 1, page 2, the new page and page
    // 3 now have a spread each.
    EXPECT_EQ(Shape(doc), (std::vector<int32>{1, 1, 1, 1}));
    // The one record belongs to the insert that worked. The calls before it were turned down by
    // the toolkit itself, without running a host command.
    EXPECT_EQ(CommandHistory::Records().size(), 1u);
}

TEST_F(ToolkitTest, EnsuringAPageCount)
{
    struct Case {
        int32 rangeCount, lastPage;
        int16 match;
        uint16 startPage;
        int32 result;
        std::vector<int32> shape;
    };
    // The document starts with two pages. With match 0 the page needed is start page plus range
    // count less one: 3 + 5 - 1 = 7, so five are appended; for 1 + 2 - 1 = 2 nothing is missing,
    // and the last page 9 is ignored. With match 1 the last page alone counts, so 4 adds two
    // pages.
    const Case cases[] = {
        {5, 0, 0, 3, kSuccess, {1, 1, 1, 1, 1, 1, 1}},  // five missing pages, one a spread
        {0, 4, 1, 0, kSuccess, {1, 1, 1, 1}},           // up to page 4
        {2, 9, 0, 1, kSuccess, {1, 1}},                 // enough pages already
        {0, 2, 1, 0, kSuccess, {1, 1}},
        {0, 20000, 1, 0, kFailure, {1, 1}},             // beyond the largest document
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rangeCount << " " << c.lastPage);
        UIDRef doc = NewDoc(PMRect(0, 0, 500, 700));
        // The second page gets another size than the first, so the loop below can tell which of
        // the two the appended pages copy.
        tk->AppendSpread(1, PMRect(0, 0, 400, 600), kFalse, -1);
        CommandHistory::Clear();
        EXPECT_EQ(tk->EnsurePageCount(c.rangeCount, c.lastPage, c.match, c.startPage, 1), c.result);
        EXPECT_EQ(Shape(doc), c.shape);
        bool appended = c.shape.size() > 2;
        EXPECT_EQ(Ran(host::kSpreadRangeCmdBoss), appended);
        // Index 2 is the first appended page, since two were there before. In cases that append
        // nothing the loop does not run.
        for (int32 i = 2; i < int32(Pages(doc).size()); ++i) {
            EXPECT_EQ(Get<IGeometry>(Page(i))->GetPathBoundingBox(), PMRect(0, 0, 500, 700));  // the first page's
            EXPECT_TRUE(Get<IMasterPage>(Page(i))->GetMasterSpreadUID().IsValid());
        }
        host::Documents::Close(doc.GetDataBase());
    }
}

TEST_F(ToolkitTest, MarginsAndColumnsPerPage)
{
    DocOfShape({1, 2});
    EXPECT_EQ(tk->SetPageMargins(PMRect(10, 20, 30, 40)), kSuccess);
    for (int32 i = 0; i < 3; ++i) {
        EXPECT_EQ(Get<IMargins>(Page(i))->GetMargins(), PMRect(10, 20, 30, 40));
        std::vector<PMReal> pos = Get<IColumns>(Page(i))->GetColumnPositions();
        // Two positions are the two edges of one column. They count from the left margin, so the
        // second is the column's width: 612 - 10 - 30 = 572.
        ASSERT_EQ(pos.size(), 2u);
        EXPECT_EQ(pos[1], 612 - 10 - 30);  // the one column spans the new margins
    }
    // Columns are set on the document and margins, above, on its pages. So the columns reach only
    // the page appended next, while page 0 keeps its one column, and the new page has the
    // document's margins rather than 10, 20, 30, 40.
    EXPECT_EQ(tk->SetColumns(3, 12), kSuccess);
    EXPECT_EQ(tk->AppendSpread(1, kLetter, kFalse, -1), kSuccess);
    EXPECT_EQ(Get<IColumns>(Page(3))->GetColumnCount(), 3);
    EXPECT_EQ(Get<IColumns>(Page(0))->GetColumnCount(), 1);
    EXPECT_EQ(Get<IMargins>(Page(3))->GetMargins(), kMargins);  // new pages take the document's margins
}

TEST_F(ToolkitTest, WithoutADocumentNothingHappens)
{
    tk->SetDocument(UIDRef());
    UIDRef ref;
    int32 n = 0, one = 1;
    InsertPosition pos = kInsertAfterPage;
    PMReal w = 0, h = 0;
    UID story;
    // Every entry is brought to one failing value so that a single loop can check them all. Calls
    // that return something else are converted: a comparison with kNoPageLayer or a negated
    // IsValid gives 1, and FindSwatch's -1 is negated to 1, which the loop compares with kFailure.
    const std::vector<std::pair<const char*, std::function<int32()>>> ops = {
        {"GetPage", [&] { return tk->GetPage(0, &ref); }},
        {"GetSpread", [&] { return tk->GetSpread(0, &ref); }},
        {"FindSpreadOfPage", [&] { return tk->FindSpreadOfPage(UID(1), &ref); }},
        {"GetSpreadCount", [&] { return tk->GetSpreadCount(&n); }},
        {"AppendSpread", [&] { return tk->AppendSpread(1, kLetter, kFalse, -1); }},
        {"RemoveLeadingSpreads", [&] { return tk->RemoveLeadingSpreads(0); }},
        {"SetPageMargins", [&] { return tk->SetPageMargins(kMargins); }},
        {"SetColumns", [&] { return tk->SetColumns(2, 12); }},
        {"SetMeasurementUnits", [&] { return tk->SetMeasurementUnits(host::kPointsBoss, host::kPointsBoss); }},
        {"SetDocumentName", [&] { return tk->SetDocumentName(PMString("x")); }},
        {"SetDocumentFlag", [&] { return tk->SetDocumentFlag(1); }},
        {"RunDocumentCommand", [&] { return tk->RunDocumentCommand(); }},
        {"RunDocumentAction", [&] { return tk->RunDocumentAction(); }},
        {"FindOrCreateLayer", [&] { return tk->FindOrCreateLayer(&ref, PMString("Ads")); }},
        {"GetDefaultLayer", [&] { return tk->GetDefaultLayer(&ref); }},
        {"EnsurePageCount", [&] { return tk->EnsurePageCount(3, 3, 1, 1, -1); }},
        {"InsertPages", [&] { return tk->InsertPages(&one, &pos, &one, nullptr); }},
        {"CreateMarginTextFrames", [&] { return tk->CreateMarginTextFrames(1, 3); }},
        {"CreateRectangleFrame", [&] { return tk->CreateRectangleFrame(0, kLetter, &ref) == tarn::kNoPageLayer; }},
        {"CreateTextFrame", [&] { return int32(!tk->CreateTextFrame(kLetter, 0, &story).IsValid()); }},
        {"CreatePathItem", [&] { return tk->CreatePathItem(0, {PMPoint(0, 0), PMPoint(1, 1)}, &ref); }},
        {"GetPageParent", [&] { return tk->GetPageParent(&ref, &n); }},
        {"GetPageWidth", [&] { return tk->GetPageWidth(0, &w, &ref); }},
        {"FormatTextRange", [&] { return tk->FormatTextRange(UID(1), 0, 1, 1); }},
        {"GetFirstPageSize", [&] { return tk->GetFirstPageSize(nullptr, &w, &h); }},
        {"FindSwatch", [&] { return -tk->FindSwatch(PMString("Black")); }},
        {"GetDefaultParagraphStyle", [&] { return GetDefaultParagraphStyle(&story); }},
    };
    for (const auto& [name, op] : ops) EXPECT_EQ(op(), kFailure) << name;
    EXPECT_FALSE(tk->IsFacingPages());
    EXPECT_FALSE(tk->GetPageLayer(0, &ref).IsValid());
    // An empty history shows that each call stopped at its own check for a document, before it
    // reached the host.
    EXPECT_TRUE(CommandHistory::Records().empty()) << "no host command was made to fail";
}

TEST_F(ToolkitTest, ClosingADocumentClearsWhatBelongsToIt)
{
    UIDRef a = NewDoc();
    UIDRef layerA;
    tk->GetDefaultLayer(&layerA);
    tk->SetTargetLayer(layerA);
    // A second document becomes current while the first stays open, so current document and target
    // layer now belong to different databases.
    UIDRef b = NewDoc();
    EXPECT_EQ(tk->GetDocument(), b);
    EXPECT_EQ(tk->GetTargetLayer(), layerA);  // kept until its document closes
    // Closing clears only what belongs to the closed document: the layer goes, and b stays
    // current. Without this the toolkit would keep a layer reference into a closed database.
    host::Documents::Close(a.GetDataBase());
    EXPECT_EQ(tk->GetDocument(), b);
    EXPECT_FALSE(tk->GetTargetLayer().IsValid());
    UIDRef frame;
    // With the target layer gone there is nowhere to put a frame, even though the current document
    // has a page 0.
    EXPECT_EQ(tk->CreateRectangleFrame(0, PMRect(0, 0, 10, 10), &frame), tarn::kNoPageLayer);

    UIDRef layerB;
    tk->GetDefaultLayer(&layerB);
    tk->SetTargetLayer(layerB);
    // Here document and target layer belong to the same database, so both are cleared at once.
    host::Documents::Close(b.GetDataBase());
    EXPECT_FALSE(tk->GetDocument().IsValid());
    EXPECT_FALSE(tk->GetTargetLayer().IsValid());
    int32 count = 0;
    EXPECT_EQ(tk->GetSpreadCount(&count), kFailure);
}

TEST_F(ToolkitTest, LayersFoundOrMadeAndTheirPostActions)
{
    UIDRef doc = NewDoc();
    UIDRef def;
    EXPECT_EQ(tk->GetDefaultLayer(&def), kSuccess);
    EXPECT_EQ(def, DefaultLayer(doc));
    // The default layer is found under its own name, so asking for it adds no layer; with Ads made
    // once and then found again, the count below stays at 2.
    EXPECT_EQ(Layer("Layer 1"), def);
    UIDRef ads = Layer("Ads");
    EXPECT_NE(ads, def);
    EXPECT_EQ(Layer("Ads"), ads);
    InterfacePtr<ILayerList> layers = Get<ILayerList>(doc);
    EXPECT_EQ(layers->GetLayerCount(), 2);
    InterfacePtr<IDocumentLayer> l = Get<IDocumentLayer>(ads);
    EXPECT_TRUE(l->IsVisible() && !l->IsLocked() && l->IsPrintable());
    EXPECT_EQ(tk->SetLayerName(ads, PMString("Anzeigen")), kSuccess);
    EXPECT_EQ(l->GetName(), PMString("Anzeigen"));
    EXPECT_EQ(tk->SetLayerName(UIDRef(), PMString("x")), kFailure);
    // The first action locks the layer and leaves it visible, the second hides it. Both work only
    // on the layer passed in, which the last check on the default layer confirms.
    tk->ApplyLayerPostAction1(ads);
    EXPECT_TRUE(l->IsLocked());
    EXPECT_TRUE(l->IsVisible());
    tk->ApplyLayerPostAction2(ads);
    EXPECT_FALSE(l->IsVisible());
    EXPECT_FALSE(Get<IDocumentLayer>(def)->IsLocked());
}

TEST_F(ToolkitTest, FramesAndTextOnTheRightPageAndLayer)
{
    UIDRef doc = DocOfShape({1, 2});
    UIDRef ads = Layer("Ads");
    tk->SetTargetLayer(ads);
    UIDRef page;
    // Page index and target layer together name the place where items go. The call also hands back
    // the page itself, and an index past the end gives an invalid layer.
    UIDRef pageLayer = tk->GetPageLayer(2, &page);
    EXPECT_EQ(page, Page(2));
    EXPECT_EQ(pageLayer, PageLayer(Page(2), ads));
    EXPECT_FALSE(tk->GetPageLayer(3, &page).IsValid());

    UIDRef frame = Frame(2, PMRect(10, 20, 110, 70));
    EXPECT_EQ(UIDRef(doc.GetDataBase(), Get<IHierarchy>(frame)->GetParentUID()), pageLayer);
    EXPECT_EQ(Get<IPageItem>(frame)->GetDocumentLayerUID(), ads.GetUID());
    EXPECT_EQ(Get<IPageItem>(frame)->GetKind(), kFrameItem);
    // The frame was given in the coordinates of the right page, which starts at 612 in its spread:
    // 10 becomes 622 and 110 becomes 722, with the heights unchanged.
    EXPECT_EQ(SpreadBounds(frame), PMRect(622, 20, 722, 70));  // the second page starts at 612
    EXPECT_EQ(tk->CreateRectangleFrame(3, PMRect(0, 0, 1, 1), &frame), tarn::kNoPageLayer);

    UID story;
    UIDRef text = tk->CreateTextFrame(PMRect(5, 5, 105, 55), 0, &story);
    ASSERT_TRUE(text.IsValid());
    EXPECT_EQ(Get<IPageItem>(text)->GetKind(), kTextFrameItem);
    EXPECT_EQ(Get<IPageItem>(text)->GetStoryUID(), story);
    EXPECT_EQ(SpreadBounds(text), PMRect(5, 5, 105, 55));
    EXPECT_EQ(tk->InsertText(text, story, WideString("Hello")), kSuccess);
    // InsertText does not append. It writes at position 0, so the text inserted last stands first
    // in the story.
    EXPECT_EQ(tk->InsertText(text, story, WideString(">> ")), kSuccess);  // at the start
    UIDRef storyRef(doc.GetDataBase(), story);
    EXPECT_EQ(StoryText(storyRef), u">> Hello\r");
    EXPECT_EQ(tk->InsertText(text, kInvalidUID, WideString("x")), kFailure);

    // Formatting: the root paragraph style and the alignment attribute.
    EXPECT_EQ(tk->FormatTextRange(story, 0, 3, 1), kSuccess);
    InterfacePtr<ITextModel> model = Get<ITextModel>(storyRef);
    PMReal value = 0;
    PMString unused;
    EXPECT_TRUE(model->GetAttributeAt(0, host::kTextAttrAlignBoss, &value, &unused));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(model->GetAttributeAt(4, host::kTextAttrAlignBoss, &value, &unused));
    UID root;
    EXPECT_EQ(GetDefaultParagraphStyle(&root), kSuccess);
    EXPECT_EQ(root, Get<IStyleGroupManager>(Get<IDocument>(doc)->GetDocWorkSpace())->GetRootStyleUID());
    EXPECT_EQ(model->GetParagraphStyleAt(0), root);
    EXPECT_EQ(tk->FormatTextRange(UID(999999), 0, 3, 1), kFailure);

    // A target layer of another document has no page layer here.
    UIDRef other = doctest::NewDocument();
    tk->SetTargetLayer(DefaultLayer(other));
    EXPECT_EQ(tk->CreateRectangleFrame(0, PMRect(0, 0, 1, 1), &frame), tarn::kNoPageLayer);
    EXPECT_FALSE(tk->CreateTextFrame(PMRect(0, 0, 1, 1), 0, &story).IsValid());
    // The variable held a valid story from the frame made earlier, so this shows that a failed
    // CreateTextFrame resets its output instead of leaving an old UID in it.
    EXPECT_EQ(story, kInvalidUID);
}

TEST_F(ToolkitTest, TextFrameInsets)
{
    UIDRef doc = DocOfShape({1});
    tk->SetTargetLayer(Layer("Text"));
    struct Case {
        const char* what;
        PMRect insets;  // left, top, right, bottom as the rectangle holds them
        int32 setting;
        PMReal top, left, bottom, right;
    };
    // The rectangle holds left, top, right, bottom, while the host is asked in the order top,
    // left, bottom, right: (2, 1, 4, 3) has to arrive as 1, 2, 3, 4. In the last row values of a
    // billionth count as zero, so the call has nothing to set.
    const Case cases[] = {
        {"four insets", PMRect(2, 1, 4, 3), 3, 1, 2, 3, 4},
        {"one inset", PMRect(0, 0, 0, 6), 3, 0, 0, 6, 0},
        {"none: nothing is set", PMRect(0, 1e-9, -1e-9, 0), 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UID story;
        const UIDRef text = tk->CreateTextFrame(PMRect(5, 5, 105, 55), 0, &story);
        ASSERT_TRUE(text.IsValid());
        const int32 steps = host::UndoCount(doc.GetDataBase());
        tk->SetTextFrameInsets(text, c.insets);
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
        InterfacePtr<ITextFramePrefs> prefs = Get<ITextFramePrefs>(text);
        EXPECT_EQ(prefs->GetTextInsetSetting(), c.setting);
        PMReal top = -1, left = -1, bottom = -1, right = -1;
        prefs->GetTextInsets(top, left, bottom, right);
        EXPECT_EQ(std::vector<PMReal>({top, left, bottom, right}),
                  std::vector<PMReal>({c.top, c.left, c.bottom, c.right}));
        // An undo step appears only when insets were really set. The all-zero case must leave the
        // undo stack at its old height.
        EXPECT_EQ(host::UndoCount(doc.GetDataBase()) > steps, c.setting != 0);
    }
    // Insets belong to text frames: a graphic frame is refused by the host and keeps none.
    UIDRef frame = Frame(0, PMRect(0, 0, 10, 10));
    tk->SetTextFrameInsets(frame, PMRect(1, 1, 1, 1));
    EXPECT_NE(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);

    // Saved with the document and read back.
    std::string first = Folder() + "/insets.json", second = Folder() + "/insets-again.json", error;
    ASSERT_TRUE(host::SaveDocument(doc.GetDataBase(), first, &error)) << error;
    IDataBase* opened = host::Documents::Open(first, &error);
    ASSERT_NE(opened, nullptr) << error;
    ASSERT_TRUE(host::SaveDocument(opened, second, &error)) << error;
    // Saving the reopened document has to give the same bytes, so nothing was lost or changed in
    // the reading.
    EXPECT_EQ(ReadFile(first), ReadFile(second));
    std::vector<json> insets;
    const json saved = json::parse(ReadFile(first));
    for (const json& item : saved["spreads"][0]["items"])
        if (item.contains("textInsets")) insets.push_back(item["textInsets"]);
    // Only two entries: the frame without insets and the refused graphic frame write no such key.
    // The saved order is top, left, bottom, right.
    EXPECT_EQ(insets, (std::vector<json>{json::array({1.0, 2.0, 3.0, 4.0}), json::array({0.0, 0.0, 6.0, 0.0})}));
}

TEST_F(ToolkitTest, GrowingATextFrameUntilItsTextFits)
{
    // The host sets text as its proofs draw it: lines of the point size (8) times 1.2 below a
    // point of space, characters half as wide within two points of each side, paragraphs
    // broken at the frame's width. "Hello" needs 24 by 10.6 points, two paragraphs 20.2, and
    // in a frame 10 points wide it takes a line a letter.
    DocOfShape({1});
    tk->SetTargetLayer(Layer("Text"));
    // The first frame is 5 points high, too low for a single line of 10.6. The second is 20 high
    // but only 10 wide, so its text wraps after each letter.
    const PMRect small(100, 100, 200, 105), narrow(100, 100, 110, 120);
    struct Case {
        const char* what;
        int32 edge;
        PMRect frame;
        const char* text;
        std::optional<PMRect> bounding;  // the bounding item's bounds
        PMReal limit;
        int32 result;
        PMRect grown;
    };
    // Top and bottom move by 10 points a step, left and right by 12. One step takes the low frame
    // to a height of 15, enough for one line; two paragraphs need 20.2 and so a second step. Five
    // lines in the narrow frame need 5 x 9.6 + 1 = 49 points, three steps from 20 to 50. A limit
    // of 0 means none; a limit of 15 allows one full step and 5 points more. The result is 1 when
    // a limit or the bounding item stops the growth too early.
    const Case cases[] = {
        {"bottom, one step", tarn::kBottomEdge, small, "Hello", {}, 0, 0, PMRect(100, 100, 200, 115)},
        {"top, one step", tarn::kTopEdge, small, "Hello", {}, 0, 0, PMRect(100, 90, 200, 105)},
        {"two paragraphs, two steps", tarn::kBottomEdge, small, "A\rB", {}, 0, 0, PMRect(100, 100, 200, 125)},
        // 22 points wide it takes two lines (20.2 points, one too many), 34 points one.
        {"right, two steps of 12", tarn::kRightEdge, narrow, "Hello", {}, 0, 0, PMRect(100, 100, 134, 120)},
        {"left, two steps of 12", tarn::kLeftEdge, narrow, "Hello", {}, 0, 0, PMRect(76, 100, 110, 120)},
        {"a narrow frame grows down, a line a letter", tarn::kBottomEdge, narrow, "Hello", {}, 0, 0,
         PMRect(100, 100, 110, 150)},
        {"the limit shortens the step", tarn::kBottomEdge, small, "Hello", {}, 3, 1, PMRect(100, 100, 200, 108)},
        {"a limit of two steps", tarn::kBottomEdge, small, "A\rB\rC", {}, 15, 1, PMRect(100, 100, 200, 120)},
        {"up to the bounding item's edge", tarn::kBottomEdge, small, "Hello", PMRect(90, 90, 210, 109), 0, 1,
         PMRect(100, 100, 200, 109)},
        {"already at the bounding item's edge", tarn::kBottomEdge, small, "Hello", PMRect(90, 90, 210, 105), 0, 1,
         small},
        {"text that fits stays", tarn::kBottomEdge, PMRect(100, 100, 200, 120), "Hello", {}, 0, 0,
         PMRect(100, 100, 200, 120)},
        {"an edge that is none", 7, small, "Hello", {}, 0, 1, small},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UID story;
        const UIDRef text = tk->CreateTextFrame(c.frame, 0, &story);
        ASSERT_TRUE(text.IsValid());
        tk->InsertText(text, story, WideString(c.text));
        UIDRef bounding;
        if (c.bounding) {
            ASSERT_EQ(tk->CreateRectangleFrame(0, *c.bounding, &bounding), kSuccess);
        }
        // Without a bounding item in the case, the reference is still invalid here and sets no
        // bound.
        EXPECT_EQ(tk->GrowTextFrameToFit(c.edge, text, bounding, c.limit), c.result);
        EXPECT_EQ(SpreadBounds(text), c.grown);
    }

    // Text that no height within the steps can hold: the steps end.
    UID story;
    const UIDRef wide = tk->CreateTextFrame(narrow, 0, &story);
    // At one letter a line, 2000 letters would need about 19200 points, so the steps have to run
    // out first.
    tk->InsertText(wide, story, WideString(std::string(2000, 'x').c_str()));
    EXPECT_EQ(tk->GrowTextFrameToFit(tarn::kBottomEdge, wide, UIDRef(), 0), kFailure);
    // The growth is not taken back on failure: the frame stays as tall as the allowed steps made
    // it.
    EXPECT_EQ(SpreadBounds(wide), PMRect(100, 100, 110, 120 + 10 * tarn::kMaxGrowSteps));
    // Only text frames grow.
    UIDRef frame = Frame(0, small);
    EXPECT_EQ(tk->GrowTextFrameToFit(tarn::kBottomEdge, frame, UIDRef(), 0), kFailure);
    EXPECT_EQ(SpreadBounds(frame), small);
}

TEST_F(ToolkitTest, PathsOnRightPagesComeFromTheLeftPagesCoordinates)
{
    NewDoc();
    int16 facing = 1;
    tk->SetFacingPages(Page(0), &facing);
    // The initial spread holds page 0, so the appended two-page spread gives index 1 on the left
    // and index 2 on the right.
    tk->AppendSpread(2, kLetter, kTrue, -1);  // pages 1 (left) and 2 (right)
    UIDRef def;
    tk->GetDefaultLayer(&def);
    tk->SetTargetLayer(def);
    struct Case {
        int32 page;
        std::vector<PMPoint> points;
        PMRect spreadBounds;
    };
    // On a right page an x beyond the page width of 612 is read as measured from the left page:
    // 700 - 612 = 88 on the page itself, which is again 700 in the spread. An x of 10 lies on the
    // page and becomes 622. On a left page both readings agree and 700 stays.
    const Case cases[] = {
        {2, {PMPoint(700, 50), PMPoint(800, 50)}, PMRect(700, 50, 800, 50)},  // shifted back by the page width
        {2, {PMPoint(10, 50), PMPoint(110, 50)}, PMRect(622, 50, 722, 50)},   // on the page itself
        {1, {PMPoint(700, 50), PMPoint(800, 50)}, PMRect(700, 50, 800, 50)},  // a left page is not shifted
    };
    for (const Case& c : cases) {
        UIDRef path;
        EXPECT_EQ(tk->CreatePathItem(c.page, c.points, &path), kSuccess);
        EXPECT_EQ(Get<IPageItem>(path)->GetKind(), kPathItem);
        // The path's own bounds are compared, without the item's transform, so the points
        // themselves have to be stored in the spread's coordinates.
        EXPECT_EQ(Get<IGeometry>(path)->GetPathBoundingBox(), c.spreadBounds);
    }
    UIDRef path;
    EXPECT_EQ(tk->CreatePathItem(1, {PMPoint(1, 1)}, &path), kFailure);
}

TEST_F(ToolkitTest, MarginTextFramesOnTheGivenPagesOnly)
{
    UIDRef doc = DocOfShape({1, 2, 2});
    tk->SetPageMargins(PMRect(10, 20, 30, 40));
    UIDRef def;
    tk->GetDefaultLayer(&def);
    tk->SetTargetLayer(def);
    // First and last page are numbers counted from 1 and both are included, so the saved page
    // indices are 1 and 2. With the margins set above, a frame runs from 10 to 612 - 30 = 582 and
    // from 20 to 792 - 40 = 752.
    EXPECT_EQ(tk->CreateMarginTextFrames(2, 3), kSuccess);
    json j = json::parse(host::DocumentToJSON(doc.GetDataBase()));
    std::vector<int> pages;
    for (const json& spread : j["spreads"])
        for (const json& item : spread["items"]) {
            EXPECT_EQ(item["kind"], "textFrame");
            EXPECT_EQ(item["pageBounds"], json::array({10.0, 20.0, 582.0, 752.0}));
            pages.push_back(item["page"]);
        }
    EXPECT_EQ(pages, (std::vector<int>{1, 2}));
    EXPECT_EQ(tk->CreateMarginTextFrames(7, 9), kSuccess);  // no such pages: nothing
    EXPECT_EQ(tk->CreateMarginTextFrames(3, 2), kSuccess);
    // The whole document is compared, so a stray frame on any page would show. A range past the
    // end and one that runs backwards both succeed and add nothing.
    EXPECT_EQ(json::parse(host::DocumentToJSON(doc.GetDataBase())), j);
}

TEST_F(ToolkitTest, SwatchesGroupingAndNonprinting)
{
    UIDRef doc = NewDoc();
    UIDRef def;
    tk->GetDefaultLayer(&def);
    tk->SetTargetLayer(def);
    // The result is the swatch's index in the document's list, with 0 a valid answer; only -1
    // means not found, so callers must not test for zero.
    EXPECT_EQ(tk->FindSwatch(PMString("[None]")), 0);
    EXPECT_EQ(tk->FindSwatch(PMString("Paper")), 1);
    EXPECT_EQ(tk->FindSwatch(PMString("Black")), 2);
    EXPECT_EQ(tk->FindSwatch(PMString("Cyan")), -1);

    UIDRef a = Frame(0, PMRect(0, 0, 50, 50)), b = Frame(0, PMRect(60, 0, 110, 50));
    EXPECT_EQ(tk->ApplyFillSwatch(PMString("Black"), a), kSuccess);
    EXPECT_EQ(tk->ApplyStrokeSwatch(PMString("Paper"), a), kSuccess);
    InterfacePtr<IGraphicAttributes> attrs = Get<IGraphicAttributes>(a);
    EXPECT_EQ(attrs->GetFillSwatchUID(), Swatch(doc, "Black").GetUID());
    EXPECT_EQ(attrs->GetStrokeSwatchUID(), Swatch(doc, "Paper").GetUID());
    EXPECT_EQ(tk->ApplyFillSwatch(PMString("Cyan"), a), kFailure);
    EXPECT_EQ(tk->ApplyStrokeSwatch(PMString("Black"), UIDRef()), kFailure);
    // An unknown swatch name fails before anything is applied, so the fill set earlier is still
    // there.
    EXPECT_EQ(attrs->GetFillSwatchUID(), Swatch(doc, "Black").GetUID());

    ErrorUtils::PMSetGlobalErrorCode(kFailure);  // cleared before the attribute is set
    tk->SetNonprinting(b.GetUID(), 1);
    EXPECT_TRUE(Get<IGraphicAttributes>(b)->IsNonprinting());
    tk->SetNonprinting(b.GetUID(), 0);
    EXPECT_FALSE(Get<IGraphicAttributes>(b)->IsNonprinting());

    UIDRef layer = PageLayer(Page(0), def);
    // The other item has no UID, so the group is refused, and both frames must still be direct
    // children of the page layer.
    EXPECT_EQ(tk->GroupItems(UIDList(a), UIDRef(doc.GetDataBase(), kInvalidUID)), kFailure);
    EXPECT_EQ(Get<IHierarchy>(layer)->GetChildCount(), 2);
    EXPECT_EQ(tk->GroupItems(UIDList(a), b), kSuccess);
    InterfacePtr<IHierarchy> top = Get<IHierarchy>(layer);
    // The new group takes the place of both frames: the layer's child count goes from two to one,
    // and the frames now hang below the group.
    ASSERT_EQ(top->GetChildCount(), 1);
    UIDRef group(doc.GetDataBase(), top->GetChildUID(0));
    EXPECT_EQ(Get<IPageItem>(group)->GetKind(), kGroupItem);
    EXPECT_EQ(Get<IHierarchy>(group)->GetChildCount(), 2);
    EXPECT_EQ(Get<IHierarchy>(a)->GetParentUID(), group.GetUID());
}

TEST_F(ToolkitTest, PlacingAndFittingArtwork)
{
    std::string art = PNG("ad.png", 100, 50);
    struct Case {
        int16 fitKind;
        uint32 tag;
        PMRect frame, content;  // in the spread's and the frame's coordinates
    };
    const PMRect frameBox(10, 10, 210, 210);
    // The artwork is 100 by 50 and the frame 200 by 200. Proportional fitting takes the smaller
    // scale, 2, and gives 200 by 100; proportional filling takes the larger, 4, and gives 400 by
    // 200, running past the frame. Kind 3 shrinks the frame to the artwork, and kind 4 stretches
    // the artwork to the whole frame. A kind without a meaning of its own, such as 7, behaves like
    // 0.
    const Case cases[] = {
        {-1, FourCC("cAd "), frameBox, PMRect(10, 10, 110, 60)},    // never fitted
        {0, FourCC("DTRK"), frameBox, PMRect(10, 10, 110, 60)},     // double trucks never fitted
        {0, FourCC("cAd "), frameBox, PMRect(10, 10, 210, 110)},    // fit proportionally
        {2, FourCC("cAd "), frameBox, PMRect(10, 10, 210, 110)},    // the same as 0
        {7, FourCC("cAd "), frameBox, PMRect(10, 10, 210, 110)},
        {1, FourCC("cAd "), frameBox, PMRect(10, 10, 410, 210)},    // fill proportionally
        {3, FourCC("cAd "), PMRect(10, 10, 110, 60), PMRect(10, 10, 110, 60)},  // frame to content
        {4, FourCC("cAd "), frameBox, PMRect(10, 10, 210, 210)},    // content to frame
    };
    UIDRef doc = NewDoc();
    UIDRef def;
    tk->GetDefaultLayer(&def);
    tk->SetTargetLayer(def);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fitKind);
        UIDRef frame = Frame(0, frameBox), item;
        EXPECT_EQ(tk->PlaceFile(frame, IDFile(art), &item, c.fitKind, int32(c.tag)), tarn::kPlaceFileDone);
        EXPECT_EQ(item, frame);
        UIDRef content(doc.GetDataBase(), Get<IPageItem>(frame)->GetContentUID());
        ASSERT_TRUE(content.GetUID().IsValid());
        EXPECT_EQ(Get<IPageItem>(content)->GetPlacedFile(), IDFile(art));
        EXPECT_EQ(SpreadBounds(frame), c.frame);
        EXPECT_EQ(Get<IGeometry>(content)->GetBoundingBox(Get<ITransform>(content)->GetInnerToParentMatrix()),
                  c.content);
    }
    // Fitting directly: kinds 0 and 2 run the same operation; an item without UID is left alone.
    for (int16 kind : {0, 2}) {
        UIDRef frame = Frame(0, frameBox), item;
        // Placed with kind -1, so the artwork keeps its size and the later change comes from
        // FitFrameContent alone.
        tk->PlaceFile(frame, IDFile(art), &item, -1, 0);
        CommandHistory::Clear();
        EXPECT_EQ(tk->FitFrameContent(frame, kind), kSuccess);
        ASSERT_EQ(CommandHistory::Records().size(), 1u);
        EXPECT_EQ(host::UndoName(doc.GetDataBase()), PMString("Fit Content"));
        UIDRef content(doc.GetDataBase(), Get<IPageItem>(frame)->GetContentUID());
        EXPECT_EQ(Get<IGeometry>(content)->GetBoundingBox(Get<ITransform>(content)->GetInnerToParentMatrix()),
                  PMRect(10, 10, 210, 110));
    }
    CommandHistory::Clear();
    EXPECT_EQ(tk->FitFrameContent(UIDRef(doc.GetDataBase(), kInvalidUID), 1), kSuccess);
    EXPECT_TRUE(CommandHistory::Records().empty());

    // Under a spread layer: a new frame of the artwork's size at the layer's origin.
    UIDRef placed;
    // The fit kind has no visible effect here: the new frame is made to the artwork's 100 by 50,
    // so there is nothing to fill.
    EXPECT_EQ(tk->PlaceFile(PageLayer(Page(0), def), IDFile(art), &placed, 1, 0), tarn::kPlaceFileDone);
    ASSERT_TRUE(placed.GetUID().IsValid());
    EXPECT_EQ(SpreadBounds(placed), PMRect(0, 0, 100, 50));
    // A file that cannot be placed: still kPlaceFileDone, but no item.
    EXPECT_EQ(tk->PlaceFile(Frame(0, frameBox), IDFile(Folder() + "/missing.png"), &placed, 0, 0),
              tarn::kPlaceFileDone);
    // The result code does not tell a placed file from a failed one. A caller has to look at the
    // item's UID.
    EXPECT_FALSE(placed.GetUID().IsValid());
    EXPECT_EQ(tk->SetDisplayQuality(3), kSuccess);
}

TEST_F(ToolkitTest, ImportingFilesIntoFrames)
{
    std::string text = Folder() + "/ad.txt";
    WriteFile(text, "Lost dog\nReward");
    std::string art = PNG("ad.png", 100, 50);
    NewDoc();
    UIDRef def;
    tk->GetDefaultLayer(&def);
    tk->SetTargetLayer(def);
    auto storyText = [&](const UIDRef& frame) { return StoryText(StoryOf(frame)); };

    // An empty frame takes the text (and becomes a text frame) or the artwork.
    UIDRef empty = Frame(0, PMRect(0, 0, 100, 100));
    EXPECT_EQ(tk->ImportFileIntoFrame(IDFile(text), empty), tarn::kImportedIntoFrame);
    EXPECT_EQ(Get<IPageItem>(empty)->GetKind(), kTextFrameItem);
    // The line break in the file becomes a paragraph end in the story, and the story closes with
    // one more.
    EXPECT_EQ(storyText(empty), u"Lost dog\rReward\r");
    UIDRef empty2 = Frame(0, PMRect(0, 0, 100, 100));
    EXPECT_EQ(tk->ImportFileIntoFrame(IDFile(art), empty2), tarn::kImportedIntoFrame);
    EXPECT_EQ(Get<IPageItem>(empty2)->GetPlacedFile(), IDFile(art));

    // A text frame holding text keeps its story and takes the new text.
    UID story;
    UIDRef holding = tk->CreateTextFrame(PMRect(0, 200, 100, 300), 0, &story);
    tk->InsertText(holding, story, WideString("old text"));
    EXPECT_EQ(tk->ImportFileIntoFrame(IDFile(text), holding), tarn::kImportedIntoFrame);
    // The story's UID has to be the same as before the import, so references to it held elsewhere
    // stay good; only its text is exchanged.
    EXPECT_EQ(Get<IPageItem>(holding)->GetStoryUID(), story);
    EXPECT_EQ(storyText(holding), u"Lost dog\rReward\r");
    // An empty text frame's content is replaced.
    UIDRef emptyText = tk->CreateTextFrame(PMRect(0, 300, 100, 400), 0, &story);
    EXPECT_EQ(tk->ImportFileIntoFrame(IDFile(text), emptyText), tarn::kImportedIntoFrame);
    EXPECT_EQ(storyText(emptyText), u"Lost dog\rReward\r");
    // Artwork replaces artwork.
    std::string art2 = PNG("other.png", 10, 10);
    EXPECT_EQ(tk->ImportFileIntoFrame(IDFile(art2), empty2), tarn::kImportedIntoFrame);
    EXPECT_EQ(Get<IPageItem>(empty2)->GetPlacedFile(), IDFile(art2));

    // A failed import clears the host's global error code.
    EXPECT_EQ(tk->ImportFileIntoFrame(IDFile(Folder() + "/missing.txt"), empty2), tarn::kNotImportedIntoFrame);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);
    // The failed import must leave the frame's earlier artwork in place, so the old content may
    // not be thrown away before the new file is known to be good.
    EXPECT_EQ(Get<IPageItem>(empty2)->GetPlacedFile(), IDFile(art2));
    EXPECT_EQ(tk->ImportFileIntoFrame(IDFile(text), UIDRef()), tarn::kNotImportedIntoFrame);
}

TEST_F(ToolkitTest, UndoAndRedoThroughTheHost)
{
    UIDRef doc = DocOfShape({1, 2});
    IDataBase* db = doc.GetDataBase();
    UIDRef ads = Layer("Ads");
    tk->SetTargetLayer(ads);
    UIDRef frame = Frame(1, PMRect(10, 10, 60, 60));
    EXPECT_EQ(host::UndoName(db), PMString("New Page Item"));
    // The stack now ends with the leading spread's removal, the layer and the frame, in that
    // order. Setting the target layer adds no step, which is why three undos are enough to reach
    // the removal.
    int32 steps = host::UndoCount(db);
    ASSERT_TRUE(host::Undo(db));
    EXPECT_EQ(Get<IHierarchy>(PageLayer(Page(1), ads))->GetChildCount(), 0);
    ASSERT_TRUE(host::Undo(db));  // the layer
    EXPECT_EQ(Get<ILayerList>(doc)->GetLayerCount(), 1);
    ASSERT_TRUE(host::Undo(db));  // the leading spread's removal
    // With the removal undone the initial single-page spread is back in front of the two that were
    // appended: 1, 1, 2.
    EXPECT_EQ(Shape(doc), (std::vector<int32>{1, 1, 2}));
    EXPECT_TRUE(host::Redo(db));
    EXPECT_TRUE(host::Redo(db));
    EXPECT_TRUE(host::Redo(db));
    EXPECT_EQ(host::UndoCount(db), steps);
    EXPECT_EQ(Shape(doc), (std::vector<int32>{1, 2}));
    EXPECT_EQ(Get<ILayerList>(doc)->GetLayerCount(), 2);
    // Redo brings the frame back under its old UID, so a reference taken before the undo is valid
    // again.
    EXPECT_EQ(Get<IHierarchy>(PageLayer(Page(1), ads))->GetChildUID(0), frame.GetUID());
}

TEST_F(ToolkitTest, EditionPageSizeAgainstTheDocument)
{
    klvtest::Builder b;  // pages of 612 x 792
    klvtest::Bytes f = b.Build();
    InterfacePtr<IPMStream> s = klvtest::ReaderAt(f, b.Field("editionList"));
    CKLVEdition edition(s, 1);
    ASSERT_TRUE(edition.IsValid());
    struct Case {
        PMRect size;
        bool matches;
    };
    // Width and height are compared separately and with a small tolerance: a billionth of a point
    // passes, half a point does not, and a page of the same size turned on its side does not match
    // either.
    for (const Case& c : {Case{kLetter, true}, Case{PMRect(0, 0, 612 + 1e-9, 792), true},
                          Case{PMRect(0, 0, 612, 792.5), false}, Case{PMRect(0, 0, 792, 612), false}}) {
        UIDRef doc = NewDoc(c.size);
        InterfacePtr<IDocument> d = Get<IDocument>(doc);
        EXPECT_EQ(edition.MatchesDocumentPageSize(d), c.matches) << c.size.Width();
    }
    EXPECT_FALSE(edition.MatchesDocumentPageSize(nullptr));
}

// A document built through the toolkit, saved, opened, saved again; and its page proofs.
TEST_F(ToolkitTest, BuiltDocumentSavesOpensAndDraws)
{
    std::string art = PNG("ad.png", 100, 50);
    UIDRef doc = NewDoc(kLetter, 2);
    IDataBase* db = doc.GetDataBase();
    int16 facing = 1;
    tk->SetFacingPages(Page(0), &facing);
    tk->SetDocumentName(PMString("Issue 12.klv - North", PMString::kDontTranslateDuringCall));
    tk->SetMeasurementUnits(host::kPicasBoss, host::kPicasBoss);
    tk->AppendSpread(1, kLetter, kFalse, 1);
    tk->AppendSpread(2, kLetter, kTrue, 1);
    // After the initial spread is dropped, page index 0 is alone on the first spread and indices 1
    // and 2 share the second. The calls below rely on these indices.
    tk->RemoveLeadingSpreads(2);
    tk->SetPageMargins(kMargins);
    UIDRef ads = Layer("Ads"), labels = Layer("Labels");
    tk->SetTargetLayer(ads);
    UIDRef ad = Frame(1, PMRect(36, 30, 336, 230)), placed;
    // Fit kind 0 in a frame of 300 by 200 scales the 100 by 50 artwork by 3 to 300 by 150, so the
    // saved content ends at 30 + 150 = 180.
    tk->PlaceFile(ad, IDFile(art), &placed, 0, int32(FourCC("cAd ")));
    tk->ApplyStrokeSwatch(PMString("Black"), ad);
    UID story;
    UIDRef info = tk->CreateTextFrame(PMRect(36, 30, 336, 80), 1, &story);
    tk->InsertText(info, story, WideString("Ad 42 & <more>"));
    tk->FormatTextRange(story, 0, 5, 1);
    tk->SetNonprinting(info.GetUID(), 1);
    UIDRef x = Frame(2, PMRect(0, 0, 50, 50)), y = Frame(2, PMRect(60, 0, 110, 50));
    tk->GroupItems(UIDList(x), y);
    // From here on new items go to Labels. The margin frames therefore follow the ad, its info box
    // and the group in the saved item list, which runs layer by layer.
    tk->SetTargetLayer(labels);
    tk->CreateMarginTextFrames(1, 3);
    tk->SetDocumentFlag(1);
    // The lock comes last, once the margin frames are on the layer.
    tk->ApplyLayerPostAction1(labels);
    // Most calls above go unchecked; this one line catches any host error among them before the
    // file is examined.
    ASSERT_EQ(ErrorUtils::PMGetGlobalErrorCode(), kSuccess);

    std::string dir = Folder(), first = dir + "/first.json", second = dir + "/second.json", error;
    ASSERT_TRUE(host::SaveDocument(db, first, &error)) << error;
    IDataBase* opened = host::Documents::Open(first, &error);
    ASSERT_NE(opened, nullptr) << error;
    ASSERT_TRUE(host::SaveDocument(opened, second, &error)) << error;
    EXPECT_EQ(ReadFile(first), ReadFile(second));

    json j = json::parse(ReadFile(first));
    EXPECT_EQ(j["name"], "Issue 12.klv - North");
    EXPECT_EQ(j["pluginData"]["0x44407"], 1);
    EXPECT_EQ(j["flag"], 1);
    EXPECT_EQ(j["pagesPerSpread"], 2);
    EXPECT_EQ(j["units"]["horizontal"], "0x1202");
    EXPECT_EQ(j["columns"]["count"], 2);
    ASSERT_EQ(j["layers"].size(), 3u);
    EXPECT_EQ(j["layers"][1]["name"], "Ads");
    EXPECT_EQ(j["layers"][2]["locked"], true);
    ASSERT_EQ(j["spreads"].size(), 2u);
    EXPECT_EQ(j["spreads"][1]["startsLeft"], true);
    EXPECT_EQ(j["spreads"][0]["pages"][0]["margins"], json({{"left", 36.0}, {"top", 30.0}, {"right", 24.0}, {"bottom", 40.0}}));
    // Saved as an index from 0, while AppendSpread was given 1 for the same master.
    EXPECT_EQ(j["spreads"][1]["pages"][0]["master"], 0);
    // Items of the second spread, layer by layer: the ad, its info box, the group, two margin frames.
    const json& items = j["spreads"][1]["items"];
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0]["kind"], "frame");
    EXPECT_EQ(items[0]["layer"], 1);
    EXPECT_EQ(items[0]["page"], 1);
    EXPECT_EQ(items[0]["pageBounds"], json::array({36.0, 30.0, 336.0, 230.0}));
    EXPECT_EQ(items[0]["content"]["file"], art);
    EXPECT_EQ(items[0]["content"]["frameBounds"], json::array({36.0, 30.0, 336.0, 180.0}));
    // The index of Black in the swatch list, the same number FindSwatch gives.
    EXPECT_EQ(items[0]["stroke"], 2);
    EXPECT_EQ(items[1]["story"]["text"], "Ad 42 & <more>");
    EXPECT_EQ(items[1]["story"]["runs"][0]["attributes"]["0x1B7E"], 1.0);
    EXPECT_EQ(items[1]["nonprinting"], true);
    EXPECT_EQ(items[2]["kind"], "group");
    EXPECT_EQ(items[2]["page"], 2);
    EXPECT_EQ(items[3]["layer"], 2);
    EXPECT_EQ(items[4]["pageBounds"], json::array({36.0, 30.0, 588.0, 752.0}));

    std::vector<std::string> written;
    // Drawn from the reopened document, so the proofs also show that the file carries everything
    // the drawing needs. There is one proof for each spread.
    ASSERT_TRUE(host::WriteSpreadProofs(opened, dir, "Issue 12", &written, &error)) << error;
    ASSERT_EQ(written.size(), 2u);
    std::string one = ReadFile(written[0]), two = ReadFile(written[1]);
    auto count = [](const std::string& s, const std::string& what) {
        size_t n = 0;
        for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count(one, "<rect class=\"page\""), 1u);
    EXPECT_EQ(count(two, "<rect class=\"page\""), 2u);
    // Two columns on each of the two pages. The columns come from NewDocument and were passed on
    // to the appended spreads.
    EXPECT_EQ(count(two, "<rect class=\"column\""), 4u);
    // All three layers are drawn as groups, including the default one, which holds no items.
    EXPECT_EQ(count(two, "<g class=\"layer\""), 3u);
    EXPECT_NE(two.find("data-name=\"Ads\""), std::string::npos);
    EXPECT_NE(two.find("data-name=\"Labels\""), std::string::npos);
    EXPECT_EQ(count(two, "<rect class=\"placed\""), 1u);
    EXPECT_NE(two.find(">ad.png</text>"), std::string::npos);
    // The info box and the margin frames of pages 2 and 3 make three; the first spread has just
    // the margin frame of page 1.
    EXPECT_EQ(count(two, "<rect class=\"text-frame\""), 3u);
    EXPECT_EQ(count(one, "<rect class=\"text-frame\""), 1u);
    EXPECT_EQ(count(two, "<g class=\"group\""), 1u);
    EXPECT_NE(two.find("class=\"item nonprinting\""), std::string::npos);
    // The ampersand and angle brackets in the ad's text have to be escaped, otherwise the proof
    // would not be well-formed markup.
    EXPECT_NE(two.find("Ad 42 &amp; &lt;more&gt;"), std::string::npos);
}

}  // namespace
