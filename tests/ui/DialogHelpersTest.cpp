// The dialog helpers on the small test dialog: drop-down selection, list-box rows, and the
// document, alignment and paragraph-style lists.
#include <gtest/gtest.h>

#include "host/document/Documents.h"
#include "tests/host/DocTestSupport.h"
#include "tests/ui/UITestSupport.h"
#include "ui/dialogs/DialogHelpers.h"
#include "ui/registry/PlexaUIIDs.h"

namespace {

using namespace plexaui;

// Runs the dialog helper functions against the widgets of a small modeless dialog and reads the
// results back through the host's view of it. The helpers take the dialog's panel and find their
// widgets by ID, so the dialog is opened before the panel is fetched. The fill functions read a
// check box or the open documents at the time of the call, so each test sets those up first and
// fills again after a change. Closing the dialog and all documents at the end keeps one test's
// documents out of the next one's lists.
class DialogHelpersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog = InterfacePtr<IDialog>(uitest::MakeDialog(uitest::kTestDialog));
        ASSERT_TRUE(dialog);
        dialog->Open();  // modeless: stays open
        panel = InterfacePtr<IPanelControlData>(dialog->GetDialogPanel(), UseDefaultIID());
    }
    void TearDown() override
    {
        if (dialog) dialog->Close();
        host::CloseAllDocuments();
    }
    std::vector<PMString> Rows(WidgetID list) const { return host::DialogView(dialog).Items(list); }
    int32 Selected(WidgetID list) const { return host::DialogView(dialog).Selected(list); }
    // Changes only the box. The tests call the matching fill function afterwards to bring the list
    // up to date.
    void SetBox(WidgetID box, bool on)
    {
        InterfacePtr<ITriStateControlData> t(panel->FindWidget(box), UseDefaultIID());
        t->SetState(on ? ITriStateControlData::kSelected : ITriStateControlData::kUnselected);
    }
    IControlView* ListBox() const { return panel->FindWidget(uitest::kRows); }
    // The search starts at the row's own view, because each row holds widgets with the same IDs.
    // The row has to exist; a row without the text widget reads as an empty string.
    PMString RowText(int32 row, WidgetID w) const
    {
        InterfacePtr<IListControlData> rows(ListBox(), UseDefaultIID());
        InterfacePtr<ITextControlData> t(host::ui::FindWidget(rows->GetRow(row), w), UseDefaultIID());
        return t ? t->GetString() : PMString();
    }
    InterfacePtr<IDialog> dialog;
    InterfacePtr<IPanelControlData> panel;
};

TEST_F(DialogHelpersTest, DropDownSelectionByIndexAndByText)
{
    SelectListIndex(uitest::kColours, panel, 2, kTrue);
    EXPECT_EQ(GetSelectedListIndex(uitest::kColours, panel), 2);
    SelectListIndex(uitest::kColours, panel, -1, kTrue);  // negative: nothing changes
    EXPECT_EQ(GetSelectedListIndex(uitest::kColours, panel), 2);
    SelectListString(uitest::kColours, panel, PMString("green", PMString::kDontTranslateDuringCall), kTrue);
    EXPECT_EQ(GetSelectedListIndex(uitest::kColours, panel), 1);
    // Starts with text in it, so a helper that left the output untouched would be noticed.
    PMString out("left over");
    GetSelectedListString(uitest::kColours, panel, out);
    EXPECT_EQ(out, PMString("green"));
    // A text that is not in the list selects row 0; the earlier selection, row 1, is not kept.
    SelectListString(uitest::kColours, panel, PMString("purple", PMString::kDontTranslateDuringCall), kTrue);
    EXPECT_EQ(GetSelectedListIndex(uitest::kColours, panel), 0);
    // A missing drop-down reads as row 0; one without a selection as -1 and an empty text.
    EXPECT_EQ(GetSelectedListIndex(WidgetID(0x0E0005FF), panel), 0);
    EXPECT_EQ(GetSelectedListIndex(uitest::kDocuments, panel), -1);
    // The output still holds "green" from above and has to be emptied by the call.
    GetSelectedListString(uitest::kDocuments, panel, out);
    EXPECT_TRUE(out.IsEmpty());
}

TEST_F(DialogHelpersTest, ListBoxRowsAreAddedAtTheirPositionAndRemovedOnlyInside)
{
    const PMString a("A", PMString::kDontTranslateDuringCall), b("B", PMString::kDontTranslateDuringCall);
    const PMString c("C", PMString::kDontTranslateDuringCall), kind("KLV", PMString::kDontTranslateDuringCall);
    AddListBoxRow(ListBox(), a, kind, uitest::kRowA, uitest::kRowB, -2);
    AddListBoxRow(ListBox(), b, kind, uitest::kRowA, uitest::kRowB, -2);
    // Position 0 puts the new row ahead of the others, so the order becomes C, A, B.
    AddListBoxRow(ListBox(), c, kind, uitest::kRowA, uitest::kRowB, 0);
    InterfacePtr<IListControlData> rows(ListBox(), UseDefaultIID());
    ASSERT_EQ(rows->Length(), 3);
    EXPECT_EQ(RowText(0, uitest::kRowA), c);
    EXPECT_EQ(RowText(2, uitest::kRowA), b);  // -2 appended after the last row
    EXPECT_EQ(RowText(2, uitest::kRowB), kind);
    RemoveListBoxRow(ListBox(), 3);  // the number of rows: nothing
    RemoveListBoxRow(ListBox(), -1);
    EXPECT_EQ(rows->Length(), 3);
    // Takes C away, and A moves up from row 1 to row 0.
    RemoveListBoxRow(ListBox(), 0);
    EXPECT_EQ(rows->Length(), 2);
    EXPECT_EQ(RowText(0, uitest::kRowA), a);
}

TEST_F(DialogHelpersTest, TheDocumentListShowsTheFirstTenOpenDocuments)
{
    std::vector<PMString> names;
    // Twelve documents are two more than the list shows. Their names are kept in the order of
    // creation, which is also the order expected in the rows.
    for (int i = 0; i < 12; ++i) {
        const UIDRef doc = doctest::NewDocument();
        ASSERT_TRUE(doc.IsValid());
        names.push_back(doctest::Get<IDocument>(doc)->GetName());
    }
    FillOpenDocumentList(uitest::kDocuments, panel);
    const auto rows = Rows(uitest::kDocuments);
    ASSERT_EQ(rows.size(), 10u);
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], names[i]);
    // Filling selects no document.
    EXPECT_EQ(Selected(uitest::kDocuments), -1);
}

TEST_F(DialogHelpersTest, AlignmentListsAreFilledOnlyWhileTheirBoxIsOn)
{
    const struct {
        void (*fill)(IPanelControlData*);
        WidgetID box, list;
        const char* first;
        std::vector<std::string> shown;
    } cases[] = {{FillHorzAlignList, kHorzAlignCheckWidgetID, kHorzAlignListWidgetID, "0x15a300LEFT",
                  {"Left", "Center", "Right"}},
                 {FillVertAlignList, kVertAlignCheckWidgetID, kVertAlignListWidgetID, "0x15a300kImportTop",
                  {"Top", "Center", "Bottom"}}};
    for (const auto& c : cases) {
        SetBox(c.box, true);
        c.fill(panel);
        EXPECT_EQ(Rows(c.list).size(), 3u);
        EXPECT_EQ(Selected(c.list), 0);
        PMString first;
        GetSelectedListString(c.list, panel, first);
        EXPECT_EQ(first, PMString(c.first));
        std::vector<std::string> shown;  // each row shows its key's translation
        for (const PMString& row : Rows(c.list)) shown.push_back(row.GetUTF8String());
        EXPECT_EQ(shown, c.shown);
        // Filling again with the box off removes the three rows and the selection; it does not
        // leave the old rows standing.
        SetBox(c.box, false);
        c.fill(panel);
        EXPECT_TRUE(Rows(c.list).empty());
        EXPECT_EQ(Selected(c.list), -1);
    }
}

TEST_F(DialogHelpersTest, TheStyleListLeavesOutTheRootStyle)
{
    SetBox(kParaStyleCheckWidgetID, true);
    const UIDRef doc = doctest::NewDocument();
    ASSERT_TRUE(doc.IsValid());
    FillParagraphStyleList(panel);  // only the root style
    EXPECT_TRUE(Rows(kParaStyleListWidgetID).empty());
    EXPECT_EQ(Selected(kParaStyleListWidgetID), -1);

    // Paragraph styles belong to the document's own workspace, so the commands that make them are
    // aimed there.
    const UIDRef ws = doctest::Get<IDocument>(doc)->GetDocWorkSpace();
    for (const char* name : {"Body", "Head"}) {
        NewParaStyleCmdValues v;
        v.workspace = ws;
        v.name = PMString(name, PMString::kDontTranslateDuringCall);
        InterfacePtr<ICommand> cmd = doctest::Make<INewParaStyleCmdData>(host::kNewParaStyleCmdBoss, v);
        ASSERT_EQ(doctest::Process(cmd), kSuccess);
    }
    // The list is filled again after the styles were made. With at least one style to show, row 0
    // is selected, while the list holding only the root style had no selection.
    FillParagraphStyleList(panel);
    EXPECT_EQ(Rows(kParaStyleListWidgetID), (std::vector<PMString>{PMString("Body"), PMString("Head")}));
    EXPECT_EQ(Selected(kParaStyleListWidgetID), 0);
    SetBox(kParaStyleCheckWidgetID, false);
    FillParagraphStyleList(panel);
    EXPECT_TRUE(Rows(kParaStyleListWidgetID).empty());
}

TEST_F(DialogHelpersTest, OpenPluginDialogAnswersOneForAMissingResource)
{
    // No answer is queued here, because a missing resource opens no dialog. The result is true for
    // this failure, while a dialog that opened and was cancelled gives false.
    EXPECT_EQ(OpenPluginDialog(RsrcID(4999), kPlexaUIPluginID, 1, kTrue), kTrue);
    host::DialogDriver::Push([](host::DialogView& d) { d.Press(host::kCancelButton_WidgetID); });
    EXPECT_EQ(OpenPluginDialog(uitest::kTestDialog, kPlexaUIPluginID, 1, kTrue), kFalse);
    // The set-up and tear-down here leave the driver alone, so its record of the dialog is cleared
    // by hand.
    host::DialogDriver::Clear();
}

}  // namespace
