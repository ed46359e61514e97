#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GameLogicProbes.h"
#include "Support/EngineTest.h"
#include "Support/TempFolder.h"
#include "VunksVUD/App/GameHooks.h"
#include "VunksVUD/App/GameLogic.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/LandRefData.h"
#include "VunksVUD/Data/AutoSaveMan.h"
#include "VunksVUD/Data/SaveData.h"
#include "VunksVUD/Data/SaveDictionaryStore.h"
#include "VunksVUD/Data/SaveManager.h"
#include "VunksVUD/Data/SchemeData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "Main/Network/NetGameFixture.h"
#include "VunksVUD/Screens/CampaignIntroScreen.h"
#include "VunksVUD/Screens/LandscapeScreen.h"
#include "Landscape/RandomLandscape.h"
#include "Landscape/iPhoneLandscape.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "VunksVUD/Ui/Q7_PopUpPanel.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Framework/CallbackPool.h"
#include "Support/EdgeFixture.h"
#include "VunksVUD/World/CameraMan.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"
#include "XCtr/ZelArray.h"
#include "XSPx/ParticleService.h"
#include "Support/ScriptedAsyncGames.h"

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

template <typename T>
ZelPtr<T> Make(const _ZELGUID& clsid) {
  return ZelPtr<T>(static_cast<T*>(ZelCreateInstance(clsid)));
}

void AddTeam(GameData& data, uint32_t control, const char* fort = "") {
  ZelPtr<TeamData> team = Make<TeamData>(CLSID_TeamData);
  team->SetControl(control);
  team->SetFort(fort);
  ZelAppendMFCtr(&data, DataFieldOffset(&data, &data.m_Team), team.Get());
}

// Writes the seed file: magic word and seed, little-endian; or raw bytes.
void WriteSeedFile(const std::string& folder, const std::string& bytes) {
  fs::create_directories(folder);
  std::ofstream(folder + "/seeddata", std::ios::binary) << bytes;
}
std::string SeedBytes(uint32_t magic, uint32_t seed) {
  std::string b;
  for (uint32_t v : {magic, seed})
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return b;
}

// What a game logic test has at hand: the save folder (a fresh temporary one), the common
// game data with its current game set-up, and the stand-ins the game logic talks to.
struct World {
  std::string save;
  CommonGameData* common = nullptr;
  GameData* data = nullptr;
  FrontendMan* frontEnd = nullptr;
  CameraMan* cameras = nullptr;
  ReplayMan* replay = nullptr;
  PlayerMan* players = nullptr;
};
using Setup = std::function<void(World&)>;

// The class name of the screen the front end shows ("" for none).
const char* ShownScreen(const World& w) {
  BaseScreen* screen = w.frontEnd->GetCurrentScreen();
  return screen ? screen->ZelGetObjectClass()->GetName() : "";
}

// A TaskMan, the common game data with a game set-up of the given logic type (two human teams
// and a land reference), the stand-in services, and a game logic created as the game flow
// creates it, in a fresh process; setup runs before the game logic is initialised.
void WithGameLogic(uint32_t logicType, const std::function<void(GameLogic&, TaskMan&, World&)>& body,
                   const Setup& setup = nullptr) {
  VunksTest::InFreshProcess([&] {
    const VunksTest::TempFolder save("vunks-logic");  // made and removed in the child
    ASSERT_TRUE(save.IsMade());
    InstallGameHooks();  // the set-up reaches the player manager through its hook
    World world;
    world.save = save.Path();
    SaveManager::SetSaveRoot(save.Path().c_str());
    ASSERT_EQ(SaveManager::GetInstance()->Load(), ZEL_OK);
    ZelIUnknown* obj = ZelCreateInstance(CLSID_TaskMan);
    ASSERT_NE(obj, nullptr);
    ZelPtr<TaskMan> man(static_cast<TaskMan*>(static_cast<IXSerializable*>(obj)));
    CommonGameData common;
    FrontendMan frontEnd;
    // The real camera manager beside the probe that stands under its class id.
    ZelPtr<CameraMan> cameras(
        static_cast<CameraMan*>(static_cast<IXSerializable*>(ZelFactory<CameraMan>(CameraMan::StaticClass()))));
    cameras->Initialize();
    ReplayMan replay;
    PlayerMan players;
    players.Initialize();
    ZelPtr<GameData> data = Make<GameData>(CLSID_GameData);
    ASSERT_TRUE(data.Get());
    data->SetLogicType(static_cast<LogicType>(logicType));
    data->SetLandRef(Make<LandRefData>(CLSID_LandRefData).Get());
    AddTeam(*data, 0);
    AddTeam(*data, 0);
    common.SetGameData(data.Get());
    world.common = &common;
    world.data = data.Get();
    world.frontEnd = &frontEnd;
    world.cameras = cameras.Get();
    world.replay = &replay;
    world.players = &players;
    if (setup) setup(world);
    CreationLog().clear();
    ZelIUnknown* created = ZelCreateInstance(CLSID_GameLogic);
    ASSERT_NE(created, nullptr);
    ZelPtr<GameLogic> logic(static_cast<GameLogic*>(static_cast<IXSerializable*>(created)));
    logic->Initialize();
    body(*logic, *man, world);
    man->KillChildren(logic.Get());
    logic.Reset();
    EXPECT_EQ(GameLogic::GetInstance(), nullptr);
  });
}

void WithGameLogic(uint32_t logicType, const std::function<void(GameLogic&, TaskMan&)>& body) {
  WithGameLogic(logicType, [&](GameLogic& logic, TaskMan& man, World&) { body(logic, man); });
}

// One game logic tick, the land of any landscape screen up taken as built and accepted: these
// matches have no land generator.
void Tick(GameLogic& logic) {
  if (Q7_LandscapeScreen* screen = Q7_LandscapeScreen::GetInstance();
      screen && screen->GetState() != Q7_LandscapeScreen::kStateFinished)
    screen->OnAccept();
  logic.LogicUpdate(0);
}

// Usage events as "category/action/label".
Strings& Events() {
  static Strings events;
  return events;
}
void CollectEvent(const char* category, const char* action, const char* label, bool) {
  Events().push_back(std::string(category) + "/" + action + "/" + label);
}

Strings ChildNames(GameLogic& logic) {
  Strings names;
  for (TaskObject* c = logic.GetFirstChild(); c; c = c->GetNextSibling()) names.push_back(c->GetClass()->GetName());
  return names;
}

}  // namespace

TEST(GameLogic, ModesAndTheOrderOfTheManagers) {
  WithGameLogic(
      0,
      [](GameLogic& logic, TaskMan&, World& w) {
        EXPECT_EQ(GameLogic::GetInstance(), &logic);
        EXPECT_EQ(logic.GetMode(), GameLogic::kModeWorldReady);
        EXPECT_EQ(ChildNames(logic), (Strings{"ActivityMan", "CollisionMan", "BackgroundMan", "LandscapeMan",
                                              "ExplosionMan", "CameraMan"}));
        // The override file replaces the game's land; the landscape screen is up.
        EXPECT_EQ(w.data->GetLandRef()->GetLandscapeType(), kLandRefType_ImageFile);
        EXPECT_STREQ(w.data->GetLandRef()->GetLandscapeFile().c_str(), "levels:/Island.png");
        ASSERT_EQ(w.frontEnd->GetScreenStackDepth(), 1u);
        EXPECT_STREQ(ShownScreen(w), "Q7_LandscapeScreen");
        // Without a generator the land never gets built: the screen waits.
        logic.LogicUpdate(0);
        EXPECT_EQ(logic.GetMode(), GameLogic::kModeWorldReady);
        Q7_LandscapeScreen::GetInstance()->OnAccept();
        logic.LogicUpdate(0);
        EXPECT_EQ(logic.GetMode(), GameLogic::kModeStarting);
        // The land is accepted: the landscape screen has ended, off the stack, nothing shown.
        EXPECT_EQ(Q7_LandscapeScreen::GetInstance(), nullptr);
        EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), 0u);
        EXPECT_STREQ(ShownScreen(w), "");
        CreationLog().clear();
        logic.LogicUpdate(0);
        EXPECT_EQ(logic.GetMode(), GameLogic::kModeRunning);
        EXPECT_TRUE(logic.IsRunning());
        EXPECT_EQ(w.cameras->GetCamera()->GetZoomLevel(), 1u);
        // No computer team: no AIMan; logic type 0 makes the turn logic.
        EXPECT_EQ(CreationLog(), (Strings{"CardsMan", "GravestoneMan", "VunkClassMan", "VunkMan", "WeaponMan",
                                          "StatsMan", "CrateMan", "TurnLogic", "HudMan", "Q7_HotSeatManager"}));
        // A new game: the restart snapshot, the set-up saved for a later continue, recording.
        EXPECT_FALSE(w.replay->GetSnapshot(ReplayMan::kSlotRestart)->GetTreeData().empty());
        EXPECT_EQ(w.replay->GetReplayState(), ReplayMan::kStateRecording);
        EXPECT_TRUE(fs::exists(w.save + "/GameData.zel"));
      },
      [](World& w) { w.common->SetLandscapeFileOverride("levels:/Island.png"); });
}

// A tutorial's level code chooses its script: 0 to 2 the three tutorials, any other (5) the
// plain tutorial logic, in the place of the turn logic.
TEST(GameLogic, ATutorialsLevelCodeStartsItsScriptAndAnyOtherThePlainTutorial) {
  const struct {
    uint32_t code;
    const char* logic;
  } cases[] = {{0, "Tutorial1"}, {1, "Tutorial2"}, {2, "Tutorial3"}, {5, "BaseTutorial"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    WithGameLogic(
        GameLogic::kLogicTutorial,
        [&](GameLogic& logic, TaskMan&, World&) {
          Tick(logic);
          CreationLog().clear();
          Tick(logic);
          EXPECT_EQ(logic.GetMode(), GameLogic::kModeRunning);
          EXPECT_EQ(CreationLog(), (Strings{"CardsMan", "GravestoneMan", "VunkClassMan", "VunkMan", "WeaponMan",
                                            "StatsMan", "CrateMan", c.logic, "HudMan", "Q7_HotSeatManager"}));
          const Strings children = ChildNames(logic);
          EXPECT_NE(std::find(children.begin(), children.end(), c.logic), children.end());
        },
        [&](World& w) { w.data->SetLevelCode(c.code); });
  }
}

TEST(GameLogic, ARestartKeepsTheTeamRecordsAndRebuildsTheWorld) {
  WithGameLogic(0, [](GameLogic& logic, TaskMan&, World& w) {
    ParticleService particles;
    ZelPtr<XEmitterEntity> first, second;
    first.Attach(particles.CreateEmitter(nullptr));
    second.Attach(particles.CreateEmitter(nullptr));
    Tick(logic);
    Tick(logic);
    logic.EditTeamRecord(0).id = 5;
    logic.EditTeamRecord(0).counters[1] = 2;
    w.common->MarkCoinCrateTaken();
    logic.Restart();
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeRestartRequested);
    EXPECT_FALSE(w.common->IsCoinCrateTaken());
    EXPECT_EQ(w.common->GetUIReturnScreen(), 12u);
    EXPECT_FALSE(w.common->GetRestartMark());
    const uint32_t expect[] = {GameLogic::kModeResetting, GameLogic::kModeRebuilding, GameLogic::kModeWorldReady,
                               GameLogic::kModeStarting, GameLogic::kModeRunning};
    for (uint32_t mode : expect) {
      Tick(logic);
      EXPECT_EQ(logic.GetMode(), mode);
      if (mode == GameLogic::kModeRebuilding) {
        EXPECT_EQ(logic.GetFirstChild(), nullptr);
        // The effects of the old world are stopped and swept once.
        EXPECT_TRUE(first->IsFinished());
        EXPECT_TRUE(second->IsFinished());
        EXPECT_EQ(particles.GetEmitterCount(), 0u);
        EXPECT_EQ(particles.GetUpdateCount(), 1u);
        EXPECT_EQ(particles.GetLastUpdateMs(), 0u);
      }
    }
    EXPECT_EQ(ChildNames(logic).size(), 17u);
    EXPECT_EQ(logic.GetTeamRecord(0).id, 5u);
    EXPECT_EQ(logic.GetTeamRecord(0).counters[1], 2u);
  });
}


TEST(GameLogic, ARestartFromThePauseScreenDropsTheSeedFileAndSkipsTheIntro) {
  // A campaign level with an introduction: a fresh restart goes straight back in.
  WithGameLogic(GameLogic::kLogicCampaign, [](GameLogic& logic, TaskMan&, World& w) {
    w.data->SetCurrentChallenge(9);
    Tick(logic);
    Tick(logic);
    ASSERT_EQ(logic.GetMode(), GameLogic::kModeIntroScreens);
    ASSERT_NE(CampaignIntroScreen::Current(), nullptr);
    CampaignIntroScreen::Current()->OnOk();
    Tick(logic);
    ASSERT_EQ(logic.GetMode(), GameLogic::kModeRunning);
    WriteSeedFile(w.save, SeedBytes(SaveData::kSeedMagic, 31));
    // The card file of the game: its unplayed cards go back to the deck.
    std::ofstream(w.save + "/carddata", std::ios::binary) << SeedBytes(SaveData::kSaveMagic, 0xFFFFFFFFu);
    const uint32_t autoSaves = AutoSaveMan::GetRequestCount();
    w.common->MarkCoinCrateTaken();
    logic.RestartFresh();
    EXPECT_FALSE(fs::exists(w.save + "/seeddata"));
    EXPECT_FALSE(fs::exists(w.save + "/carddata"));
    EXPECT_EQ(AutoSaveMan::GetRequestCount(), autoSaves + 1);
    EXPECT_EQ(SaveDictionaryStore::GetInstance()->GetInt(SaveDictionaryStore::kSettingsDictionary, "CoinCrateState"),
              2);
    EXPECT_TRUE(w.common->GetRestartMark());
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeRestartRequested);
    const uint32_t pushed = w.frontEnd->GetScreenStackDepth();
    for (int i = 0; i < 5; ++i) Tick(logic);
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeRunning);
    // Only the landscape screen again, ended once the land was built; no introduction; the
    // mark is spent.
    EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), pushed);
    EXPECT_STREQ(ShownScreen(w), "");
    EXPECT_FALSE(w.common->GetRestartMark());
  });
}

// The introduction is a pop-up panel on the prompt screen without buttons: it holds the match
// until the back key (or a click anywhere) closes it and it has left the screen.
TEST(GameLogic, PracticeIntroductionOnlyOncePerRun) {
  WithGameLogic(GameLogic::kLogicPractice, [](GameLogic& logic, TaskMan& tasks, World& w) {
    EdgeTest::EdgeTable edges;
    ZelPtr<CallbackPool> pool = Make<CallbackPool>(CLSID_CallbackPool);
    ASSERT_TRUE(pool.Get());
    TaskBirthMessage birth(1);
    pool->HandleMessage(&birth);
    ZelPtr<GenericScreen> prompt = Make<GenericScreen>(CLSID_GenericScreen);
    ASSERT_TRUE(prompt.Get());
    prompt->Initialize();
    const uint32_t n = w.frontEnd->GetPopUpCounter();
    Tick(logic);
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeIntroScreens);
    EXPECT_TRUE(GameLogic::WasPracticeIntroShown());
    EXPECT_EQ(w.frontEnd->GetPopUpCounter(), n + 1);
    const std::string name = "PopUp" + std::to_string(n);
    auto* panel = dynamic_cast<Q7_PopUpPanel*>(prompt->FindPanelByName(name.c_str()));
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->GetMessage(), nullptr);
    EXPECT_STREQ(panel->GetMessage()->GetText().c_str(), "FEText.PracticeText");
    EXPECT_EQ(panel->GetButton(1), nullptr);
    // Busy from the show request on, before the slide has begun, with no text prompt queued.
    EXPECT_EQ(prompt->GetPromptCount(), 0u);
    EXPECT_TRUE(prompt->IsBusy());
    logic.LogicUpdate(0);
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeIntroScreens);
    // The prompt screen and its panel a few hundred frames on.
    uint32_t now = 0;
    const auto Run = [&](int frames) {
      for (int i = 0; i < frames; ++i) {
        now += 20;
        if (BasePanel* shown = prompt->FindPanelByName(name.c_str())) {
          (void)shown->GraphicUpdate(now);
          (void)shown->LogicUpdate(now);
        }
        EdgeTest::EdgeTable::Frame(now);
        (void)prompt->LogicUpdate(now);
        (void)prompt->GraphicUpdate(now);
      }
    };
    Run(100);
    ASSERT_NE(prompt->FindPanelByName(name.c_str()), nullptr);
    // The pop-up holds the game until it is closed.
    Tick(logic);
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeIntroScreens);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), 1u);
    w.frontEnd->RequestBack();
    (void)w.frontEnd->LogicUpdate(0);
    EXPECT_EQ(w.frontEnd->GetBackStackDepth(), 0u);
    // Asked to hide, the panel no longer holds the match; it slides out (its own updates; the
    // prompt screen is outside the task tree here) and the screen removes it once hidden.
    EXPECT_FALSE(prompt->IsBusy());
    Run(300);
    EXPECT_EQ(prompt->FindPanelByName(name.c_str()), nullptr);
    Tick(logic);
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeStarting);
    logic.RestartFresh();
    for (int i = 0; i < 4; ++i) Tick(logic);
    // Back in world-ready: this time straight on.
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeStarting);
    EXPECT_EQ(w.frontEnd->GetPopUpCounter(), n + 1);
    prompt->CleanUp();
    (void)tasks;
  });
}

TEST(GameLogic, CampaignIntroductionsComeBeforeTheMatchManagers) {
  struct Case {
    uint32_t level;
    bool soak, restartMark, resume;
    int32_t intro;  // -1: none
  };
  const Case cases[] = {{9, false, false, false, 1}, {3, false, false, false, 0}, {10, false, false, false, -1},
                        {9, true, false, false, -1}, {9, false, true, false, -1}, {9, false, false, true, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " soak " << c.soak << " mark " << c.restartMark
                                    << " resume " << c.resume);
    WithGameLogic(
        GameLogic::kLogicCampaign,
        [&](GameLogic& logic, TaskMan&, World& w) {
          Tick(logic);
          ASSERT_EQ(logic.GetMode(), GameLogic::kModeStarting);
          CreationLog().clear();
          Tick(logic);
          if (c.intro < 0) {
            EXPECT_EQ(logic.GetMode(), GameLogic::kModeRunning);
            EXPECT_STREQ(ShownScreen(w), "");
            return;
          }
          EXPECT_EQ(logic.GetMode(), GameLogic::kModeIntroScreens);
          EXPECT_TRUE(CreationLog().empty());
          ASSERT_NE(w.frontEnd->GetScreenStackDepth(), 0u);
          EXPECT_STREQ(ShownScreen(w), "CampaignIntroScreen");
          const auto* entry = dynamic_cast<const CampaignIntroScreen::SS*>(
              w.frontEnd->GetScreenStackEntry(w.frontEnd->GetScreenStackDepth() - 1));
          ASSERT_NE(entry, nullptr);
          EXPECT_EQ(entry->GetMessage(), c.intro);
          // The message reaches the screen the stack made.
          auto* shown = static_cast<CampaignIntroScreen*>(w.frontEnd->GetCurrentScreen());
          ASSERT_EQ(shown, CampaignIntroScreen::Current());
          EXPECT_EQ(shown->GetMessage(), c.intro);
          // The managers wait while the introduction is on screen, and come once OK closes it.
          Tick(logic);
          EXPECT_EQ(logic.GetMode(), GameLogic::kModeIntroScreens);
          shown->OnOk();
          EXPECT_EQ(CampaignIntroScreen::Current(), nullptr);
          Tick(logic);
          EXPECT_EQ(logic.GetMode(), GameLogic::kModeRunning);
          EXPECT_EQ(CreationLog().front(), "CardsMan");
        },
        [&](World& w) {
          w.data->SetCurrentChallenge(c.level);
          if (c.soak) w.data->SetCheatMask(static_cast<CheatEnum>(1u << GameLogic::kCheatBitSoakTest));
          w.common->SetRestartMark(c.restartMark);
          w.common->SetResumeFlag(c.resume ? 1 : 0);
        });
  }
}

TEST(GameLogic, AContinuedGameRebuildsItsLandFromTheSeedFile) {
  struct Case {
    const char* name;
    std::string bytes;  // empty: no seed file
    bool async;
    uint32_t seed;
  };
  const Case cases[] = {{"seed", SeedBytes(SaveData::kSeedMagic, 4242), false, 4242},
                        {"another magic", SeedBytes(0x1234008, 4242), false, 0},
                        {"short file", SeedBytes(SaveData::kSeedMagic, 4242).substr(0, 6), false, 0},
                        {"no file", "", false, 99},
                        {"asynchronous match", SeedBytes(SaveData::kSeedMagic, 77), true, 77}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithGameLogic(
        0,
        [&](GameLogic& logic, TaskMan&, World& w) {
          EXPECT_EQ(w.data->GetLandRef()->GetLandscapeType(), kLandRefType_FixedRand);
          EXPECT_EQ(w.data->GetRandLandSeed(), c.seed);
          if (c.async) return;
          Tick(logic);
          Tick(logic);
          ASSERT_EQ(logic.GetMode(), GameLogic::kModeRunning);
          // The saved set-up is read back and the recorded game is played back.
          EXPECT_STREQ(w.common->GetGameData()->GetThemeName().c_str(), "Saved");
          EXPECT_EQ(w.replay->GetReplayState(), ReplayMan::kStateReplaying);
          EXPECT_TRUE(w.replay->GetSnapshot(ReplayMan::kSlotRestart)->GetTreeData().empty());
          EXPECT_NE(w.players->GetGamePlayer(0)->flags & Player::kFlagRecordedInput, 0u);
        },
        [&](World& w) {
          SaveData::SetSeedFallback(99);
          w.common->SetResumeFlag(1);
          XString theme("Saved");
          w.data->SetThemeName(theme);
          ASSERT_TRUE(w.common->SaveGameDataFile());
          w.data->SetThemeName(XString("Unsaved"));
          if (c.async) {
            static TurnBasedMatchHelper helper;
            static VunksTest::ScriptedAsyncGames games(helper, 88);
            games.SetMatchRunning(true);
            // The save folder's own seed file is not the match's.
            WriteSeedFile(w.save, SeedBytes(SaveData::kSeedMagic, 5));
            WriteSeedFile(w.save + "/" + games.MatchFolder(), c.bytes);
          } else if (!c.bytes.empty()) {
            WriteSeedFile(w.save, c.bytes);
          }
        });
  }
}

TEST(GameLogic, ASeedFolderMustStayInsideTheSaveFolder) {
  WithGameLogic(0, [](GameLogic&, TaskMan&, World& w) {
    const std::string outside = fs::path(w.save).parent_path().string() + "/vunks-logic-outside";
    WriteSeedFile(outside, SeedBytes(SaveData::kSeedMagic, 12));
    SaveData::SetSeedFallback(99);
    EXPECT_EQ(SaveData::ReadSeedFile("../vunks-logic-outside"), 0u);
    EXPECT_EQ(SaveData::ReadSeedFile(outside.c_str()), 0u);
    SaveData::DeleteSeedFile("../vunks-logic-outside");
    EXPECT_TRUE(fs::exists(outside + "/seeddata"));
    std::error_code ec;
    fs::remove_all(outside, ec);
  });
}

TEST(GameLogic, UsageEventsWhenTheLandIsReady) {
  struct Case {
    uint32_t logicType, gameType;
    bool async;
    Strings events;
  };
  const Case cases[] = {
      {4, 1, false, {"Themes/BodyCount/Junkyard", "Forts/Pass'n'Play/Keep", "Forts/Pass'n'Play/Tower"}},
      {1, 0, false, {"Themes/Tutorial/Junkyard"}},
      {0, 1, false, {"Forts/Pass'n'Play/Keep", "Forts/Pass'n'Play/Tower"}},
      {4, 1, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "logic " << c.logicType << " async " << c.async);
    WithGameLogic(
        c.logicType,
        [&](GameLogic& logic, TaskMan&, World& w) {
          Q7_LandscapeScreen screen;
          const uint32_t depth = w.frontEnd->GetScreenStackDepth();
          Analytics::SetObserver(&CollectEvent);
          Events().clear();
          // The land is still being built.
          logic.LogicUpdate(0);
          EXPECT_EQ(logic.GetMode(), GameLogic::kModeWorldReady);
          EXPECT_TRUE(Events().empty());
          screen.OnAccept();
          logic.LogicUpdate(0);
          EXPECT_EQ(logic.GetMode(), GameLogic::kModeStarting);
          // Closing it took its entry off the stack and ended the screen shown.
          EXPECT_EQ(w.frontEnd->GetScreenStackDepth(), depth - 1);
          EXPECT_STREQ(ShownScreen(w), "");
          EXPECT_EQ(Events(), c.events);
          Analytics::SetObserver(nullptr);
        },
        [&](World& w) {
          w.data->SetThemeName(XString("Junkyard"));
          ZelPtr<SchemeData> scheme = Make<SchemeData>(CLSID_SchemeData);
          scheme->SetGameType(c.gameType);
          w.data->SetScheme(scheme.Get());
          w.common->ClearGameTeams();
          AddTeam(*w.data, 0, "Keep");
          AddTeam(*w.data, 0, "Tower");
          if (c.async) {
            static TurnBasedMatchHelper helper;
            helper.SetInAsyncMatch(true);
          }
        });
  }
}

TEST(GameLogic, AGameWithoutTeamsBecomesAQuickGame) {
  WithGameLogic(0, [](GameLogic& logic, TaskMan& man, World& w) {
    w.common->ClearGameTeams();
    w.players->GetGamePlayer(1)->inputKind = Player::kInputUnassigned;
    w.players->SetCurrentPad(2);
    man.LogicUpdate(0);
    ASSERT_GT(man.GetGameTime(), 0u);
    ASSERT_TRUE(logic.SetUpTeams());
    GameData* game = w.common->GetGameData();
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->m_Team.GetCount(), 2u);
    EXPECT_EQ(DataElement<TeamData>(game->m_Team, 0)->GetControl(), 0u);
    EXPECT_NE(DataElement<TeamData>(game->m_Team, 1)->GetControl(), 0u);
    // The teams went to the game players: a local player on the active pad, a computer one.
    EXPECT_EQ(w.players->GetGamePlayer(0)->inputKind, Player::kInputLocal);
    EXPECT_EQ(w.players->GetGamePlayer(0)->pad, 2);
    EXPECT_EQ(w.players->GetGamePlayer(1)->inputKind, Player::kInputComputer);
    EXPECT_EQ(w.players->GetGamePlayer(1)->id, 1u);
    EXPECT_EQ(man.GetGameTime(), 0u);
    EXPECT_EQ(man.GetGraphicTime(), 0u);
  });
}

TEST(GameLogic, NetworkTeamsAreSortedCappedAndKeptAcrossARestart) {
  WithGameLogic(0, [](GameLogic& logic, TaskMan&, World& w) {
    // Five machines of a network game that this one hosts, four of them playing (the fifth asked
    // to join and waits).
    NetGameTest::NetGame net({"Ann", "Bob", "Cid", "Dee"});
    ASSERT_TRUE(net.Open());
    net.acceptJoiners = false;
    net.AddMachine("Fay");
    ASSERT_TRUE(net.RunUntil([&] { return net.Player("Fay") != nullptr; }));
    // The host's game set-up: a scheme and two teams, which the players' teams replace.
    ZelPtr<GameData> setup = Make<GameData>(CLSID_GameData);
    setup->SetLandRef(Make<LandRefData>(CLSID_LandRefData).Get());
    setup->SetScheme(Make<SchemeData>(CLSID_SchemeData).Get());
    for (int i = 0; i < 2; ++i) {
      ZelPtr<TeamData> t = Make<TeamData>(CLSID_TeamData);
      t->SetNumVunks(2);
      ZelAppendMFCtr(setup.Get(), DataFieldOffset(setup.Get(), &setup->m_Team), t.Get());
    }
    // Every playing player's team record, through the players' own mirrors.
    const auto team = [] {
      ZelPtr<TeamData> t = Make<TeamData>(CLSID_TeamData);
      t->SetNumVunks(2);
      EXPECT_TRUE(NetGameTest::GiveRanks(*t));
      return t;
    };
    ASSERT_TRUE(net.Net().SetPlayerContainer(net.Player("Ann")->m_PlayerNumber, team().Get()));
    for (uint32_t m = 1; m < 4; ++m) {
      uint32_t length = 0;
      const uint8_t* record = net.Net().GetContainerStream().Write(team().Get(), length);
      ASSERT_TRUE(record && length > 0);
      const std::vector<uint8_t> bytes(record, record + length);
      ASSERT_TRUE(net.Other(m).Publish(bytes.data(), static_cast<uint16_t>(bytes.size())));
    }
    ASSERT_TRUE(net.RunUntil([&] {
      for (uint32_t m = 1; m < 4; ++m)
        if (!net.Net().ReadPlayerContainer(net.Player(net.Name(m))->m_PlayerNumber)) return false;
      return true;
    }));
    ASSERT_TRUE(net.PublishGameSetup(*setup));
    ASSERT_TRUE(logic.SetUpTeams());
    // Walked from the last player back: Fay does not play, Dee, Cid, Bob and Ann do; sorted by
    // id, largest first.
    std::vector<uint32_t> expectIds;
    for (const char* name : {"Dee", "Cid", "Bob", "Ann"}) expectIds.push_back(net.IdOf(name));
    std::sort(expectIds.rbegin(), expectIds.rend());
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(logic.GetTeamRecord(k).id, expectIds[k]) << k;
    GameData* shared = CommonGameData::GetInstance()->GetGameData();
    ASSERT_NE(shared, nullptr);
    ASSERT_EQ(shared->m_Team.GetCount(), 4u);
    EXPECT_EQ(std::string(static_cast<TeamData*>(shared->m_Team[0])->GetTeamName().c_str()),
              "Team " + std::to_string(expectIds[0]));
    EXPECT_EQ(shared->GetNumVunks(), 8u);
    EXPECT_EQ(net.Net().FindPlayer(static_cast<uint8_t>(expectIds[0]), false)->m_Slot, 0);

    // The second record's player leaves; a restart keeps the others' records, moved up.
    logic.EditTeamRecord(2).counters[0] = 4;
    const uint8_t leaving = static_cast<uint8_t>(expectIds[1]);
    const std::string leaver = net.Net().FindPlayer(leaving, false)->GetName();
    for (uint32_t m = 1; m < 4; ++m)
      if (net.Name(m) == leaver) net.Other(m).set.AnnounceLeaving();
    ASSERT_TRUE(net.RunUntil([&] { return net.Net().FindPlayer(leaving, false) == nullptr; }));
    ASSERT_TRUE(logic.SetUpTeams());
    EXPECT_EQ(logic.GetTeamRecord(0).id, expectIds[0]);
    EXPECT_EQ(logic.GetTeamRecord(1).id, expectIds[2]);
    EXPECT_EQ(logic.GetTeamRecord(1).counters[0], 4u);
    EXPECT_EQ(logic.GetTeamRecord(2).id, expectIds[3]);
    // The shared set-up holds this round's three teams only, not last round's as well.
    EXPECT_EQ(CommonGameData::GetInstance()->GetGameData()->m_Team.GetCount(), 3u);

    // A playing player without a team: Fay is let in and sends none; the network game is left
    // and nothing changes.
    net.acceptJoiners = true;
    ASSERT_TRUE(net.RunUntil([&] { return net.Player("Fay")->IsFlagSet(tNetPlayer::kFlagInMatch); }));
    const GameData* before = CommonGameData::GetInstance()->GetGameData();
    EXPECT_FALSE(logic.SetUpTeams());
    EXPECT_EQ(net.Net().GetRequest(), NetworkMan::kRequestCleanUp);
    EXPECT_EQ(CommonGameData::GetInstance()->GetGameData(), before);
    EXPECT_EQ(before->m_Team.GetCount(), 3u);
    EXPECT_EQ(logic.GetTeamRecord(1).id, expectIds[2]);
    (void)w;
  });
}

// A network game whose host has published no game set-up: it is left with an error, and the
// match does not start.
TEST(GameLogic, ANetworkGameWithoutAGameSetUpIsLeft) {
  WithGameLogic(0, [](GameLogic& logic, TaskMan&, World&) {
    NetGameTest::NetGame net({"Ann", "Bob"});
    ASSERT_TRUE(net.Open());
    EXPECT_FALSE(logic.SetUpTeams());
    EXPECT_EQ(net.Net().GetRequest(), NetworkMan::kRequestCleanUp);
    // Starting then stops the machine instead of trying again every tick.
    logic.StartWhenReady();
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeConstructed);
  });
}

TEST(GameLogic, SnapshotIs117BytesAndQueriesAskTheTurnLogic) {
  WithGameLogic(0, [](GameLogic& logic, TaskMan&) {
    EXPECT_EQ(logic.GetWind(), 0.0f);
    EXPECT_EQ(logic.GetTurnTimeDisplay(), 0.0f);
    {
      TurnLogic turn;
      turn.SetWindSpeed(0.25f);
      turn.SetTurnTime(4.5f);
      EXPECT_EQ(logic.GetWind(), 0.25f);
      EXPECT_EQ(logic.GetTurnTimeDisplay(), 5.5f);
    }
    {
      BaseTurnLogic tutorial;  // a tutorial's turn logic answers too
      tutorial.SetWindSpeed(-0.5f);
      EXPECT_EQ(logic.GetWind(), -0.5f);
    }
    logic.EditTeamRecord(3).counters[4] = 0xABCD;
    EXPECT_EQ(logic.GetDataSize(), 117u);
    std::vector<uint8_t> block(117);
    ASSERT_EQ(logic.SnapshotTo(block.data()), 117u);
    EXPECT_EQ(block[0], GameLogic::kModeWorldReady);
    EXPECT_EQ(block[4 + 3 * 28 + 24], 0xCD);
    logic.EditTeamRecord(3).counters[4] = 0;
    ASSERT_EQ(logic.RestoreFrom(block.data()), 117u);
    EXPECT_EQ(logic.GetTeamRecord(3).counters[4], 0xABCDu);
    block[0] = 8;
    EXPECT_EQ(logic.RestoreFrom(block.data()), 0u);

    logic.PauseChildren();
    for (TaskObject* c = logic.GetFirstChild(); c; c = c->GetNextSibling())
      EXPECT_EQ(c->IsPaused(), std::string(c->GetClass()->GetName()) != "CameraMan" &&
                                   std::string(c->GetClass()->GetName()) != "BackgroundMan")
          << c->GetClass()->GetName();
    logic.ResumeChildren();
    for (TaskObject* c = logic.GetFirstChild(); c; c = c->GetNextSibling()) EXPECT_FALSE(c->IsPaused());
  });
}

namespace {

// The land of the headless match (the game logic's landscape manager is a probe here).
BaseLandscape* HeadlessLand() {
  static iPhoneLandscape land;
  return &land;
}

// A headless match: the landscape screen starts the generator with the set-up's seed, the game
// logic waits until the land is finished and then starts on it; a restart builds the same land.
TEST(GameLogicTest, AMatchWaitsForItsGeneratedLandAndARestartBuildsTheSameOne) {
  static std::unique_ptr<RandomLandscape> generator;
  WithGameLogic(
        0,
        [&](GameLogic& logic, TaskMan&, World&) {
          Q7_LandscapeScreen* screen = Q7_LandscapeScreen::GetInstance();
          ASSERT_NE(screen, nullptr);
          EXPECT_EQ(generator->GetState(), RandomLandscape::kBuildingMask);
          logic.LogicUpdate(0);
          EXPECT_EQ(logic.GetMode(), GameLogic::kModeWorldReady);
          for (int tick = 0; tick < 5000 && generator->GetState() != RandomLandscape::kFinished; ++tick)
            generator->LogicUpdate(0);
          ASSERT_EQ(generator->GetState(), RandomLandscape::kFinished);
          screen->LogicUpdate(0);
          logic.LogicUpdate(0);
          EXPECT_EQ(logic.GetMode(), GameLogic::kModeStarting);
          BaseLandscape* land = HeadlessLand();
          EXPECT_GT(land->CountLandPixels(), 0u);
          auto hash = [land] {
            uint64_t h = 1469598103934665603ull;
            for (int32_t y = 0; y < land->GetHeightInPixels(); y += 3)
              for (int32_t x = 0; x < land->GetWidthInPixels(); x += 3)
                h = (h ^ land->GetImagePixel(x, y)) * 1099511628211ull;
            return h;
          };
          const uint64_t first = hash();
          // A restart shows the screen again: the same seed gives the same land.
          Q7_LandscapeScreen::ScreenStackPush();
          Q7_LandscapeScreen* again = Q7_LandscapeScreen::GetInstance();
          ASSERT_NE(again, nullptr);
          EXPECT_FALSE(again->IsReady());
          for (int tick = 0; tick < 5000 && generator->GetState() != RandomLandscape::kFinished; ++tick)
            generator->LogicUpdate(0);
          again->LogicUpdate(0);
          EXPECT_TRUE(again->IsReady());
          EXPECT_EQ(hash(), first);
        },
        [](World& w) {
          w.data->SetRandLandSeed(0x00050003u);
          w.data->GetLandRef()->SetLandscapeType(kLandRefType_FixedRand);
          generator = std::make_unique<RandomLandscape>();
          generator->Initialize();
          RandomLandscape::SetHooks({&HeadlessLand,
                                     []() { return true; }, nullptr, nullptr, nullptr});
        });
}

TEST(GameLogicTest, ALevelPictureIsReadyAtOnce) {
  static std::unique_ptr<RandomLandscape> generator;
  WithGameLogic(
      0,
      [&](GameLogic& logic, TaskMan&, World&) {
        EXPECT_EQ(generator->GetState(), RandomLandscape::kFinished);
        // The screen sees the finished land at its next update.
        Q7_LandscapeScreen::GetInstance()->LogicUpdate(0);
        logic.LogicUpdate(0);
        EXPECT_EQ(logic.GetMode(), GameLogic::kModeStarting);
      },
      [](World& w) {
        w.data->GetLandRef()->SetLandscapeType(kLandRefType_ImageFile);
        w.data->GetLandRef()->SetLandscapeFile(XString("NoSuchLevel"));
        generator = std::make_unique<RandomLandscape>();
        generator->Initialize();
        RandomLandscape::SetHooks({&HeadlessLand,
                                   []() { return true; }, nullptr, nullptr, nullptr});
      });
}

}  // namespace

namespace {

// A computer team brings the computer player into the game's managers, first; a network game
// never has one.
TEST(GameLogic, AComputerTeamGetsTheComputerPlayerOutsideNetworkGames) {
  for (const bool network : {false, true}) {
    WithGameLogic(0, [&](GameLogic& logic, TaskMan&, World& w) {
      NetworkMan net;
      net.SetFlags(network, NetworkMan::kFlagGameRunning, NetworkMan::kFlagEnd);
      AddTeam(*w.data, 3);
      CreationLog().clear();
      logic.CreateGameManagers();
      const Strings& made = CreationLog();
      ASSERT_FALSE(made.empty());
      EXPECT_EQ(made.front() == "AIMan", !network) << network;
      EXPECT_EQ(std::count(made.begin(), made.end(), "AIMan"), network ? 0 : 1) << network;
    });
  }
}

}  // namespace
