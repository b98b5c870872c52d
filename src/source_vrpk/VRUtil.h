#pragma once

#include "platform/socket.h"
#include "source_vrpk/CoreCall.h"

// The utilities as other functions of the library use them. Results are those of the exports.
namespace vrpki {

// The frame of an export that takes no handle and so records nothing.
template <class Body>
int32_t withoutContext(Body body, int32_t outOfMemory = VRPK_E_MEMORY) {
    return guarded([&] { return static_cast<int32_t>(body()); }, [&] { return outOfMemory; });
}

// The failure, whose message is a pattern for the path, or null.
[[nodiscard]] const Error* loadFile(const std::string& path, OctetArray& content);

// The same, but records a failure, without a location tag.
[[nodiscard]] uint32_t readFile(CoreCall& call, const std::string& path, OctetArray& content);

// Records nothing.
[[nodiscard]] uint32_t writeFile(const std::string& path, Bytes content);

// Records the message of a failure and leaves the detail to the caller.
[[nodiscard]] uint32_t readConfValue(CoreCall& call, const std::string& path,
                                     std::string_view section, std::string_view key,
                                     std::string& value);

// Fourteen digits, in the machine's zone.
std::string currentTimeText();

// "YYYY.MM.DD hh:mm:ss" of a text of 12 to 14 characters; empty for any other.
std::string displayTime(std::string_view timeText);

// Says on standard output what it does.
[[nodiscard]] bool connectToHost(SocketRef socket, const char* host, uint16_t port);

[[nodiscard]] int32_t download(std::string_view url, OctetArray& body);

}  // namespace vrpki
