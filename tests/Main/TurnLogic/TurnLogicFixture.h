// The smallest real match: the creatures' world (a 512 x 256 land with a floor, one Vunk for
// each of two teams standing on it), the activity, player and weapon managers, the water, the
// replay manager (first in the tree, as the game makes it), the front end and network
// stand-ins, and the match turn logic below the root of the task tree (with its team logic and
// target markers below it), so that every tick runs the tree and carries out the snapshots it
// asks for. The saves go into a folder of the case's own.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Support/TempFolder.h"
#include "VunkFixture.h"
#include "Main/Cards/CardTestSupport.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/ShapeLand.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "Main/Network/NetGameFixture.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "Support/ScriptedCardChoice.h"
#include "VunksVUD/World/WaterMan.h"

namespace TurnLogicTest {

// The match turn logic with its inner state reachable by the cases.
class OpenTurnLogic : public TurnLogic {
 public:
  void SetMainState(uint32_t state, uint32_t sub) { SetState(state, sub); }
  void SetReplayStep(uint32_t step) { m_ReplayStep = step; }
  void SetFlag(uint32_t bit, bool on) { on ? m_Flags.Set(bit) : m_Flags.Unset(bit); }
  void SetTurnTimer(uint32_t ms) { m_TurnTimer = ms; }
  using TurnLogic::m_MatchClock;
};

// The land's drawing of shapes, recorded.
class RecordingShapeLand : public IShapeLand {
 public:
  struct Drawn {
    int32_t kind;
    uint32_t n;
    bool restore;
    float x, y;
  };
  bool CanPlaceShape(const ImageSetImage&, float, float, float*, float*) override { return true; }
  void DrawShape(const ImageSetImage&, int32_t kind, uint32_t n, bool restore, bool, float x, float y) override {
    drawn.push_back({kind, n, restore, x, y});
  }
  std::vector<Drawn> drawn;
};

// The root of the case's tree, as the game logic stands above the match: its input pass goes
// to the turn logic.
class InputRoot : public BaseManager {
 public:
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override {
    if (BaseTurnLogic* turn = BaseTurnLogic::GetInstance()) turn->InputUpdate(timeMs, flags, player);
  }
};

// The saves' scratch folder, a base ahead of the world so that it outlives everything the world
// tears down. The turn's saves are written by a background thread: the folder goes only once
// every file handed to it is written, else a file written while the folder is being removed
// leaves it behind.
struct TurnLogicSaves {
  ~TurnLogicSaves() { SaveData::WaitForBackgroundSaves(); }
  VunksTest::TempFolder saves{"vunks-turnlogic"};
};

class TurnLogicWorld : protected TurnLogicSaves, public VunkTest::VunkWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The set-up's game kind, cards and team controls, then the turn logic made by class id,
  // rooted and initialised (Initialise state, the teams built).
  void Start(LogicType type = kLogicTypeTurn, CardsGameType cards = kCardsGameType_None, uint32_t control0 = 0,
             uint32_t control1 = 0);
  // One tick of the task tree (the players, whose update is the tree's input pass, then the
  // turn logic with its target markers and teams; then the snapshots asked for), then the
  // Vunks and the water.
  void Tick();
  void Ticks(uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) Tick();
  }
  // Ticks until the main state is state (true) or max ticks passed (false).
  bool RunTo(uint32_t state, uint32_t max = 5000);
  // Local pad 0's buttons from the next tick on.
  void Pad(uint32_t buttons);
  // A press of the buttons over one tick and their release in the next: they are clicked then.
  void Click(uint32_t buttons);
  // The Vunk out of the match: health 0, out of play (its death played out).
  void Kill(Vunk* v);
  uint32_t State() const { return logic->GetMainState(); }
  uint32_t Sub() const { return logic->GetSubState(); }
  // A network game that this machine hosts for Ann (team 0) with Bob's machine (team 1) on the
  // bus, in its lobby (flag 7), with the game's set-up published.
  void StartNetwork();
  static uint8_t s_TeamPlayers[2];

  ZelPtr<ActivityMan> activities;
  ZelPtr<PlayerMan> players;
  ZelPtr<InputRoot> root;
  ZelPtr<OpenTurnLogic> logic;
  WaterMan water;
  FrontendMan frontEnd;
  ZelPtr<ReplayMan> replay;
  std::unique_ptr<TestCardsMan> cards;
  std::unique_ptr<NetGameTest::NetGame> net;
  RecordingShapeLand shapes;
  Vunk* first = nullptr;   // team 0, index 0
  Vunk* second = nullptr;  // team 1, index 1
  float floor = 0.0f;
};

}  // namespace TurnLogicTest
