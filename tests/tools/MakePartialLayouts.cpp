// Writes the layouts of the command-line test of partial imports: make_partial_layouts DIR
//   clean.klv           four ads on four pages
//   damaged-record.klv  the same, the third ad's metadata count beyond the file
//   unknown-tag.klv     the same, a record tagged with four zero bytes after the second ad
#include <cstdio>
#include <filesystem>
#include <string>

#include "fixtures/KlvWriter.h"

namespace {

using namespace klvfix;

Builder FourAds()
{
    Builder b;
    b.version = 87;
    b.editions[0].pages.resize(4);
    for (int i = 0; i < 4; ++i) b.editions[0].pages[size_t(i)].folio = FolioRecord::Of(std::to_string(i + 1));
    b.records.clear();
    for (int i = 1; i <= 4; ++i) {
        AdRecord r;
        r.ad.id = i;
        r.ad.name = "Ad " + std::to_string(i);
        r.ad.page = int16_t(i);
        b.records.push_back(r);
    }
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_partial_layouts OUTPUT_DIR\n");
        return 64;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    const Builder clean = FourAds();
    Bytes damaged = clean.Build();
    PatchInt32BE(damaged, clean.Field("ad[2].metadata.count"), 0x7FFFFFFF);
    Builder unknown = FourAds();
    AdRecord zero;
    zero.tag = 0;
    unknown.records.insert(unknown.records.begin() + 2, zero);
    bool ok = WriteFile((dir / "clean.klv").string(), clean.Build());
    ok &= WriteFile((dir / "damaged-record.klv").string(), damaged);
    ok &= WriteFile((dir / "unknown-tag.klv").string(), unknown.Build());
    return ok ? 0 : 1;
}
