// The shop's screens in pictures: the program in a real window on an X server of the test's own,
// unpaced, over a save of 300 coins and a data tree whose card packs are four fixed ones in place
// of the game's own (a silver pack of 250 coins whose free award waits, a bronze one of 100, a
// gold one of 500 and a pack never sold). The program shows the shop front (/SCREEN, which seeds
// the local generator, so that the draw and the cells' tilts are the same on every run), and an
// /INPUT script's keys take it through the shop, each frame saved (/SHOT) and compared with the
// picture beside this file:
// - the shop front with its one entry: WindowFront.png;
// - Return on the entry, the card-pack shop: the explanation, the silver pack free and the bronze
//   pack's price below it, the rest of the list out of view: WindowPackShop.png;
// - down twice to the bronze pack and Return, its purchase screen, its price and Buy:
//   WindowPurchase.png;
// - Return on Buy, the new-cards screen once the bronze pack's five cards have all turned up, the
//   readout counted down to 200: WindowNewCards.png.
//
// VUNKS_SHOP_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
// Regenerating the pictures (after a change that moves what the screens draw, on purpose): dump
// the frames, look at them, copy them beside this file and commit them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Support/GamePicture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/CoinRewards.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SaveManager.h"
#include "WindowShot.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kWidth;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, nullptr, "VUNKS_SHOP_PICTURES_DUMP"};

constexpr const char* kPacks =
    "CardPackSilver\n{\nID=CardPackSilver\nName=FEText.SilverPackName\nDesc=FEText.SilverPackDesc\nCost=250\n"
    "Graphic=kGraphicID_SilverNormal\nCard=ReducedDamage\n}\n"
    "CardPackBronze\n{\nID=CardPackBronze\nName=FEText.BronzePackName\nDesc=FEText.BronzePackDesc\nCost=100\n"
    "Graphic=kGraphicID_BronzeNormal\nCard=HealthRations\nCard=HealthBoost\nCard=RetreatBoost\nCard=NoRetreat\n"
    "Card=EasyMines\n}\n"
    "CardPackGold\n{\nID=CardPackGold\nName=FEText.GoldPackName\nDesc=FEText.GoldPackDesc\nCost=500\n"
    "Graphic=kGraphicID_GoldNormal\nCard=GaleForce\n}\n"
    "CardPackJoker\n{\nID=CardPackJoker\nName=FEText.JokerPackName\nCost=-1\nGraphic=kGraphicID_GoldNormal\n"
    "Card=ScrapTurn\n}\n";

// The keys of the road through the shop, at logic updates counted from the shop front's showing,
// and the updates whose frames are saved: each screen settled (its readout arrived) before its
// shot; the new cards after the five cards' reveal (300 ms, then one every 500 ms) and the
// readout's count-down from 300 to 200.
struct Step {
  uint32_t update;
  const char* key;
};
constexpr Step kSteps[] = {{60, "Return"}, {130, "Down"}, {140, "Down"}, {150, "Return"}, {220, "Return"}};
constexpr uint32_t kFrontShot = 50, kPackShopShot = 120, kPurchaseShot = 210, kNewCardsShot = 400;

std::string Script() {
  std::string text;
  for (const Step& step : kSteps) {
    text += std::to_string(step.update) + " key down " + step.key + "\n";
    text += std::to_string(step.update + 1) + " key up " + step.key + "\n";
  }
  return text;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The save and the settings the program starts from: 300 coins, and the silver pack's free award
// waiting, written by a game started off-screen in this process.
struct Saves {
  std::string error, settings, saveGame;
};

Saves MakeSaves() {
  Saves saves;
  saves.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&saves](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no front end";
    CommonGameData* data = CommonGameData::GetInstance();
    SaveDictionaryStore* store = SaveDictionaryStore::GetInstance();
    if (!data || !data->ReadSaveGameData() || !store) return "no game data or settings";
    data->ReadSaveGameData()->SetCoins(300);
    SaveData::SaveGame(data->ReadSaveGameData());
    store->SetUInt(SaveDictionaryStore::kSettingsDictionary, CoinRewards::FreePackKey("CardPackSilver").c_str(), 1,
                   false);
    store->Save();
    const std::string folder = SaveManager::GetInstance()->GetSavePath();
    saves.settings =
        ReadFileBytes(folder + "/" + SaveDictionaryStore::kFileNames[SaveDictionaryStore::kSettingsDictionary]);
    saves.saveGame = ReadFileBytes(folder + "/" + SaveData::kSaveGameFileName);
    if (saves.settings.empty() || saves.saveGame.empty()) return "no save written in " + folder;
    return "";
  });
  return saves;
}

// A data tree in `out` that is the runtime tree but for its packed data texts, packed again from
// the game's data texts with the fixture packs in place of its "CardPacks.txt". Everything else
// is a link into the runtime tree.
bool MakeFixturePackTree(const std::string& out, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto linkAllBut = [&](const fs::path& from, const fs::path& to, const char* skip) {
    fs::create_directories(to, ec);
    for (const fs::directory_entry& e : fs::directory_iterator(from, ec))
      if (!ec && e.path().filename() != skip) fs::create_symlink(e.path(), to / e.path().filename(), ec);
    return !ec;
  };
  const fs::path texts = fs::path(out) / "texts", tree = fs::path(out) / "VunksData";
  const fs::path resources = tree / "Contents" / "Resources";
  if (!linkAllBut(fs::path(VUNKS_SOURCE_DIR) / "Data" / "common", texts, "CardPacks.txt") ||
      !linkAllBut(VUNKS_RUNTIME_TREE, tree, "Contents") ||
      !linkAllBut(fs::path(VUNKS_RUNTIME_TREE) / "Contents", tree / "Contents", "Resources") ||
      !linkAllBut(fs::path(VUNKS_RUNTIME_TREE) / "Contents" / "Resources", resources, "AllTxtFiles.bin")) {
    error = "cannot mirror the runtime tree in " + out + ": " + ec.message();
    return false;
  }
  std::ofstream(texts / "CardPacks.txt", std::ios::binary) << kPacks;
  // The paths are the test's own scratch folder and the build's tool.
  const std::string pack = std::string("'") + VUNKS_PACK_TXT_FILES + "' '" + texts.string() + "' '" +
                           (resources / "AllTxtFiles.bin").string() + "' >/dev/null";
  if (std::system(pack.c_str()) != 0) {
    error = "cannot pack " + texts.string();
    return false;
  }
  return true;
}

struct Run {
  std::string error, output;
  std::vector<VunksTest::Frame> frames;
};

Run RunOnce() {
  Run run;
  const Saves saves = MakeSaves();
  if (!saves.error.empty()) {
    run.error = saves.error;
    return run;
  }
  const VunksTest::TempFolder folder("vunks-shop-pictures");
  if (!MakeFixturePackTree(folder.Path(), run.error)) return run;
  const std::string script = folder.Path() + "/Keys.txt";
  std::ofstream(script) << Script();
  ShellTest::WindowShots shots = ShellTest::ShootProgramWindowAt(
      {"/DATA:" + folder.Path() + "/VunksData", "/SCREEN:Q7_DivoreBazaarScreen", "/INPUT:" + script},
      {kFrontShot, kPackShopShot, kPurchaseShot, kNewCardsShot}, kWidth, kHeight,
      {{SaveDictionaryStore::kFileNames[SaveDictionaryStore::kSettingsDictionary], saves.settings},
       {SaveData::kSaveGameFileName, saves.saveGame}});
  run.error = shots.error;
  run.output = shots.output;
  run.frames = std::move(shots.frames);
  return run;
}

const Run& Shoot() {
  static const Run run = RunOnce();
  return run;
}

void ExpectFrame(size_t index, const char* name, const char* what) {
  ASSERT_EQ(Shoot().error, "");
  ASSERT_GT(Shoot().frames.size(), index);
  VunksTest::ExpectWindowPicture(kPictures, Shoot().frames[index], name, name, what);
}

TEST(ShopPictureTest, TheShopFrontShowsItsEntryTitleAndBalance) {
  ExpectFrame(0, "WindowFront", "the shop front");
  EXPECT_NE(Shoot().output.find("Launch: showing the screen Q7_DivoreBazaarScreen"), std::string::npos)
      << Shoot().output;
}

TEST(ShopPictureTest, TheCardPackShopListsThePacksForSaleOneOfThemFree) {
  ExpectFrame(1, "WindowPackShop", "the card-pack shop");
}

TEST(ShopPictureTest, ThePurchaseScreenShowsThePacksNameDescriptionPriceAndBuy) {
  ExpectFrame(2, "WindowPurchase", "the bronze pack's purchase");
}

// The bronze pack bought: its five cards drawn in the log, and on the screen once revealed.
TEST(ShopPictureTest, TheNewCardsScreenShowsTheFiveCardsOnceTheyHaveTurnedUp) {
  ExpectFrame(3, "WindowNewCards", "the bronze pack's new cards");
  const std::string& out = Shoot().output;
  const size_t awarded = out.find("Awarded Cards:");
  ASSERT_NE(awarded, std::string::npos) << out;
  size_t cards = 0;
  for (size_t at = out.find("Card = ", awarded); at != std::string::npos; at = out.find("Card = ", at + 1)) ++cards;
  EXPECT_EQ(cards, 5u) << out;
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
