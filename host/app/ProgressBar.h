#pragma once

// Headless progress bars: they keep their title, range, task text and position, and a cancel
// flag that stands for the user's cancel button. When standard error is a terminal the
// innermost bar draws itself there as one line (title, task, bar, percentage).

#include <functional>
#include <string>

#include "host/base/HostAPI.h"
#include "host/base/Types.h"
#include "host/text/PMString.h"

class HOST_API BaseProgressBar {
public:
    BaseProgressBar(const PMString& title, int32 minValue, int32 maxValue);
    virtual ~BaseProgressBar();
    BaseProgressBar(const BaseProgressBar&) = delete;
    BaseProgressBar& operator=(const BaseProgressBar&) = delete;

    void SetPosition(int32 position);
    int32 GetPosition() const { return fPosition; }
    bool16 WasCancelled() const { return fCancelled ? kTrue : kFalse; }
    void Cancel() { fCancelled = true; }
    void SetTaskText(const PMString& text) { fTaskText = text; }
    const PMString& GetTaskText() const { return fTaskText; }
    const PMString& GetTitle() const { return fTitle; }
    int32 GetMin() const { return fMin; }
    int32 GetMax() const { return fMax; }

    // The innermost open bar, or null.
    static BaseProgressBar* Current();
    // Called after every SetPosition of any bar (tests cancel through it); empty to remove.
    static void SetPositionObserver(std::function<void(BaseProgressBar&)> observer);
    // The one-line display: title, task text, a bar of width cells and the percentage.
    std::string DisplayLine(int32 width = 30) const;

private:
    void Draw();
    int32 fDrawn = -1;  // the percentage last drawn on the terminal
    PMString fTitle;
    int32 fMin, fMax;
    int32 fPosition;
    PMString fTaskText;
    bool fCancelled = false;
    BaseProgressBar* fOuter;
};

class HOST_API RangeProgressBar : public BaseProgressBar {
public:
    // The title is translated; the two flags (cancel button, delayed showing) change nothing here.
    RangeProgressBar(const PMString& title, int32 minValue, int32 maxValue, bool16 allowCancel = kTrue,
                     bool16 delayed = kTrue);
    // dontTranslate 1: the text is shown as given; otherwise it is translated.
    void SetTaskText(const PMString& text, int32 dontTranslate = 0);
};
