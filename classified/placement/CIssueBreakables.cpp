// Split ads: the pieces of one story joined after the walk.
#include <algorithm>

#include "classified/reader/CIssue.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/DocCommands.h"
#include "host/document/IPageItems.h"
#include "host/document/IText.h"
#include "host/objmodel/DataBase.h"

namespace {
// Joins split ads after their pieces have frames. LinkBreakables sorts each story's pieces by
// segment, then threads neighbouring text frames or shifts the content of graphic frames so that
// each shows the next band. Sorting must come first, as both steps rely on the order of the list.
// The helpers reach objects through QueryOn, which gives null for a reference without a database
// or valid UID.
template <class I>
I* QueryOn(const UIDRef& ref)
{
    IDataBase* db = ref.GetDataBase();
    return db && ref.GetUID().IsValid() ? static_cast<I*>(db->Instantiate(ref.GetUID(), I::kDefaultIID)) : nullptr;
}

void SortBySegment(std::vector<CBreakables>& pieces)
{
    // Stable, so pieces with the same segment number keep the order in which they were added.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const CBreakables& a, const CBreakables& b) { return a.segment < b.segment; });
}
}  // namespace

int16 ThreadTextFrames(const UIDRef& first, const UIDRef& second)
{
    if (!first.IsValid() || !second.IsValid() || first.GetDataBase() != second.GetDataBase()) return 1;
    // Both frames must have a text story before the link command is built; otherwise the result is
    // 1 and nothing changes.
    for (const UIDRef& frame : {first, second}) {
        InterfacePtr<IPageItem> item(QueryOn<IPageItem>(frame));
        const UID story = item ? item->GetStoryUID() : kInvalidUID;
        InterfacePtr<ITextModel> text(story.IsValid() ? QueryOn<ITextModel>(UIDRef(frame.GetDataBase(), story)) : nullptr);
        if (!text) return 1;
    }
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kTextLinkCmdBoss));
    if (!cmd) return 1;
    UIDList items(first.GetDataBase());
    items.Append(first.GetUID());
    items.Append(second.GetUID());
    cmd->SetItemList(items);
    // Kept in a local because the global code is cleared next, and the caller still gets the
    // result.
    const ErrorCode err = CmdUtils::ProcessCommand(cmd);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    return int16(err);
}

// Moves the first child by offset, then lowers offset by the frame's height for the next piece.
// Frames 100, 80 and 50 high get 0, -100 and -180. A piece that is skipped or fails returns 0 and
// leaves offset as it was.
int16 ShiftGraphicContent(const UIDRef& piece, double& offset)
{
    InterfacePtr<IGeometry> geometry(QueryOn<IGeometry>(piece));
    InterfacePtr<IHierarchy> hierarchy(QueryOn<IHierarchy>(piece));
    if (!geometry || !hierarchy || hierarchy->GetChildCount() < 1) return 0;
    const PMRect bounds = geometry->GetPathBoundingBox();
    const UIDRef child(piece.GetDataBase(), hierarchy->GetChildUID(0));
    InterfacePtr<IGeometry> content(QueryOn<IGeometry>(child));
    if (!content) return 0;
    PMRect moved = content->GetPathBoundingBox();
    // The new bounds are given in the parent's coordinates, so the content's own box is converted
    // before the move.
    TransformInnerRectToParent(content, &moved);
    moved.MoveRel(0, offset);
    SetBoundsCmdValues v;
    v.bounds.push_back(moved);
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kSetBoundsCmdBoss));
    InterfacePtr<ISetBoundsCmdData> data(cmd, ISetBoundsCmdData::kDefaultIID);
    if (!cmd || !data) return 0;
    data->Set(v);
    cmd->SetItemList(UIDList(child));
    const ErrorCode err = CmdUtils::ProcessCommand(cmd);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    if (err != kSuccess) return 0;
    offset -= bounds.Height();
    return 1;
}

void CIssue::LinkBreakables()
{
    for (CBreakablesList& story : fTextPieces) {
        std::vector<CBreakables>& pieces = story.Pieces();
        SortBySegment(pieces);
        // Without segment 0 the story stays unjoined. Later gaps do not matter: segments 0 and 2
        // are joined directly.
        if (pieces.empty() || pieces[0].segment != 0) continue;
        for (size_t i = 0; i + 1 < pieces.size(); ++i) ThreadTextFrames(pieces[i].frame, pieces[i + 1].frame);
    }
    for (CBreakablesList& story : fGraphicPieces) {
        std::vector<CBreakables>& pieces = story.Pieces();
        SortBySegment(pieces);
        if (pieces.empty() || pieces[0].segment != 0) continue;
        // Restarts for each story, so its first piece stays in place.
        double offset = 0;
        for (const CBreakables& piece : pieces) ShiftGraphicContent(piece.frame, offset);
    }
}
