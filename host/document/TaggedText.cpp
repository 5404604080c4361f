/*
 * Recognises tagged text, splits it into plain text and runs of style names, and puts the result
 * into a story. FillStoryFromText asks IsTaggedText first and calls ParseTaggedText only for
 * tagged text; it then turns the style names into styles of the document, adding those it lacks.
 * The run lengths count the paragraph ends, so together they cover the whole text.
 */
#include "host/document/TaggedText.h"

#include "host/document/IText.h"
#include "host/objmodel/HostIDs.h"

namespace host::doc {

namespace {
bool StartsWith(const std::u16string& text, size_t at, const char* prefix, bool ignoreCase)
{
    for (size_t k = 0; prefix[k]; ++k) {
        if (at + k >= text.size()) return false;
        char16_t a = text[at + k], b = char16_t(prefix[k]);
        // Case is folded for ASCII alone, which also keeps the values within what tolower accepts.
        if (ignoreCase && a < 128 && b < 128) {
            a = char16_t(std::tolower(int(a)));
            b = char16_t(std::tolower(int(b)));
        }
        if (a != b) return false;
    }
    return true;
}

// The style named by a paragraph-style tag at at ("<ParaStyle:", "<pstyle:", any case);
// false for another tag.
bool StyleTag(const std::u16string& tag, std::u16string& style)
{
    for (const char* name : {"<ParaStyle:", "<pstyle:"})
        if (StartsWith(tag, 0, name, true)) {
            const size_t n = std::char_traits<char>::length(name);
            // The tag comes with its closing bracket: "<pstyle:Body>" has 13 characters and the
            // prefix 8, leaving the 4 of "Body".
            style = tag.substr(n, tag.size() - n - 1);
            return true;
        }
    return false;
}
}  // namespace

bool IsTaggedText(const std::u16string& text)
{
    return StartsWith(text, 0, "<ASCII-", false) || StartsWith(text, 0, "<ParaStyle:", true) ||
           StartsWith(text, 0, "<pstyle:", true);
}

TaggedParagraphs ParseTaggedText(const std::u16string& text)
{
    TaggedParagraphs out;
    size_t at = 0;
    if (StartsWith(text, 0, "<ASCII-", false)) {
        const size_t end = text.find(u'>');
        // A header that is never closed takes up the whole text.
        at = end == std::u16string::npos ? text.size() : end + 1;
        // The line end after the header belongs to it and would otherwise make an empty first
        // paragraph.
        if (at < text.size() && text[at] == kTextChar_EndOfStory) ++at;
    }
    std::u16string paragraph, style;
    auto endParagraph = [&] {
        paragraph.push_back(kTextChar_EndOfStory);
        const int32 length = int32(paragraph.size());
        out.text += paragraph;
        // Neighbouring paragraphs of one style share a run: x and y in style A, then z in style B,
        // give lengths 4 and 2.
        if (!out.runs.empty() && out.runs.back().style == style)
            out.runs.back().length += length;
        else
            out.runs.push_back({length, style});
        paragraph.clear();
    };
    while (at < text.size()) {
        const char16_t c = text[at];
        if (c == u'<') {
            const size_t close = text.find(u'>', at);
            if (close != std::u16string::npos) {
                std::u16string name;
                // Other tags are dropped. A style stays in force until the next style tag, and
                // because it is read when the paragraph ends, a tag in mid-paragraph applies to
                // the whole paragraph.
                if (StyleTag(text.substr(at, close - at + 1), name)) style = name;
                at = close + 1;
                continue;
            }
        }
        if (c == kTextChar_EndOfStory)
            endParagraph();
        else
            paragraph.push_back(c);
        ++at;
    }
    // The story's final character ends the last paragraph.
    if (!paragraph.empty() || out.text.empty()) endParagraph();
    return out;
}

// The story must already have a run, since the first one supplies the default style; for plain
// text it should be the only one, as just its length is set.
void FillStoryFromText(DocState& st, UID story, const std::u16string& text)
{
    StoryData* s = st.Edit(st.stories, story);
    if (!s) return;
    if (!IsTaggedText(text)) {
        s->text = text + kTextChar_EndOfStory;
        s->runs.front().length = int32(s->text.size());
        return;
    }
    const TaggedParagraphs parsed = ParseTaggedText(text);
    const UID base = s->runs.front().paragraphStyle;
    std::vector<StyleRun> runs;
    for (const TaggedParagraphs::Run& r : parsed.runs) {
        UID style = base;
        if (!r.style.empty()) {
            const PMString name(r.style, PMString::kDontTranslateDuringCall);
            style = kInvalidUID;
            // With several styles of the same name, the last in the list is taken.
            for (UID u : st.Doc()->paragraphStyles)
                if (const StyleData* d = st.paragraphStyles.Get(u); d && d->name == name) style = u;
            if (!style.IsValid()) {
                StyleData made;
                made.name = name;
                made.name.SetTranslatable(kFalse);
                made.basedOn = st.Doc()->paragraphStyles.empty() ? kInvalidUID : st.Doc()->paragraphStyles.front();
                style = st.Add(st.paragraphStyles, kParaStyleBoss, std::move(made));
                // Listed at once, so a later run with the same name finds this style instead of
                // making another.
                st.EditDoc()->paragraphStyles.push_back(style);
            }
        }
        runs.push_back({r.length, style, {}});
    }
    s = st.Edit(st.stories, story);
    s->text = parsed.text;
    s->runs = std::move(runs);
}

}  // namespace host::doc
