/*
 * Decodes and writes percent-escapes byte by byte. The UTF-16 overload goes through UTF-8 and the
 * byte overload, so an escaped multi-byte character is put together before it is converted back.
 */
#include "host/text/UrlEscape.h"

#include "host/text/CodePage.h"

namespace {
int HexValue(char32_t c)
{
    if (c >= '0' && c <= '9') return int(c - '0');
    if (c >= 'a' && c <= 'f') return int(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return int(c - 'A' + 10);
    return -1;
}
}  // namespace

namespace url {

std::string Unescape(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        int h = -1, l = -1;
        // The digits need two more bytes: in "%4" i + 2 equals the size, so the "%" is copied as
        // it stands. For "%41" h is 4 and l is 1, giving byte 65, "A".
        if (s[i] == '%' && i + 2 < s.size() &&
            (h = HexValue(char32_t(uint8_t(s[i + 1])))) >= 0 && (l = HexValue(char32_t(uint8_t(s[i + 2])))) >= 0) {
            out.push_back(char(h * 16 + l));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    const size_t nul = out.find('\0');
    if (nul != std::string::npos) out.resize(nul);
    return out;
}

std::u16string Unescape(std::u16string_view text)
{
    return codepage::FromUTF8(Unescape(std::string_view(codepage::ToUTF8(text))));
}

std::string EscapePath(std::string_view path)
{
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, so that c >> 4 stays within 0..15 for bytes from 0x80 up.
    for (unsigned char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out.push_back(char(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

}  // namespace url
