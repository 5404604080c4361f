/*
 * Answers file and folder choosers from one shared state, without any window. Each ShowDialog
 * fills a Shown record; Show translates its title and hands it to TakeAnswer, which logs it and
 * picks the answer. Queued answers go first and the answerer is asked only when the queue is
 * empty, so an answer must be pushed before the dialog that needs it.
 */
#include "host/sdk/SDKFileOpenChooser.h"

#include <deque>
#include <optional>

#include "host/files/FileUtils.h"
#include "host/sdk/SDKFolderChooser.h"

namespace {

struct ChooserState {
    std::deque<std::optional<IDFile>> answers;  // nullopt: cancel
    std::vector<host::FileChooserAnswers::Shown> shown;
    host::FileChooserAnswers::Answerer answerer;
};

ChooserState& State()
{
    static ChooserState state;
    return state;
}

// Shows a chooser with its title translated; it is answered at once.
bool16 Show(host::FileChooserAnswers::Shown shown, const PMString& title, IDFile* file)
{
    shown.title = title;
    // Translates the copy in the record, so the log holds the displayed text while the chooser's
    // own title stays as it was set.
    shown.title.Translate();
    *file = IDFile();
    return host::FileChooserAnswers::TakeAnswer(shown, file) ? kTrue : kFalse;
}

}  // namespace

namespace host {

void FileChooserAnswers::Push(const IDFile& file) { State().answers.emplace_back(file); }
// A queued cancel uses up one turn, so the answerer isn't asked for that chooser as it would be
// with an empty queue.
void FileChooserAnswers::PushCancel() { State().answers.emplace_back(std::nullopt); }

void FileChooserAnswers::SetAnswerer(Answerer answerer) { State().answerer = std::move(answerer); }

void FileChooserAnswers::Clear()
{
    State().answerer = nullptr;
    State().answers.clear();
    State().shown.clear();
}

int32 FileChooserAnswers::Pending() { return int32(State().answers.size()); }

std::vector<FileChooserAnswers::Shown> FileChooserAnswers::ShownChoosers() { return State().shown; }

std::vector<PMString> FileChooserAnswers::ShownTitles()
{
    std::vector<PMString> titles;
    for (const auto& s : State().shown) titles.push_back(s.title);
    return titles;
}

bool FileChooserAnswers::TakeAnswer(const Shown& shown, IDFile* file)
{
    ChooserState& st = State();
    // Logged before the answer is known, so cancelled choosers are recorded too.
    st.shown.push_back(shown);
    std::optional<IDFile> answer;
    if (st.answers.empty()) {
        IDFile chosen;
        if (st.answerer && st.answerer(shown, &chosen)) answer = chosen;
    } else {
        answer = std::move(st.answers.front());
        st.answers.pop_front();
    }
    // An empty file counts as a cancel, and *file is then left untouched; Show has already emptied
    // it.
    if (!answer || answer->IsEmpty()) return false;
    if (file) *file = *answer;
    return true;
}

}  // namespace host

void SDKFileOpenChooser::AddFilter(const PMString& extension, const PMString& description)
{
    // Both lists grow together, so an extension and its description share an index.
    fExtensions.push_back(extension);
    fDescriptions.push_back(description);
}

void SDKFileOpenChooser::ShowDialog()
{
    host::FileChooserAnswers::Shown shown;
    shown.allFiles = fAllFiles;
    shown.filterCount = CountFilters();
    fChosen = Show(shown, fTitle, &fFile);
}

PMString SDKFileOpenChooser::GetPath() const
{
    return fChosen ? FileUtils::IDFileToPMString(fFile) : PMString();
}

void SDKFolderChooser::ShowDialog()
{
    host::FileChooserAnswers::Shown shown;
    shown.folder = kTrue;
    fChosen = Show(shown, fTitle, &fFolder);
}

PMString SDKFolderChooser::GetPath() const
{
    return fChosen ? FileUtils::IDFileToPMString(fFolder) : PMString();
}
