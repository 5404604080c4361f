// Writes the layouts of the command-line test of partial imports: make_partial_layouts DIR
//   clean.klv           four ads on four pages
//   damaged-record.klv  the same, the third ad's metadata count beyond the file
//   unknown-tag.klv     the same, a record tagged with four zero bytes after the second ad
//   past-limit.klv      10,001 pages (folios P1 to P10001), one ad on each of the last three
//                       pages: two pages and two ads beyond the document's limit of 9999 pages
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

Builder PastTheLimit()
{
    Builder b;
    b.version = 87;
    b.editions[0].pages.resize(10001);
    for (int i = 0; i < 10001; ++i) b.editions[0].pages[size_t(i)].folio = FolioRecord::Of("P" + std::to_string(i + 1));
    b.records.clear();
    for (int page = 9999; page <= 10001; ++page) {
        AdRecord r;
        r.ad.id = page;
        r.ad.name = "Ad on P" + std::to_string(page);
        r.ad.page = int16_t(page);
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
    ok &= WriteFile((dir / "past-limit.klv").string(), PastTheLimit().Build());
    return ok ? 0 : 1;
}
