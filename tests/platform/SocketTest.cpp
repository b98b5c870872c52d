/*
 * Runs the socket wrapper against a server on the local machine whose behaviour each test
 * supplies, and checks how complete, closed and failed transfers are told apart.
 */
#include <gtest/gtest.h>

#include "platform/socket.h"
#include "support/LoopbackServer.h"

namespace vrpki::test {
namespace {

bool connectTo(Socket& socket, const ReservedPort& server) {
    return socket.open() && socket.connect(resolveHost(kLoopback).value(), server.port());
}

TEST(Socket, GathersPiecesAndTellsTheCloseFromAFailure) {
    // Five bytes come back as 2, 2 and 1, so reading four has to join pieces.
    LoopbackServer echo([](Connection& client) { client.sendInPieces(client.receive(5), 2); });
    Socket socket;
    ASSERT_TRUE(connectTo(socket, echo));
    ASSERT_TRUE(socket.sendAll(asBytes("hello")));

    Blob answer(4);
    EXPECT_EQ(socket.receiveAll(answer), Socket::Transfer::kComplete);
    EXPECT_EQ(asText(answer), "hell");
    // Only the "o" is left before the server closes. A partial read therefore counts as closed,
    // not as complete.
    EXPECT_EQ(socket.receiveAll(answer), Socket::Transfer::kClosed);
    EXPECT_EQ(socket.close(), 0);
    EXPECT_EQ(socket.receiveAll(answer), Socket::Transfer::kFailed);
}

TEST(Socket, SendingToAPeerThatHasGoneFailsWithoutASignal) {
    LoopbackServer server([](Connection& client) {
        client.receive(1);
        client.reset();
    });
    Socket socket;
    ASSERT_TRUE(connectTo(socket, server));
    ASSERT_TRUE(socket.sendAll(asBytes("1")));
    Blob answer(1);
    // Waiting here makes sure that the reset has arrived before the next send, which would
    // otherwise risk ending the process by SIGPIPE.
    EXPECT_EQ(socket.receiveAll(answer), Socket::Transfer::kFailed);
    EXPECT_FALSE(socket.sendAll(asBytes("2")));
}

TEST(Socket, ARefusedConnectionLeavesItsReason) {
    const ReservedPort closed;
    Socket socket;
    EXPECT_FALSE(connectTo(socket, closed));
    EXPECT_GT(lastSocketError(), 0);
}

}  // namespace
}  // namespace vrpki::test
