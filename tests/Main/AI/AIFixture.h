// The smallest match that shows the computer player: the creatures' world (a 512 x 256 land
// with a floor, Vunk 0 of the computer team 0 and Vunk 1 of the human team 1 standing on it, the
// current Vunk 0), the activity, player and weapon managers, a turn logic whose ammunition and
// main state the case sets, the replay stand-in, and the computer player made by class id. The
// planners are reset for every case (the position scorer to the one node where Vunk 0 stands);
// a tick runs the computer player alone.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "VunkFixture.h"
#include "VunksVUD/AI/AICommandStack.h"
#include "VunksVUD/AI/AIMan.h"
#include "VunksVUD/AI/AIPositionMan.h"
#include "VunksVUD/AI/AIRopeMan.h"
#include "VunksVUD/AI/AStarMan.h"
#include "VunksVUD/AI/ShotMan.h"
#include "VunksVUD/AI/WeaponPriorityList.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/Weapons/WeaponIds.h"

namespace AITest {

// A turn logic with the ammunition and the main state of the case.
class CaseTurnLogic : public BaseTurnLogic {
 public:
  CaseTurnLogic();
  int32_t GetAmmo(uint32_t team, uint32_t weapon) override;
  void SetAmmo(int32_t weapon, int32_t count);
  void SetAllAmmo(int32_t count);
  void SetMainState(uint32_t state) { SetState(state, 0); }

 private:
  int32_t m_Ammo[kNumWeaponIds];
};

// What one tick of the computer player did.
struct TickRecord {
  int32_t command;   // the command it ran
  uint32_t buttons;  // the sample's buttons after it
};

class AIWorld : public VunkTest::VunkWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One tick: the clock 20 ms on, the computer player's update (then the Vunks' when asked for);
  // the record of it.
  TickRecord Tick();
  // Ticks until the stack is empty (or max ticks); every tick's record.
  std::vector<TickRecord> RunPlan(uint32_t max = 2000);
  // The position scorer's nodes: the root at root, then each node reached from its parent by
  // its move.
  struct NodeSpec {
    float x, y;
    int32_t parent, move;
  };
  void SetNodes(const XVector3& root, std::initializer_list<NodeSpec> nodes);
  // The packed data with the character files given (the rest empty); then both readers load
  // their six sets.
  void LoadCharacters(const std::vector<std::pair<uint32_t, std::string>>& characterFiles);
  // The stack's entries, bottom first.
  std::vector<int32_t> Stack() const;
  // The entries pushed as a plan is pushed, bottom first, after a tick on another code (so that
  // its top is entered in the next tick).
  void SetStack(const std::vector<int32_t>& entries);
  // The computer player's game player (team 0) and what it last took.
  Player* ComputerPlayer() const { return players->GetGamePlayer(0); }

  uint32_t now = 1000;
  // The two Vunks' updates after the computer player's in every tick.
  bool tickVunks = false;
  ZelPtr<ActivityMan> activities;
  ZelPtr<PlayerMan> players;
  ZelPtr<CaseTurnLogic> logic;
  ZelPtr<AIMan> ai;
  ReplayMan replay;
  ShotMan* shots = nullptr;
  AIPositionMan* positions = nullptr;
  Vunk* me = nullptr;     // team 0, the computer's
  Vunk* enemy = nullptr;  // team 1
  float floor = 0.0f;
};

}  // namespace AITest
