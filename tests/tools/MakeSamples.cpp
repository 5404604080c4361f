// Writes the bundled sample layouts: make_samples OUTPUT_DIR
#include <cstdio>
#include <string>

#include "fixtures/KlvWriter.h"

namespace {

using namespace klvfix;

// The edges come in as left, top, right, bottom, but the placement entry below is filled as top,
// left, bottom, right; swapping the two orders would turn the rectangle on its side.
Ad MakeAd(int32_t id, const std::string& name, int16_t page, double l, double t, double r, double b)
{
    Ad ad;
    ad.id = id;
    ad.name = name;
    ad.page = page;
    ad.left = l;
    ad.top = t;
    ad.right = r;
    ad.bottom = b;
    ad.comment = "Booked " + name;
    ad.fileName = "ads/" + name + ".pdf";
    ad.placement = Placement{{PlacementEntry{1, t, l, b, r, page}}, 0};
    // The number follows the id, so ad 1 carries 1001 and ad 4 carries 1004.
    ad.metadata = {MetaItem::Text(FourCC("pCom"), "Sample"), MetaItem::Long(FourCC("pAdN"), 1000 + id)};
    return ad;
}

Bytes DisplayAds()
{
    Builder b;
    b.version = 87;
    b.issueName = "Morning Edition";
    b.editObjLists = {EditObjList{kListCols, "Columns", {EditObj{int32_t(FourCC("pnam")), 0, "Ad Name"},
                                                           EditObj{int32_t(FourCC("Cust")), 1, "Customer"}}}};
    Edition e;
    e.key = 1;
    e.name = "City";
    for (const char* folio : {"A1", "A2", "A3", "A4"}) e.pages.push_back(PageEntry{FolioRecord::Of(folio), 0, {}});
    b.editions = {e};
    // Drops any records a new builder starts with, so the layout holds just the four ads below.
    b.records.clear();
    int32_t id = 1;
    // Ids and pages run together from 1 to 4. Every ad has the same rectangle, 306 - 36 = 270 wide
    // and 756 - 480 = 276 high.
    for (int16_t page = 1; page <= 4; ++page) {
        AdRecord r;
        r.ad = MakeAd(id, "Ad" + std::to_string(id), page, 36, 480, 306, 756);
        b.records.push_back(r);
        ++id;
    }
    return b.Build();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_samples OUTPUT_DIR\n");
        return 64;
    }
    std::string dir = argv[1];
    // The directory is not created here, unlike in the corpus tools.
    return WriteFile(dir + "/display-ads.klv", DisplayAds()) ? 0 : 1;
}
