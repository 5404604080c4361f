// Writes the seed corpus of one of the JSON export's, the saved document's, the workspace's,
// the answers file's or the script file's fuzz targets:
//   make_host_seed_corpus KIND OUTPUT_DIR SAMPLES_DIR [FILE...]
// KIND is lmr, document, workspace, answers or script; each FILE is copied in as a seed too.
#include <cstdio>
#include <filesystem>
#include <fstream>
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
    else if (kind == "document") DocumentSeeds(dir);
    else if (kind == "answers") AnswersSeeds(dir, samples);
    else if (kind == "script") ScriptSeeds(dir, samples);
    else if (kind != "workspace") {
        std::fprintf(stderr, "make_host_seed_corpus: unknown kind \"%s\"\n", kind.c_str());
        return 64;
    }
    for (int i = 4; i < argc; ++i) {
        fs::copy_file(argv[i], dir / fs::path(argv[i]).filename(), fs::copy_options::overwrite_existing, ec);
        if (ec) {
            std::fprintf(stderr, "make_host_seed_corpus: %s: %s\n", argv[i], ec.message().c_str());
            return 1;
        }
    }
    return 0;
}
