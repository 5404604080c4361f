#pragma once

// The metadata of the issue and of a placeable: an ordered list of items (keyword, datatype,
// value text, number).

#include <string>
#include <vector>

#include "host/base/Types.h"
#include "jsonimport/model/LMRValue.h"

class LMRPreferences;

struct LMRMetadataItem {
    std::string keyword;
    int32 datatype = 0;
    std::string text;
    double number = 0.0;  // set for the number datatypes only
};

class LMRMetadata {
public:
    LMRMetadata() = default;
    // Reads the items of contents; an element that cannot be read is skipped. Numbers are
    // written with the preferences' number format (precision 2 without preferences).
    LMRMetadata(LMRValue contents, const LMRPreferences* prefs);
    virtual ~LMRMetadata() = default;

    bool IsValid() const { return true; }
    const std::vector<LMRMetadataItem>& GetItems() const { return fItems; }
    // The first item whose keyword equals keyword byte for byte.
    const LMRMetadataItem* Find(const std::string& keyword) const;
    // Its number, else fallback.
    double GetNumber(const std::string& keyword, double fallback) const;
    // Its value text, else empty.
    std::string GetText(const std::string& keyword) const;

    // The datatypes whose value is a real number.
    static bool IsNumberType(int32 datatype);

private:
    std::vector<LMRMetadataItem> fItems;
};
