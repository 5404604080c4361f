/*
 * Holds UTF-16 text and converts to and from PMString by copying the code units. Only the text is
 * taken from a PMString, not its translatable mark. CharCount counts UTF-16 units, so a character
 * outside the basic plane counts as two.
 */
#pragma once

#include <string>

#include "host/base/HostAPI.h"
#include "host/text/PMString.h"

// The host's Unicode string, the text of stories.
class HOST_API WideString {
public:
    WideString() = default;
    explicit WideString(const PMString& s) : fText(s.GetUTF16()) {}
    explicit WideString(std::u16string text) : fText(std::move(text)) {}
    explicit WideString(const char* utf8);
    const std::u16string& GetUTF16() const { return fText; }
    std::string GetUTF8String() const;
    int32 CharCount() const { return int32(fText.size()); }
    bool IsEmpty() const { return fText.empty(); }
    void Append(const WideString& s) { fText += s.fText; }
    void Append(char16_t c) { fText.push_back(c); }
    friend bool operator==(const WideString& a, const WideString& b) { return a.fText == b.fText; }

private:
    std::u16string fText;
};
