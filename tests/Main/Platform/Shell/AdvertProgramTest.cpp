// The advert a player sees: the program pointed with /ONLINECONFIG at a vunks-adserver of the
// test's own (127.0.0.1, free ports, the test's certificate authority) whose adverts file has an
// advert for the main menu. The /INPUT script answers the first visit's question, waits until
// the advert is due (its reply and its image download done), then takes the main menu's Play
// Here: the menu pushes the advert screen over the play menu. Headless, the script closes it
// with its button; a second run on the same saves, within the advert's interval, never shows
// it, though the server serves it again. In a window on the tests' X server (640 x 480) its
// frame is compared with the picture kept beside this file (AdvertFrame.png;
// VUNKS_MENU_PICTURES_REWRITE=1 writes it afresh).
#include <gtest/gtest.h>
#include <png.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Support/PictureFrame.h"
#include "Support/ProgramRun.h"
#include "Support/ServerProcess.h"
#include "Support/TempFolder.h"
#include "Support/TestCertificates.h"
#include "XvfbServer.h"

namespace {

using ShellTest::ProgramRun;

// A picture of width x height: red fading to blue from left to right, with a white band across
// its middle, so that the frame shows where it stands and which way round it is.
std::string AdvertPng(uint32_t width, uint32_t height) {
  std::vector<uint8_t> rgba;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      const bool band = y >= height / 3 && y < 2 * height / 3;
      const uint8_t blue = static_cast<uint8_t>(255 * x / (width - 1));
      rgba.insert(rgba.end(), {band ? uint8_t{255} : static_cast<uint8_t>(255 - blue), band ? uint8_t{255} : uint8_t{40},
                               band ? uint8_t{255} : blue, 255});
    }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr)) return {};
  std::string bytes(size, '\0');
  if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
  bytes.resize(size);
  return bytes;
}

// The port of the server's "<prefix>listening on 127.0.0.1:PORT" line; -1 when there is none.
int ListenerPort(const std::string& output, const std::string& prefix) {
  const std::string line = prefix + "listening on 127.0.0.1:";
  const size_t at = output.find(line);
  return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + line.size());
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

class AdvertProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(certs.IsMade()) << certs.Error();
    const std::string png = AdvertPng(240, 104);
    ASSERT_FALSE(png.empty());
    std::ofstream(folder.File("menu.png"), std::ios::binary) << png;
    std::ofstream(folder.File("server.json"))
        << R"({"webServiceHost": "", "advertHost": "127.0.0.1", "advertCheckWord": "3c5a96e1",
              "advertMinimumVersion": "00110015"})";
    std::ofstream(folder.File("adverts.json")) << R"({"adverts": [
      {"location": 3, "id": "menu", "body": "Twenty new levels are out!",
       "buttons": [{"label": "Show me", "url": "https://example.org/levels"}, {"label": "Later", "url": ""}],
       "image": "menu.png", "frequencyHours": 24}]})";
    VunksTest::ServerProcess::Options options;
    options.env = {{"XDG_DATA_HOME", folder.Path()}, {"HOME", folder.Path()}};
    server = std::make_unique<VunksTest::ServerProcess>(
        VUNKS_ADSERVER_PROGRAM,
        std::vector<std::string>{"--config", folder.File("server.json"), "--adverts", folder.File("adverts.json"),
                                 "--cert", certs.Server().certificate, "--key", certs.Server().key, "--https",
                                 "127.0.0.1:0", "--http", "127.0.0.1:0"},
        options);
    ASSERT_TRUE(server->IsListening()) << server->Output();
    const std::string output = server->Output();
    const int imagePort = ListenerPort(output, "https "), timePort = ListenerPort(output, "http ");
    ASSERT_GT(imagePort, 0) << output;
    ASSERT_GT(timePort, 0) << output;
    // The shipped configuration with no web service, pointed at this advert server.
    std::ifstream in(ShellTest::RuntimeTree() + "/Contents/Resources/OnlineService.json");
    nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(config.is_object());
    config["webServiceHost"] = "";
    config["advertHost"] = "127.0.0.1";
    config["advertPort"] = server->Port();
    config["advertImagePort"] = imagePort;
    config["advertTimePort"] = timePort;
    config["advertCheckWord"] = "3c5a96e1";
    config["trustedAuthorities"] = certs.AuthorityFile();
    std::ofstream(folder.File("game.json")) << config.dump(2) << "\n";
    saves = folder.File("saves");
    std::filesystem::create_directories(saves);
  }

  // The program on the main menu (/SCREEN) with the script, its saves in the test's folder; its
  // whole output (the log with it).
  std::string Run(const std::string& script, const std::vector<std::string>& more, bool window) {
    static int runs = 0;
    const std::string input = folder.File("run" + std::to_string(++runs) + ".input");
    std::ofstream(input) << script;
    std::map<std::string, std::string> env{{"XDG_DATA_HOME", saves}, {"HOME", saves}, {"XDG_STATE_HOME", saves},
                                           {"WAYLAND_DISPLAY", ""}, {"LSAN_OPTIONS", "detect_leaks=0"}};
    std::vector<std::string> args{"/SCREEN:Q7_MainMenuScreen", "/INPUT:" + input, "/UNPACED",
                                  "/ONLINECONFIG:" + folder.File("game.json")};
    if (window) {
      ShellTest::XvfbServer* x = ShellTest::XvfbServer::Shared();
      EXPECT_FALSE(x->GetDisplay().empty()) << x->GetError();
      if (x->GetDisplay().empty()) return {};
      env.insert({{"DISPLAY", x->GetDisplay()}, {"SDL_VIDEODRIVER", "x11"}, {"LIBGL_ALWAYS_SOFTWARE", "1"}});
    } else {
      args.push_back("/HEADLESS");
    }
    args.insert(args.end(), more.begin(), more.end());
    ProgramRun run(args, env);
    EXPECT_EQ(run.Finish(), 0) << run.GetOutput();
    return run.GetOutput();
  }

  VunksTest::TempFolder folder{"vunks-advert-program"};
  VunksTest::TestCertificates certs{folder.Path()};
  std::unique_ptr<VunksTest::ServerProcess> server;
  std::string saves;
};

// The script's points are those of a 1024 x 768 headless display; the window's 640 x 480 are
// the same points scaled by 5/8. Play Here sits at (800, 339), the advert's Later at (688, 227).
constexpr const char* kOpenAdvert =
    "5 key down Escape      # the first visit's question: No\n"
    "6 key up Escape\n"
    "10 wait advert\n"
    "12 move 800 339        # Play Here\n"
    "12 button down left\n"
    "13 button up left\n";

TEST_F(AdvertProgramTest, PlayHereShowsTheServedAdvertOnceAndItsButtonClosesIt) {
  const std::string first = Run(std::string(kOpenAdvert) +
                                    "60 move 688 227        # the advert's Later\n"
                                    "60 button down left\n"
                                    "61 button up left\n",
                                {"/TICKS:3000"}, false);
  EXPECT_NE(first.find("Advert received for location 3"), std::string::npos) << first;
  // The advert screen was shown (it marks the time) and closed by its button, which forgets the
  // advert, before the run ended.
  const size_t forgotten = first.find("advert forgotten");
  ASSERT_NE(forgotten, std::string::npos) << first;
  EXPECT_LT(forgotten, first.find("Launch: stopping after")) << first;
  EXPECT_EQ(Count(server->Output(), "image 3 sent"), 1u) << server->Output();

  // Within its 24 hours, the next run is served the advert and its image again, and never shows
  // it: the script's wait holds to the end of the run and Play Here is never taken.
  const std::string second = Run(kOpenAdvert, {"/TICKS:1500"}, false);
  EXPECT_NE(second.find("Advert received for location 3"), std::string::npos) << second;
  EXPECT_EQ(second.find("advert forgotten"), std::string::npos) << second;
  EXPECT_EQ(Count(server->Output(), "image 3 sent"), 2u) << server->Output();
}

TEST_F(AdvertProgramTest, TheAdvertOverThePlayMenuMatchesItsPicture) {
  // The window's points (5/8 of the headless ones); the frame well after the advert opened.
  const std::string shot = folder.File("advert.bmp");
  const std::string output = Run(
      "5 key down Escape\n6 key up Escape\n10 wait advert\n12 move 500 212\n12 button down left\n13 button up left\n",
      {"/TICKS:400", "/SHOT:300," + shot}, true);
  ASSERT_NE(output.find("saved the frame of logic update 300"), std::string::npos) << output;
  VunksTest::Frame frame;
  ASSERT_TRUE(VunksTest::ReadBmp(shot, frame)) << shot;
  ASSERT_EQ(frame.width, 640);
  ASSERT_EQ(frame.height, 480);
  const std::string kept = std::string(VUNKS_SOURCE_DIR) + "/tests/Main/Platform/Shell/AdvertFrame.png";
  const char* rewrite = std::getenv("VUNKS_MENU_PICTURES_REWRITE");
  if (rewrite && std::string(rewrite) == "1") {
    ASSERT_TRUE(VunksTest::WritePng(kept, frame));
  }
  VunksTest::Frame expected;
  ASSERT_TRUE(VunksTest::ReadPng(kept, expected)) << "cannot read " << kept;
  EXPECT_EQ(VunksTest::Mismatch(frame, expected, nullptr, &VunksTest::NearLevel), "") << kept;
}

}  // namespace
