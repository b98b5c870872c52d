#include "source_vrpk/VRPkcs7.errorNames.h"

#include "pki/CtEnvelopedData.h"
#include "pki/CtSignedData.h"
#include "text/format.h"

namespace vrpki {
namespace {

std::string withHandlerCode(std::string_view message, std::string_view handler,
                            std::string_view name, int code) {
    return name.empty() ? format("%s[ %d ]", message, code)
                        : format("%s(E_LIB_%s_%s[ %d ]", message, handler, name, code);
}

}  // namespace

std::string AppendSignedDataErrorName(int code, std::string_view message) {
    return withHandlerCode(message, "CtSignedData", CtSignedData::nameOf(code), code);
}

std::string AppendEnvelopedDataErrorName(int code, std::string_view message) {
    return withHandlerCode(message, "CtEnvelopedData", CtEnvelopedData::nameOf(code), code);
}

}  // namespace vrpki
