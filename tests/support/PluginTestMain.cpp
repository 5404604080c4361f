// Test program of the import plug-in: its sources are linked into the program and the
// host starts it from its entry list, with its resource definitions, as it would a library.
#include <gtest/gtest.h>

#include "host/app/HostApp.h"
#include "host/sdk/PlugIn.h"

extern "C" PlugIn* GetPlugIn();

namespace {
class PluginEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        HostApp::Startup();
        std::string error;
        ASSERT_TRUE(HostApp::LoadLinkedPlugin(&GetPlugIn, PLEXA_RESOURCES_DIR "/Plexa.resources.json", &error))
            << error;
        HostApp::StartSession();
    }
    void TearDown() override { HostApp::Shutdown(); }
};
}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new PluginEnvironment);
    return RUN_ALL_TESTS();
}
