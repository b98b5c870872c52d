#pragma once

#include "support/bytes.h"

namespace vrpki::test {

// The path of a file below tests/.
std::string testsPath(std::string_view name);

// The path with the system's own separators.
std::string nativePath(const std::string& path);

// Both throw when they fail.
Blob readFile(const std::string& path);
void writeFile(const std::string& path, Bytes bytes);

// A file below tests/data/.
inline Blob fixture(const std::string& name) {
    return readFile(testsPath("data/" + name));
}

// A new folder that goes away with all that is in it.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    const std::string& path() const { return path_; }
    std::string path(const std::string& name) const { return path_ + "/" + name; }

    // Makes the file, and the folders above it; returns its path.
    std::string write(const std::string& name, Bytes bytes) const;
    std::string write(const std::string& name, std::string_view text) const {
        return write(name, asBytes(text));
    }
    Blob read(const std::string& name) const { return readFile(path(name)); }

private:
    std::string path_;
};

}  // namespace vrpki::test
