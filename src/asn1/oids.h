#pragma once

#include <string_view>

// Object identifiers, as the dotted texts in which the classes take and give them.
namespace vrpki::oid {

using Text = std::string_view;

// Most identifiers are recognised by their beginning: 1.2.3.45 counts as 1.2.3.4.
// Where only the identifier itself will do, the code compares with ==.
constexpr bool startsAs(Text text, Text known) {
    return text.starts_with(known);
}

// Hashes
inline constexpr Text kMd5 = "1.2.840.113549.2.5";
inline constexpr Text kSha1 = "1.3.14.3.2.26";
inline constexpr Text kSha256 = "2.16.840.1.101.3.4.2.1";
inline constexpr Text kSha384 = "2.16.840.1.101.3.4.2.2";
inline constexpr Text kSha512 = "2.16.840.1.101.3.4.2.3";

// Ciphers
inline constexpr Text kSeedCbc = "1.2.410.200004.1.4";
inline constexpr Text kDesCbc = "1.3.14.3.2.7";
inline constexpr Text kDesEde3Cbc = "1.2.840.113549.3.7";

// PKCS#1
inline constexpr Text kRsaEncryption = "1.2.840.113549.1.1.1";
inline constexpr Text kMd2WithRsa = "1.2.840.113549.1.1.2";
inline constexpr Text kMd4WithRsa = "1.2.840.113549.1.1.3";
inline constexpr Text kMd5WithRsa = "1.2.840.113549.1.1.4";
inline constexpr Text kSha1WithRsa = "1.2.840.113549.1.1.5";
inline constexpr Text kRsaOaepEncryptionSet = "1.2.840.113549.1.1.6";
inline constexpr Text kSha256WithRsa = "1.2.840.113549.1.1.11";
inline constexpr Text kSha384WithRsa = "1.2.840.113549.1.1.12";
inline constexpr Text kSha512WithRsa = "1.2.840.113549.1.1.13";

// Password-based encryption
inline constexpr Text kPbeWithSha1AndSeedCbc = "1.2.410.200004.1.15";
inline constexpr Text kPbeWithMd2AndDesCbc = "1.2.840.113549.1.5.1";
inline constexpr Text kPbeWithMd5AndDesCbc = "1.2.840.113549.1.5.3";
inline constexpr Text kPbkdf2 = "1.2.840.113549.1.5.12";
inline constexpr Text kPbes2 = "1.2.840.113549.1.5.13";
inline constexpr Text kPbeWithShaAnd3KeyTripleDesCbc = "1.2.840.113549.1.12.1.3";
inline constexpr Text kPbeWithShaAnd40BitRc2Cbc = "1.2.840.113549.1.12.1.6";

// Content types and attributes
inline constexpr Text kData = "1.2.840.113549.1.7.1";
inline constexpr Text kSignedData = "1.2.840.113549.1.7.2";
inline constexpr Text kEnvelopedData = "1.2.840.113549.1.7.3";
inline constexpr Text kSignedAndEnvelopedData = "1.2.840.113549.1.7.4";
inline constexpr Text kDigestedData = "1.2.840.113549.1.7.5";
inline constexpr Text kEncryptedData = "1.2.840.113549.1.7.6";
inline constexpr Text kTstInfo = "1.2.840.113549.1.9.16.1.4";
inline constexpr Text kMessageDigest = "1.2.840.113549.1.9.4";

// PKCS#12
inline constexpr Text kKeyBag = "1.2.840.113549.1.12.10.1.1";
inline constexpr Text kPkcs8ShroudedKeyBag = "1.2.840.113549.1.12.10.1.2";
inline constexpr Text kCertBag = "1.2.840.113549.1.12.10.1.3";
inline constexpr Text kLocalKeyId = "1.2.840.113549.1.9.21";
inline constexpr Text kX509Certificate = "1.2.840.113549.1.9.22.1";

// Attributes of names
inline constexpr Text kCommonName = "2.5.4.3";
inline constexpr Text kCountryName = "2.5.4.6";
inline constexpr Text kOrganizationName = "2.5.4.10";
inline constexpr Text kOrganizationalUnitName = "2.5.4.11";
inline constexpr Text kEmailAddress = "1.2.840.113549.1.9.1";
inline constexpr Text kDomainComponent = "0.9.2342.19200300.100.1.25";

// Extensions
inline constexpr Text kSubjectKeyIdentifier = "2.5.29.14";
inline constexpr Text kKeyUsage = "2.5.29.15";
inline constexpr Text kPrivateKeyUsagePeriod = "2.5.29.16";
inline constexpr Text kSubjectAltName = "2.5.29.17";
inline constexpr Text kIssuerAltName = "2.5.29.18";
inline constexpr Text kBasicConstraints = "2.5.29.19";
inline constexpr Text kReasonCode = "2.5.29.21";
inline constexpr Text kDeltaCrlIndicator = "2.5.29.27";
inline constexpr Text kIssuingDistributionPoint = "2.5.29.28";
inline constexpr Text kCertificateIssuer = "2.5.29.29";
inline constexpr Text kNameConstraints = "2.5.29.30";
inline constexpr Text kCrlDistributionPoints = "2.5.29.31";
inline constexpr Text kCertificatePolicies = "2.5.29.32";
inline constexpr Text kPolicyMappings = "2.5.29.33";
inline constexpr Text kAuthorityKeyIdentifier = "2.5.29.35";
inline constexpr Text kPolicyConstraints = "2.5.29.36";
inline constexpr Text kExtKeyUsage = "2.5.29.37";
inline constexpr Text kAuthorityInfoAccess = "1.3.6.1.5.5.7.1.1";

// Policy qualifiers, key purposes and CMP controls
inline constexpr Text kCpsPointer = "1.3.6.1.5.5.7.2.1";
inline constexpr Text kUserNotice = "1.3.6.1.5.5.7.2.2";
inline constexpr Text kTimeStamping = "1.3.6.1.5.5.7.3.8";
inline constexpr Text kOcspSigning = "1.3.6.1.5.5.7.3.9";
inline constexpr Text kCaProtEncCert = "1.3.6.1.5.5.7.4.1";
inline constexpr Text kOldCertId = "1.3.6.1.5.5.7.5.1.5";

// Looked for anywhere in a list of policies: those of a PKI outside the national one.
inline constexpr Text kForeignPolicyArcs = ".840.1.113733.";

// The national PKI
inline constexpr Text kGovernmentPki = "1.2.410.100001";
inline constexpr Text kCommonSigningPolicy = "1.2.410.200004.2.1";
inline constexpr Text kEncryptedVid = "1.2.410.200004.10.1.1.2";
inline constexpr Text kRandomNum = "1.2.410.200004.10.1.1.3";

}  // namespace vrpki::oid
