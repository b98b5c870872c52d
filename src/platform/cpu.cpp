#include "platform/cpu.h"

#include <cpuid.h>

namespace vrpki {
namespace {

// Not every compiler's __builtin_cpu_supports knows the features of CPUID leaf 7.
bool hasExtendedFeature(unsigned bit) {
    unsigned eax, ebx, ecx, edx;
    return __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx) && (ebx & bit) != 0;
}

CpuFeatures detect() {
    __builtin_cpu_init();
    const bool bmi2 = __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2");
    const bool avx512 = bmi2 && __builtin_cpu_supports("avx512f") &&
                        __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512bw") &&
                        __builtin_cpu_supports("avx512dq");
    return {
        .sha = __builtin_cpu_supports("sse4.1") && hasExtendedFeature(bit_SHA),
        .bmi2 = bmi2,
        .adx = bmi2 && hasExtendedFeature(bit_ADX),
        .avx2 = bmi2 && __builtin_cpu_supports("avx2"),
        .avx512 = avx512,
        .avx512Ifma = avx512 && hasExtendedFeature(bit_AVX512IFMA),
    };
}

}  // namespace

const CpuFeatures& cpuFeatures() {
    static const CpuFeatures features = detect();
    return features;
}

}  // namespace vrpki
