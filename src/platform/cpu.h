#pragma once

namespace vrpki {

// The instructions beyond plain x86-64 that the processor has and the system lets us use.
struct CpuFeatures {
    bool sha;         // the SHA extensions, with SSE4.1
    bool bmi2;        // with BMI1
    bool adx;         // with BMI2
    bool avx2;        // with BMI2
    bool avx512;      // F, VL, BW and DQ, with BMI2
    bool avx512Ifma;  // with the above
};

const CpuFeatures& cpuFeatures();

}  // namespace vrpki
