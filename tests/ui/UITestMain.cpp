// Test program of the user-interface plug-in: its sources are linked into the program and
// started from its entry list with its resource definitions; the import plug-in is loaded
// from its library, as the host loads it, so the two meet only through the host.
#include <gtest/gtest.h>

#include "host/app/HostApp.h"
#include "host/app/Resources.h"
#include "host/sdk/PlugIn.h"
#include "tests/ui/UITestSupport.h"

extern "C" PlugIn* GetPlugIn();

namespace {
class UIEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        HostApp::Startup();
        std::string error;
        ASSERT_TRUE(HostApp::LoadPlugin(PLEXA_PLUGIN_DIR "/Plexa.so", &error)) << error;
        ASSERT_TRUE(HostApp::LoadLinkedPlugin(&GetPlugIn, PLEXA_RESOURCES_DIR "/PlexaUI.resources.json", &error))
            << error;
        uitest::RegisterTestImplementations();
        ASSERT_TRUE(Resources::Install(PLEXA_UI_TEST_RESOURCES, nullptr, &error)) << error;
        HostApp::StartSession();
    }
    void TearDown() override { HostApp::Shutdown(); }
};
}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new UIEnvironment);
    return RUN_ALL_TESTS();
}
