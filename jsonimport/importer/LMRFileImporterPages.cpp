// Page placement of a JSON import: the pages' own column models, then page by page the
// headers, rules and ads of the placements in the range, and the groups of a page.
#include "jsonimport/importer/LMRFileImporter.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <unordered_map>

#include "core/doctools/CPageRange.h"
#include "core/doctools/DocQuery.h"
#include "core/doctools/ITarnDocUtils.h"
#include "host/app/Session.h"
#include "core/doctools/ImportLog.h"
#include "core/doctools/ImportReportHelper.h"
#include "core/importer/ImporterHelpers.h"
#include "core/prefs/CKLVLayerMgr.h"
#include "host/commands/CmdUtils.h"
#include "host/document/DocCommands.h"
#include "host/document/DocUtils.h"
#include "host/document/IDocument.h"
#include "host/document/IPageItems.h"
#include "jsonimport/model/LMRClassification.h"
#include "jsonimport/model/LMRDocument.h"

using doctools::Query;

namespace {
// Runs a host page command with its data on one page; true when it succeeded.
template <class Data>
bool ProcessPageCommand(ClassID cls, const typename Data::Values& values, const UIDRef& page)
{
    // The command and its data interface must both exist before anything is set. A missing one
    // counts as failure, so a caller that chains commands stops there.
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(cls));
    InterfacePtr<Data> data(cmd, Data::kDefaultIID);
    if (!cmd || !data) return false;
    data->Set(values);
    cmd->SetItemList(UIDList(page));
    return CmdUtils::ProcessCommand(cmd) == kSuccess;
}

// The outermost group holding the item, or the item itself.
UID OutermostItem(IDataBase* db, UID item)
{
    UID top = item;
    // Climbs from parent to parent while the parent is a group and stops at the first one that is
    // not. A frame in group A, with A inside group B on a spread, gives B; a frame directly on the
    // spread gives itself.
    for (UID u = item; u.IsValid();) {
        InterfacePtr<IHierarchy> h = Query<IHierarchy>(UIDRef(db, u));
        const UID parent = h ? h->GetParentUID() : kInvalidUID;
        InterfacePtr<IPageItem> p = Query<IPageItem>(UIDRef(db, parent));
        if (!p || p->GetKind() != kGroupItem) break;
        top = u = parent;
    }
    return top;
}
}  // namespace

void LMRFileImporter::ApplyPageStructures(const LMRIssue& issue)
{
    if (issue.GetColumnModels().empty()) return;
    Utils<ITarnDocUtils> tk;
    if (!tk || !tk->GetDocument().IsValid()) return;
    // Each page of the import in its range takes its structure on the document page it was
    // made for (or overlays): never on a target's other pages.
    const auto& pages = issue.GetPages();
    for (int32 p = 1; p <= int32(pages.size()); ++p) {
        const int32 index = DocumentPageIndex(p);
        UIDRef page;
        if (index < 0 || tk->GetPage(index, &page) != kSuccess || !page.IsValid()) continue;
        const LMRPage& lmrPage = *pages[size_t(p - 1)];
        if (lmrPage.GetModelId() == issue.GetColumnModelId()) continue;
        if (const std::string why = PageStructureFault(lmrPage); !why.empty())
            SayPageStructureLeftOut(p, lmrPage, why);
        else
            ApplyPageStructure(lmrPage, page);
    }
}

std::string LMRFileImporter::PageStructureFault(const LMRPage& page)
{
    const LMRColumnSystem* c = page.GetColumnSystem();
    if (!c || !c->IsValid()) return "its column system could not be read";
    // The count is bounded before anything is sized by it.
    if (c->GetColumns() < 1 || c->GetColumns() > tarn::kMaxPageColumns)
        return "its column system has " + std::to_string(c->GetColumns()) + " columns, and a page has 1 to " +
               std::to_string(tarn::kMaxPageColumns);
    if (c->GetPageWidth() <= 0 || c->GetPageHeight() <= 0) return "its column system has no page size";
    return {};
}

void LMRFileImporter::SayPageStructureLeftOut(int32 position, const LMRPage& page, const std::string& why)
{
    const std::string text = "The column model of page " + std::to_string(position) + " of the export (id \"" +
                             page.GetId() + "\", folio \"" + page.GetFolio() + "\") was left out: " + why +
                             "; the page keeps the issue's size, margins and columns.";
    WriteImportLog((text + "\n").c_str());
    std::fprintf(stderr, "%s\n", text.c_str());
    // A part of the export that could not be used, as a record that could not be read.
    ImportReportHelper::Add(IImportReport::kRecordsUnread);
}

void LMRFileImporter::ApplyPageStructure(const LMRPage& page, const UIDRef& pageRef)
{
    const LMRIssue* issue = GetLMRIssue();
    if (!issue || page.GetModelId() == issue->GetColumnModelId()) return;
    // A page whose own structure cannot be made keeps the document's: never a page of size 0,
    // nor a column list sized by a count the host does not take.
    if (!PageStructureFault(page).empty()) return;
    const LMRColumnSystem* c = page.GetColumnSystem();
    if (!pageRef.GetDataBase() || !pageRef.GetUID().IsValid()) return;
    // A structure the host refuses (a size, margin or column beyond its limits) is left out:
    // the page keeps the document's.
    PMString what("the page structure of the export's page ", PMString::kDontTranslateDuringCall);
    what.AppendNumber(page.GetSequence());
    // What the page has, to put back when the host refuses a later part of the structure.
    InterfacePtr<IGeometry> geometry = Query<IGeometry>(pageRef);
    InterfacePtr<IMargins> oldMargins = Query<IMargins>(pageRef);
    InterfacePtr<IColumns> oldColumns = Query<IColumns>(pageRef);
    if (!geometry || !oldMargins || !oldColumns) return;
    const PMRect oldBounds = Geometry::ResolvePreferredBounds(geometry);
    const PMRect oldMarginRect = oldMargins->GetMargins();
    PageColumnsCmdValues oldGutter;
    oldGutter.count = oldColumns->GetColumnCount();
    oldGutter.gutter = oldColumns->GetGutter();
    ColumnPositionsCmdValues oldPositions;
    oldPositions.positions = oldColumns->GetColumnPositions();
    if (ResizePage(pageRef, c->GetPageWidth(), c->GetPageHeight()) != kSuccess) {
        ImportReportHelper::LeftOut(what);
        return;
    }

    // Columns as the host keeps them, (start, end) pairs from the left margin, as for the
    // page columns of layout files.
    const int32 n = c->GetColumns();
    const PMReal g = c->GetGutter();
    const PMReal w = (c->GetPageWidth() - c->GetInsideMargin() - c->GetOutsideMargin() - (n - 1) * g) / n;
    ColumnPositionsCmdValues positions;
    positions.positions.reserve(size_t(2 * n));
    for (int32 k = 0; k < n; ++k) {
        positions.positions.push_back(k * (w + g));
        positions.positions.push_back(k * (w + g) + w);
    }
    MarginsCmdValues margins;
    margins.left = c->GetInsideMargin();
    margins.top = c->GetTopMargin();
    margins.right = c->GetOutsideMargin();
    margins.bottom = c->GetBottomMargin();
    margins.flag = 1;
    PageColumnsCmdValues gutter;
    gutter.count = n;
    gutter.gutter = g;
    if (!ProcessPageCommand<IMarginsCmdData>(host::kSetMarginsCmdBoss, margins, pageRef) ||
        !ProcessPageCommand<IPageColumnsCmdData>(host::kSetPageColumnsCmdBoss, gutter, pageRef) ||
        !ProcessPageCommand<IColumnPositionsCmdData>(host::kSetColumnPositionsCmdBoss, positions, pageRef)) {
        // Left out whole: the page keeps the size, margins and columns it had.
        ImportReportHelper::LeftOut(what);
        MarginsCmdValues restored;
        restored.left = oldMarginRect.Left();
        restored.top = oldMarginRect.Top();
        restored.right = oldMarginRect.Right();
        restored.bottom = oldMarginRect.Bottom();
        restored.flag = 1;
        ResizePage(pageRef, oldBounds.Width(), oldBounds.Height());
        ProcessPageCommand<IMarginsCmdData>(host::kSetMarginsCmdBoss, restored, pageRef);
        ProcessPageCommand<IPageColumnsCmdData>(host::kSetPageColumnsCmdBoss, oldGutter, pageRef);
        if (!oldPositions.positions.empty())
            ProcessPageCommand<IColumnPositionsCmdData>(host::kSetColumnPositionsCmdBoss, oldPositions, pageRef);
        ReportGlobalError();
    }
}

// Takes the rules of all pages, whatever the import range, in page order and then placement order.
// The pointers are borrowed from the pages and end with the issue.
std::vector<LMRPlacement*> LMRFileImporter::CollectRulePlacements(const LMRIssue& issue)
{
    std::vector<LMRPlacement*> out;
    for (const auto& page : issue.GetPages())
        for (const auto& placement : page->GetPlacements())
            if (placement->IsRule()) out.push_back(placement.get());
    return out;
}

void LMRFileImporter::PlaceLMRPages(int16 first, int16 last)
{
    LMRIssue* issue = GetLMRIssue();
    if (!issue) return;
    // Every placement looks its placeable up: by an index, not a walk of the manifest.
    fPlaceablesById.clear();
    for (const auto& placeable : issue->GetManifest()) fPlaceablesById.emplace(placeable->GetIdUTF8(), placeable.get());
    const auto& pages = issue->GetPages();
    for (int32 p = 1; p <= int32(pages.size()); ++p) {
        if (p < first || p > last) continue;
        LMRPage& page = *pages[size_t(p - 1)];
        std::vector<std::vector<LMRPlacement*>> ruleGroups;
        // Each rule finds its group by name, not by a walk of the groups.
        std::unordered_map<std::string, size_t> ruleGroupOfName;
        for (const auto& owned : page.GetPlacements()) {
            LMRPlacement& placement = *owned;
            const auto found = fPlaceablesById.find(placement.GetPlaceId());
            LMRPlaceable* placeable = found == fPlaceablesById.end() ? nullptr : found->second;
            placement.SetPlaceable(placeable);
            const bool ad = !placement.IsHeader() && !placement.IsRule();
            if (!placeable && ad) continue;
            if (placeable && ad && placeable->IsBleed()) placement.SetImageRect(placement.GetBleedRect());
            placement.SetFrame(PlaceLMRPlaceable(placeable, p, placement));
            if (!placement.IsRule()) continue;
            const auto [group, first] = ruleGroupOfName.emplace(placement.GetGroupName(), ruleGroups.size());
            if (first)
                ruleGroups.push_back({&placement});
            else
                ruleGroups[group->second].push_back(&placement);
        }
        GroupLMRGroupPlacements(page);
        GroupLMRRules(ruleGroups, page);
    }
}

UIDRef LMRFileImporter::PlaceLMRPlaceable(LMRPlaceable* placeable, int32 position, LMRPlacement& placement)
{
    // The page's position in the export, not its sequence: the range counts positions.
    const int32 index = DocumentPageIndex(position);
    if (index < 0) return UIDRef();
    Utils<ITarnDocUtils> tk;
    // The ad layer is made the target before the kinds part ways, so headers and rules are aimed
    // at it as well as ads.
    if (fLayerMgr && tk) tk->SetTargetLayer(fLayerMgr->AdLayer);
    if (placement.IsHeader()) return PlaceLMRHeader(placement, index);
    if (placement.IsRule()) return PlaceLMRRule(placement, index);
    return PlaceLMRAd(placeable, placement, index);
}

UIDRef LMRFileImporter::PlaceLMRHeader(LMRPlacement& placement, int32 pageIndex)
{
    const LMRDocument* document = GetLMRDocument();
    if (!document) return UIDRef();
    // A subheader is looked up by its subclass id, any other header by its classification id. An
    // id the preferences do not know places nothing.
    const std::string& id = placement.IsSubHeader() ? placement.GetSubclassId() : placement.GetClassificationId();
    LMRClassification* classification = document->GetPreferences().FindClassification(id);
    if (!classification) return UIDRef();
    // Above version 0 the placement's own header values replace those of the classification. This
    // must happen before the header is placed from it. The classification is shared by all
    // placements with its id, so the values stay until the next such placement overwrites them;
    // the style pointer is looked up anew to match the new style id.
    if (LMRPreferences::GetClassificationsVersion() > 0) {
        classification->SetObjectStyleId(placement.GetObjectStyleId());
        classification->SetHeaderText(placement.GetHeaderText());
        classification->SetHeaderPath(placement.GetHeaderPath());
        classification->SetContentType(int16(placement.GetContentType()));
        classification->SetImageFitting(int16(placement.GetImageFitting()));
        classification->SetObjectStyle(document->GetPreferences().FindObjectStyle(placement.GetObjectStyleId()));
    }
    const UIDRef frame = PlaceClassificationHeader(*classification, placement, pageIndex, placement.GetLocation());
    ReportGlobalError();
    return frame;
}

UIDRef LMRFileImporter::PlaceLMRRule(LMRPlacement& placement, int32 pageIndex)
{
    const UIDRef line = PlaceRule(placement, pageIndex, placement.GetLocation());
    ReportGlobalError();
    return line;
}

// Places the file's content, then the info box and labels, and clips an ad wider than the page
// last, so the info box is given the corners of the full rectangle.
UIDRef LMRFileImporter::PlaceLMRAd(LMRPlaceable* placeable, LMRPlacement& placement, int32 pageIndex)
{
    if (!placeable) return UIDRef();
    const PMRect rect = placeable->IsBleed() ? placement.GetBleedRect() : placement.GetImageRect();
    // The exported file name wins; the resolved path serves only when that name is empty.
    const PMString path =
        !placeable->GetExportedFileName().IsEmpty() ? placeable->GetExportedFileName() : placeable->GetResolvedFilePath();
    UIDRef page, frame;
    const bool placed = PlaceAdContent(placeable, &placement, nullptr, pageIndex, path, &page, rect, &frame);
    ReportGlobalError();
    // Only a missing frame ends the work. If the content could not be placed but a frame exists,
    // the info box and labels still follow and are told so through placed.
    if (!frame.IsValid()) return frame;
    PMPoint corners[2] = {rect.LeftTop(), rect.RightBottom()};
    PlaceInfoBoxAndLabels(frame, nullptr, placeable, &placement, corners, placement.GetLocation(), pageIndex, placed,
                          placeable->GetName(), path, placeable->GetId(), placeable->GetAdNumber(),
                          placeable->IsWiderThanPage() ? kTrue : kFalse);
    if (placeable->IsWiderThanPage()) ClipWideAdToPage(*placeable, placement, pageIndex, frame);
    return frame;
}

// Shifts the frame's edges by the amount the image sticks out, instead of setting them to page
// coordinates. With page width 600, an image and frame from -10 to 630 and bleeds of 9, the right
// edge becomes 630 - 30 + 9 = 609 and the left -10 + 10 - 9 = -9. Without bleed they become 600
// and 0.
void LMRFileImporter::ClipWideAdToPage(const LMRPlaceable& placeable, const LMRPlacement& placement, int32,
                                       const UIDRef& frame)
{
    const LMRIssue* issue = GetLMRIssue();
    Utils<IGeometryFacade> facade;
    if (!issue || !facade) return;
    const PMMatrix identity;
    PMRect bounds = facade->GetItemBounds(frame, identity);
    const PMReal width = issue->GetColumnSystem().GetPageWidth();
    const PMRect& image = placement.GetImageRect();
    bool changed = false;
    // The tolerance keeps rounding noise in the coordinates from counting as an overhang.
    if (image.Right() - width > 1e-8) {
        bounds.Right(bounds.Right() - (image.Right() - width));
        if (placeable.IsBleed()) bounds.Right(bounds.Right() + placeable.GetBleeds().Right());
        changed = true;
    }
    if (image.Left() < -1e-8) {
        bounds.Left(bounds.Left() - image.Left());
        if (placeable.IsBleed()) bounds.Left(bounds.Left() - placeable.GetBleeds().Left());
        changed = true;
    }
    if (changed && facade->SetItemBounds(frame, identity, bounds) != kSuccess) ReportGlobalError();
}

namespace {
// The page's ordinary placements by id, each id's in list order.
using PlacementsById = std::unordered_map<std::string, std::vector<const LMRPlacement*>>;
PlacementsById IndexById(const LMRPage& page)
{
    PlacementsById out;
    for (const auto& placement : page.GetPlacements()) out[placement->GetId()].push_back(placement.get());
    return out;
}

std::vector<UIDRef> GroupMembers(const LMRPlacement& group, const PlacementsById& placements)
{
    std::vector<UIDRef> out;
    for (const std::string& key : group.GetMemberKeys()) {
        const auto found = placements.find(key);
        if (found == placements.end()) continue;
        for (const LMRPlacement* placement : found->second) {
            if (placement->GetFrame().IsValid()) out.push_back(placement->GetFrame());
            if (placement->GetInfoBoxFrame().IsValid()) out.push_back(placement->GetInfoBoxFrame());
        }
    }
    return out;
}
}  // namespace

std::vector<UIDRef> LMRFileImporter::CollectGroupMembers(const LMRPlacement& group, const LMRPage& page)
{
    return GroupMembers(group, IndexById(page));
}

void LMRFileImporter::GroupLMRGroupPlacements(const LMRPage& page)
{
    // One index for all the page's groups: no walk of the placements per member key.
    if (page.GetGroupPlacements().empty()) return;
    const PlacementsById placements = IndexById(page);
    for (const auto& group : page.GetGroupPlacements()) GroupFrames(GroupMembers(*group, placements));
}

void LMRFileImporter::GroupLMRRules(const std::vector<std::vector<LMRPlacement*>>& ruleGroups, const LMRPage& page)
{
    if (ruleGroups.empty()) return;
    // The first ad of each place id, found once for all the groups.
    std::unordered_map<std::string, const LMRPlacement*> adOfPlaceId;
    for (const auto& p : page.GetPlacements())
        if (!p->IsHeader() && !p->IsRule()) adOfPlaceId.emplace(p->GetPlaceId(), p.get());
    for (const auto& rules : ruleGroups) {
        // Rules go with the ad their group names: a rule without a name (or one that names a
        // header, which has no place id) belongs to no ad.
        const std::string& name = rules.front()->GetGroupName();
        if (name.empty()) continue;
        const auto found = adOfPlaceId.find(name);
        if (found == adOfPlaceId.end() || !found->second->GetFrame().IsValid()) continue;
        const LMRPlacement* ad = found->second;
        std::vector<UIDRef> members{ad->GetFrame(), ad->GetInfoBoxFrame()};
        for (const LMRPlacement* rule : rules) members.push_back(rule->GetFrame());
        GroupFrames(members);
    }
}

void LMRFileImporter::GroupFrames(const std::vector<UIDRef>& frames)
{
    // Only placed frames, each once (a frame in a group already stands for its outermost
    // group), all in one document and on one spread, and at least two of them.
    IDataBase* db = nullptr;
    UID spread;
    std::vector<UID> items;
    for (const UIDRef& frame : frames) {
        // The first frame that is kept fixes the database, and its spread fixes the spread. Later
        // frames from elsewhere are left out without an error.
        if (!frame.IsValid() || (db && frame.GetDataBase() != db)) continue;
        const UID item = OutermostItem(frame.GetDataBase(), frame.GetUID());
        InterfacePtr<IHierarchy> h = Query<IHierarchy>(UIDRef(frame.GetDataBase(), item));
        if (!h || !h->GetSpreadUID().IsValid()) continue;
        if (!spread.IsValid()) spread = h->GetSpreadUID();
        if (h->GetSpreadUID() != spread || std::find(items.begin(), items.end(), item) != items.end()) continue;
        db = frame.GetDataBase();
        items.push_back(item);
    }
    // Two frames already in the same group lead to one outermost item, so the count is 1 and no
    // further group is put around it.
    if (items.size() < 2) return;
    UIDList members(db);
    for (UID item : items) members.Append(item);
    InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(host::kGroupCmdBoss));
    InterfacePtr<IGroupCmdData> data(cmd, IGroupCmdData::kDefaultIID);
    if (!cmd || !data) return;
    data->Set(GroupCmdValues{members});
    if (CmdUtils::ProcessCommand(cmd) != kSuccess) ReportGlobalError();
}

ErrorCode LMRFileImporter::ResizePage(const UIDRef& page, PMReal width, PMReal height)
{
    InterfacePtr<IGeometry> geometry = Query<IGeometry>(page);
    if (!geometry) return kFailure;
    const PMRect bounds = Geometry::ResolvePreferredBounds(geometry);
    return Geometry::SetPreferredBounds(geometry,
                                        PMRect(bounds.Left(), bounds.Top(), bounds.Left() + width, bounds.Top() + height));
}
