// The smallest match that shows the creatures: a 512 x 256 land at the match scale behind the
// landscape manager, the collision manager, the class table read from the project's
// VunkClass.txt, the creature manager, the set-up object with two one-creature teams (a
// Soldier of team 0 and a Heavy of team 1), the HUD and statistics stand-ins, a task manager
// whose game clock the case sets, and an audio manager that records the sounds it is asked for.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Weapons/WeaponIds.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/World/ExplosionMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "Support/TextStoreGuard.h"
#include "WorldFixture.h"
#include "XBase/ZelPtr.h"

namespace VunkTest {

inline constexpr uint32_t kEarth = 0xFF406080u;
inline constexpr uint32_t kSoldier = 0, kScout = 1, kScientist = 2, kHeavy = 3;

// The resources of the creatures, added once to the resource manager: the four class meshes
// (clips "Base", "JumpStart", "Turn", "TurnJetpack", "Recover", "Die"; the accessory locators
// and the skin nodes), an accessory mesh of every catalogue item for every class (clip "Go"),
// "DeathPlunger", and the sprite sets "Girder" and "LevelBorder".
void AddCreatureResources();
// The project's class file, as it stands in Data/common.
std::string ReadClassFile();
// The text of key in the project's language table file ("English.txt"), "" when it has none.
std::string TableLine(const char* file, const char* key);
// The tags of the game-state draws made while the observer is on, in order.
class DrawTrace {
 public:
  DrawTrace();
  ~DrawTrace();
  const std::vector<std::string>& Tags() const;
  // The number of tags equal to tag.
  size_t Count(const std::string& tag) const;
};

// A turn logic under which every team has every weapon and utility without limit; the units
// taken are counted.
class ArmedTurnLogic : public BaseTurnLogic {
 public:
  int32_t GetAmmo(uint32_t, uint32_t) override { return -1; }
  void UseAmmo(uint32_t team, uint32_t weapon, int32_t count) override {
    if (team < 4 && weapon < kNumWeaponIds) m_Used[team][weapon] += count;
  }
  int32_t GetAmmoUsed(uint32_t team, uint32_t weapon) const {
    return team < 4 && weapon < kNumWeaponIds ? m_Used[team][weapon] : 0;
  }
  // The match's own start fuel of the jet pack, once set.
  bool GetJetPackFuelOverride(float& fuel) override {
    if (!m_HasFuel) return false;
    fuel = m_Fuel;
    return true;
  }
  void SetJetPackFuelOverride(float fuel) {
    m_HasFuel = true;
    m_Fuel = fuel;
  }

 private:
  int32_t m_Used[4][kNumWeaponIds] = {};
  bool m_HasFuel = false;
  float m_Fuel = 0.0f;
};

class VunkWorld : public ::testing::Test {
 protected:
  // The texts a case adds go with it (made first, so it outlives the case's TearDown).
  VunksTest::TextStoreGuard m_TextStore;

  void SetUp() override;
  void TearDown() override;

  // A creature of the class and team, in play at (x, y), in the creature manager's next entry.
  Vunk* Make(uint32_t classIndex, uint32_t team, float x, float y);
  // Earth in every column from row down; the ground height the land reports on it.
  float Floor(int32_t row);
  // Earth in the columns [x0, x1) from row down.
  void Block(int32_t x0, int32_t x1, int32_t row);
  // A team of the set-up with its members' classes and names (fewer entries than members
  // leave the rest missing), in alliance group.
  TeamData* AddTeam(uint32_t members, const std::vector<uint32_t>& classesOf, const std::vector<std::string>& names,
                    uint32_t group);
  // Only the teams added afterwards.
  void ClearTeams();
  // The names of the sounds the audio manager was asked for since the last call.
  std::vector<std::string> TakeSounds();
  // The match's weapon manager, made by class id and initialised (the held weapon, its records
  // and every pooled round); it goes with the case.
  WeaponMan& AddWeapons();
  // The match's explosion manager, made by class id, initialised and on the clock of the case.
  ExplosionMan& AddExplosions();
  void SetTime(uint32_t ms) { tasks->SetGameTime(ms); }
  BaseLandscape& Land() { return *landMan->GetLandscape(); }
  float PixelHeight() { return Land().GetWorldPerPixelY(); }

  WorldTest::RecordingAudio audio;
  WorldTest::AudioApp app{&audio};
  ZelPtr<TaskMan> tasks;
  ZelPtr<ParserMan> parser;
  ZelPtr<CollisionMan> collisions;
  ZelPtr<LandscapeMan> landMan;
  ZelPtr<VunkClassMan> classes;
  ZelPtr<VunkMan> vunks;
  ZelPtr<WeaponMan> weapons;
  ZelPtr<ExplosionMan> explosions;
  CommonGameData common;
  ZelPtr<GameData> game;
  ZelPtr<SchemeData> scheme;
  HudMan hud;
  StatsMan stats;

 private:
  size_t m_SoundsTaken = 0;
};

// A task of class T made by class id (uninitialised), or null.
template <class T>
ZelPtr<T> New(const _ZELGUID& clsid) {
  ZelIUnknown* obj = ZelCreateInstance(clsid);
  EXPECT_NE(obj, nullptr);
  return ZelPtr<T>(obj ? static_cast<T*>(static_cast<IXSerializable*>(obj)) : nullptr);
}

}  // namespace VunkTest
