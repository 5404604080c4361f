#pragma once

// The preferences of an LMR export: name lists, object styles, the notes style,
// classifications, bleed and fitting settings, the text-item setting, the ad-number field and
// the precision of number texts. They stand at the top level of the export, beside the issue.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/base/Types.h"
#include "jsonimport/model/LMRValue.h"

class LMRClassification;
class LMRObjectStyle;

class LMRPreferences {
public:
    using PairList = std::vector<std::pair<std::string, std::string>>;
    enum PairListKind { kProperties, kSections, kZones, kMarkets, kProducts, kTypes, kPairListCount };

    // Decimals of number texts: the default, and the bounds a precision is clamped to.
    static constexpr int32 kDefaultPrecision = 2;
    static constexpr int32 kMaxPrecision = 15;
    // Number texts hold at most this many characters.
    static constexpr size_t kMaxNumberTextLength = 255;

    LMRPreferences();
    explicit LMRPreferences(LMRValue top);
    virtual ~LMRPreferences();
    LMRPreferences(const LMRPreferences&) = delete;
    LMRPreferences& operator=(const LMRPreferences&) = delete;

    // The required keys (imagefitting, bleedkind, bleedamount) were read.
    bool IsValid() const { return fValid; }

    const PairList& GetPairs(PairListKind kind) const { return fPairs[kind]; }
    // The name of the first pair whose first text is key; empty when none.
    std::string FindName(PairListKind kind, const std::string& key) const;

    const std::vector<std::unique_ptr<LMRObjectStyle>>& GetObjectStyles() const { return fStyles; }
    // The first object style with the id, or null.
    LMRObjectStyle* FindObjectStyle(const std::string& id) const;
    const std::vector<std::unique_ptr<LMRClassification>>& GetClassifications() const { return fClassifications; }
    // The first classification with the id, or null.
    LMRClassification* FindClassification(const std::string& id) const;

    int32 GetImageFitting() const { return fImageFitting; }
    int32 GetBleedKind() const { return fBleedKind; }
    double GetBleedAmount() const { return fBleedAmount; }
    // 0 no placeable gets a text item, 1 every one does, 2 only those without a found file.
    int32 GetPlexaSetting() const { return fPlexaSetting; }
    const std::string& GetPathNameField() const { return fPathNameField; }
    // The precision as read (or 2); number texts use it clamped to 0 .. 15.
    int32 GetPrecision() const { return fPrecision; }
    // The printf-style format of number texts ("%.2f" by default).
    const std::string& GetNumberFormat() const { return fNumberFormat; }
    // The number with the preferences' decimals, at most 255 characters.
    std::string FormatNumber(double value) const { return FormatNumber(value, fPrecision); }
    static std::string FormatNumber(double value, int32 precision);

    // The process-wide classifications version (set by every preferences reader).
    static int16 GetClassificationsVersion();
    static void SetClassificationsVersion(int16 version);

private:
    void BuildNumberFormat();

    PairList fPairs[kPairListCount];
    std::vector<std::unique_ptr<LMRObjectStyle>> fStyles;
    std::vector<std::unique_ptr<LMRClassification>> fClassifications;
    int32 fImageFitting = 0;
    int32 fBleedKind = 0;
    double fBleedAmount = 0.0;
    int32 fPlexaSetting = 0;
    std::string fPathNameField;
    int32 fPrecision = kDefaultPrecision;
    std::string fNumberFormat;
    bool fValid = false;
};
