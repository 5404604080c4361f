// Saving a document as JSON and reading it back (docs/document-format.md). Items are
// numbered in the order they are written, so a document read back and saved again gives
// the same bytes. Fields marked "derived" in the format are written for readers and
// ignored when a file is read.
#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <unordered_map>
#include <sstream>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "host/document/DocModel.h"
#include "host/document/Documents.h"
#include "host/document/JSONWriter.h"
#include "host/text/CodePage.h"

namespace host::doc {

using json = nlohmann::ordered_json;

namespace {

// Write() puts this number in the file, and Read() accepts no other. A change to the fields that
// older readers could not take needs a new number here.
constexpr int32 kFormatVersion = 1;
// While a document is read, its parsed text and its rows take a few times the file's size;
// a file is read when that much memory is free.
constexpr uint64 kReadBytesPerFileByte = 8;

// The memory the system can give without swapping (bytes); the largest number when unknown.
uint64 AvailableMemory()
{
    // /proc/meminfo is read as triples of name, number and unit, such as "MemAvailable:" 2048
    // "kB", which gives 2048 * 1024 = 2097152 bytes. If the file cannot be opened or the name does
    // not turn up, the loop ends and sysconf is asked instead.
    std::ifstream in("/proc/meminfo");
    std::string key;
    uint64 kib = 0;
    std::string unit;
    while (in >> key >> kib >> unit)
        if (key == "MemAvailable:") return kib * 1024;
    const long pages = sysconf(_SC_AVPHYS_PAGES), size = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 for a value it does not know, so both numbers must be positive before
    // they are multiplied. Otherwise the largest number is returned, and the size test in
    // ReadDocumentFile then lets practically any file through.
    return pages > 0 && size > 0 ? uint64(pages) * uint64(size) : UINT64_MAX;
}

// IDs are written as hexadecimal text, so 31 becomes "0x1F". The longest result is "0x" with eight
// digits and the closing zero, 11 characters, which fits the buffer. HexValue() reads the same
// form back.
std::string Hex(uint32 v)
{
    char b[16];
    std::snprintf(b, sizeof b, "0x%X", v);
    return b;
}
std::string Utf8(const PMString& s) { return s.GetUTF8String(); }
std::string Utf8(const std::u16string& s) { return codepage::ToUTF8(s); }
// JSON has no way to write NaN or infinity, and Number() and Element() refuse values that are not
// finite. Such a value is saved as 0 so that the file stays readable.
double Num(PMReal v) { return std::isfinite(v) ? v : 0.0; }
// Returns the first position of the UID, or -1 when the list does not hold it. Callers turn -1
// into null or skip the entry. The search is linear, and it runs for every reference written.
int32 IndexOf(const std::vector<UID>& v, UID u)
{
    for (size_t k = 0; k < v.size(); ++k)
        if (v[k] == u) return int32(k);
    return -1;
}
// Reader::Item compares against these same names, so a changed or added name has to be changed
// there too. "content" is never written as a kind, because Writer::Item returns early for content
// items.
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

// Text attributes whose value is a UID: written as the index in the document's list.
const std::vector<UID>* ReferenceList(const DocumentData& d, ClassID cls)
{
    // UIDs are handed out anew when a file is read, so a stored UID would mean nothing there; the
    // position in the list does. AttrValue() and AttrsOf() both ask this function, which keeps
    // writing and reading agreed on which attributes are references. A null result means the value
    // is a plain number or text.
    if (cls == kTextAttrColorBoss) return &d.swatches;
    if (cls == kTextAttrFontUIDBoss) return &d.fonts;
    return nullptr;
}

// ---- writing ----

// Writes the document as it walks it; the fields and their order are the format's.
class Writer {
public:
    // Doc() is dereferenced here, so the state must hold a document; DocumentToJSON and
    // SaveDocument both test that first. The state and the stream are kept by reference and must
    // outlive the writer.
    Writer(const DocState& st, std::ostream& out) : fSt(st), fDoc(*st.Doc()), fJ(out) {}

    // Numbering is a separate pass before any output, because a page override, a "continues" or a
    // "masterItem" may name an item that is written later. Masters are numbered before spreads,
    // the order in which Spreads() is called below. The state must not change between the two
    // passes.
    void Write()
    {
        for (UID s : fDoc.masters) Number(s);
        for (UID s : fDoc.spreads) Number(s);
        const DocumentData& d = fDoc;
        fJ.BeginObject();
        fJ.Key("format");
        fJ.String("plexa-document");
        fJ.Key("version");
        fJ.Int(kFormatVersion);
        fJ.Key("name");
        fJ.String(Utf8(d.name));
        fJ.Key("pageSize");
        fJ.BeginObject();
        NumberField("width", d.pageWidth);
        NumberField("height", d.pageHeight);
        fJ.Key("wide");
        fJ.Bool(d.wide);
        fJ.EndObject();
        fJ.Key("facingPages");
        // A derived field: the reader takes only "pagesPerSpread", so 2 pages give true here and 1
        // gives false.
        fJ.Bool(d.pagesPerSpread > 1);
        fJ.Key("pagesPerSpread");
        fJ.Int(d.pagesPerSpread);
        fJ.Key("startsLeft");
        fJ.Bool(d.startsLeft);
        fJ.Key("units");
        fJ.BeginObject();
        fJ.Key("horizontal");
        fJ.String(Hex(d.horizontalUnits.Get()));
        fJ.Key("vertical");
        fJ.String(Hex(d.verticalUnits.Get()));
        fJ.EndObject();
        fJ.Key("margins");
        MarginsValue(d.margins);
        fJ.Key("columns");
        fJ.BeginObject();
        fJ.Key("count");
        fJ.Int(d.columns);
        NumberField("gutter", d.gutter);
        fJ.EndObject();
        fJ.Key("flag");
        fJ.Int(d.flag);
        fJ.Key("pluginData");
        PlugInValue(d.plugInData);
        fJ.Key("layers");
        fJ.BeginArray();
        // The order of this list carries meaning: an item's "layer" is a position in it. The same
        // holds for swatches, fonts, both style lists and the masters, which other fields name by
        // index.
        for (UID u : d.layers) {
            const LayerData* l = fSt.layers.Get(u);
            fJ.BeginObject();
            fJ.Key("name");
            fJ.String(Utf8(l->name));
            fJ.Key("visible");
            fJ.Bool(l->visible);
            fJ.Key("locked");
            fJ.Bool(l->locked);
            fJ.Key("printable");
            fJ.Bool(l->printable);
            fJ.EndObject();
        }
        fJ.EndArray();
        fJ.Key("swatches");
        fJ.BeginArray();
        for (UID u : d.swatches) {
            const SwatchData* s = fSt.swatches.Get(u);
            fJ.BeginObject();
            fJ.Key("name");
            fJ.String(Utf8(s->name));
            fJ.Key("space");
            fJ.Int(int32(s->space));
            fJ.Key("components");
            fJ.BeginArray();
            for (PMReal v : s->components) fJ.Double(Num(v));
            fJ.EndArray();
            fJ.EndObject();
        }
        fJ.EndArray();
        // The key is left out when there are no fonts, and the reader treats "fonts" as optional.
        // The same goes for "colorGroups" below.
        if (!d.fonts.empty()) {
            fJ.Key("fonts");
            fJ.BeginArray();
            for (UID u : d.fonts) {
                fJ.BeginObject();
                fJ.Key("name");
                fJ.String(Utf8(fSt.fonts.Get(u)->name));
                fJ.EndObject();
            }
            fJ.EndArray();
        }
        if (!d.colorGroups.empty()) {
            fJ.Key("colorGroups");
            fJ.BeginArray();
            for (UID u : d.colorGroups) {
                const ColorGroupData* g = fSt.colorGroups.Get(u);
                fJ.BeginObject();
                fJ.Key("name");
                fJ.String(Utf8(g->name));
                fJ.Key("swatches");
                fJ.BeginArray();
                // A member that is no longer in the document's swatch list is dropped from the
                // group, since it has no index to write.
                for (UID s : g->swatches)
                    if (int32 i = IndexOf(d.swatches, s); i >= 0) fJ.Int(i);
                fJ.EndArray();
                fJ.EndObject();
            }
            fJ.EndArray();
        }
        fJ.Key("paragraphStyles");
        fJ.BeginArray();
        for (UID u : d.paragraphStyles) {
            const StyleData* s = fSt.paragraphStyles.Get(u);
            fJ.BeginObject();
            fJ.Key("name");
            fJ.String(Utf8(s->name));
            fJ.Key("basedOn");
            // The parent style may stand later in the list than the style itself. The reader
            // therefore resolves "basedOn" in a second pass.
            IndexOrNull(d.paragraphStyles, s->basedOn);
            fJ.Key("attributes");
            AttrValue(s->attributes);
            fJ.EndObject();
        }
        fJ.EndArray();
        fJ.Key("objectStyles");
        fJ.BeginArray();
        for (UID u : d.objectStyles) {
            fJ.BeginObject();
            fJ.Key("name");
            fJ.String(Utf8(fSt.objectStyles.Get(u)->name));
            fJ.EndObject();
        }
        fJ.EndArray();
        fJ.Key("masterSpreads");
        Spreads(d.masters);
        fJ.Key("spreads");
        Spreads(d.spreads);
        fJ.EndObject();
    }

private:
    // Numbers the items of a spread in writing order.
    void Number(UID spread)
    {
        // These loops must visit items in the same order as those in Spreads(), or the ids would
        // no longer rise through the file and a second save would differ from the first.
        for (UID sl : fSt.spreads.Get(spread)->layers)
            for (UID item : fSt.spreadLayers.Get(sl)->items) NumberItem(item);
    }
    // Gives an item its number before its children, as Item() writes them. Content items get none,
    // because they are written inside their frame and not as items of their own.
    void NumberItem(UID item)
    {
        const ItemData* i = fSt.items.Get(item);
        if (!i || i->kind == kContentItem) return;
        // The right side is evaluated before the map gains the new entry, so the first item gets 0
        // + 1 = 1, the next 2, and so on. That leaves 0 free to mean "no id" in IdOf().
        fIds[item.Get()] = int32(fIds.size()) + 1;
        for (UID c : i->children) NumberItem(c);
    }
    // Returns 0 for an item that the numbering pass did not reach, and so also for an invalid UID
    // that no item has. Callers use it as a test for whether the item is in the file.
    int32 IdOf(UID item) const
    {
        auto it = fIds.find(item.Get());
        return it == fIds.end() ? 0 : it->second;
    }
    // A reference to an item that is not in the file becomes null, since the reader fails on an id
    // that it cannot find.
    void Id(UID item)
    {
        if (int32 id = IdOf(item))
            fJ.Int(id);
        else
            fJ.Null();
    }

    void NumberField(const char* key, PMReal v)
    {
        fJ.Key(key);
        fJ.Double(Num(v));
    }
    // The order left, top, right, bottom is the one RectOf() expects.
    void Rect(const PMRect& r)
    {
        fJ.BeginArray();
        for (PMReal v : {r.Left(), r.Top(), r.Right(), r.Bottom()}) fJ.Double(Num(v));
        fJ.EndArray();
    }
    // The four scale and rotation parts come first and the shift last, matching MatrixOf(), which
    // checks the two groups against different limits.
    void Matrix(const PMMatrix& m)
    {
        fJ.BeginArray();
        for (PMReal v : {m.A(), m.B(), m.C(), m.D(), m.Tx(), m.Ty()}) fJ.Double(Num(v));
        fJ.EndArray();
    }
    void MarginsValue(const Margins& m)
    {
        fJ.BeginObject();
        NumberField("left", m.left);
        NumberField("top", m.top);
        NumberField("right", m.right);
        NumberField("bottom", m.bottom);
        fJ.EndObject();
    }
    void IndexOrNull(const std::vector<UID>& v, UID u)
    {
        int32 i = IndexOf(v, u);
        if (i < 0)
            fJ.Null();
        else
            fJ.Int(i);
    }
    // The JSON type of a value tells the reader which alternative to store: a whole number comes
    // back as int32, a string as PMString.
    void PlugInValue(const PlugInDataMap& m)
    {
        fJ.BeginObject();
        for (const auto& [id, v] : m) {
            fJ.Key(Hex(id));
            if (std::holds_alternative<int32>(v))
                fJ.Int(std::get<int32>(v));
            else
                fJ.String(Utf8(std::get<PMString>(v)));
        }
        fJ.EndObject();
    }
    // A value takes one of three forms: an index or null for a swatch or font, a number when it
    // has no text, otherwise the text. When a value has both a text and a number, only the text is
    // written.
    void AttrValue(const AttrMap& m)
    {
        fJ.BeginObject();
        for (const auto& [cls, v] : m) {
            fJ.Key(Hex(cls.Get()));
            // The number of a reference attribute is a UID kept as a real. It is held within 0 to
            // 4294967295 first, because converting a double outside the range of uint32 is
            // undefined. A UID missing from the list is written as null, which AttrsOf() skips.
            if (const std::vector<UID>* list = ReferenceList(fDoc, cls))
                IndexOrNull(*list, UID(uint32(std::clamp(Num(v.number), 0.0, 4294967295.0))));
            else if (v.text.IsEmpty())
                fJ.Double(Num(v.number));
            else
                fJ.String(Utf8(v.text));
        }
        fJ.EndObject();
    }

    // Writes masters and document spreads alike; the differences hang on the master flag of each
    // spread. The "index" and "bounds" fields are derived, as the reader goes by the order of the
    // array.
    void Spreads(const std::vector<UID>& list)
    {
        fJ.BeginArray();
        // Counts pages through the whole list and not per spread. Spreads of 1, 2 and 2 pages get
        // the indexes 0, then 1 and 2, then 3 and 4. Master pages do not advance it.
        int32 pageIndex = 0;
        for (size_t k = 0; k < list.size(); ++k) {
            UID spread = list[k];
            const SpreadData* s = fSt.spreads.Get(spread);
            fJ.BeginObject();
            fJ.Key("index");
            fJ.Int(int32(k));
            // The name is written for masters only, and the reader asks for it only there.
            if (s->master) {
                fJ.Key("name");
                fJ.String(Utf8(s->name));
            }
            fJ.Key("startsLeft");
            fJ.Bool(s->startsLeft);
            fJ.Key("bounds");
            Rect(SpreadBounds(fSt, spread));
            fJ.Key("pages");
            fJ.BeginArray();
            for (UID page : s->pages) Page(page, s->master ? -1 : pageIndex++);
            fJ.EndArray();
            fJ.Key("items");
            fJ.BeginArray();
            // Items are written layer by layer into one flat array, and each carries its layer
            // index, from which the reader sorts them back. Order within a layer is kept by the
            // order of the array.
            for (UID sl : s->layers)
                for (UID item : fSt.spreadLayers.Get(sl)->items) Item(item, spread);
            fJ.EndArray();
            fJ.EndObject();
        }
        fJ.EndArray();
    }

    // A negative documentIndex marks a master page, which is then numbered by its place in its own
    // spread. The index, name, position and bounds are derived; the reader takes the size,
    // margins, columns, master, overrides and plug-in data.
    void Page(UID page, int32 documentIndex)
    {
        const PageData* p = fSt.pages.Get(page);
        const SpreadData* s = fSt.spreads.Get(p->spread);
        int32 inSpread = IndexOf(s->pages, page);
        const int32 index = documentIndex >= 0 ? documentIndex : inSpread;
        fJ.BeginObject();
        fJ.Key("index");
        fJ.Int(index);
        fJ.Key("name");
        fJ.String(std::to_string(index + 1));
        int32 pos = PagePosition(fSt, page);
        fJ.Key("position");
        fJ.String(pos == kLeftPage ? "left" : pos == kRightPage ? "right" : "single");
        NumberField("width", p->width);
        NumberField("height", p->height);
        fJ.Key("bounds");
        Rect(PageBoundsInSpread(fSt, page));
        fJ.Key("margins");
        MarginsValue(p->margins);
        fJ.Key("columns");
        fJ.BeginObject();
        fJ.Key("count");
        fJ.Int(p->columns);
        NumberField("gutter", p->gutter);
        fJ.Key("positions");
        fJ.BeginArray();
        // Column edges are stored flat as start, end, start, end. The list 0, 100, 112, 212 is
        // written as [0,100] and [112,212]. The test on k + 1 keeps a list of fewer than two
        // entries from being read past its end.
        for (size_t k = 0; k + 1 < p->columnPositions.size(); k += 2) {
            fJ.BeginArray();
            fJ.Double(Num(p->columnPositions[k]));
            fJ.Double(Num(p->columnPositions[k + 1]));
            fJ.EndArray();
        }
        fJ.EndArray();
        fJ.EndObject();
        fJ.Key("master");
        IndexOrNull(fDoc.masters, p->master);
        fJ.Key("overrides");
        fJ.BeginArray();
        // An override is written only when both its items have an id. A null in either place would
        // make the reader refuse the whole file.
        for (const auto& [m, copy] : p->overrides)
            if (IdOf(m) && IdOf(copy)) {
                fJ.BeginObject();
                fJ.Key("masterItem");
                Id(m);
                fJ.Key("item");
                Id(copy);
                fJ.EndObject();
            }
        fJ.EndArray();
        fJ.Key("pluginData");
        PlugInValue(p->plugInData);
        fJ.EndObject();
    }

    // Writes one item and, for a group, its children inside it. It must skip exactly the items
    // that NumberItem() skips, so that whatever is written has an id.
    void Item(UID uid, UID spread)
    {
        const ItemData* i = fSt.items.Get(uid);
        if (!i || i->kind == kContentItem) return;
        // The item's own bounds and its matrix to the parent are what the reader restores. The
        // spread bounds, page and page bounds worked out here are derived for readers of the file.
        PMMatrix toSpread = InnerToSpread(fSt, uid);
        PMRect inSpread = toSpread.Apply(i->bounds);
        UID page = PageUnder(fSt, spread, inSpread);
        const SpreadData* s = fSt.spreads.Get(spread);
        const SpreadLayerData* sl = fSt.spreadLayers.Get(SpreadLayerOf(fSt, uid));
        fJ.BeginObject();
        fJ.Key("id");
        Id(uid);
        fJ.Key("kind");
        fJ.String(KindName(i->kind));
        fJ.Key("layer");
        // Items inside a group carry their layer too, but the reader takes it only from items that
        // stand directly on a spread; children follow their group.
        fJ.Int(sl ? IndexOf(fDoc.layers, sl->layer) : -1);
        fJ.Key("page");
        // The page index matches the one Page() writes: the place in the spread for a master, the
        // place in the document otherwise, and -1 when the item lies on no page.
        fJ.Int(!page.IsValid() ? -1 : s->master ? IndexOf(s->pages, page) : DocumentPageIndex(fSt, page));
        fJ.Key("bounds");
        Rect(i->bounds);
        fJ.Key("transform");
        Matrix(i->toParent);
        fJ.Key("spreadBounds");
        Rect(inSpread);
        fJ.Key("pageBounds");
        if (page.IsValid()) {
            PMRect p = PageBoundsInSpread(fSt, page);
            // Moves the page's top left corner to the origin. With a page starting at x = 600, an
            // item at 650 on the spread gets 50 here.
            Rect(PMMatrix::Translation(-p.Left(), -p.Top()).Apply(inSpread));
        } else {
            fJ.Null();
        }
        if (i->kind == kPathItem) {
            fJ.Key("points");
            fJ.BeginArray();
            for (const PMPoint& p : i->points) {
                fJ.BeginArray();
                fJ.Double(Num(p.X()));
                fJ.Double(Num(p.Y()));
                fJ.EndArray();
            }
            fJ.EndArray();
            fJ.Key("closed");
            fJ.Bool(i->closed);
        }
        // The content of a frame is nested in it without an id, kind or style fields.
        // "frameBounds" is derived from the bounds and the transform; the reader takes the file,
        // bounds and transform.
        if (const ItemData* c = fSt.items.Get(ContentOf(fSt, uid))) {
            fJ.Key("content");
            fJ.BeginObject();
            fJ.Key("file");
            fJ.String(c->file);
            fJ.Key("bounds");
            Rect(c->bounds);
            fJ.Key("transform");
            Matrix(c->toParent);
            fJ.Key("frameBounds");
            Rect(c->toParent.Apply(c->bounds));
            fJ.EndObject();
        }
        if (const StoryData* st = i->kind == kTextFrameItem ? fSt.stories.Get(i->story) : nullptr) {
            int32 at = IndexOf(st->frames, uid);
            // The text is written once, with the first frame of its thread, and later frames point
            // back to the one before. For frames A, B, C, A holds the story, B continues A and C
            // continues B. If the frame before is not in the file, this frame carries the story
            // instead, so the text is not lost.
            if (at <= 0 || !IdOf(st->frames[size_t(at - 1)])) {
                fJ.Key("story");
                fJ.BeginObject();
                fJ.Key("text");
                // The last character of a story is its end mark, which is not written but is put
                // back by Reader::Item. A story's text is therefore never expected to be empty
                // here.
                fJ.String(Utf8(st->text.substr(0, st->text.size() - 1)));
                fJ.Key("runs");
                fJ.BeginArray();
                // Run lengths still count the end mark that the text leaves out. For "Hi" they add
                // up to 3, and the reader insists on that sum.
                for (const StyleRun& r : st->runs) {
                    fJ.BeginObject();
                    fJ.Key("length");
                    fJ.Int(r.length);
                    fJ.Key("paragraphStyle");
                    IndexOrNull(fDoc.paragraphStyles, r.paragraphStyle);
                    fJ.Key("attributes");
                    AttrValue(r.attributes);
                    fJ.EndObject();
                }
                fJ.EndArray();
                fJ.EndObject();
            } else {
                fJ.Key("continues");
                Id(st->frames[size_t(at - 1)]);
            }
        }
        fJ.Key("fill");
        IndexOrNull(fDoc.swatches, i->fill);
        fJ.Key("stroke");
        IndexOrNull(fDoc.swatches, i->stroke);
        NumberField("strokeWeight", i->strokeWeight);
        fJ.Key("strokeType");
        if (i->strokeType.IsValid())
            fJ.String(Hex(i->strokeType.Get()));
        else
            fJ.Null();
        fJ.Key("objectStyle");
        IndexOrNull(fDoc.objectStyles, i->objectStyle);
        fJ.Key("nonprinting");
        fJ.Bool(i->nonprinting);
        // This field and the following ones down to "textInsets" are left out at their plain
        // value, which keeps files short. The reader then leaves the field as a new ItemData has
        // it, so a changed default there would change how saved files read.
        if (i->lineEnd != kButtLineEnd) {
            fJ.Key("lineEnd");
            fJ.Int(i->lineEnd);
        }
        if (i->textFrameOption) {
            fJ.Key("textFrameOption");
            fJ.Bool(true);
        }
        if (i->verticalJustification != 0) {
            fJ.Key("verticalJustification");
            fJ.Int(i->verticalJustification);
        }
        if (i->textFrameFlags != 0) {
            fJ.Key("textFrameFlags");
            fJ.Int(int32(i->textFrameFlags));
        }
        if (i->textInsetSetting != 0) {
            fJ.Key("textInsetSetting");
            fJ.Int(i->textInsetSetting);
        }
        // If one inset differs from zero, all four are written, since the reader needs exactly
        // four numbers.
        if (i->textInsets != std::array<PMReal, 4>{}) {
            fJ.Key("textInsets");
            fJ.BeginArray();
            for (PMReal v : i->textInsets) fJ.Double(Num(v));
            fJ.EndArray();
        }
        fJ.Key("labels");
        fJ.BeginObject();
        for (const auto& [k, v] : i->labels) {
            fJ.Key(Utf8(k));
            fJ.String(Utf8(v));
        }
        fJ.EndObject();
        // The bytes become two hexadecimal digits each, so 0A and FF give "0AFF". An item that has
        // companion data of no bytes still writes the key, which keeps it apart from an item that
        // has none.
        if (i->companion) {
            std::string hex;
            for (uint8 b : *i->companion) {
                char two[3];
                std::snprintf(two, sizeof two, "%02X", b);
                hex += two;
            }
            fJ.Key("companion");
            fJ.String(hex);
        }
        fJ.Key("masterItem");
        Id(i->masterItem);
        // "children" is present for every group, even one without children, because the reader
        // requires the key on groups.
        if (i->kind == kGroupItem) {
            fJ.Key("children");
            fJ.BeginArray();
            for (UID c : i->children) Item(c, spread);
            fJ.EndArray();
        }
        fJ.EndObject();
    }

    const DocState& fSt;
    const DocumentData& fDoc;
    JSONWriter fJ;
    // Maps an item's UID number to its id in the file. It is filled before the first output and
    // only looked up after that.
    std::unordered_map<uint32, int32> fIds;
};

// ---- reading ----

struct ReadError {
    // Says what is wrong in the file. ReadDocumentFile puts the path in front of it and hands it
    // to the caller.
    std::string message;
};

// Marked as not returning, so the helpers below can go on after a failed test as if it held,
// without a value to return for the bad case.
[[noreturn]] void Fail(const std::string& m) { throw ReadError{m}; }

// The result refers into the parsed tree and is not a copy, so it stays good only as long as the
// tree does. The test for an object comes first, because find() on another kind of value would not
// tell the user what was expected.
const json& Key(const json& o, const char* key)
{
    if (!o.is_object()) Fail(std::string("expected an object holding \"") + key + "\"");
    auto it = o.find(key);
    if (it == o.end()) Fail(std::string("\"") + key + "\" is missing");
    return *it;
}
// Accepts whole numbers as well as fractions, so 612 and 612.0 read the same.
double Number(const json& o, const char* key)
{
    const json& v = Key(o, key);
    if (!v.is_number()) Fail(std::string("\"") + key + "\" is not a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) Fail(std::string("\"") + key + "\" is not finite");
    return d;
}
// The bounds include both ends, and callers must keep them within int32, because the result is
// narrowed without another test. If hi is below lo, as for an index into an empty list, every
// value is refused.
int32 Integer(const json& o, const char* key, int64 lo, int64 hi)
{
    const json& v = Key(o, key);
    // A number written with a fraction part, such as 5.0, counts as a real and is refused here.
    if (!v.is_number_integer()) Fail(std::string("\"") + key + "\" is not an integer");
    // An unsigned value above INT64_MAX would turn negative in a plain conversion:
    // 18446744073709551615 would become -1 and could pass a range that allows -1. Cutting it to
    // INT64_MAX first makes it fail the upper bound.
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
// The limit bounds one list, so a damaged or hostile length is refused before its entries are
// turned into objects.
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
// The caller must know that k is inside the array, since indexing a constant array past its end is
// undefined. Callers either test the size first or loop up to it.
double Element(const json& a, size_t k, const char* what)
{
    if (!a[k].is_number() || !std::isfinite(a[k].get<double>())) Fail(std::string("\"") + what + "\" is not a finite number");
    return a[k].get<double>();
}
// The geometry the host allows (GeometryLimits.h), the same its commands keep to.
double Checked(std::string problem, double v)
{
    // An empty problem text means the value is within the limits. Otherwise the text itself
    // becomes the error message.
    if (!problem.empty()) Fail(problem);
    return v;
}
double Coordinate(const json& a, size_t k, const char* key)
{
    const double v = Element(a, k, key);
    return Checked(CoordinateProblem(key, v), v);
}
double CoordinateOf(const json& o, const char* key)
{
    const double v = Number(o, key);
    return Checked(CoordinateProblem(key, v), v);
}
// The values in braces are evaluated from left to right, so the first bad number is the one
// reported.
PMRect RectOf(const json& o, const char* key)
{
    const json& a = Array(o, key);
    if (a.size() != 4) Fail(std::string("\"") + key + "\" needs four numbers");
    return {Coordinate(a, 0, key), Coordinate(a, 1, key), Coordinate(a, 2, key), Coordinate(a, 3, key)};
}
PMMatrix MatrixOf(const json& o, const char* key)
{
    const json& a = Array(o, key);
    if (a.size() != 6) Fail(std::string("\"") + key + "\" needs six numbers");
    // The first four numbers are scale and rotation parts and the last two are a shift in
    // coordinates, so they are tested against different limits.
    auto scale = [&](size_t k) {
        const double v = Element(a, k, key);
        return Checked(ScaleProblem(key, v), v);
    };
    return {scale(0), scale(1), scale(2), scale(3), Coordinate(a, 4, key), Coordinate(a, 5, key)};
}
// A list index or null (kInvalidUID).
UID Ref(const json& o, const char* key, const std::vector<UID>& list)
{
    const json& v = Key(o, key);
    if (v.is_null()) return kInvalidUID;
    // Valid indexes run from 0 to the list's size less one: a list of 3 takes 0, 1 and 2. The list
    // must already be filled when this is called, which sets the order of the steps in Read().
    if (!v.is_number_integer() || v.get<int64>() < 0 || v.get<int64>() >= int64(list.size()))
        Fail(std::string("\"") + key + "\" refers to nothing");
    return list[size_t(v.get<int64>())];
}
uint32 HexValue(const std::string& s, const char* what)
{
    // Allows "0x" followed by one to eight digits, so the value fits 32 bits and stoul cannot
    // overflow or stop early. "0x1F" gives 31; "1F", "0x" and "0X1F" are refused.
    if (s.size() < 3 || s.size() > 10 || s.compare(0, 2, "0x") != 0 ||
        s.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
        Fail(std::string(what) + ": \"" + s + "\" is not a hexadecimal ID");
    return uint32(std::stoul(s.substr(2), nullptr, 16));
}
Margins MarginsOf(const json& o, const char* key)
{
    const json& m = Object(o, key);
    return {CoordinateOf(m, "left"), CoordinateOf(m, "top"), CoordinateOf(m, "right"), CoordinateOf(m, "bottom")};
}
PlugInDataMap PlugInOf(const json& o)
{
    PlugInDataMap out;
    for (const auto& [k, v] : Object(o, "pluginData").items()) {
        uint32 id = HexValue(k, "pluginData");
        // A whole number outside the range of int32 is refused and not cut, as is a fraction, true
        // or null.
        if (v.is_number_integer() && v.get<int64>() >= INT32_MIN && v.get<int64>() <= INT32_MAX)
            out[id] = int32(v.get<int64>());
        else if (v.is_string())
            out[id] = PMString(v.get<std::string>(), PMString::kDontTranslateDuringCall);
        else
            Fail("pluginData: a value is neither a whole number nor a text");
    }
    return out;
}
// Turns the indexes of swatches and fonts into the UIDs they have in this document, so both lists
// must be read before any style or text run.
AttrMap AttrsOf(const json& o, const DocumentData& d)
{
    AttrMap out;
    for (const auto& [k, v] : Object(o, "attributes").items()) {
        ClassID cls(HexValue(k, "attributes"));
        if (const std::vector<UID>* list = ReferenceList(d, cls)) {
            // A swatch or font by its index; null: one that was not kept.
            if (v.is_null()) continue;
            if (!v.is_number_integer() || v.get<int64>() < 0 || v.get<int64>() >= int64(list->size()))
                Fail("attributes: " + k + " refers to nothing");
            // The index becomes the UID of the entry at that place, held as a number. With
            // swatches under UIDs 12, 13 and 14, index 2 is stored as 14.
            out[cls] = AttrValue{PMReal((*list)[size_t(v.get<int64>())].Get()), {}};
        } else if (v.is_number() && std::isfinite(v.get<double>()))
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
    // One reader serves one file: the id map and the lists of pending links start empty and are
    // not cleared. The state it is given is filled step by step as the file is read.
    explicit Reader(DocState& st) : fSt(st) {}

    // The steps follow what refers to what. Swatches and fonts come before the styles that use
    // them, layers and masters before the pages and items, and links between items last. The order
    // of the keys in the file does not matter, since each is looked up by name.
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
        d.gutter = CoordinateOf(cols, "gutter");
        d.flag = int16(Integer(j, "flag", INT16_MIN, INT16_MAX));
        d.plugInData = PlugInOf(j);
        // The document must exist and be the root before anything else is added, because each
        // later step appends its UIDs to the document's lists through EditDoc().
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
        if (j.contains("fonts"))
            for (const json& f : Array(j, "fonts", 100000)) {
                PMString name = Text(f, "name");
                if (name.IsEmpty()) Fail("fonts: a font without a name");
                fSt.EditDoc()->fonts.push_back(fSt.Add(fSt.fonts, kFontBoss, FontData{name}));
            }
        if (j.contains("colorGroups"))
            for (const json& g : Array(j, "colorGroups", 100000)) {
                ColorGroupData group{Text(g, "name"), {}};
                if (group.name.IsEmpty()) Fail("colorGroups: a group without a name");
                const json& members = Array(g, "swatches", 100000);
                // Members are indexes into the swatch list filled just above. An index outside it,
                // or the same swatch twice in one group, stops the reading.
                for (size_t k = 0; k < members.size(); ++k) {
                    const json& m = members[k];
                    if (!m.is_number_integer() || m.get<int64>() < 0 || m.get<int64>() >= int64(Doc().swatches.size()))
                        Fail("colorGroups: a swatch index refers to nothing");
                    UID s = Doc().swatches[size_t(m.get<int64>())];
                    if (std::find(group.swatches.begin(), group.swatches.end(), s) != group.swatches.end())
                        Fail("colorGroups: a swatch is listed twice");
                    group.swatches.push_back(s);
                }
                fSt.EditDoc()->colorGroups.push_back(fSt.Add(fSt.colorGroups, kColorGroupBoss, std::move(group)));
            }
        const json& para = Array(j, "paragraphStyles", 100000);
        if (para.empty()) Fail("\"paragraphStyles\" needs the root style");
        for (const json& s : para)
            fSt.EditDoc()->paragraphStyles.push_back(
                fSt.Add(fSt.paragraphStyles, kParaStyleBoss, StyleData{Text(s, "name"), {}, AttrsOf(s, Doc())}));
        // All styles exist by now, so a style may be based on one that stands later in the list,
        // as when style 1 names style 3.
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
        // Layers are made before the spreads, because Spread() looks up an item's layer in the
        // list its spread already has.
        for (const json& l : layers)
            NewLayer(fSt, LayerData{Text(l, "name"), Boolean(l, "visible"), Boolean(l, "locked"), Boolean(l, "printable")});

        const json& masters = Array(j, "masterSpreads", 10000);
        // Every master and spread is created empty before any is filled, so a page can name any
        // master by its index whatever the order.
        for (const json& s : masters) NewSpread(fSt, true, Text(s, "name"), Boolean(s, "startsLeft"));
        const json& spreads = Array(j, "spreads", 100000);
        if (spreads.empty()) Fail("\"spreads\" is empty");
        for (const json& s : spreads) NewSpread(fSt, false, {}, Boolean(s, "startsLeft"));
        // The entry at place k of the file belongs to the spread at place k of the document, as
        // both lists were built in the same order.
        for (size_t k = 0; k < masters.size(); ++k) Spread(masters[k], Doc().masters[k]);
        for (size_t k = 0; k < spreads.size(); ++k) Spread(spreads[k], Doc().spreads[k]);
        // Runs last because a link may point to any item on any spread, so the id map has to be
        // complete.
        Links();
    }

private:
    const DocumentData& Doc() const { return *fSt.Doc(); }
    static double Positive(const json& o, const char* key)
    {
        const double v = Number(o, key);
        return Checked(PageSizeProblem(key, v), v);
    }

    void Spread(const json& js, UID spread)
    {
        for (const json& jp : Array(js, "pages", 1000)) {
            UID page = NewPage(fSt, spread, Positive(jp, "width"), Positive(jp, "height"), Ref(jp, "master", Doc().masters));
            PageData* p = fSt.Edit(fSt.pages, page);
            p->margins = MarginsOf(jp, "margins");
            const json& cols = Object(jp, "columns");
            p->columns = Integer(cols, "count", 1, 1000);
            p->gutter = CoordinateOf(cols, "gutter");
            // The pairs from the file replace whatever positions the new page came with; appending
            // to them would mix the two.
            p->columnPositions.clear();
            for (const json& pair : Array(cols, "positions", 1000)) {
                if (!pair.is_array() || pair.size() != 2) Fail("column positions need (start, end) pairs");
                p->columnPositions.push_back(Coordinate(pair, 0, "positions"));
                p->columnPositions.push_back(Coordinate(pair, 1, "positions"));
            }
            p->plugInData = PlugInOf(jp);
            fSt.Edit(fSt.spreads, spread)->pages.push_back(page);
            // The items named by an override may not have been read yet, so the list is only
            // remembered here and resolved in Links(). The pointer goes into the parsed tree,
            // which outlives the reader.
            fOverrides.push_back({page, &Array(jp, "overrides", 100000)});
        }
        // A copy, because Item() adds to the state while the loop runs and a reference into it
        // might not last.
        const std::vector<UID> spreadLayers = fSt.spreads.Get(spread)->layers;
        for (const json& ji : Array(js, "items")) {
            // The file counts the document's layers, and the same number is used as the place in
            // the spread's own list, so the two lists must run in the same order.
            int32 layer = Integer(ji, "layer", 0, int64(spreadLayers.size()) - 1);
            Item(ji, spreadLayers[size_t(layer)], 0);
        }
    }

    // Reads one item and then, for a group, its children with the new item as their parent. The
    // item is created before its children, content and story, since each of them needs its UID.
    // Links to other items wait for Links().
    void Item(const json& ji, UID parent, int depth)
    {
        // Each level of groups is one more nested call, so the limit keeps a deep file from using
        // up the stack. Items directly on a spread have depth 0.
        if (depth > 256) Fail("groups are nested too deeply");
        // Counts the items of the whole document, while the limit in Array() covers only one list.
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
        // Ids have to be positive and unique but need not be in order. A new save numbers the
        // items afresh.
        int32 id = Integer(ji, "id", 1, INT32_MAX);
        if (fIds.count(id)) Fail("item id " + std::to_string(id) + " is used twice");
        i.bounds = RectOf(ji, "bounds");
        i.toParent = MatrixOf(ji, "transform");
        i.parent = parent;
        if (i.kind == kPathItem) {
            const json& pts = Array(ji, "points", 10000);
            for (const json& p : pts) {
                if (!p.is_array() || p.size() != 2) Fail("path points need two numbers");
                i.points.push_back({Coordinate(p, 0, "points"), Coordinate(p, 1, "points")});
            }
            i.closed = Boolean(ji, "closed");
        }
        i.fill = Ref(ji, "fill", Doc().swatches);
        i.stroke = Ref(ji, "stroke", Doc().swatches);
        i.strokeWeight = Number(ji, "strokeWeight");
        // The weight is already stored; this call is there only for its test, and its result is
        // not used.
        Checked(StrokeWeightProblem("strokeWeight", i.strokeWeight), 0);
        const json& type = Key(ji, "strokeType");
        if (!type.is_null()) i.strokeType = ClassID(HexValue(String(ji, "strokeType"), "strokeType"));
        i.objectStyle = Ref(ji, "objectStyle", Doc().objectStyles);
        i.nonprinting = Boolean(ji, "nonprinting");
        if (ji.contains("lineEnd")) i.lineEnd = Integer(ji, "lineEnd", kButtLineEnd, kProjectingLineEnd);
        if (ji.contains("textFrameOption")) {
            // Fields for text frames are refused on other kinds, even with a plain value such as
            // false or 0.
            if (i.kind != kTextFrameItem) Fail("\"textFrameOption\" belongs to text frames");
            i.textFrameOption = Boolean(ji, "textFrameOption");
        }
        if (ji.contains("verticalJustification")) {
            if (i.kind != kTextFrameItem) Fail("\"verticalJustification\" belongs to text frames");
            i.verticalJustification = Integer(ji, "verticalJustification", 0, 2);
        }
        if (ji.contains("textFrameFlags")) {
            if (i.kind != kTextFrameItem) Fail("\"textFrameFlags\" belongs to text frames");
            // Accepts only the four lowest bits, 0 to 15, so a file with a higher bit set is
            // refused.
            i.textFrameFlags = uint32(Integer(ji, "textFrameFlags", 0, 15));
        }
        if (ji.contains("textInsetSetting")) {
            if (i.kind != kTextFrameItem) Fail("\"textInsetSetting\" belongs to text frames");
            i.textInsetSetting = Integer(ji, "textInsetSetting", INT32_MIN, INT32_MAX);
        }
        if (ji.contains("textInsets")) {
            if (i.kind != kTextFrameItem) Fail("\"textInsets\" belongs to text frames");
            const json& a = Array(ji, "textInsets");
            if (a.size() != 4) Fail("\"textInsets\" needs four numbers");
            for (size_t k = 0; k < 4; ++k) i.textInsets[k] = Coordinate(a, k, "textInsets");
        }
        for (const auto& [k, v] : Object(ji, "labels").items()) {
            if (!v.is_string()) Fail("labels: a value is not a text");
            i.labels[PMString(k, PMString::kDontTranslateDuringCall)] =
                PMString(v.get<std::string>(), PMString::kDontTranslateDuringCall);
        }
        if (ji.contains("companion")) i.companion = Bytes(String(ji, "companion"));
        // Kept aside because the item is moved into the state on the next line and must not be
        // read after that.
        const PageItemKind kind = i.kind;
        UID uid = NewItem(fSt, i.kind == kGroupItem ? kGroupItemBoss : kSplineItemBoss, std::move(i));
        fIds[id] = uid;
        // The entry pairs the item with its JSON so that Links() can read "masterItem" and
        // "continues" without walking the tree again.
        fItems.push_back({uid, &ji});
        if (kind == kFrameItem && ji.contains("content")) {
            const json& c = Object(ji, "content");
            ItemData content;
            content.kind = kContentItem;
            content.file = String(c, "file");
            content.bounds = RectOf(c, "bounds");
            content.toParent = MatrixOf(c, "transform");
            content.parent = uid;
            // The content gets no entry in the id map, so nothing in the file can refer to it.
            NewItem(fSt, kContentItemBoss, std::move(content));
        }
        // A text frame either holds its story or continues another frame. One that continues stays
        // without a story until Links() joins it to the thread.
        if (kind == kTextFrameItem && !ji.contains("continues")) {
            const json& js = Object(ji, "story");
            UID story = NewStory(fSt);
            StoryData* s = fSt.Edit(fSt.stories, story);
            // Puts back the end mark that the writer left out, so "Hi" becomes three characters.
            // The limit below counts UTF-16 units with the mark, at most 16777216.
            s->text = PMString(String(js, "text"), PMString::kDontTranslateDuringCall).GetUTF16() + kTextChar_EndOfStory;
            if (s->text.size() > (1u << 24)) Fail("a story is too long");
            // The runs of the file replace any the new story came with, or the sum checked below
            // would not describe them.
            s->runs.clear();
            // Each run may be as long as the story and there may be a million of them, so the sum
            // can pass the range of int32 and is kept in 64 bits.
            int64 total = 0;
            for (const json& r : Array(js, "runs")) {
                int32 n = Integer(r, "length", 1, int64(s->text.size()));
                total += n;
                s->runs.push_back({n, Ref(r, "paragraphStyle", Doc().paragraphStyles), AttrsOf(r, Doc())});
            }
            // The runs must cover the text and its end mark exactly. For "Hi", lengths 2 and 1 or
            // a single 3 pass, while a single 2 is refused.
            if (total != int64(s->text.size())) Fail("the style runs of a story do not cover its text");
            s->frames.push_back(uid);
            fSt.Edit(fSt.items, uid)->story = story;
        }
        if (kind == kGroupItem)
            for (const json& jc : Array(ji, "children")) Item(jc, uid, depth + 1);
    }

    static std::vector<uint8> Bytes(const std::string& hex)
    {
        // Two digits make one byte, so an odd count is refused, and the digits are tested here so
        // that stoul below always gets valid ones.
        if (hex.size() % 2 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            Fail("companion: not hexadecimal bytes");
        std::vector<uint8> out;
        for (size_t k = 0; k < hex.size(); k += 2) out.push_back(uint8(std::stoul(hex.substr(k, 2), nullptr, 16)));
        return out;
    }

    UID ItemById(const json& v, const char* what)
    {
        if (!v.is_number_integer()) Fail(std::string(what) + ": not an item id");
        // The value is brought into the range of int32 before it is narrowed, so that a large one
        // cannot wrap round to some small id. A negative one becomes 0, which no item can have.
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
                // Walks from the item to the spread it lies on, which must be a master. An item on
                // an ordinary spread cannot serve as a master item.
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
            // The passes repeat because a thread's frames can come in any order. With C continuing
            // B and B continuing A, the first pass leaves C waiting and joins B, and the second
            // joins C. A pass that joins nothing ends the loop.
            progress = false;
            for (auto it = threads.begin(); it != threads.end();) {
                const ItemData* p = fSt.items.Get(it->second);
                const StoryData* s = p->kind == kTextFrameItem ? fSt.stories.Get(p->story) : nullptr;
                // Asking for the last frame keeps a thread a single line. If two frames continue
                // the same one, the first to join becomes the last frame and the other never fits.
                // Frames that continue each other in a ring never get a story at all.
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
        // Whatever is still waiting continues a frame that is not a text frame, is already
        // continued, or belongs to a ring.
        if (!threads.empty()) Fail("continues: a thread is broken");
        for (const auto& [page, list] : fOverrides)
            for (const json& o : *list) {
                // Both ids must be in the file, here on any spread. The pairs keep their order,
                // which the writer follows when it saves them again.
                UID m = ItemById(Key(o, "masterItem"), "overrides");
                UID copy = ItemById(Key(o, "item"), "overrides");
                fSt.Edit(fSt.pages, page)->overrides.push_back({m, copy});
            }
    }

    DocState& fSt;
    // From the id in the file to the UID the item got in this document; also used to notice an id
    // that occurs twice.
    std::map<int32, UID> fIds;
    std::vector<std::pair<UID, const json*>> fItems;
    // Each page with its list of overrides in the parsed tree, waiting for Links().
    std::vector<std::pair<UID, const json*>> fOverrides;
    int64 fItemCount = 0;
};

}  // namespace

// Returns false with the path and a reason in *error, which may be null when the caller does not
// want it. Parts are added to the state as they are read, so after a failure it may already hold
// some of the document.
bool ReadDocumentFile(DocState& st, const std::string& path, std::string* error)
{
    auto fail = [&](const std::string& m) {
        if (error) *error = path + ": " + m;
        return false;
    };
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    if (ec) return fail("cannot be read");
    // Dividing the free memory avoids the overflow that multiplying the file size could give. With
    // 8 GiB free, a file of up to 1 GiB is read. The test comes before parsing, which is where the
    // memory is used.
    if (size > AvailableMemory() / kReadBytesPerFileByte) return fail("is too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot be opened");
    try {
        // Parsed from the file as it is read, without a copy of its text in memory.
        json j = json::parse(in);
        // The reader keeps pointers into j, so the tree must live until Read() has returned.
        Reader(st).Read(j);
    } catch (const json::parse_error& e) {
        // The handlers go from special to general: parse_error derives from json::exception, and
        // that from std::exception. In another order the general one would take them all.
        return fail(std::string("not JSON (") + e.what() + ")");
    } catch (const json::exception& e) {
        return fail(std::string("a value of the wrong kind (") + e.what() + ")");
    } catch (const ReadError& e) {
        return fail(e.message);
    } catch (const std::exception& e) {
        // Catches what is left, such as running out of memory while the tree is built.
        return fail(e.what());
    }
    return true;
}

}  // namespace host::doc

namespace host {

// Returns an empty string when the database has no document. The text has the same bytes
// SaveDocument would write, with the newline at its end.
std::string DocumentToJSON(IDataBase* db)
{
    doc::DocState* st = doc::StateOf(db);
    if (!st || !st->Doc()) return {};
    std::ostringstream out;
    doc::Writer(*st, out).Write();
    out << "\n";
    return out.str();
}

namespace {
// The system's reason for a failed file operation, as " (reason)"; empty when it gave none.
std::string SystemReason(int error) { return error ? " (" + std::string(std::strerror(error)) + ")" : std::string(); }
}  // namespace

// Writes a temporary file next to the target and renames it over the target once it is complete. A
// failure on the way leaves the earlier file as it was.
bool SaveDocument(IDataBase* db, const std::string& path, std::string* error)
{
    auto fail = [&](const std::string& m) {
        if (error) *error = path + ": " + m;
        return false;
    };
    doc::DocState* st = doc::StateOf(db);
    if (!st || !st->Doc()) return fail("no open document");
    // Saving "a.json" goes through "a.json.saving". Being in the same directory, it is normally on
    // the same file system, which a rename needs. A leftover of that name is overwritten.
    std::string temp = path + ".saving";
    {
        // Written as the document is walked, through the stream's buffer.
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return fail("cannot be written" + SystemReason(errno));
        doc::Writer(*st, out).Write();
        out << "\n";
        // Pushes out what is still in the stream's buffer, so that a full disk shows up in the
        // test below and not after it.
        out.flush();
        if (!out) {
            // Kept before closing and removing the file, since either call may change errno.
            const int why = errno;
            out.close();
            std::remove(temp.c_str());
            return fail("cannot be written" + SystemReason(why));
        }
    }
    std::error_code ec;
    // The block above has closed the stream by now, so the file is complete under its temporary
    // name. On POSIX systems the rename replaces an existing file in one step, and a reader sees
    // either the old document or the new one.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return fail("cannot be replaced");
    }
    // Reached only when the new file is in place, so after a failed save the document still counts
    // as modified.
    db->SetModified(false);
    return true;
}

}  // namespace host
