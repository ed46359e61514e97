// The program in a window on the tests' own X server: the built runtime tree with a start-up
// bundle of the test's own, whose logo is a picture of four coloured quarters, and saved display
// settings of 320 x 240 windowed. After the 60th frame the screen must show that picture where
// the start-up places it, every quarter in its place, black around it; SIGTERM then ends the
// program cleanly.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Support/ProgramRun.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "XrmBundleWriter.h"
#include "XrmTemplates.h"
#include "XvfbServer.h"

namespace {

namespace fs = std::filesystem;
using ShellTest::Rgb;

constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kWindowW = 320, kWindowH = 240;
constexpr uint16_t kLogoW = 64, kLogoH = 32;
// The picture as it is seen: top left, top right, bottom left, bottom right.
const Rgb kQuarters[2][2] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 0}}};

// The runtime tree with its bundle folder replaced by one of the test's own: the logo bundle and
// an empty start-up bundle.
void MakeDataTree(const std::string& root, const std::vector<uint8_t>& bundle) {
  const fs::path built = fs::path(ShellTest::RuntimeTree()) / "Contents" / "Resources";
  const fs::path resources = fs::path(root) / "Contents" / "Resources";
  fs::create_directories(resources / "Bundles");
  for (const fs::directory_entry& e : fs::directory_iterator(built))
    if (e.path().filename() != "Bundles") fs::create_symlink(e.path(), resources / e.path().filename());
  // The start-up creates the logo before it loads "Startup.bdl": the logo comes with the
  // pre-load bundle, of either screen size.
  for (const char* name : {"NormalPreLoad.bdl", "IPadPreLoad.bdl"}) {
    std::ofstream out(resources / "Bundles" / name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bundle.data()), static_cast<std::streamsize>(bundle.size()));
  }
  const std::vector<uint8_t> empty = XrmTest::WriteBundle({});
  std::ofstream out(resources / "Bundles" / "Startup.bdl", std::ios::binary);
  out.write(reinterpret_cast<const char*>(empty.data()), static_cast<std::streamsize>(empty.size()));
}

// "JovLogo": the four quarters; as in every engine image, row 0 is the picture's bottom row.
std::vector<uint8_t> LogoBundle() {
  ZelPtr<XImage> image = XrmTest::MakeImage("JovLogo", kLogoW, kLogoH);
  uint8_t* pixels = image->EditLevel(0);
  for (int y = 0; y < kLogoH; ++y)
    for (int x = 0; x < kLogoW; ++x) {
      const Rgb& c = kQuarters[y < kLogoH / 2 ? 1 : 0][x < kLogoW / 2 ? 0 : 1];
      uint8_t* p = pixels + (static_cast<size_t>(y) * kLogoW + x) * 4;
      p[0] = c.r;
      p[1] = c.g;
      p[2] = c.b;
      p[3] = 255;
    }
  ZelPtr<XSpriteSetDescriptor> logo = XrmTest::MakeSpriteSet("JovLogo", image.Get());
  return XrmTest::WriteBundle({logo.Get()});
}

// Display settings of the player whose saves are under xdgDataHome: 320 x 240, windowed. The
// test's own store is pointed there for the write and back afterwards.
void SaveDisplaySettings(const std::string& xdgDataHome) {
  const std::string previous = SaveManager::GetSaveRoot();
  SaveManager::SetSaveRoot((xdgDataHome + "/Vunks").c_str());
  SaveManager::GetInstance()->Load();
  SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
  constexpr uint32_t kDisplay = SaveDictionaryStore::kDisplayDictionary;
  store->SetUInt(kDisplay, "ResolutionWidth", kWindowW, false);
  store->SetUInt(kDisplay, "ResolutionHeight", kWindowH, false);
  store->SetBool(kDisplay, "bFullscreen", false, false);
  ASSERT_EQ(store->Save(), ZEL_OK);
  SaveManager::SetSaveRoot(previous.c_str());
  SaveManager::GetInstance()->Load();
}

bool Near(const Rgb& a, const Rgb& b) {
  auto close = [](int x, int y, int tolerance) { return x - y <= tolerance && y - x <= tolerance; };
  // Within one level of 5-6-5.
  return close(a.r, b.r, 8) && close(a.g, b.g, 4) && close(a.b, b.b, 8);
}

TEST(WindowTest, TheLogoIsShownWhereTheStartUpPlacesItAndSigtermEndsTheProgram) {
  ShellTest::XvfbServer* server = ShellTest::XvfbServer::Shared();
  ASSERT_FALSE(server->GetDisplay().empty()) << server->GetError();
  const VunksTest::TempFolder data("vunks-window-data");
  const VunksTest::TempFolder saves("vunks-window-saves");
  MakeDataTree(data.Path(), LogoBundle());
  SaveDisplaySettings(saves.Path());

  ShellTest::ProgramRun run({"/DATA:" + data.Path(), "/UNPACED", "/SHOWN:60"},
                            {{"DISPLAY", server->GetDisplay()},
                             {"WAYLAND_DISPLAY", ""},
                             {"SDL_VIDEODRIVER", "x11"},
                             {"LIBGL_ALWAYS_SOFTWARE", "1"},
                             {"XDG_DATA_HOME", saves.Path()},
                             // SDL's quit unloads the GL driver, whose own allocations the
                             // sanitizer build could then no longer tell from ours; the headless
                             // runs check the program's leaks.
                             {"LSAN_OPTIONS", "detect_leaks=0"}});
  ASSERT_TRUE(run.IsStarted());
  ASSERT_TRUE(run.ReadUntil("shown 60 frames\n")) << run.GetOutput();
  int w = 0, h = 0;
  std::vector<Rgb> screen;
  ASSERT_TRUE(server->ReadScreen(w, h, screen));
  ASSERT_EQ(w, kScreenW);
  ASSERT_EQ(h, kScreenH);
  if (const char* dump = std::getenv("VUNKS_DEBUG_SHOT")) {
    std::ofstream ppm(dump, std::ios::binary);
    ppm << "P6\n" << w << " " << h << "\n255\n";
    for (const Rgb& p : screen) ppm.put(static_cast<char>(p.r)).put(static_cast<char>(p.g)).put(static_cast<char>(p.b));
    std::ofstream log(std::string(dump) + ".txt");
    log << run.GetOutput();
  }
  run.Signal(SIGTERM);
  EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
  const std::string& out = run.GetOutput();
  EXPECT_EQ(out.find("running headless"), std::string::npos) << out;
  EXPECT_NE(out.find("Save File Exists Width = 320.000000, Height = 240.000000 \n"), std::string::npos) << out;

  // The window centred on the screen; the logo 0.4 of the height tall with its aspect, centred
  // across, its centre 0.6 of the height up from the bottom.
  const int left = (kScreenW - kWindowW) / 2, top = (kScreenH - kWindowH) / 2;
  const int logoH = kWindowH * 4 / 10, logoW = logoH * kLogoW / kLogoH;
  const int logoLeft = left + (kWindowW - logoW) / 2;
  const int logoTop = top + kWindowH - kWindowH * 6 / 10 - logoH / 2;
  auto at = [&](int x, int y) { return screen[static_cast<size_t>(y) * w + x]; };
  constexpr int kMargin = 4;  // off the quarter edges
  for (int qy = 0; qy < 2; ++qy)
    for (int qx = 0; qx < 2; ++qx) {
      int wrong = 0;
      const int x0 = logoLeft + qx * logoW / 2, y0 = logoTop + qy * logoH / 2;
      for (int y = y0 + kMargin; y < y0 + logoH / 2 - kMargin; ++y)
        for (int x = x0 + kMargin; x < x0 + logoW / 2 - kMargin; ++x)
          if (!Near(at(x, y), kQuarters[qy][qx])) ++wrong;
      const Rgb seen = at(x0 + logoW / 4, y0 + logoH / 4);
      EXPECT_EQ(wrong, 0) << "quarter " << qy << "," << qx << " shows " << int(seen.r) << "," << int(seen.g) << ","
                          << int(seen.b);
    }
  // Black in the window around the logo.
  int lit = 0;
  for (int y = top; y < top + kWindowH; ++y)
    for (int x = left; x < left + kWindowW; ++x) {
      const bool inLogo = x >= logoLeft - kMargin && x < logoLeft + logoW + kMargin && y >= logoTop - kMargin &&
                          y < logoTop + logoH + kMargin;
      if (!inLogo && !Near(at(x, y), Rgb{0, 0, 0})) ++lit;
    }
  EXPECT_EQ(lit, 0);

  // The shutdown lines, in order, after the frames.
  const size_t shown = out.find("shown 60 frames");
  const size_t first = out.find("***************************\n", shown);
  const size_t banner = out.find("* Vunks is about to quit. *", shown);
  ASSERT_NE(first, std::string::npos) << out;
  ASSERT_NE(banner, std::string::npos) << out;
  EXPECT_LT(first, banner);
  EXPECT_NE(out.find("***************************\n", banner), std::string::npos);
}

}  // namespace
