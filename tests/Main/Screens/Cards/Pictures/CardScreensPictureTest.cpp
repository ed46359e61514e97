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

#include <string>

#include "Support/GamePicture.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Screens/Cards/Q7_MyCardsScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_CARD_PICTURES_REWRITE", "VUNKS_CARD_PICTURES_DUMP"};

struct Shots {
  std::string error;
  ScreenShot collection, detail;
};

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
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no card collection";
    FixtureCollection();
    VunksTest::ShowScreenByName("Q7_MyCardsScreen", kScreenSeed);
    VunksTest::TickGame(app, kShotUpdate);
    FrontendMan* man = FrontendMan::GetInstance();
    auto* screen = dynamic_cast<Q7_MyCardsScreen*>(man ? man->GetCurrentScreen() : nullptr);
    if (!screen || !VunksTest::TakeScreenShot(app, shots.collection)) return "no card collection";
    screen->OnCardPressed(kCardHealthRations);
    VunksTest::TickGame(app, kShotUpdate);
    if (!VunksTest::TakeScreenShot(app, shots.detail)) return "no card detail";
    return "";
  });
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

TEST(CardScreensPictureTest, OffScreenCollectionShowsTheOwnedCardsByRarity) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().collection, "Q7_MyCardsScreen", "Collection",
                                 "OffScreenCollection");
}

// Pixels of the owned count's light blue (colour set 36) in the 22 x 20 pixels at the lower left
// of a face whose left edge is at x (pixels from the left; y from the top).
int CountPixels(const VunksTest::Frame& frame, int x, int y) {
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
  const VunksTest::Frame& frame = Shoot().collection.frame;
  ASSERT_EQ(frame.width, kWidth);
  for (int left : {70, 118, 168}) EXPECT_GE(CountPixels(frame, left, 98), 5) << "the face at x " << left;
  // The panel between the faces shows none.
  EXPECT_EQ(CountPixels(frame, 250, 98), 0);
}

TEST(CardScreensPictureTest, OffScreenCollectionWithTheDetailPanelShowsTheCardLarge) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().detail, "Q7_MyCardsScreen", "CollectionDetail",
                                 "OffScreenCollectionDetail");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
