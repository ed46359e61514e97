// The card collection in pictures, shown over the front end as the program's /SCREEN switch
// shows it, with a fixture collection (two copies of a bronze card, one of a silver and one of a
// gold card), kShotUpdate logic updates after the front end came up, drawn in this process on
// llvmpipe through SDL's off-screen driver (EGL) as the program draws: the grid of the three
// faces (their entry clips at their end, each with its owned count at its lower left, looked for
// on its own as well) matches Collection.png beside this file, and the same
// screen with the bronze card pressed (the card detail panel slid in) matches CollectionDetail.png,
// within the renderer's picture tolerance.
//
// Regenerating the pictures (after a change that moves what the screen draws, on purpose):
// VUNKS_CARD_PICTURES_REWRITE=1 build/tests/Main/Screens/Cards/Pictures/CardScreensPictureTests
// writes the frames beside this file; look at them, then commit them.
// VUNKS_CARD_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Support/GamePicture.h"
#include "Support/NullAudioMan.h"
#include "Support/PictureFrame.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/GameClasses.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Framework/GameSettings.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Screens/Cards/Q7_MyCardsScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/EngineStart.h"
#include "XBase/XRandom.h"
#include "XBase/XUnit.h"
#include "XBase/Zelmo.h"

namespace {

constexpr int kWidth = 480, kHeight = 320;  // the smallest display; a multiple of 4 across
// Logic updates after the front end came up: the screen has settled.
constexpr uint32_t kShotUpdate = 60;
// The seed the program's /SCREEN gives the screen's presentation draws.
constexpr uint32_t kScreenSeed = 0x5C12EE75u;

using VunksTest::Frame;
using VunksTest::Mismatch;
using VunksTest::ReadPng;
using VunksTest::WritePng;

std::string Picture(const char* name) { return std::string(VUNKS_PICTURE_DIR) + "/" + name + ".png"; }

void Dump(const std::string& name, const Frame& frame) {
  const char* folder = std::getenv("VUNKS_CARD_PICTURES_DUMP");
  if (folder && *folder) {
    EXPECT_TRUE(WritePng(std::string(folder) + "/" + name + ".png", frame)) << name;
  }
}

// The frame against the picture of that name, which a rewrite run writes first.
void Compare(const Frame& frame, const char* name) {
  const char* rewrite = std::getenv("VUNKS_CARD_PICTURES_REWRITE");
  if (rewrite && *rewrite) {
    ASSERT_TRUE(WritePng(Picture(name), frame));
    std::printf("wrote %s\n", Picture(name).c_str());
  }
  Frame expected;
  ASSERT_TRUE(ReadPng(Picture(name), expected)) << "cannot read " << Picture(name);
  EXPECT_EQ(Mismatch(frame, expected), "") << "the frame against " << Picture(name);
}

// The screen class of that name shown over the front end, as /SCREEN shows it.
void ShowScreen(const char* name) {
  ZelClass* cls = Zelmo::GetInstance()->FindClassByName(name);
  FrontendMan* man = FrontendMan::GetInstance();
  if (!cls || !man) return;
  ZelLocalRandSeed(kScreenSeed);
  man->PushScreenStack(new FrontendMan::ScreenStack(name, *cls->GetClassId()));
  man->ShowTopScreen();
}

struct Shot {
  Frame frame;
  std::string screen;  // the screen current at the shot
};
struct Shots {
  std::string error;
  Shot collection, detail;
};

// The frame drawn now, with the screen current then.
bool Take(VunksVUDApp* app, Shot& shot) {
  FrontendMan* man = FrontendMan::GetInstance();
  BaseScreen* current = man ? man->GetCurrentScreen() : nullptr;
  if (!current) return false;
  shot.screen = current->GetClass()->GetName();
  const VunksTest::TempFolder folder("vunks-card-picture");
  VunksTest::DrawGameFrame(app);
  return VunksTest::SaveGameFrame(folder.Path(), "Cards.bmp", shot.frame);
}

// The fixture collection in place of the save's deck.
void FixtureCollection() {
  CommonGameData* data = CommonGameData::GetInstance();
  if (!data) return;
  for (uint32_t card = 0; card < kNumCardIds; ++card)
    while (data->GetDeckCardCount(card) > 0) data->UseDeckCard(card);
  data->AddCardToDeck(kCardHealthRations);
  data->AddCardToDeck(kCardHealthRations);
  data->AddCardToDeck(kCardReducedDamage);
  data->AddCardToDeck(kCardGaleForce);
}

// One game started off-screen (the process runs one): the collection shown once the front end
// is up and its frame drawn after kShotUpdate further logic updates; then the bronze card
// pressed and the frame drawn kShotUpdate updates later.
Shots ShootOnce() {
  Shots shots;
  std::string saves;
  shots.error = VunksTest::StartOffScreenGame(kWidth, kHeight, saves);
  if (!shots.error.empty()) {
    VunksTest::EndOffScreenGame();
    return shots;
  }
  VunksVUDApp* app = VunksVUDApp::GetInstance();
  const auto tick = [app] {
    VunksTest::DrawGameFrame(app);
    app->AppLogicUpdate(20);
  };
  int64_t frontEndAt = -1;
  uint32_t updates = 0;
  while (updates < 5000 && (frontEndAt < 0 || updates - frontEndAt < kShotUpdate)) {
    tick();
    ++updates;
    const GameFlow* flow = GameFlow::GetInstance();
    if (frontEndAt < 0 && flow && flow->GetState() == GameFlow::kStateFrontEnd) {
      frontEndAt = updates;
      FixtureCollection();
      ShowScreen("Q7_MyCardsScreen");
    }
  }
  auto* screen = dynamic_cast<Q7_MyCardsScreen*>(FrontendMan::GetInstance() ? FrontendMan::GetInstance()->GetCurrentScreen() : nullptr);
  if (frontEndAt < 0 || !screen || !Take(app, shots.collection)) {
    shots.error = "no card collection";
  } else {
    screen->OnCardPressed(kCardHealthRations);
    for (uint32_t i = 0; i < kShotUpdate; ++i) tick();
    if (!Take(app, shots.detail)) shots.error = "no card detail";
  }
  DestroyGameApplication();
  std::error_code ignored;
  std::filesystem::remove_all(saves, ignored);
  VunksTest::EndOffScreenGame();
  return shots;
}

const Shots& Shoot() {
  static const Shots shots = ShootOnce();
  return shots;
}

TEST(CardScreensPictureTest, OffScreenCollectionShowsTheOwnedCardsByRarity) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  const Shot& shot = Shoot().collection;
  EXPECT_EQ(shot.screen, "Q7_MyCardsScreen");
  Dump("OffScreenCollection", shot.frame);
  Compare(shot.frame, "Collection");
}

// Pixels of the owned count's light blue (colour set 36) in the 22 x 20 pixels at the lower left
// of a face whose left edge is at x (pixels from the left; y from the top).
int CountPixels(const Frame& frame, int x, int y) {
  int n = 0;
  for (int row = y; row < y + 20; ++row)
    for (int col = x; col < x + 22; ++col) {
      const uint8_t* p = frame.At(col, frame.height - 1 - row);
      if (p[2] >= 170 && p[0] < 120 && p[1] > 100) ++n;
    }
  return n;
}

// The picture tolerance lets a few pixels go: the counts ("x2", "x1", "x1"), small at the faces'
// lower left, are looked for on their own, so that a face whose counts are not drawn fails.
TEST(CardScreensPictureTest, OffScreenCollectionShowsEachFacesOwnedCount) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  const Frame& frame = Shoot().collection.frame;
  ASSERT_EQ(frame.width, kWidth);
  for (int left : {70, 118, 168}) EXPECT_GE(CountPixels(frame, left, 98), 5) << "the face at x " << left;
  // The panel between the faces shows none.
  EXPECT_EQ(CountPixels(frame, 250, 98), 0);
}

TEST(CardScreensPictureTest, OffScreenCollectionWithTheDetailPanelShowsTheCardLarge) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  const Shot& shot = Shoot().detail;
  EXPECT_EQ(shot.screen, "Q7_MyCardsScreen");
  Dump("OffScreenCollectionDetail", shot.frame);
  Compare(shot.frame, "CollectionDetail");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
