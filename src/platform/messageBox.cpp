#include "platform/messageBox.h"

#include <utility>

namespace vrpki::platform {
namespace {

MessageInterceptor interceptor = nullptr;

}  // namespace

void showMessage(const std::string& text, const std::string& caption) {
    interceptor ? interceptor(text, caption) : showSystemMessage(text, caption);
}

MessageInterceptor interceptMessages(MessageInterceptor replacement) {
    return std::exchange(interceptor, replacement);
}

}  // namespace vrpki::platform
