#pragma once

#include <gtest/gtest.h>

#include "support/LoopbackServer.h"
#include "support/files.h"
#include "text/cp949Literal.h"

// What there is to know about the files in tests/data/pki/.
namespace vrpki::test {

inline Blob pkiFile(const std::string& name) {
    return fixture("pki/" + name);
}

// Texts are in CP949, as the library gives them.
struct TestUser {
    std::string_view realName;
    std::string_view dn;
    const char* identityNumber;
    const char* randomHex;  // R, the same in both of the user's keys

    Blob random() const { return unhex(randomHex); }
};

inline constexpr TestUser kAlice{"김하늘"_cp949, "cn=김하늘(alice),ou=개인,o=Veltrim,c=KR"_cp949,
                                 "9001012345678", "a0a1a2a3a4a5a6a7a8a9aaabacadaeafb0b1b2b3"};
inline constexpr TestUser kBob{"이바다"_cp949, "cn=이바다(bob),ou=개인,o=Veltrim,c=KR"_cp949,
                               "8502031234567", "000102030405060708090a0b0c0d0e0f10111213"};

// Opens every *.key file.
inline constexpr const char* kKeyPassword = "correct-horse-7";

inline constexpr const char* kRootDn = "cn=VeltrimTestRoot,ou=Test PKI,o=Veltrim,c=KR";
inline constexpr const char* kCaDn = "cn=VeltrimTestCA,ou=Test PKI,o=Veltrim,c=KR";
inline constexpr const char* kUserPolicy = "1.2.410.999999.1.1";
inline constexpr const char* kCrlUrl = "http://127.0.0.1:00001/ca.crl";

// The distribution points of the test PKI name port 1 of loopback, so that a download of their
// CRLs fails at once. A test that relies on it calls this first, in its SetUp.
inline void requireNoCrlServer() {
    ASSERT_FALSE(acceptsConnections(1))
        << "port 1 on 127.0.0.1 must be closed: the test PKI's distribution points name it, and "
           "these tests count on every download of its CRLs failing at once";
}

}  // namespace vrpki::test
