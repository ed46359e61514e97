// A headless game that level states are captured from and applied to, without a test framework
// (the received-turn fuzz target, its seed program and the turn benchmark): the engine and the
// game's classes started once; per game a land of the given size with a floor at 70% of its
// height and a hill behind the landscape manager, the collision, class and creature managers,
// two teams of two Vunks in the game set-up, and under one root of the task tree the player
// manager, the team logic, the base turn logic and the weapon, crate, gravestone and card
// managers; the water and the asynchronous match object. A game is taken down whole with its
// object.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "Landscape/XLandscapeUnit.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Cards/CardsClasses.h"
#include "VunksVUD/Cards/CardsMan.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/FrameworkClasses.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/ParserMan.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/HudMan.h"
#include "VunksVUD/Physics/CollisionMan.h"
#include "VunksVUD/Physics/PhysicsClasses.h"
#include "VunksVUD/Physics/PhysicsMatch.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/StatsMan.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogicClasses.h"
#include "VunksVUD/Vunks/MatchPhysicsView.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkClassMan.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Vunks/VunksClasses.h"
#include "VunksVUD/Weapons/WeaponMan.h"
#include "VunksVUD/Weapons/WeaponsClasses.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksVUD/World/GravestoneMan.h"
#include "VunksVUD/World/LandscapeMan.h"
#include "VunksVUD/World/WaterMan.h"
#include "VunksVUD/World/WorldClasses.h"
#include "XApp/XAppUnit.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XLog.h"
#include "XBase/XRandom.h"
#include "XBase/XUnit.h"
#include "XBase/Zelmo.h"
#include "XCtr/ZelArray.h"
#include "XCtr/XCtrUnit.h"
#include "XInput/XInputUnit.h"
#include "XMath/XMathUnit.h"
#include "XS/XSUnit.h"
#include "XSAnim/XSAnimUnit.h"
#include "XSPx/XSPxUnit.h"
#include "XSound/XSoundUnit.h"
#include "XXml/XXmlUnit.h"
#include "Xrm/XrmUnit.h"

namespace AsyncLevelGame {

// The engine with every class the game below makes; false when it does not start.
inline bool StartEngine() {
  // The level is set before the registrations run, so it is already in force when they do.
  ZelSetLogLevel(0);
  // Every unit and class has to be registered before the start below, which works from what these
  // functions have recorded. A class that a game newly makes needs its registration function in
  // this list.
  for (auto* fn : {&RegisterXBaseUnit,      &RegisterXCtrUnit,        &RegisterXMathUnit,       &RegisterXSUnit,
                   &RegisterXrmUnit,        &RegisterXSAnimUnit,      &RegisterXSPxUnit,        &RegisterXSoundUnit,
                   &RegisterXXmlUnit,       &RegisterXAppUnit,        &RegisterXInputUnit,      &RegisterXLandscapeUnit,
                   &RegisterVunksVUDUnit,   &RegisterXBaseClasses,    &RegisterXCtrClasses,     &RegisterXMathClasses,
                   &RegisterXSClasses,      &RegisterXrmClasses,      &RegisterXSAnimClasses,   &RegisterXSPxClasses,
                   &RegisterXSoundClasses,  &RegisterXXmlClasses,     &RegisterXAppClasses,     &RegisterXInputClasses,
                   &RegisterXLandscapeClasses, &RegisterFrameworkClasses, &RegisterDataClasses, &RegisterPhysicsClasses,
                   &RegisterWorldClasses,   &RegisterVunksClasses,    &RegisterWeaponsClasses,  &RegisterTurnLogicClasses,
                   &RegisterCardsClasses})
    fn();
  // A negative result means that the core did not start, and the classes are then left
  // uninitialised.
  if (ZelInitialize(0) < 0) return false;
  ZelInitializeAllClasses();
  return true;
}

// Makes an object from its class id and casts it down through IXSerializable. The casts are
// unchecked, so T must be the class that clsid names. When nothing is created the result is an
// empty pointer.
template <class T>
ZelPtr<T> Make(const _ZELGUID& clsid) {
  ZelIUnknown* obj = ZelCreateInstance(clsid);
  return ZelPtr<T>(obj ? static_cast<T*>(static_cast<IXSerializable*>(obj)) : nullptr);
}

// The class table of the project's data.
inline const std::string& ClassTable() {
  // Read on the first call and kept for the life of the process, so later games do not touch the
  // disk. A file that cannot be opened gives an empty table.
  static const std::string table = [] {
    std::ifstream in(std::string(VUNKS_DATA_SOURCE) + "/common/VunkClass.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return table;
}

// The constructor builds the managers in dependency order and the destructor drops them in the
// reverse order. The members held by value exist before the constructor's body starts and outlive
// the destructor's body.
struct Game {
  // The one fill colour of both the floor and the hill.
  static constexpr uint32_t kEarth = 0xFF406080u;
  static constexpr uint32_t kTeams = 2, kVunksPerTeam = 2;

  // Builds the whole match. With the default 256 x 128 land the floor starts at row 89 and is 39
  // rows deep, and the hill covers columns 102 to 143 and rows 57 to 88, so it stands directly on
  // the floor.
  Game(int32_t width = 256, int32_t height = 128) {
    // A fixed seed makes every game start from the same random sequence, so that two games built
    // alike can be compared by their CRC.
    ZelRandSeed(1234);
    tasks = Make<TaskMan>(CLSID_TaskMan);
    tasks->SetGameTime(1000);
    // The root is made from its static class rather than from a class id as the other managers
    // are.
    root = ZelPtr<BaseManager>(
        static_cast<BaseManager*>(static_cast<IXSerializable*>(ZelFactory<BaseManager>(BaseManager::StaticClass()))));
    tasks->SetRootTask(root.Get());
    parser = Make<ParserMan>(CLSID_ParserMan);
    collisions = Make<CollisionMan>(CLSID_CollisionMan);
    collisions->Initialize();
    landMan = Make<LandscapeMan>(CLSID_LandscapeMan);
    landMan->Initialize();
    BaseLandscape& land = *landMan->GetLandscape();
    landMan->GetLand().Create(width, height, true);
    land.ClearImage();
    // Integer arithmetic rounds down: 128 * 7 / 10 is 89. Rows count downwards, so the earth fills
    // from this row to the bottom.
    floorRow = height * 7 / 10;
    land.FillRect(0, floorRow, width, height - floorRow, kEarth);
    land.FillRect(width * 2 / 5, floorRow - height / 4, width / 6, height / 4, kEarth);
    // Runs after both fills, so that the mask is built from the finished image.
    land.RebuildMask(false);
    // The installed view is global and not owned by this object; the destructor uninstalls it.
    MatchPhysicsView::Install();

    game = Make<GameData>(CLSID_GameData);
    scheme = Make<SchemeData>(CLSID_SchemeData);
    game->SetScheme(scheme.Get());
    common.SetGameData(game.Get());
    for (uint32_t t = 0; t < kTeams; ++t) {
      ZelPtr<TeamData> team = Make<TeamData>(CLSID_TeamData);
      team->SetNumVunks(kVunksPerTeam);
      team->SetVunksHealth(100);
      // The team list is reached by the field's offset, worked out from the member's address
      // inside this game object.
      ZelAppendMFCtr(game.Get(), DataFieldOffset(game.Get(), &game->m_Team), team.Get());
    }
    // The game holds the total over both teams, 4, while each team above holds its own 2.
    game->SetNumVunks(kTeams * kVunksPerTeam);

    classes = Make<VunkClassMan>(CLSID_VunkClassMan);
    // Loaded before any creature is made, since each one is given a class index below.
    classes->Load(ClassTable().c_str(), static_cast<uint32_t>(ClassTable().size()));
    graves = Make<GravestoneMan>(CLSID_GravestoneMan);
    graves->Initialize();
    vunks = Make<VunkMan>(CLSID_VunkMan);
    // Half a unit above the top of the floor, so the creatures do not start inside the earth.
    const float ground = land.GetPixelToLandY(floorRow) + 0.5f;
    // The index decides everything about a creature: 0 to 3 get classes 0 to 3, teams 0, 0, 1, 1
    // and x positions 8, 22, 36 and 50.
    for (uint32_t i = 0; i < kTeams * kVunksPerTeam; ++i) {
      ZelPtr<Vunk> v = Make<Vunk>(CLSID_Vunk);
      if (!v) continue;
      // The class is chosen first, so that it is known when the creature initialises.
      v->SetClassIndex(i % 4);
      v->Initialize();
      v->PostInitialize();
      v->SetTeam(i / kVunksPerTeam);
      v->SetPosition(true, 8.0f + 14.0f * static_cast<float>(i), ground);
      v->SetInPlay(true);
      v->SetState(Vunk::kStateIdle);
      vunks->AddVunk(v.Get());
    }
    weapons = Make<WeaponMan>(CLSID_WeaponMan);
    weapons->Initialize();
    crates = Make<CrateMan>(CLSID_CrateMan);
    crates->Initialize();
    cards = Make<CardsMan>(CLSID_CardsMan);
    cards->Initialize();
    // Level and target are equal, so the water has no distance left to move.
    water.SetWaterLevel(-100.0f);
    water.SetTargetLevel(-100.0f);
    players = Make<PlayerMan>(CLSID_PlayerMan);
    players->Initialize();
    teams = Make<TeamLogic>(CLSID_TeamLogic);
    teams->Initialize();
    // Comes after the game set-up is filled and all creatures are in their manager.
    teams->InitialiseTeams();
    turn = ZelPtr<BaseTurnLogic>(
        static_cast<BaseTurnLogic*>(static_cast<IXSerializable*>(ZelFactory<BaseTurnLogic>(BaseTurnLogic::StaticClass()))));
    turn->Initialize();
    // These eight managers become children of the root once they are initialised. The parser,
    // collision, landscape and class managers stay outside the tree and are held by their pointers
    // alone.
    for (TaskObject* task : {static_cast<TaskObject*>(vunks.Get()), static_cast<TaskObject*>(weapons.Get()),
                             static_cast<TaskObject*>(crates.Get()), static_cast<TaskObject*>(graves.Get()),
                             static_cast<TaskObject*>(cards.Get()), static_cast<TaskObject*>(players.Get()),
                             static_cast<TaskObject*>(teams.Get()), static_cast<TaskObject*>(turn.Get())})
      tasks->AddChild(root.Get(), task);
    helper = std::make_unique<TurnBasedMatchHelper>();
    helper->Initialize();
  }

  // Takes the game down from the last made to the first. The tree goes while its root is still
  // held, and each manager's remaining children are killed before its pointer is dropped. The
  // checks skip managers that were never made.
  ~Game() {
    helper.reset();
    if (root) tasks->KillChildren(root.Get());
    tasks->KillTree();
    root.Reset();
    if (turn) tasks->KillChildren(turn.Get());
    turn.Reset();
    teams.Reset();
    if (players) tasks->KillChildren(players.Get());
    players.Reset();
    cards.Reset();
    if (crates) tasks->KillChildren(crates.Get());
    crates.Reset();
    if (weapons) tasks->KillChildren(weapons.Get());
    weapons.Reset();
    if (vunks) {
      // Goes through every slot, not just the four filled, and skips the empty ones. The creatures
      // are cleaned up while their manager still exists.
      for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i)
        if (Vunk* v = vunks->GetVunk(i)) v->CleanUp();
      // The phantom has an accessor of its own and gets the same clean-up.
      if (Vunk* p = vunks->GetPhantom()) p->CleanUp();
      tasks->KillChildren(vunks.Get());
    }
    vunks.Reset();
    if (graves) {
      graves->CleanUp();
      tasks->KillChildren(graves.Get());
    }
    graves.Reset();
    classes.Reset();
    // The common data outlives this body, so it must let go of the game data before that is
    // released.
    common.SetGameData(nullptr);
    scheme.Reset();
    game.Reset();
    if (landMan) landMan->CleanUp();
    landMan.Reset();
    collisions.Reset();
    IPhysicsMatch::Install(nullptr);
    parser.Reset();
    // Last, because the steps above kill children through the task manager.
    tasks.Reset();
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // The CRC-32 of the game's state: every creature's, manager's and pooled object's snapshot
  // block, the land's mask and its change lists.
  uint32_t SnapshotCrc() {
    // zlib's start value; each block then continues the running CRC, so the order of the blocks is
    // part of the result.
    uLong crc = crc32(0L, Z_NULL, 0);
    std::vector<uint8_t> block;
    // Adds a task's block, then those of its children, depth first. The lambda is passed to itself
    // because it cannot name itself to recurse.
    auto add = [&](TaskObject* task, auto& self) -> void {
      if (!task) return;
      // Zeroed for each task, so bytes a snapshot leaves unwritten do not carry over from the
      // previous one.
      block.assign(task->GetDataSize(), 0);
      // An empty vector may give a null pointer, for which crc32 returns its start value and would
      // lose the running CRC. The children are still visited.
      if (!block.empty()) {
        task->SnapshotTo(block.data());
        crc = crc32(crc, block.data(), static_cast<uInt>(block.size()));
      }
      for (TaskObject* c = task->GetFirstChild(); c; c = c->GetNextSibling()) self(c, self);
    };
    // Creatures are added slot by slot; their manager and the player manager add no block of their
    // own in the list below.
    for (uint32_t i = 0; i < VunkMan::kMaxVunks; ++i) add(vunks->GetVunk(i), add);
    for (TaskObject* task : {static_cast<TaskObject*>(teams.Get()), static_cast<TaskObject*>(turn.Get()),
                             static_cast<TaskObject*>(weapons.Get()), static_cast<TaskObject*>(crates.Get()),
                             static_cast<TaskObject*>(graves.Get()), static_cast<TaskObject*>(cards.Get())})
      add(task, add);
    const BaseLandscape& land = *landMan->GetLandscape();
    if (const uint32_t* mask = land.GetMask())
      crc = crc32(crc, reinterpret_cast<const Bytef*>(mask), static_cast<uInt>(land.GetMaskSize()));
    for (const auto* list : {&land.GetLandscapeChanges(), &land.GetAsyncLandscapeChanges()})
      for (const LandscapeChange& change : *list) crc = crc32(crc, reinterpret_cast<const Bytef*>(&change), sizeof change);
    // A local copy gives the CRC an address to read; it hides the member, hence the explicit this.
    const float water = this->water.GetWaterLevel();
    crc = crc32(crc, reinterpret_cast<const Bytef*>(&water), sizeof water);
    return static_cast<uint32_t>(crc);
  }

  ZelPtr<TaskMan> tasks;
  ZelPtr<BaseManager> root;
  // The first row of earth, counted from the top of the image.
  int32_t floorRow = 0;
  ZelPtr<ParserMan> parser;
  ZelPtr<CollisionMan> collisions;
  ZelPtr<LandscapeMan> landMan;
  CommonGameData common;
  HudMan hud;
  StatsMan stats;
  ZelPtr<GameData> game;
  ZelPtr<SchemeData> scheme;
  ZelPtr<VunkClassMan> classes;
  ZelPtr<GravestoneMan> graves;
  ZelPtr<VunkMan> vunks;
  ZelPtr<WeaponMan> weapons;
  ZelPtr<CrateMan> crates;
  ZelPtr<CardsMan> cards;
  WaterMan water;
  ZelPtr<PlayerMan> players;
  ZelPtr<TeamLogic> teams;
  ZelPtr<BaseTurnLogic> turn;
  // Made last and released first, while everything else in the game still exists.
  std::unique_ptr<TurnBasedMatchHelper> helper;
};

}  // namespace AsyncLevelGame
