// Writes the sample newspaper layout: make_newspaper ARTWORK_DIR OUTPUT.klv
//
// Saturday's issue of a broadsheet daily in two editions, "City" (32 pages) and "Suburbs"
// (24 pages, most of them the City pages with the same ads, some ads zoned to one edition).
// Display ads of many sizes stand on left and right pages, two full-page ads bleed off the
// page, each edition has a double-truck ad across its centre spread, and the ads' artwork
// paths are absolute paths into ARTWORK_DIR: some of those files exist, some do not, and a
// few ads have no artwork yet. Everything is fixed, so the same file is written every time.
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "fixtures/KlvWriter.h"
#include "host/text/CodePage.h"

namespace {

using namespace klvfix;

// Broadsheet page: 11 x 21 in, six columns.
constexpr double kPageWidth = 792, kPageHeight = 1512;
constexpr double kTop = 54, kBottom = 36, kInside = 36, kOutside = 36;
constexpr double kGutter = 12;
constexpr int kColumns = 6;
constexpr double kColumnWidth = (kPageWidth - kInside - kOutside - (kColumns - 1) * kGutter) / kColumns;
constexpr double kInch = 72;

// The planning system's coordinates are offset by (16, 28); ads on right-hand pages are
// given in spread coordinates.
constexpr double kOriginX = 16, kOriginY = 28;

constexpr int32_t kCityKey = 1, kSuburbsKey = 2;

// Custom-data layout of every ad record.
constexpr int16_t kNotesAt = 0, kAdNumberAt = 48, kPickupAt = 52, kPubDateAt = 72, kCustomerAt = 76,
                  kRefnumAt = 124, kRevenueAt = 144, kCustomDataSize = 148;

struct Advertiser {
    const char* name;     // also the ad name
    const char* artwork;  // file in the artwork folder, "" for none yet
    bool artworkExists;
    int16_t colorCode;    // 0 black only, 1 black plus one, 16 process
    const char* comment;
};

// Advertisers in booking order. Ads cycle through them; the artwork files that exist are
// in samples/artwork/.
const Advertiser kAdvertisers[] = {
    {"Harbor Savings Bank", "harbor-savings-bank.eps", true, 16, "Rate table updated weekly"},
    {"Lindqvist Motors", "lindqvist-motors.pdf", true, 16, "Year-end clearance"},
    {"Maple Street Bakery", "maple-street-bakery.png", true, 1, "Holiday order form"},
    {"Northside Hardware", "northside-hardware.eps", true, 0, "Camera-ready"},
    {"Summit Fitness", "summit-fitness.pdf", false, 16, "Art promised Friday"},
    {"Riverbend Dental", "riverbend-dental.png", true, 0, "Same as last week"},
    {"Cedar Grove Realty", "cedar-grove-realty.pdf", false, 0, "New listings to come"},
    {"Blue Heron Travel", "blue-heron-travel.eps", true, 16, "Winter cruises"},
    {"Pinecrest Furniture", "pinecrest-furniture.pdf", true, 1, "Sale ends Sunday"},
    {"Golden Spoon Diner", "", false, 0, "Awaiting copy"},
    {"Oakridge Pharmacy", "oakridge-pharmacy.eps", false, 0, "Proof sent to customer"},
    {"Valley Florist", "valley-florist.png", true, 16, "Poinsettia special"},
    {"Crescent Cinema", "crescent-cinema.eps", true, 0, "Showtimes change daily"},
    {"Brightway Optics", "brightway-optics.pdf", false, 0, "Pickup from 12/12"},
    {"Fairview Garden Center", "fairview-garden-center.png", true, 1, "Customer supplies art"},
    {"Elmwood Insurance", "", false, 0, "Rep to call"},
    {"Metro Tire & Auto", "metro-tire-auto.pdf", true, 0, "Coupon at bottom"},
    {"Silverline Jewelers", "silverline-jewelers.eps", false, 16, "Proof approved 12/17"},
};
constexpr int kAdvertiserCount = int(sizeof kAdvertisers / sizeof kAdvertisers[0]);

// Ads that only run in the Suburbs edition.
const Advertiser kSuburbsAdvertisers[] = {
    {"Westbrook Mall", "westbrook-mall.pdf", true, 16, "Zoned to Suburbs"},
    {"Hilltop Animal Clinic", "hilltop-animal-clinic.png", false, 0, "Zoned to Suburbs"},
    {"Lakeshore Grocers", "lakeshore-grocers.eps", true, 1, "Zoned to Suburbs"},
};

// One ad slot of a page plan: width in columns, depth in inches, first column (0-based from
// the page's left margin) and how far its bottom stands above the bottom margin, in inches.
struct Slot {
    int columns;
    double depth;
    int column;
    double raise;
};

const double kFullDepth = (kPageHeight - kTop - kBottom) / kInch;

// Page plans. Ads pyramid up from the bottom of the page.
const std::vector<Slot> kNoAds = {};
const std::vector<Slot> kFrontStrip = {{6, 2, 0, 0}};
const std::vector<Slot> kPyramid = {{3, 5, 3, 0}, {2, 4, 1, 0}, {3, 3, 3, 5}, {1, 4, 0, 0}};
const std::vector<Slot> kQuarter = {{3, 10.5, 3, 0}, {2, 3, 1, 0}, {1, 3, 0, 0}};
const std::vector<Slot> kHalf = {{6, 10, 0, 0}};
const std::vector<Slot> kStack = {{4, 6, 2, 0}, {2, 3, 0, 0}, {2, 3, 0, 3}, {2, 4, 4, 6}};
const std::vector<Slot> kSmalls = {{1, 3, 5, 0}, {1, 3, 5, 3}, {1, 2, 4, 0}, {2, 2, 2, 0}, {2, 2, 2, 2}};
const std::vector<Slot> kFull = {{6, kFullDepth, 0, 0}};

struct PagePlan {
    std::string folio;
    const std::vector<Slot>* slots;
    bool bleed = false;  // a full-page ad that bleeds off the trim
};

// The City edition, page by page: A news, B sports, C business and classifieds.
std::vector<PagePlan> CityPages()
{
    const std::vector<const std::vector<Slot>*> plans = {
        &kFrontStrip, &kPyramid, &kQuarter, &kStack, &kFull,   &kSmalls, &kHalf,   &kPyramid,  // A1-A8
        &kNoAds,      &kStack,   &kQuarter, &kHalf,                                          // A9-A12
        &kNoAds,      &kPyramid, &kSmalls,  &kNoAds, &kNoAds,  &kQuarter, &kStack, &kFull,   // B1-B8
        &kFrontStrip, &kPyramid, &kHalf,    &kStack, &kSmalls, &kQuarter, &kSmalls, &kStack, // C1-C8
        &kPyramid,    &kHalf,    &kSmalls,  &kFull,                                          // C9-C12
    };
    std::vector<PagePlan> pages;
    for (size_t i = 0; i < plans.size(); ++i) {
        const char* section = i < 12 ? "A" : i < 20 ? "B" : "C";
        const size_t first = i < 12 ? 0 : i < 20 ? 12 : 20;
        pages.push_back({section + std::to_string(i - first + 1), plans[i]});
    }
    pages[4].bleed = true;   // A5, a right-hand page
    pages[31].bleed = true;  // C12, the back page
    return pages;
}

// The Suburbs pages that carry a City page: A1-A8, B1-B6 and C1-C10 (the page numbers keep
// their parity, so every ad stays on a page of the same hand).
std::vector<int> SuburbsFromCity()
{
    std::vector<int> city;
    for (int p = 1; p <= 8; ++p) city.push_back(p);
    for (int p = 13; p <= 18; ++p) city.push_back(p);
    for (int p = 21; p <= 30; ++p) city.push_back(p);
    return city;
}

// Centre spreads of the double-truck ad: City 16-17 (B4-B5), Suburbs 12-13.
constexpr int kCityTruck = 16, kSuburbsTruck = 12;

int64_t MacSeconds(std::chrono::year_month_day day)
{
    using namespace std::chrono;
    constexpr int64_t kMacEpochToUnix = 2082844800;  // 1904-01-01 to 1970-01-01
    return kMacEpochToUnix + duration_cast<seconds>(sys_days(day).time_since_epoch()).count();
}

class Newspaper {
public:
    explicit Newspaper(std::string artworkDir) : artwork_(std::move(artworkDir)) {}

    Bytes Build()
    {
        Builder b;
        b.version = 87;
        b.issueName = "The Daily Courier, Saturday, December 19, 2026";
        b.editObjLists = {
            EditObjList{kListStat, "Status", {EditObj{1, 0, "Booked"}, EditObj{2, 0, "Proof Sent"},
                                               EditObj{3, 0, "Approved"}}},
            EditObjList{kListKlas, "Ad Types", {EditObj{int32_t(FourCC("RETL")), 0, "Retail"},
                                                 EditObj{int32_t(FourCC("NATL")), 0, "National"}}},
        };
        b.customDataRefs = {
            {"Notes", kCustomText, kNotesAt},         {"Ad Number", kCustomInt32, kAdNumberAt},
            {"Pickup", kCustomText, kPickupAt},       {"Pub Date", kCustomDate, kPubDateAt},
            {"Customer", kCustomText, kCustomerAt},   {"Ext Refnum", kCustomText, kRefnumAt},
            {"Revenue", kCustomFloat32, kRevenueAt},
        };

        const std::vector<PagePlan> city = CityPages();
        const std::vector<int> suburbs = SuburbsFromCity();
        std::vector<std::string> cityFolios, suburbsFolios;
        for (const PagePlan& plan : city) cityFolios.push_back(plan.folio);
        for (int p : suburbs) suburbsFolios.push_back(city[size_t(p - 1)].folio);
        b.editions = {MakeEdition(kCityKey, "City", cityFolios), MakeEdition(kSuburbsKey, "Suburbs", suburbsFolios)};

        // Ads of the City pages; those on pages the Suburbs edition carries run there too,
        // except every fifth, which is zoned: the Suburbs edition sells that slot again.
        std::map<int, int> suburbsPage;  // City page -> Suburbs page
        for (size_t s = 0; s < suburbs.size(); ++s) suburbsPage[suburbs[s]] = int(s + 1);
        int zoned = 0;
        for (int p = 1; p <= int(city.size()); ++p) {
            const PagePlan& plan = city[size_t(p - 1)];
            for (const Slot& slot : *plan.slots) {
                const Advertiser& who = NextAdvertiser(slot);
                Runs runs = {{kCityKey, p}};
                auto sp = suburbsPage.find(p);
                const bool inSuburbs = sp != suburbsPage.end();
                const bool zonedOut = inSuburbs && ++counter_ % 5 == 0;
                if (inSuburbs && !zonedOut) runs.push_back({kSuburbsKey, sp->second});
                b.records.push_back(Record(who, slot, plan.bleed, runs));
                if (zonedOut) {
                    const Advertiser& local = kSuburbsAdvertisers[size_t(zoned++ % 3)];
                    b.records.push_back(Record(local, slot, false, {{kSuburbsKey, sp->second}}));
                }
            }
        }
        b.records.push_back(DoubleTruck(kAdvertisers[8], {{kCityKey, kCityTruck}}));  // Pinecrest, City
        b.records.push_back(DoubleTruck(kSuburbsAdvertisers[0], {{kSuburbsKey, kSuburbsTruck}}));  // Westbrook
        return b.Build();
    }

private:
    static Edition MakeEdition(int32_t key, const std::string& name, const std::vector<std::string>& folios)
    {
        Edition e;
        e.key = key;
        e.name = name;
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
        for (const std::string& folio : folios) e.pages.push_back(PageEntry{FolioRecord::Of(folio), 0, {}});
        return e;
    }

    // Small and mid-size ads go round the advertisers (a stride prime to their count visits
    // every one before repeating); full pages go to the big accounts.
    const Advertiser& NextAdvertiser(const Slot& slot)
    {
        static const int kBigAccounts[] = {0, 8, 16};  // the bank, the furniture store, the tyre dealer
        if (slot.columns == kColumns && slot.depth == kFullDepth) return kAdvertisers[kBigAccounts[full_++ % 3]];
        next_ = (next_ + 5) % kAdvertiserCount;
        return kAdvertisers[size_t(next_)];
    }

    // The slot's rectangle on a page, in the page's own coordinates.
    static void SlotRect(const Slot& s, double& l, double& t, double& r, double& b)
    {
        l = kInside + s.column * (kColumnWidth + kGutter);
        r = l + s.columns * kColumnWidth + (s.columns - 1) * kGutter;
        b = kPageHeight - kBottom - s.raise * kInch;
        t = b - s.depth * kInch;
    }

    // An ad of the advertiser in the slot, running on the given (edition, page) pairs.
    using Runs = std::vector<std::pair<int32_t, int>>;  // (edition key, page number)

    AdRecord Record(const Advertiser& who, const Slot& slot, bool bleed, const Runs& runs)
    {
        AdRecord rec;
        Ad& ad = rec.ad;
        ad.id = ++id_;
        ad.name = who.name;
        double l, t, r, b;
        SlotRect(slot, l, t, r, b);
        if (bleed) {  // full-page ads are booked to the trim and bleed beyond it
            l = 0;
            t = 0;
            r = kPageWidth;
            b = kPageHeight;
        }
        Fill(ad, who, slot.columns, slot.depth);
        if (bleed) {
            ad.flags |= kAdBleed;
            ad.metadata.push_back(MetaItem::Bleed(9, 9, 0, 9));  // top, bottom, inside, outside
        }
        ad.placement = Placement{};
        for (const auto& [edition, page] : runs) {
            const double dx = page % 2 == 1 ? kPageWidth : 0;  // right-hand pages: spread coordinates
            ad.placement->entries.push_back(PlacementEntry{edition, t + kOriginY, l + dx + kOriginX, b + kOriginY,
                                                           r + dx + kOriginX, int16_t(page)});
        }
        const int page = runs.front().second;
        const double dx = page % 2 == 1 ? kPageWidth : 0;
        ad.page = int16_t(page);
        ad.left = l + dx + kOriginX;
        ad.top = t + kOriginY;
        ad.right = r + dx + kOriginX;
        ad.bottom = b + kOriginY;
        ad.flags |= page % 2 == 1 ? kAdRightPage : kAdLeftPage;
        return rec;
    }

    // A double-truck ad: the left half on the spread's left page, then the right half; the
    // importer makes one frame across the gutter.
    AdRecord DoubleTruck(const Advertiser& who, const Runs& runs)
    {
        const Slot half = {6, 10, 0, 0};
        AdRecord rec = Record(who, half, false, runs);
        rec.tag = kTagDTRK;
        Runs right;
        for (const auto& [edition, page] : runs) right.push_back({edition, page + 1});
        rec.second = Record(who, half, false, right).ad;
        rec.second.id = rec.ad.id;
        rec.ad.comment = "Double truck across the centre spread";
        return rec;
    }

    void Fill(Ad& ad, const Advertiser& who, int columns, double depth)
    {
        const int32_t number = 40100 + ad.id;
        ad.requestedPage = 0;
        ad.sizeFactor = 1.0;
        ad.section = FourCC("NEWS");
        ad.typeKey = FourCC("RETL");
        ad.statusCode = 1 + ad.id % 3;
        ad.colorCode = who.colorCode;
        ad.comment = who.comment;
        if (*who.artwork) ad.fileName = artwork_ + "/" + who.artwork;
        if (ad.id % 7 == 0) ad.metadata.push_back(MetaItem::Long(kKeyGUAR, 1));  // guaranteed position

        Bytes data(kCustomDataSize, 0);
        PutShortText(data, kNotesAt, who.comment);
        PutInt32BE(data, kAdNumberAt, number);
        PutShortText(data, kPickupAt, ad.id % 4 == 0 ? "Pickup" : "New");
        PutInt32BE(data, kPubDateAt, int32_t(MacSeconds(std::chrono::year_month_day{
                                         std::chrono::year{2026}, std::chrono::December, std::chrono::day{19}})));
        PutShortText(data, kCustomerAt, who.name);
        PutShortText(data, kRefnumAt, "DC-" + std::to_string(number));
        PutFloat32BE(data, kRevenueAt, float(columns * depth * 38.5));  // open rate per column inch
        ad.customData = data;
    }

    std::string artwork_;
    int next_ = 0;
    int full_ = 0;
    int id_ = 0;
    int counter_ = 0;
};

}  // namespace

// The artwork folder as the layout file holds it: in the file's code page and without the
// marks of file-name placeholders, which the importer would expand.
bool LayoutPath(const std::string& utf8, std::string& out)
{
    const std::u16string text = codepage::FromUTF8(utf8);
    out = codepage::ToWindows1252(text);
    if (codepage::FromWindows1252(out) != text) {
        std::fprintf(stderr, "make_newspaper: %s: the layout's code page cannot hold this path\n", utf8.c_str());
        return false;
    }
    if (out.find_first_of("[]") != std::string::npos) {
        std::fprintf(stderr, "make_newspaper: %s: a path with [ or ] would be read as a placeholder\n", utf8.c_str());
        return false;
    }
    return true;
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_newspaper ARTWORK_DIR OUTPUT.klv\n");
        return 64;
    }
    std::string artwork;
    if (!LayoutPath(argv[1], artwork)) return 1;
    if (!WriteFile(argv[2], Newspaper(artwork).Build())) {
        std::fprintf(stderr, "make_newspaper: %s: cannot be written\n", argv[2]);
        return 1;
    }
    return 0;
}
