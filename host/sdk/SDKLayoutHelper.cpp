/*
 * Creates frames by running the new-page-item command and reading the new item from its item list.
 * Both public methods go through NewItem, which gives an empty UIDRef on failure; the text frame
 * method then looks up the story on the finished item.
 */
#include "host/sdk/SDKLayoutHelper.h"

#include "host/commands/CmdUtils.h"
#include "host/document/DocCommands.h"
#include "host/document/IPageItems.h"
#include "host/objmodel/DataBase.h"

namespace {

// The new item of the shape, its corners taken from the parent's to pasteboard coordinates.
UIDRef NewItem(const UIDRef& parent, const PMRect& bounds, PageItemShape shape)
{
    IDataBase* db = parent.GetDataBase();
    if (!parent.IsValid()) return {};
    InterfacePtr<ITransform> transform(static_cast<ITransform*>(db->Instantiate(parent.GetUID(), host::IID_ITRANSFORM)));
    if (!transform) return {};
    PMMatrix toPasteboard = transform->GetInnerToPasteboardMatrix();
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kNewPageItemCmdBoss));
    InterfacePtr<INewPageItemCmdData> data(cmd, UseDefaultIID());
    if (!data) return {};
    NewPageItemCmdValues v;
    v.parent = parent;
    // The command gets two opposite corners: with a parent shifted by (100, 50), the rectangle (0,
    // 0)-(20, 10) becomes (100, 50) and (120, 60).
    v.points = {toPasteboard.Apply(bounds.LeftTop()), toPasteboard.Apply(bounds.RightBottom())};
    v.shape = shape;
    data->Set(v);
    // The list is checked as well as the result, since GetRef(0) needs an item.
    if (CmdUtils::ProcessCommand(cmd) != kSuccess || cmd->GetItemList()->IsEmpty()) return {};
    return cmd->GetItemList()->GetRef(0);
}

}  // namespace

UIDRef SDKLayoutHelper::CreateRectangleFrame(const UIDRef& parent, const PMRect& boundsInParent)
{
    return NewItem(parent, boundsInParent, kRectangleFrameShape);
}

UIDRef SDKLayoutHelper::CreateTextFrame(const UIDRef& parent, const PMRect& boundsInParent, UIDRef* story)
{
    UIDRef frame = NewItem(parent, boundsInParent, kTextFrameShape);
    if (story) {
        // After a failed creation there is no item to ask, so *story is set to an empty reference
        // rather than keeping its old value.
        InterfacePtr<IPageItem> item(frame.IsValid() ? static_cast<IPageItem*>(frame.GetDataBase()->Instantiate(
                                                           frame.GetUID(), host::IID_IPAGEITEM))
                                                     : nullptr);
        *story = item ? UIDRef(frame.GetDataBase(), item->GetStoryUID()) : UIDRef();
    }
    return frame;
}
