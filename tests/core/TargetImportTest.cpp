// Scripted KLV imports into a target document: pages inserted at the facade's place with the
// ads and folios on them, the target's own pages left alone, and the refusals.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "core/facade/IImportFacade.h"
#include "host/document/Documents.h"
#include "tests/core/ScriptedImportFixture.h"

using namespace scriptedimport;

namespace {

// Target has to run before OwnPageIndices, because it records the pages that count as the target's
// own. The document made last by Target is also the one the next import goes into, unless a test
// sets another.
class TargetImportTest : public ScriptedImportTest {
protected:
    // An open target of three one-page spreads, each page with a frame of its own; it is the
    // front document and the scripted target.
    UIDRef Target(PMReal width = 612, PMReal height = 792)
    {
        NewDocCmdValues v;
        v.pageWidth = width;
        v.pageHeight = height;
        v.pageCount = 3;
        UIDRef target = NewDocument(v);
        EXPECT_TRUE(target.IsValid());
        // One frame per page gives the refusal tests something to count: a page still holding
        // exactly one child was left alone.
        for (const UIDRef& page : Pages(target)) NewFrame(page, DefaultLayer(target), PMRect(0, 0, 10, 10));
        // Kept as references and not as indices, because inserting pages shifts the indices.
        own = Pages(target);
        ScriptedImport::SetTargetDocument(target);
        return target;
    }
    // Sets the place that the next import reads from the facade. The import may write the page
    // back, so every case sets both values again.
    static void Place(int32 position, uint16 page)
    {
        Utils<IImportFacade> facade;
        facade->SetInsertPosition(&position);
        facade->SetInsertPage(&page);
    }
    // The 0-based indices of the target's own pages after the import.
    std::vector<int32> OwnPageIndices(const UIDRef& target)
    {
        std::vector<int32> out;
        const std::vector<UIDRef> pages = Pages(target);
        for (int32 i = 0; i < int32(pages.size()); ++i)
            if (std::find(own.begin(), own.end(), pages[size_t(i)]) != own.end()) out.push_back(i);
        return out;
    }
    // A page without folio data gives "-", which keeps it apart from a page whose folio text is
    // empty.
    static std::string Folio(const UIDRef& page)
    {
        InterfacePtr<IPlugInData> data = Get<IPlugInData>(page);
        const uint32 id = plexa::IID_IVTRFOLIODATA.Get();
        return data->Has(id) ? data->GetText(id).GetUTF8String() : "-";
    }
    // A file of four pages with one ad on page 1 and one on page 3. The image paths lead nowhere,
    // so the frames stay empty and the tests need no pictures.
    static klvfix::Builder TwoAds()
    {
        auto b = FourPages({Ad(1, 1), Ad(2, 3)});
        for (auto& r : b.records) r.ad.fileName = "/no/such/" + r.ad.name + ".png";  // empty frames
        return b;
    }

    std::vector<UIDRef> own;
};

TEST_F(TargetImportTest, InsertPutsPagesAdsAndFoliosAtTheInsertPlace)
{
    struct Case {
        const char* what;
        int32 position;
        uint16 page;
        bool match;
        std::vector<int32> ownIndices;  // of the seven pages after the import
        uint16 insertPageAfter;         // written back into the facade
    };
    // With three own pages and four inserted ones, "after page 2" puts the new pages at indices 2
    // to 5, which leaves the own pages at 0, 1 and 6. At the start and at the end the page given
    // is ignored and replaced: 3 becomes 1, and 1 becomes 3.
    const Case cases[] = {
        {"after page 2", IImportFacade::kAfterPage, 2, false, {0, 1, 6}, 2},
        {"after page 2, match page numbers on", IImportFacade::kAfterPage, 2, true, {0, 1, 6}, 2},
        {"before page 2", IImportFacade::kBeforePage, 2, false, {0, 5, 6}, 2},
        {"at the start", IImportFacade::kAtStart, 3, false, {4, 5, 6}, 1},
        {"at the end", IImportFacade::kAtEnd, 1, false, {0, 1, 2}, 3},
        {"after page 0: before the first page", IImportFacade::kAfterPage, 0, false, {4, 5, 6}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseSet(true);
        const UIDRef target = Target();
        Place(c.position, c.page);
        ScriptedImport::SetMatchPageNumbers(c.match ? kTrue : kFalse);
        ASSERT_EQ(Import(TwoAds().Build()), 0);
        EXPECT_EQ(doc, target) << "the result is the target";
        EXPECT_EQ(Utils<IImportFacade>()->GetInsertPage(), c.insertPageAfter);
        ASSERT_EQ(Pages(target).size(), 7u);
        const std::vector<int32> ownIndices = OwnPageIndices(target);
        EXPECT_EQ(ownIndices, c.ownIndices);
        std::vector<int32> inserted;
        for (int32 i = 0; i < 7; ++i)
            if (std::find(ownIndices.begin(), ownIndices.end(), i) == ownIndices.end()) inserted.push_back(i);
        ASSERT_EQ(inserted.size(), 4u);
        // The four indices are in rising order, so a distance of 3 between first and last leaves
        // no room for a gap.
        EXPECT_EQ(inserted[3] - inserted[0], 3) << "the inserted pages are contiguous";

        std::vector<Frame> frames = Frames();
        // The target's three own frames are in the document too, but Frames reports just the two
        // of the ads.
        ASSERT_EQ(frames.size(), 2u);
        EXPECT_EQ(frames[0].page, inserted[0]) << "file page 1 on the first inserted page";
        EXPECT_EQ(frames[1].page, inserted[2]) << "file page 3 on the third";
        // Folios follow the pages of the file and not the place in the document: inserted after
        // page 2, the page at index 2 carries "1".
        for (int32 i = 0; i < 4; ++i) EXPECT_EQ(Folio(Pages(target)[size_t(inserted[size_t(i)])]), std::to_string(i + 1));
        for (int32 i : ownIndices) EXPECT_EQ(Folio(Pages(target)[size_t(i)]), "-") << "own page " << i;
        EXPECT_EQ(Get<IPlugInData>(target)->GetInt(tarn::kImportMarkerDataID), 1);
        EXPECT_EQ(Get<IInt16Data>(target, host::IID_IINT16DATA_DOCFLAG)->Get(), 1);
        // Closes this case's target so that the next one starts from a document of its own.
        host::CloseAllDocuments();
    }
}

TEST_F(TargetImportTest, AnInsertIsOneUndoStepThatTakesTheTargetBackWhole)
{
    UseSet(true);
    const UIDRef target = Target();
    IDataBase* db = target.GetDataBase();
    const std::string before = host::DocumentToJSON(db);
    // Taken after the target was built, so the steps that made its frames are not counted as part
    // of the import.
    const int32 undoSteps = host::UndoCount(db);
    Place(IImportFacade::kAfterPage, 2);
    ASSERT_EQ(Import(TwoAds().Build()), 0);
    // Kept for the redo, which must bring back exactly this state and not merely something
    // similar.
    const std::string after = host::DocumentToJSON(db);
    EXPECT_EQ(host::UndoCount(db), undoSteps + 1);
    EXPECT_EQ(host::UndoName(db), PMString("Import"));
    ASSERT_TRUE(host::Undo(db));
    EXPECT_EQ(host::DocumentToJSON(db), before);
    ASSERT_TRUE(host::Redo(db));
    EXPECT_EQ(host::DocumentToJSON(db), after);
    host::CloseAllDocuments();
}

TEST_F(TargetImportTest, InsertAtAPageTheTargetLacksChangesNothing)
{
    struct Case {
        const char* what;
        int32 position;
        uint16 page;
    };
    // Page 0 is refused for "before" although "after page 0" is accepted as the place ahead of the
    // first page. The last row pairs a valid page with an unknown position, so the position alone
    // causes the refusal.
    const Case cases[] = {
        {"after page 9 of 3", IImportFacade::kAfterPage, 9},
        {"before page 4 of 3", IImportFacade::kBeforePage, 4},
        {"before page 0", IImportFacade::kBeforePage, 0},
        {"an unknown position", 7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseSet(true);
        const UIDRef target = Target();
        const int32 undoSteps = host::UndoCount(target.GetDataBase());
        Place(c.position, c.page);
        EXPECT_EQ(Import(TwoAds().Build()), 1);
        // Comparing the references in order shows that no page was added, removed or moved.
        EXPECT_EQ(Pages(target), own);
        EXPECT_EQ(host::UndoCount(target.GetDataBase()), undoSteps) << "nothing in the target changed";
        for (const UIDRef& page : own) EXPECT_EQ(Get<IHierarchy>(PageLayer(page, DefaultLayer(target)))->GetChildCount(), 1);
        host::CloseAllDocuments();
    }
}

TEST_F(TargetImportTest, PageSizeMismatchWithoutTheBridgeIsDeclined)
{
    UseSet(true);
    // The other tests import the same file into a target of 612 by 792, so the page size is what
    // differs here. The result is 2, distinct from the 1 of a bad insert place.
    const UIDRef target = Target(600, 800);
    const int32 undoSteps = host::UndoCount(target.GetDataBase());
    Place(IImportFacade::kAtEnd, 1);
    EXPECT_EQ(Import(TwoAds().Build()), 2);
    EXPECT_EQ(Pages(target), own);
    EXPECT_EQ(host::UndoCount(target.GetDataBase()), undoSteps);
}

TEST_F(TargetImportTest, WithoutTheTargetPropertyAScriptedImportMakesANewDocument)
{
    UseSet(true);
    const UIDRef front = Target();
    // Target made its document the scripted target, and this takes that back. The document stays
    // open and in front, yet the import must not fall back on it.
    ScriptedImport::SetTargetDocument(UIDRef());
    ASSERT_EQ(Import(TwoAds().Build()), 0);
    EXPECT_NE(doc.GetDataBase(), front.GetDataBase());
    EXPECT_EQ(Pages(front), own);
}

TEST_F(TargetImportTest, TheTargetsStylesOnAdFramesAndInfoBoxes)
{
    struct Case {
        const char* what;
        const char* objectStyle;     // the set's
        const char* paragraphStyle;  // the set's info-box style
        int objectIndex;             // in the saved document; 0: "[None]"
        int paragraphIndex;          // 0: the root style
    };
    // Index 0 is the root entry of either list and index 1 the single style added below. A name
    // the target lacks falls back to 0 and does not stop the import.
    const Case cases[] = {
        {"styles the target has", "Ad Frame", "Info", 1, 1},
        {"styles it lacks", "Gone", "Missing", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A saved target with one object style and one paragraph style besides the roots.
        UIDRef made = Target();
        // The styles are put in by editing the document's JSON, so the target really is one that
        // was opened from disk.
        nlohmann::json j = nlohmann::json::parse(host::DocumentToJSON(made.GetDataBase()));
        j["objectStyles"].push_back({{"name", "Ad Frame"}});
        j["paragraphStyles"].push_back({{"name", "Info"}, {"basedOn", 0}, {"attributes", nlohmann::json::object()}});
        host::CloseAllDocuments();
        const std::string folder = TempFolder("styles"), path = folder + "/target.json";
        std::ofstream(path) << j.dump();
        std::string error;
        IDataBase* db = host::Documents::Open(path, &error);
        ASSERT_TRUE(db) << error;
        const UIDRef target(db, db->GetRootUID());
        // Needed again because Target pointed the import at the document that has just been
        // closed.
        ScriptedImport::SetTargetDocument(target);
        Place(IImportFacade::kAtEnd, 1);

        IKLVPrefSet* set = UseSet(true);
        set->SetUseObjectStyle(kTrue);
        set->SetObjectStyleName(PMString(c.objectStyle, PMString::kDontTranslateDuringCall));
        set->SetInfoBoxForUnlinked(kTrue);
        set->SetInfoBoxStyle(PMString(c.paragraphStyle, PMString::kDontTranslateDuringCall));
        // With the name as the sole field, the text of an info box is exactly the ad's name, which
        // the search for "Ad 1" below relies on.
        set->ClearFields();
        set->AddField(int32(FourCC("pnam")), PMString("Name", PMString::kDontTranslateDuringCall));
        set->SetFieldEnabled(int32(FourCC("pnam")), kTrue);
        ASSERT_EQ(Import(TwoAds().Build()), 0);
        ASSERT_EQ(doc, target);

        const nlohmann::json saved = nlohmann::json::parse(host::DocumentToJSON(db));
        int frames = 0, boxes = 0;
        // A std::function, because the lambda has to call itself to reach frames nested at any
        // depth.
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& v) {
            if (v.is_object() && v.contains("objectStyle")) {
                // The label tells the ads' frames from the target's own, which explains a count of
                // 2.
                if (v["labels"].contains("VTRName")) {
                    ++frames;
                    EXPECT_EQ(v["objectStyle"], c.objectIndex) << v.dump();
                }
                // Matches the box of the first ad alone, hence one box beside two frames.
                if (v.contains("story") && v["story"]["text"] == "Ad 1") {
                    ++boxes;
                    for (const auto& run : v["story"]["runs"]) EXPECT_EQ(run["paragraphStyle"], c.paragraphIndex);
                }
            }
            if (v.is_structured())
                for (const auto& child : v) walk(child);
        };
        walk(saved["spreads"]);
        EXPECT_EQ(frames, 2);
        EXPECT_EQ(boxes, 1);

        // Saved, opened and saved again, the document is the same.
        const std::string saved1 = folder + "/saved.json";
        // The second file is written from the reopened document, so equal bytes show that saving
        // and opening lose nothing and reorder nothing.
        ASSERT_TRUE(host::SaveDocument(db, saved1));
        IDataBase* reopened = host::Documents::Open(saved1, &error);
        ASSERT_TRUE(reopened) << error;
        ASSERT_TRUE(host::SaveDocument(reopened, folder + "/saved-again.json"));
        EXPECT_EQ(ReadFile(folder + "/saved-again.json"), ReadFile(saved1));
        host::Documents::Close(reopened);

        ASSERT_TRUE(host::WriteSpreadProofs(db, folder, "proof"));
        std::string svg;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".svg") svg += ReadFile(entry.path().string());
        // Compares two truths, so the style name must appear in the proofs when the target has the
        // style and must be absent when it lacks it.
        EXPECT_EQ(svg.find("data-object-style=\"Ad Frame\"") != std::string::npos, c.objectIndex == 1);
        EXPECT_EQ(svg.find("data-paragraph-style=\"Info\"") != std::string::npos, c.paragraphIndex == 1);
        host::CloseAllDocuments();
    }
}

}  // namespace
