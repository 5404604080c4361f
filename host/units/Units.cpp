/*
 * Formats measurement values and converts them to and from points for six units, all driven by one
 * constant table. A class template takes a table row index, so its objects hold no unit data and
 * look up their row on each call. Start-up registration creates one implementation and one
 * provider class per row, listed under the measurement unit service. Formatting goes through
 * integer thousandths, which settles rounding before the text is split or written.
 */
#include <cmath>

#include "host/objmodel/ObjectModel.h"
#include "host/sdk/ImplementationRegistration.h"
#include "host/units/IUnitOfMeasure.h"

namespace {

enum class Style { kSuffix, kCompound };

struct UnitDef {
    ClassID unitClass;
    ImplementationID impl;
    const char* className;
    // Used as a divisor by PointsToUnits, so it must not be zero.
    PMReal pointsPerUnit;
    Style style;
    const char* mark;  // suffix (after a space) or the compound separator
};

// The row position is the template index used in RegisterUnitClasses.
constexpr UnitDef kUnits[] = {
    {host::kPointsBoss, host::kPointsUnitImpl, "kPointsBoss", 1.0, Style::kSuffix, "pt"},
    {host::kPicasBoss, host::kPicasUnitImpl, "kPicasBoss", 12.0, Style::kCompound, "p"},
    {host::kInchesBoss, host::kInchesUnitImpl, "kInchesBoss", 72.0, Style::kSuffix, "in"},
    {host::kMillimetersBoss, host::kMillimetersUnitImpl, "kMillimetersBoss", 72.0 / 25.4, Style::kSuffix, "mm"},
    {host::kCentimetersBoss, host::kCentimetersUnitImpl, "kCentimetersBoss", 72.0 / 2.54, Style::kSuffix, "cm"},
    {host::kCicerosBoss, host::kCicerosUnitImpl, "kCicerosBoss", 12.903874015748032, Style::kCompound, "c"},
};

// Texts are bounded to this magnitude (in thousandths) so that integer arithmetic stays exact.
constexpr PMReal kMaxThousandths = 1e15;

int64 ToThousandths(PMReal v)
{
    // NaN compares false with both bounds below, so it would reach the integer cast, which is
    // undefined for it.
    if (std::isnan(v)) return 0;
    PMReal t = std::round(v * 1000.0);  // infinities are bounded below
    if (t > kMaxThousandths) t = kMaxThousandths;
    if (t < -kMaxThousandths) t = -kMaxThousandths;
    return int64(t);
}

PMString ThousandthsText(int64 t)
{
    return PMString::AsNumber(PMReal(t) / 1000.0, 3, kTrue, kFalse);
}

template <int Index>
class UnitOfMeasure : public CPMUnknown<IUnitOfMeasure> {
public:
    using CPMUnknown<IUnitOfMeasure>::CPMUnknown;

    ClassID GetUnitClass() const override { return Def().unitClass; }
    PMReal GetPointsPerUnit() const override { return Def().pointsPerUnit; }
    PMReal PointsToUnits(PMReal points) const override { return points / Def().pointsPerUnit; }
    PMReal UnitsToPoints(PMReal units) const override { return units * Def().pointsPerUnit; }

    void FormatValue(PMReal units, PMString& out) const override
    {
        out.Clear();
        if (Def().style == Style::kSuffix) {
            out = ThousandthsText(ToThousandths(units));
            out.Append(" ");
            out.Append(Def().mark);
        } else {
            // Whole units, the mark, then the rest in twelfths, rounded as one value so that
            // the rest never shows as 12.
            int64 t = ToThousandths(units * 12.0);
            // The sign is taken off before the split, as -0.5 picas has a whole part of 0 that
            // would lose it: -6000 becomes "-0p6".
            bool negative = t < 0;
            if (negative) t = -t;
            if (negative) out.Append("-");
            // t counts thousandths of a twelfth, so 12000 make one unit: 1.5 picas give 18000,
            // whole part 1, rest 6000, "1p6".
            out.Append(ThousandthsText((t / 12000) * 1000));
            out.Append(Def().mark);
            out.Append(ThousandthsText(t % 12000));
        }
        out.SetTranslatable(kFalse);
    }

private:
    static const UnitDef& Def() { return kUnits[Index]; }
};

template <int Index>
void RegisterUnit(IObjectModel* om)
{
    using namespace impl_registration;
    const UnitDef& d = kUnits[Index];
    om->RegisterImplementation(host::kHostPluginID, d.impl, Create<UnitOfMeasure<Index>>, Destroy,
                               Size<UnitOfMeasure<Index>>, nullptr, nullptr, nullptr);
    om->RegisterClass({d.unitClass, kInvalidClass, d.className, host::kHostPluginID,
                       {{host::IID_IUNITOFMEASURE, d.impl}}, host::kMeasurementUnitService});
}

}  // namespace

namespace host {

// The unit classes and their implementations; called at start-up, before the session
// (and so its service registry) exists.
void RegisterUnitClasses(IObjectModel* om)
{
    // A row added to the table stops the build here until the count and the calls below are
    // extended.
    static_assert(sizeof(kUnits) / sizeof(kUnits[0]) == 6);
    RegisterUnit<0>(om);
    RegisterUnit<1>(om);
    RegisterUnit<2>(om);
    RegisterUnit<3>(om);
    RegisterUnit<4>(om);
    RegisterUnit<5>(om);
}

}  // namespace host
