// The load tests' client processes: waited for together within the test's guard.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Support/ProgramRun.h"

namespace LoadTest {

using Clients = std::vector<std::unique_ptr<ShellTest::ProgramRun>>;

// The milliseconds left before deadline, at least 1.
inline int MsLeft(std::chrono::steady_clock::time_point deadline) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<int64_t>(ms.count(), 1));
}

// Until every client has said it is done ("done:") or stopped talking, or the deadline passes;
// meanwhile runs after each read of a client still talking.
inline void WaitUntilDone(Clients& clients, std::chrono::steady_clock::time_point deadline,
                          const std::function<void()>& meanwhile = {}) {
  for (bool waiting = true; waiting && std::chrono::steady_clock::now() < deadline;) {
    waiting = false;
    for (auto& client : clients) {
      if (client->ReadUntil("done:", std::min(MsLeft(deadline), 100)) || !client->ReadAvailable()) continue;
      waiting = true;
      if (meanwhile) meanwhile();
    }
  }
}

}  // namespace LoadTest
