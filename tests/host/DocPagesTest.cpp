// Documents, spreads and pages through the host's commands and interfaces.
#include <unistd.h>

#include "DocTestSupport.h"
#include "host/commands/Subject.h"

using namespace doctest;

namespace {

// Drives the host's document commands and then reads the result back through the interfaces of the
// document, its spreads and its pages. A test fills a values struct, has it processed as a
// command, and fetches page and spread references afresh once the structure has changed, since
// indices shift with it. Refused commands are checked along with accepted ones, with a look at the
// structure where it has to stay as it was. The later tests go beyond structure to the session:
// the front document, closing messages, and saving, opening and drawing. The fixture closes the
// documents afterwards, so a test starts with none left over from the one before.
class DocPagesTest : public DocTest {};

TEST_F(DocPagesTest, NewDocumentHasOneSpreadOfOnePageAndItsDefaults)
{
    // The four margins and the two page sides are different numbers, so a mix-up of sides or of
    // width and height shows in the checks below.
    NewDocCmdValues v;
    v.columns = 3;
    v.gutter = 10;
    v.marginLeft = 20;
    v.marginTop = 30;
    v.marginRight = 40;
    v.marginBottom = 50;
    v.pageWidth = 600;
    v.pageHeight = 800;
    UIDRef doc = NewDocument(v);
    ASSERT_TRUE(doc.IsValid());
    // The command hands back the document itself, and the document is the root object of its own
    // database.
    EXPECT_EQ(doc.GetUID(), doc.GetDataBase()->GetRootUID());
    EXPECT_EQ(Shape(doc), std::vector<int32>{1});
    InterfacePtr<IDocument> d = Get<IDocument>(doc);
    // Margins travel in a PMRect as four insets in the order left, top, right, bottom. They are
    // not the corners of a rectangle on the page.
    EXPECT_EQ(d->GetDefaultMargins(), PMRect(20, 30, 40, 50));
    EXPECT_EQ(d->GetDefaultColumnCount(), 3);
    UIDRef page = Pages(doc)[0];
    EXPECT_EQ(Get<IGeometry>(page)->GetPathBoundingBox(), PMRect(0, 0, 600, 800));
    EXPECT_EQ(Get<IMargins>(page)->GetMargins(), PMRect(20, 30, 40, 50));
    EXPECT_EQ(Get<IColumns>(page)->GetColumnCount(), 3);
    // The swatches, the root paragraph style, "[None]" object style, one layer, one master.
    InterfacePtr<ISwatchList> swatches = Get<ISwatchList>(d->GetDocWorkSpace());
    // A swatch that exists answers its index, which may be 0, so the test is for 0 or more; a
    // missing one answers -1, as Magenta does below.
    for (const char* name : {"[None]", "Paper", "Black"}) EXPECT_GE(swatches->FindSwatchIndex(PMString(name)), 0) << name;
    EXPECT_EQ(swatches->FindSwatchIndex(PMString("Magenta")), -1);
    InterfacePtr<IStyleGroupManager> styles = Get<IStyleGroupManager>(d->GetDocWorkSpace());
    EXPECT_TRUE(styles->GetRootStyleUID().IsValid());
    // Object styles sit behind the same interface type on the same workspace. The second interface
    // ID is what separates them from the paragraph styles fetched above.
    InterfacePtr<IStyleGroupManager> objects = Get<IStyleGroupManager>(d->GetDocWorkSpace(), host::IID_IOBJECTSTYLEGROUP);
    EXPECT_TRUE(objects->FindByName(PMString("[None]")).IsValid());
    EXPECT_EQ(Get<ILayerList>(doc)->GetLayerCount(), 1);
    EXPECT_EQ(Get<IMasterSpreadList>(doc)->GetMasterSpreadCount(), 1);
    EXPECT_EQ(Get<IMasterPage>(page)->GetMasterSpreadUID(), Get<IMasterSpreadList>(doc)->GetNthMasterSpreadUID(0));
    // The new document is the front document.
    EXPECT_EQ(host::Documents::GetFront(), doc.GetDataBase());
    EXPECT_EQ(Utils<ILayoutUtils>()->GetFrontDocument(), doc);
}

TEST_F(DocPagesTest, PageSizeAndOrientationAreKeptAsGiven)
{
    // The third case is wider than high by a billionth and still says kFalse. A plain numeric
    // comparison of the sides would call it wide, so the flag has to come from the values as
    // given.
    struct Case {
        PMReal w, h;
        bool16 wide;
    } cases[] = {{612, 792, kFalse}, {792, 612, kTrue}, {600.000000001, 600, kFalse}};
    for (const Case& c : cases) {
        NewDocCmdValues v;
        v.pageWidth = c.w;
        v.pageHeight = c.h;
        v.wide = c.wide;
        UIDRef doc = NewDocument(v);
        InterfacePtr<IPageSetupPrefs> setup = Get<IPageSetupPrefs>(doc);
        EXPECT_EQ(setup->IsWide(), c.wide);
        EXPECT_EQ(setup->GetPageWidth(), c.w);
        EXPECT_EQ(Get<IGeometry>(Pages(doc)[0])->GetPathBoundingBox().Height(), c.h);
    }
    // A width of 0 makes the command fail, and the helper turns that into an empty reference. The
    // height keeps its default, so the width alone is the cause.
    NewDocCmdValues bad;
    bad.pageWidth = 0;
    EXPECT_FALSE(NewDocument(bad).IsValid());
}

TEST_F(DocPagesTest, AppendingSpreadsKeepsThePageListInSpreadOrder)
{
    UIDRef doc = NewDocument();
    // With the spread of the new document the pages fall as 0 | 1 2 | 3 4. The third spread has
    // another page size, so that its offsets cannot be confused with those of the second.
    ASSERT_EQ(AppendSpread(doc, 2, kTrue), kSuccess);
    ASSERT_EQ(AppendSpread(doc, 2, kTrue, {}, PMRect(0, 0, 300, 400)), kSuccess);
    EXPECT_EQ(Shape(doc), (std::vector<int32>{1, 2, 2}));
    std::vector<UIDRef> pages = Pages(doc), spreads = Spreads(doc);
    ASSERT_EQ(pages.size(), 5u);
    // Page 3 (index) is the first page of the third spread; index 5 is outside.
    EXPECT_EQ(pages[3].GetUID(), Get<ISpread>(spreads[2])->GetNthPageUID(0));
    // Five pages have the indices 0 to 4. An index past the end answers kInvalidUID and raises no
    // error.
    EXPECT_EQ(Get<IPageList>(doc)->GetNthPageUID(5), kInvalidUID);
    EXPECT_EQ(Get<IPageList>(doc)->GetPageIndex(pages[4].GetUID()), 4);
    // Pages lie side by side in their spread; the page size of the data is used.
    EXPECT_EQ(Get<ITransform>(pages[4])->GetInnerToParentMatrix(), PMMatrix::Translation(300, 0));
    EXPECT_EQ(Get<IGeometry>(pages[4])->GetPathBoundingBox(), PMRect(0, 0, 300, 400));
    EXPECT_EQ(Get<IHierarchy>(pages[4])->GetParentUID(), spreads[2].GetUID());
    // Spreads are stacked on the pasteboard with a gap.
    PMMatrix second = Get<ITransform>(spreads[1])->GetInnerToPasteboardMatrix();
    // The first spread is 792 high. The offset must exceed that, while the size of the gap is left
    // open on purpose.
    EXPECT_GT(second.Ty(), 792);
    // Page 2 is the second page of the second spread: x is the 612 of the page before it, and y is
    // the offset of the whole spread, as both transforms are combined.
    EXPECT_EQ(Get<ITransform>(pages[2])->GetInnerToPasteboardMatrix(), PMMatrix::Translation(612, second.Ty()));
    // No pages, or a master that is not one: refused, nothing added.
    EXPECT_EQ(AppendSpread(doc, 0), kFailure);
    // The page passed here exists in the same database, so the refusal depends on what the object
    // is and not on whether it can be found.
    EXPECT_EQ(AppendSpread(doc, 1, kFalse, pages[0]), kFailure);
    EXPECT_EQ(Shape(doc).size(), 3u);
}

TEST_F(DocPagesTest, AppendedPagesTakeTheMasterAndTheDefaultSize)
{
    UIDRef doc = NewDocument();
    UIDRef master(doc.GetDataBase(), Get<IMasterSpreadList>(doc)->GetNthMasterSpreadUID(0));
    AppendSpreadCmdValues v;
    v.document = doc;
    v.pageCount = 2;
    // One rectangle for two pages: a list shorter than the page count is allowed, and the pages
    // beyond it fall back to the document's size.
    v.pageBounds = {PMRect(0, 0, 100, 200)};  // the second page takes the document's size
    InterfacePtr<ICommand> cmd = Make<IAppendSpreadCmdData>(host::kAppendSpreadCmdBoss, v);
    // The master is not part of the values struct. It goes into a separate UID interface of the
    // command and has to be set before the command is processed.
    InterfacePtr<IUIDData>(cmd, host::IID_IMASTERCMDDATA)->Set(master);
    ASSERT_EQ(Process(cmd), kSuccess);
    // After processing, the command's item list holds the new spread, which is how a caller learns
    // its UID.
    UIDRef spread = cmd->GetItemList()->GetRef(0);
    EXPECT_EQ(spread, Spreads(doc)[1]);
    std::vector<UIDRef> pages = Pages(doc);
    EXPECT_EQ(Get<IGeometry>(pages[1])->GetPathBoundingBox(), PMRect(0, 0, 100, 200));
    EXPECT_EQ(Get<IGeometry>(pages[2])->GetPathBoundingBox(), PMRect(0, 0, 612, 792));
    EXPECT_EQ(Get<IMasterPage>(pages[2])->GetMasterSpreadUID(), master.GetUID());
}

TEST_F(DocPagesTest, InsertingPagesAtEachPosition)
{
    struct Case {
        int32 index;
        std::vector<int32> newAt;  // positions of the new pages among the spread's (SpreadFlowTest: where they go)
    } cases[] = {{0, {0, 1}}, {1, {1, 2}}, {2, {2, 3}}};
    // An index equal to the number of pages in the spread is valid and appends. With two pages
    // there, index 2 puts the new ones at positions 2 and 3.
    for (const Case& c : cases) {
        UIDRef doc = NewDocument();
        ASSERT_EQ(AppendSpread(doc, 2, kTrue, {}, PMRect(0, 0, 300, 500)), kSuccess);
        UIDRef spread = Spreads(doc)[1];
        InsertPagesCmdValues v;
        v.spread = spread;
        v.count = 2;
        v.index = c.index;
        InterfacePtr<ICommand> cmd = Make<IInsertPagesCmdData>(host::kInsertPagesCmdBoss, v);
        // An empty reference names no master for the new pages.
        InterfacePtr<IUIDData>(cmd, host::IID_IMASTERCMDDATA)->Set({});
        ASSERT_EQ(Process(cmd), kSuccess) << c.index;
        ASSERT_EQ(Pages(doc).size(), 5u);
        for (int32 k = 0; k < 2; ++k) {
            UID made = cmd->GetItemList()->At(k);
            // The 1 skips the single page of the first spread. For index 1 the new pages have
            // positions 1 and 2 in their spread, so they are pages 2 and 3 of the document.
            EXPECT_EQ(Pages(doc)[size_t(1 + c.newAt[size_t(k)])].GetUID(), made) << c.index;
            // Sized like the neighbouring page.
            EXPECT_EQ(Get<IGeometry>({doc.GetDataBase(), made})->GetPathBoundingBox().Width(), 300);
        }
    }
    // Outside the spread: refused.
    UIDRef doc = NewDocument();
    InsertPagesCmdValues v;
    v.spread = Spreads(doc)[0];
    // The spread has one page, so 0 and 1 are the places to insert, and 2 is the first index
    // outside.
    v.index = 2;
    EXPECT_EQ(Process(Make<IInsertPagesCmdData>(host::kInsertPagesCmdBoss, v)), kFailure);
    EXPECT_EQ(Pages(doc).size(), 1u);
}

TEST_F(DocPagesTest, DeletingLeadingSpreadsButNeverTheLast)
{
    UIDRef doc = NewDocument();
    ASSERT_EQ(AppendSpread(doc, 2), kSuccess);
    ASSERT_EQ(AppendSpread(doc, 1), kSuccess);
    // Keeps the reference from before the deletion, to show that the same spread object moves to
    // the front and is not replaced by a new one.
    UIDRef kept = Spreads(doc)[1];
    EXPECT_EQ(DeleteSpreads(doc, 1), kSuccess);
    EXPECT_EQ(Shape(doc), (std::vector<int32>{2, 1}));
    EXPECT_EQ(Spreads(doc)[0], kept);
    // The kept spread was stacked below the first. Now that it is the first, it moves up to the
    // pasteboard origin, so its matrix is the identity.
    EXPECT_EQ(Get<ITransform>(kept)->GetInnerToPasteboardMatrix(), PMMatrix());
    // All spreads at once: refused with 1, nothing changes.
    CommandHistory::Clear();
    EXPECT_EQ(DeleteSpreads(doc, 2), kFailure);
    EXPECT_EQ(Shape(doc), (std::vector<int32>{2, 1}));
    ASSERT_EQ(CommandHistory::Records().size(), 1u);
    EXPECT_EQ(CommandHistory::Records()[0].result, kFailure);
    EXPECT_EQ(host::UndoName(doc.GetDataBase()), PMString("Delete Spreads"));  // the earlier, successful one
}

TEST_F(DocPagesTest, MarginsColumnsAndColumnPositionsPerPage)
{
    NewDocCmdValues nv;
    nv.pageWidth = 600;
    UIDRef doc = NewDocument(nv);
    ASSERT_EQ(AppendSpread(doc, 2, kTrue, {}, PMRect(0, 0, 600, 800)), kSuccess);
    std::vector<UIDRef> pages = Pages(doc);
    // Margins are set before the columns because the columns divide the width between them: 600 -
    // 30 - 30 = 540.
    MarginsCmdValues m{30, 20, 30, 40, 1};
    UIDList one(pages[1]);
    ASSERT_EQ(Process(Make<IMarginsCmdData>(host::kSetMarginsCmdBoss, m, one)), kSuccess);
    ASSERT_EQ(Process(Make<IPageColumnsCmdData>(host::kSetPageColumnsCmdBoss, {4, 12}, one)), kSuccess);
    EXPECT_EQ(Get<IMargins>(pages[1])->GetMargins(), PMRect(30, 20, 30, 40));
    // The other page of the same spread was not in the item list and keeps the default margins.
    EXPECT_EQ(Get<IMargins>(pages[2])->GetMargins(), PMRect(36, 36, 36, 36));
    // Three gutters of 12 leave 540 - 36 = 504, so a column is 126 wide. Positions come in pairs
    // of left and right edge, measured from the left margin: 0 to 126, then 138 to 264, and so on
    // up to 540.
    EXPECT_EQ(Get<IColumns>(pages[1])->GetColumnPositions(), (std::vector<PMReal>{0, 126, 138, 264, 276, 402, 414, 540}));
    // Two pairs of edges make two columns, 100 and 420 wide with 20 between them. The count
    // follows from the number of positions.
    ColumnPositionsCmdValues p{{0, 100, 120, 540}};
    ASSERT_EQ(Process(Make<IColumnPositionsCmdData>(host::kSetColumnPositionsCmdBoss, p, one)), kSuccess);
    EXPECT_EQ(Get<IColumns>(pages[1])->GetColumnCount(), 2);
    EXPECT_EQ(Get<IColumns>(pages[1])->GetColumnPositions(), p.positions);
    // Three positions leave a column without its right edge, so the command refuses them. The next
    // line does the same for a count of 0.
    EXPECT_EQ(Process(Make<IColumnPositionsCmdData>(host::kSetColumnPositionsCmdBoss, {{0, 100, 120}}, one)), kFailure);
    EXPECT_EQ(Process(Make<IPageColumnsCmdData>(host::kSetPageColumnsCmdBoss, {0, 12}, one)), kFailure);
    // Margins of every page at once; document columns for pages made later.
    UIDList all(doc.GetDataBase());
    for (const UIDRef& pg : pages) all.Append(pg.GetUID());
    ASSERT_EQ(Process(Make<IMarginsCmdData>(host::kSetMarginsCmdBoss, {10, 10, 10, 10, 1}, all)), kSuccess);
    for (const UIDRef& pg : pages) EXPECT_EQ(Get<IMargins>(pg)->GetMargins(), PMRect(10, 10, 10, 10));
    DocColumnsCmdValues dc;
    dc.document = doc;
    dc.count = 5;
    dc.gutter = 6;
    ASSERT_EQ(Process(Make<IDocColumnsCmdData>(host::kSetDocColumnsCmdBoss, dc)), kSuccess);
    ASSERT_EQ(AppendSpread(doc, 1), kSuccess);
    EXPECT_EQ(Get<IColumns>(Pages(doc).back())->GetColumnCount(), 5);
    // The document setting is a default for new pages: the first page, made before it, keeps its
    // one column while the page just appended has five.
    EXPECT_EQ(Get<IColumns>(pages[0])->GetColumnCount(), 1);
}

TEST_F(DocPagesTest, PagePositionsFollowFacingPagesAndTheDocumentStart)
{
    UIDRef doc = NewDocument();
    ASSERT_EQ(AppendSpread(doc, 2, kTrue), kSuccess);   // its own flag does not decide its sides
    ASSERT_EQ(AppendSpread(doc, 1, kFalse), kSuccess);
    ASSERT_EQ(AppendSpread(doc, 2, kFalse), kSuccess);
    Utils<IPageUtils> pu;
    std::vector<UIDRef> pages = Pages(doc);
    // Until the document has more than one page per spread, a page has no side, even where two
    // pages lie together in a spread.
    for (const UIDRef& p : pages) EXPECT_EQ(pu->GetPagePosition(p), kSinglePage);
    PageSetupCmdValues v;
    v.document = doc;
    v.pagesPerSpread = 2;
    ASSERT_EQ(Process(Make<IPageSetupCmdData>(host::kPageSetupCmdBoss, v)), kSuccess);
    EXPECT_TRUE(Get<IPageSetupPrefs>(doc)->GetPagesPerSpread() > 1);
    // Reads the page list anew at each call, so it can be used again after spreads are deleted.
    // Anything other than kLeftPage is written as R.
    auto sides = [&] {
        std::string out;
        for (const UIDRef& p : Pages(doc)) out += pu->GetPagePosition(p) == kLeftPage ? "L" : "R";
        return out;
    };
    // The document's pages alternate from the first, a right page.
    EXPECT_EQ(sides(), "RLRLRL");
    EXPECT_EQ(Shape(doc), (std::vector<int32>{1, 2, 1, 2}));  // the spreads keep their pages
    // A spread is not a page, so the answer is -1 and not one of the positions.
    EXPECT_EQ(pu->GetPagePosition(Spreads(doc)[0]), -1);
    // A right page shows the master's second page when it has one.
    EXPECT_EQ(Get<IMasterPage>(pages[0])->GetMasterPageIndex(), 0);
    // Without the first spread, the one starting on the left is first: the sides follow.
    ASSERT_EQ(DeleteSpreads(doc, 1), kSuccess);
    // The spread now in front was appended with startsLeft, and that flag counts once it is the
    // first. The pages left over 2, 1 and 2 alternate from there: LR, L, RL.
    EXPECT_EQ(sides(), "LRLRL");
}

TEST_F(DocPagesTest, DocumentSettingsThroughTheirCommands)
{
    UIDRef doc = NewDocument();
    UIDList items(doc);
    // The name is held in a string interface with its own ID, so the command is put together by
    // hand here.
    InterfacePtr<ICommand> name(CmdUtils::CreateCommand(host::kSetDocNameCmdBoss));
    InterfacePtr<IStringData>(name, host::IID_ISTRINGDATA_NAME)->Set(PMString("Issue 12.klv - North"));
    name->SetItemList(items);
    ASSERT_EQ(Process(name), kSuccess);
    EXPECT_EQ(Get<IDocument>(doc)->GetName(), PMString("Issue 12.klv - North"));

    UnitsCmdValues u;
    u.document = doc;
    // Two different classes, so that horizontal and vertical units cannot be swapped unnoticed.
    u.horizontal = ClassID(0x1203);
    u.vertical = ClassID(0x1205);
    ASSERT_EQ(Process(Make<IUnitsCmdData>(host::kSetUnitsCmdBoss, u)), kSuccess);
    EXPECT_EQ(Get<IDocument>(doc)->GetHorizontalUnits(), ClassID(0x1203));
    EXPECT_EQ(Get<IDocument>(doc)->GetVerticalUnits(), ClassID(0x1205));

    // The import marker through the plug-in data command; the command needs the interface.
    ASSERT_EQ(Process(Make<IPlugInDataCmdData>(host::kSetPlugInDataCmdBoss, {host::IID_IDOCUMENT, 0x44407, 1}, items)),
              kSuccess);
    EXPECT_EQ(Get<IPlugInData>(doc)->GetInt(0x44407), 1);
    // A document has no text model interface, so the same key and item are refused when that
    // interface is asked for.
    EXPECT_EQ(Process(Make<IPlugInDataCmdData>(host::kSetPlugInDataCmdBoss, {host::IID_ITEXTMODEL, 0x44407, 2}, items)),
              kFailure);

    // The document flag is written inside a transaction only.
    InterfacePtr<IInt16Data> flag = Get<IInt16Data>(doc);
    // Outside a transaction the write is refused by its return value. The same call succeeds
    // between BeginTransaction and EndTransaction, and the value stays after the end.
    EXPECT_EQ(flag->Set(1), kFailure);
    doc.GetDataBase()->BeginTransaction();
    EXPECT_EQ(flag->Set(1), kSuccess);
    doc.GetDataBase()->EndTransaction();
    EXPECT_EQ(flag->Get(), 1);

    // Commands that only check their document.
    InterfacePtr<ICommand> setup(CmdUtils::CreateCommand(host::kDocumentSetupCmdBoss));
    setup->SetItemList(items);
    EXPECT_EQ(Process(setup), kSuccess);
    ASSERT_EQ(AppendSpread(doc, 1), kSuccess);
    std::vector<UIDRef> s = Spreads(doc);
    EXPECT_EQ(Process(Make<ISpreadRangeCmdData>(host::kSpreadRangeCmdBoss, {s[0], s[1], 2})), kSuccess);
    // Same two spreads and same last value as the accepted call, so the reversed order alone
    // causes the failure.
    EXPECT_EQ(Process(Make<ISpreadRangeCmdData>(host::kSpreadRangeCmdBoss, {s[1], s[0], 2})), kFailure);
}

TEST_F(DocPagesTest, OpenDocumentsFrontDocumentAndClosing)
{
    UIDRef a = NewDocument();
    UIDRef b = NewDocument();
    Utils<ILayoutUtils> lu;
    EXPECT_EQ(lu->GetFrontDocument(), b);
    // The list keeps the order in which the documents were made, whichever of them is in front.
    EXPECT_EQ(lu->GetOpenDocuments(), (std::vector<UIDRef>{a, b}));
    host::Documents::SetFront(a.GetDataBase());
    EXPECT_EQ(lu->GetFrontDocument(), a);

    // Document actions exist for open documents only.
    host::ClearDocumentActionRequests();
    InterfacePtr<IDocActionService> actions(GetExecutionContextSession(), IDocActionService::kDefaultIID);
    ASSERT_TRUE(actions);
    InterfacePtr<IDocActionHandler> handler(actions->QueryHandler(a));
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->Run(a, 2), kSuccess);
    EXPECT_EQ(host::DocumentActionRequests().size(), 1u);

    // Observers hear of a closing document before it goes.
    struct Observer : CPMUnknown<IObserver> {
        using CPMUnknown::CPMUnknown;
        // For this message the last argument is the database that is closing, so it is cast back
        // to that. Other messages are ignored.
        void Update(ClassID change, ISubject*, PMIID, void* by) override
        {
            if (change == host::kDocumentClosingMessage) closing.push_back(static_cast<IDataBase*>(by));
        }
        std::vector<IDataBase*> closing;
    };
    InterfacePtr<ISubject> subject(GetExecutionContextSession(), ISubject::kDefaultIID);
    // The observer's base class needs an object to be built on. The workspace merely fills that
    // place and is not what is observed.
    InterfacePtr<IWorkspace> anything(GetExecutionContextSession()->QueryWorkspace());
    Observer* o = new Observer(anything);
    subject->AttachObserver(o, host::IID_IDOCUMENTLIST);
    host::Documents::Close(a.GetDataBase());
    // Detached before it is deleted below, because the subject would otherwise be left with a
    // pointer to a dead observer when the next document closes.
    subject->DetachObserver(o, host::IID_IDOCUMENTLIST);
    // Compares addresses and does not look into the closed database.
    EXPECT_EQ(o->closing, std::vector<IDataBase*>{a.GetDataBase()});
    delete o;
    // Document a was in front when it closed, so the front passes to the one that is still open.
    EXPECT_EQ(lu->GetFrontDocument(), b);
    EXPECT_EQ(actions->QueryHandler(a), nullptr);
    host::Documents::Close(b.GetDataBase());
    EXPECT_EQ(lu->GetFrontDocument(), kInvalidUIDRef);
    EXPECT_TRUE(host::Documents::All().empty());
}

TEST_F(DocPagesTest, OnePageResizedIsSavedOpenedAndDrawn)
{
    UIDRef doc = NewDocument();
    ASSERT_EQ(AppendSpread(doc, 2, kTrue), kSuccess);
    const UIDRef page = Pages(doc)[2];
    // Resizes one page of a pair through its geometry interface, so that the two pages of the
    // spread differ in both width and height.
    ASSERT_EQ(Get<IGeometry>(page)->SetPathBoundingBox(PMRect(0, 0, 500, 900)), kSuccess);
    const std::string dir = TempFolder("resized");
    std::string error;
    ASSERT_TRUE(host::SaveDocument(doc.GetDataBase(), dir + "/a.json", &error)) << error;
    IDataBase* opened = host::Documents::Open(dir + "/a.json", &error);
    ASSERT_NE(opened, nullptr) << error;
    // The opened copy has a database of its own beside the first document, so references are built
    // from its root and not taken over from doc.
    const UIDRef root(opened, opened->GetRootUID());
    ASSERT_EQ(Pages(root).size(), 3u);
    EXPECT_EQ(Get<IGeometry>(Pages(root)[1])->GetPathBoundingBox(), PMRect(0, 0, 612, 792));
    EXPECT_EQ(Get<IGeometry>(Pages(root)[2])->GetPathBoundingBox(), PMRect(0, 0, 500, 900));
    // The spread's box covers both pages side by side: 612 + 500 = 1112 wide, and as high as the
    // taller page, 900.
    EXPECT_EQ(Get<IGeometry>(Spreads(root)[1])->GetPathBoundingBox(), PMRect(0, 0, 1112, 900));
    ASSERT_TRUE(host::SaveDocument(opened, dir + "/b.json", &error)) << error;
    // Saving what was just opened has to give the same bytes, which catches a value that is lost
    // or changed on the way in or out.
    EXPECT_EQ(ReadFile(dir + "/a.json"), ReadFile(dir + "/b.json"));
    std::vector<std::string> proofs;
    ASSERT_TRUE(host::WriteSpreadProofs(opened, dir, "a", &proofs, &error)) << error;
    // One proof is written per spread, in spread order, so index 1 is the spread with the resized
    // page.
    ASSERT_EQ(proofs.size(), 2u);
    const std::string svg = ReadFile(proofs[1]);
    // The searched text stops after the height, so further attributes in the element do not
    // matter. The second page has to start at x 612, the width of the first.
    for (const char* page : {"<rect class=\"page\" x=\"0\" y=\"0\" width=\"612\" height=\"792\"",
                             "<rect class=\"page\" x=\"612\" y=\"0\" width=\"500\" height=\"900\""})
        EXPECT_NE(svg.find(page), std::string::npos) << page << "\n" << svg;
}

}  // namespace
