#pragma once

#include <string>
#include <string_view>

#include "host/base/HostAPI.h"
#include "host/base/Types.h"

class WideString;

// The host's text string (UTF-16). A string may hold a translatable key that
// Translate() replaces by its text in the loaded string tables.
class HOST_API PMString {
public:
    enum TranslationStatus { kTranslateDuringCall, kDontTranslateDuringCall };

    PMString() = default;
    PMString(const char* utf8, TranslationStatus status = kTranslateDuringCall);
    explicit PMString(std::string_view utf8, TranslationStatus status = kTranslateDuringCall);
    explicit PMString(const WideString& text);
    explicit PMString(std::u16string text, TranslationStatus status = kTranslateDuringCall);

    // Narrow text in the host's code page (Windows-1252).
    static PMString FromPlatform(std::string_view bytes);
    std::string GetPlatformString() const;
    std::string GetUTF8String() const;
    const std::u16string& GetUTF16() const { return fText; }

    int32 CharCount() const { return int32(fText.size()); }
    bool16 IsEmpty() const { return fText.empty(); }
    void Clear() { fText.clear(); }
    char16_t operator[](int32 index) const;

    PMString& Append(const PMString& s);
    PMString& Append(const char* utf8);
    PMString& Append(char16_t c);
    PMString& AppendNumber(int32 n);
    PMString& AppendFixed(int32 fixed);  // a 16.16 value as its number text
    PMString& operator+=(const PMString& s) { return Append(s); }
    friend PMString operator+(PMString a, const PMString& b) { return a.Append(b); }
    void Insert(const PMString& s, int32 position);
    void Remove(int32 position, int32 count);
    PMString Substring(int32 position, int32 count = -1) const;
    int32 IndexOfString(const PMString& s, int32 from = 0) const;  // -1 when absent
    int32 LastIndexOfCharacter(char16_t c) const;                    // -1 when absent

    // Number texts. precision -1 gives the shortest text that reads back the same value;
    // roundIt rounds to the precision (else truncates); trailingZeros keeps zeros after the point.
    static PMString AsNumber(int32 value);
    static PMString AsNumber(PMReal value, int32 precision = 4, bool16 roundIt = kTrue, bool16 trailingZeros = kFalse);
    static PMString AsFixed(int32 fixed);
    // Leading number of the text (blanks skipped); 0 and *ok = false when there is none.
    int32 GetAsNumber(bool* ok = nullptr) const;
    PMReal GetAsDouble(bool* ok = nullptr) const;

    // <0, 0, >0; without case sensitivity letters of the Latin-1 range compare folded.
    int32 Compare(bool16 caseSensitive, const PMString& other) const;
    bool16 IsEqual(const PMString& other, bool16 caseSensitive = kTrue) const { return Compare(caseSensitive, other) == 0; }
    friend bool operator==(const PMString& a, const PMString& b) { return a.fText == b.fText; }
    friend bool operator!=(const PMString& a, const PMString& b) { return a.fText != b.fText; }
    friend bool operator<(const PMString& a, const PMString& b) { return a.fText < b.fText; }

    void SetTranslatable(bool16 translatable) { fTranslatable = translatable; }
    bool16 GetTranslatable() const { return fTranslatable; }
    // Replaces a translatable key by its text in the string tables; afterwards the
    // string is marked not translatable. Unknown keys stay as they are.
    void Translate();

private:
    std::u16string fText;
    bool16 fTranslatable = kTrue;
};

HOST_API std::ostream& operator<<(std::ostream& os, const PMString& s);
