// Page proofs: one SVG drawing per spread in spread coordinates, for a person to look at
// and for tests to check by element.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/document/DocModel.h"
#include "host/document/TextLayout.h"
#include "host/document/Documents.h"
#include "host/document/StrokeTypes.h"
#include "host/text/CodePage.h"

namespace host::doc {
namespace {

// Draws each spread of an open document as an SVG drawing and writes it to its own file.
// WriteSpreadProofs checks the document and the base name, then gives each spread to a Proof,
// whose Draw works out the view and emits the pages first and the layers after them, so items
// paint over the pages. Item recurses through groups and hands paths to Path and text to Story;
// they share one output stream, so the order of calls is the order of the markup. Coordinates are
// turned into spread coordinates before printing, so no element carries a transform. The document
// state is read and not changed.
std::string N(PMReal v)
{
    // NaN and infinity would print as words, which are not numbers in SVG.
    if (!std::isfinite(v)) v = 0;
    // Two decimals, as printf's "%.2f" gives them, less the trailing zeros.
    char b[32];
    // to_chars ignores the locale, so the separator is a point, as SVG needs.
    auto [end, ec] = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 2);
    // A value too long for the buffer lands here. snprintf returns the length the full text would
    // have had, so min keeps end inside b.
    if (ec != std::errc()) end = b + std::min<int>(std::snprintf(b, sizeof b, "%.2f", v), int(sizeof b) - 1);
    while (end[-1] == '0') --end;
    // The point stops the loop above, so a whole number keeps its own zeros: 100 goes from
    // "100.00" to "100." to "100", and 12.5 from "12.50" to "12.5".
    if (end[-1] == '.') --end;
    const std::string_view s(b, size_t(end - b));
    // A small negative such as -0.001 prints as "-0.00" and is cut to "-0"; it is written as plain
    // zero, so that equal positions give equal text.
    return s == "-0" ? "0" : std::string(s);
}

// Text for XML content and attributes; characters XML does not allow are left out.
std::string Escape(const std::u16string& text)
{
    std::u16string clean;
    for (char16_t c : text) {
        // Line breaks are dropped here too, so text with several lines has to be split before it
        // is escaped, as Story does.
        if (c < 0x20 && c != u'\t') continue;
        // These two code units are replaced by U+FFFD rather than dropped, so the length of the
        // text stays visible.
        clean.push_back(c == 0xFFFE || c == 0xFFFF ? char16_t(0xFFFD) : c);
    }
    std::string out;
    // Going byte by byte is enough: the bytes of a multi-byte UTF-8 character are 0x80 or higher
    // and cannot match one of the cases below.
    for (char c : codepage::ToUTF8(clean)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out.push_back(c);
        }
    }
    return out;
}
std::string Escape(const PMString& s) { return Escape(s.GetUTF16()); }
std::string Escape(const std::string& utf8)
{
    // Plain ASCII (file names, titles) is escaped as it stands; anything else goes through
    // UTF-16 as above.
    std::string out;
    for (char c : utf8) {
        // The whole string starts again through UTF-16, and what was gathered in out so far is
        // discarded, so nothing comes out twice.
        if (static_cast<unsigned char>(c) >= 0x80) return Escape(codepage::FromUTF8(utf8));
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // Bytes from 0x80 up have already returned, so this comparison holds even where char
            // is signed.
            if (c >= 0x20 || c == '\t') out.push_back(c);
        }
    }
    return out;
}

// Carries no space at either end; the callers put one before it.
std::string RectAttrs(const PMRect& r)
{
    return "x=\"" + N(r.Left()) + "\" y=\"" + N(r.Top()) + "\" width=\"" + N(r.Width()) + "\" height=\"" +
           N(r.Height()) + "\"";
}

class Proof {
public:
    Proof(const DocState& st, UID spread) : fSt(st), fSpread(spread) {}

    std::string Draw(const std::string& title)
    {
        // The view starts as the spread's bounds and grows by the bounds of the items that lie
        // directly on its layers, so an item out on the pasteboard is still in the picture.
        PMRect b = SpreadBounds(fSt, fSpread);
        // The spread must exist in the state, as must its layers and pages: their entries are used
        // without a check.
        const SpreadData* s = fSt.spreads.Get(fSpread);
        for (UID sl : s->layers)
            for (UID item : fSt.spreadLayers.Get(sl)->items) Extend(&b, item);
        // A border of 24 on each side. A spread from (0,0) to (612,792) with no items outside
        // gives the viewBox "-24 -24 660 840". The same width and height are used for the
        // drawing's size, so one unit of the spread is one unit of the drawing.
        PMRect view(b.Left() - 24, b.Top() - 24, b.Right() + 24, b.Bottom() + 24);
        std::ostringstream o;
        o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << N(view.Left()) << ' ' << N(view.Top()) << ' '
          << N(view.Width()) << ' ' << N(view.Height()) << "\" width=\"" << N(view.Width()) << "\" height=\""
          << N(view.Height()) << "\" font-family=\"sans-serif\">\n"
          << "<title>" << Escape(title) << "</title>\n"
          << "<rect class=\"pasteboard\" " << RectAttrs(view) << " fill=\"#e8e8e8\"/>\n<g class=\"pages\">\n";
        // A master spread's pages have no place in the document's page order; they get -1, which
        // Page takes as "no label".
        for (UID page : s->pages) Page(o, page, s->master ? -1 : DocumentPageIndex(fSt, page));
        o << "</g>\n";
        for (UID sl : s->layers) {
            const SpreadLayerData* l = fSt.spreadLayers.Get(sl);
            const LayerData* layer = fSt.layers.Get(l->layer);
            // A hidden layer is still drawn, but faded, so its items can be found in the proof.
            o << "<g class=\"layer\" data-name=\"" << Escape(layer->name) << "\""
              << (layer->visible ? "" : " opacity=\"0.3\"") << ">\n";
            // SVG paints in the order of the markup, so a later item in the list covers an earlier
            // one.
            for (UID item : l->items) Item(o, item);
            o << "</g>\n";
        }
        o << "</svg>\n";
        return o.str();
    }

private:
    // The style's name as an attribute; nothing for the root style or none.
    static std::string StyleAttr(const char* name, const std::vector<UID>& styles, const Table<StyleData>& table,
                                 UID u)
    {
        // The root style is the first in the list. The result begins with a space, so callers can
        // append it straight after another attribute.
        const StyleData* style = table.Get(u);
        if (!style || styles.empty() || styles.front() == u) return {};
        return std::string(" ") + name + "=\"" + Escape(style->name) + "\"";
    }
    PMRect Bounds(UID item) const
    {
        const ItemData* i = fSt.items.Get(item);
        // For a rotated item this is the upright box around its turned corners, not the item's own
        // outline.
        return i ? InnerToSpread(fSt, item).Apply(i->bounds) : PMRect();
    }
    void Extend(PMRect* b, UID item) const
    {
        PMRect r = Bounds(item);
        *b = PMRect(std::min(b->Left(), r.Left()), std::min(b->Top(), r.Top()), std::max(b->Right(), r.Right()),
                    std::max(b->Bottom(), r.Bottom()));
    }
    // The swatch as "#rrggbb". A swatch that is not in the table gives the caller's own fallback,
    // so a frame and a path can show a missing colour differently.
    std::string Colour(UID swatch, const char* unset) const
    {
        const SwatchData* s = fSt.swatches.Get(swatch);
        if (!s) return unset;
        // Missing components count as 0 and others are held to 0..1, so a channel below stays
        // within 0..255 and fits its two hex digits.
        auto c = [&](size_t k) { return k < s->components.size() ? std::clamp(s->components[k], 0.0, 1.0) : 0.0; };
        PMReal r = 0, g = 0, bl = 0;
        // Each ink takes away its opposite light and black darkens what is left. Cyan 1 with black
        // 0.5 gives r = 0 and g = bl = 0.5; 127.5 rounds to 128, so the result is "#008080".
        if (s->space == kCMYKSpace) {
            r = (1 - c(0)) * (1 - c(3));
            g = (1 - c(1)) * (1 - c(3));
            bl = (1 - c(2)) * (1 - c(3));
        } else if (s->space == kRGBSpace) {
            r = c(0);
            g = c(1);
            bl = c(2);
        } else {
            // Other colour spaces are not converted; "none" makes SVG paint nothing.
            return "none";
        }
        // Seven characters and the closing null.
        char out[8];
        std::snprintf(out, sizeof out, "#%02x%02x%02x", int(std::lround(r * 255)), int(std::lround(g * 255)),
                      int(std::lround(bl * 255)));
        return out;
    }

    void Page(std::ostringstream& o, UID page, int32 documentIndex)
    {
        const PageData* p = fSt.pages.Get(page);
        PMRect r = PageBoundsInSpread(fSt, page);
        std::string name = std::to_string(documentIndex + 1);
        o << "<g class=\"page\" data-index=\"" << documentIndex << "\">\n"
          << "<rect class=\"page\" " << RectAttrs(r) << " fill=\"#ffffff\" stroke=\"#000000\" stroke-width=\"0.5\"/>\n";
        // Margins are distances inward from the page's edges, so right and bottom are subtracted.
        PMRect m(r.Left() + p->margins.left, r.Top() + p->margins.top, r.Right() - p->margins.right,
                 r.Bottom() - p->margins.bottom);
        o << "<rect class=\"margins\" " << RectAttrs(m) << " fill=\"none\" stroke=\"#d040d0\" stroke-width=\"0.5\"/>\n";
        // Positions come in pairs of left and right edge, measured from the left margin. With the
        // margin at 36, {0, 100, 112, 212} gives columns from 36 to 136 and from 148 to 248. A
        // last position without a partner is skipped.
        for (size_t k = 0; k + 1 < p->columnPositions.size(); k += 2) {
            PMRect c(m.Left() + p->columnPositions[k], m.Top(), m.Left() + p->columnPositions[k + 1], m.Bottom());
            o << "<rect class=\"column\" " << RectAttrs(c) << " fill=\"none\" stroke=\"#8080ff\" stroke-width=\"0.3\"/>\n";
        }
        // The label shows the index plus one, 12 units below the page, which the border of 24
        // around the view leaves room for.
        if (documentIndex >= 0)
            o << "<text class=\"page-label\" x=\"" << N(r.Left() + 2) << "\" y=\"" << N(r.Bottom() + 12)
              << "\" font-size=\"9\">" << Escape(name) << "</text>\n";
        o << "</g>\n";
    }

    // A path with its stroke type: its dashes, and each of its parallel lines offset from the
    // path (the offset taken at right angles to the first segment).
    void Path(std::ostringstream& o, const std::vector<PMPoint>& points, bool closed, const std::string& cls,
              const std::string& fill, const std::string& stroke, PMReal weight, std::string dash,
              const StrokeTypeInfo* type, int32 lineEnd)
    {
        const std::string cap = lineEnd == kRoundLineEnd        ? " stroke-linecap=\"round\""
                                : lineEnd == kProjectingLineEnd ? " stroke-linecap=\"square\""
                                                                : "";
        // Without a stroke type a single line is drawn.
        std::vector<StrokeTypeInfo::Line> lines{{0, 1}};
        std::string typeAttr;
        if (type) {
            lines = type->lines;
            typeAttr = std::string(" data-stroke-type=\"") + type->name + "\"";
            // A dash handed in by the caller, as for a nonprinting item, wins over the type's own.
            // Type dashes are multiples of the weight: {3, 2} at weight 2 becomes "6 4".
            if (!type->dashes.empty() && dash.empty()) {
                dash = " stroke-dasharray=\"";
                for (size_t k = 0; k < type->dashes.size(); ++k) dash += (k ? " " : "") + N(type->dashes[k] * weight);
                dash += "\"";
            }
        }
        // Stays zero when there are fewer than two points or the first two coincide; the parallel
        // lines then lie on top of one another.
        PMReal nx = 0, ny = 0;
        if (points.size() >= 2) {
            const PMReal dx = points[1].X() - points[0].X(), dy = points[1].Y() - points[0].Y();
            const PMReal len = std::hypot(dx, dy);
            if (len > 0) {
                nx = -dy / len;
                ny = dx / len;
            }
        }
        // With several lines the stroke type is named on the group and not on its lines, so a path
        // is found once by that attribute.
        const bool grouped = lines.size() > 1;
        if (grouped) o << "<g class=\"path" << cls << "\"" << typeAttr << ">\n";
        for (const StrokeTypeInfo::Line& line : lines) {
            o << "<" << (closed ? "polygon" : "polyline") << " class=\"path" << cls << "\""
              << (grouped ? "" : typeAttr) << " points=\"";
            for (size_t k = 0; k < points.size(); ++k)
                o << (k ? " " : "") << N(points[k].X() + nx * line.offset * weight) << ','
                  << N(points[k].Y() + ny * line.offset * weight);
            o << "\" fill=\"" << (grouped ? "none" : fill) << "\" stroke=\"" << stroke << "\" stroke-width=\""
              << N(line.width * weight) << "\"" << dash << cap << "/>\n";
        }
        if (grouped) o << "</g>\n";
    }

    void Item(std::ostringstream& o, UID uid)
    {
        const ItemData* i = fSt.items.Get(uid);
        if (!i) return;
        PMRect r = Bounds(uid);
        std::string cls = i->nonprinting ? " nonprinting" : "";
        std::string dash = i->nonprinting ? " stroke-dasharray=\"4 2\"" : "";
        // A frame's printing stroke; its edge is drawn apart (frame-edge).
        std::string stroke = Colour(i->stroke, "none");
        std::string weight = i->stroke.IsValid() ? N(i->strokeWeight) : "0.5";
        switch (i->kind) {
        case kGroupItem:
            o << "<g class=\"group" << cls << "\">\n";
            for (UID c : i->children) Item(o, c);
            o << "</g>\n";
            return;
        case kPathItem: {
            PMMatrix m = InnerToSpread(fSt, uid);
            std::vector<PMPoint> points;
            for (const PMPoint& p : i->points) points.push_back(m.Apply(p));
            Path(o, points, i->closed, cls, Colour(i->fill, "none"), Colour(i->stroke, "#000000"), i->strokeWeight,
                 dash, FindStrokeType(i->strokeType), i->lineEnd);
            return;
        }
        case kFrameItem:
        case kTextFrameItem: {
            o << "<g class=\"item" << cls << "\"" << StyleAttr("data-object-style", fSt.Doc()->objectStyles,
                                                               fSt.objectStyles, i->objectStyle)
              << ">\n<rect class=\"" << (i->kind == kFrameItem ? "frame" : "text-frame")
              << "\" " << RectAttrs(r) << " fill=\"" << Colour(i->fill, "none") << "\" stroke=\"" << stroke
              << "\" stroke-width=\"" << weight << "\"" << dash << "/>\n";
            if (const ItemData* c = fSt.items.Get(ContentOf(fSt, uid))) {
                // Placed artwork shows within its frame, as the frame crops it.
                const PMRect whole = InnerToSpread(fSt, ContentOf(fSt, uid)).Apply(c->bounds);
                const PMRect cr(std::max(whole.Left(), r.Left()), std::max(whole.Top(), r.Top()),
                                std::max(std::min(whole.Right(), r.Right()), std::max(whole.Left(), r.Left())),
                                std::max(std::min(whole.Bottom(), r.Bottom()), std::max(whole.Top(), r.Top())));
                std::string file = std::filesystem::path(c->file).filename().string();
                o << "<rect class=\"placed\" " << RectAttrs(cr)
                  << " fill=\"#c8e0c8\" fill-opacity=\"0.6\" stroke=\"#408040\" stroke-width=\"0.5\"/>\n"
                  << "<line class=\"placed\" x1=\"" << N(cr.Left()) << "\" y1=\"" << N(cr.Top()) << "\" x2=\""
                  << N(cr.Right()) << "\" y2=\"" << N(cr.Bottom()) << "\" stroke=\"#408040\" stroke-width=\"0.3\"/>\n"
                  << "<text class=\"file\" x=\"" << N(r.Left() + 2) << "\" y=\"" << N(r.Top() + 10)
                  << "\" font-size=\"8\">" << Escape(file) << "</text>\n";
            }
            bool overset = false;
            if (const StoryData* s = i->kind == kTextFrameItem ? fSt.stories.Get(i->story) : nullptr)
                if (!s->frames.empty() && s->frames.front() == uid) overset = Story(o, *s, r, *i);
            // Every frame's edge, as a layout host shows it: a thin line of its own colour over
            // the frame, whatever the frame's fill and stroke (which print).
            o << "<rect class=\"frame-edge\" " << RectAttrs(r)
              << " fill=\"none\" stroke=\"#4f8fe0\" stroke-width=\"0.25\"/>\n";
            // Text that does not fit: the host's overset mark, a red box with a plus near the
            // frame's lower right corner.
            if (overset) {
                const PMReal x = r.Right() - 6, y = r.Bottom() - 6;
                o << "<g class=\"overset\"><rect x=\"" << N(x) << "\" y=\"" << N(y)
                  << "\" width=\"5\" height=\"5\" fill=\"#ffffff\" stroke=\"#e00000\" stroke-width=\"0.5\"/>"
                  << "<path d=\"M" << N(x + 1) << ' ' << N(y + 2.5) << "H" << N(x + 4) << "M" << N(x + 2.5) << ' '
                  << N(y + 1) << "V" << N(y + 4) << "\" stroke=\"#e00000\" stroke-width=\"0.5\"/></g>\n";
            }
            o << "</g>\n";
            return;
        }
        default: return;
        }
    }

    // The value of a text attribute of the run: its own, else its paragraph style's or of the
    // styles that one is based on.
    const AttrValue* Attribute(const StyleRun& run, ClassID cls) const
    {
        // A value on the run wins; after that the nearest style in the chain does. The pointer
        // leads into the document state and must not be kept past a change to it.
        if (auto it = run.attributes.find(cls); it != run.attributes.end()) return &it->second;
        UID u = run.paragraphStyle;
        // The limit ends the search if styles are based on one another in a circle.
        for (int depth = 0; depth < 64; ++depth) {
            const StyleData* style = fSt.paragraphStyles.Get(u);
            if (!style) break;
            if (auto it = style->attributes.find(cls); it != style->attributes.end()) return &it->second;
            u = style->basedOn;
        }
        return nullptr;
    }
    static UID UIDOf(const AttrValue* v)
    {
        // Attribute values are stored as real numbers. The range is tested before the conversion
        // because converting a number that does not fit into uint32 is undefined; NaN fails the
        // test as well.
        return v && v->number >= 1 && v->number <= 4294967295.0 ? UID(uint32(v->number)) : kInvalidUID;
    }

    // The story's text in the frame: each paragraph broken into lines at the frame's width (a
    // glyph taken as half the font size wide), down to the frame's foot. True when text is
    // left over (the frame is overset).
    bool Story(std::ostringstream& o, const StoryData& s, const PMRect& r, const ItemData& frame)
    {
        std::u16string text = s.text.substr(0, s.text.size() - 1);
        if (text.empty()) return false;
        const UID style = s.runs.empty() ? kInvalidUID : s.runs.front().paragraphStyle;
        // The first run's font, size and colour; 8 points of the drawing's font without them.
        PMReal size = 8;
        std::string font, colour;
        if (!s.runs.empty()) {
            const StyleRun& run = s.runs.front();
            if (const AttrValue* v = Attribute(run, kTextAttrPointSizeBoss); v && v->number > 0 && v->number <= 1296)
                size = v->number;
            if (const FontData* f = fSt.fonts.Get(UIDOf(Attribute(run, kTextAttrFontUIDBoss))))
                font = " font-family=\"" + Escape(f->name) + ", sans-serif\"";
            if (UID swatch = UIDOf(Attribute(run, kTextAttrColorBoss)); fSt.swatches.Get(swatch))
                colour = " fill=\"" + Colour(swatch, "none") + "\"";
        }
        // The frame less its text insets, set as the host sets text (also for whether it fits).
        const PMReal top = frame.textInsets[0], left = frame.textInsets[1], bottom = frame.textInsets[2],
                     right = frame.textInsets[3];
        const TextLines set = LayOutText(text, size, r.Width() - left - right, r.Height() - top - bottom);
        const std::vector<std::u16string>& lines = set.lines;
        const bool overset = set.overset;
        const PMReal x = r.Left() + left + kTextSidePadding, firstBaseline = r.Top() + top + FirstBaseline(size),
                     step = LineStep(size);
        if (lines.empty()) return overset;
        o << "<text class=\"story\""
          << StyleAttr("data-paragraph-style", fSt.Doc()->paragraphStyles, fSt.paragraphStyles, style)
          << " x=\"" << N(x) << "\" y=\"" << N(firstBaseline) << "\" font-size=\"" << N(size) << "\""
          << font << colour << ">";
        for (size_t k = 0; k < lines.size(); ++k)
            o << "<tspan x=\"" << N(x) << "\" dy=\"" << (k ? N(step) : "0") << "\">" << Escape(lines[k])
              << "</tspan>";
        o << "</text>\n";
        return overset;
    }

    const DocState& fSt;
    UID fSpread;
};

// Accepts a name that stays inside the chosen directory. A null character is refused because
// system calls would end the path there.
bool PlainName(const std::string& n)
{
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos &&
           n.find('\0') == std::string::npos;
}

}  // namespace
}  // namespace host::doc

namespace host {

namespace {
// The system's reason for a failed file operation, as " (reason)"; empty when it gave none.
std::string SystemReason(int error) { return error ? " (" + std::string(std::strerror(error)) + ")" : std::string(); }
}  // namespace

bool WriteSpreadProofs(IDataBase* db, const std::string& dir, const std::string& baseName,
                       std::vector<std::string>* written, std::string* error)
{
    auto fail = [&](const std::string& m) {
        if (error) *error = m;
        return false;
    };
    doc::DocState* st = doc::StateOf(db);
    if (!st || !st->Doc()) return fail("no open document");
    if (!doc::PlainName(baseName)) return fail("\"" + baseName + "\" is not a plain file name");
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::vector<UID>& spreads = st->Doc()->spreads;
    for (size_t k = 0; k < spreads.size(); ++k) {
        std::string name = baseName + "-spread-" + std::to_string(k + 1) + ".svg";
        std::string path = (std::filesystem::path(dir) / name).string();
        std::string title = st->Doc()->name.GetUTF8String() + " - spread " + std::to_string(k + 1);
        errno = 0;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << doc::Proof(*st, spreads[k]).Draw(title);
        out.flush();
        if (!out) {
            const int why = errno;
            out.close();
            std::remove(path.c_str());  // no partial proof is left behind
            return fail(path + ": cannot be written" + SystemReason(why));
        }
        if (written) written->push_back(path);
    }
    return true;
}

}  // namespace host
