// Menu actions: declared in a plug-in's resources, performed through the session's action
// manager by the plug-in's action component.
#include <gtest/gtest.h>


#include <string>
#include <vector>

#include "tests/host/ResourceTestSupport.h"
#include "host/app/Resources.h"
#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "host/ui/Actions.h"
#include "host/ui/Dialogs.h"

namespace {

// The IDs in these constants reappear as hex strings in the resource text below: 0x0E000B01 there
// names the implementation registered here, so both sides have to change together.
constexpr PluginID kActionPlugin{0x0E000B00};
constexpr ImplementationID kComponentImpl{0x0E000B01};

// Action IDs in the order they were performed. SetUp empties it, because the component is
// registered for the whole suite and every test writes to the same vector.
std::vector<uint32> gPerformed;

class TestActionComponent : public CActionComponent {
public:
    using CActionComponent::CActionComponent;
    void DoAction(IActiveContext* context, ActionID actionID, PMPoint, IPMUnknown*) override
    {
        // An ID is noted only if a context arrived with it, so a test that compares gPerformed
        // also proves that the manager passes a context.
        if (context) gPerformed.push_back(actionID.Get());
    }
};

class ActionTest : public ::testing::Test {
protected:
    // Runs once for the suite: an action ID that is declared already makes a file fail, so
    // installing this text before each test would break at the second one.
    static void SetUpTestSuite()
    {
        using namespace impl_registration;
        GetObjectModelInstance()->RegisterImplementation(kActionPlugin, kComponentImpl, Create<TestActionComponent>,
                                                         Destroy, Size<TestActionComponent>, nullptr, nullptr, nullptr);
        // Action 0x0E000B24 names its component by number, and no class here has that number. The
        // file is accepted all the same, and the action fails only when it is performed. A
        // component given by an unknown name is refused at install.
        const std::string text = R"({
          "plugin": {"name": "ActionTest", "id": "0x0E000B00"},
          "classes": [{"name": "kTestActionBoss", "id": "0x0E000B10",
                       "interfaces": [["IID_IACTIONCOMPONENT", "0x0E000B01"]]}],
          "actions": [{"id": "0x0E000B20", "name": "About", "component": "kTestActionBoss"},
                      {"id": "0x0E000B22", "name": "Settings", "component": "kTestActionBoss"},
                      {"id": "0x0E000B24", "name": "Broken", "component": "0x0E000BFF"}]
        })";
        std::string error;
        ASSERT_TRUE(restest::InstallText(text, &error)) << error;
    }
    void SetUp() override { gPerformed.clear(); }
    static bool16 Perform(uint32 id)
    {
        // The action manager is reached through the session; without one the result is kFalse, the
        // same as for a failed action.
        InterfacePtr<IActionManager> actions(GetExecutionContextSession(), UseDefaultIID());
        return actions ? actions->PerformAction(ActionID(id)) : kFalse;
    }
};

TEST_F(ActionTest, TheComponentPerformsItsActions)
{
    EXPECT_TRUE(Perform(0x0E000B22));
    EXPECT_TRUE(Perform(0x0E000B20));
    EXPECT_EQ(gPerformed, (std::vector<uint32>{0x0E000B22, 0x0E000B20}));
    // The definition keeps the ID of the plug-in whose resources declared it.
    const host::ui::ActionDef* about = host::ui::FindAction(0x0E000B20);
    ASSERT_TRUE(about);
    EXPECT_EQ(about->name, "About");
    EXPECT_EQ(about->plugin, kActionPlugin.Get());
}

// An action nobody declares, or one whose component cannot be made, fails and runs nothing.
TEST_F(ActionTest, UnknownActionsFail)
{
    EXPECT_FALSE(Perform(0x0E000B21));
    EXPECT_FALSE(Perform(0x0E000B24));
    EXPECT_TRUE(gPerformed.empty());
}

// A malformed actions section refuses the whole file.
TEST_F(ActionTest, MalformedActionsAreRefused)
{
    const char* bad[] = {
        R"({"id": "0x0E000B30"})",                                   // no component
        R"({"component": "0x0E000B10"})",                            // no id
        R"({"id": "0x0E000B20", "component": "0x0E000B10"})",        // declared already
        R"({"id": "0x0E000B31", "component": "kNoSuchBoss"})",
        R"({"id": "0x0E000B32", "component": "0x0E000B10", "name": 3})",
    };
    for (const char* action : bad) {
        // The class section is well formed and comes before the bad action, so finding no class
        // 0x0E000BF0 afterwards shows that nothing of a refused file is kept.
        const std::string text = std::string(R"({"plugin": {"name": "ActionTest2", "id": "0x0E000B40"},
            "classes": [{"name": "kNeverActionBoss", "id": "0x0E000BF0"}], "actions": [)") + action + "]}";
        std::string error;
        EXPECT_FALSE(restest::InstallText(text, &error)) << action;
        EXPECT_NE(error.find("actions"), std::string::npos) << error;
        EXPECT_EQ(GetObjectModelInstance()->FindClass(ClassID(0x0E000BF0)), nullptr) << action;
    }
    // 0x0E000B30 is the ID from the first bad entry, the one without a component.
    EXPECT_EQ(host::ui::FindAction(0x0E000B30), nullptr);
}

}  // namespace
