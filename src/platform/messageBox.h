#pragma once

#include <string>

// A message for the person at the machine: on Windows a modal box with an OK button and no owner,
// which waits until it is closed; elsewhere a line on standard error.
namespace vrpki::platform {

void showMessage(const std::string& text, const std::string& caption);

// For tests: while an interceptor is set, it receives every message in place of the system.
// Returns the one that it replaces.
using MessageInterceptor = void (*)(const std::string& text, const std::string& caption);
MessageInterceptor interceptMessages(MessageInterceptor replacement);

// The system's own way, behind showMessage.
void showSystemMessage(const std::string& text, const std::string& caption);

}  // namespace vrpki::platform
