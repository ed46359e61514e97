// Test support: starting the engine core once per test process, and running a scenario in a
// fresh child process when it needs engine state nobody else has touched.
#pragma once
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <initializer_list>

#include "XBase/XUnit.h"
#include "XBase/ZelClass.h"

namespace VunksTest {

// Calls each registration function (unit records, class queues), then starts the engine core
// and initialises every class. Call once, from a test main or a global environment.
inline void StartEngine(std::initializer_list<void (*)()> registrations) {
  for (auto* fn : registrations) fn();
  ZelInitialize(0);
  ZelInitializeAllClasses();
}

inline constexpr unsigned kFreshProcessGuardSeconds = 600;

// Runs body in a forked child and expects it to finish without a failed assertion. The child
// starts with the parent's state at the moment of the call.
inline void InFreshProcess(const std::function<void()>& body) {
  fflush(nullptr);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // A child that hangs (a lock some other thread of the parent held at the fork) ends with
    // SIGALRM and fails the test, instead of holding the whole run.
    alarm(kFreshProcessGuardSeconds);
    body();
    fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the scenario failed in its child process (its messages are above)"
      << (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM ? ": it ran past its guard" : "");
}

}  // namespace VunksTest
