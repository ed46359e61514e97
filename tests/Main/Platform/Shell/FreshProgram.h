// The shell's cases that run SDL in a forked child: when an earlier case of this program has left
// SDL's video up on the X server (the window cases keep it for the process), a forked child
// would share that connection and break it. Such a case runs in a new run of this program
// instead, alone.
#pragma once
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace ShellTest {

// True when the current case was run (and checked) in a new run of the program: the caller
// returns. False when this process may fork for it.
inline bool RanInAFreshProgram() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string filter = std::string("--gtest_filter=") + info->test_suite_name() + "." + info->name();
  fflush(nullptr);
  const pid_t pid = fork();
  EXPECT_GE(pid, 0);
  if (pid < 0) return true;
  if (pid == 0) {
    execl("/proc/self/exe", "ShellTests", filter.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the case failed in its own run (above)";
  return true;
}

}  // namespace ShellTest
