// Lists an imported classified document for the sample test: classified_summary DOC.json
//
// One line per fact: the pages with their folios and the layers; then, page by page, each
// item the import placed (by its layer, its kind and its name: a text frame with the text and
// paragraph styles of its story or the frame it continues, a frame with its artwork's file
// name or "empty"), each line rule (stroke type, weight, vertical or horizontal), each page
// composite; then the counts of info boxes (those printing a customer) and folio boxes.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Turns the carriage returns that end paragraphs into bars, so that a story stays on one output
// line: a head and a body come out as "HEAD|Body".
std::string Text(const json& story)
{
    std::string t = story.value("text", "");
    for (char& c : t)
        if (c == '\r') c = '|';
    return t;
}

// Gives one name for each run that has a style number, in story order and without merging repeats,
// so two runs in Liner read "Liner, Liner".
std::string Styles(const json& story, const json& styles)
{
    std::string out;
    for (const json& run : story.value("runs", json::array())) {
        // The call answers a new value, not a reference into the run; binding it to a const
        // reference keeps it alive until the end of the loop body.
        const json& s = run.value("paragraphStyle", json());
        if (!s.is_number()) continue;
        // A run stores its style as an index into the document's paragraphStyles array, which is
        // why the whole array is passed in.
        const std::string name = styles.at(s.get<size_t>()).value("name", "?");
        if (name.rfind("[", 0) == 0) continue;  // the default style of the story's end
        out += (out.empty() ? "" : ", ") + name;
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: classified_summary DOC.json\n");
        return 64;
    }
    json doc;
    try {
        // A file that cannot be opened gives an empty stream, which the parser rejects with an
        // exception, so a missing file and broken JSON end in the same message.
        std::ifstream in(argv[1]);
        doc = json::parse(in);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "classified_summary: %s: %s\n", argv[1], e.what());
        return 1;
    }
    const json& styles = doc.at("paragraphStyles");
    std::vector<std::string> layers, folios;
    for (const json& l : doc.at("layers")) layers.push_back(l.value("name", "?"));
    std::map<int, std::string> names;  // item id -> name
    // The map keeps its keys sorted, so the output goes by page number even when the items come in
    // another order. Items without a page are kept under -1 and come first.
    std::map<int, std::vector<std::string>> lines;  // page -> lines
    int infoBoxes = 0, customerBoxes = 0, folioBoxes = 0;
    for (const json& spread : doc.at("spreads")) {
        for (const json& page : spread.at("pages"))
            folios.push_back(page.value("pluginData", json::object()).value("0x44408", std::string("-")));
        // The vector serves as a work list: children are added at its end while the loop runs, so
        // nested items are reached at any depth, after the items of the level above.
        std::vector<json> items(spread.at("items").begin(), spread.at("items").end());
        for (size_t i = 0; i < items.size(); ++i) {
            // This has to be a copy. Adding children may move the vector's storage, and a
            // reference to the element would then point to freed memory.
            const json item = items[i];
            for (const json& c : item.value("children", json::array())) items.push_back(c);
            const json labels = item.value("labels", json::object());
            const std::string kind = item.value("kind", "");
            const int page = item.value("page", -1);
            const std::string layer = layers.at(item.value("layer", 0));
            const std::string name = labels.value("VTRName", "");
            // Names are noted as the walk goes on, so a frame that continues another finds the
            // name only if the other was visited earlier; otherwise an empty name is printed.
            if (item.contains("id")) names[item["id"].get<int>()] = name;
            std::string line;
            if (kind == "path") {
                const json& p = item.at("points");
                // The rule is vertical when its first two points share the same x: (10, 0) to (10,
                // 50) is vertical, (10, 0) to (60, 0) is horizontal.
                const bool vertical = p.at(0).at(0) == p.at(1).at(0);
                // The weight is printed with six decimals and cut to four characters, without
                // rounding: 0.5 becomes "0.50" and 12.25 becomes "12.2".
                line = layer + " rule " + item.value("strokeType", std::string("none")) + " " +
                       std::to_string(item.value("strokeWeight", 0.0)).substr(0, 4) + " pt " +
                       (vertical ? "vertical" : "horizontal");
            } else if (kind == "frame" && name.empty()) {
                // The name tells the two kinds of frame apart: one without a name is listed as the
                // page's composite, one with a name as a placed item. This test therefore has to
                // come before the general frame case.
                const json& content = item.value("content", json());
                line = layer + " composite " +
                       (content.is_object()
                            ? std::filesystem::path(content.value("file", "")).filename().string()
                            : std::string("empty"));
            } else if (kind == "frame") {
                const json& content = item.value("content", json());
                line = layer + " frame \"" + name + "\": " +
                       (content.is_object() ? std::filesystem::path(content.value("file", "")).filename().string()
                                            : std::string("empty"));
            } else if (kind == "textFrame" && !name.empty()) {
                line = layer + " text \"" + name + "\": ";
                if (item.contains("story"))
                    line += Text(item["story"]) + " [" + Styles(item["story"], styles) + "]";
                else if (item.contains("continues"))
                    line += "continues \"" + names[item["continues"].get<int>()] + "\"";
            } else if (kind == "textFrame" && labels.contains("VTRID")) {
                ++infoBoxes;
                // A dash after the label means no customer: "Customer: Town Hall" is counted,
                // "Customer: -" is not, and neither is a box without the label.
                if (item.contains("story") && Text(item["story"]).find("Customer: -") == std::string::npos &&
                    Text(item["story"]).find("Customer: ") != std::string::npos)
                    ++customerBoxes;
                continue;
            } else if (kind == "textFrame") {
                // What is left are text frames with neither a name nor a VTRID label. Like the
                // info boxes they are counted but get no line of their own.
                ++folioBoxes;
                continue;
            } else {
                // Other kinds print nothing, but their children were already added to the work
                // list above and are still listed.
                continue;
            }
            lines[page].push_back(line);
        }
    }
    std::string folioLine, layerLine;
    for (const std::string& f : folios) folioLine += (folioLine.empty() ? "" : " ") + f;
    for (const std::string& l : layers) layerLine += (layerLine.empty() ? "" : ", ") + l;
    std::printf("name: %s\npages: %zu\nfolios: %s\nlayers: %s\n", doc.value("name", "").c_str(), folios.size(),
                folioLine.c_str(), layerLine.c_str());
    // The page number is an index into the folios as they were gathered over all spreads; a number
    // outside that range prints "?".
    for (const auto& [page, list] : lines)
        for (const std::string& l : list)
            std::printf("%s %s\n", page >= 0 && size_t(page) < folios.size() ? folios[size_t(page)].c_str() : "?",
                        l.c_str());
    std::printf("info boxes: %d\ninfo boxes with a customer: %d\nfolio boxes: %d\n", infoBoxes, customerBoxes,
                folioBoxes);
    return 0;
}
