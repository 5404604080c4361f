/*
 * Builds the export as a single JSON object and returns it as text. Page geometry is worked out in
 * points from the constants below, and the same structure block is given to the export, to its
 * issue model and to the pages. An ad appears twice: as a placement in its page, with its
 * rectangle, and as a manifest entry with its booking details and artwork. The two are tied by ids
 * such as "PG2,AD26,1", so both places must build them alike. The page list has to be complete
 * before the ads are placed, since they are added to it by index.
 */
#include "bench/BenchExport.h"

#include <nlohmann/json.hpp>

#include "bench/BenchLayout.h"

namespace bench {
namespace {

using json = nlohmann::json;

constexpr double kPageWidth = 792, kPageHeight = 1512;
constexpr double kTop = 54, kBottom = 36, kInside = 36, kOutside = 36, kGutter = 12;
constexpr int kColumns = 6;
// Six columns and five gutters between the margins: (792 - 72 - 60) / 6 = 110 points.
constexpr double kColumnWidth = (kPageWidth - kInside - kOutside - (kColumns - 1) * kGutter) / kColumns;

const char* const kArtwork[] = {"harbor-savings-bank.eps", "lindqvist-motors.pdf", "maple-street-bakery.png",
                                "northside-hardware.eps", "riverbend-dental.png", "blue-heron-travel.eps"};
const char* const kCustomers[] = {"Harbor Savings Bank", "Lindqvist Motors", "Maple Street Bakery",
                                  "Northside Hardware", "Summit Fitness", "Riverbend Dental", "Cedar Grove Realty"};

json Structure()
{
    return {{"gutter", kGutter},         {"pageheight", kPageHeight}, {"pagewidth", kPageWidth},
            {"insidemargin", kInside},   {"outsidemargin", kOutside}, {"topmargin", kTop},
            {"bottommargin", kBottom},   {"columns", kColumns},       {"systemwidth", "inches"},
            {"systemheight", "inches"}};
}

// Wraps a value with its keyword and type number. The calls here pass 1 with strings and 3 with
// the whole number of columns. The value is taken by copy and moved in.
json Item(const char* keyword, int datatype, json value)
{
    return {{"keyword", keyword}, {"datatype", datatype}, {"value", std::move(value)}};
}

// Five rows of five ads, as in the generated layouts: [[left, top], [width, height]].
json SlotRect(int slot)
{
    // Slot 9 is row 1, column 4: left 36 + 4 x 122 = 524 and width 2 x 110 + 12 = 232, which ends
    // at the right margin, 756. Rows are 284.4 deep, so its top is 54 + 284.4 + 6 = 344.4 and its
    // height 272.4. Twelve points stay free between rows.
    const int row = slot / 5, col = slot % 5;
    const double depth = (kPageHeight - kTop - kBottom) / 5;
    const double l = kInside + col * (kColumnWidth + kGutter);
    const double w = col == 4 ? 2 * kColumnWidth + kGutter : kColumnWidth;
    const double t = kTop + row * depth + 6;
    return json::array({{l, t}, {w, depth - 12}});
}

}  // namespace

std::string MakeExport(int ads, const std::string& artworkDir)
{
    json e;
    e["classificationsversion"] = 0;
    // Written as an explicit empty array, because a default json value would come out as null.
    e["objectstyles"] = json::array();
    e["classifications"] = json::array();
    e["imagefitting"] = 0;
    e["bleedkind"] = 0;
    e["bleedamount"] = 0;
    e["plexasetting"] = 0;
    e["metadata"] = {{"contents", {{"issuedate", Item("issuedate", 1, "Generated issue")}}}};
    e["columnmodelid"] = "CM6";
    e["notesfield"] = "notes";
    e["structure"] = Structure();
    e["issuemodels"] = json::array({{{"id", "CM6"}, {"name", "Six"}, {"structure", Structure()}}});
    const int pages = (ads + kAdsPerPage - 1) / kAdsPerPage;
    // Starts as an array for the same reason: with no ads there are no pages, and the export still
    // holds a list.
    json pageList = json::array();
    for (int p = 1; p <= pages; ++p)
        pageList.push_back({{"id", "PG" + std::to_string(p)},
                            {"sequence", p},
                            {"folio", {{"formatStr", "P%d"}, {"folio", "P" + std::to_string(p)}}},
                            {"columns", Structure()},
                            {"modelid", "CM6"},
                            {"placements", json::array()},
                            {"notes", json::array({{{"timestamp", 1.0}, {"note", "Booked"}, {"datestring", "May 4"}}})},
                            {"open", true},
                            {"locked", false},
                            {"colorkind", 0}});
    json manifest = json::array();
    // Page numbers and ad ids count from one, the loop from zero: i = 25 is the first ad of page
    // 2, with the id "AD26".
    for (int i = 0; i < ads; ++i) {
        const int page = i / kAdsPerPage + 1;
        const std::string id = "AD" + std::to_string(i + 1);
        const json rect = SlotRect(i % kAdsPerPage);
        // The index is the page number less one. It is in range because the page count was rounded
        // up to take the last ad.
        pageList[size_t(page - 1)]["placements"].push_back(
            {{"id", "PG" + std::to_string(page) + "," + id + ",1"}, {"pageid", "PG" + std::to_string(page)},
             {"placeid", id}, {"sequence", i + 1}, {"location", rect}, {"imagerect", rect}, {"bleedrect", rect},
             {"locked", false}, {"selected", false}, {"columns", 1.0}, {"classificationid", "none"},
             {"subclassid", "none"}, {"issubheader", false}, {"displayname", kCustomers[i % 7]},
             {"placementkind", 0}, {"editorialcolumns", kColumns}, {"gutter", kGutter}, {"matchpage", false},
             {"editcolwidth", kColumnWidth}});
        // Stays empty for one ad in six, which then has no path key rather than an empty one.
        std::string file;
        if (i % 6 < 4)
            file = artworkDir + "/" + kArtwork[i % 6];
        else if (i % 6 == 4)
            file = artworkDir + "/missing-" + std::to_string(i) + ".pdf";
        json location = {{"contentkind", 0}};
        if (!file.empty()) location["resolvedFilePath"] = file;
        // The ad number is exported as text, counting from "40000". Customers repeat every seven
        // ads and artwork every six, so the same pairing comes back after 42 ads.
        manifest.push_back({{"id", id},
                            {"location", location},
                            {"contents",
                             {{"name", Item("name", 1, kCustomers[i % 7])},
                              {"adnumber", Item("adnumber", 1, std::to_string(40000 + i))},
                              {"customer", Item("customer", 1, kCustomers[i % 7])},
                              {"columns", Item("columns", 3, 1)},
                              {"notes", Item("notes", 1, "Booked")}}},
                            {"placements", json::array({"PG" + std::to_string(page) + "," + id + ",1"})},
                            {"depthstr", ""},
                            {"widthstr", ""}});
    }
    // Moved only now, since the loop above still adds placements to the list.
    e["pages"] = std::move(pageList);
    e["manifest"] = std::move(manifest);
    // Without arguments dump writes compact JSON with no line breaks.
    return e.dump();
}

}  // namespace bench
