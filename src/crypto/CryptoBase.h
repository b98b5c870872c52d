#pragma once

#include "asn1/OctetArray.h"
#include "base/secrets.h"
#include "crypto/algorithms.h"

namespace vrpki {

// The root of the engine's classes. Their operations tell whether they succeeded and keep the
// reason of a failure in the object.
//
// Each class has two layers. The entry points work on OctetArray, count an empty one as missing,
// and replace their output only on success. The raw-buffer layer beneath them works on spans,
// counts one as missing when its data pointer is null, and writes `length` bytes to its `output`.
class CryptoBase {
public:
    CryptoErrorCode lastError() const { return lastError_; }

    // Decrypted data without its padding; all of it when it ends in none.
    static Bytes removePadding(Bytes data, CryptoPadding padding);

protected:
    CryptoBase() = default;
    ~CryptoBase() = default;

    // Returns false, for the failing operation to pass on.
    bool setError(CryptoErrorCode code) {
        lastError_ = code;
        return false;
    }

    static bool isMissing(Bytes buffer) { return buffer.data() == nullptr; }

    // An entry point's argument as the raw-buffer layer takes it.
    static Bytes rawBuffer(const OctetArray& octets) {
        return octets.empty() ? Bytes() : octets.bytes();
    }

    // Hands over a digest or a MAC, which `function.finish()` is only asked for when it fits.
    template <class Function>
    bool finishInto(Function& function, MutableBytes output, size_t& length) {
        if (isMissing(output)) return setError(CryptoErrorCode::kMissingBuffer);
        if (output.size() < Function::kDigestSize)
            return setError(CryptoErrorCode::kOutputTooSmall);
        std::ranges::copy(Wiped<typename Function::Digest>(function.finish()), output.begin());
        length = Function::kDigestSize;
        return true;
    }

private:
    CryptoErrorCode lastError_ = CryptoErrorCode::kNone;
};

}  // namespace vrpki
