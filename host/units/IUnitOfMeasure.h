#pragma once

#include "host/objmodel/HostIDs.h"
#include "host/objmodel/IPMUnknown.h"
#include "host/text/PMString.h"

// One measurement unit of the host. Its providers are the classes kPointsBoss to
// kCicerosBoss, listed by the service registry under kMeasurementUnitService.
//
// Text style (deterministic, no locale): values are rounded to three decimals and
// written without trailing zeros, with '.' as the decimal point.
//   points       "12 pt"      "12.5 pt"
//   picas        "1p0"        "1p6"   "0p4.5"   "-2p3"   (picas, 'p', the rest in points)
//   inches       "0.5 in"
//   millimetres  "12.7 mm"
//   centimetres  "1.27 cm"
//   ciceros      "1c0"        "0c6"            (ciceros, 'c', the rest in twelfths of a cicero)
// Magnitudes are bounded to 10^12 (of the unit, or of its twelfths for picas and ciceros).
// Factors to points: pica 12, inch 72, millimetre 72/25.4, centimetre 72/2.54 and
// cicero 12.903874015748032 (the factor the layout files' metadata use for ciceros).
class IUnitOfMeasure : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = host::IID_IUNITOFMEASURE;

    // The unit's class (the class of the provider that carries this interface).
    virtual ClassID GetUnitClass() const = 0;
    // Points in one unit.
    virtual PMReal GetPointsPerUnit() const = 0;
    virtual PMReal PointsToUnits(PMReal points) const = 0;
    virtual PMReal UnitsToPoints(PMReal units) const = 0;
    // Writes a value given in this unit (not in points) as text in the style above.
    virtual void FormatValue(PMReal units, PMString& out) const = 0;
};
