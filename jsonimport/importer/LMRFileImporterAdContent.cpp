// The JSON steps of the shared ad placement: the info box of a placeable, the frame of its
// content text and its text item on the Editorial layer.
#include "jsonimport/importer/LMRFileImporter.h"

#include "core/doctools/ITarnDocUtils.h"
#include "host/app/Session.h"
#include "core/doctools/ImportLog.h"
#include "core/prefs/CKLVLayerMgr.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/TextFilter.h"
#include "host/objmodel/ObjectModel.h"
#include "jsonimport/importer/LMRInfoBox.h"
#include "jsonimport/model/LMRDocument.h"
#include "jsonimport/styles/LMRNotesStyle.h"
#include "jsonimport/styles/LMRObjectStyle.h"

namespace {
// The format the text filter is told of.
constexpr int32 kContentTextFormat = 0x80E2;

// The content text into the text frame's story through the host's text filter; as plain
// text when the filter cannot be made or cannot take it, so that no text is lost.
void InsertContentText(const UIDRef& frame, UID story, const PMString& text)
{
    InterfacePtr<IStoryTextFilter> filter(
        static_cast<IStoryTextFilter*>(GetObjectModelInstance()->CreateObject(host::kTextFilterBoss, IStoryTextFilter::kDefaultIID)));
    if (filter && filter->PutText(UIDRef(frame.GetDataBase(), story), kContentTextFormat, WideString(text)) == kSuccess)
        return;
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
    if (Utils<ITarnDocUtils> tk; tk) tk->InsertText(frame, story, WideString(text));
}
}  // namespace

int32 LMRFileImporter::PlaceLMRInfoBox(LMRPlaceable* placeable, int32 pageIndex, const PMRect& bounds, UIDRef* frame)
{
    *frame = UIDRef();
    if (!placeable) return 0;
    LMRInfoBox box(placeable, GetLMRIssue());
    const PMPoint corners[2] = {bounds.LeftTop(), bounds.RightBottom()};
    box.PlaceInfoBox(corners, pageIndex);
    if (InfoBoxLeftOut(box.GetFrame(), placeable->GetName(), pageIndex)) return 0;
    ReportGlobalError();
    if (box.FillInfoBoxText(fPrefSet) == kSuccess) *frame = box.GetFrame();
    ReportGlobalError();
    return 0;
}

void LMRFileImporter::PlaceLMRContent(LMRPlaceable* placeable, LMRPlacement* placement, int32 pageIndex,
                                      const UIDRef&, const PMRect& rect, bool graphicPlaced, UIDRef* frame)
{
    Utils<ITarnDocUtils> tk;
    const LMRDocument* document = GetLMRDocument();
    if (!placeable || !placement || !tk || !document) return;
    if (placeable->GetContentKind() == LMRPlaceable::kTextItem && !placeable->GetContentText().IsEmpty()) {
        UID story;
        const UIDRef text = tk->CreateTextFrame(rect, pageIndex, &story);
        // A frame the host refused: the caller leaves the ad out with the pending reason.
        if (!text.IsValid()) return;
        InsertContentText(text, story, placeable->GetContentText());
        *frame = text;
        ReportGlobalError();
    }
    const int32 setting = document->GetPreferences().GetPlexaSetting();
    if (setting != 1 && !(setting == 2 && !graphicPlaced)) return;
    // The text item goes on the Editorial layer; the target layer is handed back before the
    // ad's info box is placed.
    const UIDRef before = tk->GetTargetLayer();
    ActivateEditorialLayer(fLayerMgr.get());
    UIDRef own;
    PlaceLMRTextItem(*placement, pageIndex, rect, &own);
    tk->SetTargetLayer(before);
}

int32 LMRFileImporter::PlaceLMRTextItem(LMRPlacement& placement, int32 pageIndex, const PMRect& bounds, UIDRef* frame)
{
    *frame = UIDRef();
    const LMRIssue* issue = GetLMRIssue();
    const LMRPlaceable* placeable = placement.GetPlaceable();
    Utils<ITarnDocUtils> tk;
    if (!issue || !placeable || !tk) return kFailure;
    const std::string text = placeable->GetMetadata().GetText(issue->GetNotesField());
    if (text.empty()) return kFailure;
    if (fLayerMgr) tk->SetTargetLayer(fLayerMgr->EditorialLayer);
    PMRect r = bounds;
    const LMRObjectStyle* notes = LMRNotesStyle::Get();
    if (notes) {
        const auto& f = notes->GetValues().textinsets;  // top, left, bottom, right
        const PMReal w = bounds.Width(), h = bounds.Height();
        r = PMRect(bounds.Left() + f[1] * w, bounds.Top() + f[0] * h, bounds.Right() - f[3] * w,
                   bounds.Bottom() - f[2] * h);
    }
    UID story;
    *frame = tk->CreateTextFrame(r, pageIndex, &story);
    if (!frame->IsValid()) return kFailure;
    const int32 result = tk->InsertText(*frame, story, WideString(PMString(text, PMString::kDontTranslateDuringCall)));
    ReportGlobalError();
    if (notes) {
        if (ApplyParagraphStyleByName(*frame, PMString(notes->GetValues().name, PMString::kDontTranslateDuringCall),
                                      false) != kSuccess)
            ReportGlobalError();
        notes->ApplyTextFrameOptions(*frame);
    }
    return result;
}
