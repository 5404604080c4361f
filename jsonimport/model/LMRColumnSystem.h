#pragma once

// The page geometry of the issue, of a page or of a column model (points), with the names of
// its measurement units.

#include <string>

#include "host/base/Types.h"
#include "jsonimport/model/LMRValue.h"

class LMRColumnSystem {
public:
    LMRColumnSystem() = default;
    // The unit name of a column system that does not give one.
    static constexpr const char* kDefaultUnitName = "picas";

    // The lengths and the column count are required: the first that cannot be read leaves it
    // and the later ones 0 (the unit names picas). A unit name that cannot be read is picas.
    explicit LMRColumnSystem(LMRValue structure);
    virtual ~LMRColumnSystem() = default;

    // Every length and the column count were read.
    bool IsValid() const { return fValid; }
    double GetGutter() const { return fGutter; }
    double GetPageHeight() const { return fPageHeight; }
    double GetPageWidth() const { return fPageWidth; }
    double GetInsideMargin() const { return fInsideMargin; }
    double GetOutsideMargin() const { return fOutsideMargin; }
    double GetTopMargin() const { return fTopMargin; }
    double GetBottomMargin() const { return fBottomMargin; }
    int32 GetColumns() const { return fColumns; }
    const std::string& GetSystemWidth() const { return fSystemWidth; }
    const std::string& GetSystemHeight() const { return fSystemHeight; }

private:
    double fGutter = 0, fPageHeight = 0, fPageWidth = 0, fInsideMargin = 0, fOutsideMargin = 0, fTopMargin = 0,
           fBottomMargin = 0;
    int32 fColumns = 0;
    std::string fSystemWidth = kDefaultUnitName, fSystemHeight = kDefaultUnitName;
    bool fValid = false;
};
