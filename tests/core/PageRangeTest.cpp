/*
 * Checks how CPageRange turns a text such as "2,5,7-9" into a sorted list of page numbers without
 * repeats, and when it calls the text valid. Table covers the parsing; the other tests cover
 * labels, empty and overlong text, and name lookup. A name is looked up in the folio list, or in
 * the classified page names while such an import runs, and is otherwise read as a number. The
 * classified names are a global pointer, so ClassifiedRun sets it for a scope and clears it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>

#include "core/doctools/CKLVFolioList.h"
#include "core/doctools/CPageRange.h"

namespace {

PMString P(const std::string& s) { return PMString(s, PMString::kDontTranslateDuringCall); }

// Page numbers start at 1, so the first text becomes page 1. The order of the texts therefore
// decides which page a name means.
CKLVFolioList Folios(const std::vector<std::string>& texts)
{
    CKLVFolioList list;
    for (size_t i = 0; i < texts.size(); ++i) list.Append(CKLVFolio(P(texts[i]), int32(i + 1)));
    return list;
}

// Both ends are included, and a start beyond the end gives an empty list.
std::vector<int32> Span(int32 from, int32 to)
{
    std::vector<int32> v;
    for (int32 p = from; p <= to; ++p) v.push_back(p);
    return v;
}

// A classified import's page names: found without regard to case.
class ClassifiedNamesDouble : public IClassifiedPageNames {
public:
    explicit ClassifiedNamesDouble(std::vector<std::string> names) : fNames(std::move(names)) {}
    int16 FindPageName(const std::string& name) override
    {
        // Records each question, so a test can tell whether the classified names were consulted at
        // all and not just what came out.
        asked.push_back(name);
        // Gives the position counted from 1, or -1 if no name matches; of equal names the first
        // wins.
        for (size_t i = 0; i < fNames.size(); ++i)
            if (P(fNames[i]).Compare(kFalse, P(name)) == 0) return int16(i + 1);
        return -1;
    }
    int16 GetIssuePageCount() override { return int16(fNames.size()); }
    CPageRange* GetPageRange() override { return &range; }

    CPageRange range;
    std::vector<std::string> asked;

private:
    std::vector<std::string> fNames;
};

// Publishes a classified import's page names for the scope.
struct ClassifiedRun {
    // The global keeps a bare pointer, so the names object must be declared outside the run's
    // scope and outlive it.
    explicit ClassifiedRun(IClassifiedPageNames* names) { SetCurrentClassifiedPageNames(names); }
    ~ClassifiedRun() { SetCurrentClassifiedPageNames(nullptr); }
};

// Without folios no list is set on the range, so names can only be read as numbers. A zero in
// valid does not imply empty pages: "20,3" with bounds 1 to 16 still yields page 3, but the 20
// makes the whole text invalid.
struct Case {
    const char* name;
    std::string text;
    int32 lower, upper;
    std::optional<std::vector<std::string>> folios;
    std::vector<int32> pages;
    uint8 valid;
};

const std::vector<std::string> kA14 = {"A1", "A2", "A3", "A4"};

TEST(PageRange, Table)
{
    const std::vector<Case> cases = {
        // The Part's own cases.
        {"span", "3-8", 1, 16, std::nullopt, Span(3, 8), 1},
        {"backwards span", "8-3", 1, 16, std::nullopt, {}, 0},
        {"pieces", "2,5,7-9", 1, 16, std::nullopt, {2, 5, 7, 8, 9}, 1},
        {"repeats go", "5,2,5", 1, 16, std::nullopt, {2, 5}, 1},
        {"folio names", "A2-A4", 1, 4, kA14, {2, 3, 4}, 1},
        {"page 0 below the bounds", "0-3", 1, 16, std::nullopt, {1, 2, 3}, 0},
        // Scripted ranges: no bounds are set, the pages still come.
        {"scripted span", "3-8", 0, 0, std::nullopt, Span(3, 8), 0},
        {"folio numbers", "2-3", 1, 4, kA14, {2, 3}, 1},
        // Huge spans end at once: at the document's page limit, or at the upper bound.
        {"huge span without bounds", "1-2000000000", 0, 0, std::nullopt, Span(1, kMaxDocumentPages), 0},
        {"huge span with bounds", "1-2000000000", 1, 16, std::nullopt, Span(1, 16), 0},
        {"span beyond the limit", "2000000000-2000000005", 0, 0, std::nullopt, {}, 0},
        {"span past the upper bound", "3-20", 1, 16, std::nullopt, Span(3, 16), 0},
        {"number beyond 32 bits", "99999999999", 1, 16, std::nullopt, {}, 0},
        // Every piece counts for validity, not only the last.
        {"invalid piece first", "20,3", 1, 16, std::nullopt, {3}, 0},
        {"backwards piece first", "8-3,5", 1, 16, std::nullopt, {5}, 0},
        // Names holding hyphens and commas.
        {"names with hyphens", "A-1-A-3", 1, 3, std::vector<std::string>{"A-1", "A-2", "A-3"}, {1, 2, 3}, 1},
        {"single name with a hyphen", "A-2", 1, 3, std::vector<std::string>{"A-1", "A-2", "A-3"}, {2}, 1},
        {"name with a comma", "A,2", 1, 2, std::vector<std::string>{"A,1", "A,2"}, {2}, 1},
        {"names with commas", "A,1-A,2", 1, 2, std::vector<std::string>{"A,1", "A,2"}, {1, 2}, 1},
        // A pair whose right side names nothing falls back to its left side.
        {"right side unknown", "3-X", 1, 16, std::nullopt, {3}, 1},
        // White space and empty pieces.
        {"white space", "  3 - 5 ,\t7 ", 1, 16, std::nullopt, {3, 4, 5, 7}, 1},
        {"only blanks", "   ", 1, 16, std::nullopt, {}, 0},
        {"only a comma", ",", 1, 16, std::nullopt, {}, 0},
        {"trailing comma", "3,", 1, 16, std::nullopt, {3}, 0},
        {"leading hyphen", "-3", 1, 16, std::nullopt, {}, 0},
        {"trailing hyphen", "3-", 1, 16, std::nullopt, {}, 0},
        {"not a number", "3a", 1, 16, std::nullopt, {}, 0},
        {"page 0", "0", 1, 16, std::nullopt, {}, 0},
        {"unknown name", "B1", 1, 4, kA14, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CKLVFolioList folios = Folios(c.folios.value_or(std::vector<std::string>()));
        // Declared after the folio list and so destroyed before it, because the range keeps a
        // pointer to the list it is given.
        CPageRange range;
        range.LowerBound = c.lower;
        range.UpperBound = c.upper;
        if (c.folios) range.SetFolioList(&folios);
        // The bounds and the list must be in place by now, since the text is resolved during this
        // call and the page count is its return value.
        EXPECT_EQ(range.SetText(P(c.text)), int32(c.pages.size()));
        EXPECT_EQ(range.GetPages(), c.pages);
        EXPECT_EQ(range.PageCount, int32(c.pages.size()));
        EXPECT_EQ(range.Valid, c.valid);
    }
}

TEST(PageRange, LabelsArePositions)
{
    CPageRange range;
    range.LowerBound = 1;
    range.UpperBound = 16;
    // The pages sort to 2, 5, 7, 8, 9, so page 7 has the label "3": a label is the place in the
    // range, not the page number.
    range.SetText(P("9,2,5,7-8"));
    int32 position = 0;
    for (int32 page : {2, 5, 7, 8, 9}) {
        PMString label;
        // The answer is false although the label is filled in, so callers cannot use it to tell
        // whether the page was found.
        EXPECT_FALSE(range.GetPageLabel(page, label));
        EXPECT_EQ(label.GetUTF8String(), std::to_string(++position));
        EXPECT_TRUE(range.Contains(page));
    }
    // Starts with some text to show that a page outside the range clears the label instead of
    // leaving the old one.
    PMString none("x");
    EXPECT_FALSE(range.GetPageLabel(3, none));
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_FALSE(range.Contains(3));
    EXPECT_EQ(range.GetFirstPage(), 2);
    EXPECT_EQ(range.GetLastPage(), 9);
    EXPECT_EQ(range.GetMinPage(), 2);
    EXPECT_EQ(range.GetMaxPage(), 9);
}

TEST(PageRange, EmptyRangeAndPageZero)
{
    CPageRange range;
    // An untouched range counts as valid although it has no pages. First and last page then give
    // -1, while the minimum and maximum give 0.
    EXPECT_EQ(range.Valid, 1);
    EXPECT_EQ(range.GetFirstPage(), -1);
    EXPECT_EQ(range.GetLastPage(), -1);
    EXPECT_EQ(range.GetMinPage(), 0);
    EXPECT_EQ(range.GetMaxPage(), 0);
    // A lower bound of 0 puts page 0 within the bounds, so its refusal below cannot come from the
    // bounds check.
    range.LowerBound = 0;
    range.UpperBound = 16;
    range.SetText(P("0-2"));
    EXPECT_FALSE(range.Contains(0)) << "page 0 is never a page, even when asked for";
    EXPECT_TRUE(range.Contains(1));
}

TEST(PageRange, EmptyTextKeepsThePages)
{
    CPageRange range;
    range.LowerBound = 1;
    range.UpperBound = 16;
    range.SetText(P("4-6"));
    // The return value is 0 because the text names no pages, yet the earlier pages, their count
    // and the validity stay. Use PageCount, not this result, to learn what the range holds.
    EXPECT_EQ(range.SetText(PMString()), 0);
    EXPECT_TRUE(range.GetText().IsEmpty());
    EXPECT_EQ(range.GetPages(), Span(4, 6));
    EXPECT_EQ(range.PageCount, 3);
    EXPECT_EQ(range.Valid, 1);
}

TEST(PageRange, TextIsCutTo255Characters)
{
    // 300 characters: "1,1,1,...": the cut text still parses.
    std::string text;
    while (text.size() < 300) text += "1,";
    // Character 255 is a "1", as the digits stand at the odd places, so the cut text does not end
    // in a comma, which would make a difference to its validity. The repeated 1 leaves a single
    // page.
    CPageRange range;
    range.LowerBound = 1;
    range.UpperBound = 16;
    range.SetText(P(text));
    EXPECT_EQ(range.GetText().CharCount(), 255);
    EXPECT_EQ(range.GetPages(), std::vector<int32>{1});
}

TEST(PageRange, ManyLongPiecesStayWithinTheLimit)
{
    // Nineteen pieces make 246 characters, below the cut at 255, so each is parsed in full. Each
    // span stops at the page limit and the repeats are merged, which leaves exactly
    // kMaxDocumentPages pages.
    std::string text = "1-2000000000";
    while (text.size() < 240) text += ",1-2000000000";
    CPageRange range;
    EXPECT_EQ(range.SetText(P(text)), kMaxDocumentPages);
    EXPECT_EQ(range.GetLastPage(), kMaxDocumentPages);
}

TEST(PageRange, LookupsOfNames)
{
    // The folio "7" sits on page 2, so the lookup of "7" shows whether the name or the number is
    // tried first.
    CKLVFolioList folios = Folios({"A1", "7", "A3"});
    CPageRange range;
    EXPECT_EQ(range.PageNumberOf(P("12")), 12) << "without a list a name is its number";
    EXPECT_EQ(range.PageNumberOf(P("A1")), -1);
    range.SetFolioList(&folios);
    range.SetFolioList(nullptr);
    EXPECT_EQ(range.GetFolioList(), &folios) << "a null list keeps the current one";
    EXPECT_EQ(range.PageNumberOf(P("A3")), 3);
    EXPECT_EQ(range.PageNumberOf(P("7")), 2) << "a folio name wins over a number";
    EXPECT_EQ(range.PageNumberOf(P("12")), 12) << "beyond the list, still read as a number";
    int32 out = 99;
    // An unknown name leaves the output as it was, so callers need to give it a meaningful value
    // beforehand.
    range.ResolvePageName(P("A9"), out);
    EXPECT_EQ(out, 99);
    range.ResolvePageName(P("A1"), out);
    EXPECT_EQ(out, 1);
    // Dropping the list is the way to detach it, since SetFolioList ignores null.
    range.DropFolioList(&folios);
    EXPECT_EQ(range.GetFolioList(), nullptr);
}

TEST(PageRange, ClassifiedPageNamesWhileAClassifiedImportRuns)
{
    CKLVFolioList folios = Folios(kA14);
    ClassifiedNamesDouble names({"Front", "B-2", "Sport"});
    CPageRange range;
    range.LowerBound = 1;
    range.UpperBound = 3;
    range.SetFolioList(&folios);
    {
        ClassifiedRun run(&names);
        // Matched without regard to case, these are pages 1 and 3, and the span takes in page 2 as
        // well.
        EXPECT_EQ(range.SetText(P("front-SPORT")), 3);
        EXPECT_EQ(range.Valid, 1);
        EXPECT_EQ(range.SetText(P("B-2")), 1) << "a name with a hyphen";
        EXPECT_EQ(range.GetPages(), std::vector<int32>{2});
        // The folio list is still set and knows both names, so the empty result shows that the
        // classified names replace it during the run.
        EXPECT_EQ(range.SetText(P("A2-A3")), 0) << "the folio list is not asked";
        EXPECT_EQ(range.SetText(P("1-2")), 2) << "numbers still read as numbers";
        EXPECT_FALSE(names.asked.empty());
    }
    // Forgets the questions asked during the run, so that the last check covers only the call made
    // after it.
    names.asked.clear();
    EXPECT_EQ(range.SetText(P("A2-A3")), 2);
    EXPECT_TRUE(names.asked.empty()) << "outside the run the page names are not asked";
}

}  // namespace
