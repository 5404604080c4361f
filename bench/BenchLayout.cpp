/*
 * Fills a builder with one edition, its pages and one record per ad, and returns the bytes it
 * builds without writing a file. SlotRect gives an ad's place on its own page, and MakeLayout
 * moves it into the coordinates of the spread. The rectangle is stored twice, in the ad and in its
 * placement entry, and the two must agree. Booking details go into a block of bytes at fixed
 * offsets that the builder's custom data references also name, so offsets, references and writes
 * must change together.
 */
#include "bench/BenchLayout.h"

#include <cstdio>
#include <vector>

namespace bench {
namespace {

using namespace klvfix;

constexpr double kPageWidth = 792, kPageHeight = 1512;
constexpr double kTop = 54, kBottom = 36, kInside = 36, kOutside = 36, kGutter = 12;
constexpr int kColumns = 6;
constexpr double kColumnWidth = (kPageWidth - kInside - kOutside - (kColumns - 1) * kGutter) / kColumns;
// The planning system's origin; ads on right-hand pages are given in spread coordinates.
constexpr double kOriginX = 16, kOriginY = 28;
// Byte offsets into an ad's block of 148 bytes. The notes have 48 bytes before the ad number
// starts, and the customer has the last 72. Longer texts would need the later offsets moved.
constexpr int16_t kNotesAt = 0, kAdNumberAt = 48, kCustomerAt = 76, kCustomDataSize = 148;

const char* const kArtwork[] = {"harbor-savings-bank.eps", "lindqvist-motors.pdf", "maple-street-bakery.png",
                                "northside-hardware.eps", "riverbend-dental.png", "blue-heron-travel.eps"};
const char* const kCustomers[] = {"Harbor Savings Bank", "Lindqvist Motors", "Maple Street Bakery",
                                  "Northside Hardware", "Summit Fitness", "Riverbend Dental", "Cedar Grove Realty"};

// Five rows of five ads: one column wide, the last of a row two (5 x 1 + 1 = 6 columns).
void SlotRect(int slot, double& l, double& t, double& r, double& b)
{
    // Results come back through the references. Slot 9 gives l = 524, r = 756, t = 344.4 and b =
    // 616.8.
    const int row = slot / 5, col = slot % 5;
    const double depth = (kPageHeight - kTop - kBottom) / 5;
    l = kInside + col * (kColumnWidth + kGutter);
    r = l + (col == 4 ? 2 * kColumnWidth + kGutter : kColumnWidth);
    t = kTop + row * depth + 6;
    b = t + depth - 12;
}

}  // namespace

Bytes MakeLayout(int ads, const std::string& artworkDir)
{
    Builder b;
    b.version = 87;
    b.issueName = "Generated issue";
    b.customDataRefs = {{"Notes", kCustomText, kNotesAt}, {"Ad Number", kCustomInt32, kAdNumberAt},
                        {"Customer", kCustomText, kCustomerAt}};
    const int pages = (ads + kAdsPerPage - 1) / kAdsPerPage;
    Edition e;
    e.key = 1;
    e.name = "City";
    e.horizontalUnit = kUnitInches;
    e.verticalUnit = kUnitInches;
    e.pageWidth = kPageWidth;
    e.pageHeight = kPageHeight;
    e.gutter = kGutter;
    e.columns = kColumns;
    e.topMargin = kTop;
    e.bottomMargin = kBottom;
    e.leftMargin = kInside;
    e.rightMargin = kOutside;
    for (int p = 1; p <= pages; ++p) e.pages.push_back(PageEntry{FolioRecord::Of("P" + std::to_string(p)), 0, {}});
    b.editions = {e};

    b.records.clear();  // the builder starts with an ad of its own
    b.records.reserve(size_t(ads));
    for (int i = 0; i < ads; ++i) {
        const int page = i / kAdsPerPage + 1;
        AdRecord rec;
        Ad& ad = rec.ad;
        ad.id = i + 1;
        ad.name = kCustomers[i % 7];
        double l, t, r, bottom;
        SlotRect(i % kAdsPerPage, l, t, r, bottom);
        // Odd pages are right-hand ones and lie a page width further over. The first ad, on page
        // 1, has l = 36 and so a left edge of 36 + 792 + 16 = 844, and a top of 60 + 28 = 88. On
        // page 2 the same slot starts at 52.
        const double dx = page % 2 == 1 ? kPageWidth : 0;
        ad.page = int16_t(page);
        ad.left = l + dx + kOriginX;
        ad.top = t + kOriginY;
        ad.right = r + dx + kOriginX;
        ad.bottom = bottom + kOriginY;
        ad.flags |= page % 2 == 1 ? kAdRightPage : kAdLeftPage;
        ad.placement = Placement{};
        // The entry takes top, left, bottom, right, already shifted, so it repeats the ad's own
        // rectangle.
        ad.placement->entries.push_back(PlacementEntry{1, ad.top, ad.left, ad.bottom, ad.right, int16_t(page)});
        ad.sizeFactor = 1.0;
        ad.section = FourCC("NEWS");
        ad.typeKey = FourCC("RETL");
        // Runs through 1, 2 and 3 in turn.
        ad.statusCode = 1 + i % 3;
        ad.comment = "Booked";
        // When the remainder is 5 neither branch runs and the file name keeps its initial value.
        if (i % 6 < 4)
            ad.fileName = artworkDir + "/" + kArtwork[i % 6];
        else if (i % 6 == 4)
            ad.fileName = artworkDir + "/missing-" + std::to_string(i) + ".pdf";
        // Zero-filled first, so the bytes that the three writes leave untouched are the same in
        // each run.
        Bytes data(kCustomDataSize, 0);
        PutShortText(data, kNotesAt, "Booked");
        PutInt32BE(data, kAdNumberAt, 40000 + i);
        PutShortText(data, kCustomerAt, kCustomers[i % 7]);
        ad.customData = data;
        // The reference ad points into rec, so neither may be used after this move.
        b.records.push_back(std::move(rec));
    }
    return b.Build();
}

}  // namespace bench
