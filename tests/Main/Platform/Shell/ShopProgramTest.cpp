// The shop in the program, as a player reaches it: the game headless over a save of 300 coins,
// pointed at the loopback web service (hosts all 127.0.0.1), so that the main menu's Shop button
// opens once the service answers its version query. Keys through SDL's queue from an /INPUT
// script: the shop front, "Playing Cards", the bronze pack, Buy, the reveal to its end and back
// to the main menu; the save then holds the balance less the pack's price and the pack's cards,
// and a second start on the same folder, in a window on an X server of the test's own, keeps them
// and shows that balance in the shop front's readout (its frame saved, /SHOT, against the
// readout's reviewed picture beside this file, ShopBalance200.png). With the service stopped no
// shop opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Support/EngineTest.h"
#include "Support/LoopbackWebService.h"
#include "Support/ProgramRun.h"
#include "Support/PictureFrame.h"
#include "Support/TempFolder.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "XBase/ZelClass.h"
#include "XvfbServer.h"

namespace {

using ShellTest::ProgramRun;

constexpr int kGuardMs = 120000;
// The request key the service and the game share in this test.
constexpr const char* kRequestKey = "5e6f7a8b9c0d1e2f5e6f7a8b9c0d1e2f5e6f7a8b9c0d1e2f5e6f7a8b9c0d1e2f";

std::string Write(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string Key(int update, const char* key) {
  return std::to_string(update) + " key down " + key + "\n" + std::to_string(update + 1) + " key up " + key + "\n";
}

// The save's classes, in a child process of the test program (whose engine knows only the
// engine's own).
void WithSaveClasses(const std::string& saveFolder, const std::function<void()>& body) {
  VunksTest::InFreshProcess([&] {
    RegisterVunksVUDUnit();
    RegisterDataClasses();
    (void)ZelRegisterPendingClasses();
    (void)ZelInitializeAllClasses();
    SaveData::RegisterContainerClasses();
    SaveManager::SetSaveRoot(saveFolder.c_str());
    (void)SaveManager::GetInstance()->Load();
    body();
  });
}

// The shop front's coin readout (its value and "coins") in the frame of the window the first
// start's display settings give (1024 x 768), from the bottom left as frames are read.
constexpr int kReadoutX = 795, kReadoutY = 23, kReadoutW = 130, kReadoutH = 95;
constexpr int kWindowWidth = 1024, kWindowHeight = 768;

VunksTest::Frame Crop(const VunksTest::Frame& frame, int x0, int y0, int w, int h) {
  VunksTest::Frame out;
  if (frame.width < x0 + w || frame.height < y0 + h) return out;
  out.width = w;
  out.height = h;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) out.rgb.insert(out.rgb.end(), frame.At(x, y), frame.At(x, y) + 3);
  return out;
}

struct Saved {
  uint32_t coins = 0, cards = 0;
};

// What the save folder's "savegame" holds, read in a child; the pipe carries it back.
Saved ReadSave(const std::string& saveFolder) {
  const std::string out = saveFolder + "/read.txt";
  WithSaveClasses(saveFolder, [&] {
    CommonGameData data;
    data.ResetSaveData();
    SaveData::LoadGame(data.ReadSaveGameData());
    ASSERT_EQ(SaveData::GetLastResult(), 1u);
    uint32_t cards = 0;
    for (uint32_t card = 0; card < kNumCardIds; ++card) cards += data.GetDeckCardCount(card);
    std::ofstream(out) << data.GetCoins() << " " << cards;
  });
  Saved saved;
  std::ifstream(out) >> saved.coins >> saved.cards;
  return saved;
}

class ShopProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VunksTest::LoopbackWebService::Options options;
    options.requestKey = kRequestKey;
    options.configMore = VunksTest::LoopbackWebService::GameConfigMore();
    ASSERT_TRUE(m_Service.Start(options));
    // The client's configuration names the relay on loopback too, so that the Shop button's
    // reachability gate opens (nothing is sent to it).
    const std::string written = m_Service.WriteClientConfig(m_Folder.File("service.json"));
    std::ifstream in(written);
    nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(config.is_object());
    config["matchmakingHost"] = "127.0.0.1";
    m_Config = Write(m_Folder.File("client.json"), config.dump(2));
    // A fresh save of 300 coins where the program looks for it.
    std::filesystem::create_directories(SaveFolder());
    WithSaveClasses(SaveFolder(), [] {
      CommonGameData data;
      data.ResetSaveData();
      data.ReadSaveGameData()->SetCoins(300);
      SaveData::SaveGame(data.ReadSaveGameData());
      ASSERT_EQ(SaveData::GetLastResult(), 1u);
    });
    m_Before = ReadSave(SaveFolder());
    ASSERT_EQ(m_Before.coins, 300u);
  }
  std::string SaveFolder() const { return m_Folder.File("home/share/Vunks"); }
  std::map<std::string, std::string> Env() const {
    const std::string home = m_Folder.File("home");
    return {{"HOME", home},           {"XDG_DATA_HOME", home + "/share"}, {"XDG_STATE_HOME", home + "/state"},
            {"WAYLAND_DISPLAY", ""}, {"DISPLAY", ""},                    {"SDL_VIDEODRIVER", "dummy"}};
  }
  // The road from the main menu: the first visit's question answered No (Escape; a later start
  // does not ask it, and its Escape would bring up the exit prompt), left to the flag, down to
  // the options, right to Shop and Return; in the shop front Return on its entry;
  // down from the explanation to the bronze pack and Return; Return on Buy; the reveal's five
  // cards; three times back. Each screen is waited for before its keys.
  // `at` is the update of the first move: a headless run gets there in a few milliseconds, before
  // the relay's reachability is known and the Shop button enabled, so the headless road starts
  // late; a paced window run is a second in at update 60.
  static std::string ToTheShop(bool firstVisit = true, int at = 60) {
    return (firstVisit ? Key(20, "Escape") : std::string()) + Key(at, "Left") + Key(at + 5, "Down") +
           Key(at + 10, "Right") + Key(at + 15, "Return") + std::to_string(at + 17) +
           " wait screen Q7_DivoreBazaarScreen\n";
  }
  static std::string Road(int at = 2000) {
    const auto u = [at](int update) { return update - 60 + at; };
    return ToTheShop(true, at) + Key(u(90), "Return") + std::to_string(u(92)) + " wait screen Q7_BuyCardsScreen\n" +
           Key(u(105), "Down") + Key(u(115), "Return") + std::to_string(u(117)) +
           " wait screen Q7_ConfirmBuyCardsScreen\n" + Key(u(130), "Return") + std::to_string(u(132)) +
           " wait screen Q7_NewCardsScreen\n" + Key(u(350), "Escape") + std::to_string(u(352)) +
           " wait screen Q7_BuyCardsScreen\n" + Key(u(365), "Escape") + std::to_string(u(367)) +
           " wait screen Q7_DivoreBazaarScreen\n" + Key(u(380), "Escape") + std::to_string(u(382)) +
           " wait screen Q7_MainMenuScreen\n";
  }
  std::string Run(const std::string& script, int ticks, const std::map<std::string, std::string>& env,
                  const std::vector<std::string>& more = {}) {
    std::vector<std::string> switches{"/SCREEN:Q7_MainMenuScreen",
                                      "/INPUT:" + Write(m_Folder.File("road.input"), script),
                                      "/TICKS:" + std::to_string(ticks), "/ONLINECONFIG:" + m_Config};
    switches.insert(switches.end(), more.begin(), more.end());
    ProgramRun run(switches, env);
    EXPECT_EQ(run.FinishWithin(kGuardMs), 0) << run.GetOutput();
    return run.GetOutput();
  }
  std::string Run(const std::string& script, int ticks) { return Run(script, ticks, Env()); }
  // The same save folder, the program in a window on that X server's display.
  std::map<std::string, std::string> WindowEnv(const std::string& display) const {
    std::map<std::string, std::string> env = Env();
    env["DISPLAY"] = display;
    env["SDL_VIDEODRIVER"] = "x11";
    env["LIBGL_ALWAYS_SOFTWARE"] = "1";
    env["LSAN_OPTIONS"] = "detect_leaks=0";  // SDL's quit unloads the GL driver
    return env;
  }

  VunksTest::LoopbackWebService m_Service{"vunks-shop-road"};
  const VunksTest::TempFolder& m_Folder = m_Service.Folder();
  std::string m_Config;
  Saved m_Before;
};

TEST_F(ShopProgramTest, TheBronzePackBoughtFromTheMainMenuIsInTheSaveAndStaysThere) {
  // The road holds at each screen until the web service has answered, which takes wall time
  // that a headless run spends updates on: the budget leaves a loaded machine seconds for it.
  const std::string out = Run(Road(), 12000);
  EXPECT_NE(out.find("Awarded Cards:"), std::string::npos) << out;
  const Saved after = ReadSave(SaveFolder());
  EXPECT_EQ(after.coins, 200u) << "the bronze pack costs 100";
  EXPECT_EQ(after.cards, m_Before.cards + 5) << "its five cards";
  // A second start on the same folder, in a window: to the shop, its front's frame saved once its
  // readout has settled, and back without buying.
  ShellTest::XvfbServer server;
  ASSERT_TRUE(server.Start(kWindowWidth, kWindowHeight)) << server.GetError();
  const std::string shot = m_Folder.File("front.bmp");
  const std::string second =
      Run(ToTheShop(false) + Key(410, "Escape") + "412 wait screen Q7_MainMenuScreen\n", 900,
          WindowEnv(server.GetDisplay()), {"/SHOT:400," + shot});
  EXPECT_EQ(second.find("running headless"), std::string::npos) << second;
  ASSERT_NE(second.find("saved the frame of logic update 400\n"), std::string::npos) << second;
  VunksTest::Frame frame, expected;
  ASSERT_TRUE(VunksTest::ReadBmp(shot, frame)) << shot;
  const VunksTest::Frame readout = Crop(frame, kReadoutX, kReadoutY, kReadoutW, kReadoutH);
  const std::string picture = std::string(VUNKS_SOURCE_DIR) + "/tests/Main/Platform/Shell/ShopBalance200.png";
  // VUNKS_SHOP_BALANCE_DUMP=<file.png> writes the readout the test sees there, for a look.
  if (const char* dump = std::getenv("VUNKS_SHOP_BALANCE_DUMP")) (void)VunksTest::WritePng(dump, readout);
  ASSERT_TRUE(VunksTest::ReadPng(picture, expected)) << picture;
  EXPECT_EQ(VunksTest::Mismatch(readout, expected, nullptr, &VunksTest::NearLevel), "")
      << "the shop front's readout against " << picture;
  const Saved again = ReadSave(SaveFolder());
  EXPECT_EQ(again.coins, 200u);
  EXPECT_EQ(again.cards, after.cards);
}

TEST_F(ShopProgramTest, WithTheServiceStoppedTheVersionQueryFailsAndNoShopOpens) {
  m_Service.Server().Stop();
  const std::string out = Run(Road(), 4000);
  EXPECT_EQ(out.find("Awarded Cards:"), std::string::npos) << out;
  const Saved after = ReadSave(SaveFolder());
  EXPECT_EQ(after.coins, 300u);
  EXPECT_EQ(after.cards, m_Before.cards);
}

}  // namespace
