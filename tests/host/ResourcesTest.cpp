/*
 * Writes small resource files to the temporary folder and installs them, then looks in the object
 * model and the string tables for the result. One test checks that a good file registers its
 * classes and strings, the other that a bad file reports an error and leaves its class
 * unregistered. The object model is shared by the tests, so the fixture takes out the classes it
 * added.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/app/Resources.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/ObjectModel.h"
#include "host/text/StringTables.h"

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    std::string Write(const std::string& text)
    {
        namespace fs = std::filesystem;
        // The process id keeps parallel runs apart and the counter keeps the files of one test
        // apart.
        fs::path p = fs::temp_directory_path() / ("plexa-res-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(fCount++) + ".json");
        std::ofstream(p) << text;
        fFiles.push_back(p.string());
        return p.string();
    }
    void TearDown() override
    {
        for (const auto& f : fFiles) std::filesystem::remove(f);
        // Class 0x0E000301 must be gone again, because the malformed-file test expects FindClass
        // to return null for it.
        for (uint32 c : {0x0E000301u, 0x0E000302u}) GetObjectModelInstance()->UnregisterClass(ClassID(c));
    }
    std::vector<std::string> fFiles;
    int fCount = 0;
};

TEST_F(ResourcesTest, InstallsClassesByNameAndNumberWithStrings)
{
    // The child comes before its parent and names it by "kParentBoss", so the name has to resolve
    // to a class declared later in the file.
    std::string path = Write(R"({
      "plugin": {"name": "Test", "id": "0x0E000000"},
      "classes": [
        {"name": "kChildBoss", "id": "0x0E000302", "parent": "kParentBoss",
         "interfaces": [["IID_ISTRINGDATA", "kStringDataImpl"]]},
        {"name": "kParentBoss", "id": "0x0E000301", "interfaces": [["0x0E0000AA", "kIntDataImpl"]]}
      ],
      "strings": {"en_US": {"0x0e0000Hello": "Hello"}}
    })");
    PluginResources res;
    std::string error;
    ASSERT_TRUE(Resources::Install(path, &res, &error)) << error;
    EXPECT_EQ(res.name, "Test");
    EXPECT_EQ(res.id, PluginID(0x0E000000));
    IObjectModel* om = GetObjectModelInstance();
    ASSERT_NE(om->FindClass(ClassID(0x0E000302)), nullptr);
    EXPECT_EQ(om->FindClass(ClassID(0x0E000302))->parent, ClassID(0x0E000301));
    // Interface 0x0E0000AA is declared on the parent only, so getting it from the child shows
    // inheritance at work.
    InterfacePtr<IIntData> inherited(static_cast<IIntData*>(om->CreateObject(ClassID(0x0E000302), PMIID(0x0E0000AA))));
    EXPECT_TRUE(inherited);
    ASSERT_NE(StringTables::Instance().Lookup("0x0e0000Hello"), nullptr);
}

TEST_F(ResourcesTest, MalformedFilesInstallNothing)
{
    // In order: no JSON, no "plugin", an unknown interface name, an interface entry without its
    // implementation, and an id that is not a number.
    const char* bad[] = {
        "not json",
        R"({"classes": []})",
        R"({"plugin": {"name": "T", "id": "0x0E000000"},
            "classes": [{"name": "kParentBoss", "id": "0x0E000301", "interfaces": [["IID_NOPE", "kIntDataImpl"]]}]})",
        R"({"plugin": {"name": "T", "id": "0x0E000000"},
            "classes": [{"name": "kParentBoss", "id": "0x0E000301", "interfaces": [["0x1"]]}]})",
        R"({"plugin": {"name": "T", "id": "0xZZ"}})",
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(Resources::Install(Write(text), nullptr, &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(GetObjectModelInstance()->FindClass(ClassID(0x0E000301)), nullptr) << text;
    }
    std::string error;
    EXPECT_FALSE(Resources::Install("/nonexistent/x.json", nullptr, &error));
}

}  // namespace
