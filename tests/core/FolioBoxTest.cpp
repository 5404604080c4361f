// Folio boxes over page ranges, the folio text on pages and its undoable command, the
// placeholders of "Folio"-layer frames and the frames pages take over from their masters.
#include <filesystem>
#include <map>

#include "core/doctools/CFolioBox.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/CKLVFolioList.h"
#include "core/doctools/CPageRange.h"
#include "core/registry/PlexaIDs.h"
#include "host/app/HostFolders.h"
#include "tests/core/CompanionStandIn.h"
#include "tests/host/DocTestSupport.h"

using namespace doctest;

namespace {

// The strings are marked as not to be translated, so they compare exactly as written.
PMString P(const std::string& s) { return PMString(s, PMString::kDontTranslateDuringCall); }

// ReplaceFolioPlaceholder drops each closed run in angle brackets and puts the folio in place of
// those that read exactly <FOLIO>.
TEST(FolioPlaceholder, Replacement)
{
    struct Case {
        const char* text;
        const char* folio;
        const char* expected;
    };
    // In the first case <FOLIO> becomes 12 and the unknown <DATE> vanishes, which leaves "Page
    // 12-". The name is case-sensitive, so <folio> vanishes too. A bracket that never closes stays
    // in the text, as the tail of "<> <FOLIO" shows.
    const std::vector<Case> cases = {
        {"Page <FOLIO>-<DATE>", "12", "Page 12-"},
        {"no runs at all", "12", "no runs at all"},
        {"open < without close", "12", "open < without close"},
        {"<FOLIO><FOLIO>", "A<FOLIO>", "A<FOLIO>A<FOLIO>"},  // the search goes on after the inserted text
        {"<folio> is not the name", "12", " is not the name"},
        {"<> <FOLIO", "7", " <FOLIO"},
        {"<FOLIO>", "", ""},
        {"", "12", ""},
    };
    for (const Case& c : cases) {
        PMString text = P(c.text);
        ReplaceFolioPlaceholder(text, P(c.folio));
        EXPECT_EQ(text.GetUTF8String(), c.expected) << c.text;
        EXPECT_FALSE(text.GetTranslatable());
    }
}

// Gives each test a fresh log folder, twenty folios A1 to A20 at positions 1 to 20, and helpers
// that look at pages by an index counted from 0.
class FolioBoxTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(tk);
        // The log is closed before the folder changes, so that lines written by a test go to its
        // own folder and not to a file left open earlier.
        CloseImportLog();
        HostFolders::SetLogFolder(TempFolder("folio-log"));
        for (int32 i = 1; i <= 20; ++i) folios.Append(CKLVFolio(P("A" + std::to_string(i)), i));
    }
    void TearDown() override
    {
        CloseImportLog();
        HostFolders::SetLogFolder("");
        DocTest::TearDown();
    }
    // A document of single-page spreads based on the master, with the Labels layer as target.
    UIDRef NewDoc(int32 pages)
    {
        EXPECT_EQ(tk->NewDocument(1, 12, PMRect(36, 36, 36, 36), PMRect(0, 0, 600, 800)), kSuccess);
        // The new document already has its first page, so the loop starts at 1 and adds one page
        // fewer than asked for.
        for (int32 i = 1; i < pages; ++i) EXPECT_EQ(tk->AppendSpread(1, PMRect(0, 0, 600, 800), kFalse, 1), kSuccess);
        labels = Layer("Labels");
        // New boxes go to the target layer, and the tests look for them on Labels.
        tk->SetTargetLayer(labels);
        return tk->GetDocument();
    }
    UIDRef Layer(const char* name)
    {
        UIDRef layer;
        EXPECT_EQ(tk->FindOrCreateLayer(&layer, P(name)), kSuccess);
        return layer;
    }
    UIDRef Page(int32 index)
    {
        UIDRef page;
        EXPECT_EQ(tk->GetPage(index, &page), kSuccess);
        return page;
    }
    // The items of the layer on the page's spread (one page per spread here).
    std::vector<UIDRef> Items(int32 page, const UIDRef& layer)
    {
        std::vector<UIDRef> out;
        // A page without the layer gives no hierarchy, and the result is then an empty list.
        InterfacePtr<IHierarchy> h = Get<IHierarchy>(PageLayer(Page(page), layer));
        for (int32 i = 0; h && i < h->GetChildCount(); ++i) out.push_back({layer.GetDataBase(), h->GetChildUID(i)});
        return out;
    }
    // The folio text a page keeps; "-" when it has none.
    std::string FolioData(int32 page)
    {
        InterfacePtr<IPlugInData> data = Get<IPlugInData>(Page(page));
        // Separates a page that never got a folio, shown as "-", from one that keeps an empty
        // folio, shown as "". Several tests depend on that difference.
        return data->Has(plexa::IID_IVTRFOLIODATA.Get()) ? data->GetText(plexa::IID_IVTRFOLIODATA.Get()).GetUTF8String()
                                                         : "-";
    }
    std::string Log()
    {
        std::ifstream in(HostFolders::GetLogFolder("Plexa").GetPath() + "/QXLogs", std::ios::binary);
        // A log file that does not exist reads as an empty string, so a test that counts lines
        // would find none.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static std::string Text(const UIDRef& frame)
    {
        std::u16string s = StoryText(StoryOf(frame));
        // The last character closes the story and is not part of the inserted text, so it is cut
        // off before comparing.
        return PMString(s.substr(0, s.size() - 1)).GetUTF8String();
    }
    CPageRange Range(const char* text)
    {
        CPageRange range;
        range.SetText(P(text));
        return range;
    }

    Utils<ITarnDocUtils> tk;
    CKLVFolioList folios;
    UIDRef labels;
};

TEST_F(FolioBoxTest, BoxesOnTheRightPages)
{
    struct Case {
        const char* name;
        int16 match, first, base, place;
        std::vector<std::string> data;  // folio text per page, "-" for none
    };
    // By position, the first folio goes to the base page: with base 2, A3 lands on page 2 and A5
    // on page 4. When page numbers are matched, A3 goes to page 3 whatever the base. With place at
    // 0 the pages still keep their folio text but get no box.
    const std::vector<Case> cases = {
        {"by position from base page 1", 0, 3, 1, 1, {"A3", "A4", "A5", "-", "-", "-"}},
        {"by position from base page 2", 0, 3, 2, 1, {"-", "A3", "A4", "A5", "-", "-"}},
        {"matching page numbers", 1, 3, 1, 1, {"-", "-", "A3", "A4", "A5", "-"}},
        {"not placed", 0, 3, 1, 0, {"A3", "A4", "A5", "-", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case, as folio texts from the case before would otherwise remain
        // on the pages.
        NewDoc(6);
        CPageRange range = Range("3-5");
        EXPECT_EQ(PlaceFolioBoxes(&folios, 600, c.first, 5, 0, c.match, range, c.base, c.place), 0);
        for (int32 i = 0; i < 6; ++i) {
            EXPECT_EQ(FolioData(i), c.data[size_t(i)]) << "page " << i + 1;
            std::vector<UIDRef> boxes = Items(i, labels);
            if (c.data[size_t(i)] == "-" || !c.place) {
                EXPECT_TRUE(boxes.empty()) << "page " << i + 1;
                continue;
            }
            ASSERT_EQ(boxes.size(), 1u) << "page " << i + 1;
            EXPECT_EQ(Text(boxes[0]), c.data[size_t(i)]);
            PMRect r = Get<IGeometry>(boxes[0])->GetPathBoundingBox();
            // The frame's box and the page's box are both brought into the coordinates of their
            // parent. Subtracting the page's corner then gives a position relative to the page.
            TransformInnerRectToParent(Get<ITransform>(boxes[0]), &r);
            PMRect page = Get<IGeometry>(Page(i))->GetPathBoundingBox();
            TransformInnerRectToParent(Get<ITransform>(Page(i)), &page);
            r.MoveRel(-page.Left(), -page.Top());
            EXPECT_NEAR(r.Left(), 0, 1e-9);
            // The box is as wide as the page, starts 16 points above its top edge and reaches 0.1
            // points into it.
            EXPECT_NEAR(r.Top(), -16, 1e-9);
            EXPECT_NEAR(r.Right(), 600, 1e-9);
            EXPECT_NEAR(r.Bottom(), 0.1, 1e-9);
        }
        EXPECT_TRUE(tk->IsFacingPages()) << "a first single page switches the document to facing pages";
    }
    const std::string log = Log();
    size_t lines = 0;
    for (size_t at = log.find("place folio box is false\n"); at != std::string::npos;
         at = log.find("place folio box is false\n", at + 1))
        ++lines;
    // Just the last case has place at 0, and its range 3-5 covers three pages, with one log line
    // for each.
    EXPECT_EQ(lines, 3u);
}

TEST_F(FolioBoxTest, FoliosBeyondTheListAndPagesBeyondTheDocument)
{
    NewDoc(4);
    CKLVFolioList two;
    two.Append(CKLVFolio(P("X1"), 1));
    two.Append(CKLVFolio(P("X2"), 2));
    CPageRange range = Range("1-9");
    // The range asks for nine pages, but the list has two folios and the document four pages, so
    // both run out within one call.
    EXPECT_EQ(PlaceFolioBoxes(&two, 600, 1, 9, 0, 0, range, 1, 1), 0);
    EXPECT_EQ(FolioData(1), "X2");
    EXPECT_EQ(FolioData(2), "");  // stored, and empty
    // A missing folio does not stop the box from being placed; page 3 gets one with no text.
    ASSERT_EQ(Items(2, labels).size(), 1u);
    EXPECT_EQ(Text(Items(2, labels)[0]), "");
    int32 spreads = 0;
    tk->GetSpreadCount(&spreads);
    EXPECT_EQ(spreads, 4) << "no page is made for the boxes beyond the document";
    // Without a list every folio is empty.
    EXPECT_EQ(PlaceFolioBoxes(nullptr, 600, 1, 9, 0, 0, Range("1"), 1, 0), 0);
    // Page 1 held X1 after the first call, so the empty text shows that the call without a list
    // overwrote it.
    EXPECT_EQ(FolioData(0), "");
}

TEST_F(FolioBoxTest, FolioBoxesCarryTheCompanionRecord)
{
    companion::Install();
    NewDoc(2);
    // The range names page 2 alone, and the base page is 2 as well, so a single box is made.
    PlaceFolioBoxes(&folios, 600, 1, 2, 0, 0, Range("2"), 2, 1);
    // The record is written by a scheduled command, so it is not there until the queue has run.
    // One box means one command.
    EXPECT_EQ(CmdUtils::ProcessScheduledCmds(), 1);
    std::vector<UIDRef> boxes = Items(1, labels);
    ASSERT_EQ(boxes.size(), 1u);
    WDXItemRecord expected = MakeWDXItemRecord(boxes[0], kWDXModeFolioBox, 1);
    // Compared byte by byte with a record built from the finished box, so the stored rectangle has
    // to match the box's final geometry.
    EXPECT_EQ(companion::RecordOf(boxes[0]), companion::Bytes(expected));
    EXPECT_DOUBLE_EQ(expected.right - expected.left, 600);
    // The height is the 16 points above the page edge plus the 0.1 below it.
    EXPECT_NEAR(expected.bottom - expected.top, 16.1, 1e-9);
    // The document goes first, while the companion whose record its box carries is still
    // installed.
    host::CloseAllDocuments();
    companion::Remove();
}

TEST_F(FolioBoxTest, FolioLayerFramesFromMastersAndPages)
{
    UIDRef doc = NewDoc(3);
    IDataBase* db = doc.GetDataBase();
    UIDRef folioLayer = Layer("Folio");
    tk->SetTargetLayer(labels);
    // A master frame with a template, and frames of the pages' own.
    UIDRef masterSpread(db, Get<IMasterSpreadList>(doc)->GetNthMasterSpreadUID(0));
    UIDRef masterPage(db, Get<ISpread>(masterSpread)->GetNthPageUID(0));
    // The pages show this frame through their master and have no item of their own for it until
    // the filling makes a copy.
    UIDRef masterFrame = NewFrame(masterPage, folioLayer, PMRect(36, 10, 300, 30), kTextFrameShape);
    ASSERT_EQ(InsertText(StoryOf(masterFrame), 0, "Page <FOLIO> <DATE>"), kSuccess);
    UIDRef labelled = NewFrame(Page(1), folioLayer, PMRect(300, 10, 500, 30), kTextFrameShape);
    ASSERT_EQ(InsertText(StoryOf(labelled), 0, "old text"), kSuccess);
    // The label holds the template and takes precedence over the frame's text, so "old text" must
    // not show up in the result.
    Get<IScriptLabels>(labelled)->SetLabel(P("Folio"), P("No. <FOLIO>"));
    // With neither text nor label there is no template to keep, so this frame must stay without a
    // label.
    UIDRef empty = NewFrame(Page(1), folioLayer, PMRect(300, 40, 500, 60), kTextFrameShape);
    // Holds a real placeholder but sits on Labels, to show that the filling keeps to the Folio
    // layer.
    UIDRef otherLayer = NewFrame(Page(1), labels, PMRect(300, 70, 500, 90), kTextFrameShape);
    ASSERT_EQ(InsertText(StoryOf(otherLayer), 0, "<FOLIO>"), kSuccess);
    // Precondition: a page without a master would have nothing to copy, and the checks on the
    // copies would fail for the wrong reason.
    for (int32 i = 0; i < 3; ++i) ASSERT_TRUE(Get<IMasterPage>(Page(i))->GetMasterSpreadUID().IsValid());

    auto copyOn = [&](int32 page) {
        // A copy is recognised by the master item it points back to. The result is an invalid
        // reference when the page has none.
        for (const UIDRef& item : Items(page, folioLayer))
            if (Get<IPageItem>(item)->GetMasterItemUID() == masterFrame.GetUID()) return item;
        return UIDRef();
    };
    // The second round is the real test of the label. After the first the text reads "Page A1 "
    // with no placeholder left, so B1 can only get in if the filling starts from the stored
    // template again.
    for (const char* prefix : {"A", "B"}) {
        SCOPED_TRACE(prefix);
        CKLVFolioList list;
        for (int32 i = 1; i <= 3; ++i) list.Append(CKLVFolio(P(prefix + std::to_string(i)), i));
        PlaceFolioBoxes(&list, 600, 1, 3, 0, 0, Range("1-2"), 1, 0);
        for (int32 page : {0, 1}) {
            UIDRef copy = copyOn(page);
            ASSERT_TRUE(copy.IsValid()) << "page " << page + 1;
            // Still 1 in the second round, so the existing copy is filled again and no second one
            // is laid over it.
            EXPECT_EQ(Get<IMasterOverrideList>(Page(page))->GetOverrideCount(), 1);
            // The <DATE> run is removed but the space before it stays, hence the trailing space in
            // the expected text.
            EXPECT_EQ(Text(copy), std::string("Page ") + prefix + std::to_string(page + 1) + " ");
            EXPECT_EQ(Get<IScriptLabels>(copy)->GetLabel(P("Folio")), P("Page <FOLIO> <DATE>"));
        }
        EXPECT_FALSE(copyOn(2).IsValid()) << "pages outside the range keep showing the master";
        EXPECT_EQ(Text(masterFrame), "Page <FOLIO> <DATE>");
        // The frame is on page 2, so it takes the second folio: "No. A2", then "No. B2".
        EXPECT_EQ(Text(labelled), std::string("No. ") + prefix + "2");
        EXPECT_EQ(Get<IScriptLabels>(labelled)->GetLabel(P("Folio")), P("No. <FOLIO>"));
        EXPECT_FALSE(Get<IScriptLabels>(empty)->HasLabel(P("Folio")));
        EXPECT_EQ(Text(empty), "");
        EXPECT_EQ(Text(otherLayer), "<FOLIO>");
    }
}

TEST_F(FolioBoxTest, WithoutAFolioLayerNothingIsFilled)
{
    NewDoc(1);
    // The layer's name has to match "Folio" in full; one that merely begins with it does not
    // count.
    UIDRef editorial = Layer("Folios");
    UIDRef frame = NewFrame(Page(0), editorial, PMRect(10, 10, 100, 30), kTextFrameShape);
    ASSERT_EQ(InsertText(StoryOf(frame), 0, "<FOLIO>"), kSuccess);
    CFolioBox box(P("A1"), 600, 1, 1, 1, 0);
    EXPECT_EQ(box.PlaceFolioBox(1), 0);
    // The box itself, placed before this, holds A1, while the frame on the other layer keeps its
    // placeholder and gets no label.
    box.FillFolioPlaceholders();
    EXPECT_EQ(Text(frame), "<FOLIO>");
    EXPECT_FALSE(Get<IScriptLabels>(frame)->HasLabel(P("Folio")));
    EXPECT_EQ(Text(box.GetFrame()), "A1");
    EXPECT_EQ(box.GetStory(), StoryOf(box.GetFrame()));
    // A box for a page the document does not have does nothing.
    CommandHistory::Clear();
    // The document has one page and this box asks for page 9. The history was cleared just before,
    // so any command recorded from here on would come from this box.
    CFolioBox missing(P("A9"), 600, 1, 1, 9, 0);
    EXPECT_EQ(missing.PlaceFolioBox(1), 0);
    missing.FillFolioPlaceholders();
    // The return value is 0 for a missing page as well, so the empty history and the invalid frame
    // are what show that nothing happened.
    EXPECT_TRUE(CommandHistory::Records().empty());
    EXPECT_FALSE(missing.GetFrame().IsValid());
}

TEST_F(FolioBoxTest, FolioCommandUndoAndRedo)
{
    UIDRef doc = NewDoc(2);
    IDataBase* db = doc.GetDataBase();
    auto run = [&](const UIDList& items, const char* text) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(plexa::kSetVTRFolioCmdBoss));
        // The command carries its text under the same interface ID that the page uses to keep its
        // folio.
        InterfacePtr<IStringData> data(cmd, plexa::IID_IVTRFOLIODATA);
        EXPECT_TRUE(data);
        EXPECT_TRUE(data->Get().IsEmpty()) << "the command's text starts empty";
        data->Set(P(text));
        cmd->SetItemList(items);
        return Process(cmd);
    };
    ASSERT_EQ(run(UIDList(Page(1)), "A1"), kSuccess);
    EXPECT_EQ(FolioData(1), "A1");
    InterfacePtr<IStringData> pageFolio = Get<IStringData>(Page(1), plexa::IID_IVTRFOLIODATA);
    ASSERT_TRUE(pageFolio);
    EXPECT_EQ(pageFolio->Get(), P("A1"));
    PMString name = host::UndoName(db);
    // The undo name is a string key, and the readable name appears only once it has been
    // translated.
    EXPECT_EQ(name, P("0x44400SetFolio"));
    name.Translate();
    EXPECT_EQ(name, P("Set Folio"));

    ASSERT_EQ(run(UIDList(Page(1)), "A2"), kSuccess);
    ASSERT_TRUE(host::Undo(db));
    EXPECT_EQ(FolioData(1), "A1");
    ASSERT_TRUE(host::Undo(db));
    // Undoing the first command removes the stored text altogether, giving "-", instead of leaving
    // an empty folio behind.
    EXPECT_EQ(FolioData(1), "-");
    // Two undos need two redos: the first brings back A1, the second A2.
    ASSERT_TRUE(host::Redo(db));
    ASSERT_TRUE(host::Redo(db));
    EXPECT_EQ(FolioData(1), "A2");

    // A change made just before the command stays when the command is undone.
    UIDRef frame = NewFrame(Page(0), labels, PMRect(0, 0, 10, 10));
    // The label is set outside the folio command, so undoing that command must not take it back
    // along with the folio.
    Get<IScriptLabels>(frame)->SetLabel(P("k"), P("v"));
    ASSERT_EQ(run(UIDList(Page(0)), "B1"), kSuccess);
    ASSERT_TRUE(host::Undo(db));
    EXPECT_EQ(FolioData(0), "-");
    EXPECT_EQ(Get<IScriptLabels>(frame)->GetLabel(P("k")), P("v"));

    // Nothing to store on: the command fails.
    EXPECT_EQ(run(UIDList(db), "C"), kFailure);
    // This list is not empty, but it names the document itself and not a page, and the command has
    // to report failure for that too.
    EXPECT_EQ(run(UIDList(doc), "C"), kFailure);
}

}  // namespace
