/*
 * Answers lookups between stroke types, their drawing data and their style UIDs from one fixed
 * table, built on first use and shared by the three functions. A style UID encodes a row position,
 * so the conversions in the two directions must keep the same offset.
 */
#include "host/document/StrokeTypes.h"

namespace host {

namespace {
const std::vector<StrokeTypeInfo>& Table()
{
    // Row order matters: row i has style UID i + 2, so inserting or moving a row changes the UIDs
    // after it. Solid stays first because an invalid ID resolves to the front row. In "Thin -
    // Thick", the lines cover -0.5 to -0.25 and 0 to 0.5 of the weight.
    static const std::vector<StrokeTypeInfo> table = {
        {ClassID(0x5A29), "Solid", {}, {{0, 1}}},
        {ClassID(0x5A2A), "Dashed", {4, 2}, {{0, 1}}},
        {ClassID(0x5A38), "Dashed (3 and 1)", {3, 1}, {{0, 1}}},
        {ClassID(0x5A37), "Dashed (4 and 4)", {4, 4}, {{0, 1}}},
        {ClassID(0x5A39), "Dotted", {1, 1.5}, {{0, 1}}},
        {ClassID(0xB004), "Thick - Thick", {}, {{-0.3125, 0.375}, {0.3125, 0.375}}},
        {ClassID(0xB005), "Thin - Thick", {}, {{-0.375, 0.25}, {0.25, 0.5}}},
        {ClassID(0xB006), "Thick - Thin", {}, {{-0.25, 0.5}, {0.375, 0.25}}},
        {ClassID(0xB007), "Thin - Thin", {}, {{-0.335, 0.33}, {0.335, 0.33}}},
        {ClassID(0xB008), "Thin - Thick - Thin", {}, {{-0.4167, 0.1667}, {0, 0.3333}, {0.4167, 0.1667}}},
        {ClassID(0xB009), "Thick - Thin - Thick", {}, {{-0.35, 0.3}, {0, 0.1}, {0.35, 0.3}}},
        {ClassID(0xB01A), "Triple", {}, {{-0.4, 0.2}, {0, 0.2}, {0.4, 0.2}}},
    };
    return table;
}
}  // namespace

const StrokeTypeInfo* FindStrokeType(ClassID id)
{
    if (!id.IsValid()) return &Table().front();
    for (const StrokeTypeInfo& t : Table())
        if (t.id == id) return &t;
    return nullptr;
}

UID StrokeStyleUID(ClassID strokeType)
{
    if (!strokeType.IsValid()) return UID(1);
    const std::vector<StrokeTypeInfo>& table = Table();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].id == strokeType) return UID(uint32(i + 2));
    return kInvalidUID;
}

bool StrokeTypeOfStyle(UID style, ClassID* strokeType)
{
    const uint32 n = style.Get();
    // With 12 rows the valid UIDs are 1 to 13; 13 reads row 11, "Triple".
    if (n < 1 || n > Table().size() + 1) return false;
    if (strokeType) *strokeType = n == 1 ? kInvalidClass : Table()[n - 2].id;
    return true;
}

}  // namespace host
