/*
 * Exercises the KLV import provider with in-memory streams: which files it accepts, which importer
 * it creates for them and what it hands back. Stub importers registered under the two importer
 * class IDs write what they see into the global gLog and answer with the result a test put there.
 * A direct import follows a CanImportStream call on the same stream, because the kind found by the
 * probe decides the importer. The fixture resets the shared log, error code and command history
 * before a test and restores the real importer classes after it.
 */
#include <gtest/gtest.h>

#include "core/importer/ICKLVFileImporter.h"
#include "core/importer/KLVImportFilter.h"
#include "core/registry/PlexaIDs.h"
#include "host/app/ImportService.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/files/StreamUtil.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "tests/core/StubImporter.h"

namespace {

constexpr PluginID kTestPlugin{0x0E000000};
constexpr ImplementationID kTestKLVImporterImpl{0x0E000501};
constexpr ImplementationID kTestJSONImporterImpl{0x0E000502};

// What the test importers saw and answer.
struct ImporterLog {
    int created = 0;
    int destroyed = 0;
    int imported = 0;
    bool json = false;
    IPMStream* stream = nullptr;
    int32 result = 0;
};
ImporterLog gLog;
// Only the address matters: it gives the result document a non-null database pointer. The object
// is an int, so nothing may call through that pointer.
int gFakeDataBase;

class TestImporter : public StubImporter {
public:
    explicit TestImporter(IPMUnknown* boss) : StubImporter(boss) { ++gLog.created; }
    ~TestImporter() override { ++gLog.destroyed; }
    int32 Import() override
    {
        ++gLog.imported;
        // A virtual call, so this one Import body logs true for TestJSONImporter, which overrides
        // IsLMRImporter to return 1.
        gLog.json = IsLMRImporter() != 0;
        return gLog.result;
    }
    // Hands out a document even when Import answered 1 or 2, so a test can tell that the provider
    // withholds it after a failure.
    void GetResultDocument(UIDRef* out) override
    {
        *out = UIDRef(reinterpret_cast<IDataBase*>(&gFakeDataBase), UID(42));
    }
    void SetStream(IPMStream* s) override { gLog.stream = s; }
};

class TestJSONImporter : public TestImporter {
public:
    using TestImporter::TestImporter;
    int32 IsLMRImporter() override { return 1; }
};

class ImportFilterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLog = ImporterLog();
        provider.reset(CreateObject2<IImportProvider>(plexa::kKLVImportProviderBoss));
        ASSERT_TRUE(provider);
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        CommandHistory::Clear();
        // The real importer classes, put back after each test.
        auto* om = GetObjectModelInstance();
        // The definitions are copied rather than kept by pointer, since the classes are
        // unregistered right after. A class that is not found is skipped and so is not put back
        // later.
        for (ClassID cls : {plexa::kKLVFileImporterBoss, plexa::kLMRFileImporterBoss})
            if (const BossClassDef* def = om->FindClass(cls)) saved.push_back(*def);
        RemoveImporterClasses();
    }
    void TearDown() override
    {
        // The stubs go first, which frees the two IDs before the real definitions are registered
        // under them again.
        RemoveImporterClasses();
        for (const BossClassDef& def : saved) GetObjectModelInstance()->RegisterClass(def);
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    }
    static void RemoveImporterClasses()
    {
        auto* om = GetObjectModelInstance();
        om->UnregisterClass(plexa::kKLVFileImporterBoss);
        om->UnregisterClass(plexa::kLMRFileImporterBoss);
    }
    std::vector<BossClassDef> saved;

    // Test importers under the two importer class IDs the provider creates.
    static void InstallImporters()
    {
        using namespace impl_registration;
        auto* om = GetObjectModelInstance();
        // The classes registered below name these implementations by ID, so both implementations
        // are registered before them.
        om->RegisterImplementation(kTestPlugin, kTestKLVImporterImpl, Create<TestImporter>, Destroy,
                                   Size<TestImporter>, nullptr, nullptr, nullptr);
        om->RegisterImplementation(kTestPlugin, kTestJSONImporterImpl, Create<TestJSONImporter>, Destroy,
                                   Size<TestJSONImporter>, nullptr, nullptr, nullptr);
        om->RegisterClass({plexa::kKLVFileImporterBoss, kInvalidClass, "kTestKLVImporterBoss", kTestPlugin,
                           {{plexa::IID_ICKLVFILEIMPORTER, kTestKLVImporterImpl}}, {}});
        om->RegisterClass({plexa::kLMRFileImporterBoss, kInvalidClass, "kTestJSONImporterBoss", kTestPlugin,
                           {{plexa::IID_ILMRFILEIMPORTER, kTestJSONImporterImpl}}, {}});
    }

    // The path only gives the stream a file name with an extension; the data come from bytes, so
    // nothing has to exist under /layouts.
    static InterfacePtr<IPMStream> FileStream(const char* name, std::vector<uint8> bytes)
    {
        IDFile file(std::string("/layouts/") + name);
        return InterfacePtr<IPMStream>(StreamUtil::CreateMemoryStreamRead(std::move(bytes), &file));
    }

    int32 Probe(const char* name, std::vector<uint8> bytes)
    {
        auto s = FileStream(name, std::move(bytes));
        return provider->CanImportStream(s);
    }

    // The cast is unchecked: it holds only while the provider boss implements IImportProvider with
    // KLVImportFilter.
    bool Binary() const { return static_cast<KLVImportFilter*>(provider.get())->IsBinaryFile() != 0; }

    InterfacePtr<IImportProvider> provider;
};

TEST_F(ImportFilterTest, OffersTwoFormatsAndExtensions)
{
    EXPECT_EQ(provider->CountFormats(), 2);
    EXPECT_EQ(provider->CountExtensions(), 2);
    EXPECT_EQ(provider->CountFileTypes(), 1);
    EXPECT_EQ(provider->GetFileType(5), 0u);
    EXPECT_EQ(provider->GetExtension(0).GetUTF8String(), "klv");
    EXPECT_EQ(provider->GetExtension(1).GetUTF8String(), "klvx");
    // An index past the end gives the last extension, whereas GetFileType above answers 0 for one.
    EXPECT_EQ(provider->GetExtension(7).GetUTF8String(), "klvx");
    EXPECT_FALSE(provider->GetExtension(0).GetTranslatable());
    // Format names come translated from the plug-in's string table.
    EXPECT_EQ(provider->GetFormatName(0).GetUTF8String().rfind("0x15a300", 0), std::string::npos);
    EXPECT_NE(provider->GetFormatName(0), provider->GetFormatName(1));
}

TEST_F(ImportFilterTest, ProbeByExtensionAndLeadingWord)
{
    struct Case {
        const char* name;
        std::vector<uint8> bytes;
        int32 answer;
        // The expected kind follows the extension alone, so a refused .klv still counts as binary.
        bool binary;
    };
    const Case cases[] = {
        {"a.klv", {0x00, 0x40, 0, 0}, 2, true},  // version 64 read little-endian is 0x4000
        {"a.KLV", {0x00, 0x40}, 2, true},
        {"a.Klv", {0x57, 0x00}, 2, true},        // 87
        {"a.klv", {0x56, 0x00}, 0, true},        // 86
        {"a.klv", {0x00, 0x00}, 0, true},
        {"a.klv", {0x00, 0x80}, 0, true},        // negative
        {"a.klv", {0x57}, 0, true},              // too short to hold the word
        {"a.klv", {}, 0, true},
        {"a.klvx", {'{'}, 2, false},
        {"a.KLVX", {}, 2, false},
        {"a.txt", {0x00, 0x40}, 0, false},
        {"klv", {0x00, 0x40}, 0, false},         // no extension at all
    };
    // One provider serves all the rows, so each probe has to overwrite the kind left by the row
    // before.
    for (const Case& c : cases) {
        auto s = FileStream(c.name, c.bytes);
        EXPECT_EQ(provider->CanImportStream(s), c.answer) << c.name << " " << c.bytes.size();
        EXPECT_EQ(Binary(), c.binary) << c.name;
        EXPECT_EQ(s->GetPosition(), 0) << "the probe leaves the stream at offset 0";
        // The rows with one byte or none make a two-byte read run short, and that must not leave
        // an end or failure state behind for the next reader.
        EXPECT_EQ(s->GetStreamState(), kStreamStateGood) << "the probe leaves the stream's state as it was";
    }
}

TEST_F(ImportFilterTest, StreamWithoutFileIsAcceptedAsBinary)
{
    // Sets the kind to non-binary first, so that the true expected below can only come from the
    // second probe.
    EXPECT_EQ(Probe("a.klvx", {}), 2);
    EXPECT_FALSE(Binary());
    // The same two bytes are refused in a.klv, where they read as version 0; without a file name
    // the word does not decide.
    InterfacePtr<IPMStream> bare(StreamUtil::CreateMemoryStreamRead({0x00, 0x00}));
    EXPECT_EQ(provider->CanImportStream(bare), 2);
    EXPECT_TRUE(Binary()) << "routing must not depend on the earlier probe";
}

TEST_F(ImportFilterTest, WritingStreamIsRefused)
{
    // This stream has no file either, which the provider accepts for reading, so it is the writing
    // mode that gets it refused.
    InterfacePtr<IPMStream> w(StreamUtil::CreateMemoryStreamWrite());
    EXPECT_EQ(provider->CanImportStream(w), 0);
}

TEST_F(ImportFilterTest, RoutesToTheImporterOfTheProbedKind)
{
    InstallImporters();
    struct Case {
        const char* name;
        std::vector<uint8> bytes;
        bool json;
    };
    const Case cases[] = {{"a.klv", {0x00, 0x57}, false}, {"a.klvx", {}, true}};
    for (const Case& c : cases) {
        gLog = ImporterLog();
        auto s = FileStream(c.name, c.bytes);
        ASSERT_EQ(provider->CanImportStream(s), 2);
        UIDRef doc;
        provider->ImportStream(nullptr, s, 0, &doc);
        EXPECT_EQ(gLog.created, 1) << c.name;
        EXPECT_EQ(gLog.imported, 1);
        EXPECT_EQ(gLog.json, c.json) << c.name;
        EXPECT_EQ(gLog.stream, s.get()) << "the importer reads the provider's stream";
        // Checked while the provider is still alive, so it must have released the importer before
        // ImportStream returned.
        EXPECT_EQ(gLog.destroyed, 1) << "the importer lives for one import";
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), 0);
        EXPECT_EQ(doc.GetUID(), UID(42));
    }
}

TEST_F(ImportFilterTest, ResultBecomesGlobalErrorAndOnlySuccessHandsOutTheDocument)
{
    InstallImporters();
    // Codes 1 and 2 each differ from what the pass before left in the global error, so a stale
    // value would fail the check.
    for (int32 result : {0, 1, 2}) {
        gLog = ImporterLog();
        gLog.result = result;
        auto s = FileStream("a.klv", {0x00, 0x40});
        ASSERT_EQ(provider->CanImportStream(s), 2);
        UIDRef doc;
        provider->ImportStream(nullptr, s, 0, &doc);
        EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), result);
        EXPECT_EQ(doc.IsValid(), result == 0) << result;
        EXPECT_EQ(gLog.destroyed, 1);
    }
}

TEST_F(ImportFilterTest, MissingImporterClassEndsWithFailure)
{
    // SetUp removed the importer classes and InstallImporters is not called. The probe still
    // answers 2, as it needs only the stream; the failure comes from ImportStream.
    auto s = FileStream("a.klv", {0x00, 0x40});
    ASSERT_EQ(provider->CanImportStream(s), 2);
    UIDRef doc;
    provider->ImportStream(nullptr, s, 0, &doc);
    EXPECT_EQ(ErrorUtils::PMGetGlobalErrorCode(), 1);
    EXPECT_FALSE(doc.IsValid());
    EXPECT_TRUE(CommandHistory::Records().empty()) << "nothing runs without an importer";
}

TEST_F(ImportFilterTest, HostSettingCommandRunsBeforeImportOnlyWithWorkspace)
{
    InstallImporters();
    ISession* session = GetExecutionContextSession();
    ASSERT_NE(session, nullptr);
    // Does not reset gLog, so the import count runs on over both calls and ends at 2.
    auto importOnce = [&] {
        auto s = FileStream("a.klv", {0x00, 0x40});
        provider->CanImportStream(s);
        UIDRef doc;
        provider->ImportStream(nullptr, s, 0, &doc);
    };
    importOnce();
    ASSERT_EQ(CommandHistory::Records().size(), 1u);
    EXPECT_EQ(CommandHistory::Records()[0].commandClass, plexa::kHostImportSettingCmdBoss);

    CommandHistory::Clear();
    // Holds a reference so that the workspace outlives its removal from the session. This local
    // hides the fixture's saved, the class definitions that TearDown restores.
    InterfacePtr<IWorkspace> saved(session->QueryWorkspace());
    session->SetWorkspace(nullptr);
    importOnce();
    // Put back before the checks, because the session is shared with the tests that follow.
    session->SetWorkspace(saved);
    EXPECT_TRUE(CommandHistory::Records().empty());
    EXPECT_EQ(gLog.imported, 2) << "the import runs all the same";
}

TEST_F(ImportFilterTest, HostOpensFilesThroughTheRegisteredProvider)
{
    InstallImporters();
    gLog.result = 2;
    auto s = FileStream("a.klv", {0x00, 0x40});
    UIDRef doc;
    EXPECT_EQ(ImportService::ImportFromStream(s, &doc), 2);
    EXPECT_EQ(gLog.imported, 1);
    // 0x56 0x00 reads as 86, one below the lowest accepted word, so the service finds no taker and
    // the import count stays at 1.
    auto refused = FileStream("a.klv", {0x56, 0x00});
    EXPECT_EQ(ImportService::ImportFromStream(refused, &doc), 1) << "no provider takes it";
    EXPECT_EQ(gLog.imported, 1);
}

}  // namespace
