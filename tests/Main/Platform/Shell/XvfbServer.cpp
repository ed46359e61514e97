/*
 * Runs a private Xvfb process for tests and turns its frame buffer file into pixels. Start forks
 * the server and learns its display number through a pipe, Stop ends and reaps it, and m_Pid above
 * zero marks it as running in between. ReadScreen parses the XWD file that the server keeps in the
 * temporary folder. A test that draws calls SyncWithServer before ReadScreen, or the file may not
 * hold the picture yet.
 */
#include "XvfbServer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <dlfcn.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace ShellTest {

namespace {
uint32_t BigEndian32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
}  // namespace

bool SyncWithServer(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  // RTLD_NOLOAD yields a handle only if libX11 is already in the process, so nothing new is loaded
  // and dlclose merely drops the extra reference.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (!x11) return false;
  auto sync = reinterpret_cast<int (*)(Display*, int)>(dlsym(x11, "XSync"));
  // The 0 keeps queued events in place for SDL to read.
  if (sync) sync(info.info.x11.display, 0);
  dlclose(x11);
  return sync != nullptr;
}

XvfbServer::XvfbServer() : m_Folder("vunks-xvfb") {}

XvfbServer::~XvfbServer() { Stop(); }

bool XvfbServer::Start(int width, int height) {
  // A running server keeps its first size, whatever width and height are passed now.
  if (m_Pid > 0) return true;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) {
    m_Error = "no pipe";
    return false;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string fd = std::to_string(pipeFds[1]);
  const pid_t pid = fork();
  if (pid < 0) {
    m_Error = "fork failed";
    return false;
  }
  if (pid == 0) {
    close(pipeFds[0]);
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-fbdir",
           m_Folder.Path().c_str(), "-nolisten", "tcp", "-noreset", "-br", static_cast<char*>(nullptr));
    // Reached only when execlp fails; the parent reads 127 as "not installed". _exit skips the
    // exit handlers and stdio buffers copied from the parent.
    _exit(127);
  }
  // While the parent held this write end, the read below would never see the end of the pipe if
  // the server died.
  close(pipeFds[1]);
  m_Pid = pid;
  // Blocks until the server writes its display number (or dies, closing the pipe).
  std::string number;
  char c = 0;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
  close(pipeFds[0]);
  if (number.empty()) {
    int status = 0;
    waitpid(m_Pid, &status, 0);
    m_Pid = -1;
    m_Error = WIFEXITED(status) && WEXITSTATUS(status) == 127
                  ? "Xvfb is not installed (scripts/setup installs it)"
                  : "Xvfb did not start";
    return false;
  }
  m_Display = ":" + number;
  return true;
}

// Harmless when nothing runs. Waiting reaps the child, and -1 lets Start launch again.
void XvfbServer::Stop() {
  if (m_Pid <= 0) return;
  kill(m_Pid, SIGTERM);
  int status = 0;
  waitpid(m_Pid, &status, 0);
  m_Pid = -1;
}

bool XvfbServer::ReadScreen(int& width, int& height, std::vector<Rgb>& pixels) {
  std::ifstream in(m_Folder.Path() + "/Xvfb_screen0", std::ios::binary);
  if (!in) return false;
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The XWD header: 25 big-endian words, then the window name, then ncolours 12-byte colours.
  if (file.size() < 100) return false;
  const uint8_t* h = file.data();
  const uint32_t headerSize = BigEndian32(h + 0);
  const uint32_t byteOrder = BigEndian32(h + 7 * 4);
  const uint32_t bitsPerPixel = BigEndian32(h + 11 * 4);
  const uint32_t bytesPerLine = BigEndian32(h + 12 * 4);
  const uint32_t redMask = BigEndian32(h + 14 * 4);
  const uint32_t ncolours = BigEndian32(h + 19 * 4);
  width = static_cast<int>(BigEndian32(h + 4 * 4));
  height = static_cast<int>(BigEndian32(h + 5 * 4));
  // Pixels follow the header and colour table: a 160-byte header with 256 colours puts them at 160
  // + 3072 = 3232.
  const size_t data = size_t{headerSize} + size_t{ncolours} * 12;
  if (bitsPerPixel != 32 || width <= 0 || height <= 0 ||
      data + size_t{bytesPerLine} * static_cast<size_t>(height) > file.size())
    return false;
  pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), Rgb{});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const uint8_t* p = file.data() + data + static_cast<size_t>(y) * bytesPerLine + static_cast<size_t>(x) * 4;
      // Both orders give the same v: bytes 33 22 11 00 (hex) with order 0 make 0x112233, so a red
      // mask of 0xFF0000 yields r 0x11, g 0x22, b 0x33.
      const uint32_t v = byteOrder == 0 ? (uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16)
                                        : (uint32_t{p[3]} | uint32_t{p[2]} << 8 | uint32_t{p[1]} << 16);
      Rgb& out = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
      const bool redHigh = redMask == 0xFF0000;
      out.r = static_cast<uint8_t>(redHigh ? v >> 16 : v);
      out.g = static_cast<uint8_t>(v >> 8);
      out.b = static_cast<uint8_t>(redHigh ? v : v >> 16);
    }
  return true;
}

// A failed start is kept too: later calls return the same stopped server, with GetError filled,
// and do not try again.
XvfbServer* XvfbServer::Shared() {
  static std::unique_ptr<XvfbServer> server;
  if (!server) {
    server = std::make_unique<XvfbServer>();
    if (!server->Start(640, 480)) return server.get();
    setenv("DISPLAY", server->GetDisplay().c_str(), 1);
  }
  return server.get();
}

}  // namespace ShellTest
