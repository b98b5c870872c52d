#pragma once

#include <vrpki/vrpki.h>

#include "support/testPki.h"

namespace vrpki::test {

// A key store with one user of the test PKI in it.
class UserFolder : public TempDir {
public:
    explicit UserFolder(const std::string& user = "alice") {
        for (const std::string purpose : {"sign", "km"}) {
            write(user + "/" + purpose + "Cert.der", pkiFile(user + "-" + purpose + ".der"));
            write(user + "/" + purpose + "Pri.key", pkiFile(user + "-" + purpose + ".key"));
        }
        path().copy(info.szBasePath, sizeof info.szBasePath);
        user.copy(info.szUserDir, sizeof info.szUserDir);
        std::string_view(kKeyPassword).copy(info.szPassword, sizeof info.szPassword);
    }

    NpkiUserInfo info{};
};

}  // namespace vrpki::test
