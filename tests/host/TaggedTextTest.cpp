// Tagged text in the host's text import, and the exclusive temporary files.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "host/document/TaggedText.h"
#include "host/files/TempFiles.h"

using namespace host::doc;

namespace {

// Widens byte by byte, so it is right for ASCII text alone; a character of several bytes would
// become several wrong units.
std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }

TEST(TaggedTextTest, HeaderAndTagsGoParagraphStylesStay)
{
    struct Case {
        const char* what;
        std::string in;
        std::string text;
        // A run counts UTF-16 units, with the \r that closes each paragraph: "SOFA\r" is 5 and "As
        // new.\r" is 8. Neighbouring paragraphs of one style share a run, so "One\r" and "Two\r"
        // give 4 + 4 = 8. The lengths add up to the length of the text.
        std::vector<std::pair<int32, std::string>> runs;
    } cases[] = {
        {"header, two styles", "<ASCII-MAC>\r<ParaStyle:Head>SOFA\r<ParaStyle:Body>As new.", "SOFA\rAs new.\r",
         {{5, "Head"}, {8, "Body"}}},
        {"short tags, one style for two paragraphs", "<pstyle:Liner>One\r<pstyle:Liner>Two", "One\rTwo\r",
         {{8, "Liner"}}},
        {"other tags are dropped", "<ASCII-WIN>\r<ParaStyle:A>bold <cTypeface:Bold>here<cTypeface:>", "bold here\r",
         {{10, "A"}}},
        {"a '<' without '>' stays", "<ParaStyle:A>3 < 4", "3 < 4\r", {{6, "A"}}},
        {"text before the first tag takes the default style", "<ASCII-MAC>\rplain\r<ParaStyle:A>styled",
         "plain\rstyled\r", {{6, ""}, {7, "A"}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(IsTaggedText(U(c.in))) << c.what;
        const TaggedParagraphs p = ParseTaggedText(U(c.in));
        EXPECT_EQ(p.text, U(c.text)) << c.what;
        // Stops the test on a mismatch, because the loop below indexes p.runs up to the expected
        // count.
        ASSERT_EQ(p.runs.size(), c.runs.size()) << c.what;
        for (size_t i = 0; i < c.runs.size(); ++i) {
            EXPECT_EQ(p.runs[i].length, c.runs[i].first) << c.what;
            EXPECT_EQ(p.runs[i].style, U(c.runs[i].second)) << c.what;
        }
    }
    // A bracketed word inside plain text does not make it tagged text.
    EXPECT_FALSE(IsTaggedText(U("Plain <b> text")));
}

TEST(TempFilesTest, UniqueExclusiveOwnFilesThatAreRemoved)
{
    IDFile a, b;
    ASSERT_TRUE(TempFiles::CreateUnique("plexa-test-", ".txt", a));
    ASSERT_TRUE(TempFiles::CreateUnique("plexa-test-", ".txt", b));
    EXPECT_NE(a.GetPath(), b.GetPath());
    struct stat st {};
    ASSERT_EQ(::stat(a.GetPath().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "only its owner reads it";
    EXPECT_TRUE(TempFiles::WriteAll(a, "text"));
    // A file that became a link is never written through.
    namespace fs = std::filesystem;
    // The victim shares the unique stem of b, so its name clashes with no other run of the test.
    const fs::path victim = fs::path(b.GetPath()).replace_extension(".victim");
    { std::ofstream(victim) << "keep"; }
    fs::remove(b.GetPath());
    // The path of b now leads to an existing file; a write that followed the link would replace
    // "keep".
    fs::create_symlink(victim, b.GetPath());
    EXPECT_FALSE(TempFiles::WriteAll(b, "overwritten"));
    std::ifstream in(victim);
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
    EXPECT_TRUE(TempFiles::Remove(a));
    // The path of b is still the link here; its target is deleted separately at the end.
    EXPECT_TRUE(TempFiles::Remove(b));
    EXPECT_FALSE(fs::exists(a.GetPath()));
    fs::remove(victim);
}

// An interrupted host removes the temporary files still there, and only those.
TEST(TempFilesTest, RemoveAllTakesTheFilesNotYetRemoved)
{
    IDFile a, b;
    ASSERT_TRUE(TempFiles::CreateUnique("plexa-test-", ".txt", a));
    ASSERT_TRUE(TempFiles::CreateUnique("plexa-test-", ".txt", b));
    ASSERT_TRUE(TempFiles::Remove(a));
    // Only b counts, since a is gone already. The exact number also needs earlier tests in this
    // process to have removed their own temporary files.
    EXPECT_EQ(TempFiles::RemoveAll(), 1);
    EXPECT_FALSE(std::filesystem::exists(b.GetPath()));
    EXPECT_EQ(TempFiles::RemoveAll(), 0);
}

}  // namespace
