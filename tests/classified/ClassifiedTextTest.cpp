// Text of classified items: the tagged-text files, text slices of a shared file and text of
// the item's own, in the frames' stories with their paragraph styles.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "classified/placement/TaggedTextFile.h"
#include "core/doctools/ImportLog.h"
#include "host/app/HostFolders.h"
#include "host/commands/CmdUtils.h"
#include "host/document/Documents.h"
#include "host/document/TextFilter.h"
#include "tests/classified/ClassifiedImportSupport.h"

using namespace classifiedimport;

namespace {

// Works on plain strings, so it needs neither a document nor the import fixture. A ParaStyle tag
// counts even at the very start of the text, a pstyle tag only after it: "x<pstyle:A>y" gains a
// header and "<pstyle:A>x" stays as it is. Where text follows a header, one CR separates them,
// whether the input had none, one or a CR and LF.
TEST(TaggedTextContentTest, HeaderRules)
{
    const struct {
        const char* what;
        std::string in, out;
    } cases[] = {
        {"a leading ParaStyle tag gets the header", "<ParaStyle:A>x", "<ASCII-MAC>\r<ParaStyle:A>x"},
        {"a pstyle tag after the start gets it", "x<pstyle:A>y", "<ASCII-MAC>\rx<pstyle:A>y"},
        {"a text beginning with CR gets no second CR", "\r<pstyle:A>y", "<ASCII-MAC>\r<pstyle:A>y"},
        {"only a pstyle tag at the start: no header", "<pstyle:A>x", "<pstyle:A>x"},
        {"a letter straight after the header gets a CR", "<ASCII-WIN>x", "<ASCII-WIN>\rx"},
        {"a Mac header loses every LF", "<ASCII-MAC>\r\nA\r\nB", "<ASCII-MAC>\rA\rB"},
        {"leading line ends go", "\r\n<ASCII-WIN>\rA", "<ASCII-WIN>\rA"},
        {"a header at the very end is not looked past", "ab<ASCII-MAC>", "ab<ASCII-MAC>"},
        {"plain text loses a leading CR", "\rplain", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(TaggedTextContent(c.in), c.out) << c.what;
}

class ClassifiedTextTest : public ClassifiedImportTest {
protected:
    // The steps change state of the whole process, the environment and the log folder, which
    // TearDown must put back. The log is closed before its folder changes, so that the import
    // opens a new one in the test's folder.
    void SetUp() override
    {
        ClassifiedImportTest::SetUp();
        UseClassifiedSet()->SetUseAdLayer(kTrue);
        // The import's temporary files go into a folder of the test's own.
        tmp = TempFolder("nrc-tmp");
        const char* old = std::getenv("TMPDIR");
        // Copies the value, because the pointer from getenv may no longer hold once setenv has
        // run.
        savedTmp = old ? old : "";
        // Tells a variable that was not set from one that was set to an empty text; savedTmp is
        // empty in both cases.
        hadTmp = old != nullptr;
        ::setenv("TMPDIR", tmp.c_str(), 1);
        CloseImportLog();
        HostFolders::SetLogFolder(TempFolder("nrc-log"));
    }
    void TearDown() override
    {
        CloseImportLog();
        HostFolders::SetLogFolder("");
        // A variable that did not exist is removed again and not left behind as an empty one.
        if (hadTmp)
            ::setenv("TMPDIR", savedTmp.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        ClassifiedImportTest::TearDown();
    }
    std::string tmp, savedTmp;
    bool hadTmp = false;
};

TEST_F(ClassifiedTextTest, SlicesAndInlineTextBecomeStoriesWithStyles)
{
    const std::string shared = TempFolder("nrc-text") + "/liners.txt";
    const std::string a = "<ParaStyle:Head>TUTOR\r<ParaStyle:Body>Evenings.";
    // The first text is 47 bytes long and the second 28, so the file has 75. It is written in
    // binary mode to keep these offsets exact, and the writer's own block closes it before the
    // import reads it.
    const std::string b = "<ParaStyle:Body>Bike, 56 cm.";
    { std::ofstream(shared, std::ios::binary) << a << b; }
    auto slice = [&](int page, const char* name, int32_t offset, int32_t size) {
        return Item(page, name, 30, 40, 150, 140,
                    {Field::Text(Tag("iFln"), shared), Field::Long(Tag("pPSO"), offset), Field::Long(Tag("pPSS"), size)});
    };
    // "Past the end" starts at 47 and asks for 29 bytes, one more than are left, so it gets 28.
    // "After the end" starts at 78, beyond the 75 bytes, and "Negative" before the first byte;
    // both still get a frame, with an empty story. Sofa carries its text in its own record and
    // reads no file.
    nrcfix::File f = Issue(2, {{nrcfix::kLAd,
                                {slice(1, "Tutor", 0, int32_t(a.size())), slice(1, "Bike", int32_t(a.size()), int32_t(b.size())),
                                 slice(2, "Past the end", int32_t(a.size()), int32_t(b.size()) + 1),
                                 slice(2, "After the end", int32_t(a.size() + b.size()) + 3, 10),
                                 slice(2, "Negative", -5, 10),
                                 Item(2, "Sofa", 30, 200, 150, 300,
                                      {Field::Text(Tag("pPSd"), "<ASCII-MAC>\r\n<ParaStyle:Head>SOFA\r\n<ParaStyle:Body>Green.")})}}});
    ASSERT_EQ(ImportNRC(f), 0);
    struct Expect {
        const char* name;
        std::string text;
        std::vector<std::string> styles;  // of each paragraph
    } expected[] = {
        {"Tutor", "TUTOR\rEvenings.\r", {"Head", "Body"}},
        {"Bike", "Bike, 56 cm.\r", {"Body"}},
        {"Past the end", "Bike, 56 cm.\r", {"Body"}},  // the bytes the file holds
        {"After the end", "\r", {}},
        {"Negative", "\r", {}},
        {"Sofa", "SOFA\rGreen.\r", {"Head", "Body"}},
    };
    for (const Expect& e : expected) {
        auto frames = Named(e.name);
        ASSERT_EQ(frames.size(), 1u) << e.name;
        EXPECT_TRUE(frames[0].isText) << e.name;
        EXPECT_EQ(Story(frames[0].ref), e.text) << e.name;
        InterfacePtr<ITextModel> text = Get<ITextModel>(StoryOf(frames[0].ref));
        // Walks the story by paragraph starts. In "TUTOR\rEvenings.\r" the CR found at 5 puts the
        // next paragraph at 6. Each expected text needs a CR for every style listed, or the search
        // would fail.
        int32 at = 0;
        for (const std::string& style : e.styles) {
            const UID uid = text->GetParagraphStyleAt(at);
            InterfacePtr<IStyleInfo> s = Get<IStyleInfo>(UIDRef(doc.GetDataBase(), uid));
            ASSERT_TRUE(s) << e.name;
            EXPECT_EQ(s->GetName().GetUTF8String(), style) << e.name;
            at = int32(e.text.find('\r', size_t(at))) + 1;
        }
    }
    // The folder is the test's own, set through TMPDIR, so a file with this prefix can only have
    // been left by this import.
    for (const auto& entry : std::filesystem::directory_iterator(tmp))
        EXPECT_NE(entry.path().filename().string().rfind("plexa-text-", 0), 0u) << "left behind: " << entry.path();
    // The import log says which slices were short.
    std::ifstream in(HostFolders::GetLogFolder("Plexa").GetPath() + "/QXLogs", std::ios::binary);
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The messages are put together from the lengths of the two texts, so changing the sample
    // texts does not break them. Reading the log in binary mode keeps its line ends as written.
    const std::string size = std::to_string(a.size() + b.size());
    for (const std::string& line :
         {"The text slice of \"Past the end\" (offset " + std::to_string(a.size()) + ", " +
              std::to_string(b.size() + 1) + " bytes) runs past the end of " + shared + " (" + size +
              " bytes): its first " + std::to_string(b.size()) + " bytes are placed.\n",
          "The text slice of \"After the end\" (offset " + std::to_string(a.size() + b.size() + 3) +
              ", 10 bytes) starts outside " + shared + " (" + size + " bytes): nothing is placed.\n",
          "The text slice of \"Negative\" (offset -5, 10 bytes) starts outside " + shared + " (" + size +
              " bytes): nothing is placed.\n"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\nin the log:\n" << log;
    EXPECT_EQ(log.find("\"Bike\""), std::string::npos) << "a whole slice is not said";
}

}  // namespace

// The set's text filter: the optional tagged-text filter when the set names it and the host can
// make it, else the host's own file import; the text arrives with its styles either way.
TEST_F(ClassifiedTextTest, TextThroughTheTaggedTextFilterWhenTheSetNamesIt)
{
    PMString tagwell("0x15a300kTagwell");
    tagwell.Translate();
    const struct {
        const char* what;
        PMString filter;
        bool installed;
        size_t fileImports;  // commands of the host's file import
    } cases[] = {
        {"the filter", tagwell, true, 0},
        {"the filter, which the host cannot make", tagwell, false, 1},
        {"no filter", PMString("0x15a300kFilterNone"), true, 1},
    };
    IKLVPrefSet* set = UseClassifiedSet("Text");
    const nrcfix::File f = Issue(1, {{nrcfix::kLAd,
                                      {Item(1, "Sofa", 30, 200, 150, 300,
                                            {Field::Text(Tag("pPSd"), "<ParaStyle:Head>SOFA\r<ParaStyle:Body>Green.")})}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        set->SetTextFilter(c.filter);
        host::SetTextFilterInstalled(c.installed);
        // Clears the commands of the pass before, which would otherwise be added to this count.
        CommandHistory::Clear();
        ASSERT_EQ(ImportNRC(f), 0);
        size_t imports = 0;
        // The comparison adds 1 for each file import and 0 for any other command.
        for (const CommandRecord& r : CommandHistory::Records()) imports += r.commandClass == host::kImportFileCmdBoss;
        EXPECT_EQ(imports, c.fileImports);
        ASSERT_EQ(Named("Sofa").size(), 1u);
        EXPECT_EQ(Story(Named("Sofa")[0].ref), "SOFA\rGreen.\r");
        InterfacePtr<ITextModel> text = Get<ITextModel>(StoryOf(Named("Sofa")[0].ref));
        InterfacePtr<IStyleInfo> head = Get<IStyleInfo>(UIDRef(doc.GetDataBase(), text->GetParagraphStyleAt(0)));
        ASSERT_TRUE(head);
        EXPECT_EQ(head->GetName().GetUTF8String(), "Head");
        // Without closing the document, the next pass would start with this one's Sofa still open.
        host::CloseAllDocuments();
    }
    // The switch belongs to the host and not to a document, so it is set back for the tests that
    // run afterwards.
    host::SetTextFilterInstalled(true);
}
