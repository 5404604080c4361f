// Text-frame settings: the vertical justification and text inset commands and the frame's
// option flags.
#include <algorithm>
#include <array>

#include "host/commands/ErrorUtils.h"
#include "host/commands/ICommand.h"
#include "host/document/DocModel.h"
#include "host/document/ITextFramePrefs.h"
#include "host/document/TextLayout.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"

namespace host::doc {
namespace {

// Keeps no data of its own: each call looks up the item behind this interface again, so an answer
// reflects the document as it stands at that moment.
class TextFramePrefs : public CPMUnknown<ITextFramePrefs> {
public:
    using CPMUnknown::CPMUnknown;
    bool16 SetOption(int32 option, bool16 on) override
    {
        UID uid;
        DocState* st = StateOf(this, &uid);
        const ItemData* i = st ? st->items.Get(uid) : nullptr;
        // The option is range-checked before it is used as a shift count, and an item of another
        // kind is refused before anything is touched.
        if (!i || i->kind != kTextFrameItem || option < 0 || option >= kOptionCount) return kFalse;
        const uint32 bit = 1u << option;
        // Both sides are reduced to true or false, so any non-zero argument counts as on. Setting
        // a flag to the value it already has skips PreDirty and Edit but still returns kTrue.
        if (((i->textFrameFlags & bit) != 0) != (on != 0)) {
            PreDirty();
            ItemData* e = st->Edit(st->items, uid);
            // Only the chosen bit changes: with flags 0101, option 1 on gives 0111, and option 2
            // off gives 0001.
            e->textFrameFlags = on ? (e->textFrameFlags | bit) : (e->textFrameFlags & ~bit);
        }
        return kTrue;
    }
    bool16 GetOption(int32 option) const override
    {
        const ItemData* i = I();
        // The shift binds tighter than the mask, so the option's bit is brought down to bit 0 and
        // tested there.
        return i && option >= 0 && option < kOptionCount && (i->textFrameFlags >> option & 1u);
    }
    int32 GetVerticalJustification() const override { return I() ? I()->verticalJustification : 0; }
    // Measures the story's whole text against this one frame; other frames the story may run
    // through play no part.
    bool16 TextFits() const override
    {
        UID uid;
        DocState* st = StateOf(this, &uid);
        const ItemData* i = I();
        // A story found here implies that I() returned an item, which in turn needs a document
        // state, so st can be dereferenced below without another check.
        const StoryData* story = i ? st->stories.Get(i->story) : nullptr;
        if (!story) return kFalse;
        // The story's final character is dropped before measuring, so a story holding nothing else
        // counts as empty and fits whatever the frame's size.
        const std::u16string text =
            story->text.empty() ? std::u16string() : story->text.substr(0, story->text.size() - 1);
        if (text.empty()) return kTrue;
        PMReal size = 8;
        // Only the first run decides the size for the whole text. A size of 0 or less, or above
        // 1296, is ignored like a missing one and leaves 8 in place.
        if (!story->runs.empty())
            if (const AttrValue* v = PointSize(*st, story->runs.front()); v && v->number > 0 && v->number <= 1296)
                size = v->number;
        // Insets are stored as top, left, bottom, right, so indexes 1 and 3 narrow the width while
        // 0 and 2 reduce the height. A frame 200 wide with 6 at left and right leaves 188.
        const PMReal width = i->bounds.Right() - i->bounds.Left() - i->textInsets[1] - i->textInsets[3];
        const PMReal height = i->bounds.Bottom() - i->bounds.Top() - i->textInsets[0] - i->textInsets[2];
        return LayOutText(text, size, width, height).overset ? kFalse : kTrue;
    }
    int32 GetTextInsetSetting() const override { return I() ? I()->textInsetSetting : 0; }
    void GetTextInsets(PMReal& top, PMReal& left, PMReal& bottom, PMReal& right) const override
    {
        const ItemData* i = I();
        top = i ? i->textInsets[0] : 0;
        left = i ? i->textInsets[1] : 0;
        bottom = i ? i->textInsets[2] : 0;
        right = i ? i->textInsets[3] : 0;
    }

private:
    // The run's point size: its own, else its paragraph style's or of the styles that one is based on.
    static const AttrValue* PointSize(const DocState& st, const StyleRun& run)
    {
        // A size set on the run itself wins over its styles. Otherwise the nearest style in the
        // based-on chain that sets one decides: if the paragraph style has none and its parent
        // says 12, the result is 12.
        if (auto it = run.attributes.find(kTextAttrPointSizeBoss); it != run.attributes.end()) return &it->second;
        UID u = run.paragraphStyle;
        // The limit of 64 styles ends the walk even if styles are based on each other in a loop;
        // the result is then null, as when the chain simply runs out.
        for (int depth = 0; depth < 64; ++depth) {
            const StyleData* style = st.paragraphStyles.Get(u);
            if (!style) break;
            if (auto it = style->attributes.find(kTextAttrPointSizeBoss); it != style->attributes.end())
                return &it->second;
            u = style->basedOn;
        }
        return nullptr;
    }
    // The common filter of the getters: null for anything but a text frame, which they turn into 0
    // or false.
    const ItemData* I() const
    {
        UID uid;
        DocState* st = StateOf(this, &uid);
        const ItemData* i = st ? st->items.Get(uid) : nullptr;
        return i && i->kind == kTextFrameItem ? i : nullptr;
    }
};

// A command on text frames only: the document of its item list, or null (with the global
// error set) when the list is empty or holds another kind of item.
DocState* TextFramesOf(const UIDList* list)
{
    DocState* st = list ? StateOf(list->GetDataBase()) : nullptr;
    // The whole list is checked before a caller edits anything, so a single wrong item makes the
    // command fail with no frame changed.
    bool ok = st && list->Length() > 0;
    for (int32 k = 0; ok && k < list->Length(); ++k) {
        const ItemData* i = st->items.Get(list->At(k));
        ok = i && i->kind == kTextFrameItem;
    }
    if (!ok) ErrorUtils::PMSetGlobalErrorCode(kFailure);
    return ok ? st : nullptr;
}

// Gives the frames in the item list one vertical justification, taken from the command's integer
// data.
class VerticalJustificationCmd : public Command {
public:
    using Command::Command;

protected:
    void Do() override
    {
        InterfacePtr<IIntData> data(this, IID_IINTDATA_VERTICALJUSTIFICATION);
        // Absent data becomes -1, so the range check below rejects it together with values outside
        // 0 to 2.
        const int32 value = data ? data->Get() : -1;
        if (value < 0 || value > 2) {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        const UIDList* list = GetItemList();
        DocState* st = TextFramesOf(list);
        if (!st) return;
        // The step is opened only after the value and the list have passed, so the early returns
        // never leave one open. The edits to all frames fall within this single step.
        st->BeginCommandStep(GetName());
        for (int32 k = 0; k < list->Length(); ++k) st->Edit(st->items, list->At(k))->verticalJustification = value;
        st->EndCommandStep();
    }
    PMString* CreateName() override
    {
        return new PMString("Vertical Justification", PMString::kDontTranslateDuringCall);
    }
};

class TextInsetSettingCmd : public Command {
public:
    using Command::Command;

protected:
    void Do() override
    {
        InterfacePtr<IIntData> data(this, IID_IINTDATA_TEXTINSETSETTING);
        const UIDList* list = GetItemList();
        // TextFramesOf sets the global error itself when the list is unsuitable, but it is not
        // called without data; that case has to set the error separately below.
        DocState* st = data ? TextFramesOf(list) : nullptr;
        if (!st) {
            if (!data) ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        st->BeginCommandStep(GetName());
        for (int32 k = 0; k < list->Length(); ++k) st->Edit(st->items, list->At(k))->textInsetSetting = data->Get();
        st->EndCommandStep();
    }
    PMString* CreateName() override { return new PMString("Text Inset Setting", PMString::kDontTranslateDuringCall); }
};

class TextInsetsCmd : public Command {
public:
    using Command::Command;

protected:
    void Do() override
    {
        InterfacePtr<ITextInsetsData> data(this, IID_ITEXTINSETSDATA);
        const UIDList* list = GetItemList();
        DocState* st = data ? TextFramesOf(list) : nullptr;
        if (!st) {
            if (!data) ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        // The four values are read once before the loop, in the order the frame stores them, so
        // every frame in the list receives the same insets.
        std::array<PMReal, 4> insets{};
        data->Get(insets[0], insets[1], insets[2], insets[3]);
        st->BeginCommandStep(GetName());
        for (int32 k = 0; k < list->Length(); ++k) st->Edit(st->items, list->At(k))->textInsets = insets;
        st->EndCommandStep();
    }
    PMString* CreateName() override { return new PMString("Text Insets", PMString::kDontTranslateDuringCall); }
};

// Carries the insets from the command's caller to TextInsetsCmd, which reads them when it is
// carried out.
class TextInsetsData : public CPMUnknown<ITextInsetsData> {
public:
    using CPMUnknown::CPMUnknown;
    void Set(PMReal top, PMReal left, PMReal bottom, PMReal right) override { fInsets = {top, left, bottom, right}; }
    void Get(PMReal& top, PMReal& left, PMReal& bottom, PMReal& right) const override
    {
        top = fInsets[0];
        left = fInsets[1];
        bottom = fInsets[2];
        right = fInsets[3];
    }

private:
    // Starts as four zeros, so a command processed without a call to Set removes the frames'
    // insets.
    std::array<PMReal, 4> fInsets{};
};

}  // namespace

// Ties each command class to its implementation and its data interface. The data interface IDs
// listed here must match those the commands' Do methods ask for; otherwise the query finds no data
// and the command fails with the global error set.
void RegisterTextFrameSettingsClasses(IObjectModel* om)
{
    RegisterHostImplementation<TextFramePrefs>(om, kTextFramePrefsImpl);
    RegisterHostImplementation<VerticalJustificationCmd>(om, kVerticalJustificationCmdImpl);
    om->RegisterClass({kVerticalJustificationCmdBoss, kInvalidClass, "kVerticalJustificationCmdBoss", kHostPluginID,
                       {{IID_ICOMMAND, kVerticalJustificationCmdImpl},
                        {IID_IINTDATA_VERTICALJUSTIFICATION, kIntDataImpl}},
                       {}});
    RegisterHostImplementation<TextInsetSettingCmd>(om, kTextInsetSettingCmdImpl);
    RegisterHostImplementation<TextInsetsCmd>(om, kTextInsetsCmdImpl);
    RegisterHostImplementation<TextInsetsData>(om, kTextInsetsDataImpl);
    om->RegisterClass({kTextInsetSettingCmdBoss, kInvalidClass, "kTextInsetSettingCmdBoss", kHostPluginID,
                       {{IID_ICOMMAND, kTextInsetSettingCmdImpl}, {IID_IINTDATA_TEXTINSETSETTING, kIntDataImpl}},
                       {}});
    om->RegisterClass({kTextInsetsCmdBoss, kInvalidClass, "kTextInsetsCmdBoss", kHostPluginID,
                       {{IID_ICOMMAND, kTextInsetsCmdImpl}, {IID_ITEXTINSETSDATA, kTextInsetsDataImpl}},
                       {}});
    // The settings interface is added to the class of page items in general, not to a class for
    // text frames alone, which is why the methods above check the item's kind.
    om->AddIn(kSplineItemBoss, {{IID_ITEXTFRAMEPREFS, kTextFramePrefsImpl}}, kHostPluginID);
}

}  // namespace host::doc
