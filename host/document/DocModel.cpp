/*
 * Implements undo grouping, a cached lookup of the document's layout, and the geometry built on
 * that lookup. StepForChange picks the undo step a change goes into: the running command's, the
 * open undo group's, or one shared by neighbouring loose changes; Undo and Redo then move whole
 * steps between two stacks by swapping rows. Structure() turns the spread, page and layer rows
 * into maps in one pass and keeps them until a change makes them stale. The geometry functions
 * read those maps first, and several fall back to the rows for spreads that are in neither
 * document list. Coordinates run from an item through its parents to the spread, then down the
 * pasteboard.
 */
#include "host/document/DocModel.h"

#include <algorithm>
#include <cmath>

#include "host/commands/CmdUtils.h"
#include "host/document/Documents.h"

PMRect PMMatrix::Apply(const PMRect& r) const
{
    // All four corners are mapped because a rotation or skew can make any of them the extreme one;
    // the result is the upright box around them.
    PMPoint p[4] = {Apply(PMPoint(r.Left(), r.Top())), Apply(PMPoint(r.Right(), r.Top())),
                    Apply(PMPoint(r.Left(), r.Bottom())), Apply(PMPoint(r.Right(), r.Bottom()))};
    PMRect out(p[0].X(), p[0].Y(), p[0].X(), p[0].Y());
    for (const PMPoint& q : p) {
        out.Left(std::min(out.Left(), q.X()));
        out.Top(std::min(out.Top(), q.Y()));
        out.Right(std::max(out.Right(), q.X()));
        out.Bottom(std::max(out.Bottom(), q.Y()));
    }
    return out;
}

PMMatrix PMMatrix::Inverse() const
{
    PMReal det = fA * fD - fB * fC;
    // A matrix that flattens the plane, or whose determinant overflowed, has no usable inverse, so
    // the default matrix is returned and callers get no error signal.
    if (det == 0 || !std::isfinite(det)) return {};
    PMReal a = fD / det, b = -fB / det, c = -fC / det, d = fA / det;
    // The offset is sent back through the inverted linear part. With scale 2 and offset 10, det is
    // 4, a is 0.5 and the new offset is -5, so 3 maps to 16 and back to 8 - 5 = 3.
    return {a, b, c, d, -(a * fTx + c * fTy), -(b * fTx + d * fTy)};
}

namespace host::doc {

// ---- undo steps ----

namespace {
// Group state is global while each DocState keeps its own group step, so one group can span
// several documents. The generation tells a document whether the group step it remembers belongs
// to the current group or to an earlier one.
int32 gGroupDepth = 0;
uint32 gGroupGeneration = 0;
PMString gGroupName;
}  // namespace

// A new change makes the undone steps unreachable, so the redo stack is emptied. The serial
// identifies a step even after the vector moves its elements; a pointer or reference into fUndo
// does not outlive the next push.
UndoStep& DocState::NewStep()
{
    fUndo.emplace_back();
    fUndo.back().serial = ++fSerial;
    fRedo.clear();
    return fUndo.back();
}

// The group step can take more changes only while it belongs to the current group, is on top of
// the stack and is still the open step. After an Undo fOpenSerial is 0, so this returns null and
// the next change in the same group starts another step.
UndoStep* DocState::GroupStep()
{
    if (gGroupDepth == 0 || fGroupGeneration != gGroupGeneration || fUndo.empty() ||
        fUndo.back().serial != fGroupSerial || fOpenSerial != fGroupSerial)
        return nullptr;
    return &fUndo.back();
}

UndoStep* DocState::StepForChange()
{
    UndoStep* step = nullptr;
    if (fCommandDepth > 0) {
        // The step is made at the command's first change, so a command that changes nothing adds
        // no empty undo step.
        if (!fCommandStepOpen) {
            UndoStep& s = NewStep();
            s.name = fCommandName;
            s.named = true;
            fCommandStepOpen = true;
        }
        // The command's step is still on top here, because Undo and Redo refuse to run while a
        // command is open.
        step = &fUndo.back();
    } else if ((step = GroupStep()) != nullptr) {
    } else if (gGroupDepth > 0) {
        step = &NewStep();
        step->name = gGroupName;
        step->named = true;
        fGroupGeneration = gGroupGeneration;
        fGroupSerial = step->serial;
        fStepClosed = false;
    } else {
        // Loose changes share a step as long as the history size and both flags stay the same.
        // With 5 records, successive edits all carry mark 5 and merge; once a sixth command is
        // recorded the mark is 6 and the next edit opens a new step.
        size_t mark = CommandHistory::Records().size();
        bool direct = fDataBase->GetTransactionDepth() > 0;
        // Changes made just before a plug-in's command share its history mark but not its step.
        bool inCommand = CmdUtils::IsProcessingCommand();
        if (fStepClosed || fUndo.empty() || fOpenSerial != fUndo.back().serial ||
            fUndo.back().historyMark != mark || fUndo.back().direct != direct || fUndo.back().inCommand != inCommand) {
            UndoStep& s = NewStep();
            s.historyMark = mark;
            s.direct = direct;
            s.inCommand = inCommand;
            fStepClosed = false;
        }
        step = &fUndo.back();
    }
    fOpenSerial = step->serial;
    return step;
}

// Nested commands only raise the depth: their changes go into the outermost command's step, under
// its name.
void DocState::BeginCommandStep(const PMString& name)
{
    if (fCommandDepth++ > 0) return;
    fCommandName = name;
    fCommandStepOpen = false;
}

// Only the outermost end finishes the step, and an end without a begin is ignored. Setting
// fStepClosed keeps later loose changes out of the finished command's step.
void DocState::EndCommandStep()
{
    if (fCommandDepth == 0 || --fCommandDepth > 0) return;
    if (fCommandStepOpen && !fUndo.empty()) JoinGroupStep();
    fCommandStepOpen = false;
    fStepClosed = true;
}

// The group step keeps a row's state from before the group: a change of a row it saved (or
// made) already is left out; the command's rows count as saved by the group from now on.
void DocState::JoinGroupStep()
{
    if (gGroupDepth == 0) {
        fOpenSerial = 0;
        return;
    }
    UndoStep& command = fUndo.back();
    UndoStep* group = nullptr;
    // The group step has to lie directly beneath the command's step; otherwise something came
    // between them and the two cannot be merged.
    if (fGroupGeneration == gGroupGeneration && fUndo.size() >= 2 && fUndo[fUndo.size() - 2].serial == fGroupSerial)
        group = &fUndo[fUndo.size() - 2];
    if (!group) {  // the first change of the group: the command's step becomes the group step
        command.name = gGroupName;
        fGroupGeneration = gGroupGeneration;
        fGroupSerial = fOpenSerial = command.serial;
        return;
    }
    // Suppose the group saved a row as A and the command then took it from B to C. The command's
    // saved B is dropped, since undoing the group goes straight back to A. Rows the group had not
    // saved move over with their saved state.
    for (UndoChange& c : command.changes) {
        if (c.saves) c.table->SetSavedIn(c.uid, group->serial);
        if (c.savedBefore != group->serial) group->changes.push_back(std::move(c));
    }
    fUndo.pop_back();
    fOpenSerial = fGroupSerial;
}

// Takes back the changes of a step that is given up, and the rows' marks with them.
void DocState::TakeBack(UndoStep& step)
{
    // Later changes are reversed first, because each was made on top of the earlier ones.
    // Restoring savedBefore gives a row back the serial it had before this step, by which
    // JoinGroupStep recognises rows an enclosing group already holds.
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) {
        it->swap();
        if (it->saves) it->table->SetSavedIn(it->uid, it->savedBefore);
    }
    step.changes.clear();
}

// Works only at the outermost command level, and does nothing if the command has changed nothing.
// The depth is left alone, so EndCommandStep must still follow; a further change before that opens
// a fresh step.
void DocState::AbandonCommandStep()
{
    if (fCommandDepth != 1 || !fCommandStepOpen || fUndo.empty()) return;
    UndoStep step = std::move(fUndo.back());
    fUndo.pop_back();
    TakeBack(step);
    fIndexValid = false;
    fCommandStepOpen = false;
    // The group step beneath, if any, takes changes again.
    const bool group = gGroupDepth > 0 && fGroupGeneration == gGroupGeneration && !fUndo.empty() &&
                       fUndo.back().serial == fGroupSerial;
    fOpenSerial = group ? fGroupSerial : 0;
}

// Refused during a command, because it would pull away the step the command is writing into.
// Changes are swapped in reverse order, and the same step then serves for redo.
bool DocState::Undo()
{
    if (fCommandDepth > 0 || fUndo.empty()) return false;
    UndoStep step = std::move(fUndo.back());
    fUndo.pop_back();
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) it->swap();
    fIndexValid = false;
    fRedo.push_back(std::move(step));
    // Without this, the next loose change could join the older step that has just come to the top.
    fStepClosed = true;
    fOpenSerial = 0;
    return true;
}

// Replays the changes in their original order. The step is pushed directly rather than through
// NewStep, which would clear the remaining redo steps.
bool DocState::Redo()
{
    if (fCommandDepth > 0 || fRedo.empty()) return false;
    UndoStep step = std::move(fRedo.back());
    fRedo.pop_back();
    for (auto& c : step.changes) c.swap();
    fIndexValid = false;
    fUndo.push_back(std::move(step));
    fStepClosed = true;
    fOpenSerial = 0;
    return true;
}

// An unnamed step borrows the name of the first command recorded after it began: with mark 5 that
// is records[5], the sixth record. If none has been recorded yet, the name is empty.
PMString DocState::UndoName() const
{
    if (fUndo.empty()) return {};
    const UndoStep& s = fUndo.back();
    if (s.named) return s.name;
    const auto& records = CommandHistory::Records();
    return s.historyMark < records.size() ? records[s.historyMark].name : PMString();
}

// ---- the structure index ----

namespace {
// Packs both 32-bit UIDs into one key, the spread in the upper half: spread 2 with layer 7 gives
// 0x0000000200000007.
uint64 LayerKey(UID spread, UID layer) { return (uint64(spread.Get()) << 32) | layer.Get(); }
}  // namespace

// Lets edits of margins, columns or page data keep the index. A page that has lost its row or has
// no index entry counts as a mismatch and forces a rebuild.
bool DocState::EditedPagesKeepIndex() const
{
    for (UID page : fEditedPages) {
        const PageData* p = pages.Get(page);
        auto it = fIndex.pageEntries.find(page.Get());
        if (!p || it == fIndex.pageEntries.end()) return false;
        const StructureIndex::PageEntry& e = it->second;
        if (p->spread != e.spread || p->width != e.width || p->height != e.height) return false;
    }
    return true;
}

// Returns a reference to the cached member, whose contents are replaced by a later rebuild, so
// callers should not hold it across changes to the document.
const StructureIndex& DocState::Structure() const
{
    if (fIndexValid && !fEditedPages.empty() && !EditedPagesKeepIndex()) fIndexValid = false;
    // Cleared only after the check above; the pages have then either been confirmed against the
    // index or the index is about to be rebuilt.
    fEditedPages.clear();
    if (fIndexValid) return fIndex;
    StructureIndex x;
    if (const DocumentData* d = Doc()) {
        // Document spreads and masters are stacked separately, each list starting at 0. Two
        // spreads 792 high get tops 0 and 828, and spreadsEnd becomes 1656.
        for (const std::vector<UID>* list : {&d->spreads, &d->masters}) {
            const bool masters = list == &d->masters;
            PMReal y = 0;
            for (size_t k = 0; k < list->size(); ++k) {
                const UID spread = (*list)[k];
                if (!masters) x.spreadIndex.emplace(spread.Get(), int32(k));
                const SpreadData* s = spreads.Get(spread);
                PMRect bounds;
                if (s) {
                    PMReal left = 0, right = 0, bottom = 0;
                    for (UID page : s->pages) {
                        if (!masters) {
                            x.pageIndex.emplace(page.Get(), int32(x.pages.size()));
                            x.pages.push_back(page);
                        }
                        const PageData* p = pages.Get(page);
                        if (!p) continue;
                        // A page gets an entry only in the spread its own row names, and only
                        // once. Its width still moves the following pages along, so two pages 612
                        // wide start at 0 and 612.
                        if (p->spread == spread &&
                            x.pageEntries.emplace(page.Get(), StructureIndex::PageEntry{left, p->width, p->height, spread})
                                .second) {
                            right = std::max(right, left + p->width);
                            bottom = std::max(bottom, p->height);
                        }
                        left += p->width;
                    }
                    if (!s->pages.empty()) bounds = PMRect(0, 0, right, bottom);
                    for (UID sl : s->layers)
                        if (const SpreadLayerData* l = spreadLayers.Get(sl))
                            x.spreadLayer.emplace(LayerKey(spread, l->layer), sl);
                    // Top and bounds are stored only when the spread's own master flag agrees with
                    // the list it was found in.
                    if (s->master == masters) {
                        x.spreadTop.emplace(spread.Get(), y);
                        x.spreadBounds.emplace(spread.Get(), bounds);
                    }
                }
                // Runs even for a spread without a row, which therefore still takes up its place
                // and the gap.
                y += bounds.Height() + kSpreadGap;
            }
            (masters ? x.mastersEnd : x.spreadsEnd) = y;
        }
    }
    fIndex = std::move(x);
    fIndexValid = true;
    return fIndex;
}

// ---- geometry ----

PMRect PageBoundsInSpread(const DocState& st, UID page)
{
    const PageData* p = st.pages.Get(page);
    if (!p) return {};
    const StructureIndex& x = st.Structure();
    PMReal left = 0;
    if (auto it = x.pageEntries.find(page.Get()); it != x.pageEntries.end()) {
        left = it->second.left;
    } else if (const SpreadData* s = st.spreads.Get(p->spread)) {  // a spread outside the document's lists
        // Adds up the widths of the pages that come before this one, as the index does for listed
        // spreads.
        for (UID other : s->pages) {
            if (other == page) break;
            if (const PageData* o = st.pages.Get(other)) left += o->width;
        }
    }
    return {left, 0, left + p->width, p->height};
}

PMRect SpreadBounds(const DocState& st, UID spread)
{
    const SpreadData* s = st.spreads.Get(spread);
    if (!s || s->pages.empty()) return {};
    const StructureIndex& x = st.Structure();
    if (auto it = x.spreadBounds.find(spread.Get()); it != x.spreadBounds.end()) return it->second;
    // Only the right and bottom edges need widening, because the first page starts at 0 and every
    // page has its top at 0.
    PMRect out = PageBoundsInSpread(st, s->pages.front());
    for (UID page : s->pages) {
        PMRect r = PageBoundsInSpread(st, page);
        out.Right(std::max(out.Right(), r.Right()));
        out.Bottom(std::max(out.Bottom(), r.Bottom()));
    }
    return out;
}

PMMatrix SpreadToPasteboard(const DocState& st, UID spread)
{
    const SpreadData* s = st.spreads.Get(spread);
    if (!st.Doc() || !s) return {};
    const StructureIndex& x = st.Structure();
    auto it = x.spreadTop.find(spread.Get());
    // A spread that is in no list (deleted) lies below the last one of its kind.
    return PMMatrix::Translation(0, it != x.spreadTop.end() ? it->second : s->master ? x.mastersEnd : x.spreadsEnd);
}

// An item's parent space comes from its own matrix, a page's from its place in the spread, and a
// spread's from its place on the pasteboard. Other UIDs, spread layers among them, give the
// default matrix.
PMMatrix InnerToParent(const DocState& st, UID uid)
{
    if (const ItemData* i = st.items.Get(uid)) return i->toParent;
    if (st.pages.Get(uid)) {
        PMRect r = PageBoundsInSpread(st, uid);
        return PMMatrix::Translation(r.Left(), r.Top());
    }
    if (st.spreads.Get(uid)) return SpreadToPasteboard(st, uid);
    return {};
}

PMMatrix InnerToSpread(const DocState& st, UID uid)
{
    PMMatrix m;
    // Each parent's matrix is applied after those collected so far: an item offset by 10 in a
    // group offset by 100 lands at 110. The depth limit ends the walk if parents form a loop.
    for (int depth = 0; depth < 1000; ++depth) {
        if (const ItemData* i = st.items.Get(uid)) {
            m = m.Then(i->toParent);
            uid = i->parent;
        } else if (const PageData* p = st.pages.Get(uid)) {
            (void)p;
            return m.Then(InnerToParent(st, uid));
        } else {
            return m;  // a spread layer (identity to its spread), a spread or nothing
        }
    }
    return m;
}

// A spread layer returns itself. Pages, spreads and items that are not placed give kInvalidUID,
// because their chain never reaches a spread layer.
UID SpreadLayerOf(const DocState& st, UID uid)
{
    for (int depth = 0; depth < 1000 && uid.IsValid(); ++depth) {
        if (st.spreadLayers.Get(uid)) return uid;
        const ItemData* i = st.items.Get(uid);
        if (!i) return kInvalidUID;
        uid = i->parent;
    }
    return kInvalidUID;
}

UID SpreadOf(const DocState& st, UID uid)
{
    if (st.spreads.Get(uid)) return uid;
    if (const PageData* p = st.pages.Get(uid)) return p->spread;
    UID layer = SpreadLayerOf(st, uid);
    const SpreadLayerData* l = st.spreadLayers.Get(layer);
    return l ? l->spread : kInvalidUID;
}

// For an item that is not placed there is no spread, so the second matrix is the default one and
// only the item's own parent chain counts.
PMMatrix InnerToPasteboard(const DocState& st, UID uid)
{
    UID spread = SpreadOf(st, uid);
    if (uid == spread) return SpreadToPasteboard(st, spread);
    return InnerToSpread(st, uid).Then(SpreadToPasteboard(st, spread));
}

// Half the stroke lies outside the path: weight 4 on bounds from 0 to 100 gives -2 to 102. The
// weight is ignored when no stroke swatch is set. The result is in the item's inner coordinates.
PMRect ItemStrokeBounds(const ItemData& item)
{
    PMRect r = item.bounds;
    if (item.stroke.IsValid() && item.strokeWeight > 0) {
        PMReal h = item.strokeWeight / 2;
        r = PMRect(r.Left() - h, r.Top() - h, r.Right() + h, r.Bottom() + h);
    }
    return r;
}

UID PageUnder(const DocState& st, UID spread, const PMRect& b)
{
    const SpreadData* s = st.spreads.Get(spread);
    if (!s) return kInvalidUID;
    PMReal cx = (b.Left() + b.Right()) / 2;
    for (UID page : s->pages) {
        PMRect r = PageBoundsInSpread(st, page);
        // The right edge is excluded so that neighbouring pages do not both match: with two pages
        // 612 wide, a centre at exactly 612 belongs to the second.
        if (cx >= r.Left() && cx < r.Right()) return page;
    }
    return kInvalidUID;
}

// Returns a copy, which stays unchanged while the caller adds or removes pages; DocumentPageList
// avoids the copy but refers to the cached index.
std::vector<UID> DocumentPages(const DocState& st) { return st.Structure().pages; }

const std::vector<UID>& DocumentPageList(const DocState& st) { return st.Structure().pages; }

int32 DocumentPageIndex(const DocState& st, UID page)
{
    const StructureIndex& x = st.Structure();
    auto it = x.pageIndex.find(page.Get());
    return it == x.pageIndex.end() ? -1 : it->second;
}

int32 DocumentSpreadIndex(const DocState& st, UID spread)
{
    const StructureIndex& x = st.Structure();
    auto it = x.spreadIndex.find(spread.Get());
    return it == x.spreadIndex.end() ? -1 : it->second;
}

UID SpreadLayerFor(const DocState& st, UID spread, UID layer)
{
    const StructureIndex& x = st.Structure();
    if (auto it = x.spreadLayer.find(LayerKey(spread, layer)); it != x.spreadLayer.end()) return it->second;
    // The index covers this spread completely, so a missing entry is the final answer and no scan
    // is needed.
    if (x.spreadTop.count(spread.Get())) return kInvalidUID;
    if (const SpreadData* s = st.spreads.Get(spread))  // a spread outside the document's lists
        for (UID sl : s->layers)
            if (const SpreadLayerData* l = st.spreadLayers.Get(sl); l && l->layer == layer) return sl;
    return kInvalidUID;
}

int32 PagePosition(const DocState& st, UID page)
{
    const PageData* p = st.pages.Get(page);
    const SpreadData* s = p ? st.spreads.Get(p->spread) : nullptr;
    const DocumentData* d = st.Doc();
    if (!s || !d) return -1;
    if (d->pagesPerSpread < 2) return kSinglePage;
    // A master spread's pages alternate from its own start; a document's pages alternate
    // from the document's first page, whatever spreads they lie in.
    size_t k = 0;
    bool startsLeft = s->startsLeft;
    if (s->master) {
        k = size_t(std::find(s->pages.begin(), s->pages.end(), page) - s->pages.begin());
    } else {
        const SpreadData* first = d->spreads.empty() ? nullptr : st.spreads.Get(d->spreads.front());
        startsLeft = first && first->startsLeft;
        const int32 i = DocumentPageIndex(st, page);
        // A page that is not in the document's list is treated as if it came right after the last
        // one.
        k = i < 0 ? DocumentPageList(st).size() : size_t(i);
    }
    // When the start is on the right, page 0 gives true == false and is a right page, page 1 a
    // left page; a start on the left swaps them.
    const bool left = (k % 2 == 0) == startsLeft;
    return left ? kLeftPage : kRightPage;
}

// Positions count from the left margin, not the page edge. Width 612 with margins of 36, two
// columns and gutter 12 gives w = (612 - 72 - 12) / 2 = 264 and the result 0, 264, 276, 540. A
// count below 1 is taken as one column.
std::vector<PMReal> EvenColumns(PMReal width, const Margins& m, int32 count, PMReal gutter)
{
    int32 n = std::clamp(count, int32(1), int32(1000));
    PMReal w = (width - m.left - m.right - (n - 1) * gutter) / n;
    std::vector<PMReal> out;
    PMReal start = 0;
    for (int32 k = 0; k < n; ++k) {
        out.push_back(start);
        out.push_back(start + w);
        start += w + gutter;
    }
    return out;
}

}  // namespace host::doc

namespace host {
// Only the outermost group sets the name and a new generation; inner groups merge into it. No step
// is made here, as each document creates its own at its first change.
void BeginUndoGroup(const PMString& name)
{
    if (doc::gGroupDepth++ > 0) return;
    ++doc::gGroupGeneration;
    doc::gGroupName = name;
}

// Pairs with BeginUndoGroup; a surplus call is ignored, so the depth cannot go negative.
void EndUndoGroup()
{
    if (doc::gGroupDepth > 0) --doc::gGroupDepth;
}
}  // namespace host
