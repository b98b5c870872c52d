#pragma once

#include "source_vrpk/errors.h"

// The failures that the convenience API adds to those of the core.
namespace vrpki::errors {

// Any function
inline constexpr Error kInvalidInput{static_cast<uint32_t>(VR_E_INPUT),
                                     "입력테이타가 올바르지 않습니다."_cp949};

}  // namespace vrpki::errors
