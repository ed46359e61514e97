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
// Then the card screens over a match: the match runner's fixed set-up (the determinism list's
// land, teams, Vunks and seed, its pad script left out) played as a card match left to the
// player (/CARDMODE) with the player's keys and clicks only: the /INPUT script the program in a
// window plays (CardMatchPictures.h), pushed through SDL's queue to the input devices at the
// logic updates the program plays it at. Each screen is shot at a game tick once it has settled,
// as the frame drawn after that tick (the program's /SHOT), the match's land, Vunks, HUD, wind
// streaks and the software pointer with it. In card mode 2 over the hand's fixture collection
// (one copy of a bronze card, three of another bronze card, one silver and two gold cards): team
// 0's hand selection with five cards taken through the detail panel (SelectHand.png); the last
// put back and the hand of four accepted, the choose-a-card row of the hot seat of turn 1 with
// the dismiss box focused (ChooseCard.png); the set-wind card played from it and its picker
// stepped to step 6, two arrows to the right over the cloud (SetWind.png); two more cards
// played, the cards-in-play overlay of the three (CardsInPlay.png) and the scrap screen of its
// running second card (ScrapCard.png). In card mode 1, team 0's random hand once every card has
// turned, before the turn logic takes it (RandomHand.png). Each game runs in a child process of
// its own, so that each match is the first of its process, as the program's is; the game ticks
// of the shots are printed ("card match: ..."). The program in a window plays the same script
// against the same pictures, compared whole (CardMatchWindowPictureTest.cpp).
//
// Regenerating the pictures (after a change that moves what the screen draws, on purpose):
// VUNKS_CARD_PICTURES_REWRITE=1 build/tests/Main/Screens/Cards/Pictures/CardScreensPictureTests
// writes the frames beside this file; look at them, then commit them.
// VUNKS_CARD_PICTURES_DUMP=<folder> writes the frames the tests see there (PNG) for a look.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "CardMatchPictures.h"
#include "Support/ForkedRun.h"
#include "Support/GamePicture.h"
#include "Support/PictureFrame.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/MatchRunner.h"
#include "VunksVUD/App/MatchSwitches.h"
#include "VunksVUD/App/VunksVUDApp.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Screens/Cards/Q7_MyCardsScreen.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksiPhoneZIZ/Classes/InputScript.h"
#include "VunksiPhoneZIZ/Classes/OSXInput.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "VunksiPhoneZIZ/Classes/OSXMouseEvents.h"
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "VunksiPhoneZIZ/Classes/ViewKeyboard.h"
#include "WindowShot.h"

namespace {

using namespace CardPictures;
using VunksTest::kHeight;
using VunksTest::kScreenSeed;
using VunksTest::kShotUpdate;
using VunksTest::kWidth;
using VunksTest::ScreenShot;

const VunksTest::PictureSet kPictures{VUNKS_PICTURE_DIR, "VUNKS_CARD_PICTURES_REWRITE", "VUNKS_CARD_PICTURES_DUMP"};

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

// ---- Shots taken in child processes ------------------------------------------------------------

// A game run off-screen in a child process (a process runs one game, and a match drawn as the
// first game of its process draws as the program's first match does): its frames written to the
// parent's folder as PNG pictures, and what else it gives back as lines.
class ChildRecord {
 public:
  explicit ChildRecord(std::string folder) : m_Folder(std::move(folder)) {}
  // The frame drawn last (with the current screen's class) kept as name.
  bool Keep(const char* name, const VunksTest::Frame& frame, const std::string& screen) {
    if (!VunksTest::WritePng(m_Folder + "/" + name + ".png", frame)) return false;
    m_Lines += std::string("shot ") + name + " " + screen + "\n";
    return true;
  }
  void Number(const char* name, uint32_t n) { m_Lines += std::string("number ") + name + " " + std::to_string(n) + "\n"; }
  // A step of the player's (or a shot) taken after that game tick, in order.
  void Step(const std::string& name, uint32_t tick) { m_Lines += "step " + name + " " + std::to_string(tick) + "\n"; }
  bool File(const char* name, const std::string& bytes) {
    std::ofstream out(m_Folder + "/" + name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) return false;
    m_Lines += std::string("file ") + name + "\n";
    return true;
  }
  void Line(const std::string& line) { m_Lines += "line " + line + "\n"; }
  const std::string& GetLines() const { return m_Lines; }

 private:
  std::string m_Folder;
  std::string m_Lines;
};

// What a child's game gave back.
struct ChildShots {
  std::string error;
  std::map<std::string, ScreenShot> shots;
  std::map<std::string, uint32_t> numbers;
  std::vector<std::pair<std::string, uint32_t>> steps;
  std::map<std::string, std::string> files;
  std::vector<std::string> lines;
};

// shoot(app, record) run on a game started off-screen in a child process; its error (empty when
// every shot was taken) and what it kept.
ChildShots RunGameInChild(const std::function<std::string(VunksVUDApp*, ChildRecord&)>& shoot) {
  ChildShots result;
  const VunksTest::TempFolder folder("vunks-card-pictures");
  const VunksTest::ForkedRun child = VunksTest::RunForked([&](std::string& out) {
    ChildRecord record(folder.Path());
    const std::string error =
        VunksTest::RunOffScreenGame(kWidth, kHeight, [&](VunksVUDApp* app) { return shoot(app, record); });
    out = record.GetLines() + (error.empty() ? std::string("done\n") : "error " + error + "\n");
    return 0;
  });
  if (!child.exitedZero) result.error = "the child process failed";
  bool done = false;
  for (const std::string& l : child.lines) {
    std::istringstream words(l);
    std::string kind, name;
    words >> kind >> name;
    if (kind == "shot") {
      ScreenShot& shot = result.shots[name];
      words >> shot.screen;
      if (!VunksTest::ReadPng(folder.Path() + "/" + name + ".png", shot.frame)) result.error = "no picture " + name;
    } else if (kind == "number") {
      words >> result.numbers[name];
    } else if (kind == "file") {
      std::ifstream in(folder.Path() + "/" + name, std::ios::binary);
      result.files[name] = std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else if (kind == "step") {
      uint32_t tick = 0;
      words >> tick;
      result.steps.emplace_back(name, tick);
    } else if (kind == "line") {
      result.lines.push_back(l.substr(5));
    } else if (kind == "error") {
      result.error = l.substr(6);
    } else if (kind == "done") {
      done = true;
    }
  }
  if (result.error.empty() && !done) result.error = "the child's game ended early";
  return result;
}

// ---- The front end's collection --------------------------------------------------------------

// The collection shown once the front end is up and its frame drawn after kShotUpdate further
// logic updates; then the bronze card pressed and the frame drawn kShotUpdate updates later; then
// the deck emptied, the collection shown again and its frame drawn kShotUpdate updates later.
// Updates that make the window's shot of the empty collection come a whole number of the focus
// pulse's 500 ms (25 updates) after the off-screen one: 2 * kShotUpdate + 2 + 3 = 125.
constexpr uint32_t kPulseAlignment = 3;

std::string ShootCollection(VunksVUDApp* app, ChildRecord& record) {
  if (!VunksTest::TickToFrontEnd(app)) return "no card collection";
  FixtureCollection();
  if (!record.File("fixture.save", SavedGame())) return "no save of the fixture collection";
  VunksTest::ShowScreenByName("Q7_MyCardsScreen", kScreenSeed);
  VunksTest::TickGame(app, kShotUpdate);
  FrontendMan* man = FrontendMan::GetInstance();
  auto* screen = dynamic_cast<Q7_MyCardsScreen*>(man ? man->GetCurrentScreen() : nullptr);
  ScreenShot shot;
  if (!screen || !VunksTest::TakeScreenShot(app, shot) || !record.Keep("Collection", shot.frame, shot.screen))
    return "no card collection";
  screen->OnCardPressed(kCardHealthRations);
  VunksTest::TickGame(app, kShotUpdate);
  if (!VunksTest::TakeScreenShot(app, shot) || !record.Keep("CollectionDetail", shot.frame, shot.screen))
    return "no card detail";
  // The program in a window shows the empty collection from its launch, so its focused back
  // arrow pulses (every 500 ms) from then on: a few updates more here put the arrow's pulse of
  // the empty collection shown below at the phase it has in the window's shot.
  VunksTest::TickGame(app, kPulseAlignment);
  EmptyCollection();
  if (!record.File("empty.save", SavedGame())) return "no save without cards";
  VunksTest::ShowScreenByName("Q7_MyCardsScreen", kScreenSeed);
  VunksTest::TickGame(app, kShotUpdate);
  // The frames drawn for the two shots before it moved the clock on as updates would have.
  record.Number("emptyUpdate", 3 * kShotUpdate + 2 + kPulseAlignment);
  if (!VunksTest::TakeScreenShot(app, shot) || !record.Keep("CollectionEmpty", shot.frame, shot.screen))
    return "no empty collection";
  return "";
}

// ---- The card screens over the runner's card match ---------------------------------------------

// The set-up the program's arguments describe; false (error set) when they are refused.
bool SetUpOf(const std::vector<std::string>& args, MatchSetUp& setUp, std::string& error) {
  MatchSwitches switches;
  for (const std::string& a : args)
    if (ParseMatchSwitch(a.c_str(), switches, error) == MatchSwitchResult::kBad) return false;
  if (!FinishMatchSwitches(switches, VUNKS_RUNTIME_TREE, error)) return false;
  if (!switches.match) {
    error = std::string("no set-up line in ") + VUNKS_DETERMINISM_LIST;
    return false;
  }
  setUp = switches.setUp;
  return true;
}

// The match played on the game run, a tick as the program's frame loop runs it: the player's
// events of the update about to run (the /INPUT script's, when one is given) through SDL's queue
// to the input devices, the frame drawn, then the logic update and the runner's. A shot is the
// frame drawn after a game tick, as the program's /SHOT saves it: the next tick draws no frame of
// its own. The script counts updates as the program's /INPUT does in a match, from its start:
// the update the front end came up in here stands for the program's kFrontEndUpdates.
class CardMatch {
 public:
  CardMatch(VunksVUDApp* app, const MatchSetUp& setUp, ChildRecord& record, std::vector<InputScriptEvent> events)
      : m_App(app),
        m_Record(record),
        m_Runner(setUp, [&record](const std::string& line) { record.Line(line); }),
        m_Input(std::move(events)) {
    // The touch joystick reads the mouse's touches as the program's launch has it read them (a
    // child's own process: nothing is left behind).
    PlatformTouchList::InstallAsTouchJoystickRecogniser();
  }
  void Tick() {
    if (m_FrontEndUpdate > 0)
      m_Input.Play(kFrontEndUpdates + (m_Updates - m_FrontEndUpdate) + 1, &InputScriptPlayer::MousePointer,
                   [](const SDL_Event& e) { (void)(DispatchMouseEvent(e) || HandleKeyboardEvent(e)); });
    // The frame's own input work, as the program's view does it: the text entry's, the idle
    // check before the frame and the software cursor placed before the logic update.
    UpdateKeyboard();
    OSXInput::GetInstance()->UpdateIdle();
    if (!m_Drawn) VunksTest::DrawGameFrame(m_App);
    m_Drawn = false;
    OSXMouse::GetInstance()->UpdateCursor();
    m_App->AppLogicUpdate(20);
    ++m_Updates;
    m_Runner.OnLogicUpdate();
    const GameFlow* flow = GameFlow::GetInstance();
    if (m_FrontEndUpdate == 0 && flow && flow->GetState() == GameFlow::kStateFrontEnd) {
      m_FrontEndUpdate = m_Updates;
      m_Record.Number("frontEndUpdate", m_Updates);
    }
  }
  // Ticks until the match has run that many game ticks, at most limit; whether it came.
  bool TickToGameTick(uint32_t tick, uint32_t limit = 20000) {
    for (uint32_t i = 0; i < limit && !m_Runner.IsOver() && m_Runner.GetGameTicks() < tick; ++i) Tick();
    return m_Runner.GetGameTicks() == tick;
  }
  // The frame after this game tick kept as name, with the game tick it was drawn after.
  bool Shoot(const char* name) {
    ScreenShot shot;
    if (!VunksTest::TakeScreenShot(m_App, shot)) return false;
    m_Drawn = true;
    m_Record.Number(name, m_Runner.GetGameTicks());
    m_Record.Step(std::string("shot-") + name, m_Runner.GetGameTicks());
    return m_Record.Keep(name, shot.frame, shot.screen);
  }

 private:
  VunksVUDApp* m_App;
  ChildRecord& m_Record;
  MatchRunner m_Runner;
  InputScriptPlayer m_Input;
  uint32_t m_Updates = 0;
  uint32_t m_FrontEndUpdate = 0;
  bool m_Drawn = false;
};

// The card match in that card mode played with the script's events, shot at those game ticks
// (rising) under those names.
std::string ShootCardMatch(VunksVUDApp* app, ChildRecord& record, const std::string& cardMode, const Script& script,
                           std::initializer_list<std::pair<uint32_t, const char*>> shots) {
  MatchSetUp setUp;
  std::string error;
  if (!SetUpOf(CardMatchArguments(cardMode), setUp, error)) return error;
  std::vector<InputScriptEvent> events;
  if (!ParseInputScript(script.GetText(), "the card match's script", events, error)) return error;
  CardMatch match(app, setUp, record, std::move(events));
  for (const auto& [tick, name] : shots) {
    if (!match.TickToGameTick(tick)) return std::string("the match ended before the shot ") + name;
    if (!match.Shoot(name)) return std::string("no shot ") + name;
  }
  return "";
}

// Card mode 2 over the hand's fixture collection, team 0's hand and the hot seat of turn 1, the
// window test's keys and clicks.
std::string ShootBuiltHandMatch(VunksVUDApp* app, ChildRecord& record) {
  return ShootCardMatch(app, record, BuiltHandsMode(), BuiltHandsScript(),
                        {{kSelectHandShot, "SelectHand"},
                         {kChooseCardShot, "ChooseCard"},
                         {kSetWindShot, "SetWind"},
                         {kCardsInPlayShot, "CardsInPlay"},
                         {kScrapShot, "ScrapCard"}});
}

// Card mode 1: team 0's random hand once every card has turned (the last at 5,000 ms), before it
// is ready (6,250 ms) and taken; nothing pressed.
std::string ShootRandomHandMatch(VunksVUDApp* app, ChildRecord& record) {
  return ShootCardMatch(app, record, "1", Script(), {{kRandomHandShot, "RandomHand"}});
}

// The three child games' shots.
struct Shots {
  ChildShots collection, built, random;
};

Shots ShootOnce() {
  Shots shots;
  shots.collection = RunGameInChild(&ShootCollection);
  shots.built = RunGameInChild(&ShootBuiltHandMatch);
  shots.random = RunGameInChild(&ShootRandomHandMatch);
  // The game ticks of the matches' shots.
  for (const ChildShots* match : {&shots.built, &shots.random})
    for (const auto& [name, tick] : match->steps) std::printf("card match: %s after game tick %u\n", name.c_str(), tick);
  return shots;
}

const Shots& Shoot() { return VunksTest::ShotsOfTheRun(&ShootOnce); }

// A shot of a child's game, or an empty one.
const ScreenShot& ShotOf(const ChildShots& child, const char* name) {
  static const ScreenShot none;
  const auto it = child.shots.find(name);
  return it == child.shots.end() ? none : it->second;
}
uint32_t NumberOf(const ChildShots& child, const char* name) {
  const auto it = child.numbers.find(name);
  return it == child.numbers.end() ? 0 : it->second;
}
std::string FileOf(const ChildShots& child, const char* name) {
  const auto it = child.files.find(name);
  return it == child.files.end() ? std::string() : it->second;
}
const ChildShots& Collection() { return Shoot().collection; }
const ChildShots& Built() { return Shoot().built; }
const ChildShots& Random() { return Shoot().random; }

TEST(CardScreensPictureTest, OffScreenCollectionShowsTheOwnedCardsByRarity) {
  VunksTest::ExpectScreenPicture(kPictures, Collection().error, ShotOf(Collection(), "Collection"), "Q7_MyCardsScreen", "Collection",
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
  ASSERT_TRUE(Collection().error.empty()) << Collection().error;
  const VunksTest::Frame& frame = ShotOf(Collection(), "Collection").frame;
  ASSERT_EQ(frame.width, kWidth);
  for (int left : {70, 118, 168}) EXPECT_GE(CountPixels(frame, left, 98), 5) << "the face at x " << left;
  // The panel between the faces shows none.
  EXPECT_EQ(CountPixels(frame, 250, 98), 0);
}

TEST(CardScreensPictureTest, OffScreenCollectionWithTheDetailPanelShowsTheCardLarge) {
  VunksTest::ExpectScreenPicture(kPictures, Collection().error, ShotOf(Collection(), "CollectionDetail"), "Q7_MyCardsScreen", "CollectionDetail",
                                 "OffScreenCollectionDetail");
}

// A save without cards: the box holds the message that there are none, and no card.
TEST(CardScreensPictureTest, OffScreenEmptyCollectionShowsTheMessageInTheBox) {
  VunksTest::ExpectScreenPicture(kPictures, Collection().error, ShotOf(Collection(), "CollectionEmpty"), "Q7_MyCardsScreen", "CollectionEmpty",
                                 "OffScreenCollectionEmpty");
}

// The program in a real window with the fixture collection's save in its save folder: the
// collection its /SCREEN switch shows matches the same picture.
TEST(CardScreensPictureTest, TheProgramInAWindowShowsTheSameCollectionFromTheSave) {
  ASSERT_TRUE(Collection().error.empty()) << Collection().error;
  ASSERT_FALSE(FileOf(Collection(), "fixture.save").empty()) << "no save of the fixture collection";
  const ShellTest::WindowShot shot = ShellTest::ShootProgramWindow(
      {"/SCREEN:Q7_MyCardsScreen"}, kShotUpdate, kWidth, kHeight, {{SaveData::kSaveGameFileName, FileOf(Collection(), "fixture.save")}});
  ASSERT_EQ(shot.error, "");
  EXPECT_NE(shot.output.find("Launch: showing the screen Q7_MyCardsScreen"), std::string::npos);
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, "Collection", "WindowCollection", "the program's collection");
}

// The same with the save without cards, its frame shot at the update the empty collection's
// shot was taken at here.
TEST(CardScreensPictureTest, TheProgramInAWindowShowsTheSameEmptyCollectionFromTheSave) {
  ASSERT_TRUE(Collection().error.empty()) << Collection().error;
  ASSERT_FALSE(FileOf(Collection(), "empty.save").empty()) << "no save without cards";
  const ShellTest::WindowShot shot = ShellTest::ShootProgramWindow(
      {"/SCREEN:Q7_MyCardsScreen"}, NumberOf(Collection(), "emptyUpdate"), kWidth, kHeight,
      {{SaveData::kSaveGameFileName, FileOf(Collection(), "empty.save")}});
  ASSERT_EQ(shot.error, "");
  VunksTest::ExpectWindowPicture(kPictures, shot.frame, "CollectionEmpty", "WindowCollectionEmpty",
                                 "the program's empty collection");
}

// ---- The card screens of a match ----------------------------------------------------------------

TEST(CardScreensPictureTest, OffScreenHandSelectionWithFiveCardsTaken) {
  VunksTest::ExpectScreenPicture(kPictures, Built().error, ShotOf(Built(), "SelectHand"), "SelectHandScreen",
                                 "SelectHand", "OffScreenSelectHand");
}

TEST(CardScreensPictureTest, OffScreenRandomHandWithEveryCardTurned) {
  VunksTest::ExpectScreenPicture(kPictures, Random().error, ShotOf(Random(), "RandomHand"), "RandomHandScreen",
                                 "RandomHand", "OffScreenRandomHand");
}

TEST(CardScreensPictureTest, OffScreenChooseACardRowOfFourWithTheDismissBoxFocused) {
  VunksTest::ExpectScreenPicture(kPictures, Built().error, ShotOf(Built(), "ChooseCard"), "SelectCardsScreen",
                                 "ChooseCard", "OffScreenChooseCard");
}

TEST(CardScreensPictureTest, OffScreenCardsInPlayOfThreeCards) {
  VunksTest::ExpectScreenPicture(kPictures, Built().error, ShotOf(Built(), "CardsInPlay"), "CardsInPlayScreen",
                                 "CardsInPlay", "OffScreenCardsInPlay");
}

TEST(CardScreensPictureTest, OffScreenScrapScreen) {
  VunksTest::ExpectScreenPicture(kPictures, Built().error, ShotOf(Built(), "ScrapCard"), "ScrapCardScreen",
                                 "ScrapCard", "OffScreenScrapCard");
}

// The script's updates are counted from the front end up, which comes up here after as many
// updates as in the program.
TEST(CardScreensPictureTest, OffScreenCardMatchFrontEndComesUpWhereTheProgramsDoes) {
  ASSERT_TRUE(Built().error.empty()) << Built().error;
  EXPECT_EQ(NumberOf(Built(), "frontEndUpdate"), kFrontEndUpdates);
  EXPECT_EQ(NumberOf(Random(), "frontEndUpdate"), kFrontEndUpdates);
}

TEST(CardScreensPictureTest, OffScreenSetWindAtStep6) {
  VunksTest::ExpectScreenPicture(kPictures, Built().error, ShotOf(Built(), "SetWind"), "SetWindScreen", "SetWind",
                                 "OffScreenSetWind");
}

}  // namespace

int main(int argc, char** argv) { return VunksTest::RunPictureTests(argc, argv); }
