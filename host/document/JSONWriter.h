#pragma once

// Pretty-printed JSON written straight to a stream as a document is walked, with no tree in
// memory: two spaces an indentation level, "key": value, numbers in their shortest form
// that reads back the same (1.0 for a whole double), text escaped as JSON asks.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/Types.h"

namespace host::doc {

class JSONWriter {
public:
    explicit JSONWriter(std::ostream& out) : fOut(out) {}

    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The key of the next value of the current object.
    void Key(std::string_view key);

    void Null();
    void Bool(bool v);
    void Int(int64 v);
    void Double(double v);  // finite values only (callers write 0 for the others)
    void String(std::string_view utf8);

private:
    struct Level {
        bool object;
        size_t count = 0;
    };
    void Open(char c);
    void Close(char c);
    void BeforeValue();
    void Escaped(std::string_view utf8);  // in quotes
    void Indent(size_t depth);

    std::ostream& fOut;
    std::vector<Level> fLevels;
    bool fAfterKey = false;
};

}  // namespace host::doc
