/*
 * Drives GameLogic through its start-up modes, its restart, the team set-up from a network session
 * and its snapshot block. WithGameLogic gives each case a fresh process, because the TaskMan, the
 * common game data, the creation log and the practice-introduction flag are process-wide state
 * that one case would otherwise hand to the next. The body then steps the logic by hand: a
 * LogicUpdate moves the mode on by one step, so the number of calls decides which mode is checked.
 * What an update built is read either from the child list or from CreationLog, which has to be
 * cleared just before the step of interest.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameLogicProbes.h"
#include "Support/EngineTest.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Game/GameLogic.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "XBase/ZelPtr.h"
#include "XBase/Zelmo.h"

namespace {

using Strings = std::vector<std::string>;

// A TaskMan, the common game data with a game set-up of the given logic type, and a game
// logic created as the game flow creates it, in a fresh process.
void WithGameLogic(uint32_t logicType, const std::function<void(GameLogic&, TaskMan&)>& body) {
  VunksTest::InFreshProcess([&] {
    ZelIUnknown* obj = ZelCreateInstance(CLSID_TaskMan);
    ASSERT_NE(obj, nullptr);
    ZelPtr<TaskMan> man(static_cast<TaskMan*>(static_cast<IXSerializable*>(obj)));
    CommonGameData common;
    ZelPtr<GameData> data(static_cast<GameData*>(ZelCreateInstance(CLSID_GameData)));
    ASSERT_TRUE(data.Get());
    data->SetLogicType(static_cast<LogicType>(logicType));
    // The game set-up has to be in the common data before the logic is created and initialized,
    // since the logic type decides what gets built.
    common.SetGameData(data.Get());
    CreationLog().clear();
    ZelIUnknown* created = ZelCreateInstance(CLSID_GameLogic);
    ASSERT_NE(created, nullptr);
    ZelPtr<GameLogic> logic(static_cast<GameLogic*>(static_cast<IXSerializable*>(created)));
    logic->Initialize();
    body(*logic, *man);
    // The children go while the logic is still held. The release after that has to end the logic,
    // so a null instance also shows that nothing else kept a reference.
    man->KillChildren(logic.Get());
    logic.Reset();
    EXPECT_EQ(GameLogic::GetInstance(), nullptr);
  });
}

Strings ChildNames(GameLogic& logic) {
  Strings names;
  // Follows the sibling chain, so the names come in child order and a comparison checks the order
  // as well as the set.
  for (TaskObject* c = logic.GetFirstChild(); c; c = c->GetNextSibling()) names.push_back(c->GetClass()->GetName());
  return names;
}

}  // namespace

TEST(GameLogic, ModesAndTheOrderOfTheManagers) {
  WithGameLogic(0, [](GameLogic& logic, TaskMan&) {
    EXPECT_EQ(GameLogic::GetInstance(), &logic);
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeWorldReady);
    // These six exist as soon as Initialize returns; the managers of the match itself come two
    // updates later.
    EXPECT_EQ(ChildNames(logic), (Strings{"ActivityMan", "CollisionMan", "BackgroundMan", "LandscapeMan",
                                          "ExplosionMan", "CameraMan"}));
    // A time step of 0 is enough, as these mode changes do not wait for time to pass.
    logic.LogicUpdate(0);
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeStarting);
    // Cleared between the two updates, so the list below holds only what the step into running
    // creates.
    CreationLog().clear();
    logic.LogicUpdate(0);
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeRunning);
    EXPECT_TRUE(logic.IsRunning());
    // No computer team: no AIMan; logic type 0 makes the turn logic.
    EXPECT_EQ(CreationLog(), (Strings{"CardsMan", "GravestoneMan", "VunkClassMan", "VunkMan", "WeaponMan", "StatsMan",
                                      "CrateMan", "TurnLogic", "HudMan", "Q7_HotSeatManager"}));
  });
}

TEST(GameLogic, ARestartKeepsTheTeamRecordsAndRebuildsTheWorld) {
  WithGameLogic(0, [](GameLogic& logic, TaskMan&) {
    logic.LogicUpdate(0);
    logic.LogicUpdate(0);
    logic.EditTeamRecord(0).id = 5;
    logic.EditTeamRecord(0).counters[1] = 2;
    // Restart only requests: the world stays until the following updates take it down and build it
    // again, one mode per update.
    logic.Restart();
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeRestartRequested);
    const uint32_t expect[] = {GameLogic::kModeResetting, GameLogic::kModeRebuilding, GameLogic::kModeWorldReady,
                               GameLogic::kModeStarting, GameLogic::kModeRunning};
    for (uint32_t mode : expect) {
      logic.LogicUpdate(0);
      EXPECT_EQ(logic.GetMode(), mode);
      // The old children must all be gone at this point, before the new world is made, or two sets
      // of managers would exist side by side.
      if (mode == GameLogic::kModeRebuilding) {
        EXPECT_EQ(logic.GetFirstChild(), nullptr);
      }
    }
    // Six children from the world and ten from the step into running make 16; leftovers of the
    // first run would raise the count.
    EXPECT_EQ(ChildNames(logic).size(), 16u);
    EXPECT_EQ(logic.GetTeamRecord(0).id, 5u);
    EXPECT_EQ(logic.GetTeamRecord(0).counters[1], 2u);
  });
}

TEST(GameLogic, PracticeIntroductionOnlyOncePerRun) {
  WithGameLogic(GameLogic::kLogicPractice, [](GameLogic& logic, TaskMan&) {
    logic.LogicUpdate(0);
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeIntroScreens);
    // The flag is read without an instance and outlives a restart, which is what the second half
    // of this case relies on.
    EXPECT_TRUE(GameLogic::WasPracticeIntroShown());
    logic.LogicUpdate(0);
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeStarting);
    logic.RestartFresh();
    // Four updates pass through resetting, rebuilding and world-ready to the mode after it. A
    // second introduction would show here as kModeIntroScreens.
    for (int i = 0; i < 4; ++i) logic.LogicUpdate(0);
    // Back in world-ready: this time straight on.
    EXPECT_EQ(logic.GetMode(), GameLogic::kModeStarting);
  });
}

TEST(GameLogic, NetworkTeamsAreSortedCappedAndKeptAcrossARestart) {
  WithGameLogic(0, [](GameLogic& logic, TaskMan&) {
    NetworkMan net;
    net.SetFlag(NetworkMan::kFlagGameRunning, true);
    ZelPtr<GameData> shared(static_cast<GameData*>(ZelCreateInstance(CLSID_GameData)));
    // Six session players, five of them playing: at most four are taken.
    tNetPlayer players[6];
    std::vector<tNetPlayer*> list;
    std::vector<TeamData*> teams;
    // The session lists hold plain pointers, so this vector keeps the teams alive for every
    // SetUpTeams call below.
    std::vector<ZelPtr<TeamData>> holds;
    const uint8_t ids[6] = {3, 9, 1, 7, 5, 2};
    for (int i = 0; i < 6; ++i) {
      players[i].m_Id = ids[i];
      players[i].m_PlayerNumber = static_cast<uint16_t>(i);
      players[i].SetFlag(tNetPlayer::kFlagInMatch, i != 1);
      list.push_back(&players[i]);
      holds.emplace_back(static_cast<TeamData*>(ZelCreateInstance(CLSID_TeamData)));
      holds.back()->SetNumVunks(2);
      teams.push_back(holds.back().Get());
    }
    net.SetSession(shared.Get(), list, teams);
    ASSERT_TRUE(logic.SetUpTeams());
    // Walked from the last player back: 2, 5, 7, 1 (then 3 is over the cap); sorted by id,
    // largest first.
    const uint32_t expectIds[4] = {7, 5, 2, 1};
    for (uint32_t k = 0; k < 4; ++k) EXPECT_EQ(logic.GetTeamRecord(k).id, expectIds[k]);
    ASSERT_EQ(shared->m_Team.GetCount(), 4u);
    EXPECT_EQ(static_cast<TeamData*>(shared->m_Team[0])->GetPlayerID(), 7u);
    EXPECT_STREQ(static_cast<TeamData*>(shared->m_Team[0])->GetTeamName().c_str(), "Team 7");
    // Four teams of two are counted; the two players left out would have made it 12.
    EXPECT_EQ(shared->GetNumVunks(), 8u);
    // Index 3 is the player with id 7, who sorts first and so gets slot 0.
    EXPECT_EQ(players[3].m_Slot, 0);
    // The session's set-up has replaced the one WithGameLogic installed.
    EXPECT_EQ(CommonGameData::GetInstance()->GetGameData(), shared.Get());

    // Player 5 leaves; a restart keeps the others' records, moved up.
    logic.EditTeamRecord(2).counters[0] = 4;
    players[4].m_Departed = true;
    // Id 3, which the cap kept out, does not get the freed place: sorted in, it would stand
    // second, between 7 and 2.
    ASSERT_TRUE(logic.SetUpTeams());
    EXPECT_EQ(logic.GetTeamRecord(0).id, 7u);
    EXPECT_EQ(logic.GetTeamRecord(1).id, 2u);
    // Id 2 moves from record 2 to record 1 and its counter moves with it, so records follow the
    // player id and not the index.
    EXPECT_EQ(logic.GetTeamRecord(1).counters[0], 4u);
    EXPECT_EQ(logic.GetTeamRecord(2).id, 1u);

    // No shared set-up: the network game is left with an error.
    net.SetSession(nullptr, list, teams);
    EXPECT_FALSE(logic.SetUpTeams());
    EXPECT_TRUE(net.IsCleanUpRequested());
  });
}

TEST(GameLogic, SnapshotIs117BytesAndQueriesAskTheTurnLogic) {
  WithGameLogic(0, [](GameLogic& logic, TaskMan&) {
    // With no turn logic in existence both queries answer 0.
    EXPECT_EQ(logic.GetWind(), 0.0f);
    EXPECT_EQ(logic.GetTurnTimeDisplay(), 0.0f);
    {
      // Constructing it is enough for the queries to find it. The inner scope ends it before the
      // snapshot checks.
      TurnLogic turn;
      turn.m_Wind = 0.25f;
      turn.m_TurnTimerMs = 4500;
      EXPECT_EQ(logic.GetWind(), 0.25f);
      // 4500 ms is shown as 5 whole seconds, not as 4.5.
      EXPECT_EQ(logic.GetTurnTimeDisplay(), 5.0f);
    }
    logic.EditTeamRecord(3).counters[4] = 0xABCD;
    EXPECT_EQ(logic.GetDataSize(), 117u);
    std::vector<uint8_t> block(117);
    ASSERT_EQ(logic.SnapshotTo(block.data()), 117u);
    EXPECT_EQ(block[0], GameLogic::kModeWorldReady);
    // Records start at byte 4 and are 28 bytes apart, so counter 4 of record 3 begins at 4 + 84 +
    // 24 = 112. The low byte comes first: 0xCD of 0xABCD.
    EXPECT_EQ(block[4 + 3 * 28 + 24], 0xCD);
    logic.EditTeamRecord(3).counters[4] = 0;
    ASSERT_EQ(logic.RestoreFrom(block.data()), 117u);
    EXPECT_EQ(logic.GetTeamRecord(3).counters[4], 0xABCDu);
    // A block whose mode byte is 8 is refused, reported as zero bytes read.
    block[0] = 8;
    EXPECT_EQ(logic.RestoreFrom(block.data()), 0u);

    logic.PauseChildren();
    // Four of the six children pause; the camera and the background keep running.
    for (TaskObject* c = logic.GetFirstChild(); c; c = c->GetNextSibling())
      EXPECT_EQ(c->IsPaused(), std::string(c->GetClass()->GetName()) != "CameraMan" &&
                                   std::string(c->GetClass()->GetName()) != "BackgroundMan")
          << c->GetClass()->GetName();
    logic.ResumeChildren();
    for (TaskObject* c = logic.GetFirstChild(); c; c = c->GetNextSibling()) EXPECT_FALSE(c->IsPaused());
  });
}
