/*
 * Holds text as UTF-16 and converts it to and from UTF-8 or the platform code page at the edges.
 * Positions and counts are therefore UTF-16 units, and a character above U+FFFF takes two.
 * Translate uses the string's UTF-8 form as the key into the single StringTables instance, so the
 * tables must be filled before a string is translated.
 */
#include "host/text/PMString.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "host/text/CodePage.h"
#include "host/text/StringTables.h"
#include "host/text/WideString.h"

namespace {

// Lower-cases ASCII and the Latin-1 capitals by adding 32; U+00D7 is the multiplication sign and
// has no case. Other characters compare as they are.
char16_t Fold(char16_t c)
{
    if (c >= u'A' && c <= u'Z') return char16_t(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return char16_t(c + 32);
    return c;
}

std::string TrimZeros(std::string s)
{
    // Without a point the zeros count: "100" must not become "1", while "2.50" becomes "2.5" and
    // "3.00" becomes "3".
    if (s.find('.') == std::string::npos) return s;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// A negative precision gives the shortest text that reads back as the same value, and then roundIt
// and trailingZeros have no effect. Infinity and NaN give "0".
std::string NumberText(double v, int32 precision, bool roundIt, bool trailingZeros)
{
    if (!std::isfinite(v)) return "0";
    std::string s;
    if (precision < 0) {
        char buf[64];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        s.assign(buf, r.ptr);
    } else {
        if (precision > 15) precision = 15;
        if (!roundIt) {
            // Truncate, but not below a value that is exact up to binary rounding (14 is not 13.999).
            double scale = std::pow(10.0, precision);
            // 0.29 at precision 2 scales to 28.999999999999996; being within 1e-6 of 29 it is
            // taken as 29 and gives 0.29, not 0.28. 1.239 scales to about 123.9 and is cut to
            // 1.23.
            double scaled = v * scale;
            double nearest = std::round(scaled);
            if (std::fabs(scaled - nearest) < 1e-6) scaled = nearest;
            v = std::trunc(scaled) / scale;
        }
        // Room for the longest case: a sign, 309 digits, the point and 15 decimals.
        char buf[512];
        std::snprintf(buf, sizeof buf, "%.*f", int(precision), v);
        s = buf;
        if (!trailingZeros) s = TrimZeros(s);
    }
    // No negative zero.
    bool allZero = true;
    // -0.001 at precision 2 prints as "-0.00"; with no digit from 1 to 9 left, the sign is
    // dropped.
    for (char c : s)
        if (c >= '1' && c <= '9') allZero = false;
    if (allZero && !s.empty() && s[0] == '-') s.erase(0, 1);
    return s;
}

}  // namespace

PMString::PMString(const char* utf8, TranslationStatus status)
    : fText(codepage::FromUTF8(utf8 ? utf8 : "")), fTranslatable(status == kTranslateDuringCall)
{
}

PMString::PMString(std::string_view utf8, TranslationStatus status)
    : fText(codepage::FromUTF8(utf8)), fTranslatable(status == kTranslateDuringCall)
{
}

PMString::PMString(const WideString& text) : fText(text.GetUTF16()) {}

PMString::PMString(std::u16string text, TranslationStatus status)
    : fText(std::move(text)), fTranslatable(status == kTranslateDuringCall)
{
}

PMString PMString::FromPlatform(std::string_view bytes)
{
    return PMString(codepage::FromWindows1252(bytes));
}

std::string PMString::GetPlatformString() const { return codepage::ToWindows1252(fText); }
std::string PMString::GetUTF8String() const { return codepage::ToUTF8(fText); }

char16_t PMString::operator[](int32 index) const
{
    return index >= 0 && size_t(index) < fText.size() ? fText[size_t(index)] : char16_t(0);
}

PMString& PMString::Append(const PMString& s)
{
    // This string's translatable flag stays as it is, whatever the flag of s.
    fText += s.fText;
    return *this;
}

PMString& PMString::Append(const char* utf8)
{
    fText += codepage::FromUTF8(utf8 ? utf8 : "");
    return *this;
}

PMString& PMString::Append(char16_t c)
{
    fText.push_back(c);
    return *this;
}

PMString& PMString::AppendNumber(int32 n) { return Append(AsNumber(n)); }
PMString& PMString::AppendFixed(int32 fixed) { return Append(AsFixed(fixed)); }

void PMString::Insert(const PMString& s, int32 position)
{
    size_t p = position < 0 ? 0 : std::min(size_t(position), fText.size());
    fText.insert(p, s.fText);
}

void PMString::Remove(int32 position, int32 count)
{
    if (position < 0 || size_t(position) >= fText.size() || count <= 0) return;
    // erase stops at the end of the text, so a count that is too large is allowed.
    fText.erase(size_t(position), size_t(count));
}

PMString PMString::Substring(int32 position, int32 count) const
{
    if (position < 0 || size_t(position) >= fText.size()) return PMString();
    PMString r(fText.substr(size_t(position), count < 0 ? std::u16string::npos : size_t(count)));
    r.fTranslatable = fTranslatable;
    return r;
}

int32 PMString::IndexOfString(const PMString& s, int32 from) const
{
    if (from < 0) from = 0;
    auto p = fText.find(s.fText, size_t(from));
    return p == std::u16string::npos ? -1 : int32(p);
}

int32 PMString::LastIndexOfCharacter(char16_t c) const
{
    auto p = fText.rfind(c);
    return p == std::u16string::npos ? -1 : int32(p);
}

PMString PMString::AsNumber(int32 value)
{
    return PMString(std::to_string(value), kDontTranslateDuringCall);
}

PMString PMString::AsNumber(PMReal value, int32 precision, bool16 roundIt, bool16 trailingZeros)
{
    return PMString(NumberText(value, precision, roundIt != 0, trailingZeros != 0), kDontTranslateDuringCall);
}

PMString PMString::AsFixed(int32 fixed)
{
    // The value counts 65536ths: 98304 is 1.5, printed as "1.5000" and trimmed to "1.5".
    return AsNumber(PMReal(fixed) / 65536.0, 4, kTrue, kFalse);
}

int32 PMString::GetAsNumber(bool* ok) const
{
    size_t i = 0;
    while (i < fText.size() && (fText[i] == u' ' || fText[i] == u'\t')) ++i;
    bool neg = false;
    if (i < fText.size() && (fText[i] == u'-' || fText[i] == u'+')) neg = fText[i++] == u'-';
    int64 v = 0;
    bool any = false;
    while (i < fText.size() && fText[i] >= u'0' && fText[i] <= u'9') {
        any = true;
        // Digits stop being added once v reaches 2^32, which is beyond int32 but far from the
        // limit of int64. The rest are still skipped and the result is clamped below, so
        // "99999999999" gives INT32_MAX.
        if (v < int64(1) << 32) v = v * 10 + (fText[i] - u'0');
        ++i;
    }
    if (ok) *ok = any;
    if (!any) return 0;
    v = neg ? -v : v;
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return int32(v);
}

PMReal PMString::GetAsDouble(bool* ok) const
{
    std::string s = GetUTF8String();
    size_t i = s.find_first_not_of(" \t");
    double v = 0.0;
    if (i == std::string::npos) {
        if (ok) *ok = false;
        return 0.0;
    }
    // std::from_chars accepts a minus sign but not a plus.
    if (s[i] == '+') ++i;
    auto r = std::from_chars(s.data() + i, s.data() + s.size(), v);
    // Text after the number is ignored, so "12.5pt" gives 12.5 with ok true; a value outside the
    // range of double gives 0 and false.
    if (ok) *ok = r.ec == std::errc();
    return r.ec == std::errc() ? v : 0.0;
}

int32 PMString::Compare(bool16 caseSensitive, const PMString& other) const
{
    const auto& a = fText;
    const auto& b = other.fText;
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char16_t x = caseSensitive ? a[i] : Fold(a[i]);
        char16_t y = caseSensitive ? b[i] : Fold(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // The common part is equal, so the shorter string sorts first.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

void PMString::Translate()
{
    if (!fTranslatable) return;
    if (const std::string* text = StringTables::Instance().Lookup(GetUTF8String()))
        fText = codepage::FromUTF8(*text);
    // Cleared even when the lookup finds nothing and the key stays as the text, so a second call
    // can't use translated text as a key.
    fTranslatable = kFalse;
}

std::ostream& operator<<(std::ostream& os, const PMString& s) { return os << s.GetUTF8String(); }

WideString::WideString(const char* utf8) : fText(codepage::FromUTF8(utf8 ? utf8 : "")) {}
std::string WideString::GetUTF8String() const { return codepage::ToUTF8(fText); }

StringTables& StringTables::Instance()
{
    static StringTables tables;
    return tables;
}

void StringTables::Add(const std::string& locale, const std::string& key, const std::string& text)
{
    fTables[locale][key] = text;
}

const std::string* StringTables::Lookup(const std::string& key) const
{
    // Tries the current locale, then en_US, for which the null entry stands. A locale that lacks
    // just this key also falls through to en_US.
    for (const std::string* loc : {&fLocale, static_cast<const std::string*>(nullptr)}) {
        auto t = fTables.find(loc ? *loc : std::string("en_US"));
        if (t == fTables.end()) continue;
        auto e = t->second.find(key);
        if (e != t->second.end()) return &e->second;
    }
    return nullptr;
}
