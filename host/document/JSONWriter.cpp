/*
 * Turns a series of calls into indented JSON text, gathered in a buffer that goes to the stream
 * when it grows large and when the writer is destroyed. Each value first passes through
 * BeforeValue, which writes the separator and indentation unless Key has just done so. Open and
 * Close keep a stack of levels whose counts decide on commas and line breaks. Key and Close use
 * the innermost level unchecked, so the caller must have one open.
 */
#include "host/document/JSONWriter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace host::doc {

void JSONWriter::Flush()
{
    fOut.write(fBuf.data(), std::streamsize(fBuf.size()));
    fBuf.clear();
}

void JSONWriter::Indent(size_t depth) { fBuf.append(depth * 2, ' '); }

void JSONWriter::BeforeValue()
{
    if (fAfterKey) {
        fAfterKey = false;
        return;
    }
    if (fLevels.empty()) return;
    // The count before the increment tells a first element from a later one: 1 and 2 in an
    // outermost array give "[\n  1,\n  2\n]".
    Put(fLevels.back().count++ ? std::string_view(",\n") : std::string_view("\n"));
    Indent(fLevels.size());
}

void JSONWriter::Open(char c)
{
    BeforeValue();
    Put(c);
    fLevels.push_back({c == '{'});
}

void JSONWriter::Close(char c)
{
    // Copied because the pop destroys it; its count tells whether the bracket needs its own line.
    // An empty object stays "{}".
    const Level level = fLevels.back();
    fLevels.pop_back();
    if (level.count) {
        Put('\n');
        Indent(fLevels.size());
    }
    Put(c);
}

void JSONWriter::Key(std::string_view key)
{
    Put(fLevels.back().count++ ? std::string_view(",\n") : std::string_view("\n"));
    Indent(fLevels.size());
    Escaped(key);
    Put(": ");
    fAfterKey = true;
}

void JSONWriter::Null()
{
    BeforeValue();
    Put("null");
}

void JSONWriter::Bool(bool v)
{
    BeforeValue();
    if (v)
        Put("true");
    else
        Put("false");
}

void JSONWriter::Int(int64 v)
{
    BeforeValue();
    // The longest int64, -9223372036854775808, takes 20 characters, so the conversion cannot run
    // out of room.
    char b[24];
    const auto r = std::to_chars(b, b + sizeof b, static_cast<long long>(v));
    Put(std::string_view(b, size_t(r.ptr - b)));
}

void JSONWriter::Double(double v)
{
    BeforeValue();
    // JSON has no form for NaN or infinity.
    if (!std::isfinite(v)) v = 0;
    // The same digits as the JSON library gives when it reads them back.
    std::array<char, 64> b;
    char* end = nlohmann::detail::to_chars(b.data(), b.data() + b.size(), v);
    Put(std::string_view(b.data(), size_t(end - b.data())));
}

void JSONWriter::String(std::string_view utf8)
{
    BeforeValue();
    Escaped(utf8);
}

void JSONWriter::Escaped(std::string_view utf8)
{
    Put('"');
    // Unescaped stretches are copied whole; UTF-8 bytes from 0x80 up pass unchanged.
    size_t plain = 0;  // start of the bytes not yet written
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        const char* escape = nullptr;
        char code[8];
        switch (c) {
        case '"': escape = "\\\""; break;
        case '\\': escape = "\\\\"; break;
        case '\b': escape = "\\b"; break;
        case '\f': escape = "\\f"; break;
        case '\n': escape = "\\n"; break;
        case '\r': escape = "\\r"; break;
        case '\t': escape = "\\t"; break;
        default:
            if (c < 0x20) {
                std::snprintf(code, sizeof code, "\\u%04x", c);
                escape = code;
            }
        }
        if (!escape) continue;
        Put(utf8.substr(plain, i - plain));
        Put(std::string_view(escape));
        plain = i + 1;
    }
    Put(utf8.substr(plain));
    Put('"');
}

}  // namespace host::doc
