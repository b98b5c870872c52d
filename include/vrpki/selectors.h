/*
 * The numbers by which callers choose an algorithm. Each is passed as an int32_t. A value that is
 * not listed is no error: it stands for the default.
 */
#ifndef VRPKI_SELECTORS_H
#define VRPKI_SELECTORS_H

enum ApiHashAlgorithm {
    VRPK_HASH_SHA1 = 1, /* the default */
    VRPK_HASH_SHA256 = 2,
    VRPK_HASH_MD5 = 3,
    VRPK_HASH_HAS160 = 4,
    VRPK_HASH_SHA384 = 5,
    VRPK_HASH_SHA512 = 6
};

/*
 * Not every function knows every cipher, and one that it does not know is SEED:
 *
 *   value   VRPK_Encryption   VRPK_Encryption2, VRPK_EncryptionEx   VRPK_Encryption3
 *     2     DES               Triple DES                            Triple DES
 *     3     SEED              RC2                                   SEED
 *     4     SEED              SEED                                  DES
 *    22     SEED              DES                                   DES
 */
enum ApiSymmetricAlgorithm {
    VRPK_CIPHER_SEED = 1,        /* the default; key 16 bytes, IV 16 */
    VRPK_CIPHER_DERIVED_DES = 2, /* DES for VRPK_Encryption and VRPK_Decryption */
    VRPK_CIPHER_TRIPLE_DES = 2,  /* key 24 bytes, IV 8 */
    VRPK_CIPHER_RC2 = 3,         /* 40 effective bits; key 5 bytes, IV 8 */
    VRPK_CIPHER_DES_ALIAS = 4,
    VRPK_CIPHER_DES = 22 /* key 8 bytes, IV 8 */
};

enum ApiCipherMode {
    VRPK_MODE_ECB = 1, /* SEED only */
    VRPK_MODE_CBC = 2, /* the default */
    VRPK_MODE_OFB = 3  /* DES only; padded like the others */
};

enum ApiRsaKeySize {
    VRPK_RSA_1024 = 1, /* the default */
    VRPK_RSA_2048 = 2
};

enum ApiKeyType {
    VRPK_KEY_PRIVATE = 1, /* the default; the DER of a PKCS #1 RSAPrivateKey */
    VRPK_KEY_PUBLIC = 2   /* the DER of a PKCS #1 RSAPublicKey */
};

/* How a private key is encrypted anew. Each function that takes one names its default. */
enum ApiKeyEncryptionScheme {
    VRPK_SCHEME_SEED_SHA1 = 1, /* pbeWithSHA1AndSEED-CBC */
    VRPK_SCHEME_PBES2 = 2      /* PBKDF2 with HMAC-SHA1, and SEED-CBC */
};

#endif
