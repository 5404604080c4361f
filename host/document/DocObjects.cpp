// Implementations of the document interfaces: thin readers of the model's rows.
#include <algorithm>
#include <type_traits>

#include "host/commands/CmdUtils.h"
#include "host/document/DocModel.h"
#include "host/document/IDocument.h"
#include "host/document/IPageItems.h"
#include "host/document/IText.h"
#include "host/objmodel/DataInterfaces.h"
#include "host/objmodel/HostRegistration.h"
#include "host/objmodel/ObjectModel.h"

namespace host::doc {
namespace {

// Base of the implementations: the state and UID of the object.
template <class I>
class DocImpl : public CPMUnknown<I> {
public:
    using CPMUnknown<I>::CPMUnknown;

protected:
    // Every access starts here: the object's own UID is its only link to the model. Nothing is
    // cached between calls, so an object reads the rows as they are at the moment of the call.
    DocState* St(UID* uid) const { return StateOf(this, uid); }
    template <class T>
    const T* Row(Table<T> DocState::*table) const
    {
        // Null has two meanings here: the object belongs to no document, or this table has no row
        // under its UID. The getters treat both alike and return a neutral value such as 0, an
        // empty string or kInvalidUID.
        UID uid;
        DocState* st = St(&uid);
        return st ? (st->*table).Get(uid) : nullptr;
    }
    // The object's row for a change (marking the object dirty first); null outside a document.
    template <class T>
    T* EditRow(Table<T> DocState::*table)
    {
        // Unlike Row, this hands out a writable row, and it gets it through DocState::Edit instead
        // of casting away const. Setters must take this route so that PreDirty runs before the row
        // is touched. The result still has to be checked for null, as the callers do.
        UID uid;
        DocState* st = St(&uid);
        if (!st) return nullptr;
        this->PreDirty();
        return st->Edit(st->*table, uid);
    }
    // f of the object's state and UID; fallback outside a document.
    template <class R>
    R Of(R (*f)(const DocState&, UID), std::type_identity_t<R> fallback) const
    {
        // The parameter type of the fallback is wrapped in type_identity_t, so R is deduced from
        // the function alone. That lets a caller pass a plain -1 or kInvalidUID without a conflict
        // in deduction.
        UID uid;
        DocState* st = St(&uid);
        return st ? f(*st, uid) : fallback;
    }
};

// Bounds-checked access that the list getters rely on, so they pass a caller's index on unchecked.
// With three entries, 0 to 2 give a UID, while -1 and 3 give kInvalidUID. The sign is tested
// before the cast to size_t, which would turn -1 into a huge index.
UID At(const std::vector<UID>& v, int32 i) { return i >= 0 && i < int32(v.size()) ? v[size_t(i)] : kInvalidUID; }
// Position of the first match, or -1 when the UID is absent. The scan is linear.
int32 IndexIn(const std::vector<UID>& v, UID u)
{
    auto it = std::find(v.begin(), v.end(), u);
    return it == v.end() ? -1 : int32(it - v.begin());
}
// The first of the UIDs whose row in the table has the name.
template <class T>
UID FindNamed(const Table<T>& table, const std::vector<UID>& uids, const PMString& name)
{
    // The order of the list decides between equal names, and UIDs without a row in the table are
    // skipped. Searching the list and not the whole table confines the result to the objects the
    // list names.
    for (UID u : uids)
        if (const T* row = table.Get(u); row && row->name == name) return u;
    // Also the answer for an empty list.
    return kInvalidUID;
}

// ---- document ----

class Document : public DocImpl<IDocument> {
public:
    using DocImpl::DocImpl;
    // D() is null if the object has no document row, so each getter here tests it before reading
    // and otherwise falls back to an empty value.
    PMString GetName() const override { return D() ? D()->name : PMString(); }
    UIDRef GetDocWorkSpace() const override
    {
        // The row stores just the UID of the workspace. The database has to be added from the
        // state, because a UID means something only within its own database.
        UID uid;
        DocState* st = St(&uid);
        return st && D() ? UIDRef(st->DataBase(), D()->workspace) : UIDRef();
    }
    ClassID GetHorizontalUnits() const override { return D() ? D()->horizontalUnits : kInvalidClass; }
    ClassID GetVerticalUnits() const override { return D() ? D()->verticalUnits : kInvalidClass; }
    PMRect GetDefaultMargins() const override
    {
        // The four values are distances from the page edges packed into a rectangle in the order
        // left, top, right, bottom. They are not the corners of an area, so the width or height of
        // this rectangle says nothing about the page.
        const DocumentData* d = D();
        return d ? PMRect(d->margins.left, d->margins.top, d->margins.right, d->margins.bottom) : PMRect();
    }
    int32 GetDefaultColumnCount() const override { return D() ? D()->columns : 0; }
    PMReal GetDefaultGutter() const override { return D() ? D()->gutter : 0; }

private:
    const DocumentData* D() const { return Row(&DocState::documents); }
};

// Reads the same document row as Document does. Both are bound to kDocBoss, so they share one UID
// and see the same data.
class PageSetup : public DocImpl<IPageSetupPrefs> {
public:
    using DocImpl::DocImpl;
    PMReal GetPageWidth() const override { return D() ? D()->pageWidth : 0; }
    PMReal GetPageHeight() const override { return D() ? D()->pageHeight : 0; }
    bool16 IsWide() const override { return D() && D()->wide; }
    bool16 StartsLeft() const override { return D() && D()->startsLeft; }
    int32 GetPagesPerSpread() const override { return D() ? D()->pagesPerSpread : 0; }

private:
    const DocumentData* D() const { return Row(&DocState::documents); }
};

// The spreads of the document in their stored order. The masters are kept in a separate list and
// are served by MasterList.
class SpreadList : public DocImpl<ISpreadList> {
public:
    using DocImpl::DocImpl;
    int32 GetSpreadCount() const override { return D() ? int32(D()->spreads.size()) : 0; }
    UID GetNthSpreadUID(int32 i) const override { return D() ? At(D()->spreads, i) : kInvalidUID; }
    // Here -1 stands for an object outside a document as well, so callers can't tell that case
    // from a spread that was not found.
    int32 GetSpreadIndex(UID s) const override
    {
        UID uid;
        DocState* st = St(&uid);
        return st && D() ? DocumentSpreadIndex(*st, s) : -1;
    }

private:
    const DocumentData* D() const { return Row(&DocState::documents); }
};

// Master spreads have their rows in the same table as the other spreads; what makes them masters
// for this list is their entry in the document row's masters.
class MasterList : public DocImpl<IMasterSpreadList> {
public:
    using DocImpl::DocImpl;
    int32 GetMasterSpreadCount() const override { return D() ? int32(D()->masters.size()) : 0; }
    UID GetNthMasterSpreadUID(int32 i) const override { return D() ? At(D()->masters, i) : kInvalidUID; }
    UID FindMasterSpread(const PMString& name) const override
    {
        UID uid;
        DocState* st = St(&uid);
        // The table holds all kinds of spread, so the masters list is what keeps a document spread
        // of the same name from being returned.
        return st && D() ? FindNamed(st->spreads, D()->masters, name) : kInvalidUID;
    }

private:
    const DocumentData* D() const { return Row(&DocState::documents); }
};

// Page list of the whole document, in the order DocumentPageList gives. It needs only the state,
// not a row of its own, and shares its interface type with SpreadPageList, which is bound under a
// different interface ID.
class DocPageList : public DocImpl<IPageList> {
public:
    using DocImpl::DocImpl;
    int32 GetPageCount() const override
    {
        const DocState* st = State();
        return st ? int32(DocumentPageList(*st).size()) : 0;
    }
    UID GetNthPageUID(int32 i) const override
    {
        const DocState* st = State();
        // At copies the UID out, so nothing returned here refers to the list after the call.
        return st ? At(DocumentPageList(*st), i) : kInvalidUID;
    }
    int32 GetPageIndex(UID page) const override
    {
        const DocState* st = State();
        return st ? DocumentPageIndex(*st, page) : -1;
    }

private:
    // The UID is fetched because St wants a place to put it, and is then dropped: the answers are
    // the same for the whole document.
    const DocState* State() const
    {
        UID uid;
        return St(&uid);
    }
};

// Page list of one spread, so indices start at 0 in each spread. The page at index 0 here usually
// has another index in DocPageList.
class SpreadPageList : public DocImpl<IPageList> {
public:
    using DocImpl::DocImpl;
    int32 GetPageCount() const override { return S() ? int32(S()->pages.size()) : 0; }
    UID GetNthPageUID(int32 i) const override { return S() ? At(S()->pages, i) : kInvalidUID; }
    int32 GetPageIndex(UID page) const override { return S() ? IndexIn(S()->pages, page) : -1; }

private:
    const SpreadData* S() const { return Row(&DocState::spreads); }
};

// Layers of the document in stored order. The row keeps UIDs, and the layer objects are made on
// demand in QueryLayer.
class LayerList : public DocImpl<ILayerList> {
public:
    using DocImpl::DocImpl;
    int32 GetLayerCount() const override { return D() ? int32(D()->layers.size()) : 0; }
    UID GetNthLayerUID(int32 i) const override { return D() ? At(D()->layers, i) : kInvalidUID; }
    IDocumentLayer* QueryLayer(int32 i) const override
    {
        UID uid;
        DocState* st = St(&uid);
        // An index out of range comes back as kInvalidUID and is caught by the test below, before
        // anything is instantiated.
        UID layer = GetNthLayerUID(i);
        if (!st || !layer.IsValid()) return nullptr;
        return static_cast<IDocumentLayer*>(st->DataBase()->Instantiate(layer, IDocumentLayer::kDefaultIID));
    }
    UID FindByName(const PMString& name) const override
    {
        UID uid;
        DocState* st = St(&uid);
        // A layer is found only if the document row lists it; of two layers with one name, the
        // earlier in the list wins.
        return st && D() ? FindNamed(st->layers, D()->layers, name) : kInvalidUID;
    }

private:
    const DocumentData* D() const { return Row(&DocState::documents); }
};

// One 16-bit value stored in the document row. Reading needs nothing but the row, while writing
// needs an open transaction.
class DocFlag : public DocImpl<IInt16Data> {
public:
    using DocImpl::DocImpl;
    int16 Get() const override
    {
        const DocumentData* d = Row(&DocState::documents);
        return d ? d->flag : 0;
    }
    ErrorCode Set(int16 value) override
    {
        UID uid;
        DocState* st = St(&uid);
        // Refuses the change when no transaction is open on the database. On kFailure neither the
        // flag nor the dirty state has been touched, so callers must check the result.
        if (!st || st->DataBase()->GetTransactionDepth() == 0) return kFailure;
        PreDirty();
        st->EditDoc()->flag = value;
        return kSuccess;
    }
};

// Plug-in data of the document (its root) or of a page.
class PlugInData : public DocImpl<IPlugInData> {
public:
    using DocImpl::DocImpl;
    // The way to tell a missing value from a stored 0 or empty text, since GetInt and GetText
    // return the same for both.
    bool16 Has(uint32 id) const override { return M() && M()->count(id); }
    int32 GetInt(uint32 id) const override
    {
        const PlugInValue* v = Find(id);
        // The type is checked before std::get, which would throw on the wrong alternative. An ID
        // that holds text therefore reads as 0 here, just as a number reads as empty text in
        // GetText.
        return v && std::holds_alternative<int32>(*v) ? std::get<int32>(*v) : 0;
    }
    PMString GetText(uint32 id) const override
    {
        const PlugInValue* v = Find(id);
        return v && std::holds_alternative<PMString>(*v) ? std::get<PMString>(*v) : PMString();
    }
    void SetInt(uint32 id, int32 value) override { Put(id, value); }
    void SetText(uint32 id, const PMString& text) override { Put(id, text); }
    void Remove(uint32 id) override
    {
        // Leaves early so that removing an absent ID doesn't mark the object dirty.
        if (!Has(id)) return;
        if (PlugInDataMap* m = EditMap()) m->erase(id);
    }
    // Returns a copy of the keys, so a caller may remove entries while it walks the result.
    std::vector<uint32> GetDataIDs() const override
    {
        std::vector<uint32> out;
        if (const PlugInDataMap* m = M())
            for (const auto& [id, v] : *m) out.push_back(id);
        return out;
    }

private:
    // Picks the map by the UID: the root has its data in the document row, and any other UID is
    // looked up as a page. An object that is neither gets null, which the readers treat as an
    // empty map.
    const PlugInDataMap* M() const
    {
        UID uid;
        DocState* st = St(&uid);
        if (!st) return nullptr;
        if (uid == st->Root()) return st->Doc() ? &st->Doc()->plugInData : nullptr;
        const PageData* p = st->pages.Get(uid);
        return p ? &p->plugInData : nullptr;
    }
    // The pointer leads into the map itself, so it is to be used before the map is next changed.
    // Put compares through it and doesn't touch it after EditMap.
    const PlugInValue* Find(uint32 id) const
    {
        const PlugInDataMap* m = M();
        if (!m) return nullptr;
        auto it = m->find(id);
        return it == m->end() ? nullptr : &it->second;
    }
    // Writable twin of M(), with the same choice between root and page. It marks the object dirty
    // even before it knows that a page row exists, so callers first make sure that there is
    // something to change.
    PlugInDataMap* EditMap()
    {
        UID uid;
        DocState* st = St(&uid);
        if (!st) return nullptr;
        PreDirty();
        if (uid == st->Root()) return &st->EditDoc()->plugInData;
        PageData* p = st->Edit(st->pages, uid);
        return p ? &p->plugInData : nullptr;
    }
    void Put(uint32 id, PlugInValue v)
    {
        // Writing the value that is already there does nothing, and so doesn't dirty the object.
        // The variant comparison includes the type: storing the text "5" over the number 5 counts
        // as a change and replaces it.
        if (const PlugInValue* old = Find(id); old && *old == v) return;
        // Inserts or overwrites, so an ID has at most one value, whichever of the two types was
        // stored last.
        if (PlugInDataMap* m = EditMap()) (*m)[id] = std::move(v);
    }
};

// A text value in the plug-in data of its document or page, under the interface ID that a
// plug-in's resources bind it to (for example a page's folio text).
class PlugInTextData : public DocImpl<IStringData> {
public:
    using DocImpl::DocImpl;
    void Set(const PMString& value) override
    {
        // Goes through the object's own IPlugInData interface, so the rules of PlugInData::Put
        // apply here too. Without that interface on the object the call has no effect.
        InterfacePtr<IPlugInData> data(this, IPlugInData::kDefaultIID);
        if (data) data->SetText(Key(), value);
    }
    const PMString& Get() const override
    {
        InterfacePtr<IPlugInData> data(this, IPlugInData::kDefaultIID);
        // The interface returns a reference, so the text needs a home that outlives the call. The
        // next Get on this object overwrites it, and a caller that needs the old text must copy it
        // first.
        fValue = data ? data->GetText(Key()) : PMString();
        return fValue;
    }

private:
    // Finds the ID to store under by asking the object model which interface of this object's
    // class is bound to this implementation. If a class binds it twice, the first binding in the
    // resolved list decides for both, and their texts share one entry.
    uint32 Key() const
    {
        for (const auto& b : GetObjectModelInstance()->ResolveInterfaces(::GetClass(this)))
            if (b.implementationID == kPlugInTextDataImpl) return b.interfaceID.Get();
        return 0;
    }
    // Buffer for the reference that Get returns, not a cache: it is refilled on every Get and is
    // mutable because Get is const.
    mutable PMString fValue;
};

// ---- layers and spreads ----

class DocumentLayer : public DocImpl<IDocumentLayer> {
public:
    using DocImpl::DocImpl;
    PMString GetName() const override { return L() ? L()->name : PMString(); }
    bool16 IsVisible() const override { return L() && L()->visible; }
    bool16 IsLocked() const override { return L() && L()->locked; }
    bool16 IsPrintable() const override { return L() && L()->printable; }

private:
    const LayerData* L() const { return Row(&DocState::layers); }
};

// Serves document spreads and masters alike, as kMasterSpreadBoss is registered on top of
// kSpreadBoss; the row's master field tells them apart.
class Spread : public DocImpl<ISpread> {
public:
    using DocImpl::DocImpl;
    bool16 IsMaster() const override { return S() && S()->master; }
    PMString GetName() const override { return S() ? S()->name : PMString(); }
    bool16 StartsLeft() const override { return S() && S()->startsLeft; }
    int32 GetNumPages() const override { return S() ? int32(S()->pages.size()) : 0; }
    UID GetNthPageUID(int32 i) const override { return S() ? At(S()->pages, i) : kInvalidUID; }
    IHierarchy* QueryLayer(const IDocumentLayer* layer) const override
    {
        UID uid;
        DocState* st = St(&uid);
        const SpreadData* s = S();
        UIDRef ref = ::GetUIDRef(layer);
        // The database has to match because UIDs are compared as bare numbers further on: a layer
        // of another document could have the same UID as one of this document's layers and would
        // yield the wrong spread layer.
        if (!st || !s || ref.GetDataBase() != st->DataBase()) return nullptr;
        // Translates a document layer into its counterpart on this spread, which is the object
        // that holds the items. If the spread has none for that layer, the result is null.
        UID sl = SpreadLayerFor(*st, uid, ref.GetUID());
        return sl.IsValid() ? static_cast<IHierarchy*>(st->DataBase()->Instantiate(sl, IHierarchy::kDefaultIID))
                            : nullptr;
    }

private:
    const SpreadData* S() const { return Row(&DocState::spreads); }
};

// Joins the two sides of the layer model: one such object stands for one document layer on one
// spread, and its row holds the UIDs of both.
class SpreadLayer : public DocImpl<ISpreadLayer> {
public:
    using DocImpl::DocImpl;
    UID GetDocumentLayerUID() const override { return L() ? L()->layer : kInvalidUID; }
    UID GetSpreadUID() const override { return L() ? L()->spread : kInvalidUID; }

private:
    const SpreadLayerData* L() const { return Row(&DocState::spreadLayers); }
};

// ---- hierarchy, geometry, transforms ----

class Hierarchy : public DocImpl<IHierarchy> {
public:
    using DocImpl::DocImpl;
    // Kinds are told apart by trying the tables in turn, because the same implementation serves
    // items, spread layers, pages and spreads. A spread matches none of them and is the top of the
    // tree, so it has no parent.
    UID GetParentUID() const override
    {
        UID uid;
        DocState* st = St(&uid);
        if (!st) return kInvalidUID;
        if (const ItemData* i = st->items.Get(uid)) return i->parent;
        if (const SpreadLayerData* l = st->spreadLayers.Get(uid)) return l->spread;
        if (const PageData* p = st->pages.Get(uid)) return p->spread;
        return kInvalidUID;
    }
    int32 GetChildCount() const override { return int32(Children().size()); }
    UID GetChildUID(int32 i) const override { return At(Children(), i); }
    // SpreadOf and SpreadLayerOf do the lookup from the object's UID; Of supplies the invalid UID
    // outside a document.
    UID GetSpreadUID() const override { return Of(SpreadOf, kInvalidUID); }
    UID GetSpreadLayerUID() const override { return Of(SpreadLayerOf, kInvalidUID); }

private:
    // Downward view of the tree: a spread has its spread layers, a layer its items, an item its
    // nested items. Pages don't appear among a spread's children, although GetParentUID gives the
    // spread as their parent; to reach them, use the page list. The list is a copy, so each
    // GetChildUID call copies it anew.
    std::vector<UID> Children() const
    {
        UID uid;
        DocState* st = St(&uid);
        if (!st) return {};
        if (const ItemData* i = st->items.Get(uid)) return i->children;
        if (const SpreadLayerData* l = st->spreadLayers.Get(uid)) return l->items;
        if (const SpreadData* s = st->spreads.Get(uid)) return s->layers;
        return {};
    }
};

// Bounds in the object's own inner coordinates. One implementation serves all placed classes and
// finds out from the tables what it is attached to.
class Geometry : public DocImpl<IGeometry> {
public:
    using DocImpl::DocImpl;
    PMRect GetPathBoundingBox() const override
    {
        UID uid;
        DocState* st = St(&uid);
        if (!st) return {};
        if (const ItemData* i = st->items.Get(uid)) return i->bounds;
        // A page's box starts at its own origin: a page of 600 by 800 gives (0, 0, 600, 800)
        // wherever it lies on the spread. Its position comes from the transform.
        if (const PageData* p = st->pages.Get(uid)) return {0, 0, p->width, p->height};
        if (const SpreadLayerData* l = st->spreadLayers.Get(uid)) return SpreadBounds(*st, l->spread);
        // What is left is taken to be a spread, so its UID is used directly, while a spread layer
        // above borrows the bounds of its spread.
        return SpreadBounds(*st, uid);
    }
    PMRect GetStrokeBoundingBox() const override
    {
        UID uid;
        DocState* st = St(&uid);
        // Only items can have a stroke that widens their box. Pages, spread layers and spreads
        // fall through to the path box.
        if (st)
            if (const ItemData* i = st->items.Get(uid)) return ItemStrokeBounds(*i);
        return GetPathBoundingBox();
    }
    // The matrix decides the target coordinates: pass GetInnerToSpreadMatrix to get the box on the
    // spread. The stroke is included.
    PMRect GetBoundingBox(const PMMatrix& m) const override { return m.Apply(GetStrokeBoundingBox()); }
    ErrorCode SetPathBoundingBox(const PMRect& bounds) override
    {
        UID uid;
        DocState* st = St(&uid);
        // Only pages can be resized through this interface; items, spread layers and spreads get
        // kFailure.
        if (!st || !st->pages.Get(uid)) return kFailure;
        std::string problem;
        // Just the size of the rectangle counts, not its position: (10, 20, 110, 220) asks for a
        // page of 100 by 200. ResizePage may refuse, and its reason is passed on through
        // SetLimitError if it gives one.
        if (!ResizePage(*st, uid, bounds.Width(), bounds.Height(), &problem)) {
            if (!problem.empty()) SetLimitError(problem);
            return kFailure;
        }
        PreDirty();
        return kSuccess;
    }
};

// Each matrix is worked out from the model on request, so none can go stale when a parent moves.
// Outside a document the result is a default PMMatrix.
class Transform : public DocImpl<ITransform> {
public:
    using DocImpl::DocImpl;
    PMMatrix GetInnerToParentMatrix() const override { return Of(InnerToParent, PMMatrix()); }
    PMMatrix GetInnerToSpreadMatrix() const override { return Of(InnerToSpread, PMMatrix()); }
    PMMatrix GetInnerToPasteboardMatrix() const override { return Of(InnerToPasteboard, PMMatrix()); }
};

// ---- pages ----

class PageMargins : public DocImpl<IMargins> {
public:
    using DocImpl::DocImpl;
    PMRect GetMargins() const override
    {
        // Margins of this page's own row, which are separate from the document defaults in
        // Document::GetDefaultMargins. The packing is the same: distances in the order left, top,
        // right, bottom.
        const PageData* p = Row(&DocState::pages);
        return p ? PMRect(p->margins.left, p->margins.top, p->margins.right, p->margins.bottom) : PMRect();
    }
};

// Column settings of a single page. The positions are stored in the row and not computed here from
// the count and gutter.
class PageColumns : public DocImpl<IColumns> {
public:
    using DocImpl::DocImpl;
    int32 GetColumnCount() const override { return P() ? P()->columns : 0; }
    PMReal GetGutter() const override { return P() ? P()->gutter : 0; }
    std::vector<PMReal> GetColumnPositions() const override { return P() ? P()->columnPositions : std::vector<PMReal>(); }

private:
    const PageData* P() const { return Row(&DocState::pages); }
};

// Tells which master a page uses and which page of that master applies to it.
class MasterPage : public DocImpl<IMasterPage> {
public:
    using DocImpl::DocImpl;
    UID GetMasterSpreadUID() const override
    {
        const PageData* p = Row(&DocState::pages);
        return p ? p->master : kInvalidUID;
    }
    // Here -1 means that no master page applies; see MasterPageIndexOf for the choice between left
    // and right.
    int32 GetMasterPageIndex() const override { return Of(MasterPageIndexOf, -1); }
};

// Pairs kept in the page row: first the UID of the master item, second the UID of the item on this
// page that overrides it. Both getters take the same index, so entry i of one belongs to entry i
// of the other.
class OverrideList : public DocImpl<IMasterOverrideList> {
public:
    using DocImpl::DocImpl;
    int32 GetOverrideCount() const override { return P() ? int32(P()->overrides.size()) : 0; }
    UID GetNthMasterItemUID(int32 i) const override { return Pair(i).first; }
    UID GetNthOverrideUID(int32 i) const override { return Pair(i).second; }
    // Takes the UID of a master item, not of the override. The index found can go straight into
    // GetNthOverrideUID.
    int32 FindMasterItem(UID item) const override
    {
        if (const PageData* p = P())
            for (size_t k = 0; k < p->overrides.size(); ++k)
                if (p->overrides[k].first == item) return int32(k);
        return -1;
    }

private:
    const PageData* P() const { return Row(&DocState::pages); }
    // Does the range check for both getters, so a bad index gives a default-constructed pair and
    // not a read past the end.
    std::pair<UID, UID> Pair(int32 i) const
    {
        const PageData* p = P();
        if (!p || i < 0 || i >= int32(p->overrides.size())) return {};
        return p->overrides[size_t(i)];
    }
};

// ---- page items ----

class PageItem : public DocImpl<IPageItem> {
public:
    using DocImpl::DocImpl;
    PageItemKind GetKind() const override { return I() ? I()->kind : kNotAPageItem; }
    IDFile GetPlacedFile() const override
    {
        UID uid;
        DocState* st = St(&uid);
        const ItemData* i = I();
        if (!st || !i) return {};
        // A content item names its file itself. Any other kind is asked for its content child
        // first, so a frame and its content give the same file, and an item without content gives
        // an empty IDFile.
        if (i->kind == kContentItem) return IDFile(i->file);
        const ItemData* c = st->items.Get(ContentOf(*st, uid));
        return c ? IDFile(c->file) : IDFile();
    }
    UID GetContentUID() const override { return Of(ContentOf, kInvalidUID); }
    // The kind is tested so that the story field is reported for text frames alone.
    UID GetStoryUID() const override { return I() && I()->kind == kTextFrameItem ? I()->story : kInvalidUID; }
    // An item's row is not read for the layer. The way leads up to the spread layer that holds the
    // item, however deeply it is nested, and from there to the document layer.
    UID GetDocumentLayerUID() const override
    {
        UID uid;
        DocState* st = St(&uid);
        const SpreadLayerData* l = st ? st->spreadLayers.Get(SpreadLayerOf(*st, uid)) : nullptr;
        return l ? l->layer : kInvalidUID;
    }
    UID GetMasterItemUID() const override { return I() ? I()->masterItem : kInvalidUID; }
    bool16 GetTextFrameOption() const override { return I() && I()->textFrameOption; }
    std::vector<PMPoint> GetPathPoints() const override { return I() ? I()->points : std::vector<PMPoint>(); }

private:
    const ItemData* I() const { return Row(&DocState::items); }
};

// Drawing attributes from the same item row that PageItem reads. Swatches and the object style are
// given as UIDs, to be looked up by the caller.
class GraphicAttributes : public DocImpl<IGraphicAttributes> {
public:
    using DocImpl::DocImpl;
    UID GetFillSwatchUID() const override { return I() ? I()->fill : kInvalidUID; }
    UID GetStrokeSwatchUID() const override { return I() ? I()->stroke : kInvalidUID; }
    PMReal GetStrokeWeight() const override { return I() ? I()->strokeWeight : 0; }
    ClassID GetStrokeType() const override { return I() ? I()->strokeType : kInvalidClass; }
    UID GetObjectStyleUID() const override { return I() ? I()->objectStyle : kInvalidUID; }
    bool16 IsNonprinting() const override { return I() && I()->nonprinting; }
    int32 GetLineEnd() const override { return I() ? I()->lineEnd : kButtLineEnd; }

private:
    const ItemData* I() const { return Row(&DocState::items); }
};

// Key and text pairs stored on a page item. Both setters compare with the stored state first, so a
// call that changes nothing leaves the object clean of dirty marks.
class ScriptLabels : public DocImpl<IScriptLabels> {
public:
    using DocImpl::DocImpl;
    PMString GetLabel(const PMString& key) const override
    {
        const ItemData* i = I();
        if (!i) return {};
        auto it = i->labels.find(key);
        return it == i->labels.end() ? PMString() : it->second;
    }
    bool16 HasLabel(const PMString& key) const override { return I() && I()->labels.count(key); }
    void SetLabel(const PMString& key, const PMString& value) override
    {
        // HasLabel is needed next to the comparison: GetLabel returns an empty string for a
        // missing key, so without it setting an empty value would never create the label.
        if (HasLabel(key) && GetLabel(key) == value) return;
        if (ItemData* i = EditRow(&DocState::items)) {
            // Works on copies because the parameters are const. The flag is cleared on both
            // strings since labels are data, and a translatable PMString may be replaced by its
            // translation when shown.
            PMString k = key, v = value;
            k.SetTranslatable(kFalse);
            v.SetTranslatable(kFalse);
            i->labels[k] = v;
        }
    }
    void RemoveLabel(const PMString& key) override
    {
        if (!HasLabel(key)) return;
        if (ItemData* i = EditRow(&DocState::items)) i->labels.erase(key);
    }
    int32 GetLabelCount() const override { return I() ? int32(I()->labels.size()) : 0; }
    bool16 GetNthLabel(int32 index, PMString* key, PMString* value) const override
    {
        const ItemData* i = I();
        if (!i || index < 0 || index >= int32(i->labels.size())) return kFalse;
        // The index follows the order of the map, not the order of insertion, and shifts when
        // labels are added or removed. To delete while walking, collect the keys first. Reaching
        // an entry takes index steps from the beginning.
        auto it = std::next(i->labels.begin(), index);
        // Either output may be null if the caller wants only the other one. On kFalse both are
        // left as they were.
        if (key) *key = it->first;
        if (value) *value = it->second;
        return kTrue;
    }

private:
    const ItemData* I() const { return Row(&DocState::items); }
};

// An optional block of bytes on a page item, stored and returned without being interpreted.
class CompanionSlot : public DocImpl<ICompanionSlot> {
public:
    using DocImpl::DocImpl;
    bool16 HasData() const override { return I() && I()->companion.has_value(); }
    // An empty result can mean no data or data of length zero. HasData tells them apart, because
    // SetData with an empty vector still fills the slot.
    std::vector<uint8> GetData() const override { return HasData() ? *I()->companion : std::vector<uint8>(); }
    void SetData(const std::vector<uint8>& bytes) override
    {
        if (ItemData* i = EditRow(&DocState::items)) i->companion = bytes;
    }
    void ClearData() override
    {
        // An empty slot is left alone, so clearing twice marks the object dirty just once.
        if (HasData())
            if (ItemData* i = EditRow(&DocState::items)) i->companion.reset();
    }

private:
    const ItemData* I() const { return Row(&DocState::items); }
};

// ---- text ----

class TextModel : public DocImpl<ITextModel> {
public:
    using DocImpl::DocImpl;
    int32 TotalLength() const override { return S() ? int32(S()->text.size()) : 0; }
    WideString GetText(int32 start, int32 length) const override
    {
        const StoryData* s = S();
        if (!s || length <= 0) return {};
        // Clamping keeps substr from throwing on a start beyond the end, and substr itself cuts
        // the length. In a text of 10, start 8 and length 5 give the last 2 characters; start 12
        // gives none. A negative start is moved to 0 with the length unchanged.
        size_t from = size_t(std::clamp(start, int32(0), int32(s->text.size())));
        return WideString(s->text.substr(from, size_t(length)));
    }
    UID GetParagraphStyleAt(int32 index) const override
    {
        const StyleRun* r = RunAt(index);
        return r ? r->paragraphStyle : kInvalidUID;
    }
    bool16 GetAttributeAt(int32 index, ClassID attribute, PMReal* number, PMString* text) const override
    {
        // Reports only what the run itself carries. An attribute that comes from the paragraph
        // style gives kFalse, and the caller has to go on with GetParagraphStyleAt.
        const StyleRun* r = RunAt(index);
        if (!r) return kFalse;
        auto it = r->attributes.find(attribute);
        if (it == r->attributes.end()) return kFalse;
        if (number) *number = it->second.number;
        if (text) *text = it->second.text;
        return kTrue;
    }
    int32 GetFrameCount() const override { return S() ? int32(S()->frames.size()) : 0; }
    UID GetNthFrameUID(int32 i) const override { return S() ? At(S()->frames, i) : kInvalidUID; }

private:
    const StoryData* S() const { return Row(&DocState::stories); }
    // Runs store lengths, not positions, so the index is reduced run by run until it falls inside
    // one. With runs of 5 and 3, index 6 becomes 1 and lands in the second run; index 5 becomes 0
    // and is its first character; index 8 is past the end and gives null.
    const StyleRun* RunAt(int32 index) const
    {
        const StoryData* s = S();
        if (!s || index < 0) return nullptr;
        for (const StyleRun& r : s->runs) {
            if (index < r.length) return &r;
            index -= r.length;
        }
        return nullptr;
    }
};

// Builds commands for edits of this story but doesn't run them: the text is unchanged until the
// caller processes the command.
class TextModelCmds : public DocImpl<ITextModelCmds> {
public:
    using DocImpl::DocImpl;
    ICommand* InsertCmd(int32 position, const boost::shared_ptr<WideString>& text) override
    {
        // An insertion is described as an edit that covers 0 existing characters.
        return Make(kInsertTextCmdBoss, position, 0, text);
    }
    ICommand* ReplaceCmd(int32 position, int32 length, const boost::shared_ptr<WideString>& text) override
    {
        return Make(kReplaceTextCmdBoss, position, length, text);
    }
    ICommand* DeleteCmd(int32 position, int32 length) override
    {
        // A deletion carries a null text pointer, so the command's code must not expect a string
        // here.
        return Make(kDeleteTextCmdBoss, position, length, nullptr);
    }
    ICommand* ApplyStyleCmd(int32 start, int32 length, UID style, bool16 clearOverrides) override
    {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(kApplyParaStyleCmdBoss));
        InterfacePtr<IApplyStyleCmdData> data(cmd, UseDefaultIID());
        if (!data) return nullptr;
        // The story is passed as a UIDRef, not as a pointer, so the command can find it again when
        // it runs.
        data->Set({::GetUIDRef(this), start, length, style, clearOverrides});
        // forget gives the reference to the caller, who must release the command. On the early
        // return above, the InterfacePtr releases it instead.
        return cmd.forget();
    }

private:
    // Common path of the three text edits, which differ only in class, length and text. Ranges
    // aren't checked here.
    ICommand* Make(ClassID cls, int32 position, int32 length, const boost::shared_ptr<WideString>& text)
    {
        InterfacePtr<ICommand> cmd(CmdUtils::CreateCommand(cls));
        InterfacePtr<ITextEditCmdData> data(cmd, UseDefaultIID());
        if (!data) return nullptr;
        data->Set({::GetUIDRef(this), position, length, text});
        return cmd.forget();
    }
};

// Keeps its value in members and not in a document row, hence the base CPMUnknown instead of
// DocImpl. The number and the text are independent: setting one leaves the other as it is.
class TextAttrValue : public CPMUnknown<ITextAttrValue> {
public:
    using CPMUnknown<ITextAttrValue>::CPMUnknown;
    void SetNumber(PMReal v) override { fNumber = v; }
    PMReal GetNumber() const override { return fNumber; }
    void SetText(const PMString& v) override { fText = v; }
    const PMString& GetText() const override { return fText; }

private:
    PMReal fNumber = 0;
    PMString fText;
};

// ---- styles and swatches ----

template <bool kParagraph>
class StyleGroup : public DocImpl<IStyleGroupManager> {
public:
    using DocImpl<IStyleGroupManager>::DocImpl;
    // The root style is by convention the first in the list, so whatever builds or reorders the
    // list has to keep it there.
    UID GetRootStyleUID() const override { return At(List(), 0); }
    int32 GetStyleCount() const override { return int32(List().size()); }
    UID GetNthStyleUID(int32 i) const override { return At(List(), i); }
    UID FindByName(const PMString& name) const override
    {
        UID uid;
        DocState* st = this->St(&uid);
        if (!st) return kInvalidUID;
        // The template flag selects the table here and the list in List(). The two choices must
        // agree, or names would be looked up for UIDs of the other kind.
        return FindNamed(kParagraph ? st->paragraphStyles : st->objectStyles, List(), name);
    }

private:
    std::vector<UID> List() const
    {
        UID uid;
        DocState* st = this->St(&uid);
        const DocumentData* d = st ? st->Doc() : nullptr;
        // The lists belong to the document row, but the interface sits on the workspace object.
        // The check makes sure that this object is the document's workspace; any other gets an
        // empty list.
        if (!d || d->workspace != uid) return {};
        return kParagraph ? d->paragraphStyles : d->objectStyles;
    }
};

// Serves paragraph and object styles alike, as both classes bind this implementation.
class StyleInfo : public DocImpl<IStyleInfo> {
public:
    using DocImpl::DocImpl;
    PMString GetName() const override { return S() ? S()->name : PMString(); }
    UID GetBasedOn() const override { return S() ? S()->basedOn : kInvalidUID; }
    bool16 GetAttribute(ClassID attribute, PMReal* number, PMString* text) const override
    {
        const StyleData* s = S();
        if (!s) return kFalse;
        // Looks only at the style's own attributes and doesn't follow basedOn. To get an inherited
        // value, a caller walks up with GetBasedOn until an attribute is found or the UID is
        // invalid.
        auto it = s->attributes.find(attribute);
        if (it == s->attributes.end()) return kFalse;
        if (number) *number = it->second.number;
        if (text) *text = it->second.text;
        return kTrue;
    }

private:
    // Tries the paragraph styles first and then the object styles. A UID names one object in its
    // database, so at most one table is expected to match.
    const StyleData* S() const
    {
        UID uid;
        DocState* st = St(&uid);
        if (!st) return nullptr;
        if (const StyleData* s = st->paragraphStyles.Get(uid)) return s;
        return st->objectStyles.Get(uid);
    }
};

// Reads one swatch. The meaning and number of the components depend on the space, so read GetSpace
// along with them.
class Swatch : public DocImpl<ISwatch> {
public:
    using DocImpl::DocImpl;
    PMString GetName() const override { return S() ? S()->name : PMString(); }
    SwatchSpace GetSpace() const override { return S() ? S()->space : kNoColorSpace; }
    std::vector<PMReal> GetComponents() const override { return S() ? S()->components : std::vector<PMReal>(); }

private:
    const SwatchData* S() const { return Row(&DocState::swatches); }
};

// The swatches of the document, reached through its workspace as in StyleGroup. The order of the
// list matters, since its first three places are reserved.
class SwatchList : public DocImpl<ISwatchList> {
public:
    using DocImpl::DocImpl;
    int32 GetSwatchCount() const override { return int32(List().size()); }
    UID GetNthSwatchUID(int32 i) const override { return At(List(), i); }
    int32 FindSwatchIndex(const PMString& name) const override
    {
        UID uid;
        DocState* st = St(&uid);
        if (!st) return -1;
        std::vector<UID> list = List();
        for (size_t k = 0; k < list.size(); ++k)
            if (const SwatchData* s = st->swatches.Get(list[k]); s && s->name == name) return int32(k);
        return -1;
    }
    // An unknown name gives index -1, which At turns into kInvalidUID, so no separate test is
    // needed.
    UID FindSwatchUID(const PMString& name) const override { return At(List(), FindSwatchIndex(name)); }
    // This and the next two getters go by position: 0, 1 and 2 in the stored list. Code that
    // inserts, sorts or deletes swatches must leave these places alone, or the wrong swatch is
    // returned without any error.
    UID GetNoneSwatchUID() const override { return At(List(), 0); }
    UID GetPaperSwatchUID() const override { return At(List(), 1); }
    UID GetBlackSwatchUID() const override { return At(List(), 2); }

private:
    std::vector<UID> List() const
    {
        UID uid;
        DocState* st = St(&uid);
        const DocumentData* d = st ? st->Doc() : nullptr;
        // An object that is not the document's workspace gets an empty list, which makes the count
        // 0 and all lookups fail.
        return d && d->workspace == uid ? d->swatches : std::vector<UID>();
    }
};

}  // namespace

UID ContentOf(const DocState& st, UID frame)
{
    const ItemData* f = st.items.Get(frame);
    // Only plain frames have content in this sense. Text frames, groups and content items
    // themselves give kInvalidUID.
    if (!f || f->kind != kFrameItem) return kInvalidUID;
    // Looks at direct children alone and takes the first content item, so content nested deeper is
    // not found.
    for (UID c : f->children)
        if (const ItemData* i = st.items.Get(c); i && i->kind == kContentItem) return c;
    return kInvalidUID;
}

int32 MasterPageIndexOf(const DocState& st, UID page)
{
    const PageData* p = st.pages.Get(page);
    const SpreadData* m = p ? st.spreads.Get(p->master) : nullptr;
    if (!m || m->pages.empty()) return -1;
    // A right page takes the second master page if there is one, any other page the first. With
    // two master pages a right page gets min(1, 1) = 1; with one it gets min(1, 0) = 0, so a
    // single-page master applies to both sides.
    return PagePosition(st, page) == kRightPage ? std::min(int32(1), int32(m->pages.size()) - 1) : 0;
}

DocState* StateOf(const IPMUnknown* object, UID* uid)
{
    // The UID is written even if the database has no state, so callers must judge by the returned
    // pointer and not by the UID.
    UIDRef ref = ::GetUIDRef(object);
    if (uid) *uid = ref.GetUID();
    return StateOf(ref.GetDataBase());
}

void RegisterObjectClasses(IObjectModel* om)
{
    // Implementations are registered before the classes that bind them by ID. An implementation
    // added to this document code needs a line here as well as a binding in a class, unless a
    // plug-in's resources bind it, as with PlugInTextData.
    RegisterHostImplementation<Document>(om, kDocumentImpl);
    RegisterHostImplementation<PageSetup>(om, kPageSetupImpl);
    RegisterHostImplementation<SpreadList>(om, kSpreadListImpl);
    RegisterHostImplementation<MasterList>(om, kMasterListImpl);
    RegisterHostImplementation<DocPageList>(om, kDocPageListImpl);
    RegisterHostImplementation<SpreadPageList>(om, kSpreadPageListImpl);
    RegisterHostImplementation<LayerList>(om, kLayerListImpl);
    RegisterHostImplementation<DocFlag>(om, kDocFlagImpl);
    RegisterHostImplementation<PlugInData>(om, kPlugInDataImpl);
    RegisterHostImplementation<PlugInTextData>(om, kPlugInTextDataImpl);
    RegisterHostImplementation<DocumentLayer>(om, kDocumentLayerImpl);
    RegisterHostImplementation<Spread>(om, kSpreadImpl);
    RegisterHostImplementation<SpreadLayer>(om, kSpreadLayerImpl);
    RegisterHostImplementation<Hierarchy>(om, kHierarchyImpl);
    RegisterHostImplementation<Geometry>(om, kGeometryImpl);
    RegisterHostImplementation<Transform>(om, kTransformImpl);
    RegisterHostImplementation<PageMargins>(om, kMarginsImpl);
    RegisterHostImplementation<PageColumns>(om, kColumnsImpl);
    RegisterHostImplementation<MasterPage>(om, kMasterPageImpl);
    RegisterHostImplementation<OverrideList>(om, kOverrideListImpl);
    RegisterHostImplementation<PageItem>(om, kPageItemImpl);
    RegisterHostImplementation<GraphicAttributes>(om, kGraphicAttributesImpl);
    RegisterHostImplementation<ScriptLabels>(om, kScriptLabelsImpl);
    RegisterHostImplementation<CompanionSlot>(om, kCompanionSlotImpl);
    RegisterHostImplementation<TextModel>(om, kTextModelImpl);
    RegisterHostImplementation<TextModelCmds>(om, kTextModelCmdsImpl);
    RegisterHostImplementation<TextAttrValue>(om, kTextAttrValueImpl);
    RegisterHostImplementation<StyleGroup<true>>(om, kParaStyleGroupImpl);
    RegisterHostImplementation<StyleGroup<false>>(om, kObjectStyleGroupImpl);
    RegisterHostImplementation<StyleInfo>(om, kStyleInfoImpl);
    RegisterHostImplementation<Swatch>(om, kSwatchImpl);
    RegisterHostImplementation<SwatchList>(om, kSwatchListImpl);

    // Shorthand for host classes with no parent class. The vector is taken by value and moved on,
    // so a caller's list, such as item below, can be used several times.
    auto cls = [om](ClassID id, const char* name, std::vector<InterfaceBinding> b) {
        om->RegisterClass({id, kInvalidClass, name, kHostPluginID, std::move(b), {}});
    };
    // Everything with a place on the pasteboard answers these three interfaces. Hierarchy and
    // Geometry tell the kinds apart by table, so one implementation each is enough.
    const std::vector<InterfaceBinding> placed = {{IID_IHIERARCHY, kHierarchyImpl},
                                                  {IID_IGEOMETRY, kGeometryImpl},
                                                  {IID_ITRANSFORM, kTransformImpl}};
    auto with = [&placed](std::vector<InterfaceBinding> more) {
        more.insert(more.begin(), placed.begin(), placed.end());
        return more;
    };
    cls(kDocBoss, "kDocBoss",
        {{IID_IDOCUMENT, kDocumentImpl}, {IID_IPAGESETUPPREFS, kPageSetupImpl}, {IID_ISPREADLIST, kSpreadListImpl},
         {IID_IMASTERSPREADLIST, kMasterListImpl}, {IID_IDOCUMENTPAGELIST, kDocPageListImpl},
         {IID_ILAYERLIST, kLayerListImpl}, {IID_IINT16DATA_DOCFLAG, kDocFlagImpl},
         {IID_IPLUGINDATA, kPlugInDataImpl}});
    cls(kDocWorkspaceBoss, "kDocWorkspaceBoss",
        {{IID_ISWATCHLIST, kSwatchListImpl}, {IID_IPARASTYLEGROUP, kParaStyleGroupImpl},
         {IID_IOBJECTSTYLEGROUP, kObjectStyleGroupImpl}});
    cls(kSpreadBoss, "kSpreadBoss", with({{IID_ISPREAD, kSpreadImpl}, {IID_ISPREADPAGELIST, kSpreadPageListImpl}}));
    // Names kSpreadBoss as its parent and adds no bindings, so a master answers the same
    // interfaces as a spread, and a change to the line above affects both.
    om->RegisterClass({kMasterSpreadBoss, kSpreadBoss, "kMasterSpreadBoss", kHostPluginID, {}, {}});
    cls(kPageBoss, "kPageBoss",
        with({{IID_IMARGINS, kMarginsImpl}, {IID_ICOLUMNS, kColumnsImpl}, {IID_IMASTERPAGE, kMasterPageImpl},
              {IID_IMASTEROVERRIDELIST, kOverrideListImpl}, {IID_IPLUGINDATA, kPlugInDataImpl}}));
    cls(kDocumentLayerBoss, "kDocumentLayerBoss", {{IID_IDOCUMENTLAYER, kDocumentLayerImpl}});
    cls(kSpreadLayerBoss, "kSpreadLayerBoss", with({{IID_ISPREADLAYER, kSpreadLayerImpl}}));
    // The three item classes share one set of interfaces. What an item is shows in the kind stored
    // in its row, not in which interfaces it answers.
    const std::vector<InterfaceBinding> item = with({{IID_IPAGEITEM, kPageItemImpl},
                                                     {IID_IGRAPHICATTRIBUTES, kGraphicAttributesImpl},
                                                     {IID_ISCRIPTLABELS, kScriptLabelsImpl},
                                                     {IID_ICOMPANIONSLOT, kCompanionSlotImpl}});
    cls(kSplineItemBoss, "kSplineItemBoss", item);
    cls(kGroupItemBoss, "kGroupItemBoss", item);
    cls(kContentItemBoss, "kContentItemBoss", item);
    cls(kTextStoryBoss, "kTextStoryBoss", {{IID_ITEXTMODEL, kTextModelImpl}, {IID_ITEXTMODELCMDS, kTextModelCmdsImpl}});
    cls(kSwatchBoss, "kSwatchBoss", {{IID_ISWATCH, kSwatchImpl}});
    cls(kParaStyleBoss, "kParaStyleBoss", {{IID_ISTYLEINFO, kStyleInfoImpl}});
    cls(kObjectStyleBoss, "kObjectStyleBoss", {{IID_ISTYLEINFO, kStyleInfoImpl}});
    // Text attribute classes: the generic value, the class's own value interface, the base.
    // Classes without a value interface of their own answer the generic one only.
    for (const auto& [attr, valueIID] : std::vector<std::pair<ClassID, PMIID>>{
             {kTextAttrAlignBoss, IID_ITEXTATTRALIGN},
             {kTextAttrPointSizeBoss, IID_ITEXTATTRPOINTSIZE},
             {kTextAttrFontUIDBoss, IID_ITEXTATTRUID},
             {kTextAttrFontStyleBoss, IID_ITEXTATTRSTRING},
             {kTextAttrUnderlineBoss, IID_ITEXTATTRBOOLEAN},
             {kTextAttrColorBoss, IID_ITEXTATTRVALUE},
             {kTextAttrLeadingBoss, IID_ITEXTATTRVALUE},
             {kTextAttrSpaceBeforeBoss, IID_ITEXTATTRVALUE},
             {kTextAttrSpaceAfterBoss, IID_ITEXTATTRVALUE},
             {kTextAttrFirstLineIndentBoss, IID_ITEXTATTRVALUE},
             {kTextAttrKerningBoss, IID_ITEXTATTRVALUE},
             {kTextAttrBaselineShiftBoss, IID_ITEXTATTRVALUE},
             {kTextAttrLeftIndentBoss, IID_ITEXTATTRVALUE},
             {kTextAttrRightIndentBoss, IID_ITEXTATTRVALUE}}) {
        std::vector<InterfaceBinding> b = {{IID_ITEXTATTRVALUE, kTextAttrValueImpl}};
        // The comparison avoids binding the same interface ID twice. Point size ends up with three
        // bindings (generic, its own, base), while colour, whose entry names the generic
        // interface, gets two.
        if (valueIID != IID_ITEXTATTRVALUE) b.push_back({valueIID, kTextAttrValueImpl});
        b.push_back({IID_ITEXTATTRBASE, kTextAttrValueImpl});
        om->RegisterClass({attr, kInvalidClass, "kTextAttrBoss", kHostPluginID, std::move(b), {}});
    }
}

}  // namespace host::doc
