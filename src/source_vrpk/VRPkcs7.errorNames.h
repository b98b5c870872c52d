#pragma once

#include <string>
#include <string_view>

namespace vrpki {

// "message(E_LIB_handler_name[ code ]", or "message[ code ]" for a code without a name.
// The parenthesis is never closed.
std::string AppendSignedDataErrorName(int code, std::string_view message);
std::string AppendEnvelopedDataErrorName(int code, std::string_view message);

}  // namespace vrpki
