// The one name of an ad's artwork: of the remount result, resolvedFilePath and
// exportedFileName, the first that names an existing file, else the first that is not empty.
// The placed file, the path label, the info box and the import log all go by it.
#include "tests/json/LmrImportFixture.h"

#include <fstream>

#include "core/doctools/ImportLog.h"
#include "core/prefs/CKLVFieldInfo.h"
#include "host/app/HostFolders.h"
#include "host/platform/PlatformSettings.h"

using namespace lmrimport;
using lmrfix::With;

namespace {

class LmrArtworkPathTest : public LmrImportTest {
protected:
    void SetUp() override
    {
        LmrImportTest::SetUp();
        CloseImportLog();
        HostFolders::SetLogFolder(folder);
        // The info box prints the resolved path alone.
        while (set->GetFieldCount() > 0) set->RemoveFieldByCode(set->GetFieldAt(0)->Code);
        set->AddField(lmrfix::Code("pFln"), PMString("pFln", PMString::kDontTranslateDuringCall));
        set->GetFieldAt(0)->Enabled = kTrue;
        set->SetGroupInfoBox(kFalse);
    }
    void TearDown() override
    {
        CloseImportLog();
        HostFolders::SetLogFolder("");
        Platform::SetSettings({});
        LmrImportTest::TearDown();
    }
    std::string Log() const
    {
        std::ifstream in(folder + "/QXLogs", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The export with its ad alone on its page and that location.
    static json AdWith(const json& location)
    {
        json e = lmrfix::ValidExport();
        e["pages"][0]["placements"] = json::array({e["pages"][0]["placements"][0]});
        e["manifest"][0]["location"] = location;
        return e;
    }
};

TEST_F(LmrArtworkPathTest, TheFirstNameOfAnExistingFileIsPlacedLabelledAndPrinted)
{
    std::string settingsError;
    PlatformSettings settings;
    ASSERT_TRUE(Platform::ParseSettings(R"({"fileServer": "fs1"})", settings, &settingsError)) << settingsError;
    Platform::SetSettings(settings);
    const std::string existing = PNG("acme.png");
    const std::string other = PNG("other.png");
    struct Case {
        const char* name;
        json location;
        std::string expected;  // the one name
        bool found;
    };
    const Case cases[] = {
        // A remount pair that resolves to nothing, or to a file that does not exist.
        {"afp address", {{"remountURL", "afp://server/ads"}, {"shareRelativePath", "/a.png"},
                         {"resolvedFilePath", existing}, {"exportedFileName", "/Volumes/ads/old.png"}},
         existing, true},
        {"missing share file", {{"remountURL", "smb://server/ads"}, {"shareRelativePath", "/gone.png"},
                                {"resolvedFilePath", existing}, {"exportedFileName", "/Volumes/ads/old.png"}},
         existing, true},
        // The "/Volumes/" fallback that names a file the file server lacks.
        {"volumes fallback", {{"resolvedFilePath", existing}, {"exportedFileName", "/Volumes/ads/old.png"}},
         existing, true},
        // Only the exported name exists.
        {"exported exists", {{"resolvedFilePath", "/no/such.png"}, {"exportedFileName", other}}, other, true},
        {"resolved first", {{"resolvedFilePath", existing}, {"exportedFileName", other}}, existing, true},
        // None exists: the first that is not empty names the missing file.
        {"none exists", {{"remountURL", "smb://server/ads"}, {"shareRelativePath", "/gone.png"},
                         {"resolvedFilePath", "/no/such.png"}, {"exportedFileName", "/Volumes/ads/old.png"}},
         "\\\\server\\ads\\gone.png", false},
        {"none exists, no pair", {{"resolvedFilePath", ""}, {"exportedFileName", "/no/old.png"}}, "/no/old.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseImportLog();
        std::filesystem::remove(folder + "/QXLogs");
        ASSERT_EQ(Import(AdWith(c.location)), 0);
        const std::vector<json> ads = Labelled(Saved(), "VTRName", "Acme Motors");
        ASSERT_EQ(ads.size(), 1u);
        EXPECT_EQ(ads[0]["labels"].value("VTRPath", ""), c.expected);
        if (c.found) {
            ASSERT_TRUE(ads[0].contains("content")) << "the existing file is placed";
            EXPECT_EQ(ads[0]["content"]["file"], c.expected);
            EXPECT_EQ(Log().find("Missing artwork"), std::string::npos) << Log();
        } else {
            EXPECT_FALSE(ads[0].contains("content"));
            EXPECT_NE(Log().find("Missing artwork: Acme Motors: " + c.expected + "\n"), std::string::npos) << Log();
        }
        const std::vector<json> boxes = Labelled(Saved(), "VTRID", "AD1");
        std::vector<json> infoBoxes;
        for (const json& b : boxes)
            if (b["kind"] == "textFrame") infoBoxes.push_back(b);
        ASSERT_EQ(infoBoxes.size(), 1u);
        EXPECT_NE(Text(infoBoxes[0]).find(c.expected), std::string::npos) << Text(infoBoxes[0]);
        host::CloseAllDocuments();
    }
}

}  // namespace
