#pragma once

#include <functional>
#include <vector>

#include "host/base/HostAPI.h"
#include "host/files/IDFile.h"
#include "host/text/PMString.h"

// The host's file-open chooser as plug-ins use it: set a title and filters, show it, then
// ask whether a file was chosen. The stand-in host is headless: ShowDialog takes the next
// answer of host::FileChooserAnswers instead of asking anyone.
class HOST_API SDKFileOpenChooser {
public:
    SDKFileOpenChooser() = default;

    // Shown as the chooser's title; a translatable title is translated when it is shown.
    void SetTitle(const PMString& title) { fTitle = title; }
    const PMString& GetTitle() const { return fTitle; }
    // A filter of one extension (without the dot) and its description, or every file.
    void AddFilter(const PMString& extension, const PMString& description);
    void AddAllFiles() { fAllFiles = kTrue; }
    bool16 AcceptsAllFiles() const { return fAllFiles; }
    int32 CountFilters() const { return int32(fExtensions.size()); }

    // Shows the chooser and waits for the answer. Each call starts afresh.
    void ShowDialog();
    bool16 IsChosen() const { return fChosen; }
    // The chosen file; empty when none was chosen.
    IDFile GetIDFile() const { return fFile; }
    PMString GetPath() const;

private:
    PMString fTitle;
    std::vector<PMString> fExtensions;
    std::vector<PMString> fDescriptions;
    bool16 fAllFiles = kFalse;
    bool16 fChosen = kFalse;
    IDFile fFile;
};

namespace host {

// The answers of the headless host's file and folder choosers: each ShowDialog takes the
// next one, in the order they were pushed, else asks the answerer. A pushed cancel, a pushed
// empty file and an empty queue without an answerer answer "cancelled". Tests and the
// command-line host fill it; host thread only.
class HOST_API FileChooserAnswers {
public:
    struct Shown {
        PMString title;           // as shown (translated when it was translatable)
        bool16 folder = kFalse;   // a folder chooser
        bool16 allFiles = kFalse; // a file chooser that accepted every file
        int32 filterCount = 0;    // its filters besides "all files"
    };

    // Answers a chooser when nothing is queued: true with the file, false for "cancelled".
    using Answerer = std::function<bool(const Shown& shown, IDFile* file)>;

    static void Push(const IDFile& file);
    static void PushCancel();
    static void SetAnswerer(Answerer answerer);
    // Forgets the pending answers, the answerer and the record of shown choosers.
    static void Clear();
    static int32 Pending();

    // The choosers shown since the last Clear, oldest first.
    static std::vector<Shown> ShownChoosers();
    static std::vector<PMString> ShownTitles();

    // Records a chooser and takes its answer: true with the file, or false for "cancelled".
    static bool TakeAnswer(const Shown& shown, IDFile* file);
};

}  // namespace host
