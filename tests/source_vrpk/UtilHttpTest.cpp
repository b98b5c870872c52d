#include "support/HttpServer.h"
#include "support/api.h"

namespace vrpki::test {
namespace {

// The body, or the code.
std::string fetch(std::string url) {
    BytesOutput body;
    const int32_t code = VRPK_HPPTDownloadFile(url.data(), lengthOf(url), &body.data, &body.length);
    EXPECT_EQ(code == 0, body.data != nullptr);
    return code == 0 ? std::string(asText(body.bytes())) : std::to_string(code);
}

std::string fetchFrom(std::function<void(Connection&)> reply) {
    const LoopbackServer server([&](Connection& client) {
        client.receiveThrough("\r\n\r\n");
        reply(client);
    });
    return fetch(loopbackUrl(server.port(), "/"));
}

TEST(Download, SendsOneRequestLineForTheUrlCutAtItsLength) {
    std::string request;
    LoopbackServer server([&](Connection& client) {
        request = client.receiveThrough("\r\n\r\n");
        client.send("HTTP/1.0 200 OK\r\n\r\n");
    });
    std::string url = "http://localhost:" + std::to_string(server.port()) + "/a:1/%s.crl?x=1XY";
    BytesOutput body;
    EXPECT_EQ(VRPK_HPPTDownloadFile(url.data(), lengthOf(url) - 2, &body.data, &body.length), 0);
    server.stop();
    EXPECT_EQ(request, "GET /a:1/%s.crl?x=1 HTTP/1.0\r\n\r\n");
}

TEST(Download, BringsALargeBinaryBody) {
    Blob content(3'000'001);
    for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i % 251);
    HttpServer server;
    EXPECT_TRUE(fetch(server.serve("/ca.crl", content)) == asText(content));
}

TEST(Download, JudgesTheAnswerHoweverItArrives) {
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::pair<std::string, std::string> cases[] = {
        {ok + "content-length: 5\r\n\r\nhello", "hello"},
        {ok + "Content-Length: 2\r\nServer: x\r\n\r\nhello", "he"},
        {ok + "Content-Length: 0\r\n\r\nhello", ""},
        {ok + "X-Content-Length: 1\r\n\r\nto\r\n\r\nthe close", "to\r\n\r\nthe close"},
        {"http/1.0 200\r\n\r\nbody", "body"},
        {ok + "Content-Length: 6\r\n\r\nhello", "-1"},
        {ok + "Content-Length: -1\r\n\r\nhello", "-1"},
        {ok + "Content-Length: \r\n\r\nhello", "-1"},
        {ok + "Content-Length: 268435457\r\n\r\n", "-1"},
        {ok + "Content-Length: 18446744073709551617\r\n\r\nh", "-1"},
        {ok + "Content-Length:2\r\n\r\nhello", "hello"},
        {ok + "Server: cut sho", "-1"},
        {"HTTP/1.1 200 OK", "-1"},
        {"HTTP/1.1 404 Not Found\r\nX: 200 OK\r\n\r\n", "-1"},
        {"HTTP/1.1 1200 OK\r\n\r\n", "-1"},
        {"HTTP/1.1 2000 OK\r\n\r\n", "-1"},
        {"SSH-2.0\r\n\r\n", "-2"},
        {"", "-2"},
    };
    for (const auto& test : cases) {
        for (const size_t pieceSize : {3, 1000}) {
            const auto reply = [&](Connection& c) {
                c.sendInPieces(asBytes(test.first), pieceSize);
            };
            EXPECT_EQ(fetchFrom(reply), test.second) << test.first;
        }
    }
}

TEST(Download, DoesNotWaitForTheCloseOnceItHasEnough) {
    const std::string endlessHead = "HTTP/1.1 200 OK\r\nX: " + std::string(70'000, 'x');
    for (const auto& test :
         {std::pair{endlessHead, "-1"}, {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", "ok"}}) {
        const auto replyAndStay = [&](Connection& client) {
            client.send(test.first);
            client.receive(1);
        };
        EXPECT_EQ(fetchFrom(replyAndStay), test.second);
    }
}

TEST(Download, ABodyWithoutALengthMustEndInAnOrderlyClose) {
    const auto breakOff = [](Connection& client) {
        client.sendInPieces(asBytes("HTTP/1.0 200 OK\r\n\r\nhalf"), 1);
        client.reset();
    };
    EXPECT_THAT(fetchFrom(breakOff), testing::StartsWith("-"));
}

TEST(Download, RefusesABadUrlWithoutAskingTheServer) {
    HttpServer server;
    const std::string url = server.serve("/a", asBytes("content"));
    for (const std::string& bad : {url + " HTTP/1.0\r\nHost: b\r\n\r\n", url + "\x7F", url + "\t",
                                   server.url(""), url.substr(7), std::string("http:///a")}) {
        EXPECT_EQ(fetch(bad), "-1") << bad;
    }
    EXPECT_THAT(server.takeRequests(), testing::IsEmpty());

    // Its NUL stands where the length says, and writing it again would fault.
    static constexpr char kConstant[] = "http:/a";
    BytesOutput body;
    EXPECT_EQ(VRPK_HPPTDownloadFile(const_cast<char*>(kConstant), 7, &body.data, &body.length), -1);
    EXPECT_EQ(fetch(loopbackUrl(ReservedPort().port(), "/a")), "-1");
}

// A port is 1 to 65535 in decimal digits, and nothing else stands between the ':' and the path.
TEST(Download, ConnectsOnlyToThePortThatTheUrlNames) {
    HttpServer server;
    server.serve("/a", asBytes("content"));
    const auto at = [](const std::string& port) { return "http://127.0.0.1:" + port + "/a"; };
    const std::string port = std::to_string(server.port());
    EXPECT_EQ(fetch(at("000" + port)), "content");
    EXPECT_EQ(server.takeRequests().size(), 1u);
    const std::string wrong[] = {std::to_string(server.port() + 65536),
                                 std::to_string(server.port() + (1ull << 32)),
                                 port + "x",
                                 port + " ",
                                 " " + port,
                                 "+" + port,
                                 "-" + port,
                                 port + ":80",
                                 "0",
                                 "65536",
                                 "",
                                 "0x" + port};
    for (const std::string& bad : wrong) {
        EXPECT_EQ(fetch(at(bad)), "-1") << bad;
    }
    EXPECT_THAT(server.takeRequests(), testing::IsEmpty());
}

}  // namespace
}  // namespace vrpki::test
