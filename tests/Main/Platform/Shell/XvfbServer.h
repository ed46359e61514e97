// An X server of the test's own: Xvfb on a free display number (-displayfd), one 24-bit screen,
// its frame buffer kept in a file (-fbdir) that the test reads as the screen's picture. No
// wait on the clock: the server names its display once it is ready to take clients.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Support/TempFolder.h"

struct SDL_Window;

namespace ShellTest {

// Waits (on the X connection, not the clock) until the server has handled every request the
// window's connection made: a swapped picture is then in the server's frame buffer.
bool SyncWithServer(SDL_Window* window);

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  // Starts Xvfb with a screen of width x height x 24; false (error() says why) when it cannot.
  bool Start(int width, int height);
  void Stop();
  // ":n".
  const std::string& GetDisplay() const { return m_Display; }
  const std::string& GetError() const { return m_Error; }

  // The screen as the server holds it now, rows top first; false when the file cannot be read.
  bool ReadScreen(int& width, int& height, std::vector<Rgb>& pixels);

  // The program's server, started on first use at 640 x 480 with DISPLAY pointed at it; a
  // missing Xvfb fails the calling test.
  static XvfbServer* Shared();

 private:
  VunksTest::TempFolder m_Folder;
  pid_t m_Pid = -1;
  std::string m_Display;
  std::string m_Error;
};

}  // namespace ShellTest
