// Writes the sample classified issue: make_classifieds ARTWORK_DIR OUTPUT.nrc
//
// Tuesday's classified section of the broadsheet daily, four pages "D1" to "D4": section
// headers, liners whose text is a slice of the shared text file OUTPUT.txt (written beside
// the issue) or tagged text of their own, display ads with artwork from ARTWORK_DIR, with a
// file that is missing and with none yet, fillers, column and section rules of several
// weights, a liner split over pages 2 and 3, and page D4 as one composite file that already
// shows its display ads. Paths are absolute, so the files are found wherever the clone is.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures/NrcWriter.h"

using namespace nrcfix;

namespace {

// Collects the shared text in memory and tells each liner where its part lies. The bytes are
// written to the text file unchanged at the end of main, so the offsets hold there too.
struct Text {
    std::string all;
    // Appends a liner's text; its offset and size in the file.
    std::pair<int32_t, int32_t> Add(const std::string& t)
    {
        // The offset is taken before the text is added: with 120 bytes held, a text of 80 bytes
        // gives 120 and 80. Nothing is put between two texts, so the size alone marks where a
        // slice ends.
        const auto at = int32_t(all.size());
        all += t;
        return {at, int32_t(t.size())};
    }
};

// Gives 16.16 fixed point, so 79.5 becomes 5210112. What is left below 1/65536 is cut off, and
// values have to stay below 32768 to fit.
int32_t Fix(double v) { return int32_t(v * 65536); }

// The last ID given out. Base raises it before use, so the first item gets 19001, and right after
// a call to Base it holds that item's ID, which Display and the split liner rely on.
int32_t gID = 19000;

// The arguments run left, top, right, bottom, but the rectangle field takes top, left, bottom,
// right, so the order is changed here once for all callers.
Item Base(int page, const std::string& name, double left, double top, double right, double bottom)
{
    Item it;
    it.page = page;
    it.record.fields = {Field::Text(FourCC("pnam"), name), Field::Short(FourCC("iPag"), int16_t(page)),
                        Field::Rect(FourCC("pRct"), Fix(top), Fix(left), Fix(bottom), Fix(right)),
                        Field::Long(FourCC("ID  "), ++gID)};
    return it;
}

Item Display(int page, const std::string& name, double l, double t, double r, double b, const std::string& file,
             const std::string& customer, bool inComposite = true)
{
    Item it = Base(page, name, l, t, r, b);
    // An ad whose artwork has not come yet gets no file field at all, rather than an empty one.
    if (!file.empty()) it.record.fields.push_back(Field::Text(FourCC("iFln"), file));
    it.record.fields.push_back(Field::Text(FourCC("pCF4"), customer));
    // The counter still holds the ID that Base gave this ad, so the ad with ID 19014 gets the text
    // D-19014. Another Base call in between would break that.
    it.record.fields.push_back(Field::Text(FourCC("pCF1"), "D-" + std::to_string(gID)));
    // Whether a composite of the page shows the ad already.
    it.record.fields.push_back(Field::Bool(FourCC("piPD"), inComposite));
    return it;
}

// Stores the place of the text and not the text itself: the file's path, then the offset and the
// size as Text::Add answered them.
Item Slice(int page, const std::string& name, double l, double t, double r, double b, const std::string& textFile,
           std::pair<int32_t, int32_t> slice)
{
    Item it = Base(page, name, l, t, r, b);
    it.record.fields.push_back(Field::Text(FourCC("iFln"), textFile));
    it.record.fields.push_back(Field::Long(FourCC("pPSO"), slice.first));
    it.record.fields.push_back(Field::Long(FourCC("pPSS"), slice.second));
    it.record.fields.push_back(Field::Short(FourCC("iGEx"), -2));
    return it;
}

// Carries its tagged text in the record, so it depends on no file and needs no offset or size.
Item Inline(int page, const std::string& name, double l, double t, double r, double b, const std::string& tagged)
{
    Item it = Base(page, name, l, t, r, b);
    it.record.fields.push_back(Field::Text(FourCC("pPSd"), tagged));
    it.record.fields.push_back(Field::Short(FourCC("iGEx"), -2));
    return it;
}

// Built without Base, since a rule has no name and no ID here; it therefore does not use up a
// number of the counter.
Item Rule(int page, double l, double t, double r, double b, int16_t stroke, double weight)
{
    Item it;
    it.page = page;
    it.record.fields = {Field::Short(FourCC("iPag"), int16_t(page)),
                        Field::Rect(FourCC("pRct"), Fix(t), Fix(l), Fix(b), Fix(r)),
                        Field::Short(FourCC("iGEx"), stroke), Field::Points(FourCC("pLWh"), weight)};
    return it;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_classifieds ARTWORK_DIR OUTPUT.nrc\n");
        return 64;
    }
    namespace fs = std::filesystem;
    // Normalizing takes out parts such as ".." by the text of the path alone, without looking at
    // the disk.
    const std::string art = fs::absolute(argv[1]).lexically_normal().string();
    const fs::path out = fs::absolute(argv[2]);
    const std::string textFile = fs::path(out).replace_extension(".txt").string();

    // Page: 8 columns of 79.5 pt with 12 pt gutters on an 11 x 21 in broadsheet page.
    const double col = 79.5, gut = 12, left = 36, top = 54;
    // The left edge of a column counted from 0, so x(1) is 127.5. The right edge of the column
    // before it is x(c) - gut: x(2) - gut is 207, and x(8) - gut is 756, where the right margin
    // begins.
    auto x = [&](int c) { return left + c * (col + gut); };

    Text text;
    // Each call adds to the end, so the order of these calls fixes the offsets. Within a text, \r
    // ends a paragraph and the tag after it names the style of the next.
    const auto tutor = text.Add("<ParaStyle:Liner Head>MATHS TUTOR\r<ParaStyle:Liner>Patient help for GCSE and A level. "
                                "Evenings and weekends. Call 555 0142.");
    const auto nanny = text.Add("<ParaStyle:Liner Head>NANNY WANTED\r<ParaStyle:Liner>Two children, school runs, "
                                "own car essential. Ref. required. Box 2231.");
    const auto chef = text.Add("<ParaStyle:Liner Head>CHEF DE PARTIE\r<ParaStyle:Liner>Busy harbour restaurant seeks "
                               "experienced chef. Split shifts, good pay. Apply in person.");
    const auto bike = text.Add("<ParaStyle:Liner Head>RACING BIKE\r<ParaStyle:Liner>Carbon frame, 56 cm, 22 gears, "
                               "ridden twice. 650 or near offer.");
    const auto split = text.Add("<ParaStyle:Liner Head>ESTATE CLEARANCE\r<ParaStyle:Liner>Whole house: oak dining "
                                "table and eight chairs, two wardrobes, a piano, garden tools, books by the crate, "
                                "china, linen and a 1968 motor scooter in working order. Viewing Saturday from 9.");

    File f;
    f.issue = IssueRecord(4);
    // This assignment replaces the whole field list of the record, so anything the issue needs has
    // to be listed here.
    f.issue.fields = {Field::Short(FourCC("ppCt"), 4),           Field::Enum(FourCC("pHRl"), FourCC("tINC")),
                      Field::Enum(FourCC("pVRl"), FourCC("tINC")), Field::Points(FourCC("pWth"), 792),
                      Field::Points(FourCC("pDth"), 1512),         Field::Points(FourCC("pGut"), gut),
                      Field::Short(FourCC("pCol"), 8),             Field::Short(FourCC("pRow"), 100),
                      Field::Points(FourCC("pTpM"), top),          Field::Points(FourCC("pLtM"), left),
                      Field::Points(FourCC("pRtM"), 36),           Field::Points(FourCC("pBtM"), 54),
                      Field::Short(FourCC("piFP"), 1),             Field::Bool(FourCC("is38"), true)};

    Chunk pages = Chunk::Of(kPag);
    // Page 4 alone names a composite file; the other pages pass an empty path.
    for (int16_t p = 1; p <= 4; ++p)
        pages.pages.push_back(Page(p, "D", std::to_string(p), "", p == 4 ? art + "/westbrook-mall.pdf" : ""));
    Chunk fields = Chunk::Of(kFiA);
    fields.arrays.push_back(DescriptorArray::Of(kDAd, {Descriptor::Of("Section", FourCC("pCF3"), 1)}));

    Chunk headers = Chunk::Of(kHdr);
    // A header spans two columns, from 36 to 207, and is 30 pt high from the top margin, so it
    // ends at 84, above the page's cross rule at 88.
    headers.items = {Inline(1, "Situations Vacant", x(0), top, x(2) - gut, top + 30,
                            "<ParaStyle:Section Head>SITUATIONS VACANT"),
                     Inline(2, "For Sale", x(0), top, x(2) - gut, top + 30, "<ParaStyle:Section Head>FOR SALE"),
                     Inline(3, "Notices", x(0), top, x(2) - gut, top + 30, "<ParaStyle:Section Head>NOTICES")};

    Chunk liners = Chunk::Of(kLAd);
    // Both parts of the split liner are made ahead of the list, because they need extra fields and
    // the second part needs the ID of the first.
    Item head = Slice(2, "Estate clearance", x(1), 400, x(2) - gut, 520, textFile, split);
    // The list's one entry has four bytes and holds 1, the same number that the second part
    // carries in its pSg# field.
    head.record.fields.push_back(Field::List(FourCC("pSg@"), 4, {Bytes{0, 0, 0, 1}}));
    // Has to be read before Base runs for the second part, which would raise the counter. Three
    // headers came before, so the value is 19004.
    const int32_t story = gID;
    Item tail = Base(3, "Estate clearance (cont.)", x(0), 100, x(1) - gut, 220);
    // Base does not set this field, so the second part gets the value that Slice and Inline give
    // their items.
    tail.record.fields.push_back(Field::Short(FourCC("iGEx"), -2));
    tail.record.fields.push_back(Field::Long(FourCC("pSg#"), 1));
    // The ID takes the lower 24 bits and a 3 goes in the top byte: 19004 becomes 50350652. An ID
    // of 16777216 or more would run into the top byte.
    tail.record.fields.push_back(Field::Long(FourCC("pSId"), story | (3 << 24)));
    liners.items = {Slice(1, "Maths tutor", x(0), 100, x(1) - gut, 180, textFile, tutor),
                    Slice(1, "Nanny wanted", x(0), 190, x(1) - gut, 270, textFile, nanny),
                    Slice(1, "Chef de partie", x(1), 100, x(2) - gut, 190, textFile, chef),
                    Inline(1, "Bar staff", x(1), 200, x(2) - gut, 260,
                           "<ParaStyle:Liner Head>BAR STAFF\r<ParaStyle:Liner>Friday and Saturday nights. "
                           "The Anchor, Quay Street."),
                    Slice(2, "Racing bike", x(0), 100, x(1) - gut, 180, textFile, bike),
                    Inline(2, "Sofa", x(0), 190, x(1) - gut, 250,
                           "<ASCII-MAC>\r\n<ParaStyle:Liner Head>THREE-SEAT SOFA\r\n<ParaStyle:Liner>Green velvet, "
                           "as new. Buyer collects."),
                    head,
                    tail,
                    Inline(3, "Lost cat", x(1), 100, x(2) - gut, 170,
                           "<ParaStyle:Liner Head>LOST\r<ParaStyle:Liner>Grey tabby, answers to Moss. Reward."),
                    Inline(4, "Found keys", x(0), 100, x(1) - gut, 160,
                           "<ParaStyle:Liner Head>FOUND\r<ParaStyle:Liner>Keys on a red fob, Mill Lane.")};

    Chunk display = Chunk::Of(kDAd);
    // Late notice passes false because the composite of page 4 does not show it, unlike the
    // Westbrook Mall ad on the same page. The ads with an empty path are those still waiting for
    // artwork.
    display.items = {
        Display(1, "Valley Florist", x(2), 100, x(5) - gut, 400, art + "/valley-florist.png", "Valley Florist Ltd"),
        Display(1, "Harbor Savings Bank", x(5), 100, x(8) - gut, 500, art + "/no-such-artwork.eps",
                "Harbor Savings Bank"),
        Display(2, "Lindqvist Motors", x(2), 100, x(8) - gut, 700, art + "/lindqvist-motors.pdf", "Lindqvist Motors"),
        Display(3, "Job fair", x(2), 100, x(5) - gut, 350, "", "County Council"),
        Display(3, "Riverbend Dental", x(5), 100, x(8) - gut, 350, art + "/riverbend-dental.png", "Riverbend Dental"),
        Display(4, "Westbrook Mall", x(2), 100, x(8) - gut, 1000, art + "/westbrook-mall.pdf", "Westbrook Mall"),
        Display(4, "Late notice", x(2), 1100, x(5) - gut, 1300, "", "Town Hall", false)};

    Chunk fillers = Chunk::Of(kFlr);
    // Fillers come from Base alone, with neither text nor a file. They start at 1300, just under
    // the rule that page 2 gets at 1290.
    fillers.items = {Base(2, "Advertise here", x(0), 1300, x(2) - gut, 1450),
                     Base(3, "Subscribe", x(0), 1300, x(2) - gut, 1450)};

    Chunk rules = Chunk::Of(kLnR);
    // Page 4 gets no rules, as a single composite file stands for that page.
    for (int p = 1; p <= 3; ++p) {
        // The rule stands in the middle of the first gutter: 127.5 less 6 is 121.5, and a quarter
        // point to each side gives a box as wide as the 0.5 pt weight.
        rules.items.push_back(Rule(p, x(1) - gut / 2 - 0.25, 100, x(1) - gut / 2 + 0.25, 1450, 0, 0.5));
        // The box from 88 to 90 is as high as the 2 pt weight, and each page takes another stroke
        // value, so that several kinds occur in the issue.
        rules.items.push_back(Rule(p, x(0), top + 34, x(8) - gut, top + 36, p == 1 ? 128 : p == 2 ? 1 : 4, 2));
        if (p == 2) rules.items.push_back(Rule(2, x(0), 1290, x(2) - gut, 1291, 131, 4));
    }

    // The list copies the chunks, so they have to be complete by now; a later change to one of
    // them would not reach the file.
    f.chunks = {pages, fields, headers, liners, display, fillers, rules};
    // Binary mode keeps the bytes as they are, which the offsets and sizes in the slices depend
    // on.
    std::ofstream t(textFile, std::ios::binary | std::ios::trunc);
    t << text.all;
    // Closing here writes out what is still buffered and records a failure in the stream, which
    // the last return reads.
    t.close();
    try {
        klvfix::WriteFile(out.string(), f.Build());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_classifieds: %s\n", e.what());
        return 1;
    }
    // A text file that could not be written gives 1 even though the issue itself was saved, since
    // its slices would point at missing text.
    return t ? 0 : 1;
}
