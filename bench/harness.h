#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One line of the table: the same work done by the library and by a peer, on the same bytes.
namespace vrpki::bench {

using Work = std::function<void()>;

struct Row {
    std::string work;
    double target;  // the largest ratio of our time to the peer's that we accept
    Work ours;
    Work peer;              // empty where the peer has no such operation
    std::string noPeer{};   // why, in that case
    int64_t iterations{0};  // 0 lets the timer choose
};

// A peak of memory above what the process held before the work, for the library and for the peer.
struct MemoryRow {
    std::string work;
    double inputBytes;  // what the limit is a multiple of
    double limit;       // at most this many times the input
    Work ours;
    Work peer;
};

// Times every row, both sides in one run, and prints the table. Takes Google Benchmark's options.
int runTable(int argc, char** argv, const std::vector<Row>& rows);

// Runs each side once in a child process and prints the peaks.
void runMemory(const std::vector<MemoryRow>& rows);

}  // namespace vrpki::bench
