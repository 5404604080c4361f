// The tagged-text filter object: text and tagged-text files into a story, undo, and the host
// setting that runs without it.
#include "DocTestSupport.h"
#include "host/document/TextFilter.h"
#include "host/objmodel/ObjectModel.h"

using namespace doctest;

namespace {

// Gives each test a new document with one text frame, and the story of that frame as the target
// for text.
class TextFilterTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        doc = NewDocument();
        frame = NewFrame(Pages(doc)[0], DefaultLayer(doc), PMRect(10, 10, 200, 100), kTextFrameShape);
        story = StoryOf(frame);
    }
    void TearDown() override
    {
        // The setting outlives a single test, so it is put back here even when a test stops at a
        // failed assertion while the filter is off.
        host::SetTextFilterInstalled(true);
        DocTest::TearDown();
    }
    // The paragraph-style name of each run of the story, with its length.
    std::vector<std::pair<std::string, int32>> Runs()
    {
        // Walks the story one character at a time and lengthens the last run while the name stays
        // the same. "Flats" and its return under Head give {"Head", 6}. A style that comes back
        // after another one starts a new run.
        std::vector<std::pair<std::string, int32>> out;
        InterfacePtr<ITextModel> model = Get<ITextModel>(story);
        for (int32 k = 0; k < model->TotalLength(); ++k) {
            InterfacePtr<IStyleInfo> style = Get<IStyleInfo>({doc.GetDataBase(), model->GetParagraphStyleAt(k)});
            // A style that cannot be resolved shows up as "?" in the comparison instead of a null
            // call.
            const std::string name = style ? style->GetName().GetUTF8String() : "?";
            if (out.empty() || out.back().first != name)
                out.push_back({name, 1});
            else
                ++out.back().second;
        }
        return out;
    }
    UIDRef doc, frame, story;
};

TEST_F(TextFilterTest, PutsTextIntoAStoryAsTheTextImportReadsIt)
{
    InterfacePtr<IStoryTextFilter> filter(CreateObject2<IStoryTextFilter>(host::kTextFilterBoss));
    ASSERT_TRUE(filter);
    // Existing text, so that the first case shows PutText replacing the story's content rather
    // than adding to it.
    ASSERT_EQ(InsertText(story, 0, "old text"), kSuccess);
    struct Case {
        const char* text;
        std::u16string stored;
        std::vector<std::pair<std::string, int32>> runs;
    };
    // Line feeds become returns and the story ends with one. The plain text counts 6 + 12 = 18
    // characters in one run; in the tagged text, Body covers "Two rooms" and the untagged
    // "Garden", 10 + 7 = 17.
    const Case cases[] = {
        {"Plain\nsecond line", u"Plain\rsecond line\r", {{"[No Paragraph Style]", 18}}},
        {"<ASCII-WIN>\n<ParaStyle:Head>Flats\n<ParaStyle:Body>Two rooms\nGarden", u"Flats\rTwo rooms\rGarden\r",
         {{"Head", 6}, {"Body", 17}}},
    };
    // Both cases go into the same story in turn, which the undo check after the loop depends on.
    for (const Case& c : cases) {
        ASSERT_EQ(filter->PutText(story, 0x80E2, WideString(c.text)), kSuccess) << c.text;
        EXPECT_EQ(StoryText(story), c.stored) << c.text;
        EXPECT_EQ(Runs(), c.runs) << c.text;
    }
    // Each text is one undo step; undoing the last brings the plain text back.
    EXPECT_EQ(host::UndoName(doc.GetDataBase()).GetUTF8String(), "Place Text");
    // One undo takes back the whole tagged text, styles and content together, and uncovers the
    // first case's result.
    ASSERT_TRUE(host::Undo(doc.GetDataBase()));
    EXPECT_EQ(StoryText(story), u"Plain\rsecond line\r");
    // The target must be the story itself: the frame that shows it is refused, and so is a null
    // reference.
    EXPECT_EQ(filter->PutText(frame, 0x80E2, WideString("x")), kFailure) << "a frame is no story";
    EXPECT_EQ(filter->PutText(UIDRef(), 0x80E2, WideString("x")), kFailure);
}

TEST_F(TextFilterTest, ImportsATaggedTextFileIntoAStory)
{
    // The same boss class that serves IStoryTextFilter also provides the file import.
    InterfacePtr<ITaggedTextFileImport> import(CreateObject2<ITaggedTextFileImport>(host::kTextFilterBoss));
    ASSERT_TRUE(import);
    const std::string dir = TempFolder("filter");
    // Each CR LF pair counts as one paragraph end, and the last one adds no empty paragraph: 14 +
    // 9 = 23 characters, all in Liner.
    WriteFile(dir + "/liner.txt", "<ASCII-MAC>\r\n<pstyle:Liner>Bike for sale\r\nCall 555\r\n");
    ASSERT_EQ(import->ImportFile(story, 2, IDFile(dir + "/liner.txt")), kSuccess);
    EXPECT_EQ(StoryText(story), u"Bike for sale\rCall 555\r");
    EXPECT_EQ(Runs(), (std::vector<std::pair<std::string, int32>>{{"Liner", 23}}));
    EXPECT_EQ(import->ImportFile(story, 2, IDFile(dir + "/missing.txt")), kFailure);
    EXPECT_EQ(import->ImportFile(story, 2, IDFile(dir)), kFailure) << "a folder";
    // Neither failed import has touched the text of the successful one.
    EXPECT_EQ(StoryText(story), u"Bike for sale\rCall 555\r");
}

TEST_F(TextFilterTest, TheHostCanRunWithoutTheFilter)
{
    // Class 0x1C9 and the display command's data interface 0x1C9 live side by side.
    InterfacePtr<IPMUnknown> display(
        CreateObject2<IPMUnknown>(host::kDisplayPerformanceCmdBoss, host::IID_IDISPLAYPERFORMANCECMDDATA));
    EXPECT_TRUE(display);
    EXPECT_TRUE(host::IsTextFilterInstalled());
    // With the setting off, creating the boss yields null for both of its interfaces, so callers
    // must check the pointer.
    host::SetTextFilterInstalled(false);
    EXPECT_FALSE(host::IsTextFilterInstalled());
    for (PMIID iid : {host::IID_ISTORYTEXTFILTER, host::IID_ITAGGEDTEXTFILEIMPORT}) {
        InterfacePtr<IPMUnknown> none(CreateObject2<IPMUnknown>(host::kTextFilterBoss, iid));
        EXPECT_FALSE(none) << std::hex << iid.Get();
    }
    // Turning the setting on again takes effect at once, and the filter can be created in the same
    // session.
    host::SetTextFilterInstalled(true);
    InterfacePtr<IStoryTextFilter> again(CreateObject2<IStoryTextFilter>(host::kTextFilterBoss));
    EXPECT_TRUE(again);
}

}  // namespace
