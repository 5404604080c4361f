// Saving and opening documents as JSON, and page proofs as SVG.
#include <unistd.h>

#include <functional>
#include <regex>

#include <nlohmann/json.hpp>

#include "DocTestSupport.h"

using namespace doctest;
using json = nlohmann::ordered_json;

namespace {

// Each test gets a document folder of its own; closing the documents and removing the folder is
// left to the base class's TearDown.
class DocFileTest : public DocTest {
protected:
    void SetUp() override
    {
        // The base SetUp clears the global error code first, so nothing left by an earlier test
        // reaches the commands run here.
        DocTest::SetUp();
        dir = TempFolder("file");
    }

    // A small document with one of everything the format holds.
    UIDRef BuildSample()
    {
        NewDocCmdValues v;
        v.columns = 2;
        v.facingPages = kTrue;
        v.pageCount = 1;
        UIDRef doc = NewDocument(v);
        IDataBase* db = doc.GetDataBase();
        // The new document has one page on its first spread; this adds a second spread of two
        // pages, so the shape is {1, 2}.
        EXPECT_EQ(AppendSpread(doc, 2, kTrue), kSuccess);
        NewLayerCmdValues lv;
        lv.document = doc;
        lv.name = PMString("Ads");
        InterfacePtr<ICommand> nl = Make<INewLayerCmdData>(host::kNewLayerCmdBoss, lv);
        Process(nl);
        // After processing, the command's item list holds what it made; the first entry is the new
        // layer.
        UIDRef ads = nl->GetItemList()->GetRef(0);
        // Fetched only now, so the list includes the appended pages: pages[0] is alone on the
        // first spread, pages[1] and pages[2] share the second. In the JSON, pages[2] is therefore
        // spreads[1].pages[1].
        std::vector<UIDRef> pages = Pages(doc);
        Get<IPlugInData>(doc)->SetInt(0x44407, 1);
        Get<IPlugInData>(pages[1])->SetText(0x44408, PMString("A2"));
        // Two unequal columns, 0 to 100 and 110 to 300, given as left and right pairs in one flat
        // list. The file nests them, so the 110 is read back as positions[1][0].
        Process(Make<IColumnPositionsCmdData>(host::kSetColumnPositionsCmdBoss, {{0, 100, 110, 300}}, UIDList(pages[2])));

        // The length is passed explicitly because the literal contains zero bytes; without it the
        // string would end at the first one.
        WriteFile(dir + "/ad.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x64\0\0\0\x32", 24));
        UIDRef frame = NewFrame(pages[1], ads, PMRect(10, 10, 210, 110));
        UID placed;
        Utils<IPlaceUtils>()->PlaceFile(db, frame.GetUID(), FileURI(dir + "/ad.png"), &placed);
        Utils<IFrameContentUtils>()->FitContentProportionally(UIDList(frame));
        InterfacePtr<IScriptLabels> labels = Get<IScriptLabels>(frame);
        // Quotes and angle brackets in the value make the save and reopen test cover text that
        // needs escaping.
        labels->SetLabel(PMString("VTRName"), PMString("Ad \"1\" <x>"));
        labels->SetLabel(PMString("VTRID"), PMString("42"));
        // Small and large byte values show the hexadecimal form: each byte becomes two upper-case
        // digits, so 0, 1, 254, 255 is saved as 0001FEFF.
        Get<ICompanionSlot>(frame)->SetData({0, 1, 254, 255});
        Utils<IGraphicAttributeUtils> gu;
        InterfacePtr<ICommand> stroke(gu->CreateStrokeCommand(UIDList(frame), Swatch(doc, "Black").GetUID()));
        Process(stroke);

        // Made after the ad frame but on the default layer. Items are saved layer by layer, so
        // this frame comes out as items[0] of the second spread and the ad as items[1].
        UIDRef text = NewFrame(pages[2], layer(doc), PMRect(20, 20, 120, 60), kTextFrameShape);
        InsertText(StoryOf(text), 0, "Info & <more>\rline two");
        InterfacePtr<ITextAttrValue> align(CreateObject2<ITextAttrValue>(host::kTextAttrAlignBoss, host::IID_ITEXTATTRALIGN));
        align->SetNumber(2);
        AttributeBossList attrs;
        attrs.ApplyAttribute(align);
        // The range covers the first four characters, "Info", so the story is saved with a
        // formatted first run.
        InterfacePtr<ICommand> format(Utils<ITextAttrUtils>()->BuildApplyTextAttrCmd(StoryOf(text), 0, 4, attrs));
        Process(format);
        InterfacePtr<ICommand> np(gu->CreateNonprintingCommand(UIDList(text), kTrue));
        Process(np);
        UIDRef next = NewFrame(pages[0], layer(doc), PMRect(20, 200, 120, 260), kTextFrameShape);
        // The order of the list sets the direction of the thread: it starts in the frame on the
        // second spread and continues in the one on the first. The saved first-spread frame
        // therefore refers to an item that comes later in the file.
        UIDList pair(text);
        pair.Append(next.GetUID());
        InterfacePtr<ICommand> link(CmdUtils::CreateCommand(host::kTextLinkCmdBoss));
        link->SetItemList(pair);
        Process(link);

        NewPageItemCmdValues pv;
        pv.parent = PageLayer(pages[2], ads);
        pv.shape = kPathShape;
        // Points of a new page item are given in pasteboard coordinates, so the page's matrix has
        // to be applied to the two page points.
        PMMatrix pb = Get<ITransform>(pages[2])->GetInnerToPasteboardMatrix();
        pv.points = {pb.Apply(PMPoint(0, 300)), pb.Apply(PMPoint(300, 300))};
        Process(Make<INewPageItemCmdData>(host::kNewPageItemCmdBoss, pv));
        UIDRef a = NewFrame(pages[2], ads, PMRect(0, 400, 50, 450));
        UIDRef b = NewFrame(pages[2], ads, PMRect(60, 400, 110, 450));
        // The group follows the text frame, the ad and the path in the saved order, which makes it
        // items[3] of the second spread, with the two frames as children.
        GroupCmdValues g;
        g.items = UIDList(a);
        g.items.Append(b.GetUID());
        Process(Make<IGroupCmdData>(host::kGroupCmdBoss, g));

        UIDRef master(db, Get<IMasterSpreadList>(doc)->GetNthMasterSpreadUID(0));
        // The first page is a right page: it shows the master's second page.
        UIDRef masterItem = NewFrame({db, Get<ISpread>(master)->GetNthPageUID(1)}, layer(doc), PMRect(0, -16, 612, 0),
                                     kTextFrameShape);
        InsertText(StoryOf(masterItem), 0, "<FOLIO>");
        // The override command takes two UIDs through separate interfaces: the master item to copy
        // and the spread that receives the copy. Swapping them would name a spread as the item.
        // The copy lands on the first spread after the threaded frame, as items[1].
        InterfacePtr<ICommand> ov(CmdUtils::CreateCommand(host::kOverrideMasterItemCmdBoss));
        InterfacePtr<IUIDData>(ov, host::IID_IMASTERITEMDATA)->Set(masterItem);
        InterfacePtr<IUIDData>(ov, host::IID_IUIDDATA)->Set(Spreads(doc)[0]);
        Process(ov);
        return doc;
    }
    static UIDRef layer(const UIDRef& doc) { return DefaultLayer(doc); }

    std::string dir;
};

TEST_F(DocFileTest, SavedOpenedAndSavedAgainGivesTheSameBytes)
{
    UIDRef doc = BuildSample();
    std::string first = dir + "/first.json", second = dir + "/second.json";
    std::string error;
    ASSERT_TRUE(host::SaveDocument(doc.GetDataBase(), first, &error)) << error;
    IDataBase* opened = host::Documents::Open(first, &error);
    ASSERT_NE(opened, nullptr) << error;
    EXPECT_EQ(host::Documents::GetFront(), opened);
    ASSERT_TRUE(host::SaveDocument(opened, second, &error)) << error;
    // Comparing two files catches values that are lost or changed on opening; the next check shows
    // that the in-memory text equals what is written to disk.
    EXPECT_EQ(ReadFile(first), ReadFile(second));
    EXPECT_EQ(host::DocumentToJSON(opened), ReadFile(first));
    // Opening builds the document, but none of that work may remain as a step the user could undo.
    EXPECT_EQ(host::UndoCount(opened), 0);

    // The opened document has the same structure, through its interfaces.
    UIDRef root(opened, opened->GetRootUID());
    // Page counts per spread are compared, here {1, 2} on both sides.
    EXPECT_EQ(Shape(root), Shape(doc));
    EXPECT_EQ(Get<IPlugInData>(Pages(root)[1])->GetText(0x44408), PMString("A2"));
    EXPECT_EQ(Get<ILayerList>(root)->GetLayerCount(), 2);
    EXPECT_EQ(Get<IPageSetupPrefs>(root)->GetPagesPerSpread(), 2);

    // What the file says.
    json j = json::parse(ReadFile(first));
    EXPECT_EQ(j["name"], Get<IDocument>(doc)->GetName().GetUTF8String());
    EXPECT_EQ(j["pluginData"]["0x44407"], 1);
    EXPECT_EQ(j["layers"][1]["name"], "Ads");
    EXPECT_EQ(j["swatches"][2]["name"], "Black");
    EXPECT_EQ(j["spreads"][1]["pages"][0]["pluginData"]["0x44408"], "A2");
    EXPECT_EQ(j["spreads"][1]["pages"][1]["columns"]["positions"][1][0], 110.0);
    const json& ad = j["spreads"][1]["items"][1];  // after the default layer's text frame
    EXPECT_EQ(ad["kind"], "frame");
    EXPECT_EQ(ad["layer"], 1);
    // The ad is on pages[1] of the document, which is entry 0 of its spread; the expected value is
    // 1.
    EXPECT_EQ(ad["page"], 1);
    EXPECT_EQ(ad["pageBounds"], json::array({10.0, 10.0, 210.0, 110.0}));
    // The left page starts at the spread's origin, so page and spread coordinates agree for the
    // ad. An item on the right page would differ by the page width of 612.
    EXPECT_EQ(ad["spreadBounds"], json::array({10.0, 10.0, 210.0, 110.0}));
    EXPECT_EQ(ad["content"]["file"], dir + "/ad.png");
    EXPECT_EQ(ad["content"]["frameBounds"], json::array({10.0, 10.0, 210.0, 110.0}));
    EXPECT_EQ(ad["labels"]["VTRID"], "42");
    // References to swatches are saved as positions in the swatch list: 2 is "Black", checked
    // above.
    EXPECT_EQ(ad["stroke"], 2);
    EXPECT_EQ(ad["companion"], "0001FEFF");
    const json& info = j["spreads"][1]["items"][0];
    EXPECT_EQ(info["story"]["text"], "Info & <more>\rline two");
    EXPECT_EQ(info["story"]["runs"][0]["attributes"]["0x1B7E"], 2.0);
    EXPECT_EQ(info["nonprinting"], true);
    // The link is stored on the later frame of the thread and holds the id of the frame before it.
    EXPECT_EQ(j["spreads"][0]["items"][0]["continues"], info["id"]);
    const json& copy = j["spreads"][0]["items"][1];
    EXPECT_EQ(copy["story"]["text"], "<FOLIO>");
    // An overridden copy keeps a link to its master item by id, and its page also lists the copy
    // under its overrides. Both directions are checked, since a reader could restore one and lose
    // the other.
    EXPECT_EQ(copy["masterItem"], j["masterSpreads"][0]["items"][0]["id"]);
    EXPECT_EQ(copy["pageBounds"], json::array({0.0, -16.0, 612.0, 0.0}));
    EXPECT_EQ(j["spreads"][0]["pages"][0]["overrides"][0]["item"], copy["id"]);
    EXPECT_EQ(j["spreads"][1]["items"][3]["kind"], "group");
    EXPECT_EQ(j["spreads"][1]["items"][3]["children"].size(), 2u);
}

// The document is written as it is walked; the bytes are what the JSON library itself writes
// for the same values (two-space indentation, shortest numbers, escaped text).
TEST_F(DocFileTest, SavedBytesAreTheJSONLibrarysOwnLayout)
{
    UIDRef doc = BuildSample();
    // The spread layer's first child is the sample's text frame, the first item made on the
    // default layer of the second spread.
    UIDRef frame(doc.GetDataBase(), Get<IHierarchy>(PageLayer(Pages(doc)[2], DefaultLayer(doc)))->GetChildUID(0));
    InterfacePtr<IScriptLabels> labels = Get<IScriptLabels>(frame);
    ASSERT_TRUE(labels);
    // The key holds a quote and a backslash; the value holds a tab, line breaks, control
    // characters and two- and three-byte UTF-8 sequences. Together they exercise the writer's
    // escaping in both keys and values.
    labels->SetLabel(PMString("q\"uote\\", PMString::kDontTranslateDuringCall),
                     PMString("tab\tline\ncr\r\x01\x1f\x7f caf\xc3\xa9 \xe2\x82\xac", PMString::kDontTranslateDuringCall));
    std::string path = dir + "/doc.json", error;
    ASSERT_TRUE(host::SaveDocument(doc.GetDataBase(), path, &error)) << error;
    const std::string bytes = ReadFile(path);
    // The json alias is the ordered variant, which keeps keys as they were read. With the sorting
    // variant the dump would come out in another order and the comparison would fail.
    EXPECT_EQ(nlohmann::ordered_json::parse(bytes).dump(2) + "\n", bytes);
    // Makes sure the label really reached the file; without it the comparison above could pass on
    // text that needs no such escape.
    EXPECT_NE(bytes.find("\\u0001"), std::string::npos);
    EXPECT_EQ(host::DocumentToJSON(doc.GetDataBase()), bytes);
}

TEST_F(DocFileTest, DamagedFilesFailCleanly)
{
    UIDRef doc = BuildSample();
    json good = json::parse(host::DocumentToJSON(doc.GetDataBase()));
    json deep = good;
    // The pointer always refers to the innermost list. Each round appends one group to it and then
    // steps into that group's empty children, giving 300 nested levels. Only the innermost list
    // grows, so the outer elements are not moved while the pointer is in use.
    json* nest = &deep["spreads"][0]["items"];
    for (int k = 0; k < 300; ++k) {
        json g = good["spreads"][1]["items"][1];
        g["kind"] = "group";
        // Ids from 1000 to 1299 keep the groups distinct, so that the depth and not a repeated id
        // is what the file is refused for.
        g["id"] = 1000 + k;
        g.erase("content");
        g["children"] = json::array();
        nest->push_back(g);
        nest = &(*nest)[nest->size() - 1]["children"];
    }
    // The text is built by a function when the case runs. The cases that edit the document start
    // from their own copy of the good one, so one case's damage never reaches the next.
    struct Case {
        const char* name;
        std::function<std::string()> text;
    } cases[] = {
        {"not JSON", [] { return std::string("{ \"format\": "); }},
        {"empty", [] { return std::string(); }},
        {"a list", [] { return std::string("[1, 2]"); }},
        {"another format", [&] { json j = good; j["format"] = "x"; return j.dump(); }},
        {"width is a text", [&] { json j = good; j["pageSize"]["width"] = "wide"; return j.dump(); }},
        {"negative width", [&] { json j = good; j["pageSize"]["width"] = -5; return j.dump(); }},
        {"name missing", [&] { json j = good; j.erase("name"); return j.dump(); }},
        {"no layers", [&] { json j = good; j["layers"] = json::array(); return j.dump(); }},
        {"no spreads", [&] { json j = good; j["spreads"] = json::array(); return j.dump(); }},
        {"pages per spread", [&] { json j = good; j["pagesPerSpread"] = 1e12; return j.dump(); }},
        {"layer out of range", [&] { json j = good; j["spreads"][1]["items"][1]["layer"] = 99; return j.dump(); }},
        {"swatch out of range", [&] { json j = good; j["spreads"][1]["items"][1]["fill"] = 99; return j.dump(); }},
        {"master out of range", [&] { json j = good; j["spreads"][0]["pages"][0]["master"] = 7; return j.dump(); }},
        {"runs too long", [&] { json j = good; j["spreads"][1]["items"][0]["story"]["runs"][0]["length"] = 999; return j.dump(); }},
        {"style out of range",
         [&] { json j = good; j["spreads"][1]["items"][0]["story"]["runs"][0]["paragraphStyle"] = 5; return j.dump(); }},
        {"unknown master item", [&] { json j = good; j["spreads"][0]["items"][1]["masterItem"] = 777; return j.dump(); }},
        {"master item not on a master", [&] {
             json j = good;
             // This id does exist, but it belongs to an item of an ordinary spread. The case
             // differs from the one above, where no item has the id.
             j["spreads"][0]["items"][1]["masterItem"] = j["spreads"][1]["items"][1]["id"];
             return j.dump();
         }},
        {"thread broken", [&] { json j = good; j["spreads"][0]["items"][0]["continues"] = 9999; return j.dump(); }},
        {"thread to itself", [&] {
             json j = good;
             json& f = j["spreads"][0]["items"][0];
             // A frame that continues itself would make a thread without an end for code that
             // follows it.
             f["continues"] = f["id"];
             return j.dump();
         }},
        {"id used twice", [&] {
             json j = good;
             j["spreads"][1]["items"][1]["id"] = j["spreads"][1]["items"][0]["id"];
             return j.dump();
         }},
        {"unknown kind", [&] { json j = good; j["spreads"][1]["items"][1]["kind"] = "oval"; return j.dump(); }},
        {"bounds of three", [&] { json j = good; j["spreads"][1]["items"][1]["bounds"] = {1, 2, 3}; return j.dump(); }},
        {"column pair", [&] { json j = good; j["spreads"][1]["pages"][1]["columns"]["positions"][0] = {1}; return j.dump(); }},
        {"plug-in data ID", [&] { json j = good; j["pluginData"]["0xZZ"] = 1; return j.dump(); }},
        {"companion bytes", [&] { json j = good; j["spreads"][1]["items"][1]["companion"] = "ABC"; return j.dump(); }},
        {"groups too deep", [&] { return deep.dump(); }},
    };
    // The sample is already open, so the count is compared with this value and not with zero. A
    // failed open that left a half-built document behind would raise it.
    size_t open = host::Documents::All().size();
    for (const Case& c : cases) {
        std::string path = dir + "/damaged.json";
        WriteFile(path, c.text());
        std::string error;
        EXPECT_EQ(host::Documents::Open(path, &error), nullptr) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(host::Documents::All().size(), open) << c.name;
    }
    // A file that does not exist must also return null and give a message, like a damaged one.
    std::string error;
    EXPECT_EQ(host::Documents::Open(dir + "/missing.json", &error), nullptr);
    EXPECT_FALSE(error.empty());
    // The untouched file opens.
    WriteFile(dir + "/good.json", good.dump());
    // Guards the cases above: the same data without damage is accepted, so the refusals come from
    // the edits. It is also dumped on a single line, which shows that reading does not depend on
    // the saved layout.
    EXPECT_NE(host::Documents::Open(dir + "/good.json", &error), nullptr) << error;
}

// Numbers beyond the pasteboard the host allows are refused by their key; numbers too large
// for a double are refused by the parser. The message names the file once, first.
TEST_F(DocFileTest, NumbersBeyondThePasteboardAreRefusedByKey)
{
    UIDRef doc = BuildSample();
    const json good = json::parse(host::DocumentToJSON(doc.GetDataBase()));
    // 123456.25 stands for a number JSON text can hold and the library cannot write.
    auto with = [&](const json::json_pointer& at, double v, const char* text = nullptr) {
        json j = good;
        // With a text given, v is ignored and a marker number is stored in its place, to be
        // replaced after the dump.
        j[at] = text ? 123456.25 : v;
        std::string out = j.dump();
        // The marker is nine characters long, hence the 9. With "1e999" as text, "gutter":
        // 123456.25 becomes "gutter": 1e999. The first match is the one replaced, so the marker
        // must not occur earlier in the sample.
        if (text) out.replace(out.find("123456.25"), 9, text);
        return out;
    };
    // A null key marks the numbers the parser itself refuses, where no key can be expected in the
    // message. The limits differ by key: 2e6 is too large for a page width although a transform
    // may reach 1e7, and a stroke weight of -1 is refused for its sign.
    struct Case {
        const char* key;
        std::string text;
    } cases[] = {
        {"bounds", with("/spreads/1/items/1/bounds/2"_json_pointer, 2e7)},
        {nullptr, with("/spreads/1/items/1/bounds/0"_json_pointer, 0, "-1e999")},
        {"transform", with("/spreads/1/items/1/transform/4"_json_pointer, -3e7)},
        {"transform", with("/spreads/1/items/1/transform/0"_json_pointer, 1e9)},
        {"left", with("/spreads/1/pages/0/margins/left"_json_pointer, 5e7)},
        {"positions", with("/spreads/1/pages/1/columns/positions/0/1"_json_pointer, 1e300)},
        {nullptr, with("/columns/gutter"_json_pointer, 0, "1e999")},
        {"width", with("/pageSize/width"_json_pointer, 1e8)},
        {"width", with("/spreads/1/pages/0/width"_json_pointer, 2e6)},
        {"strokeWeight", with("/spreads/1/items/1/strokeWeight"_json_pointer, 1e200)},
        {"strokeWeight", with("/spreads/1/items/1/strokeWeight"_json_pointer, -1)},
    };
    const std::string path = dir + "/far.json";
    for (const Case& c : cases) {
        WriteFile(path, c.text);
        std::string error;
        EXPECT_EQ(host::Documents::Open(path, &error), nullptr) << c.text;
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // the message begins with the path.
        EXPECT_EQ(error.rfind(path + ": ", 0), 0u) << error;
        // Starting at position 1 skips that first mention, so any hit would be a second one.
        EXPECT_EQ(error.find(path, 1), std::string::npos) << error;
        if (c.key) {
            // The key is searched for with its quotes, so "left" is not satisfied by a longer word
            // that contains it.
            EXPECT_NE(error.find(std::string("\"") + c.key + "\""), std::string::npos) << error;
        }
    }
    // At the limit, the document opens.
    WriteFile(path, with("/spreads/1/items/1/transform/4"_json_pointer, -1e7));
    std::string error;
    EXPECT_NE(host::Documents::Open(path, &error), nullptr) << error;
}

TEST_F(DocFileTest, RandomlyDamagedFilesNeverCrash)
{
    std::string good = host::DocumentToJSON(BuildSample().GetDataBase());
    std::vector<std::string> artwork = {
        std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x64\0\0\0\x32", 24),
        std::string("\xFF\xD8\xFF\xE0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0\xFF\xC0\x00\x11\x08\0\x32\0\x64", 29),
        "%PDF-1.4 /MediaBox [0 0 100 50]", "%!PS EPSF-3.0\n%%BoundingBox: 0 0 100 50\n"};
    // The seed is fixed, so every run damages the files in the same way and a failing round can be
    // repeated.
    uint32 seed = 12345;
    // A linear congruential generator that relies on unsigned wrap-around. The comma first updates
    // the seed, then returns it without its low eight bits, which repeat after short periods and
    // would make a poor choice under the small remainders used below.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8); };
    // The artwork goes into a second document that stays open for all rounds, apart from the
    // documents opened from damaged text.
    UIDRef target = NewDocument();
    UIDRef layer = PageLayer(Pages(target)[0], DefaultLayer(target));
    for (int round = 0; round < 300; ++round) {
        std::string text = good;
        for (int k = 0, n = 1 + int(next() % 4); k < n; ++k) {
            // Earlier erasures can leave nothing, and a remainder by a size of zero is undefined.
            if (text.empty()) break;
            size_t at = next() % text.size();
            // One of three edits: overwrite a byte, erase 1 to 20 bytes (erase stops at the end of
            // the text), or insert one of eleven characters that matter to JSON, which reaches
            // deeper into the reader than random bytes alone.
            switch (next() % 3) {
            case 0: text[at] = char(next()); break;
            case 1: text.erase(at, 1 + next() % 20); break;
            default: text.insert(at, 1, std::string("{}[]\",:0-e9")[next() % 11]);
            }
        }
        WriteFile(dir + "/fuzz.json", text);
        // Either outcome is allowed, since some edits leave a valid document. One that opens must
        // also be writable again, and is closed so that documents do not pile up over 300 rounds.
        if (IDataBase* db = host::Documents::Open(dir + "/fuzz.json")) {
            EXPECT_FALSE(host::DocumentToJSON(db).empty());
            host::Documents::Close(db);
        }
        std::string art = artwork[size_t(round) % artwork.size()];
        for (int k = 0; k < 3 && !art.empty(); ++k) art[next() % art.size()] = char(next());
        // Every fifth round also cuts the file, possibly to nothing. As there are four kinds of
        // artwork, the cuts fall on each in turn: rounds 0, 5, 10 and 15 take kinds 0, 1, 2 and 3.
        if (round % 5 == 0) art.resize(next() % art.size());
        WriteFile(dir + "/fuzz.art", art);
        UID item;
        // Placing has to succeed even when the artwork is damaged or empty. The parent is the
        // spread layer itself, not a frame.
        EXPECT_EQ(Utils<IPlaceUtils>()->PlaceFile(target.GetDataBase(), layer.GetUID(), FileURI(dir + "/fuzz.art"), &item),
                  kSuccess);
    }
}

TEST_F(DocFileTest, SpreadProofsDrawPagesAndItems)
{
    UIDRef doc = BuildSample();
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(host::WriteSpreadProofs(doc.GetDataBase(), dir + "/proofs", "Issue 12", &written, &error)) << error;
    // One file for each spread, numbered from 1 and reported in spread order.
    ASSERT_EQ(written, (std::vector<std::string>{dir + "/proofs/Issue 12-spread-1.svg", dir + "/proofs/Issue 12-spread-2.svg"}));
    std::string one = ReadFile(written[0]), two = ReadFile(written[1]);
    auto count = [](const std::string& s, const std::string& what) {
        size_t n = 0;
        // Moves on by one character after a hit, so the count covers each position where the text
        // starts.
        for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(two.rfind("<?xml", 0), 0u);
    EXPECT_EQ(count(one, "<rect class=\"page\""), 1u);
    EXPECT_EQ(count(two, "<rect class=\"page\""), 2u);
    EXPECT_EQ(count(two, "<rect class=\"margins\""), 2u);
    EXPECT_EQ(count(two, "<rect class=\"column\""), 4u);  // two columns on each page
    EXPECT_EQ(count(two, "<g class=\"layer\""), 2u);
    EXPECT_NE(two.find("data-name=\"Ads\""), std::string::npos);
    EXPECT_EQ(count(two, "<rect class=\"placed\""), 1u);
    EXPECT_NE(two.find(">ad.png</text>"), std::string::npos);
    EXPECT_EQ(count(two, "<polyline class=\"path\""), 1u);
    EXPECT_EQ(count(two, "<g class=\"group\""), 1u);
    EXPECT_NE(two.find("class=\"item nonprinting\""), std::string::npos);
    // The x position is in spread coordinates: 612 for the left page, 20 for the frame's left edge
    // and 2 for the inset, together 634. The line ends at the return, so the second paragraph is
    // not part of it.
    EXPECT_NE(two.find("<tspan x=\"634\" dy=\"0\">Info &amp; &lt;more&gt;</tspan>"), std::string::npos);
    EXPECT_NE(one.find("&lt;FOLIO&gt;"), std::string::npos);
    EXPECT_EQ(one.find("Info"), std::string::npos);  // a threaded frame draws no text of its own
    // The same document draws the same files.
    std::vector<std::string> again;
    ASSERT_TRUE(host::WriteSpreadProofs(doc.GetDataBase(), dir + "/proofs", "Issue 12", &again, &error));
    // Both calls write to the same paths, so the new file is compared with the text read before it
    // was overwritten.
    EXPECT_EQ(ReadFile(again[1]), two);
    // The name becomes part of a file name; an empty one, or one that would lead to another
    // folder, is refused.
    for (const char* bad : {"", "..", "a/b", "../up"})
        EXPECT_FALSE(host::WriteSpreadProofs(doc.GetDataBase(), dir, bad, nullptr, &error)) << bad;
}

// Every frame shows its edge, whatever it prints: a frame the paper colour fills without a
// stroke is not lost on the page; placed artwork stays within its frame; text is broken into
// lines at the frame's width, stops at its foot, and a frame whose text does not fit is marked.
TEST_F(DocFileTest, SpreadProofsShowEveryFrameAndKeepTextInside)
{
    NewDocCmdValues v;
    v.pageCount = 1;
    UIDRef doc = NewDocument(v);
    IDataBase* db = doc.GetDataBase();
    UIDRef page = Pages(doc)[0];
    UIDRef paper = NewFrame(page, layer(doc), PMRect(10, 10, 110, 60));
    Utils<IGraphicAttributeUtils> gu;
    // Only the fill is set. Paper on a white page would leave this frame invisible without the
    // extra edge.
    InterfacePtr<ICommand> fill(gu->CreateFillCommand(UIDList(paper), Swatch(doc, "Paper").GetUID()));
    Process(fill);
    WriteFile(dir + "/wide.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x03\x20\0\0\x02\x58", 24));
    UIDRef cropped = NewFrame(page, layer(doc), PMRect(10, 100, 60, 130));
    UID placed;
    Utils<IPlaceUtils>()->PlaceFile(db, cropped.GetUID(), FileURI(dir + "/wide.png"), &placed);
    struct Case {
        const char* what;
        PMRect bounds;
        const char* text;
        bool overset;
    };
    // The cases keep a bare pointer into this string, so it has to outlive them.
    const std::string longText = "Classified pages cannot be read when text runs past the frame and prints over "
                                 "its neighbours on the page";
    const Case cases[] = {{"text that fits", PMRect(200, 10, 400, 60), "Two words", false},
                          {"a long paragraph in a narrow frame", PMRect(200, 100, 260, 130), longText.c_str(), true},
                          {"more paragraphs than lines", PMRect(200, 200, 400, 215), "one\rtwo\rthree", true}};
    for (const Case& c : cases) InsertText(StoryOf(NewFrame(page, layer(doc), c.bounds, kTextFrameShape)), 0, c.text);
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(host::WriteSpreadProofs(db, dir + "/proofs", "frames", &written, &error)) << error;
    const std::string svg = ReadFile(written.at(0));
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = svg.find(what); at != std::string::npos; at = svg.find(what, at + 1)) ++n;
        return n;
    };
    // The paper frame, the cropped frame and the three text frames.
    EXPECT_EQ(count("<rect class=\"frame-edge\""), 5u) << "one edge per frame";
    // The paper-filled frame prints no stroke, yet its edge is drawn.
    const size_t white = svg.find("fill=\"#ffffff\" stroke=\"none\"", svg.find("<rect class=\"frame\""));
    ASSERT_NE(white, std::string::npos);
    // SVG paints in document order, so the edge must follow the fill to stay visible, and must
    // come before the group closes to belong to this frame. A missing edge gives npos, which also
    // fails the comparison.
    EXPECT_LT(svg.find("<rect class=\"frame-edge\"", white), svg.find("</g>", white));
    // The artwork (800 by 600) shows only within its 50 by 30 frame.
    const size_t at = svg.find("<rect class=\"placed\"");
    ASSERT_NE(at, std::string::npos);
    // Equal positions mean that the first width of 50 is directly followed by a height of 30. Both
    // searches would also agree if neither found anything, which the next check rules out.
    EXPECT_EQ(svg.substr(at, svg.find("/>", at) - at).find("width=\"50\" height=\"30\""), svg.substr(at, svg.find("/>", at) - at).find("width=\"50\""));
    EXPECT_NE(svg.substr(at, svg.find("/>", at) - at).find("width=\"50\" height=\"30\""), std::string::npos);
    EXPECT_EQ(count("<g class=\"overset\""), 2u) << "the two frames whose text does not fit, not the other";
    // The narrow frame (56 points inside) takes 14 glyphs of 8 points a line, three lines high.
    const size_t story = svg.rfind("<text", svg.find(">Classified"));
    ASSERT_NE(story, std::string::npos);
    // Cut at the closing tag, so the lines of the other stories are not counted.
    const std::string narrow = svg.substr(story, svg.find("</text>", story) - story);
    const std::regex tspan("<tspan[^>]*>([^<]*)</tspan>");
    size_t lines = 0, longest = 0;
    for (auto m = std::sregex_iterator(narrow.begin(), narrow.end(), tspan); m != std::sregex_iterator(); ++m) {
        ++lines;
        // size() counts bytes, which equals characters here because the text is plain ASCII.
        longest = std::max(longest, (*m)[1].str().size());
    }
    EXPECT_EQ(lines, 3u) << narrow;
    EXPECT_LE(longest, 14u) << narrow;
    // Broken at spaces into lines of at most 14 characters, the text begins "Classified", "pages
    // cannot", "be read when". This phrase is exactly 14 long and would be a later line of its
    // own, so the search would find it if it were drawn.
    EXPECT_EQ(svg.find("its neighbours"), std::string::npos) << "text beyond the frame's foot is not drawn";
    EXPECT_NE(svg.find(">one</tspan>"), std::string::npos);
    EXPECT_EQ(svg.find(">three</tspan>"), std::string::npos);
}

// File names as the proofs print them: XML's specials escaped, control characters left out,
// the same whether the name is plain ASCII or not.
TEST_F(DocFileTest, SpreadProofsEscapeFileNames)
{
    UIDRef doc = BuildSample();
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x64\0\0\0\x32", 24);
    // Pairs of the name on disk and the text expected in the proof. The \x01 disappears, since XML
    // 1.0 cannot hold it even when escaped, while the tab stays.
    const std::pair<std::string, std::string> cases[] = {
        {"a&b <c>'\"\x01\t.png", ">a&amp;b &lt;c&gt;&apos;&quot;\t.png</text>"},
        {"caf\xc3\xa9 <\x01&>.png", ">caf\xc3\xa9 &lt;&amp;&gt;.png</text>"},
    };
    std::vector<UIDRef> pages = Pages(doc);
    for (const auto& [name, shown] : cases) {
        WriteFile(dir + "/" + name, png);
        // The frames lie on top of each other, which does not matter: the proof is searched for
        // text and not for positions.
        UIDRef frame = NewFrame(pages[0], layer(doc), PMRect(10, 10, 210, 110));
        UID placed;
        ASSERT_EQ(Utils<IPlaceUtils>()->PlaceFile(doc.GetDataBase(), frame.GetUID(), FileURI(dir + "/" + name), &placed),
                  kSuccess);
    }
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(host::WriteSpreadProofs(doc.GetDataBase(), dir + "/proofs", "names", &written, &error)) << error;
    const std::string one = ReadFile(written[0]);
    // The expected text starts with the end of the opening tag and ends with the closing one, so
    // the whole label has to match, not just a part of it.
    for (const auto& [name, shown] : cases) EXPECT_NE(one.find(shown), std::string::npos) << shown;
}

}  // namespace
