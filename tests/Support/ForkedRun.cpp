/*
 * Carries text from a forked child to its parent through a pipe: the child runs the body, writes
 * and exits, while the parent reads to the end and only then waits.
 */
#include "Support/ForkedRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace VunksTest {

namespace {

void WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

}  // namespace

ForkedRun RunForked(const std::function<int(std::string& out)>& body) {
  ForkedRun run;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    ADD_FAILURE() << "no pipe";
    return run;
  }
  // Output still buffered here would be copied into the child and printed twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    ADD_FAILURE() << "no child process";
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    return run;
  }
  if (pid == 0) {
    close(pipeEnds[0]);
    std::string out;
    const int code = body(out);
    WriteAll(pipeEnds[1], out);
    close(pipeEnds[1]);
    std::fflush(nullptr);
    _exit(code);
  }
  // While the parent held a write end, read would never report the end.
  close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitedZero = WIFEXITED(status) && WEXITSTATUS(status) == 0;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    // Without a final line end the length is oversized and substr stops at the end of the text.
    run.lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return run;
}

}  // namespace VunksTest
