// What a scripted KLV import takes from the scripted properties: the preference set by name,
// the properties consumed by every import that read them (a refused one too), and the
// refusals, said through the user-interface bridge and the host's import report and never
// in an alert of the import plug-in's own.
#include <gtest/gtest.h>

#include "host/app/Alerts.h"
#include "host/app/ImportReport.h"
#include "tests/core/ScriptedImportFixture.h"
#include "tests/core/TestBridge.h"

using namespace scriptedimport;

namespace {

class ScriptedKLVImportTest : public ScriptedImportTest {
protected:
    static klvfix::Builder North()
    {
        auto b = FourPages({Ad(1, 1)});
        b.editions[0].name = "North";
        b.records[0].ad.fileName = "/no/such/ad.png";  // an empty frame
        return b;
    }
    static InterfacePtr<IImportReport> Report()
    {
        return InterfacePtr<IImportReport>(GetExecutionContextSession(), IImportReport::kDefaultIID);
    }
    static bool PropertiesAtTheirDefaults()
    {
        return ScriptedImport::GetShowDialog() && !ScriptedImport::GetTargetDocument().IsValid() &&
               ScriptedImport::GetPrefSetName().IsEmpty() && ScriptedImport::GetEditionName().IsEmpty() &&
               ScriptedImport::GetFirstPage().IsEmpty() && ScriptedImport::GetLastPage().IsEmpty() &&
               !ScriptedImport::GetStartOnLeftPage() && !ScriptedImport::GetMatchPageNumbers();
    }
};

// The refusals of a scripted import: what the script set, and the sentence that says why.
struct Refusal {
    const char* what;
    const char* first;
    const char* last;
    const char* reason;  // the alert is the reason and a full stop
};
const Refusal kRefusals[] = {
    {"a folio the edition lacks", "Z9", "",
     "The edition \"North\" has no page \"Z9\"; it has pages from \"1\" to \"4\" (page names are compared exactly, "
     "case included)"},
    {"a first folio after the last", "3", "2",
     "The page range \"3\" to \"2\" is refused: its first page comes after its last in the edition \"North\", which "
     "has pages from \"1\" to \"4\""},
};

TEST_F(ScriptedKLVImportTest, TheSetIsFoundByNameWithoutRegardToCaseElseTheCurrentDisplaySetIsUsed)
{
    IKLVPrefSet* daily = UseSet(true);  // the current display set: ads on the Ads layer
    daily->SetName(PMString("Daily"));
    const int32 weekly = prefs->AddNewPrefSet(IKLVImportPrefs::kDisplayAdSet);
    prefs->GetSet(weekly)->SetName(PMString("Weekly"));
    prefs->GetSet(weekly)->SetUseAdLayer(kFalse);  // ads on the default layer
    struct Case {
        const char* name;
        const char* layer;
    };
    const Case cases[] = {
        {"", "Ads"},
        {"wEEKLY", "Layer 1"},
        {"Nope", "Ads"},  // no set of that name: a copy of the current display set
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedImport::SetPrefSetName(PMString(c.name));
        ASSERT_EQ(Import(North().Build()), 0);
        std::vector<Frame> frames = Frames();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].layer, c.layer);
        EXPECT_TRUE(PropertiesAtTheirDefaults());
        host::CloseAllDocuments();
    }
}

TEST_F(ScriptedKLVImportTest, ARefusedImportConsumesThePropertiesItRead)
{
    UseSet(true);
    std::vector<std::pair<std::string, std::function<std::vector<uint8>()>>> failing;
    for (const Refusal& r : kRefusals)
        failing.push_back({r.what, [r] {
                               ScriptedImport::SetFirstPage(PMString(r.first));
                               ScriptedImport::SetLastPage(PMString(r.last));
                               return North().Build();
                           }});
    failing.push_back({"a file cut in its header", [] {
                           auto bytes = North().Build();
                           klvfix::Truncate(bytes, 100);
                           return bytes;
                       }});
    for (const auto& [what, prepare] : failing) {
        SCOPED_TRACE(what);
        ScriptedImport::SetEditionName(PMString("north"));
        ScriptedImport::SetPrefSetName(PMString("Nope"));
        ScriptedImport::SetStartOnLeftPage(kTrue);
        doc = UIDRef();
        EXPECT_EQ(Import(prepare()), 1);
        EXPECT_FALSE(doc.IsValid());
        EXPECT_TRUE(PropertiesAtTheirDefaults());
        // The next import of the session sees the defaults: the whole edition, odd first page alone.
        ASSERT_EQ(Import(North().Build()), 0);
        EXPECT_EQ(Shape(doc), (std::vector<int32>{1, 2, 1}));
        host::CloseAllDocuments();
    }
}

class ScriptedKLVImportWithBridgeTest : public ScriptedKLVImportTest {
protected:
    void SetUp() override
    {
        testbridge::Install();
        ScriptedKLVImportTest::SetUp();
    }
    void TearDown() override
    {
        ScriptedKLVImportTest::TearDown();
        testbridge::Remove();
    }
};

TEST_F(ScriptedKLVImportWithBridgeTest, RefusalsSayWhyThroughTheBridgeAndTheReportAlone)
{
    UseSet(true);
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.what);
        testbridge::Current() = testbridge::Script();
        Report()->Clear();
        const size_t hostAlerts = host::Alerts::Shown().size();
        ScriptedImport::SetFirstPage(PMString(r.first));
        ScriptedImport::SetLastPage(PMString(r.last));
        EXPECT_EQ(Import(North().Build()), 1);
        EXPECT_EQ(host::Alerts::Shown().size(), hostAlerts) << "no alert of the import plug-in's own";
        ASSERT_EQ(testbridge::Current().alerts.size(), 1u);
        EXPECT_EQ(testbridge::Current().alerts[0], std::string(r.reason) + ".");
        EXPECT_EQ(testbridge::Current().alertKinds[0], 0) << "an error alert";
        EXPECT_EQ(Report()->GetFailure(), r.reason);
    }

    // An edition the file lacks: a warning through the bridge, and the first edition imported.
    testbridge::Current() = testbridge::Script();
    const size_t hostAlerts = host::Alerts::Shown().size();
    ScriptedImport::SetEditionName(PMString("South"));
    ASSERT_EQ(Import(North().Build()), 0);
    EXPECT_EQ(host::Alerts::Shown().size(), hostAlerts);
    ASSERT_EQ(testbridge::Current().alerts.size(), 1u);
    EXPECT_EQ(testbridge::Current().alerts[0],
              "The file has no edition \"South\" (edition names are compared without regard to case); its editions "
              "are \"North\". The first, \"North\", is imported.");
    EXPECT_EQ(testbridge::Current().alertKinds[0], 1) << "a warning";
}

TEST_F(ScriptedKLVImportTest, WithoutTheBridgeARefusalShowsNothingAndStillSaysWhyInTheReport)
{
    UseSet(true);
    for (const Refusal& r : kRefusals) {
        SCOPED_TRACE(r.what);
        Report()->Clear();
        const size_t hostAlerts = host::Alerts::Shown().size();
        ScriptedImport::SetFirstPage(PMString(r.first));
        ScriptedImport::SetLastPage(PMString(r.last));
        EXPECT_EQ(Import(North().Build()), 1);
        EXPECT_EQ(host::Alerts::Shown().size(), hostAlerts);
        EXPECT_EQ(Report()->GetFailure(), r.reason);
    }
}

}  // namespace
