#include "support/chains.h"
#include "support/pkcs7Data.h"

// Each byte of a signed message, of the certificates of a chain and of its CRL, changed in turn. A
// change to what a signature covers must never verify. A change to a part that no signature covers
// may, but a message must then still vouch for its own content and nothing else.
namespace vrpki::test {
namespace {

// The offsets at which a change of the byte still verified.
std::vector<size_t> stillVerifying(const Blob& original,
                                   const std::function<bool(const Blob&)>& verifies) {
    EXPECT_TRUE(verifies(original)) << "before any change";
    std::vector<size_t> offsets;
    Blob changed = original;
    for (size_t at = 0; at < original.size(); ++at) {
        changed[at] ^= 0x01;
        if (verifies(changed)) offsets.push_back(at);
        changed[at] = original[at];
    }
    return offsets;
}

// Tells the offsets that lie in one of the places.
auto inAny(std::vector<Place> places) {
    return testing::Truly([places = std::move(places)](size_t at) {
        return std::ranges::any_of(places, [at](const Place& place) { return place.holds(at); });
    });
}

// The bits of a BIT STRING, without its count of unused bits.
Place bitsOf(Bytes der, const Path& path) {
    const Place whole = placeOf(der, path);
    const size_t header = whole.size - contentAt(der, path).size() + 1;
    return {whole.offset + header, whole.size - header};
}

// Of a SignedData, what bears on its signatures: the content, each signer's identifier, digest,
// attributes, algorithms and signature, and the keys of the certificates. The versions, the digest
// list, the content type, the rest of the certificates and any algorithm's parameters do not.
std::vector<Place> signedPartsOf(const Blob& message) {
    std::vector<Place> places;
    if (elementsOf(elementAt(message, kInnerContentInfo)).size() > 1) {
        places.push_back(placeOf(message, kAttachedContent / 0));
    }
    const auto count = [&](const Path& path) {
        return static_cast<int>(elementsOf(elementAt(message, path)).size());
    };
    for (int signer = 0; signer < count(kSignerInfos); ++signer) {
        const Path info = kSignerInfos / signer;
        for (int field = 1; field < count(info); ++field) {
            const uint8_t tag = elementAt(message, info / field)[0];
            if (tag == 0xA1) continue;  // unsigned attributes
            // From the third field on, a SEQUENCE is an AlgorithmIdentifier.
            places.push_back(
                placeOf(message, field >= 2 && tag == 0x30 ? info / field / 0 : info / field));
        }
    }
    for (int cert = 0; cert < count(kCertificates); ++cert) {
        places.push_back(bitsOf(message, kCertificates / cert / 0 / 6 / 1));
    }
    return places;
}

class Forgery : public testing::Test {
protected:
    // Verifies, and hands out the content only when the message vouches for it.
    bool verifies(const Blob& message) {
        BytesOutput out;
        if (VRPK_VerifySignature(context, message.data(), lengthOf(message), &out.data,
                                 &out.length) != 0) {
            return false;
        }
        EXPECT_EQ(out.bytes(), content) << "a changed message vouched for other content";
        return out.bytes() == content;
    }

    bool verifiesAgainst(const Blob& message, const Blob& data) {
        return VRPK_VerifySignatureNoContent(context, message.data(), lengthOf(message),
                                             data.data(), lengthOf(data)) == 0;
    }

    Context context;
    const Blob content = pkcs7Content();
};

TEST_F(Forgery, NoChangeToWhatASignedDataSignsVerifies) {
    size_t bytes = 0, unsignedOnes = 0;
    for (const char* name : {"alice.p7s", "attributes.p7s", "two-signers.p7s"}) {
        const Blob message = pkcs7File(name);
        const std::vector<size_t> offsets =
            stillVerifying(message, [&](const Blob& changed) { return verifies(changed); });
        EXPECT_THAT(offsets, testing::Each(testing::Not(inAny(signedPartsOf(message))))) << name;
        bytes += message.size();
        unsignedOnes += offsets.size();
    }

    const Blob detached = pkcs7File("detached.p7s");
    const std::vector<size_t> offsets = stillVerifying(
        detached, [&](const Blob& changed) { return verifiesAgainst(changed, content); });
    EXPECT_THAT(offsets, testing::Each(testing::Not(inAny(signedPartsOf(detached)))));
    EXPECT_THAT(
        stillVerifying(content,
                       [&](const Blob& changed) { return verifiesAgainst(detached, changed); }),
        testing::IsEmpty());
    bytes += detached.size() + content.size();
    unsignedOnes += offsets.size();
    RecordProperty("changedBytes", std::to_string(bytes));
    RecordProperty("stillVerifiedInUnsignedFields", std::to_string(unsignedOnes));
}

TEST_F(Forgery, NoChangeToWhatAChainOrItsCrlSignsVerifies) {
    std::vector<Blob> items = {pkiFile("alice-sign.der"), pkiFile("ca.der"), pkiFile("root.der"),
                               pkiFile("ca.crl")};
    const auto verifiesChain = [&] {
        TextOutput date;
        return verifyGivenChain(context, {items[0], items[1], items[2]}, items[3], VRCK_MODE_CRL,
                                date) == 0;
    };
    size_t bytes = 0, unsignedOnes = 0;
    for (Blob& item : items) {
        const Blob original = item;
        const std::vector<size_t> offsets = stillVerifying(original, [&](const Blob& changed) {
            item = changed;
            return verifiesChain();
        });
        item = original;
        // The signature covers the TBS part, in which stands the algorithm that counts.
        const std::vector<Place> signedParts = {placeOf(original, {0}), bitsOf(original, {2})};
        EXPECT_THAT(offsets, testing::Each(testing::Not(inAny(signedParts))));
        bytes += original.size();
        unsignedOnes += offsets.size();
    }
    RecordProperty("changedBytes", std::to_string(bytes));
    RecordProperty("stillVerifiedInUnsignedFields", std::to_string(unsignedOnes));
}

}  // namespace
}  // namespace vrpki::test
