// Test program of the host library: the host with its own classes and a session, no plug-ins.
#include <gtest/gtest.h>

#include "host/app/HostApp.h"

namespace {
class HostEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        HostApp::Startup();
        HostApp::StartSession();
    }
    void TearDown() override { HostApp::Shutdown(); }
};
}  // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new HostEnvironment);
    return RUN_ALL_TESTS();
}
