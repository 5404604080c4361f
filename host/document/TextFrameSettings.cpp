// Text-frame settings: the vertical justification command and the frame's option flags.
#include "host/commands/ErrorUtils.h"
#include "host/commands/ICommand.h"
#include "host/document/DocModel.h"
#include "host/document/ITextFramePrefs.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"

namespace host::doc {
namespace {

// Gives an item's text-frame flags and vertical justification through an interface. The object
// keeps no copy: each call finds the item by its UID in the document state, so it sees the latest
// edit. An item of another kind reads as 0 and refuses changes.
class TextFramePrefs : public CPMUnknown<ITextFramePrefs> {
public:
    using CPMUnknown::CPMUnknown;
    bool16 SetOption(int32 option, bool16 on) override
    {
        UID uid;
        DocState* st = StateOf(this, &uid);
        const ItemData* i = st ? st->items.Get(uid) : nullptr;
        if (!i || i->kind != kTextFrameItem || option < 0 || option >= kOptionCount) return kFalse;
        // One bit per option: option 2 is bit 4. With flags 5 (binary 101), switching option 2 off
        // gives 5 & ~4 = 1. When the flag already has the wanted value nothing is dirtied or
        // edited, and the call still answers kTrue.
        const uint32 bit = 1u << option;
        if (((i->textFrameFlags & bit) != 0) != (on != 0)) {
            PreDirty();
            ItemData* e = st->Edit(st->items, uid);
            e->textFrameFlags = on ? (e->textFrameFlags | bit) : (e->textFrameFlags & ~bit);
        }
        return kTrue;
    }
    bool16 GetOption(int32 option) const override
    {
        const ItemData* i = I();
        // The range check must come before the shift, which is undefined for a negative count or
        // one as wide as the type.
        return i && option >= 0 && option < kOptionCount && (i->textFrameFlags >> option & 1u);
    }
    int32 GetVerticalJustification() const override { return I() ? I()->verticalJustification : 0; }

private:
    const ItemData* I() const
    {
        UID uid;
        DocState* st = StateOf(this, &uid);
        const ItemData* i = st ? st->items.Get(uid) : nullptr;
        return i && i->kind == kTextFrameItem ? i : nullptr;
    }
};

class VerticalJustificationCmd : public Command {
public:
    using Command::Command;

protected:
    void Do() override
    {
        const UIDList* list = GetItemList();
        DocState* st = StateOf(list->GetDataBase());
        InterfacePtr<IIntData> data(this, IID_IINTDATA_VERTICALJUSTIFICATION);
        // Missing data gives -1, which the range check below turns down like any other value
        // outside 0 to 2.
        const int32 value = data ? data->Get() : -1;
        bool ok = st && list->Length() > 0 && value >= 0 && value <= 2;
        // All items are checked before the first is changed, so one wrong item fails the command
        // with nothing edited. This also lets the second loop use Edit's result unchecked.
        for (int32 k = 0; ok && k < list->Length(); ++k) {
            const ItemData* i = st->items.Get(list->At(k));
            ok = i && i->kind == kTextFrameItem;
        }
        if (!ok) {
            ErrorUtils::PMSetGlobalErrorCode(kFailure);
            return;
        }
        st->BeginCommandStep(GetName());
        for (int32 k = 0; k < list->Length(); ++k) st->Edit(st->items, list->At(k))->verticalJustification = value;
        st->EndCommandStep();
    }
    PMString* CreateName() override
    {
        return new PMString("Vertical Justification", PMString::kDontTranslateDuringCall);
    }
};

}  // namespace

void RegisterTextFrameSettingsClasses(IObjectModel* om)
{
    RegisterHostImplementation<TextFramePrefs>(om, kTextFramePrefsImpl);
    RegisterHostImplementation<VerticalJustificationCmd>(om, kVerticalJustificationCmdImpl);
    om->RegisterClass({kVerticalJustificationCmdBoss, kInvalidClass, "kVerticalJustificationCmdBoss", kHostPluginID,
                       {{IID_ICOMMAND, kVerticalJustificationCmdImpl},
                        {IID_IINTDATA_VERTICALJUSTIFICATION, kIntDataImpl}},
                       {}});
    om->AddIn(kSplineItemBoss, {{IID_ITEXTFRAMEPREFS, kTextFramePrefsImpl}}, kHostPluginID);
}

}  // namespace host::doc
