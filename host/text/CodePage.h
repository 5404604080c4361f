#pragma once

#include <string>
#include <string_view>

#include "host/base/HostAPI.h"

// The host's narrow code page (Windows-1252) and UTF-8, to and from UTF-16.
// Every byte of the code page maps to a character, so narrow text is never invalid.
namespace codepage {
HOST_API std::u16string FromWindows1252(std::string_view bytes);
HOST_API std::string ToWindows1252(std::u16string_view text);  // unmappable characters become '?'
HOST_API std::u16string FromUTF8(std::string_view utf8);         // invalid sequences become U+FFFD
HOST_API std::string ToUTF8(std::u16string_view text);
}  // namespace codepage
