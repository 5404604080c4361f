// The session workspace's own swatches and styles, as plug-ins look them up.
#include <gtest/gtest.h>

#include "host/app/Session.h"
#include "host/app/WorkspaceStyles.h"
#include "host/document/IText.h"

namespace {

using host::WorkspaceStyles::Kind;

TEST(WorkspaceStyles, NamesAreFoundThroughTheWorkspaceInterfaces)
{
    // The lists outlive a single test, so they are reset here and again at the end. The counts
    // below rely on starting from the built-in entries.
    host::WorkspaceStyles::Reset();
    InterfacePtr<IWorkspace> ws(GetExecutionContextSession()->QueryWorkspace());
    InterfacePtr<ISwatchList> swatches(ws, UseDefaultIID());
    InterfacePtr<IStyleGroupManager> paragraphs(ws, UseDefaultIID());
    // Paragraph and object styles share one interface type. The default ID yields the paragraph
    // styles, so the object styles need their own ID.
    InterfacePtr<IStyleGroupManager> objects(ws, host::IID_IOBJECTSTYLEGROUP);
    ASSERT_TRUE(swatches && paragraphs && objects);
    EXPECT_EQ(swatches->GetSwatchCount(), 3);
    // Indexes count from 0, so Black is the last of the three. A missing name gives -1, or an
    // invalid UID.
    EXPECT_EQ(swatches->FindSwatchIndex(PMString("Black", PMString::kDontTranslateDuringCall)), 2);
    EXPECT_EQ(swatches->FindSwatchIndex(PMString("Gold", PMString::kDontTranslateDuringCall)), -1);
    EXPECT_FALSE(swatches->FindSwatchUID(PMString("Gold", PMString::kDontTranslateDuringCall)).IsValid());

    host::WorkspaceStyles::Add(Kind::kParagraphStyles, PMString("Info", PMString::kDontTranslateDuringCall));
    host::WorkspaceStyles::Add(Kind::kParagraphStyles, PMString("Info", PMString::kDontTranslateDuringCall));
    EXPECT_EQ(paragraphs->GetStyleCount(), 2) << "a name is added once";
    EXPECT_EQ(paragraphs->FindByName(PMString("Info", PMString::kDontTranslateDuringCall)), paragraphs->GetNthStyleUID(1));
    EXPECT_EQ(host::WorkspaceStyles::Names(Kind::kParagraphStyles)[0].GetUTF8String(), "[No Paragraph Style]");
    // Adding a paragraph style leaves the object styles with their single entry.
    EXPECT_EQ(objects->GetStyleCount(), 1);
    EXPECT_FALSE(objects->GetNthStyleUID(1).IsValid());
    host::WorkspaceStyles::Reset();
    // The pointer fetched before the reset shows the new count, so it reads the current list.
    EXPECT_EQ(paragraphs->GetStyleCount(), 1);
}

}  // namespace
