// The stroke styles of the host's stroke-style utility (on the swatch utility, 0x16108): one
// for each stroke type and one for the default stroke, applied through the graphic-attribute
// utility's stroke-style command.
#include "DocTestSupport.h"
#include "host/document/StrokeTypes.h"

using namespace doctest;

namespace {

class StrokeStyleTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc = NewDocument();
        Utils<IPathUtils> paths;
        line = paths->CreateLineSpline({{10, 10}, {200, 10}}, PageLayer(Pages(doc)[0], DefaultLayer(doc)), 2, kTrue, {});
        ASSERT_TRUE(line.GetUID().IsValid());
    }
    static ErrorCode Run(ICommand* made)
    {
        InterfacePtr<ICommand> cmd(made);
        return cmd ? Process(cmd) : ErrorCode(kFailure);
    }
    UIDRef doc, line;
};

TEST_F(StrokeStyleTest, EachStrokeTypeHasAStyleThatGivesItBack)
{
    Utils<ISwatchUtils> styles;
    Utils<IGraphicAttributeUtils> attributes;
    ASSERT_TRUE(styles && attributes);
    InterfacePtr<IGraphicAttributes> a = Get<IGraphicAttributes>(line);
    const UIDList items(line);
    // The dashed type first, so that each style below changes the line's type.
    ASSERT_EQ(Run(attributes->CreateStrokeTypeCommand(items, ClassID(0x5A2A))), kSuccess);
    for (uint32 type : {0xB007u, 0x5A29u, 0x5A39u, 0xB01Au, 0u, 0x5A2Au}) {
        SCOPED_TRACE(type);
        const UID style = styles->GetStrokeStyleUID(doc.GetDataBase(), ClassID(type));
        ASSERT_TRUE(style.IsValid());
        InterfacePtr<ICommand> cmd(attributes->CreateStrokeStyleCommand(items, style, kTrue));
        ASSERT_TRUE(cmd);
        EXPECT_EQ(Process(cmd), kSuccess);
        EXPECT_EQ(a->GetStrokeType(), ClassID(type));
        EXPECT_EQ(host::UndoName(doc.GetDataBase()).GetUTF8String(), "Set Stroke Style");
    }
    ASSERT_TRUE(host::Undo(doc.GetDataBase()));
    EXPECT_EQ(a->GetStrokeType(), kInvalidClass) << "a step of its own";

    // Styles of types the host lacks, of no document, and UIDs that are no styles.
    EXPECT_FALSE(styles->GetStrokeStyleUID(doc.GetDataBase(), ClassID(0x12345)).IsValid());
    IDataBase elsewhere("no document");
    EXPECT_FALSE(styles->GetStrokeStyleUID(&elsewhere, ClassID(0x5A29)).IsValid());
    EXPECT_FALSE(styles->GetStrokeStyleUID(nullptr, ClassID(0x5A29)).IsValid());
    for (uint32 uid : {0u, 9999u})
        EXPECT_EQ(attributes->CreateStrokeStyleCommand(items, UID(uid), kTrue), nullptr) << uid;
}

}  // namespace
