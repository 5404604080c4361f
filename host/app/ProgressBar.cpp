#include "host/app/ProgressBar.h"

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
    if (gCurrent == this) gCurrent = fOuter;
}

void BaseProgressBar::SetPosition(int32 position)
{
    fPosition = position;
    if (Observer()) Observer()(*this);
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

void RangeProgressBar::SetTaskText(const PMString& text, int32 dontTranslate)
{
    PMString shown = text;
    if (dontTranslate != 1) shown.Translate();
    BaseProgressBar::SetTaskText(shown);
}
