/*
 * Lays a text frame as a strip inside a given rectangle and fills it with the fields a preference
 * set enables. PlaceInfoBox must run first: it leaves the frame and story that FillInfoBoxText
 * styles and BuildInfoText writes into. Field texts come from the ad, or from the placeable when
 * fPlaceable is set.
 */
#include "core/doctools/CInfoBox.h"

#include <cmath>

#include "core/doctools/ITarnDocUtils.h"
#include "core/klvfile/CKLVAd.h"
#include "core/prefs/CKLVFieldInfo.h"
#include "core/prefs/IKLVPrefSet.h"
#include "core/prefs/PrefSetAccess.h"
#include "host/commands/CmdUtils.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/app/Session.h"

namespace {
constexpr ClassID kFrameOptionCmdBoss{14102};
constexpr PMIID kFrameOptionDataIID{14093};
constexpr PMReal kMinBoxSize = 1.00000001;
constexpr PMReal kInset = 10;
}  // namespace

CInfoBox::CInfoBox(CKLVAd* ad) : fAd(ad) {}

bool CInfoBox::ComputeBounds(const PMPoint corners[2], int16 v, int16 hz, PMRect& bounds)
{
    const PMReal x0 = corners[0].X(), y0 = corners[0].Y();
    const PMReal W = corners[1].X() - x0, H = corners[1].Y() - y0;
    const bool vertical = hz >= 0 && v < 0;
    // The strip is a fifth of the rectangle one way and 20 short of it the other. In a 200 by 300
    // rectangle at the origin, v 2 gives 180 by 60 at (10, 230), and hz 1 alone gives 40 by 280 at
    // (80, 10).
    const PMReal w = vertical ? std::floor(0.2 * W) : std::floor(W - 20);
    const PMReal h = vertical ? std::floor(H - 20) : std::floor(0.2 * H);
    // After rounding down, a side of 1 fails and 2 passes, so a horizontal strip needs a rectangle
    // at least 22 wide and 10 high.
    if (w <= kMinBoxSize || h <= kMinBoxSize) return false;
    PMReal x = x0, y = y0;
    // When both alignments are set v wins; when neither is, the strip goes to the top.
    const int16 align = vertical ? hz : (v < 0 ? int16(0) : v);
    switch (align) {
    case 0:
        x = x0 + kInset;
        y = y0 + kInset;
        break;
    case 1:
        x = vertical ? x0 + (W - w) / 2 : x0 + kInset;
        y = vertical ? y0 + kInset : y0 + (H - h) / 2;
        break;
    case 2:
        x = vertical ? x0 + W - w - kInset : x0 + kInset;
        y = vertical ? y0 + kInset : y0 + H - h - kInset;
        break;
    default:
        break;
    }
    bounds = PMRect(x, y, x + w, y + h);
    return true;
}

void CInfoBox::PlaceInfoBox(const PMPoint corners[2], int32 pageIndex)
{
    int16 v = -1, hz = -1;
    if (!GetDisplaySetInfoBoxAlignment(&v, &hz)) v = hz = -1;
    PMRect bounds;
    if (!ComputeBounds(corners, v, hz, bounds)) return;
    Utils<ITarnDocUtils> tk;
    if (!tk) return;
    UID story = kInvalidUID;
    fFrame = tk->CreateTextFrame(bounds, pageIndex, &story);
    fStory = fFrame.IsValid() ? UIDRef(fFrame.GetDataBase(), story) : UIDRef();
}

int32 CInfoBox::FillInfoBoxText(IKLVPrefSet* set)
{
    if (fFrame.IsValid()) {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kFrameOptionCmdBoss));
        InterfacePtr<IBoolData> data(cmd, kFrameOptionDataIID);
        if (cmd && data) {
            data->Set(kTrue);
            cmd->SetItemList(UIDList(fFrame));
            CmdUtils::ProcessCommand(cmd);
        }
    }
    if (!set) return 0;
    if (!set->GetUseObjectStyle()) {
        Utils<ITarnDocUtils> tk;
        PMString fill;
        set->GetFillSwatch(fill);
        const int32 result = tk ? tk->ApplyFillSwatch(fill, fFrame) : int32(1);
        // A failed fill ends the work here, before any text is written.
        if (result != 0) return result;
    }
    return BuildInfoText(set);
}

int32 CInfoBox::BuildInfoText(IKLVPrefSet* set)
{
    if (!set) return 1;
    const bool perLine = set->GetOneFieldPerLine() == 1;
    const bool16 labels = set->GetShowFieldLabels();
    PMString separator;
    if (!perLine) {
        separator = PMString("0x15a300ITEM_SEPARATOR");
        separator.Translate();
    }
    PMString text;
    bool first = true;
    for (int32 i = 0; i < set->GetFieldCount(); ++i) {
        CKLVFieldInfo* field = set->GetFieldAt(i);
        if (!field || !field->Enabled) continue;
        PMString t;
        if (fPlaceable) {
            // A placeable's field without a text drops its separator too: no run of
            // separators where a JSON export leaves fields empty.
            GetPlaceableFieldText(field->Code, labels, t);
            if (t.IsEmpty()) continue;
            if (!text.IsEmpty()) text.Append(separator);
        } else {
            // The separator goes in before the text is known, so an empty ad field still leaves
            // one: with "|" as separator, the fields A, empty and B give "A||B" here but "A|B" in
            // the placeable branch.
            if (!first) text.Append(separator);
            first = false;
            if (fAd) fAd->GetFieldText(uint32(field->Code), t, labels);
            if (t.IsEmpty()) continue;
        }
        text.Append(t);
        if (perLine) text.Append("\n");
    }
    Utils<ITarnDocUtils> tk;
    if (!tk) return 1;
    return tk->InsertText(fFrame, fStory.GetUID(), WideString(text));
}
