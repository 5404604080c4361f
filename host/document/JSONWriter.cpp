#include "host/document/JSONWriter.h"

#include <array>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace host::doc {

void JSONWriter::Indent(size_t depth)
{
    static const std::string kSpaces(64, ' ');
    for (size_t n = depth * 2; n > 0;) {
        const size_t k = std::min(n, kSpaces.size());
        fOut.write(kSpaces.data(), std::streamsize(k));
        n -= k;
    }
}

void JSONWriter::BeforeValue()
{
    if (fAfterKey) {
        fAfterKey = false;
        return;
    }
    if (fLevels.empty()) return;
    fOut << (fLevels.back().count++ ? ",\n" : "\n");
    Indent(fLevels.size());
}

void JSONWriter::Open(char c)
{
    BeforeValue();
    fOut.put(c);
    fLevels.push_back({c == '{'});
}

void JSONWriter::Close(char c)
{
    const Level level = fLevels.back();
    fLevels.pop_back();
    if (level.count) {
        fOut.put('\n');
        Indent(fLevels.size());
    }
    fOut.put(c);
}

void JSONWriter::Key(std::string_view key)
{
    fOut << (fLevels.back().count++ ? ",\n" : "\n");
    Indent(fLevels.size());
    Escaped(key);
    fOut.write(": ", 2);
    fAfterKey = true;
}

void JSONWriter::Null()
{
    BeforeValue();
    fOut.write("null", 4);
}

void JSONWriter::Bool(bool v)
{
    BeforeValue();
    if (v)
        fOut.write("true", 4);
    else
        fOut.write("false", 5);
}

void JSONWriter::Int(int64 v)
{
    BeforeValue();
    char b[24];
    const int n = std::snprintf(b, sizeof b, "%lld", static_cast<long long>(v));
    fOut.write(b, n);
}

void JSONWriter::Double(double v)
{
    BeforeValue();
    if (!std::isfinite(v)) v = 0;
    // The same digits as the JSON library gives when it reads them back.
    std::array<char, 64> b;
    char* end = nlohmann::detail::to_chars(b.data(), b.data() + b.size(), v);
    fOut.write(b.data(), end - b.data());
}

void JSONWriter::String(std::string_view utf8)
{
    BeforeValue();
    Escaped(utf8);
}

void JSONWriter::Escaped(std::string_view utf8)
{
    fOut.put('"');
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
        fOut.write(utf8.data() + plain, std::streamsize(i - plain));
        fOut << escape;
        plain = i + 1;
    }
    fOut.write(utf8.data() + plain, std::streamsize(utf8.size() - plain));
    fOut.put('"');
}

}  // namespace host::doc
