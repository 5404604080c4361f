// Summarises an imported document for the sample test: sample_summary DOC.json
//
// Prints one "name: value" line per fact, which the test compares with what the sample
// layout books: pages and their folios, layers, ad frames with and without artwork, info
// boxes (those printing the customer and the ad's own ad number), folio boxes (those not
// holding their page's folio), groups (those that are not one ad frame with its own info
// box), the layers of each, double-truck frames (wider than one and a half pages) and bleed
// frames (reaching beyond their page; those reaching past the inner edge of a facing page).
// An ad frame whose artwork file exists must hold it and one whose file is missing must be
// empty; each that does not counts as an artwork mismatch.
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

struct Rect {
    double l = 0, t = 0, r = 0, b = 0;
    static Rect Of(const json& a)
    {
        return {a.at(0).get<double>(), a.at(1).get<double>(), a.at(2).get<double>(), a.at(3).get<double>(), {}};
    }
    double Width() const { return r - l; }
    std::string position;  // pages: "left", "right" or "single"
};

struct Summary {
    std::vector<std::string> folios;  // by document page index
    std::map<std::string, int> counts;
    std::map<std::string, std::map<std::string, int>> layersOf;  // kind -> layer -> count
    int artworkMismatches = 0;
    int doubleTrucks = 0;
    std::string truckWidths;
    int bleeds = 0;
    int innerBleeds = 0;
};

// An ad frame and the info box of the same ad, nothing else.
bool IsAdWithItsBox(const json& children)
{
    if (children.size() != 2) return false;
    std::string frameID, boxID;
    for (const json& c : children) {
        const json labels = c.value("labels", json::object());
        const std::string kind = c.value("kind", "");
        if (kind == "frame" && labels.contains("VTRName")) frameID = labels.value("VTRID", "?");
        if (kind == "textFrame" && labels.contains("VTRID")) boxID = labels.value("VTRID", "");
    }
    return !frameID.empty() && frameID == boxID;
}

void Walk(const json& items, const std::vector<std::string>& layers, const std::vector<Rect>& spreadPages,
          double pageWidth, int layer, Summary& s)
{
    for (const json& item : items) {
        const int itemLayer = item.contains("layer") && item["layer"].is_number() ? item["layer"].get<int>() : layer;
        const std::string kind = item.at("kind").get<std::string>();
        if (kind == "group") {
            ++s.counts["groups"];
            if (!IsAdWithItsBox(item.at("children"))) ++s.counts["groups not of an ad frame and its info box"];
            Walk(item.at("children"), layers, spreadPages, pageWidth, itemLayer, s);
            continue;
        }
        const json labels = item.value("labels", json::object());
        const bool known = itemLayer >= 0 && itemLayer < int(layers.size());
        const std::string layerName = known ? layers[size_t(itemLayer)] : "?";
        std::string what;
        if (kind == "frame" && labels.contains("VTRName")) {
            what = "ad frames";
            const bool placed = item.contains("content") && !item["content"].is_null();
            ++s.counts[placed ? "ad frames with artwork" : "ad frames without artwork"];
            std::error_code ec;
            const std::string path = labels.value("VTRPath", "");
            const bool exists = std::filesystem::is_regular_file(path, ec);
            if (placed != exists) ++s.artworkMismatches;
            const Rect r = Rect::Of(item.at("spreadBounds"));
            const bool truck = r.Width() > 1.5 * pageWidth;
            if (truck) {
                ++s.doubleTrucks;
                char width[32];
                std::snprintf(width, sizeof width, "%s%g", s.truckWidths.empty() ? "" : ", ", r.Width());
                s.truckWidths += width;
            }
            bool inside = false;
            for (const Rect& p : spreadPages)
                if (r.l >= p.l - 1e-6 && r.t >= p.t - 1e-6 && r.r <= p.r + 1e-6 && r.b <= p.b + 1e-6) inside = true;
            if (!inside && !truck) {
                ++s.bleeds;
                // A bleed reaches past the outer edge of its page, never past the inner one.
                for (const Rect& p : spreadPages)
                    if (r.l < p.r && r.r > p.l &&
                        ((p.position == "left" && r.r > p.r + 1e-6) || (p.position == "right" && r.l < p.l - 1e-6)))
                        ++s.innerBleeds;
            }
        } else if (kind == "textFrame" && labels.contains("VTRID")) {
            what = "info boxes";
            if (item.value("nonprinting", false)) ++s.counts["non-printing info boxes"];
            const std::string text = item.contains("story") ? item["story"].value("text", "") : "";
            // The sample books ad number 40100 + the ad's ID.
            const std::string id = labels.value("VTRID", "");
            const std::string number = "Ad Number:" + std::to_string(40100 + std::atoi(id.c_str())) + "\n";
            if (text.find("Customer:") != std::string::npos && text.find(number) != std::string::npos)
                ++s.counts["info boxes with customer and ad number"];
        } else if (kind == "textFrame" && labels.empty()) {
            what = "folio boxes";
            const int page = item.value("page", -1);
            const std::string text = item.contains("story") ? item["story"].value("text", "") : "";
            if (page < 0 || page >= int(s.folios.size()) || text != s.folios[size_t(page)])
                ++s.counts["folio boxes off their folio"];
        } else {
            what = "other items";
        }
        ++s.counts[what];
        ++s.layersOf[what][layerName];
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: sample_summary DOC.json\n");
        return 64;
    }
    std::ifstream in(argv[1]);
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        std::fprintf(stderr, "sample_summary: %s: not a JSON document\n", argv[1]);
        return 1;
    }
    try {
        std::vector<std::string> layers;
        for (const json& l : doc.at("layers")) layers.push_back(l.at("name").get<std::string>());
        const double pageWidth = doc.at("pageSize").at("width").get<double>();
        Summary s;
        std::string folios;
        int pages = 0;
        for (const json& spread : doc.at("spreads")) {
            std::vector<Rect> spreadPages;
            for (const json& page : spread.at("pages")) {
                ++pages;
                spreadPages.push_back(Rect::Of(page.at("bounds")));
                spreadPages.back().position = page.value("position", "");
                const json data = page.value("pluginData", json::object());
                s.folios.push_back(data.value("0x44408", std::string("-")));
                folios += (folios.empty() ? "" : " ") + s.folios.back();
            }
            Walk(spread.at("items"), layers, spreadPages, pageWidth, -1, s);
        }
        std::string layerList;
        for (const std::string& l : layers) layerList += (layerList.empty() ? "" : ", ") + l;
        std::printf("name: %s\n", doc.at("name").get<std::string>().c_str());
        std::printf("pages: %d\n", pages);
        std::printf("folios: %s\n", folios.c_str());
        std::printf("layers: %s\n", layerList.c_str());
        for (const char* what : {"ad frames", "ad frames with artwork", "ad frames without artwork", "info boxes",
                                 "non-printing info boxes", "info boxes with customer and ad number", "folio boxes",
                                 "folio boxes off their folio", "groups", "groups not of an ad frame and its info box",
                                 "other items"})
            std::printf("%s: %d\n", what, s.counts[what]);
        for (const auto& [what, byLayer] : s.layersOf) {
            std::string where;
            for (const auto& [layer, n] : byLayer)
                where += (where.empty() ? "" : ", ") + layer + " " + std::to_string(n);
            std::printf("%s on: %s\n", what.c_str(), where.c_str());
        }
        std::printf("double-truck frames: %d (%s pt wide)\n", s.doubleTrucks, s.truckWidths.c_str());
        std::printf("bleed frames: %d\n", s.bleeds);
        std::printf("bleed frames past an inner edge: %d\n", s.innerBleeds);
        std::printf("artwork mismatches: %d\n", s.artworkMismatches);
    } catch (const json::exception& e) {
        std::fprintf(stderr, "sample_summary: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
