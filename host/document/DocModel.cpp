#include "host/document/DocModel.h"

#include <algorithm>
#include <cmath>

#include "host/commands/CmdUtils.h"

PMRect PMMatrix::Apply(const PMRect& r) const
{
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
    if (det == 0 || !std::isfinite(det)) return {};
    PMReal a = fD / det, b = -fB / det, c = -fC / det, d = fA / det;
    return {a, b, c, d, -(a * fTx + c * fTy), -(b * fTx + d * fTy)};
}

namespace host::doc {

// ---- undo steps ----

UndoStep* DocState::StepForChange()
{
    if (fCommandDepth > 0) {
        if (!fCommandStepOpen) {
            UndoStep s;
            s.name = fCommandName;
            s.named = true;
            fUndo.push_back(std::move(s));
            fRedo.clear();
            fCommandStepOpen = true;
        }
        return &fUndo.back();
    }
    size_t mark = CommandHistory::Records().size();
    bool direct = fDataBase->GetTransactionDepth() > 0;
    // Changes made just before a plug-in's command share its history mark but not its step.
    bool inCommand = CmdUtils::IsProcessingCommand();
    if (fStepClosed || fUndo.empty() || fUndo.back().historyMark != mark || fUndo.back().direct != direct ||
        fUndo.back().inCommand != inCommand) {
        UndoStep s;
        s.historyMark = mark;
        s.direct = direct;
        s.inCommand = inCommand;
        fUndo.push_back(std::move(s));
        fRedo.clear();
        fStepClosed = false;
    }
    return &fUndo.back();
}

void DocState::BeginCommandStep(const PMString& name)
{
    if (fCommandDepth++ > 0) return;
    fCommandName = name;
    fCommandStepOpen = false;
}

void DocState::EndCommandStep()
{
    if (fCommandDepth == 0 || --fCommandDepth > 0) return;
    fCommandStepOpen = false;
    fStepClosed = true;
}

void DocState::AbandonCommandStep()
{
    if (fCommandDepth != 1 || !fCommandStepOpen || fUndo.empty()) return;
    UndoStep step = std::move(fUndo.back());
    fUndo.pop_back();
    for (auto it = step.swaps.rbegin(); it != step.swaps.rend(); ++it) (*it)();
    fCommandStepOpen = false;
}

bool DocState::Undo()
{
    if (fCommandDepth > 0 || fUndo.empty()) return false;
    UndoStep step = std::move(fUndo.back());
    fUndo.pop_back();
    for (auto it = step.swaps.rbegin(); it != step.swaps.rend(); ++it) (*it)();
    step.touched.clear();
    fRedo.push_back(std::move(step));
    fStepClosed = true;
    return true;
}

bool DocState::Redo()
{
    if (fCommandDepth > 0 || fRedo.empty()) return false;
    UndoStep step = std::move(fRedo.back());
    fRedo.pop_back();
    for (auto& swap : step.swaps) swap();
    fUndo.push_back(std::move(step));
    fStepClosed = true;
    return true;
}

PMString DocState::UndoName() const
{
    if (fUndo.empty()) return {};
    const UndoStep& s = fUndo.back();
    if (s.named) return s.name;
    const auto& records = CommandHistory::Records();
    return s.historyMark < records.size() ? records[s.historyMark].name : PMString();
}

// ---- geometry ----

namespace {
const std::vector<UID>* ListOfSpread(const DocState& st, UID spread)
{
    const DocumentData* d = st.Doc();
    const SpreadData* s = st.spreads.Get(spread);
    if (!d || !s) return nullptr;
    return s->master ? &d->masters : &d->spreads;
}
}  // namespace

PMRect PageBoundsInSpread(const DocState& st, UID page)
{
    const PageData* p = st.pages.Get(page);
    if (!p) return {};
    PMReal x = 0;
    if (const SpreadData* s = st.spreads.Get(p->spread))
        for (UID other : s->pages) {
            if (other == page) break;
            if (const PageData* o = st.pages.Get(other)) x += o->width;
        }
    return {x, 0, x + p->width, p->height};
}

PMRect SpreadBounds(const DocState& st, UID spread)
{
    const SpreadData* s = st.spreads.Get(spread);
    if (!s || s->pages.empty()) return {};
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
    const std::vector<UID>* list = ListOfSpread(st, spread);
    if (!list) return {};
    PMReal y = 0;
    for (UID s : *list) {
        if (s == spread) break;
        y += SpreadBounds(st, s).Height() + kSpreadGap;
    }
    return PMMatrix::Translation(0, y);
}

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

PMMatrix InnerToPasteboard(const DocState& st, UID uid)
{
    UID spread = SpreadOf(st, uid);
    if (uid == spread) return SpreadToPasteboard(st, spread);
    return InnerToSpread(st, uid).Then(SpreadToPasteboard(st, spread));
}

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
        if (cx >= r.Left() && cx < r.Right()) return page;
    }
    return kInvalidUID;
}

std::vector<UID> DocumentPages(const DocState& st)
{
    std::vector<UID> out;
    if (const DocumentData* d = st.Doc())
        for (UID spread : d->spreads)
            if (const SpreadData* s = st.spreads.Get(spread)) out.insert(out.end(), s->pages.begin(), s->pages.end());
    return out;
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
    bool startsLeft = s->startsLeft;
    std::vector<UID> pages = s->pages;
    if (!s->master) {
        const SpreadData* first = d->spreads.empty() ? nullptr : st.spreads.Get(d->spreads.front());
        startsLeft = first && first->startsLeft;
        pages = DocumentPages(st);
    }
    const size_t k = size_t(std::find(pages.begin(), pages.end(), page) - pages.begin());
    const bool left = (k % 2 == 0) == startsLeft;
    return left ? kLeftPage : kRightPage;
}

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
