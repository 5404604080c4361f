/*
 * Puts a folio text on document pages in up to three places: data stored on the page, a thin frame
 * above it, and the frames of the layer "Folio". PlaceFolioBoxes turns the range's pages into
 * document page numbers and builds a CFolioBox for each one it accepts, then calls PlaceFolioBox
 * and FillFolioPlaceholders in turn. Filling first copies missing master frames to the page, then
 * expands the template held in each frame's script label through ReplaceFolioPlaceholder. Failed
 * commands and text calls are reported and the work goes on.
 */
#include "core/doctools/CFolioBox.h"
#include "core/doctools/ImportReportHelper.h"

#include <limits>
#include <vector>

#include <boost/shared_ptr.hpp>

#include "core/doctools/DocQuery.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/CKLVFolioList.h"
#include "core/doctools/CPageRange.h"
#include "core/doctools/ScriptLabels.h"
#include "core/doctools/WDXHelper.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/document/DocUtils.h"
#include "host/document/IDocument.h"
#include "host/document/IPageItems.h"
#include "host/document/IText.h"
#include "host/objmodel/DataBase.h"
#include "host/objmodel/DataInterfaces.h"

namespace {

PMString Text(const char* s) { return PMString(s, PMString::kDontTranslateDuringCall); }

const char* const kFolioLayerName = "Folio";
const char* const kFolioLabelKey = "Folio";

// The host offers no preferred-bounds setting; 0 is its default (stroke bounds).
constexpr int32 kPreferredBounds = 0;

using doctools::Query;

// The geometry's bounds by the preferred-bounds setting: 1 path bounds, 0 stroke bounds,
// any other value an empty rectangle.
PMRect ResolvePreferredBounds(const IGeometry* geometry, int32 setting)
{
    if (!geometry) return {};
    if (setting == 1) return geometry->GetPathBoundingBox();
    if (setting != 0) return {};
    return geometry->GetStrokeBoundingBox();
}

// Bounds in the coordinates of the object's spread.
PMRect SpreadBounds(const UIDRef& object)
{
    InterfacePtr<IGeometry> geometry = Query<IGeometry>(object);
    InterfacePtr<ITransform> transform(geometry, ITransform::kDefaultIID);
    return geometry && transform ? geometry->GetBoundingBox(transform->GetInnerToSpreadMatrix()) : PMRect();
}

// The items of the spread layer that lie on the page: the centre of their bounds lies in
// the page's horizontal span (the host's own rule for the page under an item).
std::vector<UIDRef> ItemsOnPage(const IHierarchy* spreadLayer, const UIDRef& page)
{
    std::vector<UIDRef> out;
    IDataBase* db = page.GetDataBase();
    if (!spreadLayer || !db) return out;
    PMRect span = SpreadBounds(page);
    for (int32 i = 0; i < spreadLayer->GetChildCount(); ++i) {
        UIDRef item(db, spreadLayer->GetChildUID(i));
        PMRect b = SpreadBounds(item);
        PMReal cx = (b.Left() + b.Right()) / 2;
        // Item and page bounds are both in spread coordinates. The span is half open: with pages
        // at 0 to 612 and 612 to 1224, an item centred on 612 belongs to the second page alone.
        if (cx >= span.Left() && cx < span.Right()) out.push_back(item);
    }
    return out;
}

// The spread layer of the document layer on the spread.
InterfacePtr<IHierarchy> SpreadLayerOf(const UIDRef& spread, const IDocumentLayer* layer)
{
    InterfacePtr<ISpread> s = Query<ISpread>(spread);
    return InterfacePtr<IHierarchy>(s && layer ? s->QueryLayer(layer) : nullptr);
}

void ProcessReporting(ICommand* cmd)
{
    if (cmd && CmdUtils::ProcessCommand(cmd) != kSuccess) ReportGlobalError();
}

// Gives the page its own copies of the master's items in the layer (those it has not
// overridden yet) and lets the host tidy the page's override list.
void OverrideMasterItems(const UIDRef& page, const UIDRef& spread, const IDocumentLayer* layer)
{
    IDataBase* db = page.GetDataBase();
    InterfacePtr<IMasterPage> master = Query<IMasterPage>(page);
    if (!master || !master->GetMasterSpreadUID().IsValid()) return;
    UIDRef masterSpread(db, master->GetMasterSpreadUID());
    InterfacePtr<ISpread> ms = Query<ISpread>(masterSpread);
    int32 index = master->GetMasterPageIndex();
    if (!ms || index < 0 || index >= ms->GetNumPages()) return;
    UIDRef masterPage(db, ms->GetNthPageUID(index));
    InterfacePtr<IMasterOverrideList> overrides = Query<IMasterOverrideList>(page);
    for (const UIDRef& item : ItemsOnPage(SpreadLayerOf(masterSpread, layer), masterPage)) {
        // An item the page has already overridden is left out, so running this again makes no
        // second copy.
        if (overrides && overrides->FindMasterItem(item.GetUID()) >= 0) continue;
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kOverrideMasterItemCmdBoss));
        InterfacePtr<IUIDData> itemData(cmd, host::IID_IMASTERITEMDATA);
        InterfacePtr<IUIDData> spreadData(cmd, host::IID_IUIDDATA);
        if (!itemData || !spreadData) return;
        // The command carries two UIDs on separate interfaces: the master item to copy and the
        // spread that receives the copy.
        itemData->Set(item);
        spreadData->Set(spread);
        ProcessReporting(cmd);
    }
    Utils<IMasterOverrideUtils> utils;
    if (utils) utils->UpdateOverrides(page);
}

}  // namespace

CFolioBox::CFolioBox(const PMString& folioText, PMReal pageWidth, int16 firstPage, int16 lastPage, int16 page,
                     int16 startOnLeft)
    : fText(folioText),
      fPageWidth(pageWidth),
      fFirstPage(firstPage),
      fLastPage(lastPage),
      fPage(page),
      fStartOnLeft(startOnLeft)
{
}

int32 CFolioBox::PlaceFolioBox(int16 place)
{
    if (place == 0) WriteImportLog("place folio box is false\n");
    Utils<ITarnDocUtils> toolkit;
    UIDRef page;
    // fPage counts from 1 and the toolkit from 0, so page 1 is asked for as index 0.
    if (!toolkit || toolkit->GetPage(int32(fPage) - 1, &page) != kSuccess) return 0;

    // The text is stored on the page before place decides about the frame, so a call without place
    // still updates it.
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(plexa::kSetVTRFolioCmdBoss));
    InterfacePtr<IStringData> data(cmd, plexa::IID_IVTRFOLIODATA);
    if (data) {
        data->Set(fText);
        cmd->SetItemList(UIDList(page));
        ProcessReporting(cmd);
    }
    if (place == 0) return 0;

    InterfacePtr<IGeometry> geometry = Query<IGeometry>(page);
    PMRect bounds = ResolvePreferredBounds(geometry, kPreferredBounds);
    // In page coordinates the frame starts 16 above the page's top edge and ends 0.1 below it. On
    // a page 612 wide it runs from (0, -16) to (612, 0.1); the width comes from the page's bounds,
    // not from fPageWidth.
    fTopLeft = PMPoint(0, -16.0);
    fBottomRight = PMPoint(bounds.Width(), 0.1);
    UID story;
    fFrame = toolkit->CreateTextFrame(PMRect(fTopLeft.X(), fTopLeft.Y(), fBottomRight.X(), fBottomRight.Y()),
                                      int32(fPage) - 1, &story);
    if (!fFrame.IsValid()) return 0;
    fStory = UIDRef(fFrame.GetDataBase(), story);
    if (toolkit->InsertText(fFrame, story, WideString(fText)) != kSuccess) ReportGlobalError();
    // The formatted range is the text just inserted, so this must follow the insertion.
    if (toolkit->FormatTextRange(story, 0, fText.CharCount(), 1) != kSuccess) ReportGlobalError();
    WDXHelper().Apply(UIDList(fFrame), MakeWDXItemRecord(fFrame, kWDXModeFolioBox, 1));
    return 0;
}

void CFolioBox::FillFolioPlaceholders()
{
    Utils<ITarnDocUtils> toolkit;
    UIDRef page;
    if (!toolkit || toolkit->GetPage(int32(fPage) - 1, &page) != kSuccess) return;
    IDataBase* db = page.GetDataBase();
    InterfacePtr<ILayerList> layers = Query<ILayerList>(toolkit->GetDocument());
    UID layerUID = layers ? layers->FindByName(Text(kFolioLayerName)) : kInvalidUID;
    InterfacePtr<IDocumentLayer> layer = Query<IDocumentLayer>(UIDRef(db, layerUID));
    InterfacePtr<IHierarchy> pageHierarchy = Query<IHierarchy>(page);
    UIDRef spread(db, pageHierarchy ? pageHierarchy->GetSpreadUID() : kInvalidUID);
    if (!layer || !SpreadLayerOf(spread, layer)) return;

    // Must come before the page's items are listed: the loop below changes only items in the
    // page's own spread layer, so master frames without a copy there would stay unfilled.
    OverrideMasterItems(page, spread, layer);

    const PMString key = Text(kFolioLabelKey);
    for (const UIDRef& item : ItemsOnPage(SpreadLayerOf(spread, layer), page)) {
        InterfacePtr<IScriptLabels> labels = Query<IScriptLabels>(item);
        InterfacePtr<IPageItem> pageItem(labels, IPageItem::kDefaultIID);
        if (!labels || !pageItem) continue;
        InterfacePtr<ITextModel> model = Query<ITextModel>(UIDRef(db, pageItem->GetStoryUID()));
        if (!model) continue;
        // The story's text without its final end-of-story character.
        const int32 length = model->TotalLength() - 1;
        PMString text(model->GetText(0, length));
        text.SetTranslatable(kFalse);
        // The label is written only while it is empty, so the template outlives the text it
        // produces. A frame with "Page <FOLIO>" and folio A1 gets that text as its label and then
        // shows "Page A1"; a later run with B2 starts from the label and gives "Page B2". The
        // frame's own text would have no placeholder left by then.
        if (labels->GetLabel(key).IsEmpty() && !text.IsEmpty()) SetScriptLabel(item, key, text);

        PMString filled = labels->GetLabel(key);
        ReplaceFolioPlaceholder(filled, fText);
        if (text.IsEqual(filled, kTrue)) continue;
        InterfacePtr<ITextModelCmds> cmds(model, ITextModelCmds::kDefaultIID);
        if (!cmds) continue;
        boost::shared_ptr<WideString> replacement(new WideString(filled));
        // An empty story has no characters to replace, so its text goes in as an insertion at 0.
        InterfacePtr<ICommand> cmd(length <= 0 ? cmds->InsertCmd(0, replacement)
                                               : cmds->ReplaceCmd(0, length, replacement));
        ProcessReporting(cmd);
    }
}

int32 PlaceFolioBoxes(const CKLVFolioList* folios, PMReal pageWidth, int16 firstPage, int16 lastPage,
                      int16 startOnLeft, int16 matchPageNumbers, const CPageRange& range, int16 basePage, int16 place)
{
    Utils<ITarnDocUtils> toolkit;
    Utils<IPageUtils> pageUtils;
    UIDRef first;
    if (toolkit && pageUtils && toolkit->GetPage(0, &first) == kSuccess &&
        pageUtils->GetPagePosition(first) == kSinglePage) {
        const int16 facing = 1;
        toolkit->SetFacingPages(toolkit->GetDocument(), &facing);
    }
    int32 result = 0;
    for (int32 p : range.GetPages()) {
        if (p < range.GetMinPage() || p > range.GetMaxPage() || !range.Contains(p)) continue;
        PMString text;
        if (folios) folios->GetText(p, text);
        text.SetTranslatable(kFalse);
        PMString label;
        range.GetPageLabel(p, label);
        int32 n = 0;
        // Labels are the pages' positions in the range; one that is not a number has no page.
        if (!ReadWholeNumber(label, &n)) continue;
        // With basePage 5 and label "3" the box goes to document page 5 + 3 - 1 = 7. The 64-bit
        // sum keeps a very large label from overflowing before the range check.
        const int64 start = matchPageNumbers ? firstPage : basePage;
        const int64 page = start + n - 1;
        // CFolioBox holds the page as int16, so this check must precede the cast; pages outside 1
        // to 32767 are skipped.
        if (page < 1 || page > std::numeric_limits<int16>::max()) continue;
        CFolioBox box(text, pageWidth, firstPage, lastPage, int16(page), startOnLeft);
        result = box.PlaceFolioBox(place);
        // Counted only when a frame was made; the layer's frames are filled in either case.
        if (box.GetFrame().IsValid()) ImportReportHelper::Add(IImportReport::kFolioBoxes);
        box.FillFolioPlaceholders();
    }
    return result;
}

void ReplaceFolioPlaceholder(PMString& text, const PMString& folioText)
{
    const PMString open = Text("<"), close = Text(">"), name = Text("FOLIO");
    int32 from = 0;
    for (;;) {
        // With folio B2, "A<FOLIO>-<x>" has its first run at 1 to 7; removing it and inserting B2
        // gives "AB2-<x>" and from becomes 3. The next run, at 4 to 6, is no folio mark and is
        // dropped, leaving "AB2-".
        const int32 lt = text.IndexOfString(open, from);
        if (lt < 0) break;
        const int32 gt = text.IndexOfString(close, lt + 1);
        if (gt < 0) break;
        const bool isFolio = text.Substring(lt + 1, gt - lt - 1) == name;
        text.Remove(lt, gt - lt + 1);
        from = lt;
        if (isFolio) {
            text.Insert(folioText, lt);
            // The search resumes after the inserted text, so angle brackets inside a folio text
            // are kept as they are. Without this step a folio text of "<FOLIO>" would be replaced
            // by itself without end.
            from += folioText.CharCount();
        }
    }
    text.SetTranslatable(kFalse);
}
