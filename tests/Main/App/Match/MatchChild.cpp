#include "MatchChild.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "XInput/DisplayMetrics.h"

namespace MatchTest {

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

ChildRun RunInChild(const Body& body, DisplaySize display) {
  ChildRun run;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    ADD_FAILURE() << "no pipe";
    return run;
  }
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    ADD_FAILURE() << "no child process";
    return run;
  }
  if (pid == 0) {
    close(pipeEnds[0]);
    const std::string saves = MatchRunner::DefaultSaveFolder();
    setenv("XDG_DATA_HOME", saves.c_str(), 1);
    if (!MatchRunner::UseSaveFolder(saves)) _exit(3);
    SetAppBundlePath(VUNKS_RUNTIME_TREE);
    SetDisplayHeight(static_cast<float>(display.height));
    SetDisplayWidth(static_cast<float>(display.width));
    SetTouchHeight(GetDisplayHeight());
    SetTouchWidth(GetDisplayWidth());
    SetDisplayFullscreen(false);
    if (CreateGameApplication() < 0) _exit(4);
    std::string out;
    body(saves, out);
    out += "end\n";
    WriteAll(pipeEnds[1], out);
    close(pipeEnds[1]);
    std::fflush(nullptr);
    _exit(0);
  }
  close(pipeEnds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the match's child process failed";
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    run.lines.push_back(text.substr(at, end - at));
    at = end == std::string::npos ? text.size() : end + 1;
  }
  if (!run.lines.empty() && run.lines.back() == "end") {
    run.finished = true;
    run.lines.pop_back();
  }
  return run;
}

ChildRun RunMatchInChild(const MatchSetUp& setUp, const Prepare& prepare, DisplaySize display) {
  return RunInChild([&](const std::string& saves, std::string& out) {
    MatchRunner runner(setUp, [&](const std::string& line) { out += line + "\n"; });
    runner.RemoveSaveFolderAtEnd(saves);
    auto note = [&](const std::string& text) { out += "note " + text + "\n"; };
    if (prepare) prepare(runner, note);
    RunMatchTicks(runner, kTickLimit);
    DestroyGameApplication();
  }, display);
}

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  for (const std::string& l : lines)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

std::vector<PadScriptStep> BazookaScript() {
  std::vector<PadScriptStep> steps;
  std::string error;
  EXPECT_TRUE(ReadPadScript(VUNKS_MATCH_PADS, steps, error)) << error;
  return steps;
}

}  // namespace MatchTest
