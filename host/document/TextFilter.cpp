// The tagged-text filter object and the host setting that installs it.
#include "host/document/TextFilter.h"

#include <cstdlib>
#include <cstring>

#include "host/document/DocModel.h"
#include "host/document/TaggedText.h"
#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"

namespace host::doc {
namespace {

// Tells whether the filter's class is registered; SetTextFilterInstalled changes both together.
bool gInstalled = true;

// The story's text becomes the text; false for something that is no story.
bool ReplaceStoryText(const UIDRef& story, const std::u16string& text)
{
    DocState* st = StateOf(story.GetDataBase());
    const StoryData* s = st ? st->stories.Get(story.GetUID()) : nullptr;
    // Checked before the command step begins, so a failure leaves no step open.
    if (!s) return false;
    // Back to an empty story in the style of its first paragraph, then filled.
    StyleRun first = s->runs.empty() ? StyleRun{} : s->runs.front();
    // The emptied story holds one character, its end, and the run must match that length.
    // FillStoryFromText takes its default style from this run.
    first.length = 1;
    st->BeginCommandStep(PMString("Place Text", PMString::kDontTranslateDuringCall));
    StoryData* e = st->Edit(st->stories, story.GetUID());
    e->text = std::u16string(1, kTextChar_EndOfStory);
    e->runs = {first};
    FillStoryFromText(*st, story.GetUID(), text);
    st->EndCommandStep();
    return true;
}

// Line ends (CR LF, LF, CR) as paragraph ends.
std::u16string Paragraphs(const std::u16string& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        // Skips the LF of a pair, so that CR LF does not make an extra empty paragraph.
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        out.push_back(c == u'\n' ? kTextChar_EndOfStory : c);
    }
    return out;
}

class StoryTextFilter : public CPMUnknown<IStoryTextFilter> {
public:
    using CPMUnknown::CPMUnknown;
    // The integer argument is ignored: the text replaces the whole story.
    ErrorCode PutText(const UIDRef& story, int32, const WideString& text) override
    {
        return ReplaceStoryText(story, Paragraphs(text.GetUTF16())) ? kSuccess : kFailure;
    }
};

class TaggedTextFileImport : public CPMUnknown<ITaggedTextFileImport> {
public:
    using CPMUnknown::CPMUnknown;
    ErrorCode ImportFile(const UIDRef& story, int32, const IDFile& file) override
    {
        DocState* st = StateOf(story.GetDataBase());
        std::u16string text;
        // The story is checked before the file is read. ReadTextFile has already dealt with the
        // line ends, so the text does not pass through Paragraphs here.
        if (!st || !st->stories.Get(story.GetUID()) || !ReadTextFile(file.GetPath(), &text)) return kFailure;
        return ReplaceStoryText(story, text) ? kSuccess : kFailure;
    }
};

// Used at startup and again when the filter is switched on later.
void RegisterTextFilterClass(IObjectModel* om)
{
    om->RegisterClass({kTextFilterBoss, kInvalidClass, "kTextFilterBoss", kHostPluginID,
                       {{IID_ISTORYTEXTFILTER, kStoryTextFilterImpl},
                        {IID_ITAGGEDTEXTFILEIMPORT, kTaggedTextFileImportImpl}},
                       {}});
}

}  // namespace

void RegisterTextFilterClasses(IObjectModel* om)
{
    // The implementations are registered even when the setting keeps the class out, so that
    // SetTextFilterInstalled can add the class afterwards.
    RegisterHostImplementation<StoryTextFilter>(om, kStoryTextFilterImpl);
    RegisterHostImplementation<TaggedTextFileImport>(om, kTaggedTextFileImportImpl);
    const char* off = std::getenv("PLEXA_NO_TEXT_FILTER");
    // Unset, empty or "0" leaves the filter installed; another value, such as "1", keeps it out.
    gInstalled = !(off && *off && std::strcmp(off, "0") != 0);
    if (gInstalled) RegisterTextFilterClass(om);
}

}  // namespace host::doc

namespace host {

void SetTextFilterInstalled(bool installed)
{
    // Without this return, a repeated call would register the class twice or unregister one that
    // is not there.
    if (installed == doc::gInstalled) return;
    doc::gInstalled = installed;
    IObjectModel* om = GetObjectModelInstance();
    if (installed)
        doc::RegisterTextFilterClass(om);
    else
        om->UnregisterClass(kTextFilterBoss);
}

bool IsTextFilterInstalled() { return doc::gInstalled; }

}  // namespace host
