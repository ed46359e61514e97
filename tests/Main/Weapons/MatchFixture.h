// The headless match of the weapon and world tests: a 256 x 128 land at the match scale behind
// the landscape manager, the collision manager, the activity, explosion and weapon managers in
// a task tree that the task manager ticks, the class table from the project's VunkClass.txt,
// two teams of one Vunk (a Soldier of team 0 on the left, a Heavy of team 1 on the right), the
// project's weapon files, the turn logic (a test subclass of the base), the team logic and the
// statistics (plain objects outside the tree), the stand-ins of replay, cards, HUD and backdrop,
// the camera manager, the water manager (its level at -100) with the themes "Island" (the
// match's) and "Medieval", the particle effects the rounds name, an audio manager that records
// the sounds it is asked for, and a trace of the tagged game-state draws.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Main/Cards/CardTestSupport.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/ActivityMan.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "Landscape/ThemeMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/Weapon.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/BackgroundMan.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksVUD/World/ExplosionMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "WorldFixture.h"
#include "XBase/ZelPtr.h"
#include "XSPx/ParticleService.h"

namespace MatchTest {

inline constexpr uint32_t kEarth = 0xFF406080u;
inline constexpr uint32_t kSoldier = 0, kHeavy = 3;

// The turn logic of the fixture: every team has every weapon unless the case says otherwise
// (-1 unlimited), the units taken are listed, and the Zozodo Vavozu is selected when the case
// says so; a case puts it in a main state or sets a flag of the turn directly.
class FixtureTurnLogic : public BaseTurnLogic {
 public:
  FixtureTurnLogic();
  int32_t GetAmmo(uint32_t team, uint32_t weapon) override;
  void UseAmmo(uint32_t team, uint32_t weapon, int32_t count) override;
  bool IsGoldenDonkeySelected() override { return golden; }
  bool IsGoldenDonkeyCharged(double* fraction) override {
    if (fraction) *fraction = goldenFraction;
    return goldenCharged;
  }
  void UseGoldenDonkey() override { ++goldenUses; }
  void SetMainState(uint32_t state) { SetState(state, 0); }
  void SetFlag(uint32_t bit) { m_Flags.Set(bit); }
  void SetTurnNumber(uint32_t turn) { m_TurnNumber = turn; }
  // The base's input mask, which drops button bits 16-31; off, the pad passes unchanged as
  // the match's own turn logic lets it.
  void ApplyInputMask(PadState& pad) override {
    if (maskInput) BaseTurnLogic::ApplyInputMask(pad);
  }
  bool maskInput = true;
  // --- The late specials' calls: the imprints recorded, the units given back and the turns passed on.
  struct Imprint {
    float x, y;
    uint8_t shape;
  };
  void RecordBoomerangShape(float x, float y, uint8_t shape) override { imprints.push_back({x, y, shape}); }
  void AddAmmo(uint32_t team, uint32_t weapon, int32_t count) override { gives.push_back({team, weapon, count}); }
  void PassTurnOn() override { ++turnsPassed; }
  std::vector<Imprint> imprints;
  struct Give {
    uint32_t team, weapon;
    int32_t count;
  };
  std::vector<Give> gives;
  uint32_t turnsPassed = 0;
  // --- End of the late specials' calls

  int32_t ammo[4][48];
  std::vector<std::pair<uint32_t, uint32_t>> uses;  // (team, weapon)
  bool golden = false;
  uint32_t goldenUses = 0;
  // The Vavozu's charge as the case sets it: charged, or the elapsed fraction of its cooldown.
  bool goldenCharged = false;
  double goldenFraction = 0.0;
};

// The game-state draws made while it lives: tag and raw value, in order.
class DrawTrace {
 public:
  DrawTrace();
  ~DrawTrace();
  const std::vector<std::string>& Tags() const;
  const std::vector<uint32_t>& Values() const;
  size_t Count(const std::string& tag) const;
  void Clear();
};

// One headless match, built whole and torn down whole.
class Match {
 public:
  // files: the weapon files the parser holds (name -> text); empty: the project's packed files.
  // delays: the scheme's turn delays of some weapons (the others 0).
  explicit Match(const std::map<std::string, std::string>& files = {}, const std::map<int32_t, uint32_t>& delays = {});
  ~Match();
  Match(const Match&) = delete;
  Match& operator=(const Match&) = delete;

  // n game ticks through the task tree (20 ms each).
  void Tick(uint32_t n = 1);
  uint32_t Now() const { return tasks->GetGameTime(); }
  // Earth in every column from row down; the world y of its top.
  float Floor(int32_t row);
  // Earth in the columns [x0, x1) from row down.
  void Block(int32_t x0, int32_t x1, int32_t row);
  BaseLandscape& Land() { return *landMan->GetLandscape(); }
  uint32_t LandPixels() { return Land().CountLandPixels(); }
  // A round of the class and team in play at (x, y), in the creature manager's next entry.
  Vunk* MakeVunk(uint32_t classIndex, uint32_t team, float x, float y);
  // The current Vunk holds the weapon at (x, y) facing 0 left / 1 right, aimed.
  Weapon& Hold(int32_t weapon, float x, float y, int32_t facing, float aim);
  WeaponData& Params(int32_t weapon, uint32_t cls = kSoldier) { return *weapons->GetWeaponParams(weapon, static_cast<int32_t>(cls)); }
  Weapon& HeldWeapon() { return *weapons->GetWeapon(); }
  // The whole tree's turn snapshot.
  std::vector<uint8_t> Snapshot();
  // The names of the sounds the audio manager was asked to make since the last call.
  std::vector<std::string> TakeSounds();
  // The names of the sounds played since the last call.
  std::vector<std::string> TakePlayed();
  // Whether a sound whose name holds the text was played since the last take.
  bool Played(const char* text);
  uint32_t PendingActivities() const { return activities->GetActivityCount(); }

  WorldTest::RecordingAudio audio;
  WorldTest::AudioApp app{&audio};
  WorldTest::Particles particles;
  ParticleService particleService;
  ZelPtr<TaskMan> tasks;
  ZelPtr<ParserMan> parser;
  ZelPtr<BaseManager> root;
  ZelPtr<ActivityMan> activities;
  ZelPtr<CollisionMan> collisions;
  ZelPtr<LandscapeMan> landMan;
  ZelPtr<ExplosionMan> explosions;
  ZelPtr<WeaponMan> weapons;
  ZelPtr<VunkClassMan> classes;
  ZelPtr<VunkMan> vunks;
  CommonGameData common;
  ZelPtr<GameData> game;
  ZelPtr<SchemeData> scheme;
  HudMan hud;
  StatsMan stats;
  ReplayMan replay;
  TeamLogic teams;
  TestCardsMan cards;
  ThemeMan themes;
  ZelPtr<WaterMan> water;
  ZelPtr<CameraMan> cameras;
  ZelPtr<BackgroundMan> background;
  FixtureTurnLogic logic;
  // The Vunks of the two teams.
  Vunk* soldier = nullptr;
  Vunk* heavy = nullptr;
  // The ground height of the floor the Vunks stand on.
  float ground = 0.0f;

 private:
  TeamData* AddTeam(uint32_t classIndex, const char* name, uint32_t group);
  size_t m_SoundsTaken = 0;
  size_t m_PlayedTaken = 0;
};

// A card that keeps the explosion records it is shown (every team receives it).
class ExplosionRecorder : public BaseCard {
 public:
  bool ApplyExplosionDataMod(ExplosionData* record, eExplosionSource, uint32_t) override {
    records.push_back(*record);
    return false;
  }
  bool IsTeamModReceiver(int32_t) override { return true; }
  std::vector<ExplosionData> records;
};

// A case with a fresh match.
class MatchWorld : public ::testing::Test {
 protected:
  void SetUp() override { match = std::make_unique<Match>(); }
  void TearDown() override { match.reset(); }
  Match& M() { return *match; }
  std::unique_ptr<Match> match;
};

// The packed data of the project's text files, as the build makes them.
const std::string& ProjectFiles();

}  // namespace MatchTest
