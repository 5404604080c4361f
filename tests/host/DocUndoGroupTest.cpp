// Undo groups: every change a document takes while a group is open, by host commands or by
// a plug-in outside them, undoes and redoes as one step.
#include <gtest/gtest.h>

#include "tests/host/DocTestSupport.h"

namespace {

using namespace doctest;

PMString Text(const char* s) { return PMString(s, PMString::kDontTranslateDuringCall); }

class DocUndoGroupTest : public DocTest {};

TEST_F(DocUndoGroupTest, AGroupsChangesUndoAndRedoAsOneStep)
{
    UIDRef doc = NewDocument();
    IDataBase* db = doc.GetDataBase();
    ASSERT_EQ(AppendSpread(doc, 2), kSuccess);
    const UIDRef layer = DefaultLayer(doc);
    const UIDRef early = NewFrame(Pages(doc)[0], layer, PMRect(0, 0, 10, 10));
    // A second document whose first change in the group is a plug-in's, not a command's.
    UIDRef other = NewDocument();
    const UIDRef otherFrame = NewFrame(Pages(other)[0], DefaultLayer(other), PMRect(0, 0, 20, 20));
    // A third that the group leaves alone.
    UIDRef untouched = NewDocument();
    const std::string before = host::DocumentToJSON(db), otherBefore = host::DocumentToJSON(other.GetDataBase());
    const int32 steps = host::UndoCount(db), otherSteps = host::UndoCount(other.GetDataBase()),
                untouchedSteps = host::UndoCount(untouched.GetDataBase());

    host::BeginUndoGroup(Text("Import"));
    host::BeginUndoGroup(Text("Inner"));  // nested: the outer group names the step
    ASSERT_EQ(AppendSpread(doc, 2), kSuccess);  // rows made in the group
    const UIDRef late = NewFrame(Pages(doc)[3], layer, PMRect(5, 5, 50, 50));
    Get<IScriptLabels>(late)->SetLabel(Text("k"), Text("made"));      // a row made in the group
    Get<IScriptLabels>(early)->SetLabel(Text("k"), Text("earlier"));  // a row from before it
    UIDList pages(db);
    for (const UIDRef& p : Pages(doc)) pages.Append(p.GetUID());
    ASSERT_EQ(Process(Make<IMarginsCmdData>(host::kSetMarginsCmdBoss, {10, 20, 30, 40}, pages)), kSuccess);
    Get<IScriptLabels>(early)->SetLabel(Text("k"), Text("again"));
    InsertPagesCmdValues refused;  // refused before it changes anything
    refused.spread = Spreads(doc)[0];
    refused.count = 0;
    EXPECT_NE(Process(Make<IInsertPagesCmdData>(host::kInsertPagesCmdBoss, refused)), kSuccess);
    ASSERT_EQ(DeleteSpreads(doc, 1), kSuccess);
    host::EndUndoGroup();
    Get<IScriptLabels>(otherFrame)->SetLabel(Text("k"), Text("v"));
    ASSERT_EQ(AppendSpread(other, 1), kSuccess);
    ASSERT_EQ(AppendSpread(doc, 1), kSuccess);
    host::EndUndoGroup();

    const std::string after = host::DocumentToJSON(db), otherAfter = host::DocumentToJSON(other.GetDataBase());
    EXPECT_EQ(host::UndoCount(db), steps + 1);
    EXPECT_EQ(host::UndoName(db), Text("Import"));
    EXPECT_EQ(host::UndoCount(other.GetDataBase()), otherSteps + 1);
    EXPECT_EQ(host::UndoCount(untouched.GetDataBase()), untouchedSteps);
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(host::Undo(db));
        EXPECT_EQ(host::DocumentToJSON(db), before);
        ASSERT_TRUE(host::Redo(db));
        EXPECT_EQ(host::DocumentToJSON(db), after);
    }
    ASSERT_TRUE(host::Undo(other.GetDataBase()));
    EXPECT_EQ(host::DocumentToJSON(other.GetDataBase()), otherBefore);
    ASSERT_TRUE(host::Redo(other.GetDataBase()));
    EXPECT_EQ(host::DocumentToJSON(other.GetDataBase()), otherAfter);

    // After the group each command is a step of its own again.
    ASSERT_EQ(AppendSpread(doc, 1), kSuccess);
    EXPECT_EQ(host::UndoName(db), Text("Append Spread"));
    EXPECT_EQ(host::UndoCount(db), steps + 2);
    ASSERT_TRUE(host::Undo(db));
    EXPECT_EQ(host::DocumentToJSON(db), after);
}

}  // namespace
