/*
 * Reads the export's top-level settings and offers lookups by id or key over them. Name lists,
 * styles and classifications are read independently, so one bad list does not stop the next.
 * Styles must be read before classifications, which are linked to them by pointer. Reading also
 * replaces two process-wide values, the classifications version and the notes style, so the latest
 * export read determines both.
 */
#include "jsonimport/model/LMRPreferences.h"

#include <algorithm>
#include <cstdio>

#include "jsonimport/model/LMRClassification.h"
#include "jsonimport/styles/LMRNotesStyle.h"
#include "jsonimport/styles/LMRObjectStyle.h"

namespace {
int16 gClassificationsVersion = 0;

int32 ClampedPrecision(int32 precision)
{
    // A precision of 20 becomes 15 and -1 becomes 0.
    return std::clamp(precision, int32(0), LMRPreferences::kMaxPrecision);
}

// A pair list: stops at the first element that is not an object with two texts.
void ReadPairs(LMRValue list, const char* firstKey, LMRPreferences::PairList& out)
{
    for (const LMRValue& element : list.Elements()) {
        std::pair<std::string, std::string> pair;
        if (!LMRGuard([&] {
                pair.first = element[firstKey].Text();
                pair.second = element["name"].Text();
            }))
            break;
        // Pairs before the bad element are kept.
        out.push_back(std::move(pair));
    }
}
}  // namespace

int16 LMRPreferences::GetClassificationsVersion() { return gClassificationsVersion; }
void LMRPreferences::SetClassificationsVersion(int16 version) { gClassificationsVersion = version; }

std::string LMRPreferences::FormatNumber(double value, int32 precision)
{
    char buffer[kMaxNumberTextLength + 1];
    // snprintf cuts longer texts to the buffer: 1e300 with two decimals needs 304 characters and
    // keeps the first 255.
    const int n = std::snprintf(buffer, sizeof buffer, "%.*f", int(ClampedPrecision(precision)), value);
    return n < 0 ? std::string() : std::string(buffer);
}

LMRPreferences::LMRPreferences() { BuildNumberFormat(); }

LMRPreferences::LMRPreferences(LMRValue top)
{
    // The order must match PairListKind, because kind indexes both this table and fPairs.
    static const char* const kListKeys[kPairListCount] = {"properties", "sections", "zones",
                                                           "markets",    "products", "types"};
    for (int kind = 0; kind < kPairListCount; ++kind) {
        LMRGuard([&] { ReadPairs(top[kListKeys[kind]], kind == kProperties ? "field" : "id", fPairs[kind]); });
    }
    // Reset first, so that an export without a readable version does not inherit that of an
    // earlier one.
    SetClassificationsVersion(0);
    LMRGuard([&] { SetClassificationsVersion(top["classificationsversion"].Integer16()); });
    LMRGuard([&] {
        for (const LMRValue& element : top["objectstyles"].Elements()) {
            auto style = std::make_unique<LMRObjectStyle>();
            style->ReadFromJson(element);
            fStyles.push_back(std::move(style));
        }
    });
    {
        auto notes = std::make_unique<LMRObjectStyle>();
        LMRGuard([&] { notes->ReadFromJson(top["notesstyle"]); });
        // Set even when the reading failed, so the notes style of an earlier export does not stay
        // in force.
        LMRNotesStyle::Set(std::move(notes));
    }
    LMRGuard([&] {
        for (const LMRValue& element : top["classifications"].Elements()) {
            auto classification = std::make_unique<LMRClassification>(element);
            // The pointer refers to a style owned by fStyles, and is null when no style has the
            // id. Growth of the vector does not move the styles, since it holds them by
            // unique_ptr.
            classification->SetObjectStyle(FindObjectStyle(classification->GetObjectStyleId()));
            fClassifications.push_back(std::move(classification));
        }
    });
    const bool required = LMRGuard([&] {
        fImageFitting = top["imagefitting"].Integer();
        fBleedKind = top["bleedkind"].Integer();
        fBleedAmount = top["bleedamount"].Real();
    });
    // Without the required keys these settings are not read at all and keep their defaults,
    // including precision 2.
    if (required) {
        fValid = true;
        LMRGuard([&] {
            const int32 setting = top["plexasetting"].Integer();
            // Values other than 1 and 2 count as 0.
            fPlexaSetting = setting == 1 || setting == 2 ? setting : 0;
        });
        LMRGuard([&] { fPathNameField = top["pathnamefield"].Text(); });
        LMRGuard([&] { fPrecision = top["precision"].Integer(); });
    }
    // Must follow the reading of fPrecision, from which the format text is built.
    BuildNumberFormat();
}

// Defined here because the unique_ptr members need the complete style and classification types,
// which the header only declares.
LMRPreferences::~LMRPreferences() = default;

void LMRPreferences::BuildNumberFormat()
{
    fNumberFormat = "%." + std::to_string(ClampedPrecision(fPrecision)) + "f";
}

std::string LMRPreferences::FindName(PairListKind kind, const std::string& key) const
{
    for (const auto& pair : fPairs[kind])
        if (pair.first == key) return pair.second;
    // An empty result can also mean a pair whose name is empty.
    return {};
}

LMRObjectStyle* LMRPreferences::FindObjectStyle(const std::string& id) const
{
    for (const auto& style : fStyles)
        if (style->GetValues().id == id) return style.get();
    return nullptr;
}

LMRClassification* LMRPreferences::FindClassification(const std::string& id) const
{
    for (const auto& c : fClassifications)
        if (c->GetId() == id) return c.get();
    return nullptr;
}
