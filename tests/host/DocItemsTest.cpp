// Layers, frames, placed files, fitting, text, swatches, grouping, labels, masters, undo.
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "DocTestSupport.h"
#include "host/app/ServiceRegistry.h"
#include "host/app/Session.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"

using namespace doctest;

namespace {

// Runs commands and utilities against a small document and reads the outcome back through the
// interfaces of the objects involved. The fixture prepares one spread of a single page and one of
// two pages, and keeps the document and its default layer for the tests. Its helpers build a
// command, fill its data and item list, process it and hand back the error code or the created
// object. Expected rectangles are given in page, spread, frame or pasteboard coordinates, so the
// matrix used to read a result matters as much as the numbers.
class DocItemsTest : public DocTest {
protected:
    // The base class is set up first because the document is made through it. Page(0) is then
    // alone on the first spread, and Page(1) and Page(2) share the second. If the append fails,
    // the fatal assertion keeps the test body from running.
    void SetUp() override
    {
        DocTest::SetUp();
        doc = NewDocument();
        ASSERT_EQ(AppendSpread(doc, 2, kTrue), kSuccess);  // pages 1 and 2 on the second spread
        layer = DefaultLayer(doc);
    }
    // Counts pages through the whole document from 0 and reads the list anew on each call, so the
    // index follows earlier inserts or undos. The caller keeps it below the page count.
    UIDRef Page(int32 i) { return Pages(doc)[size_t(i)]; }
    // The new layer is the first entry of the command's item list once it has been processed. On
    // failure a default reference comes back, which callers test with IsValid.
    UIDRef NewLayer(const char* name)
    {
        NewLayerCmdValues v;
        v.document = doc;
        v.name = PMString(name);
        InterfacePtr<ICommand> cmd = Make<INewLayerCmdData>(host::kNewLayerCmdBoss, v);
        return Process(cmd) == kSuccess ? cmd->GetItemList()->GetRef(0) : UIDRef();
    }
    // Locking and showing take their value from the same data interface, so the class ID alone
    // decides which flag changes. The value is the new state: kFalse with the show command hides
    // the layer.
    ErrorCode SetLayerFlag(ClassID cls, const UIDRef& l, bool16 on)
    {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(cls));
        InterfacePtr<IBoolData>(cmd, host::IID_IBOOLDATA_LAYER)->Set(on);
        cmd->SetItemList(UIDList(l));
        return Process(cmd);
    }
    // Content bounds in the frame's coordinates.
    PMRect ContentBounds(const UIDRef& frame)
    {
        UIDRef content(doc.GetDataBase(), Get<IPageItem>(frame)->GetContentUID());
        return Get<IGeometry>(content)->GetBoundingBox(Get<ITransform>(content)->GetInnerToParentMatrix());
    }
    // The attribute picks which arguments count: fill and stroke use the swatch and ignore the
    // flag, while whatever else is passed makes a nonprinting command, which uses the flag and
    // ignores the swatch.
    ErrorCode ApplyAttr(GraphicAttribute which, const UIDRef& item, UID swatch, bool16 flag = kFalse)
    {
        Utils<IGraphicAttributeUtils> gu;
        UIDList list(item);
        InterfacePtr<ICommand> cmd(which == kFillAttr     ? gu->CreateFillCommand(list, swatch)
                                   : which == kStrokeAttr ? gu->CreateStrokeCommand(list, swatch)
                                                          : gu->CreateNonprintingCommand(list, flag));
        return Process(cmd);
    }
    UIDRef doc, layer;
};

TEST_F(DocItemsTest, LayersFoundMadeRenamedAndTheirPostActions)
{
    InterfacePtr<ILayerList> layers = Get<ILayerList>(doc);
    // A name that no layer has gives the invalid UID; the same lookup finds the layer once it is
    // made.
    EXPECT_EQ(layers->FindByName(PMString("Ads")), kInvalidUID);
    UIDRef ads = NewLayer("Ads");
    ASSERT_TRUE(ads.IsValid());
    EXPECT_EQ(layers->FindByName(PMString("Ads")), ads.GetUID());
    EXPECT_EQ(layers->GetLayerCount(), 2);
    InterfacePtr<IDocumentLayer> first(layers->QueryLayer(0));
    EXPECT_EQ(::GetUIDRef(first), layer);
    // With two layers the valid indices are 0 and 1, and the next one yields null instead of
    // failing.
    EXPECT_EQ(layers->QueryLayer(2), nullptr);
    // Every spread, and the master, has a spread layer of the new layer.
    for (const UIDRef& s : Spreads(doc)) EXPECT_EQ(Get<IHierarchy>(s)->GetChildCount(), 2);
    // This pointer is taken once, before the commands, and must show the lock, visibility and name
    // they set later.
    InterfacePtr<IDocumentLayer> l = Get<IDocumentLayer>(ads);
    EXPECT_TRUE(l->IsVisible() && !l->IsLocked() && l->IsPrintable());
    EXPECT_EQ(SetLayerFlag(host::kLockLayerCmdBoss, ads, kTrue), kSuccess);
    EXPECT_EQ(SetLayerFlag(host::kShowLayerCmdBoss, ads, kFalse), kSuccess);
    EXPECT_TRUE(l->IsLocked());
    EXPECT_FALSE(l->IsVisible());
    // A page is not a layer, so the command refuses the item.
    EXPECT_EQ(SetLayerFlag(host::kLockLayerCmdBoss, Page(0), kTrue), kFailure);
    InterfacePtr<ICommand> rename(CmdUtils::CreateCommand(host::kRenameLayerCmdBoss));
    InterfacePtr<IStringData>(rename, host::IID_ISTRINGDATA_NAME)->Set(PMString("Anzeigen"));
    rename->SetItemList(UIDList(ads));
    EXPECT_EQ(Process(rename), kSuccess);
    EXPECT_EQ(l->GetName(), PMString("Anzeigen"));
}

TEST_F(DocItemsTest, FramesLieOnTheSpreadLayerOfTheirPage)
{
    UIDRef ads = NewLayer("Ads");
    UIDRef frame = NewFrame(Page(2), ads, PMRect(10, 20, 110, 70));
    ASSERT_TRUE(frame.IsValid());
    InterfacePtr<IHierarchy> h = Get<IHierarchy>(frame);
    // The frame was given in page coordinates, but its parent is the spread layer for that page's
    // spread and document layer, not the page.
    EXPECT_EQ(h->GetSpreadUID(), Spreads(doc)[1].GetUID());
    EXPECT_EQ(UIDRef(doc.GetDataBase(), h->GetParentUID()), PageLayer(Page(2), ads));
    EXPECT_EQ(Get<IPageItem>(frame)->GetDocumentLayerUID(), ads.GetUID());
    EXPECT_EQ(Get<IPageItem>(frame)->GetKind(), kFrameItem);
    // The second page of the spread starts at x = 612 in spread coordinates.
    PMRect r = Get<IGeometry>(frame)->GetPathBoundingBox();
    TransformInnerRectToParent(Get<IGeometry>(frame), &r);
    EXPECT_EQ(r, PMRect(622, 20, 722, 70));
    // The same rectangle taken through the page's own matrix must land on the frame: 10 + 612 =
    // 622 on the left and 110 + 612 = 722 on the right.
    PMRect page(10, 20, 110, 70);
    TransformInnerRectToParent(Get<ITransform>(Page(2)), &page);
    EXPECT_EQ(page, r);
    PMRect pb = Get<IGeometry>(frame)->GetPathBoundingBox();
    TransformInnerRectToPasteboard(Get<ITransform>(frame), &pb);
    // Within the spread the frame's top is 20, so its pasteboard position differs from that by
    // just the vertical offset of the spread.
    EXPECT_EQ(pb.Top(), 20 + Get<ITransform>(Spreads(doc)[1])->GetInnerToPasteboardMatrix().Ty());
    // A text frame has a story with only its final character.
    UIDRef text = NewFrame(Page(0), layer, PMRect(0, 0, 50, 50), kTextFrameShape);
    EXPECT_EQ(Get<IPageItem>(text)->GetKind(), kTextFrameItem);
    EXPECT_EQ(StoryText(StoryOf(text)), std::u16string(1, kTextChar_EndOfStory));
    EXPECT_EQ(Get<ITextModel>(StoryOf(text))->GetNthFrameUID(0), text.GetUID());
}

// The bytes are a std::string because they may contain zeros. Width and height are the expected
// size in points, 72 by 72 where the file's content gives no usable size.
struct ArtworkCase {
    const char* name;
    std::string bytes;
    PMReal width, height;
};

// Makes only the beginning of a PNG file, with no image data, which is enough to read a size from.
// The length 16 is given because the literal contains zeros and would otherwise end at the first
// one. Width, then height, follow as four bytes each, highest first: 144 becomes 00 00 00 90.
std::string PNG(uint32 w, uint32 h)
{
    std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32 v : {w, h})
        for (int k = 3; k >= 0; --k) s.push_back(char((v >> (8 * k)) & 0xFF));
    return s + std::string("\x08\x02\0\0\0", 5);
}

// Height is written before width, the reverse of the parameters, with two bytes each and the high
// byte first: JPEG(200, 50) writes 00 32 00 C8. Values above 65535 would lose their upper bits. As
// in PNG, the explicit lengths keep the zeros inside the literals.
std::string JPEG(uint32 w, uint32 h)
{
    std::string s("\xFF\xD8\xFF\xE0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20);
    s += std::string("\xFF\xC0\x00\x11\x08", 5);
    s.push_back(char(h >> 8));
    s.push_back(char(h & 0xFF));
    s.push_back(char(w >> 8));
    s.push_back(char(w & 0xFF));
    return s + std::string(10, '\x01');
}

TEST_F(DocItemsTest, PlacedArtworkIsSizedFromTheFileHeader)
{
    std::string dir = TempFolder("artwork");
    // The box of d.eps gives 110 - 10 = 100 by 70 - 20 = 50. In e.eps the first box comment points
    // to the end of the file, so the later one counts and gives 30 by 40. The rows from f.png on
    // are damaged or of no known type; they are still placed, at the default size.
    const ArtworkCase cases[] = {
        {"a.png", PNG(144, 72), 144, 72},
        {"b.jpg", JPEG(200, 50), 200, 50},
        {"c.pdf", "%PDF-1.4\n1 0 obj\n<< /Type /Page /MediaBox [0 0 595.5 842] >>\nendobj\n", 595.5, 842},
        {"d.eps", "%!PS EPSF-3.0\n%%BoundingBox: 10 20 110 70\n", 100, 50},
        {"e.eps", "%!PS EPSF-3.0\n%%BoundingBox: (atend)\nshowpage\n%%BoundingBox: 0 0 30 40\n", 30, 40},
        {"f.png", std::string("\x89PNG\r\n\x1a\n\0\0", 10), 72, 72},                 // cut off
        {"g.jpg", std::string("\xFF\xD8\xFF\xE0\x00\x01", 6), 72, 72},              // bad length
        {"h.jpg", std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\0\0\0\0", 11), 72, 72},  // zero size
        {"i.pdf", "%PDF-1.4 /MediaBox [0 0 abc", 72, 72},
        {"j.bin", std::string(300, '\x7F'), 72, 72},
    };
    Utils<IPlaceUtils> place;
    for (const ArtworkCase& c : cases) {
        std::string path = dir + "/" + c.name;
        WriteFile(path, c.bytes);
        UID made;
        // The target is a spread layer, so a new frame is made and its UID returned. When the
        // target is a frame, that frame is filled and returned instead.
        ASSERT_EQ(place->PlaceFile(doc.GetDataBase(), PageLayer(Page(0), layer).GetUID(), FileURI(path), &made), kSuccess)
            << c.name;
        UIDRef frame(doc.GetDataBase(), made);
        EXPECT_EQ(Get<IPageItem>(frame)->GetKind(), kFrameItem);
        EXPECT_EQ(Get<IPageItem>(frame)->GetPlacedFile().GetPath(), path);
        EXPECT_EQ(Get<IGeometry>(frame)->GetPathBoundingBox(), PMRect(0, 0, c.width, c.height)) << c.name;
        // The content fills the new frame exactly, at its natural size and without an offset.
        EXPECT_EQ(ContentBounds(frame), PMRect(0, 0, c.width, c.height)) << c.name;
        EXPECT_TRUE(Utils<IFrameUtils>()->IsGraphicFrame(frame));
    }
    UID none;
    // A file that does not exist is an error, unlike one whose content cannot be understood.
    EXPECT_EQ(place->PlaceFile(doc.GetDataBase(), PageLayer(Page(0), layer).GetUID(), FileURI(dir + "/missing.png"),
                               &none),
              kFailure);
    // A pipe under an artwork or a text name is never waited on: artwork of the default size,
    // and text that cannot be read.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);  // the missing file's failure
    const std::string pipe = dir + "/pipe.png", textPipe = dir + "/pipe.txt";
    // Opening a pipe for reading normally blocks until something opens it for writing. Nothing
    // does so here, so a plain open would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(textPipe.c_str(), 0600), 0);
    UID piped;
    ASSERT_EQ(place->PlaceFile(doc.GetDataBase(), PageLayer(Page(0), layer).GetUID(), FileURI(pipe), &piped), kSuccess);
    EXPECT_EQ(Get<IGeometry>({doc.GetDataBase(), piped})->GetPathBoundingBox(), PMRect(0, 0, 72, 72));
    EXPECT_EQ(place->PlaceFile(doc.GetDataBase(), PageLayer(Page(0), layer).GetUID(), FileURI(textPipe), &piped),
              kFailure);
}

TEST_F(DocItemsTest, PlacingIntoAFrameAndReplacingItsContent)
{
    std::string dir = TempFolder("place");
    WriteFile(dir + "/one.png", PNG(40, 20));
    WriteFile(dir + "/two.png", PNG(80, 10));
    UIDRef frame = NewFrame(Page(1), layer, PMRect(100, 100, 200, 200));
    // An empty frame does not count as having graphic content until a file is placed in it.
    EXPECT_FALSE(Utils<IFrameUtils>()->HasGraphicContent(frame));
    Utils<IPlaceUtils> place;
    UID got;
    ASSERT_EQ(place->PlaceFile(doc.GetDataBase(), frame.GetUID(), FileURI(dir + "/one.png"), &got), kSuccess);
    EXPECT_EQ(got, frame.GetUID());
    EXPECT_EQ(ContentBounds(frame), PMRect(100, 100, 140, 120));  // at the frame's top left
    ASSERT_EQ(place->PlaceFile(doc.GetDataBase(), frame.GetUID(), FileURI(dir + "/two.png"), &got), kSuccess);
    EXPECT_EQ(Get<IPageItem>(frame)->GetPlacedFile().GetPath(), dir + "/two.png");
    // The second file takes the place of the first; a count of 2 would mean the old content was
    // still there under the new one.
    EXPECT_EQ(Get<IHierarchy>(frame)->GetChildCount(), 1);
    // Through the commands: the place command between two points.
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kPlaceFileCmdBoss));
    // The command takes its two points in pasteboard coordinates, so the points on the page are
    // converted first. The first page lies at the origin of its spread, so the resulting frame
    // reads 10, 10 to 60, 90 again.
    PMMatrix pb = Get<ITransform>(Page(0))->GetInnerToPasteboardMatrix();
    InterfacePtr<IPlacePointsData>(cmd, UseDefaultIID())
        ->Set({PageLayer(Page(0), layer), pb.Apply(PMPoint(10, 10)), pb.Apply(PMPoint(60, 90))});
    ImportCmdValues iv;
    iv.database = doc.GetDataBase();
    iv.uri = FileURI(dir + "/one.png");
    InterfacePtr<IImportCmdData>(cmd, UseDefaultIID())->Set(iv);
    ASSERT_EQ(Process(cmd), kSuccess);
    UIDRef placed = cmd->GetItemList()->GetRef(0);
    EXPECT_EQ(Get<IGeometry>(placed)->GetPathBoundingBox(), PMRect(10, 10, 60, 90));
    // Placing does not fit the content. The 40 x 20 image keeps its size at the top left of the 50
    // x 80 frame and so ends at 50, 30.
    EXPECT_EQ(ContentBounds(placed), PMRect(10, 10, 50, 30));
}

// The 200 x 50 image in a 100 x 100 frame tells the four apart. The two ratios are 0.5 and 2:
// fitting in proportion takes the smaller and gives 100 x 25, filling takes the larger and gives
// 400 x 100, and fitting to the frame uses both and distorts. The last operation changes the frame
// instead of the content.
TEST_F(DocItemsTest, FourFitOperations)
{
    std::string dir = TempFolder("fit");
    WriteFile(dir + "/wide.png", PNG(200, 50));
    struct Case {
        ErrorCode (IFrameContentUtils::*fit)(const UIDList&);
        PMRect content, frame;
    } cases[] = {
        {&IFrameContentUtils::FitContentProportionally, {0, 0, 100, 25}, {0, 0, 100, 100}},
        {&IFrameContentUtils::FillFrameProportionally, {0, 0, 400, 100}, {0, 0, 100, 100}},
        {&IFrameContentUtils::FitContentToFrame, {0, 0, 100, 100}, {0, 0, 100, 100}},
        {&IFrameContentUtils::FitFrameToContent, {0, 0, 200, 50}, {0, 0, 200, 50}},
    };
    Utils<IFrameContentUtils> fu;
    for (const Case& c : cases) {
        // Each case gets a fresh frame and placement, because a fit changes the bounds the next
        // case would start from.
        UIDRef frame = NewFrame(Page(0), layer, PMRect(0, 0, 100, 100));
        UID got;
        ASSERT_EQ(Utils<IPlaceUtils>()->PlaceFile(doc.GetDataBase(), frame.GetUID(), FileURI(dir + "/wide.png"), &got),
                  kSuccess);
        // The operation is called through a member pointer, which needs the plain pointer from
        // get(), and the outer parentheses because a call binds tighter than ->*.
        EXPECT_EQ((fu.get()->*c.fit)(UIDList(frame)), kSuccess);
        EXPECT_EQ(ContentBounds(frame), c.content);
        EXPECT_EQ(Get<IGeometry>(frame)->GetPathBoundingBox(), c.frame);
    }
    // A frame without content is left alone.
    UIDRef empty = NewFrame(Page(0), layer, PMRect(0, 0, 10, 10));
    // Having nothing to fit to is not an error: the call succeeds and the frame keeps its size.
    EXPECT_EQ(fu->FitFrameToContent(UIDList(empty)), kSuccess);
    EXPECT_EQ(Get<IGeometry>(empty)->GetPathBoundingBox(), PMRect(0, 0, 10, 10));
}

TEST_F(DocItemsTest, TextInsertReplaceAndTheFinalCharacter)
{
    UIDRef frame = NewFrame(Page(0), layer, PMRect(0, 0, 100, 100), kTextFrameShape);
    UIDRef story = StoryOf(frame);
    EXPECT_EQ(InsertText(story, 0, "Hello"), kSuccess);
    EXPECT_EQ(StoryText(story), u"Hello\r");
    InterfacePtr<ITextModelCmds> cmds = Get<ITextModelCmds>(story);
    // The range of 5 covers "Hello" but not the final character, which stays behind the new text.
    InterfacePtr<ICommand> replace(cmds->ReplaceCmd(0, 5, boost::shared_ptr<WideString>(new WideString("Bye"))));
    EXPECT_EQ(Process(replace), kSuccess);
    EXPECT_EQ(StoryText(story), u"Bye\r");
    EXPECT_EQ(InsertText(story, 3, "!"), kSuccess);
    EXPECT_EQ(StoryText(story), u"Bye!\r");
    // Nothing after or instead of the final character.
    struct Bad {
        int32 position, length;
    } bad[] = {{5, 0}, {4, 1}, {0, 5}, {-1, 0}};
    // The story "Bye!" has five characters with the final one at index 4. The rows start behind
    // it, delete it alone, delete a range that reaches it, and start before the text. A length of
    // 0 does not excuse a position out of range.
    for (const Bad& b : bad) {
        InterfacePtr<ICommand> del(cmds->DeleteCmd(b.position, b.length));
        EXPECT_EQ(Process(del), kFailure) << b.position;
    }
    // Text can go in front of the final character, as the "!" did, but not behind it.
    EXPECT_EQ(InsertText(story, 5, "x"), kFailure);
    EXPECT_EQ(StoryText(story), u"Bye!\r");
}

TEST_F(DocItemsTest, ParagraphStylesAndTextAttributes)
{
    UIDRef frame = NewFrame(Page(0), layer, PMRect(0, 0, 100, 100), kTextFrameShape);
    UIDRef story = StoryOf(frame);
    ASSERT_EQ(InsertText(story, 0, "Folio 12"), kSuccess);
    InterfacePtr<IDocument> d = Get<IDocument>(doc);
    InterfacePtr<IStyleGroupManager> styles = Get<IStyleGroupManager>(d->GetDocWorkSpace());
    NewParaStyleCmdValues v;
    v.workspace = d->GetDocWorkSpace();
    v.name = PMString("Body");
    InterfacePtr<ICommand> create = Make<INewParaStyleCmdData>(host::kNewParaStyleCmdBoss, v);
    ASSERT_EQ(Process(create), kSuccess);
    UID body = styles->FindByName(PMString("Body"));
    EXPECT_EQ(body, create->GetItemList()->At(0));
    // The values name no parent style, and the new style is then based on the root style.
    EXPECT_EQ(Get<IStyleInfo>({doc.GetDataBase(), body})->GetBasedOn(), styles->GetRootStyleUID());
    EXPECT_EQ(Process(Make<INewParaStyleCmdData>(host::kNewParaStyleCmdBoss, v)), kFailure);  // the name exists

    InterfacePtr<ITextModel> model = Get<ITextModel>(story);
    // TotalLength counts the final character: "Folio 12" has 8 characters, so the range is 9 long
    // and index 8 takes the style too.
    InterfacePtr<ICommand> apply(Get<ITextModelCmds>(story)->ApplyStyleCmd(0, model->TotalLength(), body, kFalse));
    ASSERT_EQ(Process(apply), kSuccess);
    EXPECT_EQ(model->GetParagraphStyleAt(0), body);
    EXPECT_EQ(model->GetParagraphStyleAt(8), body);

    InterfacePtr<ITextAttrValue> align(CreateObject2<ITextAttrValue>(host::kTextAttrAlignBoss, host::IID_ITEXTATTRALIGN));
    ASSERT_TRUE(align);
    align->SetNumber(1);
    AttributeBossList attrs;
    attrs.ApplyAttribute(align);
    // Five characters from 0 cover the indices 0 to 4, so the attribute is there at 4 and absent
    // at 5.
    InterfacePtr<ICommand> format(Utils<ITextAttrUtils>()->BuildApplyTextAttrCmd(story, 0, 5, attrs));
    ASSERT_EQ(Process(format), kSuccess);
    PMReal value = 0;
    EXPECT_TRUE(model->GetAttributeAt(4, host::kTextAttrAlignBoss, &value, nullptr));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(model->GetAttributeAt(5, host::kTextAttrAlignBoss, &value, nullptr));
    // Inserted text takes the style of the character before it; runs follow deletions.
    ASSERT_EQ(InsertText(story, 2, "--"), kSuccess);  // "Fo--lio 12"
    // Removes "o--" and leaves "Flio 12". Five characters had the alignment, the two inserted ones
    // took it over and three are deleted, so 5 + 2 - 3 = 4 still have it.
    InterfacePtr<ICommand> del(Get<ITextModelCmds>(story)->DeleteCmd(1, 3));
    ASSERT_EQ(Process(del), kSuccess);
    EXPECT_EQ(StoryText(story), u"Flio 12\r");
    std::vector<bool> set;
    for (int32 k = 0; k < model->TotalLength(); ++k)
        set.push_back(model->GetAttributeAt(k, host::kTextAttrAlignBoss, &value, nullptr));
    EXPECT_EQ(set, (std::vector<bool>{true, true, true, true, false, false, false, false}));  // "Flio"
    // Index 7 is now the final character, which has kept its paragraph style through the insertion
    // and the deletion.
    EXPECT_EQ(model->GetParagraphStyleAt(7), body);
}

TEST_F(DocItemsTest, ImportedTextGoesIntoTheFrameAndFramesThread)
{
    std::string dir = TempFolder("text");
    // The file mixes two kinds of line end, and both must arrive as the single paragraph
    // character. A lone E9 byte before "t" is not valid UTF-8, so the reader has to fall back to
    // the code page to get the accented letter.
    WriteFile(dir + "/ad.txt", "Line one\r\nLine two\n\xE9t\xE9");  // not UTF-8: the host code page
    UIDRef frame = NewFrame(Page(0), layer, PMRect(0, 0, 100, 100));
    InterfacePtr<ICommand> import(CmdUtils::CreateCommand(host::kImportFileCmdBoss));
    ImportCmdValues iv;
    iv.database = doc.GetDataBase();
    iv.uri = FileURI(dir + "/ad.txt");
    InterfacePtr<IImportCmdData>(import, UseDefaultIID())->Set(iv);
    ASSERT_EQ(Process(import), kSuccess);
    EXPECT_FALSE(InterfacePtr<IImportCmdData>(import, UseDefaultIID())->Get().followUp);
    InterfacePtr<ICommand> place(CmdUtils::CreateCommand(host::kPlaceIntoFrameCmdBoss));
    InterfacePtr<IUIDData>(place, host::IID_IPLACEINTOFRAMEDATA)->Set(frame);
    // Import and placement are two commands: the first leaves the imported text in its item list,
    // and that list is what the second puts into the frame named in its data.
    place->SetItemList(*import->GetItemList());
    ASSERT_EQ(Process(place), kSuccess);
    // The frame was made without text; placing a story in it turns it into a text frame.
    EXPECT_EQ(Get<IPageItem>(frame)->GetKind(), kTextFrameItem);
    EXPECT_EQ(StoryText(StoryOf(frame)), u"Line one\rLine two\r\u00E9t\u00E9\r");

    UIDRef second = NewFrame(Page(0), layer, PMRect(0, 200, 100, 300), kTextFrameShape);
    InterfacePtr<ICommand> link(CmdUtils::CreateCommand(host::kTextLinkCmdBoss));
    // The order of the list matters: the first frame brings the story, and the second one joins
    // it.
    UIDList pair(frame);
    pair.Append(second.GetUID());
    link->SetItemList(pair);
    ASSERT_EQ(Process(link), kSuccess);
    EXPECT_EQ(StoryOf(second), StoryOf(frame));
    EXPECT_EQ(Get<ITextModel>(StoryOf(frame))->GetFrameCount(), 2);
    EXPECT_EQ(Process(link), kFailure);  // already one story
}

TEST_F(DocItemsTest, SwatchesFillStrokeAndNonprinting)
{
    UIDRef frame = NewFrame(Page(0), layer, PMRect(0, 0, 10, 10));
    UIDRef black = Swatch(doc, "Black");
    ASSERT_TRUE(black.GetUID().IsValid());
    EXPECT_EQ(ApplyAttr(kFillAttr, frame, black.GetUID()), kSuccess);
    EXPECT_EQ(ApplyAttr(kStrokeAttr, frame, Swatch(doc, "Paper").GetUID()), kSuccess);
    // Only the flag counts here, so the swatch argument is left invalid.
    EXPECT_EQ(ApplyAttr(kNonprintingAttr, frame, kInvalidUID, kTrue), kSuccess);
    InterfacePtr<IGraphicAttributes> g = Get<IGraphicAttributes>(frame);
    EXPECT_EQ(g->GetFillSwatchUID(), black.GetUID());
    EXPECT_EQ(g->GetStrokeSwatchUID(), Swatch(doc, "Paper").GetUID());
    EXPECT_TRUE(g->IsNonprinting());
    EXPECT_EQ(ApplyAttr(kFillAttr, frame, Page(0).GetUID()), kFailure);  // not a swatch
    // With an empty item list there is nothing to apply to, and no command is made at all. Callers
    // must be ready for null.
    EXPECT_EQ(Utils<IGraphicAttributeUtils>()->CreateFillCommand(UIDList(doc.GetDataBase()), black.GetUID()), nullptr);

    NewSwatchCmdValues v;
    v.workspace = Get<IDocument>(doc)->GetDocWorkSpace();
    v.name = PMString("Magenta");
    v.components = {0, 1, 0, 0};
    ASSERT_EQ(Process(Make<INewSwatchCmdData>(host::kNewSwatchCmdBoss, v)), kSuccess);
    InterfacePtr<ISwatchList> list(Utils<ISwatchUtils>()->QuerySwatchList(doc.GetDataBase()));
    // Swatch indices start at 0, so three swatches come before the new one in the list.
    EXPECT_EQ(list->FindSwatchIndex(PMString("Magenta")), 3);
    // The same values a second time are refused, because the name is taken.
    EXPECT_EQ(Process(Make<INewSwatchCmdData>(host::kNewSwatchCmdBoss, v)), kFailure);
}

TEST_F(DocItemsTest, GroupingTakesThePlaceOfTheTopmostItem)
{
    UIDRef a = NewFrame(Page(0), layer, PMRect(0, 0, 10, 10));
    UIDRef b = NewFrame(Page(0), layer, PMRect(50, 50, 60, 70));
    UIDRef c = NewFrame(Page(0), layer, PMRect(20, 20, 30, 30));
    GroupCmdValues v;
    v.items = UIDList(a);
    v.items.Append(b.GetUID());
    InterfacePtr<ICommand> group = Make<IGroupCmdData>(host::kGroupCmdBoss, v);
    ASSERT_EQ(Process(group), kSuccess);
    UIDRef g = group->GetItemList()->GetRef(0);
    EXPECT_EQ(Get<IPageItem>(g)->GetKind(), kGroupItem);
    // The group's box is the union of its members: 0, 0, 10, 10 and 50, 50, 60, 70 give 0, 0, 60,
    // 70.
    EXPECT_EQ(Get<IGeometry>(g)->GetPathBoundingBox(), PMRect(0, 0, 60, 70));
    InterfacePtr<IHierarchy> layerH = Get<IHierarchy>(PageLayer(Page(0), layer));
    ASSERT_EQ(layerH->GetChildCount(), 2);
    // The layer held a, b and c from back to front. The topmost member, b, lay directly under c,
    // so the group goes there, and with a and b gone from the layer its index is 0.
    EXPECT_EQ(layerH->GetChildUID(0), g.GetUID());
    EXPECT_EQ(layerH->GetChildUID(1), c.GetUID());
    EXPECT_EQ(Get<IHierarchy>(a)->GetParentUID(), g.GetUID());
    EXPECT_EQ(Get<IHierarchy>(g)->GetChildCount(), 2);
}

TEST_F(DocItemsTest, GroupingAcrossLayersGoesOnTheFrontmostItemsLayer)
{
    UIDRef under = NewFrame(Page(0), layer, PMRect(0, 0, 10, 10));
    UIDRef keep = NewFrame(Page(0), layer, PMRect(40, 40, 50, 50));
    const UIDRef top = NewLayer("Other");  // a new layer lies above the others
    UIDRef other = NewFrame(Page(0), top, PMRect(20, 0, 25, 5));
    GroupCmdValues v;
    v.items = UIDList(other);  // the frontmost item first: members still keep the stacking order
    v.items.Append(under.GetUID());
    InterfacePtr<ICommand> group = Make<IGroupCmdData>(host::kGroupCmdBoss, v);
    ASSERT_EQ(Process(group), kSuccess);
    UIDRef g = group->GetItemList()->GetRef(0);
    InterfacePtr<IHierarchy> topH = Get<IHierarchy>(PageLayer(Page(0), top));
    InterfacePtr<IHierarchy> lowH = Get<IHierarchy>(PageLayer(Page(0), layer));
    ASSERT_EQ(topH->GetChildCount(), 1);
    EXPECT_EQ(topH->GetChildUID(0), g.GetUID());
    // The member on the lower layer is moved, not copied, and the frame outside the group stays
    // behind alone.
    ASSERT_EQ(lowH->GetChildCount(), 1) << "the lower member left its layer";
    EXPECT_EQ(lowH->GetChildUID(0), keep.GetUID());
    InterfacePtr<IHierarchy> gH = Get<IHierarchy>(g);
    ASSERT_EQ(gH->GetChildCount(), 2);
    // The list named the front item first, but the children run from back to front as the items
    // were stacked before.
    EXPECT_EQ(gH->GetChildUID(0), under.GetUID());
    EXPECT_EQ(gH->GetChildUID(1), other.GetUID());
    // The member from the lower layer now belongs to the layer of the group it is in.
    EXPECT_EQ(Get<IPageItem>(under)->GetDocumentLayerUID(), top.GetUID());
    EXPECT_EQ(Get<IGeometry>(g)->GetPathBoundingBox(), PMRect(0, 0, 25, 10));
    ASSERT_TRUE(host::Undo(doc.GetDataBase()));
    // lowH is the spread layer itself, so asking it for its spread layer gives its own UID. The
    // undo must return the item to that parent as well as restore the child count.
    EXPECT_EQ(Get<IHierarchy>(under)->GetParentUID(), lowH->GetSpreadLayerUID());
    EXPECT_EQ(Get<IHierarchy>(PageLayer(Page(0), layer))->GetChildCount(), 2);

    // Items of different spreads are not grouped.
    UIDRef far = NewFrame(Page(1), layer, PMRect(0, 0, 5, 5));
    GroupCmdValues spreads;
    spreads.items = UIDList(keep);
    spreads.items.Append(far.GetUID());
    EXPECT_EQ(Process(Make<IGroupCmdData>(host::kGroupCmdBoss, spreads)), kFailure);
    // A refused command leaves its items where they were; the item on the other spread still hangs
    // directly on its layer.
    EXPECT_EQ(Get<IHierarchy>(far)->GetParentUID(), Get<IHierarchy>(PageLayer(Page(1), layer))->GetSpreadLayerUID());

    // A group holds two items or more.
    GroupCmdValues one;
    one.items = UIDList(keep);
    EXPECT_EQ(Process(Make<IGroupCmdData>(host::kGroupCmdBoss, one)), kFailure);
    EXPECT_EQ(Get<IHierarchy>(keep)->GetParentUID(), lowH->GetSpreadLayerUID());
}

TEST_F(DocItemsTest, TextFrameOptionIsUndoableAndSavedOnlyWhenOn)
{
    UIDRef text = NewFrame(Page(0), layer, PMRect(0, 0, 50, 50), kTextFrameShape);
    UIDRef plain = NewFrame(Page(0), layer, PMRect(60, 0, 90, 50));
    IDataBase* db = doc.GetDataBase();
    // The saved form before any change; at the end the undone document must give exactly these
    // bytes again.
    const std::string before = host::DocumentToJSON(db);
    // Sets the option on the items and returns the result. Fatal assertions work only in functions
    // returning void, so the lambda records the failure and then returns by itself before using a
    // null pointer.
    auto SetOption = [](const UIDList& items, bool16 on) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kTextFrameOptionCmdBoss));
        InterfacePtr<IBoolData> data(cmd, host::IID_IBOOLDATA_TEXTFRAMEOPTION);
        EXPECT_TRUE(cmd && data);
        if (!cmd || !data) return kFailure;
        data->Set(on);
        cmd->SetItemList(items);
        return Process(cmd);
    };
    EXPECT_FALSE(Get<IPageItem>(text)->GetTextFrameOption());
    EXPECT_EQ(before.find("textFrameOption"), std::string::npos) << "not written while off";

    UIDList both(text);
    both.Append(plain.GetUID());
    // One plain frame in the list makes the whole command fail, and the text frame before it in
    // the list is not changed either.
    EXPECT_EQ(SetOption(both, kTrue), kFailure) << "only text frames";
    EXPECT_FALSE(Get<IPageItem>(text)->GetTextFrameOption());
    EXPECT_EQ(SetOption(UIDList(db), kTrue), kFailure) << "no items";

    const int32 steps = host::UndoCount(db);
    ASSERT_EQ(SetOption(UIDList(text), kTrue), kSuccess);
    EXPECT_TRUE(Get<IPageItem>(text)->GetTextFrameOption());
    // The refused attempts came before the count was taken; the one accepted change adds exactly
    // one step.
    EXPECT_EQ(host::UndoCount(db), steps + 1);
    EXPECT_EQ(host::UndoName(db), PMString("Text Frame Option"));

    // Saved and opened again, the option stays and the bytes are the same.
    const std::string path = TempFolder("frame-option") + "/option.json";
    std::string error;
    ASSERT_TRUE(host::SaveDocument(db, path, &error)) << error;
    const std::string saved = host::DocumentToJSON(db);
    EXPECT_NE(saved.find("\"textFrameOption\": true"), std::string::npos);
    IDataBase* opened = host::Documents::Open(path, &error);
    ASSERT_TRUE(opened) << error;
    // The opened copy is a second database beside the first. Equal output shows that reading and
    // writing lose nothing, the new option included.
    EXPECT_EQ(host::DocumentToJSON(opened), saved);
    const UIDRef root(opened, opened->GetRootUID());
    // The page layer holds a text frame and a plain one, so a count of 1 shows that the option did
    // not spread to the other item.
    int32 on = 0;
    InterfacePtr<IHierarchy> h = Get<IHierarchy>(PageLayer(Pages(root)[0], DefaultLayer(root)));
    for (int32 i = 0; i < h->GetChildCount(); ++i)
        if (Get<IPageItem>(UIDRef(opened, h->GetChildUID(i)))->GetTextFrameOption()) ++on;
    EXPECT_EQ(on, 1);

    // Saving does not end the undo history of the document that is still open. With the option off
    // its key is no longer written, so the bytes equal the first snapshot.
    ASSERT_TRUE(host::Undo(db));
    EXPECT_FALSE(Get<IPageItem>(text)->GetTextFrameOption());
    EXPECT_EQ(host::DocumentToJSON(db), before);
}

TEST_F(DocItemsTest, TextFrameOptionOfOtherItemsIsRejectedWhenOpened)
{
    NewFrame(Page(0), layer, PMRect(0, 0, 10, 10));
    nlohmann::json j = nlohmann::json::parse(host::DocumentToJSON(doc.GetDataBase()));
    bool placed = false;
    // Marks just the first item found, a plain frame; the flag is set in the same assignment and
    // stops the later ones.
    for (auto& spread : j["spreads"])
        for (auto& item : spread["items"])
            if (!placed) item["textFrameOption"] = placed = true;
    ASSERT_TRUE(placed);
    const std::string path = TempFolder("frame-option-bad") + "/bad.json";
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // when it is opened below.
    std::ofstream(path) << j.dump();
    std::string error;
    EXPECT_EQ(host::Documents::Open(path, &error), nullptr);
    // The message has to name the offending key, so that a rejected file can be traced to its
    // cause.
    EXPECT_NE(error.find("textFrameOption"), std::string::npos) << error;
}

TEST_F(DocItemsTest, ObjectStyleFacilitiesOfTheServiceRegistry)
{
    // A saved document with the object style "Ad Frame" besides "[None]".
    nlohmann::json j = nlohmann::json::parse(host::DocumentToJSON(doc.GetDataBase()));
    // The style is written into the saved form and arrives by opening the file, so what follows
    // works on that second document and not on the fixture's.
    j["objectStyles"].push_back({{"name", "Ad Frame"}});
    const std::string path = TempFolder("styles") + "/styled.json";
    std::ofstream(path) << j.dump();
    std::string error;
    IDataBase* db = host::Documents::Open(path, &error);
    ASSERT_TRUE(db) << error;
    const UIDRef styled(db, db->GetRootUID());
    UIDRef frame = NewFrame(Pages(styled)[0], DefaultLayer(styled), PMRect(0, 0, 10, 10));
    // The workspace has more than one style manager. The explicit interface ID picks the one for
    // object styles; without it the paragraph styles would be searched, as in the test for those.
    InterfacePtr<IStyleGroupManager> styles =
        Get<IStyleGroupManager>(Get<IDocument>(styled)->GetDocWorkSpace(), host::IID_IOBJECTSTYLEGROUP);
    const UID adFrame = styles->FindByName(PMString("Ad Frame"));
    ASSERT_TRUE(adFrame.IsValid());

    InterfacePtr<IServiceRegistry> services(GetExecutionContextSession(), IServiceRegistry::kDefaultIID);
    InterfacePtr<IObjectStyleClearFacility> clear;
    InterfacePtr<IObjectStyleApplyFacility> apply;
    // The facilities are recognised by the class of each provider and not by a fixed index, so
    // their order and any further providers of the service do not matter.
    for (int32 n = 0; n < services->GetServiceProviderCount(host::kObjectStyleService); ++n) {
        InterfacePtr<IPMUnknown> provider(services->QueryNthServiceProvider(host::kObjectStyleService, n));
        if (::GetClass(provider) == host::kObjectStyleClearFacilityBoss)
            clear = InterfacePtr<IObjectStyleClearFacility>(provider, UseDefaultIID());
        if (::GetClass(provider) == host::kObjectStyleApplyFacilityBoss)
            apply = InterfacePtr<IObjectStyleApplyFacility>(provider, UseDefaultIID());
    }
    ASSERT_TRUE(clear && apply);

    EXPECT_EQ(apply->ApplyObjectStyleByName(UIDList(frame), PMString("Ad Frame"), kTrue, kFalse), kSuccess);
    EXPECT_EQ(Get<IGraphicAttributes>(frame)->GetObjectStyleUID(), adFrame);
    EXPECT_EQ(apply->ApplyObjectStyleByName(UIDList(frame), PMString("Gone"), kTrue, kFalse), kFailure);
    EXPECT_EQ(Get<IGraphicAttributes>(frame)->GetObjectStyleUID(), adFrame) << "an unknown name changes nothing";
    // Clearing sets the root style on the frame; it does not leave it without a style.
    EXPECT_EQ(clear->ClearObjectStyle(UIDList(frame)), kSuccess);
    EXPECT_EQ(Get<IGraphicAttributes>(frame)->GetObjectStyleUID(), styles->GetRootStyleUID());
    // Takes back only the clearing. Had both changes been one step, the frame would lose "Ad
    // Frame" as well.
    ASSERT_TRUE(host::Undo(db));
    EXPECT_EQ(Get<IGraphicAttributes>(frame)->GetObjectStyleUID(), adFrame) << "each change is an undo step";
    EXPECT_EQ(clear->ClearObjectStyle(UIDList(db)), kFailure) << "no items";
}

TEST_F(DocItemsTest, ScriptLabelsAndTheCompanionSlot)
{
    UIDRef frame = NewFrame(Page(0), layer, PMRect(0, 0, 10, 10));
    InterfacePtr<IScriptLabels> labels = Get<IScriptLabels>(frame);
    labels->SetLabel(PMString("VTRName"), PMString("Ad 1"));
    labels->SetLabel(PMString("VTRID"), PMString("42"));
    // Setting a key again replaces its value and adds no entry, so two labels remain.
    labels->SetLabel(PMString("VTRName"), PMString("Ad 2"));
    EXPECT_EQ(labels->GetLabel(PMString("VTRName")), PMString("Ad 2"));
    EXPECT_EQ(labels->GetLabelCount(), 2);
    PMString key, value;
    ASSERT_TRUE(labels->GetNthLabel(0, &key, &value));
    // VTRID comes first although VTRName was set before it, so an index does not tell when a label
    // was set.
    EXPECT_EQ(key, PMString("VTRID"));
    EXPECT_FALSE(labels->HasLabel(PMString("VTRRule")));
    InterfacePtr<ICompanionSlot> slot = Get<ICompanionSlot>(frame);
    // The slot exists on a new frame but reports no data until bytes are set.
    EXPECT_FALSE(slot->HasData());
    slot->SetData({1, 2, 3});
    EXPECT_EQ(slot->GetData(), (std::vector<uint8>{1, 2, 3}));
}

TEST_F(DocItemsTest, MasterItemsOverriddenByAPage)
{
    UIDRef master(doc.GetDataBase(), Get<IMasterSpreadList>(doc)->GetNthMasterSpreadUID(0));
    UIDRef masterPage(doc.GetDataBase(), Get<ISpread>(master)->GetNthPageUID(0));
    // The frame reaches from 16 above the page to just inside its top edge, so an override must
    // also handle items lying mostly outside the page.
    UIDRef item = NewFrame(masterPage, layer, PMRect(0, -16, 612, 0.1), kTextFrameShape);
    ASSERT_TRUE(item.IsValid());
    UIDRef page = Page(0);  // based on the master
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kOverrideMasterItemCmdBoss));
    // The command takes its two inputs from separate UID slots: the master item to copy here, and
    // the spread whose pages should get it in the next line.
    InterfacePtr<IUIDData>(cmd, host::IID_IMASTERITEMDATA)->Set(item);
    InterfacePtr<IUIDData>(cmd, host::IID_IUIDDATA)->Set(Spreads(doc)[0]);
    ASSERT_EQ(Process(cmd), kSuccess);
    // The first spread has one page, and it uses this master, so there is one copy.
    ASSERT_EQ(cmd->GetItemList()->Length(), 1);
    UIDRef copy = cmd->GetItemList()->GetRef(0);
    InterfacePtr<IMasterOverrideList> overrides = Get<IMasterOverrideList>(page);
    ASSERT_EQ(overrides->GetOverrideCount(), 1);
    // The link goes both ways: the page's list leads from the master item to the copy, and the
    // copy names the master item it came from.
    EXPECT_EQ(overrides->FindMasterItem(item.GetUID()), 0);
    EXPECT_EQ(overrides->GetNthOverrideUID(0), copy.GetUID());
    EXPECT_EQ(Get<IPageItem>(copy)->GetMasterItemUID(), item.GetUID());
    EXPECT_EQ(Get<IHierarchy>(copy)->GetSpreadUID(), Spreads(doc)[0].GetUID());
    // The copy has a story of its own, so later text changes on the page do not reach the master.
    EXPECT_NE(StoryOf(copy), StoryOf(item));
    PMRect r = Get<IGeometry>(copy)->GetPathBoundingBox();
    TransformInnerRectToParent(Get<ITransform>(copy), &r);
    EXPECT_EQ(r, PMRect(0, -16, 612, 0.1));
    // A second override makes no second copy; the utility keeps valid entries.
    ASSERT_EQ(Process(cmd), kSuccess);
    EXPECT_EQ(overrides->GetOverrideCount(), 1);
    EXPECT_EQ(Utils<IMasterOverrideUtils>()->UpdateOverrides(page), kSuccess);
    EXPECT_EQ(overrides->GetOverrideCount(), 1);
    // Pages without that master get nothing.
    InterfacePtr<IUIDData>(cmd, host::IID_IUIDDATA)->Set(Spreads(doc)[1]);
    // Finding no page to override on is still a success, with an empty item list.
    ASSERT_EQ(Process(cmd), kSuccess);
    EXPECT_EQ(cmd->GetItemList()->Length(), 0);
}

// A plug-in's command that changes only page data, like the folio command.
constexpr ClassID kFolioLikeCmdBoss{0x0E000901};
constexpr ImplementationID kFolioLikeCmdImpl{0x0E000902};
// Supplies just the change and the step's name, with no code for undoing. The undo test relies on
// the data change being recorded while the command is processed.
class FolioLikeCmd : public Command {
public:
    using Command::Command;

protected:
    // Expects a page as the first item and writes one text under a fixed key, which the test then
    // looks up or finds missing.
    void Do() override
    {
        InterfacePtr<IPlugInData> data = Get<IPlugInData>(GetItemList()->GetRef(0));
        data->SetText(0x44408, PMString("A12"));
    }
    // Returns a newly allocated string that passes to the caller.
    PMString* CreateName() override { return new PMString("Set Folio", PMString::kDontTranslateDuringCall); }
};

TEST_F(DocItemsTest, UndoAndRedoOfCommandsAndPlugInChanges)
{
    IDataBase* db = doc.GetDataBase();
    // The fixture's own append is already in the history, so later counts are compared with this
    // number and not with zero.
    int32 steps = host::UndoCount(db);
    ASSERT_EQ(AppendSpread(doc, 1), kSuccess);
    EXPECT_EQ(host::UndoName(db), PMString("Append Spread"));
    EXPECT_TRUE(host::Undo(db));
    // The shape is the number of pages on each spread: the fixture's 1 and 2, with a further 1
    // once the append is redone.
    EXPECT_EQ(Shape(doc), (std::vector<int32>{1, 2}));
    EXPECT_TRUE(host::Redo(db));
    EXPECT_EQ(Shape(doc), (std::vector<int32>{1, 2, 1}));

    using namespace impl_registration;
    auto* om = GetObjectModelInstance();
    // The implementation and the class that uses it must be registered before a command of that
    // class can be created.
    om->RegisterImplementation(PluginID(0x0E000000), kFolioLikeCmdImpl, Create<FolioLikeCmd>, Destroy,
                               Size<FolioLikeCmd>, nullptr, nullptr, nullptr);
    om->RegisterClass({kFolioLikeCmdBoss, kInvalidClass, "kFolioLikeCmdBoss", PluginID(0x0E000000),
                       {{host::IID_ICOMMAND, kFolioLikeCmdImpl}}, {}});
    InterfacePtr<ICommand> folio(CmdUtils::CreateCommand(kFolioLikeCmdBoss));
    folio->SetItemList(UIDList(Page(1)));
    ASSERT_EQ(Process(folio), kSuccess);
    InterfacePtr<IPlugInData> data = Get<IPlugInData>(Page(1));
    EXPECT_EQ(data->GetText(0x44408), PMString("A12"));
    EXPECT_EQ(host::UndoName(db), PMString("Set Folio"));
    EXPECT_TRUE(host::Undo(db));
    // The undo removes the entry altogether; it does not leave an empty text behind.
    EXPECT_FALSE(data->Has(0x44408));
    EXPECT_TRUE(host::Redo(db));
    EXPECT_EQ(data->GetText(0x44408), PMString("A12"));
    // A change made right before the command is a step of its own.
    UIDRef labelled = NewFrame(Page(0), layer, PMRect(0, 0, 10, 10));
    // Setting a label goes through no command. If it were swept into the step of the folio
    // command, the undo below would take it away too.
    Get<IScriptLabels>(labelled)->SetLabel(PMString("k"), PMString("v"));
    folio->SetItemList(UIDList(Page(0)));
    ASSERT_EQ(Process(folio), kSuccess);
    EXPECT_TRUE(host::Undo(db));
    EXPECT_FALSE(Get<IPlugInData>(Page(0))->Has(0x44408));
    EXPECT_EQ(Get<IScriptLabels>(labelled)->GetLabel(PMString("k")), PMString("v"));
    // The object model is shared beyond this test, so the class is taken out again.
    om->UnregisterClass(kFolioLikeCmdBoss);

    // Undo back to the new document; the created objects lose their data.
    UIDRef frame = NewFrame(Page(0), layer, PMRect(0, 0, 10, 10));
    while (host::UndoCount(db) > 0) host::Undo(db);
    EXPECT_EQ(Shape(doc), std::vector<int32>{1});
    // The reference from before still answers after the undo, but the object no longer counts as a
    // page item.
    EXPECT_EQ(Get<IPageItem>(frame)->GetKind(), kNotAPageItem);
    EXPECT_GE(host::RedoCount(db), steps + 3);
    // With nothing left to undo, the call reports false and does nothing.
    EXPECT_FALSE(host::Undo(db));
    // A new change drops what could be redone.
    ASSERT_EQ(AppendSpread(doc, 2), kSuccess);
    EXPECT_EQ(host::RedoCount(db), 0);
}

TEST_F(DocItemsTest, PlugInTextDataBoundByAPlugIn)
{
    constexpr PMIID kFolioIID{0x0E000910};
    // Gives the page class an extra interface under the plug-in's ID, backed by the host's text
    // implementation. The document is made afterwards, so its pages have the interface from the
    // start.
    GetObjectModelInstance()->AddIn(host::kPageBoss, {{kFolioIID, host::kPlugInTextDataImpl}}, PluginID(0x0E000000));
    UIDRef other = NewDocument();
    UIDRef page = Pages(other)[0];
    InterfacePtr<IStringData> folio = Get<IStringData>(page, kFolioIID);
    ASSERT_TRUE(folio);
    folio->Set(PMString("Seite 3"));
    // The text is kept in the page's plug-in data under the number of the interface ID, so both
    // ways of reading see one value.
    EXPECT_EQ(Get<IPlugInData>(page)->GetText(kFolioIID.Get()), PMString("Seite 3"));
    EXPECT_EQ(folio->Get(), PMString("Seite 3"));
    // Takes the interface off the shared page class again, so that pages made by later tests do
    // not have it.
    GetObjectModelInstance()->RemoveAddIn(host::kPageBoss, kFolioIID);
}

}  // namespace
