#include "support/TimeServer.h"
#include "support/api.h"
#include "support/clock.h"
#include "support/files.h"

namespace vrpki::test {
namespace {

constexpr uint32_t kFailed = VRPK_E_UTILITY;

struct Time : testing::Test {
    void configure(const std::string& lines) {
        folder.write("VRTIMESERVER.conf", "[TIMESERVER_INFO]\r\n" + lines);
    }

    TimeZone korea{"KST-9"};
    TempDir folder;
    Context context{folder.path().c_str()};
    char text[VRPK_TIME_TEXT_SIZE] = "";
};

TEST_F(Time, IsBrokenDownInEitherZone) {
    const auto shown = [](auto breakDown, int64_t time) {
        std::tm fields{};
        char line[32] = "";
        if (breakDown(&time, &fields) == 0)
            std::strftime(line, sizeof line, "%Y %j %w %H", &fields);
        return std::string(line);
    };
    EXPECT_EQ(shown(VRPK_gmtime, 4'102'444'799), "2099 365 4 23");
    EXPECT_EQ(shown(VRPK_localtime, 4'102'444'799), "2100 001 5 08");
    EXPECT_EQ(shown(VRPK_gmtime, INT64_MAX), "");
}

TEST_F(Time, TheCurrentTimeIsLocal) {
    const auto now = [] {
        const std::time_t time = std::time(nullptr) + 9 * 3600;
        char digits[VRPK_TIME_TEXT_SIZE];
        std::strftime(digits, sizeof digits, "%Y%m%d%H%M%S", std::gmtime(&time));
        return std::string(digits);
    };
    const std::string before = now();
    EXPECT_EQ(VRPK_GetCurrentTime(text), 0);
    EXPECT_LE(before, text);
    EXPECT_LE(text, now());
}

TEST_F(Time, AnAnswerIsConvertedAcrossTheWrapOf2036) {
    for (const auto& [answer, expected] : {std::pair{"83aa7e80", "19700101000000"},
                                           {"ffffffff", "20360207062815"},
                                           {"00000000", "20360207062816"},
                                           {"0100", "20360207063232"},
                                           {"83aa7e7f", "21060207062815"}}) {
        const Blob bytes = unhex(answer);
        EXPECT_EQ(VRPK_ConvertServerTime(bytes.data(), static_cast<int32_t>(bytes.size()), text, 0),
                  0);
        EXPECT_STREQ(text, expected);
    }
    EXPECT_EQ(VRPK_ConvertServerTime(asBytes("12345").data(), 0, text, 0), 6);
    EXPECT_EQ(VRPK_ConvertServerTime(asBytes("12345").data(), 5, text, 0), 6);
}

TEST_F(Time, ComesFromTheConfiguredOrTheGivenServer) {
    const TimeServer server;
    configure("IP = 127.0.0.1\r\nPORT = " + std::to_string(server.port()) + "\r\n");
    EXPECT_EQ(VRPK_GetServerTime(context, text, 0), 0u);
    EXPECT_STREQ(text, TimeServer::kUtcText);
    EXPECT_EQ(VRPK_GetServerTimeFromSrv(context, text, "localhost", server.port() + 65536, 2), 0u);
    EXPECT_STREQ(text, TimeServer::kKoreanText);
}

TEST_F(Time, ConnectsOnlyToThePortThatTheFileNames) {
    std::atomic<int> connections = 0;
    const LoopbackServer server([&](Connection& client) {
        ++connections;
        client.send(unhex("e91c6a00"));
    });
    const std::string port = std::to_string(server.port());
    configure("IP=127.0.0.1\nPORT=000" + port);
    EXPECT_EQ(VRPK_GetServerTime(context, text, 0), 0u);
    EXPECT_EQ(connections, 1);
    const std::string wrongPorts[] = {std::to_string(server.port() + 65536),
                                      std::to_string(server.port() + (1ull << 32)),
                                      port + "x",
                                      "+" + port,
                                      "-" + port,
                                      port + ":80",
                                      "0",
                                      "65536",
                                      "0x" + port};
    for (const std::string& wrong : wrongPorts) {
        configure("IP=127.0.0.1\nPORT=" + wrong);
        EXPECT_EQ(VRPK_GetServerTime(context, text, 0), kFailed) << wrong;
        EXPECT_EQ(context.message(),
                  "타임서버에 접속하는데 실패했습니다.(IP : 127.0.0.1 , Port : "_cp949.data() +
                      wrong + ")");
    }
    EXPECT_EQ(connections, 1);
}

TEST_F(Time, AShortAnswerIsNoTime) {
    for (const char* answer : {"", "e91c6a"}) {
        const TimeServer server(answer);
        EXPECT_EQ(VRPK_GetServerTimeFromSrv(context, text, kLoopback, server.port(), 0), kFailed);
    }
    EXPECT_STREQ(text, "");
    EXPECT_EQ(context.message(), "");
    EXPECT_EQ(withoutLines(context.detail()), "([VRUtil])([VRUtil])");
}

TEST_F(Time, AFailedQuerySaysWhatIsMissing) {
    ApiContext* none = nullptr;
    EXPECT_EQ(VRPK_GetServerTimeFromSrv(&none, text, kLoopback, 1, 0), 2u);
    EXPECT_EQ(VRPK_GetServerTime(&none, text, 0), 2u);
    TextOutput message;
    VRPK_GetErrMsg(&none, &message.data);
    EXPECT_EQ(message.text(), "작업디렉토리가 지정되어 있지 않습니다."_cp949);
    VRPK_FinishAPI(&none);

    configure("IP=127.0.0.1\n");
    EXPECT_EQ(VRPK_GetServerTime(context, text, 0), 0x430203u);
    EXPECT_THAT(context.message(), testing::HasSubstr("PORT"));
    EXPECT_EQ(withoutLines(context.detail()), "([VRUtil])");

    const ReservedPort closed;
    const std::string port = std::to_string(closed.port());
    configure("IP=127.0.0.1\nPORT=" + port);
    EXPECT_EQ(VRPK_GetServerTime(context, text, 0), kFailed);
    EXPECT_EQ(
        context.message(),
        "타임서버에 접속하는데 실패했습니다.(IP : 127.0.0.1 , Port : "_cp949.data() + port + ")");
}

TEST(Sockets, CanBeDrivenStepByStep) {
    const LoopbackServer server([](Connection& client) { client.send("12345"); });
    const int32_t socket = VRPK_Sock_Create();
    testing::internal::CaptureStdout();
    EXPECT_EQ(VRPK_Sock_Conncet(socket, kLoopback, server.port()), socket);
    EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::StartsWith("connect "));

    for (const std::string expected : {"1234", "5", ""}) {
        char buffer[] = "xxxx";
        EXPECT_EQ(VRPK_Sock_TimeServerReadData(socket, reinterpret_cast<uint8_t*>(buffer)),
                  expected.size());
        EXPECT_EQ(buffer, expected);
    }
    EXPECT_EQ(VRPK_Sock_Close(socket), 0);
}

TEST(Sockets, AFailedConnectionIsStillTheCallersToClose) {
    const int32_t socket = VRPK_Sock_Create();
    EXPECT_EQ(VRPK_Sock_Conncet(socket, kLoopback, ReservedPort().port()), VRPK_E_UTILITY);
    EXPECT_EQ(VRPK_Sock_Close(socket), 0);
}

TEST(Sockets, AHostsAddressIsInNetworkOrder) {
    EXPECT_EQ(VRPK_IPValidCheck("127.0.0.2"), 0x0200007F);
    EXPECT_EQ(VRPK_IPValidCheck(""), -1);
    EXPECT_EQ(VRPK_IPValidCheck(nullptr), -2);
}

}  // namespace
}  // namespace vrpki::test
