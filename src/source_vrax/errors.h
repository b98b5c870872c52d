#pragma once

#include "source_vrpk/errors.h"

// The failures that the convenience API adds to those of the core.
namespace vrpki::errors {

// Any function
inline constexpr Error kInvalidInput{static_cast<uint32_t>(VR_E_INPUT),
                                     "입력테이타가 올바르지 않습니다."_cp949};

// Certificates
inline constexpr std::string_view kPolicyNotAllowed = "허용된 OID가 아닙니다."_cp949;

// Base64
inline constexpr std::string_view kBase64Encoding = "base64 encoding fail!!";
inline constexpr std::string_view kBase64Decoding = "base64 decoding fail!!";

}  // namespace vrpki::errors
