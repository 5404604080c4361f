// Menu actions: declared in a plug-in's resources, performed through the session's action
// manager by the plug-in's action component.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/app/Resources.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "host/ui/Actions.h"
#include "host/ui/Dialogs.h"

namespace {

constexpr PluginID kActionPlugin{0x0E000700};
constexpr ImplementationID kComponentImpl{0x0E000701};

std::vector<uint32> gPerformed;

class TestActionComponent : public CActionComponent {
public:
    using CActionComponent::CActionComponent;
    void DoAction(IActiveContext* context, ActionID actionID, PMPoint, IPMUnknown*) override
    {
        if (context) gPerformed.push_back(actionID.Get());
    }
};

std::filesystem::path WriteResources(const std::string& text)
{
    const auto path = std::filesystem::temp_directory_path() / ("plexa-actions-" + std::to_string(::getpid()) + ".json");
    std::ofstream(path) << text;
    return path;
}

class ActionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        using namespace impl_registration;
        GetObjectModelInstance()->RegisterImplementation(kActionPlugin, kComponentImpl, Create<TestActionComponent>,
                                                         Destroy, Size<TestActionComponent>, nullptr, nullptr, nullptr);
        const auto path = WriteResources(R"({
          "plugin": {"name": "ActionTest", "id": "0x0E000700"},
          "classes": [{"name": "kTestActionBoss", "id": "0x0E000710",
                       "interfaces": [["IID_IACTIONCOMPONENT", "0x0E000701"]]}],
          "actions": [{"id": "0x0E000720", "name": "About", "component": "kTestActionBoss"},
                      {"id": "0x0E000722", "name": "Settings", "component": "kTestActionBoss"},
                      {"id": "0x0E000724", "name": "Broken", "component": "0x0E0007FF"}]
        })");
        std::string error;
        ASSERT_TRUE(Resources::Install(path.string(), nullptr, &error)) << error;
        std::filesystem::remove(path);
    }
    void SetUp() override { gPerformed.clear(); }
    static bool16 Perform(uint32 id)
    {
        InterfacePtr<IActionManager> actions(GetExecutionContextSession(), UseDefaultIID());
        return actions ? actions->PerformAction(ActionID(id)) : kFalse;
    }
};

TEST_F(ActionTest, TheComponentPerformsItsActions)
{
    EXPECT_TRUE(Perform(0x0E000722));
    EXPECT_TRUE(Perform(0x0E000720));
    EXPECT_EQ(gPerformed, (std::vector<uint32>{0x0E000722, 0x0E000720}));
    const host::ui::ActionDef* about = host::ui::FindAction(0x0E000720);
    ASSERT_TRUE(about);
    EXPECT_EQ(about->name, "About");
    EXPECT_EQ(about->plugin, kActionPlugin.Get());
}

// An action nobody declares, or one whose component cannot be made, fails and runs nothing.
TEST_F(ActionTest, UnknownActionsFail)
{
    EXPECT_FALSE(Perform(0x0E000721));
    EXPECT_FALSE(Perform(0x0E000724));
    EXPECT_TRUE(gPerformed.empty());
}

// A malformed actions section refuses the whole file.
TEST_F(ActionTest, MalformedActionsAreRefused)
{
    const char* bad[] = {
        R"({"id": "0x0E000730"})",                                   // no component
        R"({"component": "0x0E000710"})",                            // no id
        R"({"id": "0x0E000720", "component": "0x0E000710"})",        // declared already
        R"({"id": "0x0E000731", "component": "kNoSuchBoss"})",
        R"({"id": "0x0E000732", "component": "0x0E000710", "name": 3})",
    };
    for (const char* action : bad) {
        const auto path = WriteResources(std::string(R"({"plugin": {"name": "ActionTest2", "id": "0x0E000740"},
            "classes": [{"name": "kNeverActionBoss", "id": "0x0E0007F0"}], "actions": [)") + action + "]}");
        std::string error;
        EXPECT_FALSE(Resources::Install(path.string(), nullptr, &error)) << action;
        EXPECT_NE(error.find("actions"), std::string::npos) << error;
        EXPECT_EQ(GetObjectModelInstance()->FindClass(ClassID(0x0E0007F0)), nullptr) << action;
        std::filesystem::remove(path);
    }
    EXPECT_EQ(host::ui::FindAction(0x0E000730), nullptr);
}

}  // namespace
