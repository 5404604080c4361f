/*
 * Holds one notes style in a function-local static; Set destroys the style held before, so
 * pointers obtained earlier from Get must not be used afterwards.
 */
#include "jsonimport/styles/LMRNotesStyle.h"

#include "jsonimport/styles/LMRObjectStyle.h"

namespace {
std::unique_ptr<LMRObjectStyle>& Slot()
{
    static std::unique_ptr<LMRObjectStyle> style;
    return style;
}
}  // namespace

namespace LMRNotesStyle {
LMRObjectStyle* Get() { return Slot().get(); }
void Set(std::unique_ptr<LMRObjectStyle> style) { Slot() = std::move(style); }
void ForgetDocument()
{
    if (Slot()) Slot()->ClearRunTimeFields();
}
}  // namespace LMRNotesStyle
