// Pages flowing into spreads: the pages of the spreads from one spread on are laid out again
// as a layout host lays them, and the items on them go along.
#include "host/document/SpreadFlow.h"

#include <algorithm>
#include <limits>
#include <map>

namespace host::doc {

namespace {

// An item on a page that may move to another spread or another place in its spread.
struct CarriedItem {
    UID item, layer, page;
    PMReal pageLeft = 0;  // the page's left edge in its spread before the flow
};

// The page an item of the spread belongs to: the one under it, else the nearest one.
UID PageOfItem(const DocState& st, UID spread, const ItemData& item)
{
    const SpreadData* s = st.spreads.Get(spread);
    if (!s) return kInvalidUID;
    const PMRect b = item.toParent.Apply(item.bounds);
    if (UID under = PageUnder(st, spread, b); under.IsValid()) return under;
    const PMReal cx = (b.Left() + b.Right()) / 2;
    UID nearest;
    PMReal best = std::numeric_limits<PMReal>::infinity();
    for (UID page : s->pages) {
        const PMRect r = PageBoundsInSpread(st, page);
        const PMReal distance = cx < r.Left() ? r.Left() - cx : cx - r.Right();
        if (distance < best) {
            best = distance;
            nearest = page;
        }
    }
    return nearest;
}

UID SpreadLayerOfLayer(const DocState& st, UID spread, UID layer)
{
    if (const SpreadData* s = st.spreads.Get(spread))
        for (UID sl : s->layers)
            if (const SpreadLayerData* l = st.spreadLayers.Get(sl); l && l->layer == layer) return sl;
    return kInvalidUID;
}

}  // namespace

bool FlowPagesIntoSpreads(DocState& st, size_t first, size_t count, const std::vector<UID>& pages)
{
    const DocumentData* d = st.Doc();
    if (!d || first >= d->spreads.size() || count < 1 || count > d->spreads.size() - first || pages.empty())
        return true;
    const std::vector<UID> all = d->spreads;
    const std::vector<UID> old(all.begin() + std::ptrdiff_t(first), all.begin() + std::ptrdiff_t(first + count));

    // The pages' groups: a spread is full at pages per spread, and a new one begins where the
    // sides, counted from the document's first page, start again (a left page).
    const size_t perSpread = size_t(std::max(d->pagesPerSpread, int32(1)));
    const SpreadData* front = st.spreads.Get(d->spreads.front());
    const size_t lead = perSpread > 1 && !(front && front->startsLeft) ? 1 : 0;
    size_t place = 0;  // the page's index in the document
    for (size_t i = 0; i < first; ++i)
        if (const SpreadData* s = st.spreads.Get(d->spreads[i])) place += s->pages.size();
    struct Group {
        std::vector<UID> pages;
        bool startsLeft = false;
    };
    std::vector<Group> groups;
    for (UID page : pages) {
        const bool sideStart = (place + lead) % perSpread == 0;
        if (groups.empty() || groups.back().pages.size() >= perSpread || sideStart)
            groups.push_back({{}, perSpread > 1 && sideStart});
        groups.back().pages.push_back(page);
        ++place;
    }
    bool same = groups.size() == old.size();
    for (size_t g = 0; same && g < groups.size(); ++g) {
        const SpreadData* s = st.spreads.Get(old[g]);
        same = s && s->pages == groups[g].pages;
    }
    if (same) return true;

    // The items of the spreads, each with its page and that page's place as it is now. Items
    // of a spread without pages stay where they are.
    std::vector<CarriedItem> carried;
    std::map<UID, std::vector<UID>> lists;  // spread layer: its items afterwards
    for (UID spread : old) {
        const SpreadData* s = st.spreads.Get(spread);
        if (!s) continue;
        for (UID sl : s->layers) {
            const SpreadLayerData* l = st.spreadLayers.Get(sl);
            if (!l) continue;
            std::vector<UID>& kept = lists[sl];
            for (UID item : l->items) {
                const ItemData* i = st.items.Get(item);
                const UID page = i ? PageOfItem(st, spread, *i) : kInvalidUID;
                if (page.IsValid())
                    carried.push_back({item, l->layer, page, PageBoundsInSpread(st, page).Left()});
                else
                    kept.push_back(item);
            }
        }
    }

    // The pages into the spreads, then the items after their pages.
    std::vector<UID> made;  // the spreads of the groups
    for (size_t g = 0; g < std::max(groups.size(), old.size()); ++g) {
        UID spread = g < old.size() ? old[g] : NewSpread(st, false, {}, groups[g].startsLeft);
        if (!spread.IsValid()) return false;
        if (g < groups.size()) made.push_back(spread);
        const std::vector<UID> none;
        const std::vector<UID>& now = g < groups.size() ? groups[g].pages : none;
        for (UID page : now)
            if (const PageData* p = st.pages.Get(page); p && p->spread != spread) st.Edit(st.pages, page)->spread = spread;
        if (st.spreads.Get(spread)->pages != now) st.Edit(st.spreads, spread)->pages = now;
    }
    for (const CarriedItem& c : carried) {
        const PageData* p = st.pages.Get(c.page);
        const UID sl = p ? SpreadLayerOfLayer(st, p->spread, c.layer) : kInvalidUID;
        const ItemData* i = st.items.Get(c.item);
        if (!sl.IsValid() || !i) {
            if (i) lists[i->parent].push_back(c.item);
            continue;
        }
        const PMReal shift = PageBoundsInSpread(st, c.page).Left() - c.pageLeft;
        // An item carried beyond the pasteboard the host allows stops the flow (a command's
        // changes are then taken back).
        if (!MatrixProblem("transform", i->toParent.Then(PMMatrix::Translation(shift, 0))).empty()) return false;
        if (i->parent != sl || shift != 0) {
            ItemData* e = st.Edit(st.items, c.item);
            e->parent = sl;
            e->toParent = e->toParent.Then(PMMatrix::Translation(shift, 0));
        }
        lists[sl].push_back(c.item);
    }
    for (const auto& [sl, items] : lists)
        if (const SpreadLayerData* l = st.spreadLayers.Get(sl); l && l->items != items)
            st.Edit(st.spreadLayers, sl)->items = items;

    // The spreads in order: the new ones after the used ones; those whose pages all went to
    // earlier spreads only when something is still on them.
    std::vector<UID> spreads(all.begin(), all.begin() + std::ptrdiff_t(first));
    spreads.insert(spreads.end(), made.begin(), made.end());
    for (size_t g = groups.size(); g < old.size(); ++g) {
        const SpreadData* s = st.spreads.Get(old[g]);
        const bool empty = s && std::all_of(s->layers.begin(), s->layers.end(), [&](UID sl) {
            const SpreadLayerData* l = st.spreadLayers.Get(sl);
            return !l || l->items.empty();
        });
        if (!empty) spreads.push_back(old[g]);
    }
    spreads.insert(spreads.end(), all.begin() + std::ptrdiff_t(first + count), all.end());
    if (st.Doc()->spreads != spreads) st.EditDoc()->spreads = spreads;
    return true;
}

}  // namespace host::doc
