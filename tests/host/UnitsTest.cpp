/*
 * Checks the measurement units a session offers as service providers: their order, their
 * conversion to and from points, and the text they produce. Unit searches the registry for a
 * provider by class, and Format takes a value in points through conversion and formatting in one
 * go. The tests need a running session whose registry lists the unit services. The tables state
 * their input in points, whatever the unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "host/app/ServiceRegistry.h"
#include "host/app/Session.h"
#include "host/objmodel/ObjectModel.h"
#include "host/units/IUnitOfMeasure.h"

namespace {

// Walks the providers in index order and compares boss classes. An empty pointer comes back when
// the registry is missing or no provider matches, so callers test the result.
InterfacePtr<IUnitOfMeasure> Unit(ClassID unitClass)
{
    InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), IServiceRegistry::kDefaultIID);
    if (!registry) return {};
    for (int32 i = 0; i < registry->GetServiceProviderCount(host::kMeasurementUnitService); ++i) {
        InterfacePtr<IPMUnknown> p(registry->QueryNthServiceProvider(host::kMeasurementUnitService, i));
        if (GetClass(p) == unitClass) return InterfacePtr<IUnitOfMeasure>(p, IUnitOfMeasure::kDefaultIID);
    }
    return {};
}

std::string Format(ClassID unitClass, PMReal points)
{
    InterfacePtr<IUnitOfMeasure> unit = Unit(unitClass);
    if (!unit) return "<no unit>";
    // Starts with other text to show that FormatValue replaces the string and does not append to
    // it.
    PMString out("stale");
    unit->FormatValue(unit->PointsToUnits(points), out);
    // A formatted value is finished text and must not be taken for a translation key.
    EXPECT_FALSE(out.GetTranslatable());
    return out.GetUTF8String();
}

TEST(Units, ServiceListsTheSixUnitsInClassOrder)
{
    InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), IServiceRegistry::kDefaultIID);
    ASSERT_TRUE(registry);
    const std::vector<ClassID> expected = {host::kPointsBoss,      host::kPicasBoss,       host::kInchesBoss,
                                           host::kMillimetersBoss, host::kCentimetersBoss, host::kCicerosBoss};
    ASSERT_EQ(registry->GetServiceProviderCount(host::kMeasurementUnitService), int32(expected.size()));
    for (int32 i = 0; i < int32(expected.size()); ++i) {
        InterfacePtr<IPMUnknown> p(registry->QueryNthServiceProvider(host::kMeasurementUnitService, i));
        EXPECT_EQ(GetClass(p), expected[size_t(i)]);
        InterfacePtr<IUnitOfMeasure> unit(p, IUnitOfMeasure::kDefaultIID);
        ASSERT_TRUE(unit);
        EXPECT_EQ(unit->GetUnitClass(), expected[size_t(i)]);
    }
    EXPECT_FALSE(Unit(ClassID(0x1204)));
}

TEST(Units, Conversions)
{
    struct Row {
        ClassID unitClass;
        PMReal points;
        PMReal units;
    };
    const Row rows[] = {
        {host::kPointsBoss, 12, 12},          {host::kPicasBoss, 18, 1.5},
        {host::kInchesBoss, 36, 0.5},         {host::kMillimetersBoss, 72, 25.4},
        {host::kCentimetersBoss, 72, 2.54},   {host::kCicerosBoss, 12.903874015748032, 1},
        {host::kInchesBoss, -144, -2},
    };
    for (const Row& r : rows) {
        InterfacePtr<IUnitOfMeasure> unit = Unit(r.unitClass);
        ASSERT_TRUE(unit);
        // Both directions are checked from the same row, with a small tolerance because the
        // factors are not exact in binary.
        EXPECT_NEAR(unit->PointsToUnits(r.points), r.units, 1e-12) << r.unitClass.Get();
        EXPECT_NEAR(unit->UnitsToPoints(r.units), r.points, 1e-12) << r.unitClass.Get();
    }
}

TEST(Units, Texts)
{
    struct Row {
        ClassID unitClass;
        PMReal points;
        const char* text;
    };
    // Numbers are rounded to three decimals and lose trailing zeros, and NaN prints as 0. Picas
    // and ciceros print whole units and twelfths: -27 points is 2 picas and 3 points, "-2p3", and
    // 2.25 ciceros is 2 and 0.25 * 12 = 3, "2c3".
    const Row rows[] = {
        {host::kPointsBoss, 12, "12 pt"},
        {host::kPointsBoss, 12.5, "12.5 pt"},
        {host::kPointsBoss, 0.0004, "0 pt"},
        {host::kPointsBoss, -0.0004, "0 pt"},
        {host::kPointsBoss, -3.25, "-3.25 pt"},
        {host::kPointsBoss, NAN, "0 pt"},
        {host::kPicasBoss, 12, "1p0"},
        {host::kPicasBoss, 18, "1p6"},
        {host::kPicasBoss, 4.5, "0p4.5"},
        {host::kPicasBoss, 0, "0p0"},
        {host::kPicasBoss, -27, "-2p3"},
        {host::kPicasBoss, 11.9999, "1p0"},  // rounded as one value: never "0p12"
        {host::kPicasBoss, 23.9994, "1p11.999"},
        {host::kInchesBoss, 36, "0.5 in"},
        {host::kInchesBoss, 72, "1 in"},
        {host::kMillimetersBoss, 36, "12.7 mm"},
        {host::kMillimetersBoss, 72, "25.4 mm"},
        {host::kCentimetersBoss, 36, "1.27 cm"},
        {host::kCicerosBoss, 12.903874015748032, "1c0"},
        {host::kCicerosBoss, 12.903874015748032 / 2, "0c6"},
        {host::kCicerosBoss, 12.903874015748032 * 2.25, "2c3"},
    };
    for (const Row& r : rows) EXPECT_EQ(Format(r.unitClass, r.points), r.text) << r.points;
}

TEST(Units, HugeValuesStayBounded)
{
    EXPECT_EQ(Format(host::kPointsBoss, 1e300), "1000000000000 pt");
    // The limit applies to the smaller part: 83333333333 * 12 + 4 is 1000000000000, the same bound
    // as for points. Infinities end at it too.
    EXPECT_EQ(Format(host::kPicasBoss, -1e300), "-83333333333p4");
    EXPECT_EQ(Format(host::kPointsBoss, INFINITY), "1000000000000 pt");
    EXPECT_EQ(Format(host::kCicerosBoss, -INFINITY), "-83333333333c4");
}

}  // namespace
