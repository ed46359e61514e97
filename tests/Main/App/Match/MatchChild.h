// Runs one headless match in a child process of the test (a fresh application on the engine the
// test main started): the game's runtime tree as the build makes it, saves in a folder of the
// child's own. The child's lines come back to the parent, in order.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "VunksVUD/App/MatchRunner.h"

namespace MatchTest {

struct ChildRun {
  bool finished = false;          // the child ran to its end
  std::vector<std::string> lines; // the runner's lines, then what `extra` wrote
};

// The ticks a test match may take at most (a match of these tests ends far sooner).
constexpr uint32_t kTickLimit = 60000;

// The display the child's application is started on (the headless program's by default).
struct DisplaySize {
  uint32_t width = 1024, height = 768;
};

// Runs body(saveFolder, out) in a child process on a fresh application (which body ends with
// DestroyGameApplication); what it appends to out comes back as the lines.
using Body = std::function<void(const std::string& saveFolder, std::string& out)>;
ChildRun RunInChild(const Body& body, DisplaySize display = {});

// Runs the set-up; prepare(runner, note) may set the runner up and watch it; note(text) adds a
// line (prefixed "note ") to the result, for what the test checks beyond the runner's lines.
using Note = std::function<void(const std::string&)>;
using Prepare = std::function<void(MatchRunner& runner, const Note& note)>;
ChildRun RunMatchInChild(const MatchSetUp& setUp, const Prepare& prepare = nullptr, DisplaySize display = {});

// The lines that start with prefix.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& prefix);

// The pad script the tests play (BazookaPads.txt beside them): the ready click, a short aim
// upwards, and the fire button held to power the default Bazooka up and released.
std::vector<PadScriptStep> BazookaScript();

}  // namespace MatchTest
