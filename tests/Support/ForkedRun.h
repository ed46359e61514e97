// Runs a piece of a test in a forked child process (a fresh copy of the test's process, for what
// comes up once a process or must not outlive the piece): the text the child writes comes back
// to the parent as lines, in order.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace VunksTest {

struct ForkedRun {
  bool exitedZero = false;         // the child ended with exit code 0
  std::vector<std::string> lines;  // what it wrote, split at the line ends
};

// body(out) runs in the child, which then writes out to the parent and ends with body's result
// as its exit code. A failure to make the pipe or the child fails the test.
ForkedRun RunForked(const std::function<int(std::string& out)>& body);

}  // namespace VunksTest
