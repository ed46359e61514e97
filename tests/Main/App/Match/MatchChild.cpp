/*
 * Prepares a save folder, display and application in a forked child, runs a body there and turns
 * the text it wrote into a ChildRun in the parent. RunMatchInChild supplies a body that plays one
 * match.
 */
#include "MatchChild.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "Support/ForkedRun.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksiPhoneZIZ/Classes/AppBundlePath.h"
#include "XInput/DisplayMetrics.h"

namespace MatchTest {

ChildRun RunInChild(const Body& body, DisplaySize display) {
  const VunksTest::ForkedRun forked = VunksTest::RunForked([&](std::string& out) {
    const std::string saves = MatchRunner::DefaultSaveFolder();
    setenv("XDG_DATA_HOME", saves.c_str(), 1);
    // This return and the one with 4 leave before "end" is written, so the run counts as
    // unfinished.
    if (!MatchRunner::UseSaveFolder(saves)) return 3;
    SetAppBundlePath(VUNKS_RUNTIME_TREE);
    SetDisplayHeight(static_cast<float>(display.height));
    SetDisplayWidth(static_cast<float>(display.width));
    SetTouchHeight(GetDisplayHeight());
    SetTouchWidth(GetDisplayWidth());
    SetDisplayFullscreen(false);
    if (CreateGameApplication() < 0) return 4;
    body(saves, out);
    out += "end\n";
    return 0;
  });
  EXPECT_TRUE(forked.exitedZero) << "the match's child process failed";
  ChildRun run;
  run.lines = forked.lines;
  // "end" is written after the body returns, so its absence means the child stopped early. It is
  // removed so that callers find the body's own last line at the back.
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

// Searching backwards from position 0 can match only at the start of a line; an empty prefix keeps
// every line.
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
