// Generated classified issues for the benchmarks, and their reading through the classified
// reader.
#include <fstream>
#include <vector>

#include "bench/BenchLayout.h"
#include "classified/importer/CNRCImportContext.h"
#include "classified/importer/CNRCImportContextScope.h"
#include "classified/reader/CIssue.h"
#include "classified/records/CRecord.h"
#include "fixtures/NrcWriter.h"
#include "host/files/IPMStream.h"

namespace bench {

using namespace nrcfix;
using nrcfix::FourCC;

namespace {

// Lengths are in points. The eight page columns fill the width between the margins exactly: 8 x
// 79.5 + 7 x 12 = 720 = 792 - 2 x 36. A change to one of these figures needs a matching change to
// the others.
constexpr double kWidth = 792, kDepth = 1512, kLeft = 36, kTop = 54, kGutter = 12, kColumn = 79.5;

const char* const kArtwork[] = {"valley-florist.png", "lindqvist-motors.pdf", "riverbend-dental.png",
                                "crescent-cinema.eps"};
// Two paragraphs per liner, split by a carriage return, each opening with its style tag. The
// strings carry no separator at their ends, so in the shared text file only offset and length tell
// them apart.
const char* const kLiners[] = {
    "<ParaStyle:Liner Head>MATHS TUTOR\r<ParaStyle:Liner>Patient help for GCSE and A level. Call 555 0142.",
    "<ParaStyle:Liner Head>NANNY WANTED\r<ParaStyle:Liner>Two children, school runs, own car essential.",
    "<ParaStyle:Liner Head>CHEF DE PARTIE\r<ParaStyle:Liner>Busy harbour restaurant seeks an experienced chef.",
    "<ParaStyle:Liner Head>RACING BIKE\r<ParaStyle:Liner>Carbon frame, 56 cm, 22 gears. 650 or near offer.",
    "<ParaStyle:Liner Head>LOST\r<ParaStyle:Liner>Grey tabby, answers to Moss. Reward."};

// Converts to 16.16 fixed point, so 1.5 becomes 98304. The cast drops what is left of the
// fraction, and the value has to stay below 32768 to fit an int32_t.
int32_t Fix(double v) { return int32_t(v * 65536); }

// Five rows of five items over the eight columns: liners, display ads, fillers by slot.
Item At(int page, int slot, int32_t id, const std::string& name)
{
    // The items lie on five equal slots of 144 by 280.8 points, not on the eight columns. Slot 7
    // is row 1, column 2: l = 36 + 288 = 324 and t = 54 + 280.8 = 334.8. Its box then runs from
    // 340.8 to 609.6 down and from 324 to 456 across, as six points come off above and below and a
    // gutter off the right.
    const int row = slot / 5, col = slot % 5;
    const double w = (kWidth - 2 * kLeft) / 5, d = (kDepth - kTop - 54) / 5;
    const double l = kLeft + col * w, t = kTop + row * d;
    Item it;
    it.page = page;
    // The rectangle goes in as top, left, bottom, right.
    it.record.fields = {Field::Text(FourCC("pnam"), name), Field::Short(FourCC("iPag"), int16_t(page)),
                        Field::Rect(FourCC("pRct"), Fix(t + 6), Fix(l), Fix(t + d - 6), Fix(l + w - kGutter)),
                        Field::Long(FourCC("ID  "), id), Field::Text(FourCC("pCF1"), "C-" + std::to_string(id))};
    return it;
}

}  // namespace

bool WriteClassifiedLayout(int ads, const std::string& artworkDir, const std::string& path)
{
    const std::string textPath = path + ".txt";
    std::string text;
    std::vector<std::pair<int32_t, int32_t>> slices;
    // The offset is taken before the liner is appended, so it is the byte where that liner starts.
    // The first slice starts at 0 and the second at the length of the first liner.
    for (const char* liner : kLiners) {
        slices.emplace_back(int32_t(text.size()), int32_t(std::string(liner).size()));
        text += liner;
    }
    // Rounds up, so that a part-filled last page counts: 26 items give (26 + 24) / 25 = 2 pages.
    const int pages = (ads + kAdsPerPage - 1) / kAdsPerPage;
    File f;
    f.issue = IssueRecord(int16_t(pages));
    f.issue.fields = {Field::Short(FourCC("ppCt"), int16_t(pages)), Field::Enum(FourCC("pHRl"), FourCC("tINC")),
                      Field::Enum(FourCC("pVRl"), FourCC("tINC")),   Field::Points(FourCC("pWth"), kWidth),
                      Field::Points(FourCC("pDth"), kDepth),         Field::Points(FourCC("pGut"), kGutter),
                      Field::Short(FourCC("pCol"), 8),               Field::Short(FourCC("pRow"), 100),
                      Field::Points(FourCC("pTpM"), kTop),           Field::Points(FourCC("pLtM"), kLeft),
                      Field::Points(FourCC("pRtM"), kLeft),          Field::Points(FourCC("pBtM"), 54),
                      Field::Short(FourCC("piFP"), 1),               Field::Bool(FourCC("is38"), true)};
    // Items are sorted into one chunk per kind as they are made, and the order of the kinds in the
    // file is settled at the end, when the chunks are listed.
    Chunk names = Chunk::Of(kPag), headers = Chunk::Of(kHdr), liners = Chunk::Of(kLAd), display = Chunk::Of(kDAd),
          fillers = Chunk::Of(kFlr), rules = Chunk::Of(kLnR);
    // Per page: a section head, fourteen liners (every other one a slice of the shared text
    // file), seven display ads (four in six with their artwork, one a missing file, one none)
    // and three fillers; two rules.
    for (int i = 0; i < ads; ++i) {
        const int page = i / kAdsPerPage + 1, slot = i % kAdsPerPage;
        if (slot == 0) names.pages.push_back(Page(int16_t(page), "C", std::to_string(page)));
        // The id runs on from 30000 over the whole issue, so item 0 is 30000 with the text
        // "C-30000" and no two items share an id.
        Item it = At(page, slot, 30000 + i, "Item " + std::to_string(i));
        if (slot == 0) {
            const std::string head = "<ParaStyle:Section Head>SECTION " + std::to_string(page);
            it.record.fields.push_back(Field::Text(FourCC("pPSd"), head));
            it.record.fields.push_back(Field::Short(FourCC("iGEx"), -2));
            headers.items.push_back(std::move(it));
        } else if (slot < 15) {
            // Odd slots 1 to 13 refer to the shared file, even slots 2 to 14 hold their text in
            // the record, so a page has seven of each kind.
            if (slot % 2 == 1) {
                // Both branches choose by item number modulo five. As 25 is a multiple of five, a
                // slot has the same liner on each page.
                const auto& s = slices[size_t(i) % slices.size()];
                it.record.fields.push_back(Field::Text(FourCC("iFln"), textPath));
                // Start and length count bytes of the text file, as gathered above.
                it.record.fields.push_back(Field::Long(FourCC("pPSO"), s.first));
                it.record.fields.push_back(Field::Long(FourCC("pPSS"), s.second));
            } else {
                it.record.fields.push_back(Field::Text(FourCC("pPSd"), kLiners[size_t(i) % std::size(kLiners)]));
            }
            it.record.fields.push_back(Field::Short(FourCC("iGEx"), -2));
            liners.items.push_back(std::move(it));
        } else if (slot < 22) {
            // The remainder by six decides what artwork there is: item 15 leaves 3 and names a
            // file, item 16 leaves 4 and names a missing one, item 17 leaves 5 and gets no file
            // field at all.
            if (i % 6 < 4)
                it.record.fields.push_back(Field::Text(FourCC("iFln"), artworkDir + "/" + kArtwork[i % 4]));
            else if (i % 6 == 4)
                it.record.fields.push_back(
                    Field::Text(FourCC("iFln"), artworkDir + "/missing-" + std::to_string(i) + ".pdf"));
            it.record.fields.push_back(Field::Text(FourCC("pCF4"), "Customer " + std::to_string(i % 97)));
            display.items.push_back(std::move(it));
        } else {
            fillers.items.push_back(std::move(it));
        }
        // Rules are made along with a page's first item, so a last page that is only part full
        // still gets both.
        if (slot == 0) {
            // The middle of the gutter between the second and third columns: 36 + 2 x 91.5 - 6 =
            // 213. The gutter itself runs from 207 to 219.
            const double x = kLeft + 2 * (kColumn + kGutter) - kGutter / 2;
            // These tuples are ordered left, top, right, bottom, then stroke, unlike the Rect
            // field below, which takes the top first.
            const std::tuple<double, double, double, double, int16_t> pageRules[] = {
                {x - 0.25, 100.0, x + 0.25, 1450.0, 0}, {kLeft, kTop + 34, kWidth - kLeft, kTop + 36, 128}};
            for (const auto& [l, t, r, b, stroke] : pageRules) {
                Item rule;
                rule.page = page;
                rule.record.fields = {Field::Short(FourCC("iPag"), int16_t(page)),
                                      Field::Rect(FourCC("pRct"), Fix(t), Fix(l), Fix(b), Fix(r)),
                                      Field::Short(FourCC("iGEx"), stroke), Field::Points(FourCC("pLWh"), 1)};
                rules.items.push_back(std::move(rule));
            }
        }
    }
    f.chunks = {names, headers, liners, display, fillers, rules};
    // Binary mode leaves the bytes as they are, so the slice offsets stay right on any platform.
    std::ofstream t(textPath, std::ios::binary | std::ios::trunc);
    t << text;
    t.close();
    // The stream is tested after its close, so a failed open, write or flush shows here, and the
    // issue is then not written at all.
    return t && klvfix::WriteFile(path, f.Build());
}

bool ReadWholeClassifiedFile(IPMStream* stream)
{
    if (!stream) return false;
    // Set before Open, because the header, the index and the items all come through this same
    // stream.
    stream->SetSwapping(kTrue);
    CNRCImportContext context;
    // Declared after the context, so that the scope ends before the context it refers to is
    // destroyed.
    CNRCImportContextScope scope(context);
    CIssue issue;
    context.SetIssue(&issue);
    if (issue.Open(stream, PMString("bench.nrc")) != 0) return false;
    NRCSpan spans[kNRCKindCount];
    if (issue.ReadPageIndex(stream, spans) != 0) return false;
    // One registry serves the records of all the lists. It is filled once, before the first item
    // is read.
    CRSaveReg registry;
    RegisterSkippedLists(registry);
    for (const NRCSpan& span : spans) {
        // An absolute seek, so that where one list starts does not depend on where the reading of
        // the previous one stopped. A span whose start equals its end yields no items.
        stream->Seek(span.start, kSeekFromStart);
        // Each item: int32, int32 N, N bytes, its record.
        while (stream->GetPosition() < span.end) {
            int32 skipped = 0, n = 0;
            stream->XferInt32(skipped);
            stream->XferInt32(n);
            // Checked before the seek: a negative length would move the stream back, and one
            // beyond the remaining bytes would leave it. Zero is allowed.
            if (n < 0 || n > stream->Remaining()) return false;
            stream->Seek(n, kSeekFromCurrent);
            // A new record for each item, so nothing read for one item carries over to the next.
            CRecord item(80);
            item.SetSaveRegistry(&registry);
            if (item.ReadFromStream(stream) != kCRecOK) return false;
        }
    }
    context.SetIssue(nullptr);
    return true;
}

}  // namespace bench
