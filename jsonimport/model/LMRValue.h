#pragma once

// Read-only access to one value of a parsed LMR export. Lookups follow the export's rules: a
// key missing from an object, an index past an array's end and any lookup inside null give
// null; a lookup inside any other kind of value fails. Typed reads fail for null and for a
// value of the wrong kind. A failure throws LMRReadError, which the model's readers catch per
// record, per optional key and per list. Nothing here changes the tree or indexes past an end.

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/base/Types.h"

class LMRReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LMRValue {
public:
    LMRValue() = default;  // null
    explicit LMRValue(const nlohmann::json* value) : fValue(value && !value->is_null() ? value : nullptr) {}
    explicit LMRValue(const nlohmann::json& value) : LMRValue(&value) {}

    bool IsNull() const { return fValue == nullptr; }
    bool IsObject() const { return fValue && fValue->is_object(); }
    bool IsArray() const { return fValue && fValue->is_array(); }
    const nlohmann::json* Get() const { return fValue; }

    // The member's value (null when absent); inside null: null; inside anything else: fails.
    LMRValue operator[](std::string_view key) const;
    // The element (null past the end); inside null: null; inside anything else: fails.
    LMRValue At(size_t index) const;

    // The elements of an array; nothing for any other value (lists that are not lists stay empty).
    std::vector<LMRValue> Elements() const;
    // The members' values of an object, the elements of an array, nothing for null, else the value itself.
    std::vector<LMRValue> Items() const;

    // The number 0 (0 or 0.0).
    bool IsNumberZero() const;

    // text: a string.
    std::string Text() const;
    // integer: a number (a real truncated toward zero) or a boolean; a number outside int32 fails.
    int32 Integer() const;
    // The low 16 bits of Integer().
    int16 Integer16() const;
    // real: a number.
    double Real() const;
    // measure: a number or a boolean (1.0, 0.0).
    double Measure() const;
    // flag: a boolean.
    bool Flag() const;

private:
    [[noreturn]] static void Fail(const char* what);
    const nlohmann::json* fValue = nullptr;
};

// Runs one guarded reading step: true when it read through, false when a read failed (the
// step's fields then keep what they had).
template <class Step>
bool LMRGuard(Step&& step)
{
    try {
        step();
        return true;
    } catch (const LMRReadError&) {
        return false;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}
