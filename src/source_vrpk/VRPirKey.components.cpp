// The numbers of RSA keys, for callers that hand a key to another implementation.

#include <algorithm>
#include <array>
#include <tuple>

#include "asn1/types/structure.h"
#include "source_vrpk/privateKeys.h"

using namespace vrpki;

namespace {

constexpr int kPrivateKeyNumbers = 9;
constexpr int kPublicKeyNumbers = 2;

// Where the caller wants one number: the content bytes of its INTEGER.
struct Number {
    uint8_t** data;
    uint32_t* length;
};

// modulus, publicExponent, privateExponent, prime1, prime2, exponent1, exponent2, coefficient
using PrivateNumbers = std::array<Number, kPrivateKeyNumbers - 1>;

// A SEQUENCE of exactly so many INTEGERs; none when any element is something else.
std::optional<std::vector<asnInteger>> integersOf(const OctetArray& der, int count) {
    const auto sequence = decodeSequence(der, count, count);
    if (!sequence) return {};
    std::vector<asnInteger> numbers;
    for (const OctetArray& element : sequence->elements()) {
        if (!decodeInto(numbers.emplace_back(), element)) return {};
    }
    return numbers;
}

bool anyNull(const uint32_t* version, const PrivateNumbers& numbers) {
    return !version || std::ranges::any_of(numbers, [](const Number& number) {
        return !number.data || !number.length;
    });
}

// Takes the RSAPrivateKey out of the input, or records why it cannot.
using KeySource = uint32_t (*)(CoreCall& call, const OctetArray& der, OctetArray& rsaKey);

uint32_t fromKeyInfo(CoreCall& call, const OctetArray& der, OctetArray& rsaKey) {
    PrivateKeyInfo fields;
    if (const uint32_t code = decodeKeyInfo(call, der, fields)) return code;
    rsaKey = fields.getPrivateKey();
    return kOk;
}

uint32_t asItIs(CoreCall&, const OctetArray& der, OctetArray& rsaKey) {
    rsaKey = der;
    return kOk;
}

uint32_t handOverPrivateKey(CoreCall& call, const OctetArray& rsaKey, uint32_t* version,
                            const PrivateNumbers& out) {
    const auto numbers = integersOf(rsaKey, kPrivateKeyNumbers);
    if (!numbers) return call.fail(errors::kDecodingFailed);
    // Output i holds number i + 1, after the version.
    const auto number = [&](size_t i) {
        return Output((*numbers)[i + 1].getValue(), {out[i].data, out[i].length});
    };
    handOver(
        {number(0), number(1), number(2), number(3), number(4), number(5), number(6), number(7)});
    *version = numbers->front().getIntegerValue();
    return kOk;
}

// Both getters of the private numbers. The outputs come as in the exports: a pointer's address and
// a length's address for each number.
template <class... Outputs>
uint32_t privateNumbersCall(ApiContext** handle, KeySource source, const uint8_t* der,
                            uint32_t length, uint32_t* version, Outputs... outputs) {
    const auto pairs = std::tuple(outputs...);
    const auto numbers = [&]<size_t... I>(std::index_sequence<I...>) {
        return PrivateNumbers{Number{std::get<2 * I>(pairs), std::get<2 * I + 1>(pairs)}...};
    }
    (std::make_index_sequence<sizeof...(Outputs) / 2>());
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (!der || anyNull(version, numbers)) return call.fail(errors::kInvalidParameter);
        OctetArray rsaKey;
        if (const uint32_t code = source(call, input(der, length), rsaKey)) return code;
        return handOverPrivateKey(call, rsaKey, version, numbers);
    });
}

// A number as the DER of a positive INTEGER: a sign byte goes before a first byte whose top bit is
// set, since the caller may give the bare magnitude. Bytes that already have one stay as they are.
OctetArray positiveInteger(const OctetArray& magnitude) {
    static constexpr uint8_t kSignByte[] = {0};
    const bool needsSignByte = !magnitude.empty() && (magnitude.bytes()[0] & 0x80) != 0;
    return encodeElement(der::kInteger,
                         needsSignByte ? OctetArray::join(kSignByte, {&magnitude, 1}) : magnitude);
}

}  // namespace

uint32_t VRPK_GetRSAPrivateKey(ApiContext** handle, const uint8_t* keyInfo, uint32_t keyInfoLength,
                               uint32_t* version, uint8_t** modulus, uint32_t* modulusLength,
                               uint8_t** publicExponent, uint32_t* publicExponentLength,
                               uint8_t** privateExponent, uint32_t* privateExponentLength,
                               uint8_t** prime1, uint32_t* prime1Length, uint8_t** prime2,
                               uint32_t* prime2Length, uint8_t** exponent1,
                               uint32_t* exponent1Length, uint8_t** exponent2,
                               uint32_t* exponent2Length, uint8_t** coefficient,
                               uint32_t* coefficientLength) {
    return privateNumbersCall(handle, fromKeyInfo, keyInfo, keyInfoLength, version, modulus,
                              modulusLength, publicExponent, publicExponentLength, privateExponent,
                              privateExponentLength, prime1, prime1Length, prime2, prime2Length,
                              exponent1, exponent1Length, exponent2, exponent2Length, coefficient,
                              coefficientLength);
}

uint32_t VRPK_GetRSAPrivateKey2(ApiContext** handle, const uint8_t* rsaKey, uint32_t rsaKeyLength,
                                uint32_t* version, uint8_t** modulus, uint32_t* modulusLength,
                                uint8_t** publicExponent, uint32_t* publicExponentLength,
                                uint8_t** privateExponent, uint32_t* privateExponentLength,
                                uint8_t** prime1, uint32_t* prime1Length, uint8_t** prime2,
                                uint32_t* prime2Length, uint8_t** exponent1,
                                uint32_t* exponent1Length, uint8_t** exponent2,
                                uint32_t* exponent2Length, uint8_t** coefficient,
                                uint32_t* coefficientLength) {
    return privateNumbersCall(handle, asItIs, rsaKey, rsaKeyLength, version, modulus, modulusLength,
                              publicExponent, publicExponentLength, privateExponent,
                              privateExponentLength, prime1, prime1Length, prime2, prime2Length,
                              exponent1, exponent1Length, exponent2, exponent2Length, coefficient,
                              coefficientLength);
}

uint32_t VRPK_GetRSAPublicKey(ApiContext** handle, const uint8_t* publicKey,
                              uint32_t publicKeyLength, uint8_t** modulus, uint32_t* modulusLength,
                              uint8_t** exponent, uint32_t* exponentLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(publicKey, modulus, modulusLength, exponent, exponentLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        const auto numbers = integersOf(input(publicKey, publicKeyLength), kPublicKeyNumbers);
        if (!numbers) return call.fail(errors::kDecodingFailed);
        return handOver({{(*numbers)[0].getValue(), {modulus, modulusLength}},
                         {(*numbers)[1].getValue(), {exponent, exponentLength}}});
    });
}

uint32_t VRPK_MakeRSAPublicKey(ApiContext** handle, const uint8_t* modulus, uint32_t modulusLength,
                               const uint8_t* exponent, uint32_t exponentLength,
                               uint8_t** publicKey, uint32_t* publicKeyLength) {
    return coreCall(handle, errors::kAllocationFailed, [&](CoreCall& call) {
        if (anyNull(modulus, exponent, publicKey, publicKeyLength)) {
            return call.fail(errors::kInvalidParameter);
        }
        // An INTEGER without content bytes is no number.
        const OctetArray n = input(modulus, modulusLength);
        const OctetArray e = input(exponent, exponentLength);
        if (n.empty() || e.empty()) return call.fail(errors::kPublicKeyNotMade);
        return handOver(encodeSequence({positiveInteger(n), positiveInteger(e)}),
                        {publicKey, publicKeyLength});
    });
}
