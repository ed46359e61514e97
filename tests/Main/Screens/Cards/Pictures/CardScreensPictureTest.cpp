// The card collection in pictures, shown over the front end as the program's /SCREEN switch
// shows it, with a fixture collection (two copies of a bronze card, one of a silver and one of a
// gold card), kShotUpdate logic updates after the front end came up, drawn in this process on
// llvmpipe through SDL's off-screen driver (EGL) as the program draws: the grid of the three
// faces (their entry clips at their end, each with its owned count at its lower left, looked for
// on its own as well) matches Collection.png beside this file, and the same
// screen with the bronze card pressed (the card detail panel slid in) matches CollectionDetail.png,
// within the renderer's picture tolerance; a save without cards shows the message that there are
// none inside the box, CollectionEmpty.png. The program itself, in a real window on an X server
// of the test's own with /SCREEN:Q7_MyCardsScreen, given the save the game wrote of the fixture
// collection (and of the empty one), shows the same pictures.
//
// Then the card screens of a match, each shown over the front end after the collection's and
// shot once it has settled: the hand selection over the hand's fixture collection with five
// cards taken through the detail panel (SelectHand.png), the random hand dealt from the screen
// seed with every card turned (RandomHand.png), the choose-a-card row of a hand of four with the
// dismiss box focused (ChooseCard.png), the cards in play of two teams (CardsInPlay.png), the
// scrap screen of one of them (ScrapCard.png) and the set-wind picker at step 6, two arrows to
// the right over the cloud (SetWind.png); the program in a window with /SCREEN shows the same
// hand selection (the save of that collection given, the five cards taken with /INPUT's clicks),
// the random hand and the picker (its left arrow pressed by /INPUT's Return).
//
// Regenerating the pictures (after a change that moves what the screen draws, on purpose):
// VUNKS_CARD_PICTURES_REWRITE=1 build/tests/Main/Screens/Cards/Pictures/CardScreensPictureTests
// writes the frames beside this file; look at them, then commit them.
// VUNKS_CARD_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "Support/GamePicture.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Screens/Cards/Q7_MyCardsScreen.h"
#include "VunksVUD/Screens/Cards/RandomHandScreen.h"
#include "VunksVUD/Screens/Cards/ScrapCardScreen.h"
#include "VunksVUD/Screens/Cards/SelectCardsScreen.h"
#include "VunksVUD/Screens/Cards/SelectHandScreen.h"
#include "VunksVUD/Screens/Cards/SetWindScreen.h"
#include "VunksVUD/Ui/CardChoice.h"
#include "VunksVUD/Ui/CardsInPlayOverlay.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "WindowShot.h"

namespace {

using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_CARD_PICTURES_REWRITE", "VUNKS_CARD_PICTURES_DUMP"};

struct Shots {
  std::string error;
  ScreenShot collection, detail, empty;
  // The card screens of a match, shown over the front end after the collection's: the hand
  // selection with five cards taken, the random hand turned, the choose-a-card row of four,
  // the cards in play of two teams, the scrap screen and the set-wind picker at step 6.
  ScreenShot selectHand, randomHand, chooseCard, cardsInPlay, scrap, setWind;
  // The program's updates (since the front end came up) whose frames stand at the random
  // hand's and the set-wind picker's shots' clocks.
  uint32_t randomHandUpdate = 0, setWindUpdate = 0, selectHandUpdate = 0;
  // "savegame" holding the hand's fixture collection.
  std::string handSave;
  // "savegame" holding the fixture collection, and one holding no card, as the game writes them.
  std::string fixtureSave, emptySave;
  // The program's update whose frame stands at the empty shot's clock (20 ms a frame drawn).
  uint32_t emptyUpdate = 0;
};

// No card left in the save's deck.
void EmptyCollection() {
  CommonGameData* data = CommonGameData::GetInstance();
  if (!data) return;
  for (uint32_t card = 0; card < kNumCardIds; ++card)
    while (data->GetDeckCardCount(card) > 0) data->UseDeckCard(card);
}

// The fixture collection in place of the save's deck.
void FixtureCollection() {
  CommonGameData* data = CommonGameData::GetInstance();
  if (!data) return;
  EmptyCollection();
  data->AddCardToDeck(kCardHealthRations);
  data->AddCardToDeck(kCardHealthRations);
  data->AddCardToDeck(kCardReducedDamage);
  data->AddCardToDeck(kCardGaleForce);
}

// The player's save as the game writes it ("savegame": the magic word and the payload); empty
// when it cannot be written or read back.
std::string SavedGame() {
  CommonGameData* data = CommonGameData::GetInstance();
  SaveGameData* save = data ? data->ReadSaveGameData() : nullptr;
  if (!save) return "";
  SaveData::SaveGame(save);
  std::vector<uint8_t> payload(SaveData::GetBufferSize());
  const uint32_t length = SaveData::ReadRawSave(payload.data(), static_cast<uint32_t>(payload.size()));
  if (length == 0) return "";
  std::string bytes(SaveData::kMagicBytes, '\0');
  for (uint32_t i = 0; i < SaveData::kMagicBytes; ++i)
    bytes[i] = static_cast<char>((SaveData::kSaveMagic >> (8 * i)) & 0xFF);
  bytes.append(reinterpret_cast<const char*>(payload.data()), length);
  return bytes;
}

// The cards of the match pictures: a hand of four for the choose-a-card row, the cards of
// the hand selection's five takes, the cards two teams have in play.
constexpr int32_t kRowOfFour[] = {kCardHealthBoost, kCardHealthRations, kCardGaleForce, kCardAdrenalineBoost};
constexpr uint32_t kHandCollection[] = {kCardHealthBoost, kCardHealthRations, kCardHealthRations, kCardHealthRations,
                                        kCardReducedDamage,  kCardGaleForce,   kCardAdrenalineBoost};
constexpr int32_t kFiveTaken[] = {kCardHealthRations, kCardHealthBoost, kCardReducedDamage, kCardGaleForce,
                                  kCardAdrenalineBoost};
// The set-wind picker's left arrow pressed seven times from calm (step 4, round through full
// left wind at step 0 to full right wind at step 8): step 6, two arrows to the right, the
// focus still on the left arrow.
constexpr uint32_t kSetWindPresses = 7;
// Logic updates from showing the random hand to its shot: every card turned (the last at
// 5,000 ms), its entry clip over and the hand ready (6,250 ms).
constexpr uint32_t kRandomHandUpdates = 340;

// A cards manager of the pictures' own, with team 0's hand (and team 1's, when given).
std::unique_ptr<CardsMan> MakeCards(std::initializer_list<int32_t> hand0, std::initializer_list<int32_t> hand1 = {}) {
  auto cards = std::make_unique<CardsMan>();
  cards->Initialize();
  uint32_t team = 0;
  for (const auto& list : {hand0, hand1}) {
    int32_t hand[CardsMan::kHandSize];
    for (int32_t& slot : hand) slot = -1;
    uint32_t i = 0;
    for (int32_t card : list) hand[i++] = card;
    if (list.size() > 0) cards->SetHand(team, hand);
    ++team;
  }
  cards->StartTurn();
  return cards;
}

// The card screens in turn, each shot once it has settled; updates counts the program's logic
// updates since the front end came up (each frame drawn for a shot moves the clock as one).
std::string ShootCardScreens(VunksVUDApp* app, Shots& shots, uint32_t& updates) {
  const auto tick = [&](uint32_t n) {
    VunksTest::TickGame(app, n);
    updates += n;
  };
  const auto shoot = [&](ScreenShot& shot) {
    ++updates;
    return VunksTest::TakeScreenShot(app, shot);
  };
  FrontendMan* man = FrontendMan::GetInstance();
  if (!man) return "no front end";
  // The hand selection over the hand's fixture collection (one copy of a bronze card, three of
  // another, one silver card and two gold ones): five cards taken, each through the detail
  // panel's add action.
  EmptyCollection();
  if (CommonGameData* data = CommonGameData::GetInstance())
    for (uint32_t card : kHandCollection) data->AddCardToDeck(card);
  shots.handSave = SavedGame();
  VunksTest::ShowScreenByName("SelectHandScreen", kScreenSeed);
  tick(kShotUpdate);
  auto* hand = dynamic_cast<SelectHandScreen*>(man->GetCurrentScreen());
  if (!hand) return "no hand selection";
  for (int32_t card : kFiveTaken) {
    hand->OnDeckCellPressed(card);
    tick(10);
    hand->TakeIntoHand(card);
    tick(10);
  }
  tick(kShotUpdate);
  shots.selectHandUpdate = updates;
  if (!shoot(shots.selectHand)) return "no hand selection shot";
  // Accepted, so that its cards stay out of the collection and nothing is refunded later.
  hand->Accept();
  man->DestroyCurrentScreen();
  man->PopScreenStack();

  // The random hand dealt from the screen seed, every card turned.
  VunksTest::ShowScreenByName("RandomHandScreen", kScreenSeed);
  tick(kRandomHandUpdates);
  shots.randomHandUpdate = updates;
  if (!shoot(shots.randomHand)) return "no random hand shot";
  if (auto* random = dynamic_cast<RandomHandScreen*>(man->GetCurrentScreen())) random->Close();

  // The choose-a-card row of team 0's hand of four, the dismiss box focused.
  {
    std::unique_ptr<CardsMan> cards = MakeCards({kRowOfFour[0], kRowOfFour[1], kRowOfFour[2], kRowOfFour[3]});
    CardChoice::ScreenStackPush();
    tick(kShotUpdate);
    if (!shoot(shots.chooseCard)) return "no choose-a-card shot";
    CardChoice::Dismiss();
    tick(1);
    cards->CleanUp();
  }

  // The cards in play of two teams, one and two, and the scrap screen of team 0's. Their owners'
  // pips are the colours of the game's two teams: the first two saved ones, as a match holds them.
  {
    CommonGameData* common = CommonGameData::GetInstance();
    GameData* game = common ? common->GetGameData() : nullptr;
    const SaveGameData* save = common ? common->ReadSaveGameData() : nullptr;
    if (!game || !save || save->m_Team.GetCount() < 2) return "no teams to own the cards";
    common->ClearGameTeams();
    for (uint32_t i = 0; i < 2; ++i) {
      ZelPtr<XContainer> copy(save->m_Team[i]->Clone());
      ZelAppendMFCtr(game, DataFieldOffset(game, &game->m_Team), copy.Get());
    }
    std::unique_ptr<CardsMan> cards = MakeCards({kCardHealthBoost}, {kCardGaleForce, kCardAdrenalineBoost});
    cards->PlayCard(kCardHealthBoost, 0);
    cards->PlayCard(kCardGaleForce, 1);
    cards->PlayCard(kCardAdrenalineBoost, 1);
    CardsInPlayOverlay::ScreenStackPush();
    tick(kShotUpdate);
    if (!shoot(shots.cardsInPlay)) return "no cards-in-play shot";
    man->DestroyCurrentScreen();
    man->PopScreenStack();
    ScrapCardScreen::ScreenStackPush(kCardHealthBoost, 0, false);
    tick(kShotUpdate);
    if (!shoot(shots.scrap)) return "no scrap shot";
    man->DestroyCurrentScreen();
    man->PopScreenStack();
    tick(1);
    cards->CleanUp();
  }

  // The set-wind picker at step 6.
  VunksTest::ShowScreenByName("SetWindScreen", kScreenSeed);
  tick(kShotUpdate);
  auto* wind = dynamic_cast<SetWindScreen*>(man->GetCurrentScreen());
  if (!wind) return "no set-wind picker";
  for (uint32_t i = 0; i < kSetWindPresses; ++i) {
    wind->StepWindLeft();
    tick(4);
  }
  tick(kShotUpdate);
  shots.setWindUpdate = updates;
  if (!shoot(shots.setWind)) return "no set-wind shot";
  return "";
}

// One game started off-screen (the process runs one): the collection shown once the front end
// is up and its frame drawn after kShotUpdate further logic updates; then the bronze card
// pressed and the frame drawn kShotUpdate updates later; then the deck emptied, the collection
// shown again and its frame drawn kShotUpdate updates later.
Shots ShootOnce() {
  Shots shots;
  shots.error = VunksTest::RunOffScreenGame(kWidth, kHeight, [&shots](VunksVUDApp* app) -> std::string {
    if (!VunksTest::TickToFrontEnd(app)) return "no card collection";
    FixtureCollection();
    shots.fixtureSave = SavedGame();
    VunksTest::ShowScreenByName("Q7_MyCardsScreen", kScreenSeed);
    VunksTest::TickGame(app, kShotUpdate);
    FrontendMan* man = FrontendMan::GetInstance();
    auto* screen = dynamic_cast<Q7_MyCardsScreen*>(man ? man->GetCurrentScreen() : nullptr);
    if (!screen || !VunksTest::TakeScreenShot(app, shots.collection)) return "no card collection";
    screen->OnCardPressed(kCardHealthRations);
    VunksTest::TickGame(app, kShotUpdate);
    if (!VunksTest::TakeScreenShot(app, shots.detail)) return "no card detail";
    EmptyCollection();
    shots.emptySave = SavedGame();
    VunksTest::ShowScreenByName("Q7_MyCardsScreen", kScreenSeed);
    VunksTest::TickGame(app, kShotUpdate);
    // The frames drawn for the two shots before it moved the clock on as updates would have.
    shots.emptyUpdate = 3 * kShotUpdate + 2;
    if (!VunksTest::TakeScreenShot(app, shots.empty)) return "no empty collection";
    uint32_t updates = shots.emptyUpdate + 1;
    return ShootCardScreens(app, shots, updates);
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

// A save without cards: the box holds the message that there are none, and no card.
TEST(CardScreensPictureTest, OffScreenEmptyCollectionShowsTheMessageInTheBox) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().empty, "Q7_MyCardsScreen", "CollectionEmpty",
                                 "OffScreenCollectionEmpty");
}

// The program in a real window with the fixture collection's save in its save folder: the
// collection its /SCREEN switch shows matches the same picture.
TEST(CardScreensPictureTest, TheProgramInAWindowShowsTheSameCollectionFromTheSave) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  ASSERT_FALSE(Shoot().fixtureSave.empty()) << "no save of the fixture collection";
  const ShellTest::WindowShot shot = ShellTest::ShootProgramWindow(
      {"/SCREEN:Q7_MyCardsScreen"}, kShotUpdate, kWidth, kHeight, {{SaveData::kSaveGameFileName, Shoot().fixtureSave}});
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen Q7_MyCardsScreen"), std::string::npos);
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, "Collection", "WindowCollection", "the program's collection");
}

// The same with the save without cards, its frame shot at the update the empty collection's
// shot was taken at here.
TEST(CardScreensPictureTest, TheProgramInAWindowShowsTheSameEmptyCollectionFromTheSave) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  ASSERT_FALSE(Shoot().emptySave.empty()) << "no save without cards";
  const ShellTest::WindowShot shot = ShellTest::ShootProgramWindow(
      {"/SCREEN:Q7_MyCardsScreen"}, Shoot().emptyUpdate, kWidth, kHeight, {{SaveData::kSaveGameFileName, Shoot().emptySave}});
  ASSERT_EQ(shot.error, "");
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, "CollectionEmpty", "WindowCollectionEmpty",
                                 "the program's empty collection");
}

// ---- The card screens of a match --------------------------------------------------------------

TEST(CardScreensPictureTest, OffScreenHandSelectionWithFiveCardsTaken) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().selectHand, "SelectHandScreen", "SelectHand",
                                 "OffScreenSelectHand");
}

TEST(CardScreensPictureTest, OffScreenRandomHandWithEveryCardTurned) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().randomHand, "RandomHandScreen", "RandomHand",
                                 "OffScreenRandomHand");
}

TEST(CardScreensPictureTest, OffScreenChooseACardRowOfFourWithTheDismissBoxFocused) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().chooseCard, "SelectCardsScreen", "ChooseCard",
                                 "OffScreenChooseCard");
}

TEST(CardScreensPictureTest, OffScreenCardsInPlayOfTwoTeams) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().cardsInPlay, "CardsInPlayScreen", "CardsInPlay",
                                 "OffScreenCardsInPlay");
}

TEST(CardScreensPictureTest, OffScreenScrapScreen) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().scrap, "ScrapCardScreen", "ScrapCard",
                                 "OffScreenScrapCard");
}

TEST(CardScreensPictureTest, OffScreenSetWindAtStep6) {
  VunksTest::ExpectScreenPicture(kPictures, Shoot().error, Shoot().setWind, "SetWindScreen", "SetWind",
                                 "OffScreenSetWind");
}

// The program in a real window showing the random hand by /SCREEN: dealt from the same seed,
// every card turned by the random hand shot's update.
TEST(CardScreensPictureTest, TheProgramInAWindowShowsTheSameRandomHand) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  const ShellTest::WindowShot shot =
      ShellTest::ShootProgramWindow({"/SCREEN:RandomHandScreen"}, Shoot().randomHandUpdate, kWidth, kHeight);
  ASSERT_EQ(shot.error, "");
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, "RandomHand", "WindowRandomHand", "the program's random hand");
}

// The program in a real window showing the set-wind picker by /SCREEN, its left arrow (the
// focus) pressed seven times with Return from an input script: step 6.
TEST(CardScreensPictureTest, TheProgramInAWindowStepsTheWindByKeyToTheSamePicker) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  const VunksTest::TempFolder folder("vunks-set-wind-input");
  const std::string script = folder.Path() + "/SetWind.txt";
  {
    std::ofstream out(script);
    for (uint32_t i = 0; i < kSetWindPresses; ++i)
      out << 30 + 4 * i << " key down Return\n" << 31 + 4 * i << " key up Return\n";
  }
  const ShellTest::WindowShot shot = ShellTest::ShootProgramWindow({"/SCREEN:SetWindScreen", "/INPUT:" + script},
                                                                   Shoot().setWindUpdate, kWidth, kHeight);
  ASSERT_EQ(shot.error, "");
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, "SetWind", "WindowSetWind", "the program's set-wind picker");
}

// The program in a real window showing the hand selection by /SCREEN over the save of the
// hand's fixture collection, the five cards taken with the mouse: each deck cell clicked, then
// the detail panel's add action; the pointer brought back to the display's centre.
TEST(CardScreensPictureTest, TheProgramInAWindowTakesFiveCardsWithTheMouseIntoTheSameHand) {
  ASSERT_TRUE(Shoot().error.empty()) << Shoot().error;
  ASSERT_FALSE(Shoot().handSave.empty()) << "no save of the hand's collection";
  const VunksTest::TempFolder folder("vunks-select-hand-input");
  const std::string script = folder.Path() + "/SelectHand.txt";
  {
    // Points of the 480 x 320 display from its bottom left: the five deck cells in a row under
    // the title, and the add action of the detail panel.
    const int cells[] = {69, 125, 181, 240, 297};
    std::ofstream out(script);
    const auto click = [&out](int at, int x, int y) {
      out << at << " move " << x << " " << y << "\n" << at + 1 << " button down left\n" << at + 2 << " button up left\n";
    };
    for (int i = 0; i < 5; ++i) {
      click(40 + 40 * i, cells[i], 233);
      click(60 + 40 * i, 290, 106);
    }
    out << 250 << " move 240 160\n";
  }
  const ShellTest::WindowShot shot = ShellTest::ShootProgramWindow(
      {"/SCREEN:SelectHandScreen", "/INPUT:" + script}, Shoot().selectHandUpdate, kWidth, kHeight,
      {{SaveData::kSaveGameFileName, Shoot().handSave}});
  ASSERT_EQ(shot.error, "");
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, "SelectHand", "WindowSelectHand",
                                 "the program's hand selection");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
