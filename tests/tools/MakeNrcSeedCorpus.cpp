// Writes the seed corpus of the classified reader's fuzz target: make_nrc_seed_corpus OUTPUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "fixtures/NrcWriter.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_nrc_seed_corpus OUTPUT_DIR\n");
        return 64;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    bool ok = true;
    for (int16_t pages : {int16_t(0), int16_t(1), int16_t(3), int16_t(8)})
        ok &= klvfix::WriteFile((dir / ("rich-" + std::to_string(pages) + ".nrc")).string(),
                                nrcfix::RichFile(pages).Build());
    nrcfix::File bare;
    bare.presence = 0;
    ok &= klvfix::WriteFile((dir / "no-issue.nrc").string(), bare.Build());
    ok &= klvfix::WriteFile((dir / "minimal.nrc").string(), nrcfix::File().Build());
    return ok ? 0 : 1;
}
