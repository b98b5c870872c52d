// One GET of HTTP/1.0: no Host header, no redirects, no chunks. URLs come from certificates, so
// they are as hostile as the answers.

#include <array>
#include <charconv>

#include "source_vrpk/VRUtil.h"
#include "text/ascii.h"
#include "text/callerText.h"
#include "text/format.h"

using namespace vrpki;

namespace {

constexpr size_t kHeadLimit = size_t{1} << 16;
constexpr size_t kBodyLimit = size_t{1} << 28;
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kHeadEnd = "\r\n\r\n";
constexpr size_t kNowhere = std::string_view::npos;

struct Url {
    std::string host;
    uint16_t port = 80;
    std::string_view path;
};

std::optional<Url> parseUrl(std::string_view text) {
    if (std::ranges::any_of(asBytes(text), [](uint8_t c) { return c < ' ' || c == 0x7F; })) {
        return {};
    }
    constexpr std::string_view kSchemeEnd = "://";
    const size_t schemeEnd = text.find(kSchemeEnd);
    if (schemeEnd == kNowhere) return {};
    text.remove_prefix(schemeEnd + kSchemeEnd.size());
    const size_t slash = text.find('/');
    if (slash == kNowhere) return {};

    const size_t colon = std::min(text.find(':'), slash);
    Url url{.host = std::string(text.substr(0, colon)), .path = text.substr(slash)};
    if (colon < slash) {
        const auto port = portNumber(text.substr(colon + 1, slash - colon - 1));
        if (!port) return {};
        url.port = *port;
    }
    return url;
}

// What the server has sent so far. It grows as bytes arrive, whatever the server announces.
class Response {
public:
    explicit Response(SocketRef socket) : socket_(socket) {}

    // The head with its empty line, or all that came if there is no such line.
    std::string_view receiveHead() {
        size_t end = kNowhere;
        size_t searched = 0;  // no empty line starts before this, however slowly bytes come
        while (end == kNowhere && received_.size() < kHeadLimit && receiveMore()) {
            end = received_.text().find(kHeadEnd, searched);
            searched = received_.size() - std::min(received_.size(), kHeadEnd.size() - 1);
        }
        headSize_ = end == kNowhere ? received_.size() : end + kHeadEnd.size();
        return received_.text().substr(0, headSize_);
    }

    // Without a length the body runs to an orderly close.
    std::optional<OctetArray> receiveBody(std::optional<size_t> length) {
        const size_t enough = length.value_or(kBodyLimit + 1);
        while (body().size() < enough && receiveMore()) {
        }
        if (length ? body().size() < *length : !closed_) return {};
        return received_.slice(body().first(length.value_or(body().size())));
    }

private:
    Bytes body() const { return received_.bytes().subspan(headSize_); }

    bool receiveMore() {
        std::array<uint8_t, 16384> block;
        const int count = socket_.receive(block);
        closed_ = count == 0;
        if (count > 0) received_.extend(Bytes(block).first(count));
        return count > 0;
    }

    SocketRef socket_;
    OctetArray received_;
    size_t headSize_ = 0;
    bool closed_ = false;
};

bool hasStatusOk(std::string_view head) {
    const std::string_view statusLine = head.substr(0, head.find(kLineEnd));
    const std::string_view status = statusLine.substr(statusLine.find(' ') + 1);
    return status == "200" || status.starts_with("200 ");
}

// Fails for a length that is no number, or too large. The head is whole and in upper case.
[[nodiscard]] bool readContentLength(std::string_view head, std::optional<size_t>& length) {
    constexpr std::string_view kLabel = "\r\nCONTENT-LENGTH: ";
    const size_t label = head.rfind(kLabel);
    if (label == kNowhere) return true;
    head.remove_prefix(head.find_first_not_of(" \t", label + kLabel.size()));
    const auto parsed = std::from_chars(head.data(), head.data() + head.size(), length.emplace());
    return parsed.ec == std::errc() && *length <= kBodyLimit;
}

int32_t readResponse(SocketRef socket, OctetArray& body) {
    Response response(socket);
    const std::string head = toUpper(response.receiveHead());
    if (!head.starts_with("HTTP/")) return VRPK_E_NOT_HTTP;

    std::optional<size_t> length;
    if (!head.ends_with(kHeadEnd) || !hasStatusOk(head) || !readContentLength(head, length)) {
        return VRPK_E_UTILITY;
    }
    const auto received = response.receiveBody(length);
    if (!received) return VRPK_E_UTILITY;
    body = *received;
    return VRPK_OK;
}

}  // namespace

int32_t vrpki::download(std::string_view url, OctetArray& body) {
    const auto target = parseUrl(url);
    Socket socket;
    if (!target || !socket.open() || !connectToHost(socket, target->host.c_str(), target->port) ||
        !socket.sendAll(asBytes(format("GET %s HTTP/1.0\r\n\r\n", target->path)))) {
        return VRPK_E_UTILITY;
    }
    return readResponse(socket, body);
}

int32_t VRPK_HPPTDownloadFile(char* url, uint32_t urlLength, uint8_t** body, uint32_t* bodyLength) {
    if (anyNull(url, body, bodyLength)) return VRPK_E_INVALID_PARAMETER;
    terminateAt(url, urlLength);
    return withoutContext([&]() -> int32_t {
        OctetArray received;
        if (const int32_t code = download(url, received)) return code;
        return handOver(received, {body, bodyLength});
    });
}
