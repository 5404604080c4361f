#pragma once

// Pretty-printed JSON written straight to a stream as a document is walked, with no tree in
// memory: two spaces an indentation level, "key": value, numbers in their shortest form
// that reads back the same (1.0 for a whole double), text escaped as JSON asks. The text
// is gathered in a small buffer of its own and handed to the stream in large pieces; the
// rest goes out when the writer is destroyed.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/base/Types.h"

namespace host::doc {

class JSONWriter {
public:
    explicit JSONWriter(std::ostream& out) : fOut(out) {}
    JSONWriter(const JSONWriter&) = delete;
    JSONWriter& operator=(const JSONWriter&) = delete;
    ~JSONWriter() { Flush(); }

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
    void Put(char c) { fBuf.push_back(c); }
    void Put(std::string_view text)
    {
        fBuf.append(text);
        if (fBuf.size() >= kFlushAt) Flush();
    }
    void Flush();

    static constexpr size_t kFlushAt = 64 * 1024;
    std::ostream& fOut;
    std::string fBuf;
    std::vector<Level> fLevels;
    bool fAfterKey = false;
};

}  // namespace host::doc
