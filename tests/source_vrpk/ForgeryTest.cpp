#include "support/chains.h"
#include "support/pkcs7Data.h"

// Each byte of a signed message, of the certificates of a chain and of its CRL, changed in turn in
// three ways. A change to what a signature covers must never verify. A change to a part that no
// signature covers may, but a message must then still vouch for its own content and nothing else.
namespace vrpki::test {
namespace {

// What the changes came to, for the record.
struct Figures {
    void record() const {
        testing::Test::RecordProperty("changes", std::to_string(changes));
        testing::Test::RecordProperty("changesToSignedParts", std::to_string(signedChanges));
        testing::Test::RecordProperty("changesThatStillVerified", std::to_string(verified));
    }

    size_t changes = 0, signedChanges = 0, verified = 0;
};

// Changes each byte in turn in three ways, and expects that none in the signed parts verifies.
void expectNoForgery(const Blob& original, const std::function<bool(const Blob&)>& verifies,
                     const std::vector<Place>& signedParts, Figures& figures) {
    EXPECT_TRUE(verifies(original)) << "before any change";
    Blob changed = original;
    for (size_t at = 0; at < original.size(); ++at) {
        const bool isSigned =
            std::ranges::any_of(signedParts, [at](const Place& place) { return place.holds(at); });
        for (const int flip : {0x01, 0x80, 0xFF}) {
            changed[at] = static_cast<uint8_t>(original[at] ^ flip);
            ++figures.changes;
            figures.signedChanges += isSigned;
            if (!verifies(changed)) continue;
            ++figures.verified;
            EXPECT_FALSE(isSigned) << "the byte at " << at << " changed by " << flip;
        }
        changed[at] = original[at];
    }
}

// The content of an element, without its tag and length.
Place contentOf(Bytes der, const Path& path) {
    const Place whole = placeOf(der, path);
    const size_t header = whole.size - contentAt(der, path).size();
    return {whole.offset + header, whole.size - header};
}

// The bits of a BIT STRING, without its count of unused bits.
Place bitsOf(Bytes der, const Path& path) {
    const Place content = contentOf(der, path);
    return {content.offset + 1, content.size - 1};
}

// Of a SignedData, what its signatures cover: the content, each signer's signed attributes, and
// the values that choose the signer and check the signature: its identifier, its algorithms, its
// signature and the keys of the certificates. The versions, the digest list, the content type, the
// rest of the certificates, the parameters of the algorithms, and the tags and lengths around
// those values may change without changing what is signed.
std::vector<Place> signedPartsOf(const Blob& message) {
    std::vector<Place> places;
    const auto addValues = [&](Place place) {
        std::ranges::copy(valuesIn(message, place), std::back_inserter(places));
    };
    if (elementsOf(elementAt(message, kInnerContentInfo)).size() > 1) {
        addValues(placeOf(message, kAttachedContent / 0));
    }
    const auto count = [&](const Path& path) {
        return static_cast<int>(elementsOf(elementAt(message, path)).size());
    };
    for (int signer = 0; signer < count(kSignerInfos); ++signer) {
        const Path info = kSignerInfos / signer;
        for (int field = 1; field < count(info); ++field) {
            const uint8_t tag = elementAt(message, info / field)[0];
            if (tag == 0xA1) continue;  // the unsigned attributes
            if (tag == 0xA0) {
                places.push_back(contentOf(message, info / field));  // hashed whole
                continue;
            }
            // From the third field on, a SEQUENCE is an AlgorithmIdentifier.
            addValues(
                placeOf(message, field >= 2 && tag == 0x30 ? info / field / 0 : info / field));
        }
    }
    for (int cert = 0; cert < count(kCertificates); ++cert) {
        addValues(bitsOf(message, kCertificates / cert / 0 / 6 / 1));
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
    Figures figures;
    for (const char* name : {"alice.p7s", "attributes.p7s", "two-signers.p7s"}) {
        SCOPED_TRACE(name);
        const Blob message = pkcs7File(name);
        expectNoForgery(
            message, [&](const Blob& changed) { return verifies(changed); }, signedPartsOf(message),
            figures);
    }

    const Blob detached = pkcs7File("detached.p7s");
    expectNoForgery(
        detached, [&](const Blob& changed) { return verifiesAgainst(changed, content); },
        signedPartsOf(detached), figures);
    expectNoForgery(
        content, [&](const Blob& changed) { return verifiesAgainst(detached, changed); },
        {{0, content.size()}}, figures);
    figures.record();
}

TEST_F(Forgery, NoChangeToWhatAChainOrItsCrlSignsVerifies) {
    std::vector<Blob> items = {pkiFile("alice-sign.der"), pkiFile("ca.der"), pkiFile("root.der"),
                               pkiFile("ca.crl")};
    Figures figures;
    for (Blob& item : items) {
        const Blob original = item;
        // The signature covers the TBS part, in which stands the algorithm that counts.
        expectNoForgery(
            original,
            [&](const Blob& changed) {
                item = changed;
                TextOutput date;
                return verifyGivenChain(context, {items[0], items[1], items[2]}, items[3],
                                        VRCK_MODE_CRL, date) == 0;
            },
            {placeOf(original, {0}), bitsOf(original, {2})}, figures);
        item = original;
    }
    figures.record();
}

}  // namespace
}  // namespace vrpki::test
