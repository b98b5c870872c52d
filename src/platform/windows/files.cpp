#include "platform/files.h"

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace vrpki::files {
namespace {

class OutputFile {
public:
    explicit OutputFile(HANDLE handle) : handle_(handle) {}
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    ~OutputFile() {
        if (isOpen()) close();
    }

    HANDLE handle() const { return handle_; }
    bool isOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool close() { return CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)); }

    bool write(Bytes bytes) const {
        DWORD count = 0;
        return WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &count,
                         nullptr) &&
               count == bytes.size();
    }

    bool resize(uint64_t size) const {
        FILE_END_OF_FILE_INFO end{};
        end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
        return SetFileInformationByHandle(handle_, FileEndOfFileInfo, &end, sizeof end);
    }

private:
    HANDLE handle_;
};

// What a file's successor takes over.
struct Identity {
    std::wstring path;  // with all links followed
    std::vector<uint8_t> security;
    DWORD attributes;
};

// A file of several names has none that could be taken over.
std::optional<Identity> identityOf(const OutputFile& file) {
    BY_HANDLE_FILE_INFORMATION status;
    if (!GetFileInformationByHandle(file.handle(), &status) || status.nNumberOfLinks != 1)
        return {};

    DWORD length = GetFinalPathNameByHandleW(file.handle(), nullptr, 0, 0);
    std::wstring path(length, L'\0');
    length = GetFinalPathNameByHandleW(file.handle(), path.data(), length, 0);
    if (length == 0 || length >= path.size()) return {};
    path.resize(length);

    GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &length);
    std::vector<uint8_t> security(length);
    if (!GetFileSecurityW(path.c_str(), DACL_SECURITY_INFORMATION, security.data(), length,
                          &length)) {
        security.clear();  // as on the FAT volumes that keys are carried on
    }
    return Identity{std::move(path), std::move(security), status.dwFileAttributes};
}

// No result means that this file cannot be replaced by another.
std::optional<Result> writeBeside(Identity& earlier, Bytes content) {
    const std::wstring draftPath = earlier.path.substr(0, earlier.path.rfind(L'\\')) +
                                   L"\\.vrpki-" + std::to_wstring(GetCurrentThreadId()) + L"-" +
                                   std::to_wstring(GetTickCount());
    SECURITY_ATTRIBUTES security{
        sizeof security, earlier.security.empty() ? nullptr : earlier.security.data(), FALSE};
    OutputFile draft(CreateFileW(draftPath.c_str(), GENERIC_WRITE, 0, &security, CREATE_NEW,
                                 earlier.attributes, nullptr));
    if (!draft.isOpen()) return {};

    std::optional<Result> result;
    const bool written = draft.write(content) && FlushFileBuffers(draft.handle());
    if (!draft.close() || !written) {
        result = Result::kIncomplete;
    } else if (MoveFileExW(draftPath.c_str(), earlier.path.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return Result::kDone;
    }
    DeleteFileW(draftPath.c_str());
    return result;
}

bool overwrite(const OutputFile& file, Bytes content) {
    LARGE_INTEGER earlierSize;
    if (!GetFileSizeEx(file.handle(), &earlierSize)) return false;
    const bool hasRoom =
        std::cmp_less_equal(content.size(), earlierSize.QuadPart) || file.resize(content.size());
    const bool written = hasRoom && file.write(content);
    return file.resize(written ? content.size() : earlierSize.QuadPart) && written;
}

HANDLE openForWriting(const char* path) {
    return CreateFileA(path, GENERIC_WRITE | FILE_READ_ATTRIBUTES,
                       FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::optional<uint64_t> size(const char* path) {
    // Asking by name would give the size of a link instead of its target's.
    const HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) return {};
    LARGE_INTEGER bytes;
    const bool known = GetFileSizeEx(file, &bytes);
    CloseHandle(file);
    if (!known) return {};
    return bytes.QuadPart;
}

Result replace(const char* path, Bytes content) {
    // An open file cannot be replaced, so it is opened anew if it must be written in place.
    if (size(path) > 0u) {
        auto earlier = identityOf(OutputFile(openForWriting(path)));
        if (const auto result = earlier ? writeBeside(*earlier, content) : std::nullopt) {
            return *result;
        }
    }
    OutputFile file(openForWriting(path));
    if (!file.isOpen()) return Result::kCannotOpen;
    const bool isRegular = GetFileType(file.handle()) == FILE_TYPE_DISK;
    const bool written = isRegular ? overwrite(file, content) : file.write(content);
    return file.close() && written ? Result::kDone : Result::kIncomplete;
}

std::string_view nameOf(std::string_view path) {
    return path.substr(path.rfind('\\') + 1);
}

bool remove(const char* path) {
    return DeleteFileA(path);
}

bool makeFolder(const char* path) {
    return CreateDirectoryA(path, nullptr);
}

}  // namespace vrpki::files
