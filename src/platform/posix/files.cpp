#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "platform/posix/retry.h"

namespace vrpki::files {
namespace {

class OutputFile {
public:
    explicit OutputFile(int descriptor) : descriptor_(descriptor) {}
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() {
        if (isOpen()) close();
    }

    int descriptor() const { return descriptor_; }
    bool isOpen() const { return descriptor_ != -1; }
    bool close() { return ::close(std::exchange(descriptor_, -1)) == 0; }

    bool write(Bytes bytes) const {
        while (!bytes.empty()) {
            const ssize_t count =
                retryInterrupted([&] { return ::write(descriptor_, bytes.data(), bytes.size()); });
            if (count <= 0) return false;
            bytes = bytes.subspan(count);
        }
        return true;
    }

private:
    int descriptor_;
};

bool copyAccessList(int from, int to) {
    constexpr const char* kName = "system.posix_acl_access";
    char list[4096];
    const ssize_t length = fgetxattr(from, kName, list, sizeof list);
    if (length >= 0) return fsetxattr(to, kName, list, length, 0) == 0;
    const bool hasNone = errno == ENODATA || errno == ENOTSUP;
    fremovexattr(to, kName);  // one that the folder handed down
    return hasNone;
}

bool copyPermissions(int from, const struct stat& status, int to) {
    return fchown(to, status.st_uid, status.st_gid) == 0 && copyAccessList(from, to) &&
           fchmod(to, status.st_mode & ALLPERMS) == 0;
}

// No result means that this file cannot be replaced by another.
std::optional<Result> writeBeside(const char* path, const OutputFile& earlier,
                                  const struct stat& status, Bytes content) {
    char target[PATH_MAX];
    if (status.st_nlink != 1 || !realpath(path, target)) return {};
    std::string draftPath(target);
    draftPath.replace(draftPath.rfind('/'), std::string::npos, "/.vrpki-XXXXXX");
    OutputFile draft(mkostemp(draftPath.data(), O_CLOEXEC));
    if (!draft.isOpen()) return {};

    std::optional<Result> result;
    if (copyPermissions(earlier.descriptor(), status, draft.descriptor())) {
        if (!draft.write(content) || fsync(draft.descriptor()) != 0 || !draft.close()) {
            result = Result::kIncomplete;
        } else if (std::rename(draftPath.c_str(), target) == 0) {
            return Result::kDone;
        }
    }
    unlink(draftPath.c_str());
    return result;
}

bool overwrite(const OutputFile& file, off_t earlierSize, Bytes content) {
    const auto newSize = static_cast<off_t>(content.size());
    const bool hasRoom = newSize <= earlierSize || posix_fallocate(file.descriptor(), earlierSize,
                                                                   newSize - earlierSize) == 0;
    const bool written = hasRoom && file.write(content);
    return ftruncate(file.descriptor(), written ? newSize : earlierSize) == 0 && written;
}

}  // namespace

std::optional<uint64_t> size(const char* path) {
    struct stat status;
    if (stat(path, &status) != 0) return {};
    return status.st_size;
}

Result replace(const char* path, Bytes content) {
    OutputFile file(
        retryInterrupted([&] { return open(path, O_WRONLY | O_CREAT | O_CLOEXEC, DEFFILEMODE); }));
    struct stat status;
    if (!file.isOpen() || fstat(file.descriptor(), &status) != 0) return Result::kCannotOpen;

    const bool isRegular = S_ISREG(status.st_mode);
    if (isRegular && status.st_size > 0) {
        if (const auto result = writeBeside(path, file, status, content)) return *result;
    }
    const bool written = isRegular ? overwrite(file, status.st_size, content) : file.write(content);
    return file.close() && written ? Result::kDone : Result::kIncomplete;
}

std::string_view nameOf(std::string_view path) {
    return path.substr(path.find_last_of("\\/") + 1);
}

bool remove(const char* path) {
    return unlink(path) == 0;
}

bool makeFolder(const char* path) {
    return mkdir(path, ACCESSPERMS) == 0;
}

}  // namespace vrpki::files
