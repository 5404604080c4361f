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

PMString ShownTitle(const PMString& title)
{
    PMString t = title;
    t.Translate();
    return t;
}

}  // namespace

namespace host {

void FileChooserAnswers::Push(const IDFile& file) { State().answers.emplace_back(file); }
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
    st.shown.push_back(shown);
    if (st.answers.empty()) {
        IDFile chosen;
        if (!st.answerer || !st.answerer(shown, &chosen) || chosen.IsEmpty()) return false;
        if (file) *file = chosen;
        return true;
    }
    std::optional<IDFile> answer = std::move(st.answers.front());
    st.answers.pop_front();
    if (!answer || answer->IsEmpty()) return false;
    if (file) *file = *answer;
    return true;
}

}  // namespace host

void SDKFileOpenChooser::AddFilter(const PMString& extension, const PMString& description)
{
    fExtensions.push_back(extension);
    fDescriptions.push_back(description);
}

void SDKFileOpenChooser::ShowDialog()
{
    fChosen = kFalse;
    fFile = IDFile();
    host::FileChooserAnswers::Shown shown;
    shown.title = ShownTitle(fTitle);
    shown.allFiles = fAllFiles;
    shown.filterCount = CountFilters();
    if (host::FileChooserAnswers::TakeAnswer(shown, &fFile)) fChosen = kTrue;
}

PMString SDKFileOpenChooser::GetPath() const
{
    return fChosen ? FileUtils::IDFileToPMString(fFile) : PMString();
}

void SDKFolderChooser::ShowDialog()
{
    fChosen = kFalse;
    fFolder = IDFile();
    host::FileChooserAnswers::Shown shown;
    shown.title = ShownTitle(fTitle);
    shown.folder = kTrue;
    if (host::FileChooserAnswers::TakeAnswer(shown, &fFolder)) fChosen = kTrue;
}

PMString SDKFolderChooser::GetPath() const
{
    return fChosen ? FileUtils::IDFileToPMString(fFolder) : PMString();
}
