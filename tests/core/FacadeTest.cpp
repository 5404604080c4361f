/*
 * Checks the values an import shares through the session's import facade and the options objects
 * that read and write them. Making an options object resets part of the facade and publishes the
 * object as the current one of its kind; destroying it withdraws it again. The facade outlives
 * those objects, so a value set for one import is still there for the next unless a reset covers
 * it. Importer and page-name doubles feed the tests, and a counter of live folio lists shows who
 * deletes a list. Order matters: options are made before the values their constructor would
 * overwrite, and anything published globally is withdrawn before it goes out of scope.
 */
#include <gtest/gtest.h>

#include "core/doctools/CKLVFolioList.h"
#include "core/doctools/CPageRange.h"
#include "core/facade/CKLVImportDialogOptions.h"
#include "core/facade/IImportFacade.h"
#include "core/importer/ICKLVFileImporter.h"
#include "core/klvfile/CKLVEditionAndSections.h"
#include "host/app/IImportProvider.h"
#include "host/app/Session.h"
#include "host/commands/ErrorUtils.h"
#include "host/files/StreamUtil.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "tests/core/KlvTestSupport.h"
#include "tests/core/StubImporter.h"

namespace {

PMString P(const std::string& s) { return PMString(s, PMString::kDontTranslateDuringCall); }

// Folio lists that count how many of them are alive.
int gLiveLists = 0;
// Construction and destruction move the counter, so a test can see that a list handed out as a
// plain CKLVFolioList pointer was really deleted.
class CountedFolioList : public CKLVFolioList {
public:
    CountedFolioList() { ++gLiveLists; }
    ~CountedFolioList() override { --gLiveLists; }
};

// An importer as the import options see it: folio lists of its own (KLV) or of its model (JSON).
class FakeImporter : public StubImporter {
public:
    // The json value comes back from IsLMRImporter and also decides ownership in GetFolioList:
    // with 0 the caller gets a new list, otherwise a pointer to a member.
    explicit FakeImporter(IPMUnknown* boss, int32 json = 0) : StubImporter(boss), fJSON(json) {}
    int32 IsLMRImporter() override { return fJSON; }
    int32 CountEditions() override { return int32(names.size()); }
    void GetEditionName(int32 index, PMString& out) override
    {
        // Editions count from 1, so edition 2 reads names[1]. An index outside the range gives an
        // empty string rather than an error.
        out = index >= 1 && index <= CountEditions() ? P(names[size_t(index - 1)]) : PMString();
    }
    CKLVFolioList* GetFolioList(int32 edition) override
    {
        if (edition < 1) return nullptr;
        if (fJSON) return &modelList;
        // The importer keeps no pointer to this list, so the caller must delete it; until then
        // gLiveLists stays one higher.
        auto* list = new CountedFolioList;
        list->Append(CKLVFolio(P("E" + std::to_string(edition)), 1));
        return list;
    }

    std::vector<std::string> names;
    // Lives as long as the importer, so a receiver must not delete it. It is a counted list too
    // and adds one to gLiveLists for each importer made.
    CountedFolioList modelList;  // the JSON model's list

private:
    int32 fJSON;
};

// A boss that holds nothing but the importer under test.
class NoBoss : public IPMUnknown {
public:
    IPMUnknown* QueryInterface(PMIID) const override { return nullptr; }
    void AddRef() const override {}
    // Counting does nothing because the boss is a plain member of the fixture, which controls its
    // lifetime.
    void Release() const override {}
};

class ClassifiedRangeDouble : public IClassifiedPageNames {
public:
    int16 FindPageName(const std::string& name) override
    {
        // The result is the position counted from 1, and the first match wins if a name occurs
        // twice. In the list used below, B1 is the fifth name and gives 5.
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return int16(i + 1);
        // Zero is not used for an unknown name; -1 tells the caller that the text has to be
        // understood some other way.
        return -1;
    }
    int16 GetIssuePageCount() override { return issuePages; }
    // A null result plays a running import that has no page range to check against.
    CPageRange* GetPageRange() override { return hasRange ? &range : nullptr; }

    std::vector<std::string> names;
    // Equals the number of names the range test fills in, so positions and page numbers share the
    // upper limit 8.
    int16 issuePages = 8;
    bool hasRange = true;
    CPageRange range;
};

class Facade : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the facade
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(facade); }
    Utils<IImportFacade> facade;
    NoBoss boss;
};

TEST_F(Facade, SitsOnTheUtilitiesObjectAndKeepsItsValues)
{
    Utils<IImportFacade> again;
    EXPECT_EQ(again.get(), facade.get()) << "one facade per session";
    const int32 position = IImportFacade::kAtEnd;
    facade->SetInsertPosition(&position);
    // A null pointer means no change: the position stored by the call before must survive it.
    facade->SetInsertPosition(nullptr);
    EXPECT_EQ(Utils<IImportFacade>()->GetInsertPosition(), IImportFacade::kAtEnd);
}

TEST_F(Facade, DefaultsAfterAnImporterIsMade)
{
    // These values all differ from the defaults, so the checks below can tell a reset from a value
    // that was never touched. The insert page and the import mode are set as well, to show that
    // the reset passes them by.
    facade->SetAccepted();
    facade->SetEdition(3);
    facade->SetFirstPage(4);
    facade->SetLastPage(2);
    facade->SetStartOnLeftPage(1);
    facade->SetMatchPageNumbers(1);
    facade->SetOverlayStartPage(9);
    const int16 off = 0;
    facade->SetAllPages(&off);
    const uint16 insertPage = 5;
    facade->SetInsertPage(&insertPage);
    facade->SetImportMode(IImportFacade::kOverlayPages);
    FakeImporter importer(&boss);
    {
        // Nothing is called on the options before the checks; the constructor alone does the
        // reset.
        CKLVImportDialogOptions options(&importer);
        EXPECT_EQ(facade->IsAccepted(), 0);
        EXPECT_EQ(facade->GetEdition(), 1);
        EXPECT_FALSE(facade->IsEditionCleared());
        EXPECT_EQ(facade->GetFirstPage(), 1);
        // The largest int16 serves as an open end. ClampPageRange later cuts it to the real page
        // count.
        EXPECT_EQ(facade->GetLastPage(), 32767);
        EXPECT_EQ(facade->GetAllPages(), 1);
        EXPECT_EQ(facade->GetStartOnLeftPage(), 0);
        EXPECT_EQ(facade->GetMatchPageNumbers(), 0);
        EXPECT_EQ(facade->GetOverlayStartPage(), 1);
        EXPECT_EQ(facade->GetInsertPage(), 5) << "the rest is the previous import's";
        EXPECT_EQ(facade->GetImportMode(), IImportFacade::kOverlayPages);
        ASSERT_NE(options.GetPageRange(), nullptr);
        EXPECT_EQ(options.GetImporter(), &importer);
    }
    // The options above set the overlay start back to 1, so it has to be moved away again before
    // the second constructor is tried.
    facade->SetOverlayStartPage(9);
    // The cast selects the constructor for the classified import, which accepts a null importer
    // here and makes no page range.
    CKLVImportDialogOptions classified(static_cast<CNRCFileImporter*>(nullptr));
    EXPECT_EQ(facade->GetOverlayStartPage(), 9) << "the classified options leave the overlay start";
    EXPECT_EQ(classified.GetPageRange(), nullptr);
    EXPECT_EQ(facade->GetLastPage(), 32767);
}

TEST_F(Facade, PlainValues)
{
    // The setters return the value now stored, so ClearAccepted gives 0 although the call
    // succeeded.
    EXPECT_EQ(facade->SetAccepted(), 1);
    EXPECT_EQ(facade->IsAccepted(), 1);
    EXPECT_EQ(facade->ClearAccepted(), 0);
    // A cleared edition is stored as -1, which cannot be mistaken for an edition number, as those
    // start at 1.
    facade->ClearEdition();
    EXPECT_EQ(facade->GetEdition(), -1);
    EXPECT_TRUE(facade->IsEditionCleared());
    const uint16 page = 12;
    EXPECT_EQ(facade->SetInsertPage(&page), 12);
    // With null the setter changes nothing and still returns the stored page, 12.
    EXPECT_EQ(facade->SetInsertPage(nullptr), 12);
    const int16 count = 2;
    // The count travels separately from the names, so a caller has to keep the two in step.
    facade->SetEditionNames(&count, {P("North"), P("South")});
    EXPECT_EQ(facade->GetEditionCount(), 2);
    EXPECT_EQ(facade->GetEditionNames(), (EditionNameList{P("North"), P("South")}));
    facade->SetFirstFolio(P("A1"));
    facade->SetLastFolio(P("A4"));
    EXPECT_EQ(facade->GetFirstFolio(), P("A1"));
    EXPECT_EQ(facade->GetLastFolio(), P("A4"));
    const int16 flag = 1, pages = 7;
    facade->SetRangeFlag(&flag);
    facade->SetRangePageCount(&pages);
    facade->SetRangeText(P("1-7"));
    EXPECT_EQ(facade->GetRangeFlag(), 1);
    EXPECT_EQ(facade->GetRangePageCount(), 7);
    EXPECT_EQ(facade->GetRangeText(), P("1-7"));
    facade->SetKLVInfoBoxOnAdLayer(1);
    // The two flags get opposite values, so a setter writing to the other one's field would show.
    facade->SetNRCInfoBoxOnAdLayer(0);
    EXPECT_EQ(facade->GetKLVInfoBoxOnAdLayer(), 1);
    EXPECT_EQ(facade->GetNRCInfoBoxOnAdLayer(), 0);
    const int32 master = 3;
    facade->SetMasterIndex(&master);
    EXPECT_EQ(facade->GetMasterIndex(), 3);
}

TEST_F(Facade, SwitchAllPages)
{
    struct Case {
        int16 argument, startLeftBefore, allPagesAfter, startLeftAfter;
    };
    // An argument of 1 turns "all pages" off and clears the left start with it. The other two
    // arguments, 0 and 2, are stored as they are and leave the left start at 1.
    for (const Case& c : {Case{1, 1, 0, 0}, Case{0, 1, 0, 1}, Case{2, 1, 2, 1}}) {
        SCOPED_TRACE(c.argument);
        facade->SetStartOnLeftPage(c.startLeftBefore);
        facade->SwitchAllPages(c.argument);
        EXPECT_EQ(facade->GetAllPages(), c.allPagesAfter);
        EXPECT_EQ(facade->GetStartOnLeftPage(), c.startLeftAfter);
    }
    FakeImporter importer(&boss);
    CKLVImportDialogOptions options(&importer);
    // The loop left 2 in the facade; the 1 read here comes from the reset in the options'
    // constructor.
    EXPECT_EQ(options.GetAllPages(), 1);
    options.SetAllPages(0);
    EXPECT_EQ(options.GetAllPages(), 0);
}

TEST_F(Facade, FirstTargetPage)
{
    FakeImporter importer(&boss);
    // Made before the loop because the constructor sets the overlay start to 1 and would wipe out
    // the 4 of the last cases.
    CKLVImportDialogOptions options(&importer);
    struct Case {
        int16 mode;
        int32 position;
        uint16 insertPage;
        int16 overlayStart;
        int32 first;
    };
    // When inserting, the result builds on the insert page: 6 + 1 = 7 after the page or at the
    // end, and 6 itself before the page or at the start. An overlay begins at its own start page,
    // 4, and a new document at 1 whatever the other values say.
    for (const Case& c : {Case{IImportFacade::kInsertPages, IImportFacade::kAfterPage, 6, 1, 7},
                          Case{IImportFacade::kInsertPages, IImportFacade::kBeforePage, 6, 1, 6},
                          Case{IImportFacade::kInsertPages, IImportFacade::kAtStart, 6, 1, 6},
                          Case{IImportFacade::kInsertPages, IImportFacade::kAtEnd, 6, 1, 7},
                          Case{IImportFacade::kOverlayPages, IImportFacade::kAfterPage, 6, 4, 4},
                          Case{IImportFacade::kNewDocument, IImportFacade::kAfterPage, 6, 4, 1}}) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " position " << c.position);
        facade->SetImportMode(c.mode);
        facade->SetInsertPosition(&c.position);
        facade->SetInsertPage(&c.insertPage);
        facade->SetOverlayStartPage(c.overlayStart);
        EXPECT_EQ(options.GetFirstTargetPage(), c.first);
    }
}

TEST_F(Facade, ClampPageRange)
{
    using namespace klvtest;
    Builder b;
    Edition e;
    e.pages.resize(4);
    b.editions = {e};
    Bytes file = b.Build();
    // The reader starts at the edition list, whose single edition has four pages.
    InterfacePtr<IPMStream> s = ReaderAt(file, b.Field("editionList"));
    CKLVEdition edition(s, 1);
    ASSERT_TRUE(edition.IsValid());
    ASSERT_EQ(edition.GetPageCount(), 4);
    // Reading the edition has moved the stream, so it returns to the start of the list before the
    // entries are read from the same bytes.
    s->Seek(int64(b.Field("editionList")), kSeekFromStart);
    CPreEditionList entries(s);
    ASSERT_TRUE(entries.IsValid());

    FakeImporter importer(&boss);
    CKLVImportDialogOptions options(&importer);
    struct Case {
        const char* name;
        int16 first, last;
        bool withEdition, withEntry;
        int16 firstAfter, lastAfter;
    };
    // The swap comes before the clamp: 5 to 3 becomes 3 to 5, and the end is then cut to the four
    // pages, giving 3 to 4. With no edition there is no count to cut to, so 9 to 6 just becomes 6
    // to 9.
    for (const Case& c : {Case{"reversed, clamped", 5, 3, true, false, 3, 4},
                          Case{"within the edition", 2, 3, true, false, 2, 3},
                          Case{"the entry's count", 1, 32767, true, true, 1, 4},
                          Case{"without an edition only the swap", 9, 6, false, false, 6, 9}}) {
        SCOPED_TRACE(c.name);
        facade->SetFirstPage(c.first);
        facade->SetLastPage(c.last);
        // The method returns nothing; it rewrites the first and last page held by the facade.
        options.ClampPageRange(c.withEdition ? &edition : nullptr, c.withEntry ? entries.Item(1) : nullptr);
        EXPECT_EQ(facade->GetFirstPage(), c.firstAfter);
        EXPECT_EQ(facade->GetLastPage(), c.lastAfter);
    }
}

TEST_F(Facade, CheckPageRangeThroughTheClassifiedImport)
{
    EXPECT_FALSE(facade->CheckPageRange(P("1-2"))) << "no classified import runs";
    ClassifiedRangeDouble run;
    run.names = {"A1", "A2", "A3", "A4", "B1", "B2", "B3", "B4"};
    // Publishes the address of a local object, so the pointer must be cleared before the test
    // returns. The checks in between are non-fatal, which means the clearing line is reached even
    // when one fails.
    SetCurrentClassifiedPageNames(&run);
    struct Case {
        const char* text;
        bool valid;
        int32 lower, upper;  // the range's bounds afterwards
    };
    // Names turn into positions: A2 is second and B1 fifth, so A2-B1 gives 2 to 5. Text that
    // matches no name is read as page numbers. The reversed B1-A2 is refused with both bounds at
    // 0, while 7-12 is refused but leaves 7 to 8, cut to the issue's page count.
    for (const Case& c : {Case{"A2-B1", true, 2, 5}, Case{"2-4", true, 2, 4}, Case{"B1-A2", false, 0, 0},
                          Case{"B4", true, 8, 8}, Case{"7-12", false, 7, 8}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(facade->CheckPageRange(P(c.text)), c.valid);
        EXPECT_EQ(run.range.LowerBound, c.lower);
        EXPECT_EQ(run.range.UpperBound, c.upper);
    }
    EXPECT_FALSE(facade->CheckPageRange(PMString())) << "an empty text is no range";
    run.hasRange = false;
    // The same text passed above, so the missing range alone causes the refusal.
    EXPECT_FALSE(facade->CheckPageRange(P("2-4")));
    SetCurrentClassifiedPageNames(nullptr);
}

TEST_F(Facade, OptionsArePublishedPerKind)
{
    using Kind = CKLVImportDialogOptions;
    EXPECT_EQ(Kind::Current(Kind::kDisplayAd), nullptr);
    FakeImporter importer(&boss);
    // Allocated by hand because the test needs to destroy the older object while the newer one is
    // still alive.
    auto* first = new CKLVImportDialogOptions(&importer);
    EXPECT_EQ(Kind::Current(Kind::kDisplayAd), first);
    EXPECT_EQ(Kind::Current(Kind::kClassified), nullptr);
    auto* second = new CKLVImportDialogOptions(&importer);
    EXPECT_EQ(Kind::Current(Kind::kDisplayAd), second) << "a new instance replaces the previous";
    // The destructor may clear the published pointer only if it still points to the object being
    // destroyed; otherwise the newer import would lose its options here.
    delete first;
    EXPECT_EQ(Kind::Current(Kind::kDisplayAd), second) << "the older one leaves the newer published";
    delete second;
    EXPECT_EQ(Kind::Current(Kind::kDisplayAd), nullptr);
    {
        CKLVImportDialogOptions classified(static_cast<CNRCFileImporter*>(nullptr));
        EXPECT_EQ(Kind::Current(Kind::kClassified), &classified);
    }
    EXPECT_EQ(Kind::Current(Kind::kClassified), nullptr);
}

TEST_F(Facade, EditionNamesAndFolioListsThroughTheImporter)
{
    FakeImporter importer(&boss);
    importer.names = {"North", "South"};
    // Taken after the importer is made, because its modelList already counts as a live list.
    const int before = gLiveLists;
    {
        CKLVImportDialogOptions options(&importer);
        EXPECT_EQ(options.GetEditionCount(), 2);
        PMString name;
        options.GetEditionName(2, name);
        EXPECT_EQ(name, P("South"));
        CKLVFolioList* one = options.GetEditionFolioList(1);
        ASSERT_NE(one, nullptr);
        EXPECT_TRUE(options.OwnsFolioList());
        // The range keeps a plain pointer to the list. Fetching another edition's list deletes
        // this one, so the range has to be cleared at the same time or it would point to freed
        // memory.
        options.GetPageRange()->SetFolioList(one);
        CKLVFolioList* two = options.GetEditionFolioList(2);
        EXPECT_EQ(gLiveLists, before + 1) << "the previous list of a KLV import is deleted";
        EXPECT_EQ(options.GetPageRange()->GetFolioList(), nullptr) << "the range does not keep the deleted list";
        PMString text;
        two->GetText(1, text);
        EXPECT_EQ(text, P("E2"));
        // Edition 0 yields nothing, yet the list of edition 2 is still deleted, which brings the
        // counter back to its start.
        EXPECT_EQ(options.GetEditionFolioList(0), nullptr) << "no edition: no list";
        EXPECT_EQ(gLiveLists, before);
        // Leaves one owned list in place, so that the destructor has something to delete.
        options.GetEditionFolioList(1);
    }
    EXPECT_EQ(gLiveLists, before) << "the options delete the list they own";
}

TEST_F(Facade, JSONFolioListIsBorrowed)
{
    FakeImporter importer(&boss, 1);
    importer.modelList.Append(CKLVFolio(P("J1"), 1));
    {
        CKLVImportDialogOptions options(&importer);
        EXPECT_EQ(options.GetEditionFolioList(1), &importer.modelList);
        EXPECT_FALSE(options.OwnsFolioList());
        // Both editions share the model's one list, so switching editions must not delete the
        // previous one as it does for a KLV import.
        EXPECT_EQ(options.GetEditionFolioList(2), &importer.modelList);
        options.ClearFolioList();
        EXPECT_EQ(options.GetFolioList(), nullptr);
        // Borrows the list again after the clearing, so the options are destroyed while they hold
        // it.
        options.GetEditionFolioList(1);
    }
    EXPECT_EQ(importer.modelList.GetCount(), 1) << "the model's list outlives the options";
}

// The provider clears the options' list of a JSON import before the importer goes.
constexpr PluginID kTestPlugin{0x0E000000};
constexpr ImplementationID kTestJSONImporterImpl{0x0E000511};
// Starts as true, so the false expected at the end also proves that the importer's destructor ran.
bool gListHeldAtDestruction = true;

// Owns its options, while the options borrow modelList from the importer's base part. The provider
// has to clear that pointer before it lets the importer go.
class ProviderJSONImporter : public FakeImporter {
public:
    explicit ProviderJSONImporter(IPMUnknown* boss) : FakeImporter(boss, 1), fOptions(new CKLVImportDialogOptions(this))
    {
    }
    ~ProviderJSONImporter() override
    {
        // Recorded first, since the options are gone after the next line.
        gListHeldAtDestruction = fOptions->GetFolioList() != nullptr;
        delete fOptions;
    }
    // Fetching the list gives the provider something to clear. The returned 1 turns up as the
    // global error code, which is how the test sees that the list was held.
    int32 Import() override { return fOptions->GetEditionFolioList(1) ? 1 : 0; }

private:
    CKLVImportDialogOptions* fOptions;
};

TEST_F(Facade, ProviderClearsTheJSONFolioList)
{
    using namespace impl_registration;
    auto* om = GetObjectModelInstance();
    om->RegisterImplementation(kTestPlugin, kTestJSONImporterImpl, Create<ProviderJSONImporter>, Destroy,
                               Size<ProviderJSONImporter>, nullptr, nullptr, nullptr);
    // The stand-in takes the JSON importer's class for the test.
    const BossClassDef real = *om->FindClass(plexa::kLMRFileImporterBoss);
    // The definition was copied above, as it is needed to register the real class again at the
    // end.
    om->UnregisterClass(plexa::kLMRFileImporterBoss);
    // Same class ID as the real importer, so the provider creates the test's importer without
    // knowing it. The class offers just the importer interface.
    om->RegisterClass({plexa::kLMRFileImporterBoss, kInvalidClass, "kTestJSONImporterBoss", kTestPlugin,
                       {{plexa::IID_ILMRFILEIMPORTER, kTestJSONImporterImpl}}, {}});
    InterfacePtr<IImportProvider> provider(CreateObject2<IImportProvider>(plexa::kKLVImportProviderBoss));
    ASSERT_TRUE(provider);
    IDFile file("/layouts/export.klvx");
    // An empty JSON object is content enough, because the test's importer never reads the stream.
    InterfacePtr<IPMStream> stream(StreamUtil::CreateMemoryStreamRead({'{', '}'}, &file));
    ASSERT_EQ(provider->CanImportStream(stream), 2);
    UIDRef out;
    provider->ImportStream(nullptr, stream, 0, &out);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), 1) << "the importer held a folio list";
    EXPECT_FALSE(gListHeldAtDestruction);
    // The importer's destructor deleted the options, and that withdrew them.
    EXPECT_EQ(CKLVImportDialogOptions::Current(CKLVImportDialogOptions::kDisplayAd), nullptr);
    om->UnregisterClass(plexa::kLMRFileImporterBoss);
    om->RegisterClass(real);
    // The code is global and still holds 1, which later tests would take for a failure of their
    // own.
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

}  // namespace
