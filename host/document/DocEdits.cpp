// Edits of the document model shared by the commands, new documents and the JSON reader.
#include <algorithm>
#include <cctype>

#include "host/document/DocModel.h"

namespace host::doc {

// Adds a spread without pages and lists it last among the document's masters or spreads. It also
// gets one spread layer per document layer, in the document's layer order; NewLayer does the same
// from the other side, so each pair of spread and layer has its own spread layer.
UID NewSpread(DocState& st, bool master, const PMString& name, bool startsLeft)
{
    SpreadData s;
    s.master = master;
    s.name = name;
    s.startsLeft = startsLeft;
    UID uid = st.Add(st.spreads, master ? kMasterSpreadBoss : kSpreadBoss, std::move(s));
    // An invalid UID goes back before anything is linked, so the document never lists a spread
    // that was not made.
    if (!uid.IsValid()) return uid;
    st.Append(st.documents, st.Root(), master ? &DocumentData::masters : &DocumentData::spreads, uid);
    for (UID layer : st.Doc()->layers) {
        UID sl = st.Add(st.spreadLayers, kSpreadLayerBoss, SpreadLayerData{uid, layer, {}});
        st.Edit(st.spreads, uid)->layers.push_back(sl);
    }
    return uid;
}

// The page knows its spread, but the spread does not list the page yet: the caller must add the
// returned UID to the spread's pages, as BuildNewDocument does. Margins, columns and gutter are
// copied from the document's present defaults.
UID NewPage(DocState& st, UID spread, PMReal width, PMReal height, UID master)
{
    const DocumentData* d = st.Doc();
    PageData p;
    p.spread = spread;
    p.width = width;
    p.height = height;
    p.margins = d->margins;
    p.columns = d->columns;
    p.gutter = d->gutter;
    p.columnPositions = EvenColumns(width, p.margins, p.columns, p.gutter);
    p.master = master;
    return st.Add(st.pages, kPageBoss, std::move(p));
}

// Both sizes are checked before the page is edited, so a refused size leaves it unchanged. The
// problem text is optional, and a missing page returns false without one.
bool ResizePage(DocState& st, UID page, PMReal width, PMReal height, std::string* problem)
{
    const PageData* p = st.pages.Get(page);
    if (!p) return false;
    std::string why = PageSizeProblem("width", width);
    if (why.empty()) why = PageSizeProblem("height", height);
    if (!why.empty()) {
        if (problem) *problem = why;
        return false;
    }
    // An unchanged size counts as success and skips the edit.
    if (p->width == width && p->height == height) return true;
    PageData* e = st.Edit(st.pages, page);
    e->width = width;
    e->height = height;
    return true;
}

UID NewLayer(DocState& st, const LayerData& layer)
{
    UID uid = st.Add(st.layers, kDocumentLayerBoss, layer);
    if (!uid.IsValid()) return uid;
    st.Append(st.documents, st.Root(), &DocumentData::layers, uid);
    const DocumentData* d = st.Doc();
    // Masters carry spread layers too, so they are gathered with the ordinary spreads.
    std::vector<UID> all = d->spreads;
    all.insert(all.end(), d->masters.begin(), d->masters.end());
    for (UID spread : all) {
        UID sl = st.Add(st.spreadLayers, kSpreadLayerBoss, SpreadLayerData{spread, uid, {}});
        st.Append(st.spreads, spread, &SpreadData::layers, sl);
    }
    return uid;
}

// An empty story still holds its end-of-story character, hence the single run of length 1: the run
// lengths add up to the text length. The first paragraph style in the document's list is the
// default one.
UID NewStory(DocState& st)
{
    const DocumentData* d = st.Doc();
    StoryData s;
    s.text = std::u16string(1, kTextChar_EndOfStory);
    s.runs.push_back({1, d && !d->paragraphStyles.empty() ? d->paragraphStyles.front() : kInvalidUID, {}});
    return st.Add(st.stories, kTextStoryBoss, std::move(s));
}

// Sets both directions of the link, with the item last in the parent's list. A parent that is
// neither a spread layer nor an item changes nothing. The item is not removed from an earlier
// parent; DetachItem does that.
void AttachItem(DocState& st, UID item, UID parent)
{
    if (st.spreadLayers.Get(parent))
        st.Append(st.spreadLayers, parent, &SpreadLayerData::items, item);
    else if (st.items.Get(parent))
        st.Append(st.items, parent, &ItemData::children, item);
    else
        return;
    st.Edit(st.items, item)->parent = parent;
}

void DetachItem(DocState& st, UID item)
{
    const ItemData* i = st.items.Get(item);
    if (!i || !i->parent.IsValid()) return;
    UID parent = i->parent;
    auto drop = [item](std::vector<UID>& v) { v.erase(std::remove(v.begin(), v.end(), item), v.end()); };
    // The parent is in one of the two tables, so both are tried.
    if (SpreadLayerData* l = st.Edit(st.spreadLayers, parent)) drop(l->items);
    if (ItemData* p = st.Edit(st.items, parent)) drop(p->children);
    st.Edit(st.items, item)->parent = kInvalidUID;
}

UID NewItem(DocState& st, ClassID cls, ItemData item)
{
    UID parent = item.parent;
    // The parent is taken out before the item is stored and set again by AttachItem, so an item
    // does not name a parent that fails to list it.
    item.parent = kInvalidUID;
    UID uid = st.Add(st.items, cls, std::move(item));
    if (uid.IsValid() && parent.IsValid()) AttachItem(st, uid, parent);
    return uid;
}

// Copies the item and, by recursion, its children; toParent applies to the top item only, while
// children keep their own matrices. The copy no longer refers to a master item.
UID CopyItem(DocState& st, UID item, UID parent, const PMMatrix& toParent)
{
    const ItemData* src = st.items.Get(item);
    if (!src) return kInvalidUID;
    ItemData copy = *src;
    copy.children.clear();
    copy.parent = parent;
    copy.toParent = toParent;
    copy.masterItem = kInvalidUID;
    if (const StoryData* s = st.stories.Get(src->story)) {
        StoryData story = *s;
        // The copied story has the whole text but none of the source's frames; the new item is
        // entered as its frame once its UID is known.
        story.frames.clear();
        copy.story = st.Add(st.stories, kTextStoryBoss, std::move(story));
    }
    // The list is copied before NewItem adds to the item table that src points into.
    std::vector<UID> children = src->children;
    UID uid = NewItem(st, st.DataBase()->GetClass(item), std::move(copy));
    if (StoryData* s = st.Edit(st.stories, st.items.Get(uid)->story)) s->frames.push_back(uid);
    for (UID child : children)
        if (const ItemData* c = st.items.Get(child)) CopyItem(st, child, uid, c->toParent);
    return uid;
}

// The order matters: the root comes first because the later steps edit the document through it,
// the layer before the spreads because NewSpread makes spread layers from the layer list, and the
// master before the pages that refer to it.
void BuildNewDocument(DocState& st, const NewDocCmdValues& v, const PMString& name)
{
    IDataBase* db = st.DataBase();
    DocumentData d;
    d.name = name;
    d.pageWidth = v.pageWidth;
    d.pageHeight = v.pageHeight;
    d.wide = v.wide != 0;
    d.startsLeft = v.startsLeft != 0;
    d.pagesPerSpread = v.facingPages ? 2 : 1;
    d.margins = {v.marginLeft, v.marginTop, v.marginRight, v.marginBottom};
    d.columns = std::max(v.columns, int32(1));
    d.gutter = v.gutter;
    UID root = st.Add(st.documents, kDocBoss, std::move(d));
    db->SetRootUID(root);
    UID workspace = db->NewUID(kDocWorkspaceBoss);
    st.EditDoc()->workspace = workspace;

    auto swatch = [&](const char* n, SwatchSpace space, std::vector<PMReal> c) {
        UID s = st.Add(st.swatches, kSwatchBoss,
                       SwatchData{PMString(n, PMString::kDontTranslateDuringCall), space, std::move(c)});
        st.EditDoc()->swatches.push_back(s);
    };
    swatch("[None]", kNoColorSpace, {});
    swatch("Paper", kCMYKSpace, {0, 0, 0, 0});
    swatch("Black", kCMYKSpace, {0, 0, 0, 1});
    UID root_style = st.Add(st.paragraphStyles, kParaStyleBoss,
                            StyleData{PMString("[No Paragraph Style]", PMString::kDontTranslateDuringCall), {}, {}});
    // This must be the first paragraph style, since NewStory takes the front of the list.
    st.EditDoc()->paragraphStyles.push_back(root_style);
    UID none_style = st.Add(st.objectStyles, kObjectStyleBoss,
                            StyleData{PMString("[None]", PMString::kDontTranslateDuringCall), {}, {}});
    st.EditDoc()->objectStyles.push_back(none_style);
    NewLayer(st, LayerData{PMString("Layer 1", PMString::kDontTranslateDuringCall), true, false, true});

    bool facing = v.facingPages != 0;
    const DocumentData* doc = st.Doc();
    UID master = NewSpread(st, true, PMString("A-Master", PMString::kDontTranslateDuringCall), facing);
    for (int32 k = 0; k < doc->pagesPerSpread; ++k) {
        UID page = NewPage(st, master, v.pageWidth, v.pageHeight, kInvalidUID);
        st.Edit(st.spreads, master)->pages.push_back(page);
    }
    int32 remaining = std::clamp(v.pageCount, int32(1), int32(10000));
    bool first = true;
    while (remaining > 0) {
        // With facing pages, 4 pages give spreads of 1, 2 and 1 when the first page is a right
        // page, and 2 and 2 when startsLeft is set.
        int32 n = facing ? ((first && !v.startsLeft) ? 1 : std::min(remaining, int32(2))) : 1;
        bool left = facing && (first ? v.startsLeft != 0 : true);
        UID spread = NewSpread(st, false, {}, left);
        for (int32 k = 0; k < n; ++k) {
            UID page = NewPage(st, spread, v.pageWidth, v.pageHeight, master);
            st.Edit(st.spreads, spread)->pages.push_back(page);
        }
        remaining -= n;
        first = false;
    }
}

// Drops empty runs and joins equal neighbours: lengths 3 (A), 0 (B), 2 (A) become one run of 5
// (A).
void NormalizeRuns(std::vector<StyleRun>& runs)
{
    std::vector<StyleRun> out;
    for (StyleRun& r : runs) {
        if (r.length <= 0) continue;
        if (!out.empty() && out.back().paragraphStyle == r.paragraphStyle && out.back().attributes == r.attributes)
            out.back().length += r.length;
        else
            out.push_back(std::move(r));
    }
    runs = std::move(out);
}

// Makes a run boundary at the position: lengths 5, 4 split at 7 become 5, 2, 2. Zero, an existing
// boundary or a position past the end changes nothing.
void SplitRuns(std::vector<StyleRun>& runs, int32 at)
{
    for (size_t k = 0; k < runs.size(); ++k) {
        if (at <= 0) return;
        if (at < runs[k].length) {
            StyleRun tail = runs[k];
            tail.length = runs[k].length - at;
            runs[k].length = at;
            runs.insert(runs.begin() + std::ptrdiff_t(k) + 1, std::move(tail));
            return;
        }
        at -= runs[k].length;
    }
}

void InsertIntoRuns(std::vector<StyleRun>& runs, int32 position, int32 count)
{
    if (runs.empty() || count <= 0) return;
    // The new characters take the style of the character before them (the first one at 0).
    int32 before = position > 0 ? position - 1 : 0;
    // With lengths 5, 4, inserting 3 at position 5 looks up character 4 and gives 8, 4; at
    // position 6 it gives 5, 7.
    for (StyleRun& r : runs) {
        if (before < r.length) {
            r.length += count;
            return;
        }
        before -= r.length;
    }
    // A position past the last run extends that run.
    runs.back().length += count;
}

// Splits at both ends, so each run lies wholly inside or outside the range. Lengths 5, 4 with 4
// erased at 3 become 3, 2, 2, 2; the middle two are set to 0 and dropped, leaving 3, 2.
void EraseFromRuns(std::vector<StyleRun>& runs, int32 position, int32 count)
{
    SplitRuns(runs, position);
    SplitRuns(runs, position + count);
    int32 at = 0;
    for (StyleRun& r : runs) {
        int32 start = at;
        at += r.length;
        if (start >= position && start < position + count) r.length = 0;
    }
    NormalizeRuns(runs);
}

// The callback sees whole runs inside the range and must leave their length alone, because the
// position is advanced by it afterwards. Normalizing then rejoins pieces that ended up equal.
void ChangeRuns(std::vector<StyleRun>& runs, int32 start, int32 count, const std::function<void(StyleRun&)>& change)
{
    SplitRuns(runs, start);
    SplitRuns(runs, start + count);
    int32 at = 0;
    for (StyleRun& r : runs) {
        if (at >= start && at < start + count) change(r);
        at += r.length;
    }
    NormalizeRuns(runs);
}

bool IsTextFileName(const std::string& path)
{
    size_t dot = path.find_last_of('.');
    size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder name, so "a.txt/readme" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
    std::string ext = path.substr(dot + 1);
    // The cast keeps bytes above 127 from reaching tolower as negative values, which it does not
    // allow.
    for (char& c : ext) c = char(std::tolower(uchar(c)));
    return ext == "txt" || ext == "text";
}

}  // namespace host::doc
