/*
 * Tracks open progress bars as a chain: a new bar remembers the current one and makes it current
 * again when destroyed, so bars are expected to close innermost first. SetPosition stores the
 * value, redraws the terminal line and then calls the observer, which sees the new position and
 * may cancel the bar.
 */
#include "host/app/ProgressBar.h"

#include <unistd.h>

#include <cstdio>

namespace {
BaseProgressBar* gCurrent = nullptr;
std::function<void(BaseProgressBar&)>& Observer()
{
    static std::function<void(BaseProgressBar&)> observer;
    return observer;
}
PMString Translated(const PMString& text)
{
    PMString out = text;
    out.Translate();
    return out;
}
}  // namespace

BaseProgressBar::BaseProgressBar(const PMString& title, int32 minValue, int32 maxValue)
    : fTitle(title), fMin(minValue), fMax(maxValue), fPosition(minValue), fOuter(gCurrent)
{
    gCurrent = this;
}

BaseProgressBar::~BaseProgressBar()
{
    // fDrawn stays -1 until Draw has written something, so no escape codes go to a standard error
    // that is not a terminal.
    if (fDrawn >= 0) std::fputs("\r\033[K", stderr);  // clears the line it drew
    if (gCurrent == this) gCurrent = fOuter;
}

void BaseProgressBar::SetPosition(int32 position)
{
    fPosition = position;
    Draw();
    if (Observer()) Observer()(*this);
}

std::string BaseProgressBar::DisplayLine(int32 width) const
{
    const double span = double(fMax) - double(fMin);
    // An empty range counts as finished. For the range 0 to 200, position 50 and width 30, done is
    // 0.25, which gives 8 filled cells and 25%.
    double done = span > 0 ? (double(fPosition) - double(fMin)) / span : 1.0;
    done = done < 0 ? 0 : done > 1 ? 1 : done;
    std::string line = fTitle.GetUTF8String();
    const std::string task = fTaskText.GetUTF8String();
    if (!task.empty()) line += ": " + task;
    const int32 cells = int32(done * width + 0.5);
    line += " [" + std::string(size_t(cells), '#') + std::string(size_t(width - cells), ' ') + "] ";
    line += std::to_string(int32(done * 100 + 0.5)) + "%";
    return line;
}

void BaseProgressBar::Draw()
{
    if (gCurrent != this || !isatty(STDERR_FILENO)) return;
    const double span = double(fMax) - double(fMin);
    const int32 percent = span > 0 ? int32((double(fPosition) - double(fMin)) * 100 / span) : 100;
    if (percent == fDrawn) return;
    fDrawn = percent;
    std::fprintf(stderr, "\r\033[K%s", DisplayLine().c_str());
    std::fflush(stderr);
}

BaseProgressBar* BaseProgressBar::Current() { return gCurrent; }

void BaseProgressBar::SetPositionObserver(std::function<void(BaseProgressBar&)> observer)
{
    Observer() = std::move(observer);
}

RangeProgressBar::RangeProgressBar(const PMString& title, int32 minValue, int32 maxValue, bool16, bool16)
    : BaseProgressBar(Translated(title), minValue, maxValue)
{
}

// Hides the base method, which is not virtual: a call through a BaseProgressBar reference shows
// the text untranslated.
void RangeProgressBar::SetTaskText(const PMString& text, int32 dontTranslate)
{
    PMString shown = text;
    if (dontTranslate != 1) shown.Translate();
    BaseProgressBar::SetTaskText(shown);
}
