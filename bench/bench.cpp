// Times the library beside OpenSSL's libcrypto and RHash on the same bytes, through the library's
// public functions, and prints one table of ratios and one of memory peaks.
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs7.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <rhash.h>
#include <vrpki/vrpki.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "harness.h"

namespace vrpki::bench {
namespace {

using Blob = std::vector<uint8_t>;

// Ends the whole process with status 1, so no caller has to handle an error. Inside the forked
// child of a memory run it ends that child before it can report a figure, and the table goes on.
[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "bench: %s failed\n", what.c_str());
    std::exit(1);
}

// A benchmark that times a failure would mislead, so every step is checked.
void expect(bool ok, const char* what) {
    // The message stays a plain C string, and a std::string is built only on the failing path, so
    // the check adds next to nothing to a timed loop.
    if (!ok) fail(what);
}

// The library's counterpart of expect: it compares with VRPK_OK and prints the code in decimal.
void expectOk(uint32_t code, const char* what) {
    if (code != VRPK_OK) fail(std::string(what) + " (code " + std::to_string(code) + ")");
}

// A missing file and an empty one end alike: the stream yields no bytes, and the run stops with
// the file's name before anything is timed.
Blob readData(const std::string& name) {
    std::ifstream file(std::string(VRPKI_BENCH_DATA) + "/" + name, std::ios::binary);
    Blob bytes{std::istreambuf_iterator<char>(file), {}};
    expect(!bytes.empty(), name.c_str());
    return bytes;
}

// Repeatable filler for contents, keys and IVs. As 131 is odd, 256 bytes in a row take 256
// different values, and i >> 11 shifts the sequence by one for each 2 KiB: byte 0 is 0, byte 2 is
// 262 mod 256 = 6, and byte 2048 is 0 + 1 = 1. The whole repeats after 512 KiB.
Blob pattern(size_t size) {
    Blob bytes(size);
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i * 131 + (i >> 11));
    return bytes;
}

// An output of the library, released when it goes.
template <class Byte>
struct Out {
    Out() = default;
    // Copying is barred because two objects holding one pointer would both release it.
    Out(const Out&) = delete;
    Out& operator=(const Out&) = delete;
    // Runs at the end of each timed call, so the cost of releasing the output counts in the
    // library's figure.
    ~Out() { VRPK_Free(&data); }
    // Copies, so the result outlives this object. An output still null with length 0 gives an
    // empty Blob.
    Blob bytes() const { return {data, data + length}; }

    Byte* data = nullptr;
    uint32_t length = 0;
};

class Context {
public:
    // A failed start ends the program, so code that holds a Context can take it as initialised.
    // The destructor passes the same pointer back to the library, which is why copying is barred
    // here too.
    Context() { expectOk(VRPK_InitAPI(&context_, nullptr, nullptr, nullptr), "VRPK_InitAPI"); }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;
    ~Context() { VRPK_FinishAPI(&context_); }
    // Lets a Context stand wherever the library expects an ApiContext**. Functions that get a null
    // pointer named none instead are called without a prepared context.
    operator ApiContext**() { return &context_; }

private:
    ApiContext* context_ = nullptr;
};

// OpenSSL's objects, freed by their own functions.
template <class T, void (*Free)(T*)>
struct Freer {
    // The function is a template argument rather than a stored pointer, so the deleter has no
    // state. unique_ptr doesn't call it for null, which leaves a failed decode for expect to
    // report.
    void operator()(T* object) const { Free(object); }
};
using Pkey = std::unique_ptr<EVP_PKEY, Freer<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Freer<X509, X509_free>>;
using Crl = std::unique_ptr<X509_CRL, Freer<X509_CRL, X509_CRL_free>>;
using Bio = std::unique_ptr<BIO, Freer<BIO, BIO_free_all>>;
using Pkcs7 = std::unique_ptr<PKCS7, Freer<PKCS7, PKCS7_free>>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, Freer<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>>;
using MdContext = std::unique_ptr<EVP_MD_CTX, Freer<EVP_MD_CTX, EVP_MD_CTX_free>>;
using Store = std::unique_ptr<X509_STORE, Freer<X509_STORE, X509_STORE_free>>;
using StoreContext = std::unique_ptr<X509_STORE_CTX, Freer<X509_STORE_CTX, X509_STORE_CTX_free>>;

// Frees the certificates along with the stack; freeing the stack alone would leak them. The
// wrapper exists because Freer needs a function of one argument.
void freeCerts(STACK_OF(X509) * certs) {
    sk_X509_pop_free(certs, X509_free);
}
using Certs = std::unique_ptr<STACK_OF(X509), Freer<STACK_OF(X509), freeCerts>>;

Cert peerCert(const Blob& der) {
    // d2i functions move the pointer they are given past what they read, so they get a copy of it.
    // The other decoders below do the same.
    const uint8_t* p = der.data();
    Cert cert(d2i_X509(nullptr, &p, static_cast<long>(der.size())));
    expect(cert != nullptr, "d2i_X509");
    return cert;
}

// The result is a separate object that may be changed: largeCrl adds entries to it, while the Blob
// it came from stays as it was.
Crl peerCrl(const Blob& der) {
    const uint8_t* p = der.data();
    Crl crl(d2i_X509_CRL(nullptr, &p, static_cast<long>(der.size())));
    expect(crl != nullptr, "d2i_X509_CRL");
    return crl;
}

// A PKCS #1 RSAPrivateKey or RSAPublicKey.
Pkey peerRsaKey(const Blob& der, bool isPrivate) {
    // A bare PKCS #1 structure does not name its algorithm, so the caller's flag and EVP_PKEY_RSA
    // have to say what the bytes are. signRsa goes with true, signPublic with false.
    const uint8_t* p = der.data();
    const long size = static_cast<long>(der.size());
    Pkey key(isPrivate ? d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &p, size)
                       : d2i_PublicKey(EVP_PKEY_RSA, nullptr, &p, size));
    expect(key != nullptr, "d2i of an RSA key");
    return key;
}

// For a PKCS #8 PrivateKeyInfo, which names its own algorithm, so OpenSSL can work out the key
// type from the bytes.
Pkey peerKeyInfo(const Blob& der) {
    const uint8_t* p = der.data();
    Pkey key(d2i_AutoPrivateKey(nullptr, &p, static_cast<long>(der.size())));
    expect(key != nullptr, "d2i_AutoPrivateKey");
    return key;
}

Blob bioBytes(BIO* bio) {
    char* data = nullptr;
    // The pointer leads into the BIO's own buffer, so the bytes are copied out before the caller
    // frees the BIO. No data gives size 0 and an empty Blob.
    const long size = BIO_get_mem_data(bio, &data);
    return {data, data + size};
}

// The BIO reads the Blob in place without copying it, so the Blob must outlive it. The length is
// passed as an int, which the largest content here, 64 MiB, fits with ease.
Bio memoryBio(const Blob& bytes) {
    return Bio(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
}

// Turns an OpenSSL object into DER with the i2d function given as template argument. The object
// stays the caller's.
template <class T, int (*Encode)(const T*, uint8_t**)>
Blob peerDer(const T* object) {
    // Starting from null makes the encoder allocate the buffer itself, which then has to go back
    // through OPENSSL_free. A result of zero or less means failure, so it is tested before the
    // bytes are copied.
    uint8_t* der = nullptr;
    const int size = Encode(object, &der);
    expect(size > 0, "i2d");
    Blob bytes(der, der + size);
    OPENSSL_free(der);
    return bytes;
}

// The data files, and what is made from them.
struct Inputs {
    // Members are initialised in the order they are declared, so a missing data file stops the
    // program while this object is being built.
    Blob rootCert = readData("pki/root.der");
    Blob caCert = readData("pki/ca.der");
    Blob caKey = readData("pki/ca.rsa");
    Blob signCert = readData("pki/alice-sign.der");
    Blob signRsa = readData("pki/alice-sign.rsa");
    Blob signRsa1024 = readData("pki/bob-sign.rsa");
    Blob signKeyInfo = readData("pki/alice-sign.p8");
    Blob kmCert = readData("pki/alice-km.der");
    Blob kmKeyInfo = readData("pki/alice-km.p8");
    Blob smallCrl = readData("pki/ca.crl");
    Blob pbes2Key = readData("keys/pbes2-seed.key");
    Blob pfx = readData("keys/chain.pfx");
    const char* password = "correct-horse-7";
    // Has to stay below signRsa, from which it is derived. It is the PKCS #1 public half, the form
    // that both sides of the RSA verify row start from. The temporary key lives until the full
    // expression ends, long enough for the encoder.
    Blob signPublic = peerDer<EVP_PKEY, i2d_PublicKey>(peerRsaKey(signRsa, true).get());
};

// The CA's CRL with `count` more entries, none of them Alice's, signed again by the CA.
Blob largeCrl(const Inputs& in, long count) {
    // Starting from the small CRL keeps its issuer, dates and existing entries, so the result
    // differs in its added entries and its signature.
    Crl crl = peerCrl(in.smallCrl);
    const Pkey caKey = peerRsaKey(in.caKey, true);
    std::unique_ptr<ASN1_TIME, Freer<ASN1_TIME, ASN1_TIME_free>> when(ASN1_TIME_new());
    expect(ASN1_TIME_set_string(when.get(), "230101000000Z") == 1, "ASN1_TIME_set_string");
    for (long i = 0; i < count; ++i) {
        X509_REVOKED* entry = X509_REVOKED_new();
        ASN1_INTEGER* serial = ASN1_INTEGER_new();
        // Steps of 7 keep the serials distinct. They also stay in four bytes: for a count of
        // 1,000,000 the last is 268,435,456 + 6,999,993 = 275,435,449, so the added entries have
        // serials of one length.
        ASN1_INTEGER_set(serial, 0x10000000 + i * 7);
        // The setter copies the serial, hence the free right after it. The date is copied as well,
        // so one ASN1_TIME serves all the entries.
        X509_REVOKED_set_serialNumber(entry, serial);
        ASN1_INTEGER_free(serial);
        X509_REVOKED_set_revocationDate(entry, when.get());
        // On success the CRL owns the entry, so it must not be freed here.
        expect(X509_CRL_add0_revoked(crl.get(), entry) == 1, "X509_CRL_add0_revoked");
    }
    // The entries lie inside the signed part, so the old signature no longer fits once one is
    // added. The function returns the signature's length, not 1, hence the test for more than
    // zero.
    expect(X509_CRL_sign(crl.get(), caKey.get(), EVP_sha256()) > 0, "X509_CRL_sign");
    return peerDer<X509_CRL, i2d_X509_CRL>(crl.get());
}

// ---- Hashes ----

Row hashRow(const char* work, double target, int32_t algorithm, const EVP_MD* md,
            const Blob& data) {
    // The target is the largest ratio of our time to the peer's that the table leaves unmarked;
    // 1.05 lets the library take 5% longer. The data is captured by reference and must live until
    // the tables are printed, so callers pass static Blobs.
    return {work, target,
            [algorithm, &data] {
                ApiContext* none = nullptr;
                Out<uint8_t> digest;
                expectOk(VRPK_Hash(&none, algorithm, data.data(), uint32_t(data.size()),
                                   &digest.data, &digest.length),
                         "VRPK_Hash");
            },
            [md, &data] {
                // Large enough for any digest that OpenSSL offers, so one buffer serves the
                // different algorithms.
                uint8_t digest[EVP_MAX_MD_SIZE];
                unsigned size = 0;
                expect(EVP_Digest(data.data(), data.size(), digest, &size, md, nullptr) == 1,
                       "EVP_Digest");
            }};
}

// ---- Ciphers ----

// VRPK_Encryption3 numbers its ciphers its own way.
constexpr int32_t kSeed3 = 3;
constexpr int32_t kTripleDes3 = 2;

// What both sides need for one cipher. The peer pointer is borrowed from Peers, and the name
// begins the text of the table rows.
struct CipherCase {
    const char* name;
    int32_t algorithm;
    const EVP_CIPHER* peer;
    Blob key, iv;
};

Blob peerCrypt(const CipherCase& cipher, const Blob& input, bool encrypt) {
    CipherContext context(EVP_CIPHER_CTX_new());
    // OpenSSL is not told the lengths of key and IV but takes them from the cipher, so the Blobs
    // must match it: 16 and 16 bytes for SEED, 24 and 8 for Triple DES.
    expect(EVP_CipherInit_ex2(context.get(), cipher.peer, cipher.key.data(), cipher.iv.data(),
                              encrypt, nullptr) == 1,
           "EVP_CipherInit_ex2");
    // Padding adds between one byte and a full block, at most 16 bytes here. A content of
    // 1,048,576 bytes is a whole number of blocks and so gains a full one: 1,048,592 bytes with
    // SEED, 1,048,584 with Triple DES.
    Blob output(input.size() + 16);
    int size = 0, last = 0;
    // The && also fixes the order: the final step writes at output + size, and size is known only
    // after the update.
    expect(EVP_CipherUpdate(context.get(), output.data(), &size, input.data(),
                            static_cast<int>(input.size())) == 1 &&
               EVP_CipherFinal_ex(context.get(), output.data() + size, &last) == 1,
           "EVP_Cipher");
    // Cuts the buffer to what was written. After decryption that is less than the input, as the
    // padding has gone.
    output.resize(size_t(size + last));
    return output;
}

// Returns a copy of the output, because cipherRows compares it with the peer's and keeps it as the
// input for decryption.
Blob ourEncryption(const CipherCase& cipher, const Blob& input) {
    ApiContext* none = nullptr;
    Out<uint8_t> output;
    expectOk(
        VRPK_Encryption3(&none, cipher.algorithm, VRPK_MODE_CBC, cipher.key.data(),
                         uint32_t(cipher.key.size()), cipher.iv.data(), uint32_t(cipher.iv.size()),
                         input.data(), uint32_t(input.size()), &output.data, &output.length),
        "VRPK_Encryption3");
    return output.bytes();
}

// The plaintext is released unread; only the status decides whether the step passed.
void ourDecryption(ApiContext** context, const CipherCase& cipher, const Blob& input) {
    Out<uint8_t> output;
    expectOk(
        VRPK_Decryption3(context, cipher.algorithm, VRPK_MODE_CBC, cipher.key.data(),
                         uint32_t(cipher.key.size()), cipher.iv.data(), uint32_t(cipher.iv.size()),
                         input.data(), uint32_t(input.size()), &output.data, &output.length),
        "VRPK_Decryption3");
}

void cipherRows(std::vector<Row>& rows, const CipherCase& cipher, const Blob& data,
                Context& context) {
    // Shared, because the closures are copied and outlive this function; the copies then use one
    // ciphertext. The cipher, data and context are held by reference and must be static in the
    // caller.
    const auto ciphertext = std::make_shared<Blob>(ourEncryption(cipher, data));
    // With a fixed key and IV, CBC gives the same bytes each time, so the two ciphertexts must be
    // equal, padding included. This runs once, outside the timed closures.
    expect(peerCrypt(cipher, data, true) == *ciphertext, "the peer's ciphertext");
    expect(peerCrypt(cipher, *ciphertext, false) == data, "the peer's plaintext");
    rows.push_back({std::string(cipher.name) + " encryption of 1 MiB", 1.0,
                    [&cipher, &data] { ourEncryption(cipher, data); },
                    [&cipher, &data] { peerCrypt(cipher, data, true); }});
    rows.push_back(
        {std::string(cipher.name) + " decryption of 1 MiB", 0.5,
         [&cipher, ciphertext, &context] { ourDecryption(context, cipher, *ciphertext); },
         [&cipher, ciphertext] { peerCrypt(cipher, *ciphertext, false); }});
}

// ---- RSA ----

Blob peerSign(EVP_PKEY* key, const Blob& data, const EVP_MD* md) {
    // Signs in two calls: the first, with no buffer, gives the size, and the second fills it. The
    // size needs no trimming for RSA, whose signature is as long as the modulus: 256 bytes for
    // 2048 bits, 128 for 1024.
    MdContext context(EVP_MD_CTX_new());
    size_t size = 0;
    expect(EVP_DigestSignInit(context.get(), nullptr, md, nullptr, key) == 1 &&
               EVP_DigestSign(context.get(), nullptr, &size, data.data(), data.size()) == 1,
           "EVP_DigestSignInit");
    Blob signature(size);
    expect(EVP_DigestSign(context.get(), signature.data(), &size, data.data(), data.size()) == 1,
           "EVP_DigestSign");
    return signature;
}

// Reports a mismatch as false instead of ending the program, so the caller must wrap it in expect.
bool peerVerify(EVP_PKEY* key, const Blob& data, const Blob& signature, const EVP_MD* md) {
    MdContext context(EVP_MD_CTX_new());
    return EVP_DigestVerifyInit(context.get(), nullptr, md, nullptr, key) == 1 &&
           EVP_DigestVerify(context.get(), signature.data(), signature.size(), data.data(),
                            data.size()) == 1;
}

// The hash is not an argument here; it is a setting of the context, so rsaRows sets it before the
// first call.
Blob ourSign(ApiContext** context, const Blob& key, const Blob& data) {
    Out<uint8_t> signature;
    expectOk(VRPK_KeySign(context, 0, VRPK_KEY_PRIVATE, key.data(), uint32_t(key.size()),
                          data.data(), uint32_t(data.size()), &signature.data, &signature.length),
             "VRPK_KeySign");
    return signature.bytes();
}

// Against a key that the peer has decoded beforehand, which leaves it the exponentiation alone.
Row loadedKeyRow(const char* work, Context& context, const Blob& key, const Blob& data) {
    const auto loaded = std::make_shared<Pkey>(peerRsaKey(key, true));
    // RSA signing with OpenSSL's default PKCS #1 v1.5 padding has no random part, so equal keys,
    // data and hash must give equal bytes. One comparison before timing shows that both sides do
    // the same work.
    expect(peerSign(loaded->get(), data, EVP_sha1()) == ourSign(context, key, data),
           "the peer's signature");
    return {work, 1.0, [&context, &key, &data] { ourSign(context, key, data); },
            [loaded, &data] { peerSign(loaded->get(), data, EVP_sha1()); }};
}

void rsaRows(std::vector<Row>& rows, const Inputs& in, const Blob& data) {
    // A context of its own, since signing a SignedData changes a context's hash.
    static Context context;
    // Must come before the signature made below. SHA-1 is what the peer's calls use too, and with
    // another hash the comparisons would fail.
    expectOk(VRPK_SetHashAlgAsymmetricAlg(context, VRPK_HASH_SHA1, VRPK_SIGNATURE_SHA1_RSA),
             "VRPK_SetHashAlgAsymmetricAlg");
    const auto signature = std::make_shared<Blob>(ourSign(context, in.signRsa, data));
    // The peer decodes the key inside the closure, so both sides start from DER on each run.
    // Capturing by reference works here because in and data refer to objects that are static in
    // main.
    rows.push_back({"RSA-2048 sign, from the key's DER", 0.65,
                    [&] { ourSign(context, in.signRsa, data); },
                    [&] { peerSign(peerRsaKey(in.signRsa, true).get(), data, EVP_sha1()); }});
    // The signature is local to this function and is therefore captured by value, as a shared
    // pointer. Both sides check the one that the library made.
    rows.push_back({"RSA-2048 verify, from the key's DER", 0.8,
                    [&, signature] {
                        expectOk(VRPK_KeyVerify(context, 0, VRPK_KEY_PUBLIC, in.signPublic.data(),
                                                uint32_t(in.signPublic.size()), data.data(),
                                                uint32_t(data.size()), signature->data(),
                                                uint32_t(signature->size())),
                                 "VRPK_KeyVerify");
                    },
                    [&, signature] {
                        expect(peerVerify(peerRsaKey(in.signPublic, false).get(), data, *signature,
                                          EVP_sha1()),
                               "EVP_DigestVerify");
                    }});
    rows.push_back(
        loadedKeyRow("RSA-2048 sign, the peer's key already loaded", context, in.signRsa, data));
    rows.push_back(loadedKeyRow("RSA-1024 sign, the peer's key already loaded", context,
                                in.signRsa1024, data));
    // The search for primes takes a different time on each run, so the count is fixed at 30, the
    // last field of the row, in place of one chosen by the benchmark library. The empty string
    // before it is the note for rows without a peer.
    rows.push_back({"RSA-2048 key generation, mean of 30", 0.3,
                    [] {
                        ApiContext* none = nullptr;
                        Out<uint8_t> privateKey, publicKey;
                        expectOk(VRPK_MakeAsymmetricKey(&none, VRPK_RSA_2048, &privateKey.data,
                                                        &privateKey.length, &publicKey.data,
                                                        &publicKey.length),
                                 "VRPK_MakeAsymmetricKey");
                    },
                    [] {
                        const Pkey key(EVP_RSA_gen(2048));
                        expect(key != nullptr, "EVP_RSA_gen");
                        // The library hands back both halves as bytes, so the peer encodes both as
                        // well.
                        peerDer<EVP_PKEY, i2d_PrivateKey>(key.get());
                        peerDer<EVP_PKEY, i2d_PublicKey>(key.get());
                    },
                    "", 30});
}

// ---- Key files ----

void keyFileRows(std::vector<Row>& rows, const Inputs& in) {
    // Both sides go from the file's bytes to the bytes of the decrypted key, which is why the peer
    // encodes its result again.
    rows.push_back({"open a PBES2 key (SEED-CBC, 2048 iterations)", 0.7,
                    [&] {
                        ApiContext* none = nullptr;
                        Out<uint8_t> keyInfo;
                        expectOk(VRPK_DecryptPrivateKey(&none, in.password, in.pbes2Key.data(),
                                                        uint32_t(in.pbes2Key.size()), &keyInfo.data,
                                                        &keyInfo.length),
                                 "VRPK_DecryptPrivateKey");
                    },
                    [&] {
                        const uint8_t* p = in.pbes2Key.data();
                        X509_SIG* sealed = d2i_X509_SIG(nullptr, &p, long(in.pbes2Key.size()));
                        // A length of -1 makes OpenSSL measure the password up to its terminating
                        // zero.
                        PKCS8_PRIV_KEY_INFO* info = PKCS8_decrypt(sealed, in.password, -1);
                        expect(info != nullptr, "PKCS8_decrypt");
                        peerDer<PKCS8_PRIV_KEY_INFO, i2d_PKCS8_PRIV_KEY_INFO>(info);
                        PKCS8_PRIV_KEY_INFO_free(info);
                        X509_SIG_free(sealed);
                    }});
    rows.push_back(
        {"parse a PFX (ours also encrypts the key anew)", 0.7,
         [&] {
             ApiContext* none = nullptr;
             Out<uint8_t> cert, key, kmCert, kmKey, caCerts;
             expectOk(VRPK_ParsePFX(&none, in.password, in.pfx.data(), uint32_t(in.pfx.size()),
                                    &cert.data, &cert.length, &key.data, &key.length, &kmCert.data,
                                    &kmCert.length, &kmKey.data, &kmKey.length, &caCerts.data,
                                    &caCerts.length),
                      "VRPK_ParsePFX");
         },
         [&] {
             const uint8_t* p = in.pfx.data();
             PKCS12* pfx = d2i_PKCS12(nullptr, &p, long(in.pfx.size()));
             EVP_PKEY* key = nullptr;
             X509* cert = nullptr;
             // Starting from null makes PKCS12_parse create the stack, which then belongs to this
             // closure together with the key and the certificate. All are freed on each run, just
             // as Out frees the library's five outputs.
             STACK_OF(X509)* ca = nullptr;
             expect(PKCS12_parse(pfx, in.password, &key, &cert, &ca) == 1, "PKCS12_parse");
             freeCerts(ca);
             X509_free(cert);
             EVP_PKEY_free(key);
             PKCS12_free(pfx);
         }});
}

// ---- Certificates ----

void certificateRow(std::vector<Row>& rows, const Inputs& in) {
    // Refers to the member of in, not to a local copy, so the closures stay valid after this
    // function returns.
    const Blob& der = in.signCert;
    rows.push_back(
        {"read a certificate's subject, serial and validity", 0.2,
         [&der] {
             ApiContext* none = nullptr;
             Out<char> subject, notBefore, notAfter;
             Out<uint8_t> serial;
             const auto size = uint32_t(der.size());
             // A single | runs all three getters, where || would stop early. The combined value
             // equals VRPK_OK only if no call sets a bit, which relies on VRPK_OK being zero; a
             // printed code may therefore mix several.
             expectOk(VRPK_GetCertSubjectDnFromCert(&none, der.data(), size, &subject.data) |
                          VRPK_GetCertSerialFromCert(&none, der.data(), size, &serial.data,
                                                     &serial.length) |
                          VRPK_GetCertValidityFromCert(&none, der.data(), size, &notBefore.data,
                                                       &notAfter.data),
                      "the certificate's getters");
         },
         [&der] {
             const Cert cert = peerCert(der);
             // With no buffer given, OpenSSL allocates the text, and it is freed below. The serial
             // and the dates, by contrast, belong to the certificate and must not be freed.
             char* subject = X509_NAME_oneline(X509_get_subject_name(cert.get()), nullptr, 0);
             const ASN1_INTEGER* serial = X509_get0_serialNumber(cert.get());
             // Copies the serial, so that the peer too produces separate bytes as the library
             // does.
             Blob serialBytes(ASN1_STRING_get0_data(serial),
                              ASN1_STRING_get0_data(serial) + ASN1_STRING_length(serial));
             tm notBefore{}, notAfter{};
             expect(subject && ASN1_TIME_to_tm(X509_get0_notBefore(cert.get()), &notBefore) &&
                        ASN1_TIME_to_tm(X509_get0_notAfter(cert.get()), &notAfter),
                    "the peer's getters");
             OPENSSL_free(subject);
         }});
}

// ---- SignedData and EnvelopedData ----

Blob ourSignedData(ApiContext** context, const Inputs& in, const Blob& content) {
    // Signing this way changes the context's hash, so a context used here should not be shared
    // with code that depends on that setting.
    Out<uint8_t> signedData;
    expectOk(VRPK_SignDataFromCertAndKeyInfo(
                 context, in.signCert.data(), uint32_t(in.signCert.size()), in.signKeyInfo.data(),
                 uint32_t(in.signKeyInfo.size()), content.data(), uint32_t(content.size()),
                 &signedData.data, &signedData.length, VRPK_SIGN_ATTACHED),
             "VRPK_SignDataFromCertAndKeyInfo");
    return signedData.bytes();
}

Blob peerSignedData(const Inputs& in, const Blob& content) {
    const Cert cert = peerCert(in.signCert);
    const Pkey key = peerKeyInfo(in.signKeyInfo);
    const Bio data = memoryBio(content);
    // Without PKCS7_DETACHED the content goes into the message, matching VRPK_SIGN_ATTACHED.
    // PKCS7_BINARY keeps the bytes from being translated as text, and PKCS7_NOATTR leaves out
    // signed attributes, so the signature covers the content directly.
    const Pkcs7 message(PKCS7_sign(cert.get(), key.get(), nullptr, data.get(),
                                   PKCS7_BINARY | PKCS7_NOATTR | PKCS7_NOSMIMECAP));
    expect(message != nullptr, "PKCS7_sign");
    return peerDer<PKCS7, i2d_PKCS7>(message.get());
}

// Drops the content it gets back. The proof that the message holds the right bytes is made once in
// messageCase, with the peer's reader.
void ourVerify(ApiContext** context, const Blob& signedData) {
    Out<uint8_t> content;
    expectOk(VRPK_VerifySignature(context, signedData.data(), uint32_t(signedData.size()),
                                  &content.data, &content.length),
             "VRPK_VerifySignature");
}

// Like ours, it checks the signature against the certificate in the message, and not its chain.
Blob peerVerifySignedData(const Blob& signedData) {
    const uint8_t* p = signedData.data();
    const Pkcs7 message(d2i_PKCS7(nullptr, &p, long(signedData.size())));
    const Bio content(BIO_new(BIO_s_mem()));
    // Testing message first turns a failed decode into the same error as a failed check. The
    // content is written to the BIO, so it can be returned and compared.
    expect(message && PKCS7_verify(message.get(), nullptr, nullptr, nullptr, content.get(),
                                   PKCS7_NOVERIFY | PKCS7_BINARY) == 1,
           "PKCS7_verify");
    return bioBytes(content.get());
}

Blob ourEnvelope(ApiContext** context, const Inputs& in, const Blob& content) {
    Out<uint8_t> envelope;
    expectOk(
        VRPK_EnvelopedData(context, in.kmCert.data(), uint32_t(in.kmCert.size()), content.data(),
                           uint32_t(content.size()), &envelope.data, &envelope.length),
        "VRPK_EnvelopedData");
    return envelope.bytes();
}

Blob peerEnvelope(const Inputs& in, const Blob& content, const EVP_CIPHER* seed) {
    Certs recipients(sk_X509_new_null());
    // The stack takes over the certificate, hence release(); freeCerts later frees both. Keeping
    // the unique_ptr's ownership would free the certificate twice.
    sk_X509_push(recipients.get(), peerCert(in.kmCert).release());
    const Bio data = memoryBio(content);
    // The peer is given SEED-CBC so that both sides encrypt with the same cipher. Each call makes
    // a new random content key, so envelopes cannot be compared byte for byte, only opened.
    const Pkcs7 message(PKCS7_encrypt(recipients.get(), data.get(), seed, PKCS7_BINARY));
    expect(message != nullptr, "PKCS7_encrypt");
    return peerDer<PKCS7, i2d_PKCS7>(message.get());
}

Blob ourOpen(ApiContext** context, const Inputs& in, const Blob& envelope) {
    Out<uint8_t> content;
    expectOk(
        VRPK_DecEnvelopedData(context, in.kmCert.data(), uint32_t(in.kmCert.size()),
                              in.kmKeyInfo.data(), uint32_t(in.kmKeyInfo.size()), envelope.data(),
                              uint32_t(envelope.size()), &content.data, &content.length),
        "VRPK_DecEnvelopedData");
    return content.bytes();
}

Blob peerOpen(const Inputs& in, const Blob& envelope) {
    const uint8_t* p = envelope.data();
    const Pkcs7 message(d2i_PKCS7(nullptr, &p, long(envelope.size())));
    // The certificate tells OpenSSL which recipient entry of the envelope belongs to the key.
    const Cert cert = peerCert(in.kmCert);
    const Pkey key = peerKeyInfo(in.kmKeyInfo);
    const Bio content(BIO_new(BIO_s_mem()));
    expect(message && PKCS7_decrypt(message.get(), key.get(), cert.get(), content.get(),
                                    PKCS7_BINARY) == 1,
           "PKCS7_decrypt");
    return bioBytes(content.get());
}

// The four operations on one content; each side verifies and opens the library's messages.
struct MessageCase {
    std::string size;
    Blob content, signedData, envelope;
};

std::shared_ptr<MessageCase> messageCase(std::string size, size_t bytes, Context& context,
                                         const Inputs& in) {
    // Shared ownership lets the contents outlive main's loop: the closures in the two tables keep
    // them until their rows are gone.
    auto c = std::make_shared<MessageCase>();
    c->size = std::move(size);
    c->content = pattern(bytes);
    c->signedData = ourSignedData(context, in, c->content);
    c->envelope = ourEnvelope(context, in, c->content);
    // The peer reads both messages and must find the original content, so a row can't time work on
    // a broken message.
    expect(peerVerifySignedData(c->signedData) == c->content, "the peer's reading of ours");
    expect(peerOpen(in, c->envelope) == c->content, "the peer's opening of ours");
    return c;
}

// One operation with its two sides, kept apart from Row because main uses the same pair for the
// time table and the memory table.
struct MessageWork {
    std::string name;
    Work ours, peer;
};

std::vector<MessageWork> messageWork(std::shared_ptr<MessageCase> c, Context& context,
                                     const Inputs& in, const EVP_CIPHER* seed) {
    // Each closure holds the case by value and so keeps it alive, while context and in are
    // references to static objects. main picks entries by the first word of their names, so
    // rewording "sign" or "verify" changes which rows appear for 1 KiB.
    return {
        {"sign a SignedData of " + c->size,
         [c, &context, &in] { ourSignedData(context, in, c->content); },
         [c, &in] { peerSignedData(in, c->content); }},
        {"verify a SignedData of " + c->size, [c, &context] { ourVerify(context, c->signedData); },
         [c] { peerVerifySignedData(c->signedData); }},
        {"envelope " + c->size + " (SEED-CBC)",
         [c, &context, &in] { ourEnvelope(context, in, c->content); },
         [c, &in, seed] { peerEnvelope(in, c->content, seed); }},
        {"open an envelope of " + c->size,
         [c, &context, &in] { ourOpen(context, in, c->envelope); },
         [c, &in] { peerOpen(in, c->envelope); }},
    };
}

// ---- Chains ----

void ourChain(ApiContext** context, const Inputs& in, const Blob& crl) {
    // Runs from Alice's certificate through the CA to the root, and closes with a null pointer and
    // a zero length, as the call takes no count.
    const uint8_t* certs[] = {in.signCert.data(), in.caCert.data(), in.rootCert.data(), nullptr};
    const uint32_t certLengths[] = {uint32_t(in.signCert.size()), uint32_t(in.caCert.size()),
                                    uint32_t(in.rootCert.size()), 0};
    const uint8_t* crls[] = {crl.data()};
    const uint32_t crlLengths[] = {uint32_t(crl.size())};
    Out<char> revocationDate;
    expectOk(VRCK_VerifyCertificateCrl(context, certs, certLengths, crls, crlLengths, nullptr,
                                       VRCK_MODE_CRL, &revocationDate.data),
             "VRCK_VerifyCertificateCrl");
}

void peerChain(const Inputs& in, const Blob& crlDer) {
    const Cert user = peerCert(in.signCert);
    const Cert root = peerCert(in.rootCert);
    Certs untrusted(sk_X509_new_null());
    // The CA's certificate only helps to build the chain; trust comes from the root in the store.
    sk_X509_push(untrusted.get(), peerCert(in.caCert).release());
    const Crl crl = peerCrl(crlDer);
    const Store store(X509_STORE_new());
    // The store takes references of its own to the root and the CRL, so the smart pointers here
    // still free theirs.
    X509_STORE_add_cert(store.get(), root.get());
    X509_STORE_add_crl(store.get(), crl.get());
    // This flag checks revocation for the end certificate alone, so the CA's CRL is enough.
    // Checking the whole chain would call for a CRL from the root too.
    X509_STORE_set_flags(store.get(), X509_V_FLAG_CRL_CHECK);
    // Declared after the store and the certificates it points to, so it is destroyed before them.
    const StoreContext context(X509_STORE_CTX_new());
    X509_STORE_CTX_init(context.get(), store.get(), user.get(), untrusted.get());
    // Only 1 means a valid chain; 0 and negative results both fail, with OpenSSL's reason in the
    // message.
    if (X509_verify_cert(context.get()) != 1) {
        fail(std::string("X509_verify_cert: ") +
             X509_verify_cert_error_string(X509_STORE_CTX_get_error(context.get())));
    }
}

struct Peers {
    Peers() {
        rhash_library_init();
        // SEED is in OpenSSL's legacy provider. Once a provider is loaded explicitly, the default
        // one is no longer loaded by itself, so it has to be asked for as well, or SHA-2, RSA and
        // the rest would be gone.
        expect(OSSL_PROVIDER_load(nullptr, "legacy") && OSSL_PROVIDER_load(nullptr, "default"),
               "OpenSSL's legacy provider");
        seed = EVP_CIPHER_fetch(nullptr, "SEED-CBC", nullptr);
        tripleDes = EVP_CIPHER_fetch(nullptr, "DES-EDE3-CBC", nullptr);
        expect(seed && tripleDes, "EVP_CIPHER_fetch");
    }
    // Held for the rest of the program, as the cipher cases and the envelope closures keep copies
    // of these pointers.
    EVP_CIPHER* seed;
    EVP_CIPHER* tripleDes;
};

}  // namespace
}  // namespace vrpki::bench

int main(int argc, char** argv) {
    using namespace vrpki::bench;
    constexpr size_t kMiB = 1024 * 1024;
    // These objects are static for two reasons: closures without captures can name them, and the
    // references kept in the rows stay valid until the tables are printed. The peers come first so
    // that the providers are in place before OpenSSL is used.
    static const Peers peers;
    static const Inputs in;
    static Context context;
    static const Blob mebibyte = pattern(kMiB);
    static const Blob kibibyte = pattern(1024);

    std::vector<Row> rows;
    rows.push_back(hashRow("SHA-1 of 1 MiB", 1.05, VRPK_HASH_SHA1, EVP_sha1(), mebibyte));
    rows.push_back(hashRow("SHA-256 of 1 MiB", 1.05, VRPK_HASH_SHA256, EVP_sha256(), mebibyte));
    rows.push_back(hashRow("SHA-512 of 1 MiB", 1.2, VRPK_HASH_SHA512, EVP_sha512(), mebibyte));
    rows.push_back(hashRow("MD5 of 1 MiB", 1.2, VRPK_HASH_MD5, EVP_md5(), mebibyte));
    rows.push_back({"HAS-160 of 1 MiB (peer: RHash)", 1.2,
                    [] {
                        ApiContext* none = nullptr;
                        Out<uint8_t> digest;
                        expectOk(VRPK_Hash(&none, VRPK_HASH_HAS160, mebibyte.data(),
                                           uint32_t(mebibyte.size()), &digest.data, &digest.length),
                                 "VRPK_Hash");
                    },
                    [] {
                        // HAS-160 yields 160 bits, which is 20 bytes.
                        unsigned char digest[20];
                        expect(
                            rhash_msg(RHASH_HAS160, mebibyte.data(), mebibyte.size(), digest) == 0,
                            "rhash_msg");
                    }});

    // Static because cipherRows keeps references to both cases.
    static const CipherCase seed{"SEED-CBC", kSeed3, peers.seed, pattern(16), pattern(16)};
    static const CipherCase tripleDes{"Triple DES (CBC)", kTripleDes3, peers.tripleDes, pattern(24),
                                      pattern(8)};
    cipherRows(rows, seed, mebibyte, context);
    cipherRows(rows, tripleDes, mebibyte, context);
    rsaRows(rows, in, kibibyte);
    keyFileRows(rows, in);
    certificateRow(rows, in);

    static const auto small = messageCase("1 KiB", 1024, context, in);
    for (auto& work : messageWork(small, context, in, peers.seed)) {
        // For 1 KiB only signing and verifying are kept; the names of the other two start with
        // "envelope" and "open". The table then shows, for instance, "sign a SignedData of 1 KiB,
        // from DER inputs".
        if (work.name.starts_with("sign") || work.name.starts_with("verify")) {
            rows.push_back({work.name + ", from DER inputs", 0.7, work.ours, work.peer});
        }
    }

    // Built and signed once, before any timing. Like the small CRL they don't list Alice, so the
    // chain must still verify while the search covers far more entries.
    static const Blob crl250k = largeCrl(in, 250'000);
    static const Blob crl1m = largeCrl(in, 1'000'000);
    rows.push_back({"verify a chain of three, with a small CRL", 0.5,
                    [] { ourChain(context, in, in.smallCrl); },
                    [] { peerChain(in, in.smallCrl); }});
    rows.push_back({"the same with a CRL of 250,000 entries", 0.1,
                    [] { ourChain(context, in, crl250k); }, [] { peerChain(in, crl250k); }});
    rows.push_back({"the same with a CRL of 1,000,000 entries", 0.1,
                    [] { ourChain(context, in, crl1m); }, [] { peerChain(in, crl1m); }});

    std::vector<MemoryRow> memory;
    for (const auto& [name, bytes] : {std::pair{"16 MiB", 16 * kMiB}, {"64 MiB", 64 * kMiB}}) {
        const auto c = messageCase(name, bytes, context, in);
        for (auto& work : messageWork(c, context, in, peers.seed)) {
            rows.push_back({work.name, 1.0, work.ours, work.peer});
            // The same closures go into both tables. The size given is that of the content, also
            // for verifying and opening, and 4 is the limit as a multiple of it: 64 MiB of peak
            // for a content of 16 MiB.
            memory.push_back({work.name, double(bytes), 4, work.ours, work.peer});
        }
    }
    for (const auto& [name, crl] : {std::pair{"250,000", &crl250k}, {"1,000,000", &crl1m}}) {
        // Here the input is the CRL's DER, so the limit is four times its size. Capturing the
        // pointer by value is enough, as both CRLs are static.
        memory.push_back({std::string("the chain, with a CRL of ") + name + " entries",
                          double(crl->size()), 4, [crl] { ourChain(context, in, *crl); },
                          [crl] { peerChain(in, *crl); }});
    }

    // Command-line flags the benchmark library doesn't know make this 1, and the memory runs are
    // then skipped.
    const int code = runTable(argc, argv, rows);
    if (code == 0) runMemory(memory);
    return code;
}
