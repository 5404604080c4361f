#pragma once

// Percent-escapes of URLs, decoded and written in one place for the whole host.

#include <string>
#include <string_view>

#include "host/base/HostAPI.h"

namespace url {
// Each "%" and two hex digits becomes that byte; a "%" without two hex digits stays. The
// result is cut at the first NUL byte.
HOST_API std::string Unescape(std::string_view text);
// The same for UTF-16 text; the decoded bytes are read as UTF-8 (invalid sequences become
// U+FFFD), so "%C3%A9" gives one character.
HOST_API std::u16string Unescape(std::u16string_view text);
// Every byte but letters, digits, "/", "-", "_", "." and "~" escaped, so that Unescape gives
// the text back.
HOST_API std::string EscapePath(std::string_view path);
}  // namespace url
