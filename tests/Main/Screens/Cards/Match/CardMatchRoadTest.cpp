// A local match of two human teams in card mode 2 (hands built from the save's collection) and
// in card mode 1 (random hands, the cosmetic generator seeded), played end to end with keys and
// mouse clicks only: each team gets its hand, a card is played at the start of turn 1, the
// cards-in-play overlay opened with "C" lists it, a card is looked at in detail and the overlay
// closed, the turn is readied, played and ended, and the next team gets its hand. The same
// events twice give the same turn lines of the match runner. Then the card screens opened and
// closed a thousand times each over such a match give back every callback block, edge, back
// handler, pause, prompt count, card cell and the camera's zoom level.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CardMatchRoad.h"
#include "VunksVUD/Cards/CardTable.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/DataEnums.h"
#include "VunksVUD/Screens/Cards/CardDetailScreen.h"
#include "VunksVUD/Screens/Cards/CardsInPlayScreen.h"
#include "VunksVUD/Screens/Cards/ScrapCardScreen.h"
#include "VunksVUD/Screens/Cards/SelectCardsScreen.h"
#include "VunksVUD/Screens/Cards/SelectHandScreen.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Ui/BaseGridItem.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/CardChoice.h"
#include "VunksVUD/Ui/CardDetailPanel.h"
#include "VunksVUD/Ui/CardsInPlayOverlay.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GridList.h"
#include "VunksVUD/Ui/HandScreens.h"
#include "VunksVUD/Ui/Q7_CardGridItem.h"
#include "VunksVUD/Ui/Q7_CardWindow.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/World/Camera.h"
#include "VunksVUD/World/CameraMan.h"

namespace {

using CardRoad::Road;

// Frames enough for a panel's slide (150 ms) and the screen's next update.
constexpr int kSettle = 15;
// The land, the teams and the front end's start-up before the first hand.
constexpr int kToHand = 6000;

uint32_t State() {
  const BaseTurnLogic* logic = BaseTurnLogic::GetInstance();
  return logic ? logic->GetMainState() : 0;
}

BaseScreen* Current() {
  FrontendMan* man = FrontendMan::GetInstance();
  return man ? man->GetCurrentScreen() : nullptr;
}

bool Shown(BaseScreen* screen, int32_t index) {
  BasePanel* panel = screen ? screen->GetPanel(index) : nullptr;
  return panel && panel->HasPanelFlag(BasePanel::kShown);
}

std::vector<int32_t> Hand(uint32_t team) {
  const CardsMan* cards = CardsMan::GetInstance();
  const int32_t* hand = cards ? cards->GetHand(team) : nullptr;
  return hand ? std::vector<int32_t>(hand, hand + CardsMan::kHandSize) : std::vector<int32_t>{};
}

std::string Join(const std::vector<int32_t>& v) {
  std::string s;
  for (int32_t x : v) s += (s.empty() ? "" : " ") + std::to_string(x);
  return s;
}

SelectHandScreen* SelectHand() { return dynamic_cast<SelectHandScreen*>(HandScreen::GetSelectHand()); }
SelectCardsScreen* Choice() { return dynamic_cast<SelectCardsScreen*>(CardChoice::GetInstance()); }
CardsInPlayScreen* Overlay() { return dynamic_cast<CardsInPlayScreen*>(CardsInPlayOverlay::GetInstance()); }

// The detail panel of the card detail or scrap screen in front.
CardDetailPanel* DetailPanel() {
  BaseScreen* s = Current();
  if (auto* scrap = dynamic_cast<ScrapCardScreen*>(s)) return scrap->GetDetailPanel();
  if (auto* detail = dynamic_cast<CardDetailScreen*>(s)) return detail->GetDetailPanel();
  return nullptr;
}

bool Shown(BasePanel* panel) { return panel && panel->HasPanelFlag(BasePanel::kShown); }

// The choose-a-card screen up, active, its row shown.
bool ChoiceReady() {
  SelectCardsScreen* s = Choice();
  return s && s->IsActive() && Current() == s && Shown(s, s->GetCardPanelIndex());
}

// The hand selection screen: three cards taken with the mouse (a deck cell, then the detail
// panel's "add" button), then its accept box.
void BuildHandWithTheMouse(Road& road) {
  for (uint32_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("deck cell " + std::to_string(i));
    // Cells taken whole from the collection show a blank face: the next cell is the next card.
    ASSERT_TRUE(road.Click([i]() -> BaseWindow* {
      SelectHandScreen* s = SelectHand();
      return s && s->GetDeckGrid() ? s->GetDeckGrid()->GetItem(i) : nullptr;
    }));
    ASSERT_TRUE(road.StepUntil([] { return SelectHand() && Shown(SelectHand(), SelectHand()->GetDetailPanelIndex()); }, 50));
    road.Step(kSettle);
    ASSERT_TRUE(road.Click([]() -> BaseWindow* {
      CardDetailPanel* detail = SelectHand() ? SelectHand()->GetDetailPanel() : nullptr;
      return detail ? detail->GetActionButton() : nullptr;
    }));
    ASSERT_TRUE(road.StepUntil([] { return SelectHand() && Shown(SelectHand(), SelectHand()->GetDeckPanelIndex()); }, 50));
    road.Step(kSettle);
  }
  ASSERT_TRUE(road.Click([]() -> BaseWindow* {
    SelectHandScreen* s = SelectHand();
    GridList* accept = s ? s->GetAcceptGrid() : nullptr;
    return accept ? accept->GetItem(0) : nullptr;
  }));
}

// The hand selection screen with the keyboard: Return on the focused deck cell opens its
// detail, Return on the detail's "add" takes it, Right moves to the next deck cell; then Down to
// the hand and Right to the accept box, and Return.
void BuildHandWithTheKeyboard(Road& road) {
  for (uint32_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("deck card " + std::to_string(i));
    if (i > 0) road.Key(SDL_SCANCODE_RIGHT);
    road.Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(road.StepUntil([] { return SelectHand() && Shown(SelectHand(), SelectHand()->GetDetailPanelIndex()); }, 50));
    road.Step(kSettle);
    road.Key(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(road.StepUntil([] { return SelectHand() && Shown(SelectHand(), SelectHand()->GetDeckPanelIndex()); }, 50));
    road.Step(kSettle);
  }
  // Right along the deck's row until the focus leaves it for the accept box.
  std::string focus;
  for (int i = 0; i < 12 && focus != SelectHandScreen::kAcceptGridName; ++i) {
    road.Key(SDL_SCANCODE_RIGHT);
    road.Logic([&] {
      BasePanel* deck = SelectHand() ? SelectHand()->GetPanel(SelectHand()->GetDeckPanelIndex()) : nullptr;
      focus = deck ? deck->GetNavigation().GetSelected().c_str() : "";
    });
  }
  ASSERT_EQ(focus, SelectHandScreen::kAcceptGridName);
  road.Key(SDL_SCANCODE_RETURN);
}

// Cards whose play asks for more than this road gives (a screen of their own, a target, the
// turn played again).
bool NeedsMore(int32_t card) {
  return card == kCardSetWind || card == kCardBonusWeapon || card == kCardScrapTurn || card == kCardEmergencyTeleport;
}

// At the hot seat of the team in play: the first card the row lets it play, played with the
// mouse (its cell, then the detail panel's "play"), until the choice is offered again.
void PlayACard(Road& road, uint32_t team, int32_t& card) {
  card = -1;
  ASSERT_TRUE(road.StepUntil(ChoiceReady, 400)) << "the choose-a-card screen at the hot seat";
  road.Step(kSettle);
  uint32_t cell = 0;
  road.Logic([&] {
    GridList* grid = Choice()->GetCardGrid();
    for (uint32_t i = 0; grid && i < grid->GetItemCount() && card == -1; ++i) {
      BaseGridItem* item = grid->GetItem(i);
      if (item && !item->HasFlag(BaseWindow::kFlagDisabled, true) && !NeedsMore(item->GetId())) {
        card = item->GetId();
        cell = i;
      }
    }
  });
  ASSERT_NE(card, -1) << "a playable card in the hand";
  road.Note("team " + std::to_string(team) + " plays " + std::to_string(card));
  ASSERT_TRUE(road.Click([cell]() -> BaseWindow* {
    GridList* grid = Choice() ? Choice()->GetCardGrid() : nullptr;
    return grid ? grid->GetItem(cell) : nullptr;
  }));
  ASSERT_TRUE(road.StepUntil([] { return Choice() && Shown(Choice(), Choice()->GetDetailPanelIndex()); }, 50));
  road.Step(kSettle);
  ASSERT_TRUE(road.Click([]() -> BaseWindow* {
    CardDetailPanel* detail = Choice() ? Choice()->GetDetailPanel() : nullptr;
    return detail ? detail->GetActionButton() : nullptr;
  }));
  // Played through the cards manager, its start step run, the choice offered again.
  ASSERT_TRUE(road.StepUntil(
      [&] {
        const CardsMan* cards = CardsMan::GetInstance();
        return cards && cards->IsCardActive(static_cast<uint32_t>(card), team) && ChoiceReady() &&
               BaseTurnLogic::GetInstance()->GetSubState() == 17;
      },
      400))
      << "card " << card << " played and the choice offered again";
  road.Step(kSettle);
}

// The hot seat of turn 1 for the team in play: a card played with the mouse, the overlay
// opened with "C", a card looked at and the overlay closed, the turn taken and readied.
void PlayTheHotSeat(Road& road, uint32_t team) {
  int32_t card = -1;
  PlayACard(road, team, card);
  if (::testing::Test::HasFatalFailure()) return;

  // "C" opens the cards in play over the choice, the card just played in its first cell.
  road.Key(SDL_SCANCODE_C);
  ASSERT_TRUE(road.StepUntil([] { return Overlay() && Current() == Overlay(); }, 50)) << "the overlay opened by C";
  road.Step(kSettle);
  road.Logic([&] {
    GridList* grid = Overlay()->GetGrid();
    ASSERT_TRUE(grid && grid->GetItemCount() == 6) << "three cells a team";
    auto* first = Q7_CardGridItem::Cast(grid->GetItem(0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Face().GetCard(), card);
    EXPECT_EQ(first->GetOwnerTeam(), static_cast<int32_t>(team));
    EXPECT_EQ(CardChoice::GetInstance(), nullptr) << "the choice is covered";
  });
  // Its card looked at: Return on the grid's first cell (the default focus). In the hot seat a
  // running card of the team in play offers to scrap it; its exit (Escape) keeps it in play.
  road.Key(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(road.StepUntil([] { return Shown(DetailPanel()); }, 50)) << "the card shown in detail";
  road.Note("looked at in " + road.CurrentScreen());
  road.Logic([&] {
    CardDetailPanel* detail = DetailPanel();
    EXPECT_EQ(detail && detail->GetCardWindow() ? detail->GetCardWindow()->GetCard() : -2, card);
  });
  road.Step(kSettle);
  road.Key(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(road.StepUntil([] { return Overlay() && Current() == Overlay(); }, 50)) << "back on the overlay";
  road.Step(kSettle);
  road.Logic([&] {
    EXPECT_TRUE(CardsMan::GetInstance()->IsCardActive(static_cast<uint32_t>(card), team)) << "the card still in play";
    GridList* grid = Overlay()->GetGrid();
    EXPECT_EQ(grid ? grid->GetSelectedIndex() : 99u, 0u) << "the same cell selected";
  });
  // The overlay's close button; the choice comes back.
  ASSERT_TRUE(road.Click([]() -> BaseWindow* { return Overlay() ? Overlay()->GetCloseButton() : nullptr; }));
  ASSERT_TRUE(road.StepUntil([] { return !Overlay() && ChoiceReady(); }, 100)) << "the choice back";
  road.Step(kSettle);
  // "Take turn", then the ready press.
  ASSERT_TRUE(road.Click([]() -> BaseWindow* { return Choice() ? Choice()->GetDismissBox() : nullptr; }));
  ASSERT_TRUE(road.StepUntil([] { return !CardChoice::GetInstance(); }, 50)) << "the choice dismissed";
  road.Step(kSettle);
  // A card game's human team starts its turn only on the ready press.
  ASSERT_EQ(State(), BaseTurnLogic::kStateHotSeat);
  road.Key(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(road.StepUntil([] { return State() == BaseTurnLogic::kStateInTurn; }, 50)) << "the turn under way";
}

// The turn played: the fire key held to power the Bazooka up and let go, then the after-turn
// choice dismissed ("Send turn").
void PlayTheTurn(Road& road) {
  road.Step(30);
  road.KeyDown(SDL_SCANCODE_SPACE, 40);
  road.KeyUp(SDL_SCANCODE_SPACE, 1);
  ASSERT_TRUE(road.StepUntil([] { return State() == BaseTurnLogic::kStatePostTurnCards && ChoiceReady(); }, 4000))
      << "the after-turn choice (state " << State() << ")";
  road.Step(kSettle);
  ASSERT_TRUE(road.Click([]() -> BaseWindow* { return Choice() ? Choice()->GetDismissBox() : nullptr; }));
}

// Both teams' hands and turn 1 (the second team's hand comes before turn 2); the runner's
// lines and the test's notes.
std::vector<std::string> PlayRoad(uint32_t cardMode) {
  std::vector<std::string> lines;
  Road road(cardMode,
            {kCardHealthRations, kCardHealthBoost, kCardHealthBoost, kCardHealthBoost, kCardReducedDamage,
             kCardLowGravity, kCardDoubleDamage, kCardCrateShower},
            lines);
  EXPECT_TRUE(road.IsStarted()) << road.GetError();
  if (!road.IsStarted()) return lines;
  [&] {
    ASSERT_TRUE(road.StepUntil([] { return HandScreen::GetOpen() && State() == BaseTurnLogic::kStateSelectHand; }, kToHand))
        << "the first team's hand screen";
    road.Note("hand screen " + road.CurrentScreen());
    road.Step(kSettle);
    if (cardMode == kCardsGameType_PlayerCards) {
      BuildHandWithTheMouse(road);
      if (::testing::Test::HasFatalFailure()) return;
    } else {
      // The deal turned face up one card at a time; Return once one has turned shows the rest.
      road.Step(40);
      road.Key(SDL_SCANCODE_RETURN);
      // Every card face up at once, the hand ready 1.25 s later (not the 6.25 s of the whole
      // deal), and taken.
      ASSERT_TRUE(road.StepUntil([] { return !HandScreen::GetOpen(); }, 100)) << "Return showed the rest of the deal";
    }
    ASSERT_TRUE(road.StepUntil([] { return !HandScreen::GetOpen() && State() == BaseTurnLogic::kStateHotSeat; }, 600))
        << "the hand given and the hot seat reached";
    road.Logic([&] { road.Note("hand 0 " + Join(Hand(0))); });
    PlayTheHotSeat(road, 0);
    if (::testing::Test::HasFatalFailure()) return;
    PlayTheTurn(road);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(road.StepUntil([] { return HandScreen::GetOpen() && State() == BaseTurnLogic::kStateSelectHand; }, 2000))
        << "the second team's hand screen";
    road.Step(kSettle);
    if (cardMode == kCardsGameType_PlayerCards) {
      BuildHandWithTheKeyboard(road);
      if (::testing::Test::HasFatalFailure()) return;
    }  // a random hand turns its cards by itself and is ready 6.25 s after it opened
    ASSERT_TRUE(road.StepUntil([] { return !HandScreen::GetOpen() && State() == BaseTurnLogic::kStateHotSeat; }, 600))
        << "the second hand given";
    road.Logic([&] { road.Note("hand 1 " + Join(Hand(1))); });
    ASSERT_TRUE(road.StepUntil([&] { return CardRoad::LinesStartingWith(lines, "turn 2 ").size() == 1; }, 100));
  }();
  return lines;
}

void PlaysTheSameTwice(uint32_t cardMode) {
  std::vector<std::vector<std::string>> turns;
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    const CardRoad::ChildRun child = CardRoad::RunInChild([cardMode](std::vector<std::string>& out) { out = PlayRoad(cardMode); });
    for (const std::string& line : child.lines) std::printf("  %s\n", line.c_str());
    ASSERT_TRUE(child.finished);
    ASSERT_FALSE(child.failed) << "a check of the run failed (above)";
    std::vector<std::string> kept = CardRoad::LinesStartingWith(child.lines, "turn ");
    for (const std::string& note : CardRoad::LinesStartingWith(child.lines, "note ")) kept.push_back(note);
    ASSERT_EQ(CardRoad::LinesStartingWith(child.lines, "turn ").size(), 2u);
    if (cardMode == kCardsGameType_PlayerCards) {
      // The first three cards of the deck (bronze by index) by the mouse, then with the
      // keyboard the next team's first two left in the collection.
      EXPECT_EQ(CardRoad::LinesStartingWith(child.lines, "note hand 0 "),
                std::vector<std::string>{"note hand 0 1 2 11 -1 -1 -1 -1 -1 -1 -1"});
      EXPECT_EQ(CardRoad::LinesStartingWith(child.lines, "note hand 1 "),
                std::vector<std::string>{"note hand 1 2 19 -1 -1 -1 -1 -1 -1 -1 -1"});
    }
    turns.push_back(kept);
  }
  EXPECT_EQ(turns[0], turns[1]) << "the same events give the same turns";
}

TEST(CardMatchRoad, HandsBuiltFromTheCollectionPlayTheSameTwice) { PlaysTheSameTwice(kCardsGameType_PlayerCards); }

TEST(CardMatchRoad, RandomHandsPlayTheSameTwice) { PlaysTheSameTwice(kCardsGameType_Random); }

}  // namespace

// What a round of the card screens must give back.
struct Counts {
  uint32_t freeBlocks = 0, edges = 0, edgeRefs = 0, backStack = 0, screenStack = 0, pauses = 0, prompts = 0,
           cardCells = 0, zoom = 0;
  bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Counts& c) {
  return os << "free callback blocks " << c.freeBlocks << ", edges " << c.edges << " with " << c.edgeRefs
            << " references, back stack " << c.backStack << ", screen stack " << c.screenStack << ", pauses "
            << c.pauses << ", open prompts " << c.prompts << ", card cells " << c.cardCells << ", camera zoom level "
            << c.zoom;
}

uint32_t ZoomLevel() {
  const CameraMan* cameras = CameraMan::GetInstance();
  const Camera* camera = cameras ? cameras->GetCamera() : nullptr;
  return camera ? camera->GetZoomLevel() : 0;
}

XVector3 PanOffset() {
  const CameraMan* cameras = CameraMan::GetInstance();
  const Camera* camera = cameras ? cameras->GetCamera() : nullptr;
  return camera ? camera->GetPanOffset() : XVector3{0, 0, 0};
}

Counts Take() {
  Counts c;
  if (CallbackPool* pool = CallbackPool::GetInstance()) c.freeBlocks = pool->GetFreeCount();
  c.edges = ScreenEdgeManager::GetLiveEdgeCount();
  for (uint32_t id = 0; id < ScreenEdgeManager::GetEdgeCapacity(); ++id)
    c.edgeRefs += ScreenEdgeManager::GetEdgeRefCount(static_cast<int32_t>(id));
  if (const FrontendMan* man = FrontendMan::GetInstance()) {
    c.backStack = man->GetBackStackDepth();
    c.screenStack = man->GetScreenStackDepth();
  }
  const UiHooks& hooks = GetUiHooks();
  c.pauses = hooks.getPauseCount ? hooks.getPauseCount() : 0;
  c.prompts = hooks.getOpenPromptCount ? hooks.getOpenPromptCount() : 0;
  c.cardCells = Q7_CardGridItem::StaticClass()->GetInstanceCount();
  c.zoom = ZoomLevel();
  return c;
}

constexpr int kRounds = 1000;

// Rounds of round(i) (false: stop, the round went wrong), then the counts as they were.
void Soak(Road& road, const char* what, const std::function<bool(int)>& round) {
  SCOPED_TRACE(what);
  Counts before, after;
  road.Logic([&] { before = Take(); });
  // Nothing is clicked during the rounds: the frames skip the graphics walk, as a headless
  // match of the program does.
  TaskMan::SetGraphicsWalk(false);
  for (int i = 0; i < kRounds; ++i)
    if (!round(i)) {
      TaskMan::SetGraphicsWalk(true);
      ADD_FAILURE() << "round " << i << " went wrong";
      return;
    }
  TaskMan::SetGraphicsWalk(true);
  road.Step(2);  // the screen in front laid out again, as it was before
  road.Logic([&] { after = Take(); });
  EXPECT_EQ(after, before);
  road.Note(std::string(what) + ": " + std::to_string(kRounds) + " rounds");
}

// A step under the logic lock, a frame, and whether the screen in front is then the one asked
// for.
bool Then(Road& road, const std::function<void()>& act, const std::function<bool()>& expect) {
  road.Logic(act);
  road.Step();
  bool ok = false;
  road.Logic([&] { ok = expect(); });
  return ok;
}

bool OverlayInFront() { return Overlay() && Current() == Overlay(); }

void SoakTheScreens(std::vector<std::string>& lines) {
  Road road(kCardsGameType_PlayerCards, {kCardHealthRations, kCardHealthBoost, kCardReducedDamage}, lines);
  ASSERT_TRUE(road.IsStarted()) << road.GetError();
  ASSERT_TRUE(road.StepUntil([] { return HandScreen::GetOpen() && State() == BaseTurnLogic::kStateSelectHand; }, kToHand));
  road.Step(kSettle);
  // An arrow key the hand selection does not use (Left at the deck's first column), held: the
  // screen takes it, and the camera behind the screen stays where it stands.
  XVector3 pan{0, 0, 0};
  road.Logic([&] { pan = PanOffset(); });
  road.KeyDown(SDL_SCANCODE_LEFT, 40);
  road.KeyUp(SDL_SCANCODE_LEFT, kSettle);
  road.Logic([&] {
    EXPECT_EQ(PanOffset().x, pan.x);
    EXPECT_EQ(PanOffset().y, pan.y);
  });
  BuildHandWithTheMouse(road);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(road.StepUntil([] { return !HandScreen::GetOpen() && State() == BaseTurnLogic::kStateHotSeat; }, 600));
  int32_t card = -1;
  PlayACard(road, 0, card);
  if (::testing::Test::HasFatalFailure()) return;
  // The level the player's camera had before the choice widened it.
  uint32_t playerZoom = 0;
  road.Logic([&] { playerZoom = Choice()->GetSavedZoomLevel(); });
  EXPECT_NE(playerZoom, SelectCardsScreen::kWideZoom);
  // The card chosen to play left the back key to the match: Escape opens the pause screen at
  // once, and Escape again gives the choice back.
  road.Key(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(road.StepUntil([&] { return road.CurrentScreen() == "PauseScreen"; }, 20)) << "the pause screen";
  road.Step(kSettle);
  road.Key(SDL_SCANCODE_ESCAPE);
  ASSERT_TRUE(road.StepUntil(ChoiceReady, 100)) << "the choice back";
  road.Step(kSettle);

  // At the hot seat, the choice waiting: the overlay opened over it and closed, the choice
  // then made again.
  Soak(road, "the overlay opened and closed", [&](int) {
    return Then(road, [] { CardsInPlayOverlay::ScreenStackPush(); }, OverlayInFront) &&
           Then(road, [] { Overlay()->CloseAndShowPreviousScreen(); }, [] { return Choice() && Current() == Choice(); });
  });
  // The choice switched off and on, as the turn logic does while a card takes effect.
  // Switched off (the screen made again each time the overlay closed), the camera goes back to
  // the player's zoom level; on, to the wide one.
  Soak(road, "the choice deactivated and activated", [&](int) {
    return Then(road, [] { Choice()->Deactivate(); },
                [&] { return Choice() && !Choice()->IsActive() && ZoomLevel() == playerZoom; }) &&
           Then(road, [] { Choice()->Activate(); },
                [] { return Choice() && Choice()->IsActive() && ZoomLevel() == SelectCardsScreen::kWideZoom; });
  });
  // The running card of the team in play offered for scrapping from the overlay, and kept.
  ASSERT_TRUE(Then(road, [] { CardsInPlayOverlay::ScreenStackPush(); }, OverlayInFront));
  Soak(road, "the scrap screen cancelled", [&](int) {
    return Then(road, [] { Overlay()->OnCardPressed(0); }, [] { return dynamic_cast<ScrapCardScreen*>(Current()) != nullptr; }) &&
           Then(road, [] { dynamic_cast<ScrapCardScreen*>(Current())->OnCancel(); }, OverlayInFront);
  });
  road.Logic([&] { EXPECT_TRUE(CardsMan::GetInstance()->IsCardActive(static_cast<uint32_t>(card), 0)); });
  ASSERT_TRUE(Then(road, [] { Overlay()->CloseAndShowPreviousScreen(); }, [] { return Choice() && Current() == Choice(); }));

  // After the turn every card opens the card detail screen: the turn taken, readied, played.
  road.Step(kSettle);
  ASSERT_TRUE(road.Click([]() -> BaseWindow* { return Choice() ? Choice()->GetDismissBox() : nullptr; }));
  ASSERT_TRUE(road.StepUntil([] { return !CardChoice::GetInstance(); }, 50));
  road.Key(SDL_SCANCODE_RETURN);
  ASSERT_TRUE(road.StepUntil([] { return State() == BaseTurnLogic::kStateInTurn; }, 50));
  // The turn is played at the player's zoom level, not at the choice's wide one.
  road.Logic([&] { EXPECT_EQ(ZoomLevel(), playerZoom); });
  road.Step(30);
  road.KeyDown(SDL_SCANCODE_SPACE, 40);
  road.KeyUp(SDL_SCANCODE_SPACE, 1);
  ASSERT_TRUE(road.StepUntil([] { return State() == BaseTurnLogic::kStatePostTurnCards && ChoiceReady(); }, 4000));
  ASSERT_TRUE(Then(road, [] { CardsInPlayOverlay::ScreenStackPush(); }, OverlayInFront));
  Soak(road, "the card detail looked at from the overlay", [&](int) {
    return Then(road, [] { Overlay()->OnCardPressed(0); }, [] { return dynamic_cast<CardDetailScreen*>(Current()) != nullptr; }) &&
           Then(road, [] { dynamic_cast<CardDetailScreen*>(Current())->OnBack(); }, OverlayInFront);
  });
  ASSERT_TRUE(Then(road, [] { Overlay()->CloseAndShowPreviousScreen(); }, [] { return Choice() && Current() == Choice(); }));
}

TEST(CardMatchRoad, TheCardScreensOpenedAndClosedOverAndOverGiveEverythingBack) {
  const CardRoad::ChildRun child = CardRoad::RunInChild([](std::vector<std::string>& out) { SoakTheScreens(out); });
  for (const std::string& line : child.lines) std::printf("  %s\n", line.c_str());
  ASSERT_TRUE(child.finished);
  EXPECT_FALSE(child.failed) << "a check of the run failed (above)";
  size_t soaks = 0;
  for (const std::string& line : child.lines) soaks += line.find(": 1000 rounds") != std::string::npos ? 1 : 0;
  EXPECT_EQ(soaks, 4u) << "four soaks run whole";
}
