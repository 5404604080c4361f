// Writes the seed corpus of the KLV reader's fuzz target: make_seed_corpus OUTPUT_DIR
#include <cstdio>
#include <filesystem>
#include <string>

#include "fixtures/KlvWriter.h"

namespace {

using namespace klvfix;

// Fills as many parts of a layout as the version allows; the version decides on the object lists,
// the record tags, the shape group and the second ad.
Builder Rich(int16_t version)
{
    Builder b;
    b.version = version;
    b.issueName = "Seed";
    // Versions 63 and 64, both written by main, lie on either side of this bound, so the corpus
    // has a rich file without the lists and one with them.
    if (version >= 64 && !Is2x(version))
        b.editObjLists = {EditObjList{kListCols, "Columns", {EditObj{int32_t(FourCC("pnam")), 0, "Name"},
                                                               EditObj{int32_t(FourCC("Cust")), 1, "Customer"}}},
                          EditObjList{kListKlas, "Types", {EditObj{1, 0, "Display"}}}};
    b.uisqChunks = std::vector<UisqChunk>{UisqChunk{FourCC("abcd"), kChunkHndl, {}, kSubCfst, Bytes{1, 2, 3}, {}}};
    Edition e1, e2;
    e1.key = 1;
    e1.name = "North";
    e2.key = 2;
    e2.name = "South";
    for (const char* folio : {"1", "2", "3"}) {
        e1.pages.push_back(PageEntry{FolioRecord::Of(folio), 0, {}});
        // The second edition's pages differ from the first's by the value 1 and two extra bytes,
        // so both an empty and a filled byte block occur.
        e2.pages.push_back(PageEntry{FolioRecord::Of(folio), 1, Bytes{9, 9}});
    }
    b.editions = {e1, e2};
    // These two entries describe the layout of the ads' customData below: Price starts at byte 0
    // and Note at byte 4.
    b.customDataRefs = {CustomDataRef{"Price", kCustomInt32, 0}, CustomDataRef{"Note", kCustomText, 4}};
    b.records.clear();
    for (int i = 0; i < 3; ++i) {
        AdRecord r;
        r.ad.id = i + 1;
        r.ad.name = "Ad" + std::to_string(i + 1);
        r.ad.page = int16_t(i + 1);
        r.ad.comment = "comment";
        r.ad.fileName = "art/<name>.pdf";
        // The first four bytes are the number 7 for Price; at offset 4 stands the length 4,
        // followed by the four letters of Note. Changing one part means adjusting the offsets
        // above.
        r.ad.customData = Bytes{0, 0, 0, 7, 4, 'n', 'o', 't', 'e'};
        r.ad.colors = {Color{0, 1}, Color{1, 2}};
        r.ad.placement = Placement{{PlacementEntry{1, 10, 10, 100, 100, 1}, PlacementEntry{2, 20, 20, 120, 120, 2}}, 0};
        // Flags are set on the second ad alone, so the other two show the plain case.
        r.ad.flags = i == 1 ? uint16_t(kAdBleed | kAdLeftPage) : 0;
        r.ad.metadata = {MetaItem::Text(FourCC("pCom"), "text"), MetaItem::Bool(FourCC("pGua"), true),
                         MetaItem::Short(FourCC("shrt"), 42),      MetaItem::Long(FourCC("long"), -5),
                         MetaItem::Fixd(FourCC("fixd"), 1.5),      MetaItem::Doub(FourCC("doub"), 2.25),
                         MetaItem::Date(FourCC("date"), 3786912000LL), MetaItem::Type(FourCC("type"), FourCC("pSec")),
                         MetaItem::Length(FourCC("lnth"), kTypeMili, 12.5), MetaItem::Bleed(3, 3, 3, 3)};
        // From version 80 on, the three records take three different tags in turn: the first
        // kTagCAd, the second kTagTRVN with a group of shapes, the third kTagDTRK with a second
        // ad.
        if (version >= 80 && !Is2x(version)) {
            r.tag = i == 0 ? kTagCAd : i == 1 ? kTagTRVN : kTagDTRK;
            if (r.tag == kTagTRVN) {
                GeometryGroup g;
                g.name = "shapes";
                Geometry poly;
                poly.code = kShapePoly;
                poly.points = {PointGeometry{0, 0, 0}, PointGeometry{10, 0, 0}, PointGeometry{5, 8, 1}};
                Geometry oval;
                oval.code = kShapeOval;
                // The last shape is left at its defaults, next to a polygon with points and an
                // oval without.
                g.shapes = {poly, oval, Geometry{}};
                r.group = g;
            }
            // The second ad is a copy of the first, so this has to stay below the lines that fill
            // r.ad.
            if (r.tag == kTagDTRK) r.second = r.ad;
        }
        b.records.push_back(r);
    }
    return b;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seed_corpus OUTPUT_DIR\n");
        return 64;
    }
    std::filesystem::path dir = argv[1];
    std::filesystem::create_directories(dir);
    bool ok = true;
    for (int16_t v : {int16_t(kVersion2x), int16_t(48), int16_t(63), int16_t(64), int16_t(80), int16_t(81),
                      int16_t(87)}) {
        // A new builder for each version keeps the minimal file at its defaults apart from the
        // version number. Seven versions with two files each make 14 seeds.
        Builder minimal;
        minimal.version = v;
        ok &= WriteFile((dir / ("minimal-" + std::to_string(v) + ".klv")).string(), minimal.Build());
        ok &= WriteFile((dir / ("rich-" + std::to_string(v) + ".klv")).string(), Rich(v).Build());
    }
    return ok ? 0 : 1;
}
