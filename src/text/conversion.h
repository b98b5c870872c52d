#pragma once

#include <optional>
#include <string>
#include <string_view>

// Whole texts between code page 949 and UTF-8, for applications. What has no mapping becomes '?'.
namespace vrpki {

// Nothing if a double-byte value lies outside the code page.
std::optional<std::string> cp949ToUtf8(std::string_view text);

// Maps Hangul, Hanja and a fixed choice of symbols; any other character gives '?' for each byte.
std::string utf8ToCp949(std::string_view text);

}  // namespace vrpki
