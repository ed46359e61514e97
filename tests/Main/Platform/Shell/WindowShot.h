// The program in a real window on an X server of the test's own, unpaced, with the test's
// switches: the frames of logic updates (or of a match's game ticks) saved (/SHOT) and read back. For the picture tests
// that compare what the program shows with the pictures they keep; the test links XvfbServer,
// ProgramRun and the game picture support.
#pragma once
#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "Support/ProgramRun.h"
#include "Support/GamePicture.h"
#include "Support/PictureFrame.h"
#include "Support/TempFolder.h"
#include "XvfbServer.h"

namespace ShellTest {

// What the run left: an error (empty when the frame was saved and read), the program's output
// and the frame.
struct WindowShot {
  std::string error;
  std::string output;
  VunksTest::Frame frame;
};

// What a run with several shots left: an error (empty when every frame was saved and read),
// the program's output and the frames, in the order of their shots.
struct WindowShots {
  std::string error;
  std::string output;
  std::vector<VunksTest::Frame> frames;
};

// Runs the program with switches, "/UNPACED", "/TICKS:<updates>" (0: until it is ended) and a
// shot of each of `at` (with /MATCH among the switches the match's game ticks, else logic
// updates since the front end came up) on a width x height X server, until it says the last
// frame is saved (or stops first: an error); then ends it. saveFiles (a file name and its bytes
// each) are written into the run's save folder before it starts, so that the program finds a
// player's save there.
inline WindowShots ShootProgramWindowAt(std::vector<std::string> switches, const std::vector<uint32_t>& at, int width,
                                        int height, const std::map<std::string, std::string>& saveFiles = {},
                                        uint32_t updates = 0) {
  WindowShots shots;
  const VunksTest::TempFolder folder("vunks-window-shot");
  if (!saveFiles.empty()) {
    // The program's save folder below its XDG_DATA_HOME (WindowEnvironment's).
    const std::string saves = folder.Path() + "/Vunks";
    std::error_code ec;
    std::filesystem::create_directories(saves, ec);
    for (const auto& [name, bytes] : saveFiles) {
      std::ofstream out(saves + "/" + name, std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        shots.error = "cannot write " + saves + "/" + name;
        return shots;
      }
    }
  }
  bool match = false;
  for (const std::string& s : switches) match = match || s == "/MATCH";
  const std::string what = match ? "game tick " : "logic update ";
  std::vector<std::string> files;
  switches.insert(switches.begin(), "/UNPACED");
  switches.push_back("/TICKS:" + std::to_string(updates));
  for (size_t i = 0; i < at.size(); ++i) {
    files.push_back(folder.Path() + "/Window" + std::to_string(i) + ".bmp");
    switches.push_back("/SHOT:" + std::to_string(at[i]) + "," + files.back());
  }
  XvfbServer server;
  if (!server.Start(width, height)) {
    shots.error = server.GetError();
    return shots;
  }
  std::map<std::string, std::string> environment = VunksTest::WindowEnvironment(server.GetDisplay(), folder.Path());
  environment["HOME"] = folder.Path();
  ProgramRun program(switches, environment);
  if (!program.IsStarted()) {
    shots.error = "the program did not start";
    return shots;
  }
  // The shots are taken in the order of their ticks.
  uint32_t last = 0;
  for (uint32_t tick : at) last = std::max(last, tick);
  const bool seen = at.empty() || program.ReadUntil("saved the frame of " + what + std::to_string(last) + "\n");
  program.Signal(SIGTERM);
  program.Finish();
  shots.output = program.GetOutput();
  if (!seen) {
    shots.error = "no frame saved: " + shots.output;
    return shots;
  }
  if (shots.output.find("running headless") != std::string::npos) {
    shots.error = "the program ran headless: " + shots.output;
    return shots;
  }
  for (size_t i = 0; i < at.size(); ++i) {
    shots.frames.emplace_back();
    if (shots.output.find("saved the frame of " + what + std::to_string(at[i]) + "\n") == std::string::npos) {
      shots.error = "no frame saved of " + what + std::to_string(at[i]) + ": " + shots.output;
      return shots;
    }
    if (!VunksTest::ReadBmp(files[i], shots.frames.back())) {
      shots.error = "cannot read " + files[i];
      return shots;
    }
  }
  return shots;
}

// The same with one shot, of logic update `update` (or the game tick, with /MATCH).
inline WindowShot ShootProgramWindow(std::vector<std::string> switches, uint32_t update, int width, int height,
                                     const std::map<std::string, std::string>& saveFiles = {}) {
  WindowShots shots = ShootProgramWindowAt(std::move(switches), {update}, width, height, saveFiles);
  WindowShot shot;
  shot.error = std::move(shots.error);
  shot.output = std::move(shots.output);
  if (!shots.frames.empty()) shot.frame = std::move(shots.frames.front());
  return shot;
}

}  // namespace ShellTest
