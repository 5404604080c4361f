// Saving a document as JSON and reading it back (docs/document-format.md). Items are
// numbered in the order they are written, so a document read back and saved again gives
// the same bytes. Fields marked "derived" in the format are written for readers and
// ignored when a file is read.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "host/document/DocModel.h"
#include "host/document/Documents.h"
#include "host/text/CodePage.h"

namespace host::doc {

using json = nlohmann::ordered_json;

namespace {

constexpr int32 kFormatVersion = 1;
constexpr int64 kMaxFileBytes = 256 * 1024 * 1024;

std::string Hex(uint32 v)
{
    char b[16];
    std::snprintf(b, sizeof b, "0x%X", v);
    return b;
}
std::string Utf8(const PMString& s) { return s.GetUTF8String(); }
std::string Utf8(const std::u16string& s) { return codepage::ToUTF8(s); }
double Num(PMReal v) { return std::isfinite(v) ? v : 0.0; }
json Rect(const PMRect& r) { return json::array({Num(r.Left()), Num(r.Top()), Num(r.Right()), Num(r.Bottom())}); }
json Matrix(const PMMatrix& m)
{
    return json::array({Num(m.A()), Num(m.B()), Num(m.C()), Num(m.D()), Num(m.Tx()), Num(m.Ty())});
}
json MarginsJson(const Margins& m)
{
    return {{"left", Num(m.left)}, {"top", Num(m.top)}, {"right", Num(m.right)}, {"bottom", Num(m.bottom)}};
}
int32 IndexOf(const std::vector<UID>& v, UID u)
{
    for (size_t k = 0; k < v.size(); ++k)
        if (v[k] == u) return int32(k);
    return -1;
}
json IndexOrNull(const std::vector<UID>& v, UID u)
{
    int32 i = IndexOf(v, u);
    return i < 0 ? json(nullptr) : json(i);
}
json PlugInJson(const PlugInDataMap& m)
{
    json o = json::object();
    for (const auto& [id, v] : m) {
        if (std::holds_alternative<int32>(v))
            o[Hex(id)] = std::get<int32>(v);
        else
            o[Hex(id)] = Utf8(std::get<PMString>(v));
    }
    return o;
}
json AttrJson(const AttrMap& m)
{
    json o = json::object();
    for (const auto& [cls, v] : m) {
        if (v.text.IsEmpty())
            o[Hex(cls.Get())] = Num(v.number);
        else
            o[Hex(cls.Get())] = Utf8(v.text);
    }
    return o;
}
const char* KindName(PageItemKind k)
{
    switch (k) {
    case kFrameItem: return "frame";
    case kTextFrameItem: return "textFrame";
    case kPathItem: return "path";
    case kGroupItem: return "group";
    default: return "content";
    }
}

// ---- writing ----

class Writer {
public:
    explicit Writer(const DocState& st) : fSt(st), fDoc(*st.Doc()) {}

    json Write()
    {
        for (UID s : fDoc.masters) Number(s);
        for (UID s : fDoc.spreads) Number(s);
        const DocumentData& d = fDoc;
        json j;
        j["format"] = "plexa-document";
        j["version"] = kFormatVersion;
        j["name"] = Utf8(d.name);
        j["pageSize"] = {{"width", Num(d.pageWidth)}, {"height", Num(d.pageHeight)}, {"wide", d.wide}};
        j["facingPages"] = d.pagesPerSpread > 1;
        j["pagesPerSpread"] = d.pagesPerSpread;
        j["startsLeft"] = d.startsLeft;
        j["units"] = {{"horizontal", Hex(d.horizontalUnits.Get())}, {"vertical", Hex(d.verticalUnits.Get())}};
        j["margins"] = MarginsJson(d.margins);
        j["columns"] = {{"count", d.columns}, {"gutter", Num(d.gutter)}};
        j["flag"] = d.flag;
        j["pluginData"] = PlugInJson(d.plugInData);
        json layers = json::array();
        for (UID u : d.layers) {
            const LayerData* l = fSt.layers.Get(u);
            layers.push_back({{"name", Utf8(l->name)}, {"visible", l->visible}, {"locked", l->locked},
                              {"printable", l->printable}});
        }
        j["layers"] = layers;
        json swatches = json::array();
        for (UID u : d.swatches) {
            const SwatchData* s = fSt.swatches.Get(u);
            json c = json::array();
            for (PMReal v : s->components) c.push_back(Num(v));
            swatches.push_back({{"name", Utf8(s->name)}, {"space", int32(s->space)}, {"components", c}});
        }
        j["swatches"] = swatches;
        json para = json::array();
        for (UID u : d.paragraphStyles) {
            const StyleData* s = fSt.paragraphStyles.Get(u);
            para.push_back({{"name", Utf8(s->name)}, {"basedOn", IndexOrNull(d.paragraphStyles, s->basedOn)},
                            {"attributes", AttrJson(s->attributes)}});
        }
        j["paragraphStyles"] = para;
        json objects = json::array();
        for (UID u : d.objectStyles) objects.push_back({{"name", Utf8(fSt.objectStyles.Get(u)->name)}});
        j["objectStyles"] = objects;
        j["masterSpreads"] = Spreads(d.masters);
        j["spreads"] = Spreads(d.spreads);
        return j;
    }

private:
    // Numbers the items of a spread in writing order.
    void Number(UID spread)
    {
        for (UID sl : fSt.spreads.Get(spread)->layers)
            for (UID item : fSt.spreadLayers.Get(sl)->items) NumberItem(item);
    }
    void NumberItem(UID item)
    {
        const ItemData* i = fSt.items.Get(item);
        if (!i || i->kind == kContentItem) return;
        fIds[item] = int32(fIds.size()) + 1;
        for (UID c : i->children) NumberItem(c);
    }
    json Id(UID item) const
    {
        auto it = fIds.find(item);
        return it == fIds.end() ? json(nullptr) : json(it->second);
    }

    json Spreads(const std::vector<UID>& list)
    {
        json out = json::array();
        int32 pageIndex = 0;
        for (size_t k = 0; k < list.size(); ++k) {
            UID spread = list[k];
            const SpreadData* s = fSt.spreads.Get(spread);
            json js;
            js["index"] = int32(k);
            if (s->master) js["name"] = Utf8(s->name);
            js["startsLeft"] = s->startsLeft;
            js["bounds"] = Rect(SpreadBounds(fSt, spread));
            json pages = json::array();
            for (UID page : s->pages) pages.push_back(Page(page, s->master ? -1 : pageIndex++));
            js["pages"] = pages;
            json items = json::array();
            for (UID sl : s->layers)
                for (UID item : fSt.spreadLayers.Get(sl)->items)
                    if (json ji = Item(item, spread); !ji.is_null()) items.push_back(ji);
            js["items"] = items;
            out.push_back(js);
        }
        return out;
    }

    json Page(UID page, int32 documentIndex)
    {
        const PageData* p = fSt.pages.Get(page);
        const SpreadData* s = fSt.spreads.Get(p->spread);
        int32 inSpread = IndexOf(s->pages, page);
        json j;
        j["index"] = documentIndex >= 0 ? documentIndex : inSpread;
        j["name"] = std::to_string((documentIndex >= 0 ? documentIndex : inSpread) + 1);
        int32 pos = PagePosition(fSt, page);
        j["position"] = pos == kLeftPage ? "left" : pos == kRightPage ? "right" : "single";
        j["width"] = Num(p->width);
        j["height"] = Num(p->height);
        j["bounds"] = Rect(PageBoundsInSpread(fSt, page));
        j["margins"] = MarginsJson(p->margins);
        json positions = json::array();
        for (size_t k = 0; k + 1 < p->columnPositions.size(); k += 2)
            positions.push_back(json::array({Num(p->columnPositions[k]), Num(p->columnPositions[k + 1])}));
        j["columns"] = {{"count", p->columns}, {"gutter", Num(p->gutter)}, {"positions", positions}};
        j["master"] = IndexOrNull(fDoc.masters, p->master);
        json overrides = json::array();
        for (const auto& [m, copy] : p->overrides)
            if (!Id(m).is_null() && !Id(copy).is_null()) overrides.push_back({{"masterItem", Id(m)}, {"item", Id(copy)}});
        j["overrides"] = overrides;
        j["pluginData"] = PlugInJson(p->plugInData);
        return j;
    }

    json Item(UID uid, UID spread)
    {
        const ItemData* i = fSt.items.Get(uid);
        if (!i || i->kind == kContentItem) return nullptr;
        PMMatrix toSpread = InnerToSpread(fSt, uid);
        PMRect inSpread = toSpread.Apply(i->bounds);
        UID page = PageUnder(fSt, spread, inSpread);
        const SpreadData* s = fSt.spreads.Get(spread);
        const SpreadLayerData* sl = fSt.spreadLayers.Get(SpreadLayerOf(fSt, uid));
        json j;
        j["id"] = Id(uid);
        j["kind"] = KindName(i->kind);
        j["layer"] = sl ? IndexOf(fDoc.layers, sl->layer) : -1;
        j["page"] = !page.IsValid() ? -1 : s->master ? IndexOf(s->pages, page) : DocumentPageIndex(fSt, page);
        j["bounds"] = Rect(i->bounds);
        j["transform"] = Matrix(i->toParent);
        j["spreadBounds"] = Rect(inSpread);
        if (page.IsValid()) {
            PMRect p = PageBoundsInSpread(fSt, page);
            j["pageBounds"] = Rect(PMMatrix::Translation(-p.Left(), -p.Top()).Apply(inSpread));
        } else {
            j["pageBounds"] = nullptr;
        }
        if (i->kind == kPathItem) {
            json pts = json::array();
            for (const PMPoint& p : i->points) pts.push_back(json::array({Num(p.X()), Num(p.Y())}));
            j["points"] = pts;
            j["closed"] = i->closed;
        }
        if (const ItemData* c = fSt.items.Get(ContentOf(fSt, uid)))
            j["content"] = {{"file", c->file}, {"bounds", Rect(c->bounds)}, {"transform", Matrix(c->toParent)},
                            {"frameBounds", Rect(c->toParent.Apply(c->bounds))}};
        if (const StoryData* st = i->kind == kTextFrameItem ? fSt.stories.Get(i->story) : nullptr) {
            int32 at = IndexOf(st->frames, uid);
            if (at <= 0 || Id(st->frames[size_t(at - 1)]).is_null()) {
                json runs = json::array();
                for (const StyleRun& r : st->runs)
                    runs.push_back({{"length", r.length},
                                    {"paragraphStyle", IndexOrNull(fDoc.paragraphStyles, r.paragraphStyle)},
                                    {"attributes", AttrJson(r.attributes)}});
                j["story"] = {{"text", Utf8(st->text.substr(0, st->text.size() - 1))}, {"runs", runs}};
            } else {
                j["continues"] = Id(st->frames[size_t(at - 1)]);
            }
        }
        j["fill"] = IndexOrNull(fDoc.swatches, i->fill);
        j["stroke"] = IndexOrNull(fDoc.swatches, i->stroke);
        j["strokeWeight"] = Num(i->strokeWeight);
        j["strokeType"] = i->strokeType.IsValid() ? json(Hex(i->strokeType.Get())) : json(nullptr);
        j["objectStyle"] = IndexOrNull(fDoc.objectStyles, i->objectStyle);
        j["nonprinting"] = i->nonprinting;
        if (i->textFrameOption) j["textFrameOption"] = true;
        json labels = json::object();
        for (const auto& [k, v] : i->labels) labels[Utf8(k)] = Utf8(v);
        j["labels"] = labels;
        if (i->companion) {
            std::string hex;
            for (uint8 b : *i->companion) {
                char two[3];
                std::snprintf(two, sizeof two, "%02X", b);
                hex += two;
            }
            j["companion"] = hex;
        }
        j["masterItem"] = Id(i->masterItem);
        if (i->kind == kGroupItem) {
            json children = json::array();
            for (UID c : i->children)
                if (json jc = Item(c, spread); !jc.is_null()) children.push_back(jc);
            j["children"] = children;
        }
        return j;
    }

    const DocState& fSt;
    const DocumentData& fDoc;
    std::map<UID, int32> fIds;
};

// ---- reading ----

struct ReadError {
    std::string message;
};

[[noreturn]] void Fail(const std::string& m) { throw ReadError{m}; }

const json& Key(const json& o, const char* key)
{
    if (!o.is_object()) Fail(std::string("expected an object holding \"") + key + "\"");
    auto it = o.find(key);
    if (it == o.end()) Fail(std::string("\"") + key + "\" is missing");
    return *it;
}
double Number(const json& o, const char* key)
{
    const json& v = Key(o, key);
    if (!v.is_number()) Fail(std::string("\"") + key + "\" is not a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) Fail(std::string("\"") + key + "\" is not finite");
    return d;
}
int32 Integer(const json& o, const char* key, int64 lo, int64 hi)
{
    const json& v = Key(o, key);
    if (!v.is_number_integer()) Fail(std::string("\"") + key + "\" is not an integer");
    int64 i = v.is_number_unsigned() ? int64(std::min<uint64>(v.get<uint64>(), uint64(INT64_MAX))) : v.get<int64>();
    if (i < lo || i > hi) Fail(std::string("\"") + key + "\" is out of range");
    return int32(i);
}
bool Boolean(const json& o, const char* key)
{
    const json& v = Key(o, key);
    if (!v.is_boolean()) Fail(std::string("\"") + key + "\" is not true or false");
    return v.get<bool>();
}
std::string String(const json& o, const char* key)
{
    const json& v = Key(o, key);
    if (!v.is_string()) Fail(std::string("\"") + key + "\" is not a text");
    return v.get<std::string>();
}
PMString Text(const json& o, const char* key) { return PMString(String(o, key), PMString::kDontTranslateDuringCall); }
const json& Array(const json& o, const char* key, size_t max = 1000000)
{
    const json& v = Key(o, key);
    if (!v.is_array()) Fail(std::string("\"") + key + "\" is not a list");
    if (v.size() > max) Fail(std::string("\"") + key + "\" is too long");
    return v;
}
const json& Object(const json& o, const char* key)
{
    const json& v = Key(o, key);
    if (!v.is_object()) Fail(std::string("\"") + key + "\" is not an object");
    return v;
}
double Element(const json& a, size_t k, const char* what)
{
    if (!a[k].is_number() || !std::isfinite(a[k].get<double>())) Fail(std::string(what) + ": not a number");
    return a[k].get<double>();
}
PMRect RectOf(const json& o, const char* key)
{
    const json& a = Array(o, key);
    if (a.size() != 4) Fail(std::string("\"") + key + "\" needs four numbers");
    return {Element(a, 0, key), Element(a, 1, key), Element(a, 2, key), Element(a, 3, key)};
}
PMMatrix MatrixOf(const json& o, const char* key)
{
    const json& a = Array(o, key);
    if (a.size() != 6) Fail(std::string("\"") + key + "\" needs six numbers");
    return {Element(a, 0, key), Element(a, 1, key), Element(a, 2, key),
            Element(a, 3, key), Element(a, 4, key), Element(a, 5, key)};
}
// A list index or null (kInvalidUID).
UID Ref(const json& o, const char* key, const std::vector<UID>& list)
{
    const json& v = Key(o, key);
    if (v.is_null()) return kInvalidUID;
    if (!v.is_number_integer() || v.get<int64>() < 0 || v.get<int64>() >= int64(list.size()))
        Fail(std::string("\"") + key + "\" refers to nothing");
    return list[size_t(v.get<int64>())];
}
uint32 HexValue(const std::string& s, const char* what)
{
    if (s.size() < 3 || s.size() > 10 || s.compare(0, 2, "0x") != 0 ||
        s.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
        Fail(std::string(what) + ": \"" + s + "\" is not a hexadecimal ID");
    return uint32(std::stoul(s.substr(2), nullptr, 16));
}
Margins MarginsOf(const json& o, const char* key)
{
    const json& m = Object(o, key);
    return {Number(m, "left"), Number(m, "top"), Number(m, "right"), Number(m, "bottom")};
}
PlugInDataMap PlugInOf(const json& o)
{
    PlugInDataMap out;
    for (const auto& [k, v] : Object(o, "pluginData").items()) {
        uint32 id = HexValue(k, "pluginData");
        if (v.is_number_integer() && v.get<int64>() >= INT32_MIN && v.get<int64>() <= INT32_MAX)
            out[id] = int32(v.get<int64>());
        else if (v.is_string())
            out[id] = PMString(v.get<std::string>(), PMString::kDontTranslateDuringCall);
        else
            Fail("pluginData: a value is neither a whole number nor a text");
    }
    return out;
}
AttrMap AttrsOf(const json& o)
{
    AttrMap out;
    for (const auto& [k, v] : Object(o, "attributes").items()) {
        ClassID cls(HexValue(k, "attributes"));
        if (v.is_number() && std::isfinite(v.get<double>()))
            out[cls] = AttrValue{v.get<double>(), {}};
        else if (v.is_string())
            out[cls] = AttrValue{0, PMString(v.get<std::string>(), PMString::kDontTranslateDuringCall)};
        else
            Fail("attributes: a value is neither a number nor a text");
    }
    return out;
}

class Reader {
public:
    explicit Reader(DocState& st) : fSt(st) {}

    void Read(const json& j)
    {
        if (!j.is_object() || j.value("format", "") != "plexa-document") Fail("not a saved document");
        if (Integer(j, "version", 1, 1000) != kFormatVersion) Fail("a format version this host does not know");
        IDataBase* db = fSt.DataBase();
        DocumentData d;
        d.name = Text(j, "name");
        const json& size = Object(j, "pageSize");
        d.pageWidth = Positive(size, "width");
        d.pageHeight = Positive(size, "height");
        d.wide = Boolean(size, "wide");
        d.pagesPerSpread = Integer(j, "pagesPerSpread", 1, 10);
        d.startsLeft = Boolean(j, "startsLeft");
        const json& units = Object(j, "units");
        d.horizontalUnits = ClassID(HexValue(String(units, "horizontal"), "units"));
        d.verticalUnits = ClassID(HexValue(String(units, "vertical"), "units"));
        d.margins = MarginsOf(j, "margins");
        const json& cols = Object(j, "columns");
        d.columns = Integer(cols, "count", 1, 1000);
        d.gutter = Number(cols, "gutter");
        d.flag = int16(Integer(j, "flag", INT16_MIN, INT16_MAX));
        d.plugInData = PlugInOf(j);
        UID root = fSt.Add(fSt.documents, kDocBoss, std::move(d));
        db->SetRootUID(root);
        fSt.EditDoc()->workspace = db->NewUID(kDocWorkspaceBoss);

        for (const json& s : Array(j, "swatches", 100000)) {
            std::vector<PMReal> c;
            const json& components = Array(s, "components", 16);
            for (size_t k = 0; k < components.size(); ++k) c.push_back(Element(components, k, "components"));
            int32 space = Integer(s, "space", 0, 1000);
            fSt.EditDoc()->swatches.push_back(
                fSt.Add(fSt.swatches, kSwatchBoss, SwatchData{Text(s, "name"), SwatchSpace(space), c}));
        }
        const json& para = Array(j, "paragraphStyles", 100000);
        if (para.empty()) Fail("\"paragraphStyles\" needs the root style");
        for (const json& s : para)
            fSt.EditDoc()->paragraphStyles.push_back(
                fSt.Add(fSt.paragraphStyles, kParaStyleBoss, StyleData{Text(s, "name"), {}, AttrsOf(s)}));
        for (size_t k = 0; k < para.size(); ++k)
            fSt.Edit(fSt.paragraphStyles, Doc().paragraphStyles[k])->basedOn =
                Ref(para[k], "basedOn", Doc().paragraphStyles);
        const json& objects = Array(j, "objectStyles", 100000);
        if (objects.empty()) Fail("\"objectStyles\" needs the style \"[None]\"");
        for (const json& s : objects)
            fSt.EditDoc()->objectStyles.push_back(
                fSt.Add(fSt.objectStyles, kObjectStyleBoss, StyleData{Text(s, "name"), {}, {}}));
        const json& layers = Array(j, "layers", 10000);
        if (layers.empty()) Fail("\"layers\" needs the default layer");
        for (const json& l : layers)
            NewLayer(fSt, LayerData{Text(l, "name"), Boolean(l, "visible"), Boolean(l, "locked"), Boolean(l, "printable")});

        const json& masters = Array(j, "masterSpreads", 10000);
        for (const json& s : masters) NewSpread(fSt, true, Text(s, "name"), Boolean(s, "startsLeft"));
        const json& spreads = Array(j, "spreads", 100000);
        if (spreads.empty()) Fail("\"spreads\" is empty");
        for (const json& s : spreads) NewSpread(fSt, false, {}, Boolean(s, "startsLeft"));
        for (size_t k = 0; k < masters.size(); ++k) Spread(masters[k], Doc().masters[k]);
        for (size_t k = 0; k < spreads.size(); ++k) Spread(spreads[k], Doc().spreads[k]);
        Links();
    }

private:
    const DocumentData& Doc() const { return *fSt.Doc(); }
    static double Positive(const json& o, const char* key)
    {
        double v = Number(o, key);
        if (!(v > 0 && v <= 1e6)) Fail(std::string("\"") + key + "\" is out of range");
        return v;
    }

    void Spread(const json& js, UID spread)
    {
        for (const json& jp : Array(js, "pages", 1000)) {
            UID page = NewPage(fSt, spread, Positive(jp, "width"), Positive(jp, "height"), Ref(jp, "master", Doc().masters));
            PageData* p = fSt.Edit(fSt.pages, page);
            p->margins = MarginsOf(jp, "margins");
            const json& cols = Object(jp, "columns");
            p->columns = Integer(cols, "count", 1, 1000);
            p->gutter = Number(cols, "gutter");
            p->columnPositions.clear();
            for (const json& pair : Array(cols, "positions", 1000)) {
                if (!pair.is_array() || pair.size() != 2) Fail("column positions need (start, end) pairs");
                p->columnPositions.push_back(Element(pair, 0, "positions"));
                p->columnPositions.push_back(Element(pair, 1, "positions"));
            }
            p->plugInData = PlugInOf(jp);
            fSt.Edit(fSt.spreads, spread)->pages.push_back(page);
            fOverrides.push_back({page, &Array(jp, "overrides", 100000)});
        }
        const std::vector<UID> spreadLayers = fSt.spreads.Get(spread)->layers;
        for (const json& ji : Array(js, "items")) {
            int32 layer = Integer(ji, "layer", 0, int64(spreadLayers.size()) - 1);
            Item(ji, spreadLayers[size_t(layer)], 0);
        }
    }

    void Item(const json& ji, UID parent, int depth)
    {
        if (depth > 256) Fail("groups are nested too deeply");
        if (++fItemCount > 1000000) Fail("too many items");
        ItemData i;
        std::string kindName = String(ji, "kind");
        if (kindName == "frame")
            i.kind = kFrameItem;
        else if (kindName == "textFrame")
            i.kind = kTextFrameItem;
        else if (kindName == "path")
            i.kind = kPathItem;
        else if (kindName == "group")
            i.kind = kGroupItem;
        else
            Fail("unknown item kind \"" + kindName + "\"");
        int32 id = Integer(ji, "id", 1, INT32_MAX);
        if (fIds.count(id)) Fail("item id " + std::to_string(id) + " is used twice");
        i.bounds = RectOf(ji, "bounds");
        i.toParent = MatrixOf(ji, "transform");
        i.parent = parent;
        if (i.kind == kPathItem) {
            const json& pts = Array(ji, "points", 10000);
            for (const json& p : pts) {
                if (!p.is_array() || p.size() != 2) Fail("path points need two numbers");
                i.points.push_back({Element(p, 0, "points"), Element(p, 1, "points")});
            }
            i.closed = Boolean(ji, "closed");
        }
        i.fill = Ref(ji, "fill", Doc().swatches);
        i.stroke = Ref(ji, "stroke", Doc().swatches);
        i.strokeWeight = Number(ji, "strokeWeight");
        const json& type = Key(ji, "strokeType");
        if (!type.is_null()) i.strokeType = ClassID(HexValue(String(ji, "strokeType"), "strokeType"));
        i.objectStyle = Ref(ji, "objectStyle", Doc().objectStyles);
        i.nonprinting = Boolean(ji, "nonprinting");
        if (ji.contains("textFrameOption")) {
            if (i.kind != kTextFrameItem) Fail("\"textFrameOption\" belongs to text frames");
            i.textFrameOption = Boolean(ji, "textFrameOption");
        }
        for (const auto& [k, v] : Object(ji, "labels").items()) {
            if (!v.is_string()) Fail("labels: a value is not a text");
            i.labels[PMString(k, PMString::kDontTranslateDuringCall)] =
                PMString(v.get<std::string>(), PMString::kDontTranslateDuringCall);
        }
        if (ji.contains("companion")) i.companion = Bytes(String(ji, "companion"));
        const PageItemKind kind = i.kind;
        UID uid = NewItem(fSt, i.kind == kGroupItem ? kGroupItemBoss : kSplineItemBoss, std::move(i));
        fIds[id] = uid;
        fItems.push_back({uid, &ji});
        if (kind == kFrameItem && ji.contains("content")) {
            const json& c = Object(ji, "content");
            ItemData content;
            content.kind = kContentItem;
            content.file = String(c, "file");
            content.bounds = RectOf(c, "bounds");
            content.toParent = MatrixOf(c, "transform");
            content.parent = uid;
            NewItem(fSt, kContentItemBoss, std::move(content));
        }
        if (kind == kTextFrameItem && !ji.contains("continues")) {
            const json& js = Object(ji, "story");
            UID story = NewStory(fSt);
            StoryData* s = fSt.Edit(fSt.stories, story);
            s->text = PMString(String(js, "text"), PMString::kDontTranslateDuringCall).GetUTF16() + kTextChar_EndOfStory;
            if (s->text.size() > (1u << 24)) Fail("a story is too long");
            s->runs.clear();
            int64 total = 0;
            for (const json& r : Array(js, "runs")) {
                int32 n = Integer(r, "length", 1, int64(s->text.size()));
                total += n;
                s->runs.push_back({n, Ref(r, "paragraphStyle", Doc().paragraphStyles), AttrsOf(r)});
            }
            if (total != int64(s->text.size())) Fail("the style runs of a story do not cover its text");
            s->frames.push_back(uid);
            fSt.Edit(fSt.items, uid)->story = story;
        }
        if (kind == kGroupItem)
            for (const json& jc : Array(ji, "children")) Item(jc, uid, depth + 1);
    }

    static std::vector<uint8> Bytes(const std::string& hex)
    {
        if (hex.size() % 2 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            Fail("companion: not hexadecimal bytes");
        std::vector<uint8> out;
        for (size_t k = 0; k < hex.size(); k += 2) out.push_back(uint8(std::stoul(hex.substr(k, 2), nullptr, 16)));
        return out;
    }

    UID ItemById(const json& v, const char* what)
    {
        if (!v.is_number_integer()) Fail(std::string(what) + ": not an item id");
        auto it = fIds.find(int32(std::clamp<int64>(v.get<int64>(), 0, INT32_MAX)));
        if (it == fIds.end()) Fail(std::string(what) + ": no item has the id");
        return it->second;
    }

    // Threads, master items and page overrides, once every item exists.
    void Links()
    {
        std::vector<std::pair<UID, UID>> threads;  // (frame, the frame it continues)
        for (const auto& [uid, ji] : fItems) {
            const json& master = Key(*ji, "masterItem");
            if (!master.is_null()) {
                UID m = ItemById(master, "masterItem");
                const SpreadData* s = fSt.spreads.Get(SpreadOf(fSt, m));
                if (!s || !s->master) Fail("masterItem: the item is not on a master spread");
                fSt.Edit(fSt.items, uid)->masterItem = m;
            }
            if (ji->contains("continues")) {
                if (fSt.items.Get(uid)->kind != kTextFrameItem) Fail("continues: not a text frame");
                threads.push_back({uid, ItemById((*ji)["continues"], "continues")});
            }
        }
        // A frame joins its story once the frame it continues is the story's last frame.
        for (bool progress = true; progress && !threads.empty();) {
            progress = false;
            for (auto it = threads.begin(); it != threads.end();) {
                const ItemData* p = fSt.items.Get(it->second);
                const StoryData* s = p->kind == kTextFrameItem ? fSt.stories.Get(p->story) : nullptr;
                if (!s || s->frames.back() != it->second) {
                    ++it;
                    continue;
                }
                UID story = p->story;
                fSt.Edit(fSt.stories, story)->frames.push_back(it->first);
                fSt.Edit(fSt.items, it->first)->story = story;
                it = threads.erase(it);
                progress = true;
            }
        }
        if (!threads.empty()) Fail("continues: a thread is broken");
        for (const auto& [page, list] : fOverrides)
            for (const json& o : *list) {
                UID m = ItemById(Key(o, "masterItem"), "overrides");
                UID copy = ItemById(Key(o, "item"), "overrides");
                fSt.Edit(fSt.pages, page)->overrides.push_back({m, copy});
            }
    }

    DocState& fSt;
    std::map<int32, UID> fIds;
    std::vector<std::pair<UID, const json*>> fItems;
    std::vector<std::pair<UID, const json*>> fOverrides;
    int64 fItemCount = 0;
};

}  // namespace

bool ReadDocumentFile(DocState& st, const std::string& path, std::string* error)
{
    auto fail = [&](const std::string& m) {
        if (error) *error = path + ": " + m;
        return false;
    };
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return fail("cannot be read");
    if (size > uint64(kMaxFileBytes)) return fail("is too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    try {
        json j = json::parse(text.str());
        Reader(st).Read(j);
    } catch (const json::parse_error& e) {
        return fail(std::string("not JSON (") + e.what() + ")");
    } catch (const json::exception& e) {
        return fail(std::string("a value of the wrong kind (") + e.what() + ")");
    } catch (const ReadError& e) {
        return fail(e.message);
    } catch (const std::exception& e) {
        return fail(e.what());
    }
    return true;
}

}  // namespace host::doc

namespace host {

std::string DocumentToJSON(IDataBase* db)
{
    doc::DocState* st = doc::StateOf(db);
    if (!st || !st->Doc()) return {};
    return doc::Writer(*st).Write().dump(2) + "\n";
}

bool SaveDocument(IDataBase* db, const std::string& path, std::string* error)
{
    auto fail = [&](const std::string& m) {
        if (error) *error = path + ": " + m;
        return false;
    };
    std::string text = DocumentToJSON(db);
    if (text.empty()) return fail("no open document");
    std::string temp = path + ".saving";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot be written");
        out << text;
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return fail("cannot be written");
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return fail("cannot be replaced");
    }
    db->SetModified(false);
    return true;
}

}  // namespace host
