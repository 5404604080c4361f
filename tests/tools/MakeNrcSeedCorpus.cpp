// Writes the seed corpus of the classified fuzz targets: make_nrc_seed_corpus OUTPUT_DIR [import]
// The reader's seeds always; with "import" also issues whose items the import places (every
// kind with its rectangle, inline tagged text, a split liner, a graphic in two pieces, rules of
// several strokes, a page with a composite file that is missing).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures/NrcWriter.h"

namespace {

using nrcfix::Field;
using nrcfix::FourCC;

// The four edges are whole units given as top, left, bottom, right; the shift by 16 bits turns
// them into fixed-point numbers with a 16-bit fraction, so 40 is stored as 40 * 65536 = 2621440.
nrcfix::Item Placed(int page, const std::string& name, int32_t top, int32_t left, int32_t bottom, int32_t right,
                    std::vector<Field> more = {})
{
    nrcfix::Item it;
    it.page = page;
    // The page goes into the item and into its iPag field from the same argument, so the two
    // agree.
    it.record.fields = {Field::Text(FourCC("pnam"), name), Field::Short(FourCC("iPag"), int16_t(page)),
                        Field::Rect(FourCC("pRct"), top << 16, left << 16, bottom << 16, right << 16)};
    // The extra fields follow the three common ones in the order given; the list was taken by
    // value, so moving out of it leaves the caller's fields alone.
    for (Field& f : more) it.record.fields.push_back(std::move(f));
    return it;
}

// An issue of `pages` pages whose items are placed.
nrcfix::File PlacedIssue(int16_t pages)
{
    nrcfix::File f;
    f.issue = nrcfix::IssueRecord(pages);
    nrcfix::Chunk pag = nrcfix::Chunk::Of(nrcfix::kPag);
    // Page 2 alone names a composite file, so an issue of one page has none and an issue of three
    // has one.
    for (int16_t p = 1; p <= pages; ++p)
        pag.pages.push_back(nrcfix::Page(p, "E", std::to_string(p), "", p == 2 ? "Pages:E2.pdf" : ""));
    nrcfix::Chunk fia = nrcfix::Chunk::Of(nrcfix::kFiA);
    // Declares the code pCF3 for the display chunk under the name Section; the display items below
    // carry a text under that same code.
    fia.arrays.push_back(
        nrcfix::DescriptorArray::Of(nrcfix::kDAd, {nrcfix::Descriptor::Of("Section", FourCC("pCF3"), 1)}));
    nrcfix::Chunk headers = nrcfix::Chunk::Of(nrcfix::kHdr), liners = nrcfix::Chunk::Of(nrcfix::kLAd);
    nrcfix::Chunk display = nrcfix::Chunk::Of(nrcfix::kDAd), fillers = nrcfix::Chunk::Of(nrcfix::kFlr);
    nrcfix::Chunk rules = nrcfix::Chunk::Of(nrcfix::kLnR);
    // A liner split over the first two pages (story 41), and a graphic in two pieces (story 42);
    // the items of a chunk go in page order.
    const int16_t next = pages > 1 ? 2 : 1;
    nrcfix::Item head = Placed(1, "Split", 410, 30, 470, 200,
                               {Field::Long(FourCC("ID  "), 41), Field::Short(FourCC("iGEx"), -2),
                                Field::Text(FourCC("pPSd"), "<pstyle:Liner>Long")});
    // The entry is the number 1 in four bytes, high byte first, the same number the tail carries
    // in its pSg# field.
    head.record.fields.push_back(Field::List(FourCC("pSg@"), 4, {nrcfix::Bytes{0, 0, 0, 1}}));
    // The low bits of pSId hold the head's ID and bit 24 is set on top of it: 41 + 16777216 =
    // 16777257. The graphic's second piece below carries the plain 42, so both forms occur in the
    // corpus.
    const nrcfix::Item tail = Placed(next, "Split (cont.)", 410, 30, 470, 200,
                                     {Field::Short(FourCC("iGEx"), -2), Field::Long(FourCC("pSg#"), 1),
                                      Field::Long(FourCC("pSId"), 41 | (1 << 24))});
    nrcfix::Item top = Placed(1, "Piece", 480, 30, 560, 200,
                              {Field::Long(FourCC("ID  "), 42), Field::Text(FourCC("iFln"), "/nowhere/piece.pdf")});
    top.record.fields.push_back(Field::List(FourCC("pSg@"), 4, {nrcfix::Bytes{0, 0, 0, 1}}));
    const nrcfix::Item bottom = Placed(1, "Piece (cont.)", 570, 30, 650, 200,
                                       {Field::Long(FourCC("pSg#"), 1), Field::Long(FourCC("pSId"), 42)});
    // Each turn adds one page's items to every item chunk, which is what keeps the chunks in page
    // order.
    for (int16_t p = 1; p <= pages; ++p) {
        headers.items.push_back(
            Placed(p, "Head", 40, 30, 60, 200, {Field::Text(FourCC("pPSd"), "<ParaStyle:Head>HEAD")}));
        // The flag is false on odd pages and true on even ones, so an issue of three pages holds
        // both values.
        liners.items.push_back(Placed(p, "Liner", 70, 30, 120, 200,
                                      {Field::Text(FourCC("pPSd"), "<ASCII-MAC>\r\n<ParaStyle:Liner>Text\r\nmore"),
                                       Field::Bool(FourCC("piPD"), p % 2 == 0)}));
        // The split parts go in right after the liner of their own page. In an issue of one page
        // both conditions hold in the same turn, and the order of these two lines puts the head
        // before its continuation.
        if (p == 1) liners.items.push_back(head);
        if (p == next) liners.items.push_back(tail);
        display.items.push_back(Placed(p, "Display", 130, 30, 330, 300,
                                       {Field::Text(FourCC("iFln"), "/nowhere/display.eps"),
                                        Field::Text(FourCC("pCF3"), "Motors"), Field::Bool(FourCC("piPD"), true)}));
        // Both pieces of the graphic lie on page 1, so they are added together, the first piece
        // leading.
        if (p == 1) display.items.insert(display.items.end(), {top, bottom});
        fillers.items.push_back(
            Placed(p, "Filler", 340, 30, 400, 200, {Field::Long(FourCC("qBle"), 1), Field::Points(FourCC("qBlT"), 2)}));
        // Page 1 gets the value 128 and a weight of 0.5 points, page 3 the value 3 and 1.5 points,
        // so the rules of one issue all differ.
        rules.items.push_back(Placed(p, "Rule", 30, 210, 400, 211,
                                     {Field::Short(FourCC("iGEx"), int16_t(p == 1 ? 128 : p)),
                                      Field::Points(FourCC("pLWh"), 0.5 * p)}));
    }
    // The braces copy the chunks, so they have to be complete by now; an item added to a local
    // chunk after this line would not reach the file.
    f.chunks = {pag, fia, headers, liners, display, fillers, rules};
    return f;
}

}  // namespace

int main(int argc, char** argv)
{
    // A second argument other than "import" is refused before anything is written.
    if (argc != 2 && !(argc == 3 && std::string(argv[2]) == "import")) {
        std::fprintf(stderr, "usage: make_nrc_seed_corpus OUTPUT_DIR [import]\n");
        return 64;
    }
    const std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    bool ok = true;
    // Using &= rather than && lets the remaining files be written after one has failed; the
    // failure still shows in the exit code.
    for (int16_t pages : {int16_t(0), int16_t(1), int16_t(3), int16_t(8)})
        ok &= klvfix::WriteFile((dir / ("rich-" + std::to_string(pages) + ".nrc")).string(),
                                nrcfix::RichFile(pages).Build());
    // Differs from the default file of minimal.nrc just below in its presence value alone.
    nrcfix::File bare;
    bare.presence = 0;
    ok &= klvfix::WriteFile((dir / "no-issue.nrc").string(), bare.Build());
    ok &= klvfix::WriteFile((dir / "minimal.nrc").string(), nrcfix::File().Build());
    // One page puts both halves of the split liner on the same page; three pages spread them over
    // two and bring in the page with a composite file.
    if (argc == 3)
        for (int16_t pages : {int16_t(1), int16_t(3)})
            ok &= klvfix::WriteFile((dir / ("placed-" + std::to_string(pages) + ".nrc")).string(),
                                    PlacedIssue(pages).Build());
    return ok ? 0 : 1;
}
