/*
 * Builds item records from page geometry, and finds, copies and applies the records that page
 * items carry. An item counts as a carrier when it answers for IWDXItemData, whether or not it
 * holds a record at that moment. Applying goes through a host command that takes the record on its
 * own IWDXItemData and the targets as its item list.
 */
#include "core/doctools/WDXHelper.h"

#include "core/doctools/DocQuery.h"
#include "host/commands/CmdUtils.h"
#include "host/document/IPageItems.h"
#include "host/objmodel/DataBase.h"

namespace {

using doctools::Query;

bool Carries(const UIDList& items, int32 index) { return bool(Query<IWDXItemData>(items.GetRef(index))); }

}  // namespace

int32 GetItemBoundsOnPasteboard(const UIDRef& item, PMReal* left, PMReal* top, PMReal* width, PMReal* height)
{
    InterfacePtr<IGeometry> geometry = Query<IGeometry>(item);
    InterfacePtr<ITransform> transform(geometry, ITransform::kDefaultIID);
    // On failure the outputs stay untouched, so callers set their defaults beforehand.
    if (!geometry || !transform) return 0;
    PMRect r = geometry->GetBoundingBox(transform->GetInnerToPasteboardMatrix());
    if (left) *left = r.Left();
    if (top) *top = r.Top();
    if (width) *width = r.Width();
    if (height) *height = r.Height();
    return 1;
}

WDXItemRecord MakeWDXItemRecord(const UIDRef& item, int16 mode, int16 flag)
{
    PMReal x = 0, y = 0, w = 0, h = 0;
    // The result is not checked: an item without geometry gives a record whose four edges are 0.
    GetItemBoundsOnPasteboard(item, &x, &y, &w, &h);
    WDXItemRecord record;
    record.mode = mode;
    record.left = x;
    record.top = y;
    record.right = x + w;
    record.bottom = y + h;
    record.flag = flag;
    return record;
}

int16 WDXHelper::HasCompanionData(const UIDList& items)
{
    for (int32 i = 0; i < items.Length(); ++i)
        if (Carries(items, i)) return 1;
    return 0;
}

int32 WDXHelper::CopyRecords(const UIDList& items, std::vector<WDXItemRecord>* records)
{
    // The return value is the number of items, not of records, and a null vector asks for that
    // number alone.
    if (!records) return items.Length();
    records->clear();
    for (int32 i = 0; i < items.Length(); ++i) {
        InterfacePtr<IWDXItemData> data = Query<IWDXItemData>(items.GetRef(i));
        // Items without a record are skipped, so positions in the vector need not match those in
        // the list.
        if (const WDXItemRecord* record = data ? data->GetRecord() : nullptr) records->push_back(*record);
    }
    return items.Length();
}

void WDXHelper::DropItemsWithout(UIDList* items)
{
    if (!items) return;
    std::vector<UID> kept;
    for (int32 i = items->Length() - 1; i >= 0; --i)
        if (Carries(*items, i)) kept.insert(kept.begin(), items->At(i));
    items->Clear();
    for (UID uid : kept) items->Append(uid);
}

int32 WDXHelper::Apply(const UIDList& items, const WDXItemRecord& record)
{
    if (items.IsEmpty()) return 1;
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(plexa::kWDXApplyCmdBoss));
    InterfacePtr<IWDXItemData> data(cmd, IWDXItemData::kDefaultIID);
    // With no items, or no data interface on the command, nothing is scheduled and 1 is returned.
    if (!data) return 1;
    data->SetRecord(&record);
    cmd->SetItemList(items);
    // The host's scheduler has a single queue: the companion's command runs in turn.
    return CmdUtils::ScheduleCommand(cmd);
}
