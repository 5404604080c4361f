#pragma once

#include "host/sdk/SDKFileOpenChooser.h"

// The host's folder chooser; headless like the file-open chooser, it answers from
// host::FileChooserAnswers (the same queue, in the same order).
class HOST_API SDKFolderChooser {
public:
    SDKFolderChooser() = default;

    void SetTitle(const PMString& title) { fTitle = title; }
    const PMString& GetTitle() const { return fTitle; }

    void ShowDialog();
    bool16 IsChosen() const { return fChosen; }
    IDFile GetIDFile() const { return fFolder; }
    PMString GetPath() const;

private:
    PMString fTitle;
    bool16 fChosen = kFalse;
    IDFile fFolder;
};
