// The game's two passes in a real window: an X server of the program's own (Xvfb, told to
// report its display number on a pipe when it is ready), SDL's X11 driver with a GLX context,
// and the frame read back by SaveScreenShot. Without an X server the test is skipped.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "Support/TempFolder.h"
#include "XBase/XIPhoneStorage.h"
#include "XRenderPictureScene.h"

namespace XRenderTest {
namespace Picture {
namespace {

// Starts "Xvfb -displayfd" and waits (on the pipe, not the clock) for its display number.
class XServer {
 public:
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return Fail("no pipe");
    m_Pid = fork();
    if (m_Pid < 0) return Fail("no fork");
    if (m_Pid == 0) {
      close(fds[0]);
      const int devnull = open("/dev/null", O_WRONLY);
      if (devnull >= 0) dup2(devnull, STDERR_FILENO), dup2(devnull, STDOUT_FILENO);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x240x24", "-nolisten", "tcp",
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      Stop();
      return Fail("Xvfb could not be started (is the package xvfb installed? scripts/setup adds it)");
    }
    m_Display = ":";
    m_Display += number;
    return true;
  }
  void Stop() {
    if (m_Pid > 0) {
      kill(m_Pid, SIGTERM);
      waitpid(m_Pid, nullptr, 0);
    }
    m_Pid = -1;
  }
  const std::string& Display() const { return m_Display; }
  const std::string& Error() const { return m_Error; }

 private:
  bool Fail(const char* why) {
    m_Error = why;
    return false;
  }
  pid_t m_Pid = -1;
  std::string m_Display, m_Error;
};

XServer g_Server;
VunksTest::OffscreenGl* g_Window = nullptr;
std::string g_Skip;

class XRenderWindowPicture : public XRenderPicture {
 protected:
  static void SetUpTestSuite() {
    if (!g_Server.Start()) {
      g_Skip = g_Server.Error();
      return;
    }
    setenv("DISPLAY", g_Server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    g_Window = new VunksTest::OffscreenGl;
    if (!g_Window->Open(kWidth, kHeight)) g_Skip.append("no GLX window on the X server: ").append(g_Window->Error());
  }
  static void TearDownTestSuite() {
    // The window and SDL stay for the process (see OffscreenGl); the server goes.
    if (g_Window) g_Window->Close();
    g_Server.Stop();
  }
  void SetUp() override {
    if (!g_Skip.empty()) GTEST_SKIP() << g_Skip;
    XRenderPicture::SetUp();
    UseGl(*g_Window);
  }
};

TEST_F(XRenderWindowPicture, TheTwoPassesDrawTheExpectedFrameReadBackBySaveScreenShot) {
  Build();
  Frame();
  const VunksTest::TempFolder temp{"vunks-window-shot"};
  ZelPtr<XIPhoneStorage> storage = XIPhoneStorage::CreateInstance();
  storage->SetFolder(XString((temp.Path() + "/").c_str()));
  ASSERT_EQ(rm->SaveScreenShot("Frame.bmp", storage.Get()), ZEL_OK);
  std::ifstream in(temp.Path() + "/Frame.bmp", std::ios::binary);
  const std::vector<uint8_t> bmp((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // 24 bits, bottom row first, blue, green, red; a row of 128 pixels needs no padding.
  ASSERT_EQ(bmp.size(), 54u + size_t{kWidth} * kHeight * 3);
  ExpectFrame(bmp.data() + 54, size_t{kWidth} * 3, 3, true);
}

}  // namespace
}  // namespace Picture
}  // namespace XRenderTest
