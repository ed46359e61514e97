// The program in a real window on an X server of the test's own, unpaced, with the test's
// switches: the frame of one logic update saved (/SHOT) and read back. For the picture tests
// that compare what the program shows with the pictures they keep; the test links XvfbServer,
// ProgramRun and the game picture support.
#pragma once
#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "ProgramRun.h"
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

// Runs the program with switches, "/UNPACED", "/TICKS:0" and the shot of logic update `update`
// on a width x height X server, until it says the frame is saved; then ends it. saveFiles (a
// file name and its bytes each) are written into the run's save folder before it starts, so
// that the program finds a player's save there.
inline WindowShot ShootProgramWindow(std::vector<std::string> switches, uint32_t update, int width, int height,
                                     const std::map<std::string, std::string>& saveFiles = {}) {
  WindowShot shot;
  const VunksTest::TempFolder folder("vunks-window-shot");
  const std::string file = folder.Path() + "/Window.bmp";
  if (!saveFiles.empty()) {
    // The program's save folder below its XDG_DATA_HOME (WindowEnvironment's).
    const std::string saves = folder.Path() + "/Vunks";
    std::error_code ec;
    std::filesystem::create_directories(saves, ec);
    for (const auto& [name, bytes] : saveFiles) {
      std::ofstream out(saves + "/" + name, std::ios::binary);
      out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        shot.error = "cannot write " + saves + "/" + name;
        return shot;
      }
    }
  }
  switches.insert(switches.begin(), "/UNPACED");
  switches.push_back("/TICKS:0");
  switches.push_back("/SHOT:" + std::to_string(update) + "," + file);
  XvfbServer server;
  if (!server.Start(width, height)) {
    shot.error = server.GetError();
    return shot;
  }
  std::map<std::string, std::string> environment = VunksTest::WindowEnvironment(server.GetDisplay(), folder.Path());
  environment["HOME"] = folder.Path();
  ProgramRun program(switches, environment);
  if (!program.IsStarted()) {
    shot.error = "the program did not start";
    return shot;
  }
  const bool seen = program.ReadUntil("saved the frame of logic update " + std::to_string(update) + "\n");
  program.Signal(SIGTERM);
  program.Finish();
  shot.output = program.GetOutput();
  if (!seen)
    shot.error = "no frame saved: " + shot.output;
  else if (shot.output.find("running headless") != std::string::npos)
    shot.error = "the program ran headless: " + shot.output;
  else if (!VunksTest::ReadBmp(file, shot.frame))
    shot.error = "cannot read " + file;
  return shot;
}

}  // namespace ShellTest
