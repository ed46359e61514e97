// What the top of the game answers through the hooks it installs in the libraries below it.
#include "VunksVUD/App/GameHooks.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "ServiceFixture.h"
#include "Support/EngineTest.h"
#include "VunksVUD/App/GameLogic.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Shop/CardPackParserMan.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "XBase/XBaseUnit.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"

namespace {

TEST(GameHooks, TheSetUpHearsOfTheHumanTeamsVunksOnly) {
  VunksTest::InFreshProcess([] {
    InstallGameHooks();
    static uint32_t s_Count;
    s_Count = 0;
    Analytics::SetObserver([](const char*, const char*, const char*, bool) { ++s_Count; });
    CommonGameData data;
    data.LogVunkClasses("Label");  // no Vunk manager: no Vunks
    EXPECT_EQ(s_Count, 0u);
    VunkMan vunks;
    TeamLogic teams;
    teams.SetNumTeams(2);
    teams.EditTeam(1).computer = 1;  // the second belongs to a computer team
    for (uint32_t i = 0; i < 5; ++i) {
      ZelPtr<Vunk> v(static_cast<Vunk*>(static_cast<IXSerializable*>(ZelFactory<Vunk>(Vunk::StaticClass()))));
      v->SetClassIndex(i % 4);
      v->SetTeam(i == 1 ? 1 : 0);
      vunks.AddVunk(v.Get());
    }
    data.LogVunkClasses("Label");
    EXPECT_EQ(s_Count, 4u);
    Analytics::SetObserver(nullptr);
  });
}

// The set-up's card packs are the shop's pack definitions, by row and by name.
TEST(GameHooks, CardPacksComeFromTheShopsPackDefinitions) {
  WithGameServices(
      [] {
        InstallGameHooks();
        CommonGameData data;
        data.ResetSaveData();
        const uint32_t before = data.GetDeckCardCount(12);
        data.AddCardPackToDeck(0u);  // no pack definitions yet
        EXPECT_EQ(data.GetDeckCardCount(12), before);
        CardPackParserMan packs;
        const uint32_t row = packs.AddPack({"Starter", {12, 30}, {2, 1}});
        data.AddCardPackToDeck(row);
        EXPECT_EQ(data.GetDeckCardCount(12), before + 2);
        data.AddCardPackToDeck("Starter");
        data.AddCardPackToDeck("starter");  // names compare exactly
        data.AddCardPackToDeck(row + 1);    // no such row
        EXPECT_EQ(data.GetDeckCardCount(12), before + 4);
      },
      {&RegisterDataClasses});
}

TEST(GameHooks, WithoutTheGameTheFrameworkSeesNothingRunning) {
  VunksTest::InFreshProcess([] {
    InstallGameHooks();
    const FrameworkHooks& game = GetFrameworkHooks();
    EXPECT_FALSE(game.isGameRunning());
    EXPECT_EQ(game.getPauseCount(), 0u);
    EXPECT_EQ(game.getActivePad(), 0u);
    EXPECT_EQ(game.getInputMethod(2), 1u);
    float x = 12.5f;
    game.screenToWorld(&x, 1, true);  // no application: unchanged
    EXPECT_FLOAT_EQ(x, 12.5f);
    CommonGameData data;
    data.SetActivePad(3);
    EXPECT_EQ(game.getActivePad(), 3u);
  });
}

// The input translator offers the zozodo vavozu by the set-up's rule: a challenge or war-zone game.
TEST(GameHooks, TheGoldenDonkeyButtonFollowsTheGameType) {
  VunksTest::InFreshProcess([] {
    VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                            &RegisterXSUnit, &RegisterXSClasses, &RegisterVunksVUDUnit, &RegisterDataClasses});
    InstallGameHooks();
    const FrameworkHooks& game = GetFrameworkHooks();
    EXPECT_FALSE(game.isGoldenDonkeyAvailable());  // no set-up object
    CommonGameData data;
    data.CreateGameData();
    ASSERT_TRUE(data.GetGameData());
    EXPECT_FALSE(game.isGoldenDonkeyAvailable());
    data.GetGameData()->SetLogicType(kLogicTypeWarZone);
    EXPECT_TRUE(game.isGoldenDonkeyAvailable());
  });
}

// A network team's display slot (its colours) is that of its session player, whom the game
// logic's team record names.
TEST(GameHooks, TeamsFindTheirNetworkPlayersThroughTheGameLogicsRecords) {
  VunksTest::InFreshProcess([] {
    InstallGameHooks();
    TeamLogic teams;
    teams.SetNumTeams(3);
    EXPECT_EQ(teams.GetTeamSlot(1), 1u);
    NetworkMan net;
    tNetPlayer peer;
    peer.m_Id = 41;
    peer.m_Slot = 2;
    net.SetSession(nullptr, {&peer}, {});
    net.SetFlag(NetworkMan::kFlagGameRunning, true);
    EXPECT_EQ(teams.GetTeamSlot(1), 1u);  // no game logic: the team's player id, 1, is nobody's
    GameLogic logic;
    logic.EditTeamRecord(1).id = 41;
    EXPECT_EQ(teams.GetTeamSlot(1), 2u);
    EXPECT_EQ(teams.GetTeamSlot(0), 0u);
  });
}

}  // namespace
