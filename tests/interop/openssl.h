#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/files.h"

namespace vrpki::test {

// The openssl command as a peer, working in a folder of its own.
class OpenSsl : public TempDir {
public:
    // Appended to the arguments of a command that needs SEED, DES or RC2.
    static constexpr const char* kLegacy = " -provider legacy -provider default";

    // Runs `openssl <arguments>` and returns what it printed; fails the test if it fails.
    Blob run(const std::string& arguments) const {
        const std::string command = "cd " + path() + " && openssl " + arguments + " >out 2>errors";
        if (std::system(command.c_str()) != 0) {
            ADD_FAILURE() << "openssl " << arguments << "\n" << asText(read("errors"));
        }
        return read("out");
    }
};

}  // namespace vrpki::test
