#include <vrpki/vrpki.h>

#include "source_vrpk/boundary.h"

using namespace vrpki;

namespace {

// These functions leave the last error alone, and so need no call frame.
template <class Body>
int32_t containerCall(Body body) {
    return guarded([&] { return static_cast<int32_t>(body()); },
                   []() -> int32_t { return VRPK_E_MEMORY; });
}

template <class Byte>
int32_t store(Byte*& field, uint32_t& fieldLength, const Byte* bytes, int32_t length) {
    if (length < 0 || (length > 0 && !bytes)) return VR_E_INPUT;
    return containerCall([&] {
        Byte* previous = field;
        handOver(input(bytes, length), {&field, &fieldLength});
        return VRPK_Free(&previous);
    });
}

template <class Byte>
int32_t copyOut(const Byte* field, uint32_t fieldLength, Byte** output, uint32_t* length) {
    if (anyNull(field, output, length) || fieldLength == 0) return VR_E_INPUT;
    return containerCall([&] { return handOver(input(field, fieldLength), {output, length}); });
}

bool holdsContainer(VRAXCTX** context) {
    return context && *context;
}

}  // namespace

int32_t VRAX_InitAPI(VRAXCTX** context, const char* appPath, int32_t appPathLength,
                     const uint8_t* cert, int32_t certLength, uint32_t flag) {
    if (!context) return VR_E_INPUT;
    auto* container = new (std::nothrow) VRAXCTX{nullptr, 0, nullptr, 0, flag};
    if (!container) return VRPK_E_MEMORY;

    int32_t result = appPathLength > 0 ? SetAppPathVRAXCTX(&container, appPath, appPathLength) : 0;
    if (result == 0 && certLength > 0) result = SetCertVRAXCTX(&container, cert, certLength);
    if (result == 0) {
        *context = container;
    } else {
        VRAX_FinishAPI(&container);
    }
    return result;
}

int32_t VRAX_FinishAPI(VRAXCTX** context) {
    if (!context) return VR_E_INPUT;
    if (const std::unique_ptr<VRAXCTX> container(std::exchange(*context, nullptr)); container) {
        VRFree(&container->appPath);
        VRFree(&container->cert);
    }
    return 0;
}

int32_t SetCertVRAXCTX(VRAXCTX** context, const uint8_t* cert, int32_t length) {
    if (!holdsContainer(context)) return VR_E_INPUT;
    return store((*context)->cert, (*context)->certLength, cert, length);
}

int32_t SetAppPathVRAXCTX(VRAXCTX** context, const char* appPath, int32_t length) {
    if (!holdsContainer(context)) return VR_E_INPUT;
    return store((*context)->appPath, (*context)->appPathLength, appPath, length);
}

int32_t GetCertVRAXCTX(VRAXCTX** context, uint8_t** cert, uint32_t* length) {
    if (!holdsContainer(context)) return VR_E_INPUT;
    return copyOut((*context)->cert, (*context)->certLength, cert, length);
}

int32_t GetAppPathVRAXCTX(VRAXCTX** context, char** appPath, uint32_t* length) {
    if (!holdsContainer(context)) return VR_E_INPUT;
    return copyOut((*context)->appPath, (*context)->appPathLength, appPath, length);
}
