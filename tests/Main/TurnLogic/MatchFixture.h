// The smallest match that shows the turn machine: the creatures' world (a 512 x 256 land, the
// collision, class and creature managers, the set-up object with two one-creature teams, the
// HUD stand-in and the statistics) with a floor, one Vunk for each team standing on it, the
// activity manager, the player manager with its eight players, the weapon manager with its held
// weapon and pooled rounds, the turn's other neighbours (the camera manager, which keeps the
// input flags of its last pad pass, the crate manager, made but not set up, the water manager
// with its level below the land and ticked with the turn, the hot-seat prompt and the card
// HUD), and the base turn logic with the ammunition of a match (every weapon, unless a case
// takes one away).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "VunkFixture.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Hud/CardHudMan.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TargetMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/BlackholeRound.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "XBase/XRandom.h"

namespace MatchTest {

// The tags and raw values of the game-state draws made while it lives, in order.
class DrawLog {
 public:
  DrawLog();
  ~DrawLog();
  struct Draw {
    std::string tag;
    uint32_t value;
  };
  const std::vector<Draw>& Draws() const;
  // The draws of one tag.
  std::vector<uint32_t> Values(const std::string& tag) const;
};

// The next draws of the game-state generator give these floats (at most four), in order.
void ScriptDraws(const std::vector<float>& floats);

// A task of class T made by class id (uninitialised).
template <class T>
ZelPtr<T> MakeTask(const _ZELGUID& clsid) {
  return VunkTest::New<T>(clsid);
}

// The base turn logic, which has no ammunition of its own, with the ammunition a match gives
// the teams: every weapon without limit for every team unless a case takes it away.
class ArmedTurnLogic : public BaseTurnLogic {
 public:
  ArmedTurnLogic();
  int32_t GetAmmo(uint32_t team, uint32_t weapon) override;
  // The weapon for every team: unlimited (-1) or none (0).
  void SetWeaponAvailable(int32_t weapon, bool on);
  using BaseTurnLogic::SetState;

 private:
  int32_t m_Ammo[4][kNumWeaponIds];
};

// The task's snapshot block, exactly GetDataSize bytes.
std::vector<uint8_t> BlockOf(TaskObject& task);
uint32_t U32At(const std::vector<uint8_t>& b, size_t at);
float F32At(const std::vector<uint8_t>& b, size_t at);

// The camera manager, keeping the input flags of its last pad pass.
class RecordingCameraMan : public CameraMan {
 public:
  void InputUpdate(uint32_t timeMs, uint32_t flags, uint32_t player) override {
    lastInputFlags = flags;
    CameraMan::InputUpdate(timeMs, flags, player);
  }
  uint32_t lastInputFlags = 0;
};

class MatchWorld : public VunkTest::VunkWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One tick of the turn logic at the next 20 ms of game time (the clock advanced first).
  void Tick();
  void Ticks(uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) Tick();
  }
  // The turn logic from Initialize to InTurn for the first Vunk: MatchStart, TurnHandingOver,
  // PreTurn and HotSeat, with no activity pending.
  void PlayToInTurn();
  // The main state and sub-state now.
  std::pair<uint32_t, uint32_t> Current() const { return {logic->GetMainState(), logic->GetSubState()}; }
  // The speech lines said since the last call (without their "Speech/<bank>/" folder), and
  // the "Misc" sounds.
  std::vector<std::string> Said();
  std::vector<std::string> MiscSounds();
  // An activity added (its id) and removed.
  int32_t Busy() { return activities->AddActivity("test", ActivityMan::kTypeGlobal, nullptr); }
  void Done(int32_t id) { activities->RemoveActivity(id); }
  void SetScheme(float hotSeat, float turn, float retreat);
  // The turn logic's block with the u32 at the offset replaced, restored.
  void SetBlockWord(size_t at, uint32_t value);
  // Local pad 0's sample of the tick: the buttons and analogue byte 17 (the panel's choice).
  void Pad(uint32_t buttons, uint8_t choice = 255);
  // The weapon manager's held weapon.
  Weapon& Held() { return *weapons->GetCurrentWeapon(); }
  // The input flags of the weapon manager's last pad pass (its sheep round, which steers with
  // the pad, keeps them).
  uint32_t WeaponInputFlags();

  uint32_t now = 1000;
  ZelPtr<ActivityMan> activities;
  ZelPtr<PlayerMan> players;
  ZelPtr<ArmedTurnLogic> logic;
  RecordingCameraMan cameras;
  ZelPtr<CrateMan> crates;
  WaterMan water;
  Q7_HotSeatManager hotSeat;
  CardHudMan cardHud;
  Vunk* first = nullptr;   // team 0, index 0
  Vunk* second = nullptr;  // team 1, index 1
  float floor = 0.0f;

 private:
  size_t m_SaidTaken = 0;
  size_t m_MiscTaken = 0;
};

}  // namespace MatchTest
