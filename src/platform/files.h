#pragma once

#include <optional>

#include "base/bytes.h"

// Paths are the system's narrow texts: bytes on Linux, the ANSI code page on Windows.
// No file content is left behind in a buffer.
namespace vrpki::files {

enum class Result { kDone, kCannotOpen, kIncomplete };

std::optional<uint64_t> size(const char* path);

// Fills `content` from the start of the file.
[[nodiscard]] Result read(const char* path, MutableBytes content);

// Creates the file or replaces its content. The new content is written beside an earlier file and
// then takes its place and its permissions, so that a failure leaves the earlier file whole.
// Where that cannot be done (a device, a file of several names, a closed folder) it is written in
// place, after room for it has been secured.
[[nodiscard]] Result replace(const char* path, Bytes content);

// Creates the file if need be. On Windows each line feed is written as CR LF.
[[nodiscard]] Result appendText(const char* path, Bytes text);

// What follows the last '\' of a path; on Linux, the last '\' or '/'.
std::string_view nameOf(std::string_view path);

bool remove(const char* path);

// Fails if the folder is there already.
bool makeFolder(const char* path);

}  // namespace vrpki::files
