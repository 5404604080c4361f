// JSON imports end to end: a new document from the builder's export, inserted and overlaid
// pages, the dialog and the scripted properties, and every way the import ends early.
#include "tests/json/LmrImportFixture.h"

#include <algorithm>

#include "core/doctools/CPageRange.h"
#include "core/doctools/ITarnDocUtils.h"

using namespace lmrimport;
using namespace doctest;
using lmrfix::With;

namespace {

// Runs whole imports and looks at the saved form of the resulting document. A test prepares the
// export, the dialog's answers and, where needed, an open target document; the import then runs
// through the host, and the saved JSON is flattened into a list of items that are searched by
// label, kind and layer. The bridge's answers and the page range must be set before the import
// starts, since they are used while it runs. Tests that loop over cases close the documents after
// each one, so that no earlier document serves as the next case's target.
const json* Find(const std::vector<json>& items, const std::function<bool(const json&)>& test)
{
    auto it = std::find_if(items.begin(), items.end(), test);
    // The pointer leads into the caller's vector, so that vector must outlive it; null means no
    // match, and the tests assert on it before reading the item.
    return it == items.end() ? nullptr : &*it;
}

std::vector<double> Positions(const json& page)
{
    std::vector<double> out;
    // Takes the first number of each position pair and drops the second.
    for (const json& pair : page["columns"]["positions"]) out.push_back(pair[0].get<double>());
    return out;
}

TEST_F(LmrImportTest, ANewDocumentHoldsTheExportPageByPage)
{
    // The second page's own model is narrower.
    ASSERT_EQ(Import(With(lmrfix::ValidExport(), "/pages/1/columns/pagewidth", 800)), 0);
    const json saved = Saved();
    EXPECT_EQ(saved["name"], "issue");
    EXPECT_EQ(saved["units"]["horizontal"], "0x1203") << "inches";

    // The first page keeps the column model; the second takes its own five columns.
    std::vector<json> pages;
    // Flattening the spreads gives indices that follow the document's page order, however the
    // pages are spread.
    for (const json& spread : saved["spreads"])
        for (const json& page : spread["pages"]) pages.push_back(page);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0]["columns"]["count"], 6);
    EXPECT_EQ(pages[0]["width"], 900.0);
    EXPECT_EQ(pages[1]["width"], 800.0);
    EXPECT_EQ(pages[1]["height"], 1584.0);
    EXPECT_EQ(pages[1]["columns"]["count"], 5);
    // Five column starts, 148 points apart, the first at 0.
    EXPECT_EQ(Positions(pages[1]), (std::vector<double>{0, 148, 296, 444, 592}));
    // This plug-in data entry holds the page's folio; the target tests use its absence to
    // recognise pages the import left alone.
    EXPECT_EQ(pages[0]["pluginData"]["0x44408"], "A1");
    EXPECT_EQ(pages[1]["pluginData"]["0x44408"], "A2");

    const std::vector<json> items = Items(saved);
    // The header: an empty frame (its image is missing) with the style's fill and its two
    // side rules, grouped; no text frame for an image-only header.
    const json* header = Find(items, [](const json& i) { return i["labels"].value("VTRAdNumber", "") == "HD0001"; });
    ASSERT_TRUE(header);
    EXPECT_EQ((*header)["labels"]["VTRHeader"], "HEADER");
    EXPECT_EQ((*header)["labels"]["VTRID"], "HEADER:C1");
    EXPECT_FALSE((*header)["fill"].is_null());
    // Group 0 stands for items outside groups. Without this check the count below would gather the
    // ungrouped items too.
    EXPECT_NE((*header)["group"], 0);
    int members = 0, sideRules = 0;
    for (const json& i : items)
        if (i["group"] == (*header)["group"]) {
            ++members;
            if (i["kind"] == "path") ++sideRules;
        }
    EXPECT_EQ(members, 3);
    EXPECT_EQ(sideRules, 2);

    // The bleeding ad over its bleed rectangle, grouped with its info box and its rule.
    const json* ad = Find(items, [](const json& i) { return i["labels"].value("VTRID", "") == "AD1" && i["kind"] == "frame"; });
    ASSERT_TRUE(ad);
    // The ad's location of 36, 72, 336, 216 grown by the bleed amount of 9 points on each side.
    EXPECT_EQ((*ad)["pageBounds"], json({27.0, 63.0, 345.0, 225.0}));
    EXPECT_EQ((*ad)["labels"]["VTRAdNumber"], "A-1001");
    EXPECT_EQ((*ad)["labels"]["VTRName"], "Acme Motors");
    const json* rule = Find(items, [](const json& i) { return i["labels"].value("VTRRule", "") == "RULE"; });
    ASSERT_TRUE(rule);
    EXPECT_EQ((*rule)["kind"], "path");
    EXPECT_EQ((*rule)["labels"]["VTRID"], "RULE:1");
    EXPECT_EQ((*rule)["labels"]["VTRAdNumber"], "");
    EXPECT_EQ((*rule)["strokeWeight"], 2.0);
    EXPECT_EQ((*rule)["strokeType"], "0xB009");
    EXPECT_EQ((*rule)["lineEnd"], 1) << "round ends";
    // The rule runs from 36 to 336 and has a weight of 2; its ends take 1 point off each side. Top
    // and bottom are equal because the path has no height.
    EXPECT_EQ((*rule)["pageBounds"], json({37.0, 300.0, 335.0, 300.0})) << "the ends inside the rule's location";
    EXPECT_EQ((*rule)["stroke"], (*rule)["fill"]) << "the rule's swatch strokes and fills it";
    EXPECT_FALSE((*rule)["stroke"].is_null());
    const json* box = Find(items, [](const json& i) { return i["kind"] == "textFrame" && i["labels"].value("VTRID", "") == "AD1"; });
    ASSERT_TRUE(box);
    EXPECT_EQ((*box)["layerName"], "Info Boxes");
    EXPECT_NE(Text(*box).find("Acme Motors"), std::string::npos);
    EXPECT_NE((*ad)["group"], 0);
    EXPECT_EQ((*rule)["group"], (*ad)["group"]);
    EXPECT_EQ((*box)["group"], (*ad)["group"]);

    // The page header from the first page's notes; the second page has none.
    int headers = 0;
    for (const json& i : items)
        if (i["kind"] == "textFrame" && i["layerName"] == "Labels" && i["pageBounds"][1] == 12.0) {
            ++headers;
            EXPECT_EQ(i["page"], 0);
            EXPECT_EQ(Text(i), "May 1: Move ad\rMay 2: Check colour\r");
            // The frame keeps 12 points from both sides of the 900-point page: 12 to 888.
            EXPECT_EQ(i["pageBounds"], json({12.0, 12.0, 888.0, 78.0}));
        }
    EXPECT_EQ(headers, 1);
    ASSERT_EQ(saved["colorGroups"].size(), 1u);
    EXPECT_EQ(saved["colorGroups"][0]["name"], "Lumora");
    EXPECT_EQ(bridge().dialogs, 1);
}

TEST_F(LmrImportTest, APageRangeTakesItsPagesWithTheirStructuresHeadersAndAds)
{
    // The second page with notes and the ad: the range "A2" makes it the document's only page.
    json e = With(lmrfix::ValidExport(), "/pages/1/notes", json::array({{{"timestamp", 1}, {"note", "Late"}, {"datestring", "May 3"}}}));
    // The first page's ad is copied with a new placement id, so that the second page has something
    // to place when it is imported alone.
    json ad = e["pages"][0]["placements"][0];
    ad["id"] = "P1,AD1,2";
    e["pages"][1]["placements"] = json::array({ad});
    // Must come before the import, because it installs the callback that fills in the dialog.
    Range("A2");
    ASSERT_EQ(Import(e), 0);
    const json saved = Saved();
    ASSERT_EQ(saved["spreads"].size(), 1u);
    ASSERT_EQ(saved["spreads"][0]["pages"].size(), 1u);
    EXPECT_EQ(saved["spreads"][0]["pages"][0]["columns"]["count"], 5) << "the page's own model";
    const std::vector<json> items = Items(saved);
    const json* header = Find(items, [](const json& i) { return Text(i) == "May 3: Late\r"; });
    ASSERT_TRUE(header) << "the header goes on the page its range label names";
    // The export's second page is index 0 here, since the range leaves the first page out.
    EXPECT_EQ((*header)["page"], 0);
    // Either form of the label is accepted, the whole placement id or the ad's own id.
    EXPECT_TRUE(Find(items, [](const json& i) { return i["labels"].value("VTRID", "") == "P1,AD1,2" || i["labels"].value("VTRID", "") == "AD1"; }));
    EXPECT_FALSE(Find(items, [](const json& i) { return i["labels"].value("VTRHeader", "") == "HEADER"; }))
        << "the first page's header stays out";
}

TEST_F(LmrImportTest, APageWithoutItsOwnStructureKeepsTheDocumentsAPageOfSequenceZeroIsPlaced)
{
    json e = lmrfix::Without(lmrfix::ValidExport(), "/pages/1/columns");
    json ad = e["pages"][0]["placements"][0];
    ad["id"] = "P1,AD1,2";
    e["pages"][1]["placements"] = json::array({ad});
    // Gives the page a sequence that cannot be a position counted from one, so placing by sequence
    // would lose its ad.
    e["pages"][1]["sequence"] = 0;
    ASSERT_EQ(Import(e), 0);
    const json saved = Saved();
    const json& second = saved["spreads"][1]["pages"][0];
    EXPECT_EQ(second["columns"]["count"], 6) << "another model, but no structure of its own";
    EXPECT_EQ(second["width"], 900.0);
    EXPECT_EQ(second["height"], 1584.0);
    const std::vector<json> items = Items(saved);
    // The first page holds a frame with the same label, so the page index is what proves that the
    // second ad was placed.
    EXPECT_TRUE(Find(items, [](const json& i) { return i["kind"] == "frame" && i["labels"].value("VTRID", "") == "AD1" && i["page"] == 1; }))
        << "the page's place in the export counts, not its sequence";
}

class LmrTargetImportTest : public LmrImportTest {
protected:
    // An open front document of three one-page spreads of the export's page size, each page
    // with a frame of its own.
    UIDRef Target(PMReal width = 900, PMReal height = 1584)
    {
        NewDocCmdValues v;
        v.pageWidth = width;
        v.pageHeight = height;
        v.pageCount = 3;
        UIDRef target = NewDocument(v);
        // A frame on each page makes the target's pages non-empty before the import.
        for (const UIDRef& page : Pages(target)) NewFrame(page, DefaultLayer(target), PMRect(0, 0, 10, 10));
        // Taken before the import, so a surviving page is later recognised by its identity and not
        // by its position, which an insertion changes.
        own = Pages(target);
        return target;
    }
    std::vector<UIDRef> own;
};

TEST_F(LmrTargetImportTest, InsertedAndOverlaidPagesTakeTheExportTheTargetsOwnPagesStayAsTheyWere)
{
    struct Case {
        const char* what;
        // The answer to the mode question: 0 makes a new document, 1 inserts pages, 2 overlays
        // existing ones.
        int16 mode;
        std::function<void()> fields;
        int32 pageCount;
        int32 firstImported;          // the document page index of the export's first page
        std::vector<int32> untouched;  // indices of target pages the import must leave alone
    };
    // Inserting adds the export's two pages to the three there: 5. After page 3 they take indices
    // 3 and 4; at the start they take 0 and 1 and push the target's pages to 2, 3 and 4.
    // Overlaying keeps the count at 3, and starting from page 2, index 1, it covers indices 1 and
    // 2 and spares index 0.
    const Case cases[] = {
        {"inserted after page 3", 1,
         [] {
             Utils<IImportFacade> f;
             const int32 after = IImportFacade::kAfterPage;
             const uint16 page = 3;
             f->SetInsertPosition(&after);
             f->SetInsertPage(&page);
         },
         5, 3, {0, 1, 2}},
        {"inserted at the start", 1,
         [] {
             Utils<IImportFacade> f;
             const int32 start = IImportFacade::kAtStart;
             f->SetInsertPosition(&start);
         },
         5, 0, {2, 3, 4}},
        {"overlaid from page 2", 2, [] { Utils<IImportFacade>()->SetOverlayStartPage(2); }, 3, 1, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Opened anew for each case, which also refreshes the list of own pages compared below.
        const UIDRef target = Target();
        bridge().mode = c.mode;
        Range("", c.fields);
        ASSERT_EQ(Import(lmrfix::ValidExport()), 0);
        // The import hands back the open document itself, not a new one.
        EXPECT_EQ(doc, target);
        const json saved = Saved(target);
        std::vector<json> pages;
        for (const json& spread : saved["spreads"])
            for (const json& page : spread["pages"]) pages.push_back(page);
        ASSERT_EQ(int32(pages.size()), c.pageCount);
        const std::vector<UIDRef> now = Pages(target);
        for (int32 i : c.untouched) {
            // Looks the page up among those recorded before the import, so a page replaced by a
            // similar new one would fail.
            EXPECT_NE(std::find(own.begin(), own.end(), now[size_t(i)]), own.end()) << "page " << i;
            EXPECT_EQ(pages[size_t(i)]["columns"]["count"], 1) << "page " << i << " keeps its columns";
            EXPECT_FALSE(pages[size_t(i)]["pluginData"].contains("0x44408")) << "page " << i << " keeps its folio";
        }
        // The export's second page (its own column model) is the page after its first.
        EXPECT_EQ(pages[size_t(c.firstImported + 1)]["columns"]["count"], 5);
        EXPECT_EQ(pages[size_t(c.firstImported)]["pluginData"]["0x44408"], "A1");
        const std::vector<json> items = Items(saved);
        const json* ad = Find(items, [](const json& i) { return i["labels"].value("VTRID", "") == "AD1" && i["kind"] == "frame"; });
        ASSERT_TRUE(ad);
        EXPECT_EQ((*ad)["page"], c.firstImported);
        // A search from position 0 that has to match there: the text must begin with the first
        // note.
        const json* header = Find(items, [](const json& i) { return Text(i).rfind("May 1: Move ad", 0) == 0; });
        ASSERT_TRUE(header);
        EXPECT_EQ((*header)["page"], c.firstImported);
        host::CloseAllDocuments();
    }
}

TEST_F(LmrTargetImportTest, ASetWithMarginTextFramesGivesEachImportedPageItsFrame)
{
    // An export has no edition: the frames are made all the same, on the imported pages only.
    set->SetMarginTextFrames(1);
    struct Case {
        const char* what;
        bool target;
        int16 mode;
        // Compared as a list, so a second frame on a page shows as a repeated index.
        std::vector<int32> framed;  // document page indices with an empty frame on the default layer
    };
    const Case cases[] = {
        {"a new document", false, 0, {0, 1}},
        {"inserted at the start", true, 1, {0, 1}},
        {"overlaid from page 2", true, 2, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.target) Target();
        bridge().mode = c.mode;
        // Both the insert position and the overlay start are set in each case; the mode decides
        // which one matters.
        Range("", [] {
            Utils<IImportFacade> f;
            const int32 start = IImportFacade::kAtStart;
            f->SetInsertPosition(&start);
            f->SetOverlayStartPage(2);
        });
        ASSERT_EQ(Import(lmrfix::ValidExport()), 0);
        std::vector<int32> framed;
        // The empty text separates the margin frames from text frames that the import has filled.
        for (const json& item : Items(Saved()))
            if (item["layerName"] == "Layer 1" && item["kind"] == "textFrame" && Text(item).empty()) framed.push_back(item["page"]);
        EXPECT_EQ(framed, c.framed);
        host::CloseAllDocuments();
    }
}

TEST_F(LmrTargetImportTest, ThePageSizeQuestion)
{
    struct Case {
        const char* what;
        PMReal width, height;
        // Answers handed out to the questions in order: 1 is No and 2 is Yes.
        std::deque<int16> answers;
        int32 result;
        size_t questions;
    };
    // Sizes are cut to whole points before they are compared: 900.7 by 1584.2 counts as 900 by
    // 1584, so no question comes. Rounding would make the width 901 and ask. Answering No ends the
    // import with result 2.
    const Case cases[] = {
        {"sizes equal in whole points", 900.7, 1584.2, {}, 0, 0},
        {"another size, answered No", 612, 792, {1}, 2, 1},
        {"another size, answered Yes", 612, 792, {2}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const UIDRef target = Target(c.width, c.height);
        bridge().mode = 1;
        // The messages of the previous case would otherwise be counted again.
        bridge().modalMessages.clear();
        bridge().modalAnswers = c.answers;
        EXPECT_EQ(Import(lmrfix::ValidExport()), c.result);
        EXPECT_EQ(bridge().modalMessages.size(), c.questions);
        // Five pages are the target's three and the export's two; after No the target keeps its
        // three.
        EXPECT_EQ(Pages(target).size(), c.result == 0 ? 5u : 3u);
        host::CloseAllDocuments();
    }
}

TEST_F(LmrTargetImportTest, EveryEarlyEndHasItsResult)
{
    struct Case {
        const char* what;
        std::string text;
        bool target;
        std::function<void()> script;
        int32 result;
    };
    // The first text is valid JSON without an issue in it, the second breaks off in the middle of
    // an array. The case of the unanswered mode question needs an open target, as the question is
    // about what to do with it.
    const Case cases[] = {
        {"no issue", "[1, 2]", false, {}, 1},
        {"not JSON", "{\"pages\": [", false, {}, 1},
        {"no pages", json({{"structure", lmrfix::ValidExport()["structure"]}, {"pages", json::array()}}).dump(), false, {}, 1},
        {"the dialog cancelled", lmrfix::ValidExport().dump(), false, [] { bridge().accept = false; bridge().dialogAnswer = 2; }, 1},
        {"the mode question unanswered", lmrfix::ValidExport().dump(), true, [] { bridge().mode = -1; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.target) Target();
        // Puts the bridge back to an accepted dialog and a new document, because the previous
        // case's script may have changed these answers.
        bridge().accept = true;
        bridge().dialogAnswer = 0;
        bridge().mode = 0;
        // Cases without a script hold an empty function, and calling that would throw.
        if (c.script) c.script();
        // Counted after the target is opened, so the target does not look like a document made by
        // the import.
        const size_t before = host::Documents::All().size();
        EXPECT_EQ(ImportText(c.text), c.result);
        // The export without pages is left out of this check; for it the result alone is fixed.
        if (c.result != 0 && std::string(c.what) != "no pages") {
            EXPECT_EQ(host::Documents::All().size(), before) << "no document made";
        }
        host::CloseAllDocuments();
    }
}

TEST_F(LmrTargetImportTest, TheDialogIsAlwaysShownAndNoScriptedPropertyReachesTheImport)
{
    const UIDRef target = Target();
    // Sets every scripted property to something that would show: no dialog, an unknown set,
    // another edition and a range of one page.
    ScriptedImport::SetShowDialog(kFalse);
    ScriptedImport::SetPrefSetName(PMString("No such set"));
    ScriptedImport::SetEditionName(PMString("City"));
    ScriptedImport::SetFirstPage(PMString("A2"));
    ScriptedImport::SetLastPage(PMString("A2"));
    ScriptedImport::SetTargetDocument(target);
    bridge().mode = 2;  // overlay
    ASSERT_EQ(Import(lmrfix::ValidExport()), 0);
    EXPECT_EQ(bridge().dialogs, 1);
    // After the import the properties are back at their defaults, so they cannot leak into the
    // next one.
    EXPECT_TRUE(ScriptedImport::GetShowDialog());
    EXPECT_TRUE(ScriptedImport::GetPrefSetName().IsEmpty());
    EXPECT_TRUE(ScriptedImport::GetEditionName().IsEmpty());
    EXPECT_TRUE(ScriptedImport::GetFirstPage().IsEmpty());
    EXPECT_FALSE(ScriptedImport::GetTargetDocument().IsValid()) << "the overlay's target does not reach a later import";
}

TEST_F(LmrImportTest, TheDialogsEditionsAndPageRangeComeFromTheExport)
{
    // Replaces the callback that the fixture installed for all pages, so this one has to set the
    // page range itself.
    bridge().fields = [](ICKLVFileImporter* importer) {
        EXPECT_EQ(importer->IsLMRImporter(), 1);
        EXPECT_EQ(importer->CountEditions(), 1);
        PMString name;
        // The index lies beyond the single edition counted above, and the base edition's name
        // comes back all the same.
        importer->GetEditionName(7, name);
        EXPECT_EQ(name.GetUTF8String(), "Base Edition");
        EXPECT_EQ(importer->GetEditionValue(1), 2);
        EXPECT_EQ(importer->GetFolioList(3), importer->GetFolioList(1)) << "the issue's one list";
        // The export's folios are A1 and A2, so a range naming A3 is refused.
        EXPECT_FALSE(importer->SetPageRange(PMString("A3")));
        EXPECT_TRUE(importer->SetPageRange(PMString("A2-A2")));
        Utils<IImportFacade> facade;
        // Page numbers count from one: the folio A2 is page 2.
        EXPECT_EQ(facade->GetFirstPage(), 2);
        EXPECT_EQ(facade->GetLastPage(), 2);
        // Zero turns "all pages" off, which makes the range set above take effect.
        const int16 some = 0;
        facade->SetAllPages(&some);
    };
    ASSERT_EQ(Import(lmrfix::ValidExport(), "a.klvx.klvx"), 0);
    // Just the last extension is dropped, so a name with two of them keeps the first.
    EXPECT_EQ(Saved()["name"], "a.klvx");
    // One page also proves that the callback ran; without it the expectations inside would have
    // been skipped unnoticed.
    EXPECT_EQ(Pages(doc).size(), 1u);
}

}  // namespace
