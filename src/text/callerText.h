#pragma once

#include <span>

#include "text/cp949.h"

// Writing into memory that a caller owns.
namespace vrpki {

// A NUL that is already there is not written again, for the text may be a constant.
inline void terminateAt(char* text, size_t length) {
    if (text[length] != '\0') text[length] = '\0';
}

// For a buffer that the caller has made large enough for the text and a NUL.
inline void copyToBuffer(char* buffer, std::string_view text) {
    buffer[text.copy(buffer, text.size())] = '\0';
}

// Fills a field of fixed size with as many whole CP949 characters as fit, and a NUL.
inline void copyToField(std::span<char> field, std::string_view text) {
    copyToBuffer(field.data(), cp949::cut(text, field.size() - 1));
}

}  // namespace vrpki
