/*
 * Wraps a pointer into a parsed JSON tree and offers checked lookups and typed reads on it.
 * Lookups return new wrappers over the same tree, so the tree must outlive them and stay unchanged
 * while they are used. A typed read of the wrong kind ends in Fail, whose exception LMRGuard turns
 * into false, so a reader can carry on with its next key.
 */
#include "jsonimport/model/LMRValue.h"

#include <cmath>
#include <limits>

void LMRValue::Fail(const char* what) { throw LMRReadError(what); }

LMRValue LMRValue::operator[](std::string_view key) const
{
    if (!fValue) return {};
    if (!fValue->is_object()) Fail("key lookup in a value that is not an object");
    auto it = fValue->find(key);
    // The constructor folds a JSON null into the null wrapper, so a key that holds null and an
    // absent key look alike to callers.
    return it == fValue->end() ? LMRValue() : LMRValue(&*it);
}

LMRValue LMRValue::At(size_t index) const
{
    if (!fValue) return {};
    if (!fValue->is_array()) Fail("index in a value that is not an array");
    return index < fValue->size() ? LMRValue(&(*fValue)[index]) : LMRValue();
}

std::vector<LMRValue> LMRValue::Elements() const
{
    std::vector<LMRValue> out;
    if (!IsArray()) return out;
    out.reserve(fValue->size());
    for (const auto& element : *fValue) out.emplace_back(&element);
    return out;
}

std::vector<LMRValue> LMRValue::Items() const
{
    std::vector<LMRValue> out;
    if (!fValue) return out;
    if (fValue->is_object() || fValue->is_array()) {
        out.reserve(fValue->size());
        for (const auto& element : *fValue) out.emplace_back(&element);
    } else {
        out.push_back(*this);
    }
    return out;
}

bool LMRValue::IsNumberZero() const
{
    if (!fValue || !fValue->is_number()) return false;
    if (fValue->is_number_float()) return fValue->get<double>() == 0.0;
    if (fValue->is_number_unsigned()) return fValue->get<uint64>() == 0;
    return fValue->get<int64>() == 0;
}

std::string LMRValue::Text() const
{
    if (!fValue || !fValue->is_string()) Fail("not a text");
    return fValue->get_ref<const std::string&>();
}

int32 LMRValue::Integer() const
{
    if (!fValue) Fail("not an integer");
    if (fValue->is_boolean()) return fValue->get<bool>() ? 1 : 0;
    constexpr int64 lo = std::numeric_limits<int32>::min(), hi = std::numeric_limits<int32>::max();
    // This test must precede is_number_integer, which is also true for unsigned values: read as
    // int64, 18446744073709551615 would become -1 and pass the range check.
    if (fValue->is_number_unsigned()) {
        const uint64 v = fValue->get<uint64>();
        if (v > uint64(hi)) Fail("integer out of range");
        return int32(v);
    }
    if (fValue->is_number_integer()) {
        const int64 v = fValue->get<int64>();
        if (v < lo || v > hi) Fail("integer out of range");
        return int32(v);
    }
    if (fValue->is_number_float()) {
        const double v = std::trunc(fValue->get<double>());
        // The negated form also rejects NaN, for which both comparisons are false. Truncation
        // comes first, so 2147483647.9 passes as 2147483647.
        if (!(v >= double(lo) && v <= double(hi))) Fail("integer out of range");
        return int32(v);
    }
    Fail("not an integer");
}

// The value wraps instead of failing: 65535 becomes -1 and 70000 becomes 4464, while a number
// outside int32 still fails in Integer.
int16 LMRValue::Integer16() const { return int16(uint16(uint32(Integer()) & 0xFFFFu)); }

double LMRValue::Real() const
{
    if (!fValue || !fValue->is_number()) Fail("not a number");
    return fValue->get<double>();
}

double LMRValue::Measure() const
{
    if (fValue && fValue->is_boolean()) return fValue->get<bool>() ? 1.0 : 0.0;
    return Real();
}

bool LMRValue::Flag() const
{
    if (!fValue || !fValue->is_boolean()) Fail("not a flag");
    return fValue->get<bool>();
}
