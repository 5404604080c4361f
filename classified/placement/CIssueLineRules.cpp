// Line rules of a classified issue: open two-point paths with the stroke of their record.
#include "classified/importer/CNRCFileImporter.h"
#include "classified/importer/CNRCImportContext.h"
#include "classified/reader/CIssue.h"
#include "classified/records/CRSaveReg.h"
#include "classified/records/CRecord.h"
#include "core/doctools/ImportReportHelper.h"
#include "core/doctools/ITarnDocUtils.h"
#include "core/doctools/CPageRange.h"
#include "core/doctools/Prompts.h"
#include "core/doctools/WDXHelper.h"
#include "core/klvfile/KLVStream.h"
#include "host/app/Session.h"
#include "host/commands/CmdUtils.h"
#include "host/commands/ErrorUtils.h"
#include "host/document/DocUtils.h"

namespace {
// Draws the rules stored in one span of the issue stream. PlaceLineRules reads entry after entry,
// filters by page range and import view, and passes each remaining record to PlaceLineRule. That
// reduces the record's rectangle to a line along its longer side, creates the path and has
// ApplyRuleStroke set weight and type. Host errors are cleared along the way, so one failed rule
// does not stop the rest.
constexpr int32 kRuleCapacity = 80;

}  // namespace

// Codes not listed, such as 5 or 134, give kInvalidClass.
ClassID CIssue::RuleStrokeType(int16 code)
{
    switch (code) {
    case 0: return ClassID(0x5A29);    // solid
    case 1: return ClassID(0x5A2A);    // dashes
    case 2: return ClassID(0x5A38);    // more dashes, smaller spaces
    case 3: return ClassID(0x5A2A);    // dash, dot, dash: drawn as dashes
    case 4: return ClassID(0x5A39);    // dots
    case 128: return ClassID(0xB007);  // double
    case 129: return ClassID(0xB005);  // double, thick bottom
    case 130: return ClassID(0xB006);  // double, thick top
    case 131: return ClassID(0xB008);  // triple, thick middle
    case 132: return ClassID(0xB009);  // triple, thick outsides
    case 133: return ClassID(0xB01A);  // triple
    default: return kInvalidClass;
    }
}

void CIssue::PlaceLineRules(const NRCSpan& span, IPMStream* stream, CRSaveReg& registry)
{
    CNRCImportContext* context = GetCurrentNRCImportContext();
    const CPageRange* range = context ? context->GetPageRange() : nullptr;
    if (!stream || !range) return;
    KLVStream in(stream);
    while (in.Position() < span.end) {
        // A rule that cannot be read counts as unread; when where the next one begins is not
        // known, the rules go on at the next page's.
        const NRCPageSpan pages = PageSpanAt(kNRCKindLineRule, in.Position(), span);
        const NRCPageSpan rule{pages.firstPage, pages.lastPage, in.Position(), pages.end};
        CRecord record(kRuleCapacity);
        record.SetSaveRegistry(&registry);
        const NRCItemRead read =
            SkipNRCItemHead(in, pages.end) ? ReadNRCItemImage(in, stream, record, pages.end) : NRCItemRead::kLost;
        if (read == NRCItemRead::kDamaged) {
            ++fUnreadableItems;
            continue;
        }
        if (read == NRCItemRead::kLost) {
            ItemsLost(kNRCKindLineRule, rule);
            if (pages.end >= span.end || !in.SeekTo(pages.end)) return;
            continue;
        }
        int16 page = 0;
        int32 type = FourChar("shor"), size = 2;
        const int32 err = record.GetField(FourChar("iPag"), type, size, &page, true);
        if (err != kCRecOK || size != 2) {
            PMString message("0x15a300kNoLineRuleErrorStr");
            message.Translate();
            message.AppendNumber(err != kCRecOK ? err : kCRecTypeMismatch);
            message.SetTranslatable(kFalse);
            ShowImportAlert(message, plexa::prompt::kWarningAlert);
            continue;
        }
        const int32 e = int32(page) - fFirstPageNumber + 1;
        if (!range->Contains(e)) continue;
        int32 target = 0;
        const bool mapped = MapIssuePage(e, target);
        if (context->ImportView == 1) {
            uint8 on = 1;
            int32 t = FourChar("bool"), s = 1;
            const bool present = record.GetField(FourChar("piPD"), t, s, &on, false) == kCRecOK && s == 1;
            const bool flag = present ? (on & 1) != 0 : true;
            const int16 status = fComposite.GetStatus(int16(e));
            if (fComposite.GetFileName(int16(e)).IsEmpty() || !present || status == CPageComposite::kNoComposite ||
                (status == CPageComposite::kPlaced && !flag))
                PlaceLineRule(mapped ? target : e, &record);
        } else if (context->ImportView == 0) {
            PlaceLineRule(mapped ? target : e, &record);
        }
    }
}

void CIssue::PlaceLineRule(int32 targetPage, CRecord* record)
{
    Utils<ITarnDocUtils> tk;
    if (!record || !tk || targetPage < 1) return;
    int16 stroke = 0;  // solid without a code
    FetchRecordValue(*record, FourChar("iGEx"), FourChar("shor"), stroke);
    uint8 b[16];
    int32 type = FourChar("frct"), size = 16;
    if (record->GetField(FourChar("pRct"), type, size, b, false) != kCRecOK || size != 16) return;
    const int32 top = klv::GetInt32BE(b), left = klv::GetInt32BE(b + 4), bottom = klv::GetInt32BE(b + 8),
                right = klv::GetInt32BE(b + 12);
    int32 weight = 0;
    // A missing weight or rectangle drops the rule silently; only the stroke type has a default.
    if (!FetchRecordValue(*record, FourChar("pLWh"), FourChar("nPOI"), weight)) return;
    // Turns 16.16 fixed point into points: 98304 becomes 1.5.
    const double k = 1.0 / 65536.0;
    // The rectangle is in its page's coordinates, as the toolkit takes them, on a right page as
    // on a left one.
    PMPoint start, end;
    // Taller than wide gives a vertical line halfway between left and right; a square counts as
    // horizontal. The 64-bit differences cannot overflow.
    if (int64(bottom) - top > int64(right) - left) {
        const double x = (double(left) + right) / 2 * k;
        start = PMPoint(x, top * k);
        end = PMPoint(x, bottom * k);
    } else {
        const int32 middle = int32((int64(top) + bottom) / 2);
        // Lies a quarter of the depth below the top, plus half a point: top 100 and bottom 104
        // give 101.5.
        const double y = (middle * k + top * k) / 2 + 0.5;
        start = PMPoint(left * k, y);
        end = PMPoint(right * k, y);
    }
    UIDRef rule;
    // Pages count from 1 here but from 0 in the toolkit.
    if (tk->CreatePathItem(targetPage - 1, {start, end}, &rule) != 0 || !rule.IsValid()) {
        ErrorUtils::PMSetGlobalErrorCode(kSuccess);
        return;
    }
    ApplyRuleStroke(UIDList(rule), stroke, weight * k);
    WDXItemRecord wdx;
    wdx.mode = 5;
    WDXHelper().Apply(UIDList(rule), wdx);
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}

void CIssue::ApplyRuleStroke(const UIDList& rule, int16 type, double weight)
{
    Utils<IGraphicAttributeUtils> attrs;
    if (!attrs) return;
    InterfacePtr<ICommand> w(attrs->CreateStrokeWeightCommand(rule, weight));
    // The line stays with the host's own weight; a weight the host refuses is left out, with why.
    if (w && CmdUtils::ProcessCommand(w) != kSuccess)
        ImportReportHelper::LeftOut(PMString("the stroke weight of a line rule", PMString::kDontTranslateDuringCall));
    const ClassID strokeType = RuleStrokeType(type);
    InterfacePtr<ICommand> t(attrs->CreateStrokeTypeCommand(rule, strokeType));
    // The stroke style that goes with the rule's type, from the host's stroke-style utility.
    if (t && CmdUtils::ProcessCommand(t) == kSuccess) {
        Utils<ISwatchUtils> styles;
        const UID style = styles ? styles->GetStrokeStyleUID(rule.GetDataBase(), strokeType) : kInvalidUID;
        InterfacePtr<ICommand> s(style.IsValid() ? attrs->CreateStrokeStyleCommand(rule, style, kTrue) : nullptr);
        if (s) CmdUtils::ProcessCommand(s);
    }
    ErrorUtils::PMSetGlobalErrorCode(kSuccess);
}
