#pragma once

#include <span>

#include "text/cp949.h"

// Writing into memory that a caller owns.
namespace vrpki {

// A NUL that is already there is not written again, for the text may be a constant.
inline void terminateAt(char* text, size_t length) {
    if (text[length] != '\0') text[length] = '\0';
}

// Fills a field of fixed size with as many whole CP949 characters as fit, and a NUL.
inline void copyToField(std::span<char> field, std::string_view text) {
    const std::string_view fitting = cp949::cut(text, field.size() - 1);
    field[fitting.copy(field.data(), fitting.size())] = '\0';
}

}  // namespace vrpki
