// Writes the seed corpus of one of the JSON export's, the saved document's, the workspace's,
// the answers file's or the script file's fuzz targets:
//   make_host_seed_corpus KIND OUTPUT_DIR SAMPLES_DIR [FILE...]
// KIND is lmr, lmr-import, document, workspace, answers or script; each FILE is copied in as a
// seed too. The whole JSON import picks its mode by the input's length modulo 3 (a new
// document, an insert, an overlay): each of its seeds, FILEs included, is written in three
// lengths, padded with trailing blanks.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fixtures/LmrExportBuilder.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

void Write(const fs::path& dir, const std::string& name, const std::string& text)
{
    std::ofstream(dir / name, std::ios::binary) << text;
}

void LmrSeeds(const fs::path& dir)
{
    using namespace lmrfix;
    const json valid = ValidExport();
    Write(dir, "valid.json", valid.dump());
    Write(dir, "valid-indented.json", valid.dump(1));
    Write(dir, "empty-object.json", "{}");
    Write(dir, "no-pages.json", Without(valid, "/pages").dump());
}

// Exports of several shapes for the whole import, each written as NAME-new, NAME-insert and
// NAME-overlay.
void WriteInEveryMode(const fs::path& dir, const std::string& name, std::string text)
{
    static const char* const kModes[] = {"new", "insert", "overlay"};
    while (text.size() % 3 != 0) text.push_back(' ');
    for (int mode = 0; mode < 3; ++mode) {
        Write(dir, name + "-" + kModes[mode] + ".json", text);
        text.push_back('\n');
    }
}

void LmrImportSeeds(const fs::path& dir)
{
    using namespace lmrfix;
    const json valid = ValidExport();
    // Headers, a rule, a group, an ad with bleeds and its artwork, page notes, two column models.
    WriteInEveryMode(dir, "valid", valid.dump());
    // The text item placed on the second page, on the Editorial layer.
    json text = With(valid, kSecondPage + "/placements",
                     json::array({With(With(With(valid[json::json_pointer(kAd)], "/id", "P2,TX1,1"), "/placeid", "TX1"),
                                       "/pageid", "PG2")}));
    WriteInEveryMode(dir, "text-item", text.dump());
    // An ad wider than the page, clipped to it, without bleeds.
    json wide = With(valid, kPlaceable + "/contents/width/value", 1200);
    wide = Without(wide, kPlaceable + "/contents/isbleed");
    wide = With(wide, kAd + "/location", json::array({json::array({-150, 72}), json::array({1200, 144})}));
    wide = With(wide, kAd + "/imagerect", json::array({json::array({-150, 72}), json::array({1200, 144})}));
    WriteInEveryMode(dir, "wide-ad", wide.dump());
    // Headers from the classifications (version 0), no notes style, no object styles.
    json plain = With(valid, "/classificationsversion", 0);
    plain = Without(Without(plain, kNotesStyle), "/objectstyles");
    WriteInEveryMode(dir, "classification-headers", plain.dump());
    // Rules of their own groups and none, and no group placement.
    json rules = Without(valid, kGroup);
    json second = valid[json::json_pointer(kRule)];
    second["id"] = "RULE:2";
    second["displayname"] = "Blue Rule";
    second["extendedkeys"] = {"x", "y", "", "1", "0.5", "0", "1", "0", "0", "1"};
    rules[json::json_pointer(kPage + "/placements")].push_back(second);
    WriteInEveryMode(dir, "rules", rules.dump());
    WriteInEveryMode(dir, "one-page", Without(valid, kSecondPage).dump());
    WriteInEveryMode(dir, "no-pages", Without(valid, "/pages").dump());
}

void DocumentSeeds(const fs::path& dir)
{
    Write(dir, "not-a-document.json", "{\"format\": 1}");
    Write(dir, "empty-list.json", "[]");
}

void AnswersSeeds(const fs::path& dir, const fs::path& samples)
{
    Write(dir, "mode.json", R"([{"dialog": 6509, "press": "0x15A3B9"}])");
    Write(dir, "mixed.json", R"([
  { "dialog": 6509, "press": "0x15A3B8" },
  { "dialog": 5002, "set": { "0x15A368": 2, "0x15A369": "3", "0x15A3BB": "7", "0x15A30C": "Ads" }, "press": "OK" },
  { "question": "0x15a300LINK_TOOMANY", "button": 2 },
  { "alert": "0x15a300BAD FOLIO" },
  { "chooser": "folder", "path": "/srv/composites" },
  { "chooser": "file" }
])");
    Write(dir, "preferences.json", R"([
  { "dialog": 4180, "set": { "0x15A316": "City", "0x15A340/0/0x15A341": "off" },
    "select": [ { "double-click": "0x15A30F/0" } ], "press": "OK" },
  { "question": "Delete the preference set \"Ads\"?", "button": 1 }
])");
    Write(dir, "empty.json", "[]");
}

void ScriptSeeds(const fs::path& dir, const fs::path& samples)
{
    const std::string target = (samples / "target-document.json").string();
    const std::string layout = (samples / "display-ads.klv").string();
    json open = json::array({json{{"method", "open"}, {"parameters", {{"file", target}}}},
                             json{{"target", json::array({json::array({"document", -1})})}, {"property", "name"}}});
    Write(dir, "open-document.json", open.dump(1));
    json import = json::array({json{{"property", "show import dialog"}, {"value", false}},
                               json{{"property", "import edition"}, {"value", "North"}},
                               json{{"property", "import first page"}, {"value", "1"}},
                               json{{"method", "open"}, {"parameters", {{"file", layout}}}},
                               json{{"target", json::array({json::array({"document", 1})})}, {"property", "class"}}});
    Write(dir, "import.json", import.dump(1));
    Write(dir, "application.json", R"([{"property": "class"}, {"target": "application", "property": "pcls"},
  {"property": "import target document", "value": {"object": [["document", 1]]}},
  {"property": "show import dialog", "value": {"enumeration": "true"}}])");
    Write(dir, "empty.json", "[]");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: make_host_seed_corpus KIND OUTPUT_DIR SAMPLES_DIR [FILE...]\n");
        return 64;
    }
    const std::string kind = argv[1];
    const fs::path dir = argv[2], samples = argv[3];
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (kind == "lmr") LmrSeeds(dir);
    else if (kind == "lmr-import") LmrImportSeeds(dir);
    else if (kind == "document") DocumentSeeds(dir);
    else if (kind == "answers") AnswersSeeds(dir, samples);
    else if (kind == "script") ScriptSeeds(dir, samples);
    else if (kind != "workspace") {
        std::fprintf(stderr, "make_host_seed_corpus: unknown kind \"%s\"\n", kind.c_str());
        return 64;
    }
    for (int i = 4; i < argc; ++i) {
        if (kind == "lmr-import") {
            std::ifstream in(argv[i], std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            if (!in.good() && !in.eof()) {
                std::fprintf(stderr, "make_host_seed_corpus: %s cannot be read\n", argv[i]);
                return 1;
            }
            WriteInEveryMode(dir, fs::path(argv[i]).stem().string(), text);
            continue;
        }
        fs::copy_file(argv[i], dir / fs::path(argv[i]).filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "make_host_seed_corpus: %s: %s\n", argv[i], ec.message().c_str());
            return 1;
        }
    }
    return 0;
}
