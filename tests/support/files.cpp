#include "support/files.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace vrpki::test {

namespace fs = std::filesystem;

std::string testsPath(std::string_view name) {
    return VRPKI_TESTS_DIR "/" + std::string(name);
}

std::string nativePath(const std::string& path) {
    return fs::path(path).make_preferred().string();
}

Blob readFile(const std::string& path) {
    const std::ifstream file(path, std::ios::binary);
    if (!file) throw std::runtime_error("cannot read " + path);
    std::ostringstream content;
    content << file.rdbuf();
    return blob(content.view());
}

void writeFile(const std::string& path, Bytes bytes) {
    std::ofstream file(path, std::ios::binary);
    if (!(file << asText(bytes) << std::flush)) throw std::runtime_error("cannot write " + path);
}

TempDir::TempDir() {
    std::random_device random;
    do {
        path_ = (fs::temp_directory_path() / ("vrpki" + std::to_string(random()))).generic_string();
    } while (!fs::create_directory(path_));
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempDir::write(const std::string& name, Bytes bytes) const {
    std::string file = path(name);
    fs::create_directories(fs::path(file).parent_path());
    writeFile(file, bytes);
    return file;
}

}  // namespace vrpki::test
