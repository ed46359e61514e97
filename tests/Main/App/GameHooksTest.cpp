// What the top of the game answers through the hooks it installs in the libraries below it.
#include "VunksVUD/App/GameHooks.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "Main/Data/CardPackFixture.h"
#include "ServiceFixture.h"
#include "Support/EngineTest.h"
#include "Landscape/RandomLandscape.h"
#include "VunksVUD/App/GameFlow.h"
#include "VunksVUD/App/GameLogic.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataClasses.h"
#include "VunksVUD/Data/SaveGameData.h"
#include "Main/Network/NetGameFixture.h"
#include "VunksVUD/Framework/CustomisationCatalogue.h"
#include "VunksVUD/Framework/FrameworkHooks.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Framework/FrontEndView.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Async/AsyncClasses.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Online/OnlineClasses.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"
#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/Ui/UiHooks.h"
#include "VunksVUD/TurnLogic/TeamLogic.h"
#include "VunksVUD/TurnLogic/TurnLogic.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Ui/FrontendMan.h"
#include "VunksVUD/Ui/GenericScreen.h"
#include "VunksVUD/Ui/HandScreens.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksiPhoneZIZ/Classes/Analytics.h"
#include "VunksiPhoneZIZ/Classes/LocalNotifications.h"
#include "VunksVUD/Online/ServerMan.h"
#include "XBase/XBaseUnit.h"
#include "XBase/XRandom.h"
#include "XCtr/XCtrUnit.h"
#include "XS/XSUnit.h"
#include "Support/MadeServerMan.h"
#include "Support/ScriptedAsyncGames.h"

namespace {

// The catalogue's unlock accessors ask the save through the hook the game installs: a new save
// unlocks every row; no game data, or the hooks taken away, unlock nothing.
TEST(GameHooks, TheCataloguesUnlocksReadTheSavesLockFlags) {
  VunksTest::InFreshProcess([] {
    VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                            &RegisterXSUnit, &RegisterXSClasses, &RegisterVunksVUDUnit, &RegisterDataClasses});
    InstallGameHooks();
    bool (*const unlocked[])(uint32_t) = {&IsHatUnlocked,        &IsGlassesUnlocked,      &IsMoustacheUnlocked,
                                          &IsSkinUnlocked,       &IsSpeechBankUnlocked,   &IsGravestoneUnlocked,
                                          &IsVictoryDanceUnlocked, &IsFortUnlocked};
    int32_t (*const counts[])() = {&GetHatCount,        &GetGlassesCount,   &GetMoustacheCount,
                                   &GetSkinCount,       &GetSpeechBankCount, &GetGravestoneCount,
                                   &GetVictoryDanceCount, &GetFortCount};
    const auto each = [&](bool expected) {
      for (uint32_t k = 0; k < 8; ++k) {
        for (int32_t row = 0; row < counts[k](); ++row)
          EXPECT_EQ(unlocked[k](static_cast<uint32_t>(row)), expected) << "kind " << k << " row " << row;
        EXPECT_FALSE(unlocked[k](static_cast<uint32_t>(counts[k]()))) << "kind " << k;
      }
    };
    each(false);  // no game data yet
    EXPECT_FALSE(IsUnlockBitSet(0));
    {
      CommonGameData data;
      data.Initialize();
      ASSERT_TRUE(data.ReadSaveGameData());
      each(true);
      EXPECT_TRUE(IsUnlockBitSet(0));
      EXPECT_FALSE(IsUnlockBitSet(96));
      data.ClearLockFlag(0);
      each(false);
      data.SetLockFlag(0);
      SetFrameworkHooks({});
      each(false);
      InstallGameHooks();
      each(true);
    }
    each(false);  // the game data is gone
  });
}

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

// The set-up's card packs are the game's pack definitions, by row and by ID, with no hook
// between them: the deck gets exactly the copies opening the pack gives.
TEST(GameHooks, CardPacksComeFromTheShopsPackDefinitions) {
  WithGameServices(
      [] {
        InstallGameHooks();
        CommonGameData data;
        data.ResetSaveData();
        const uint32_t before = data.GetDeckCardCount(kCardRetreatBoost);
        data.AddCardPackToDeck(0u);  // no pack definitions yet
        EXPECT_EQ(data.GetDeckCardCount(kCardRetreatBoost), before);
        DataTest::CardPackFile file(DataTest::ReadCardPackFixture("Deck.txt"));
        ASSERT_EQ(file.Packs().GetNumPacks(), 2u);
        std::vector<ePlayingCard> cards;
        std::vector<uint32_t> counts;
        ZelLocalRandSeed(7);
        file.Packs().OpenPack(0, cards, counts);
        std::vector<uint32_t> expected(47);
        for (uint32_t c = 0; c < 47; ++c) expected[c] = data.GetDeckCardCount(c);
        for (size_t i = 0; i < cards.size(); ++i) expected[cards[i]] += counts[i];
        ZelLocalRandSeed(7);
        data.AddCardPackToDeck(0u);
        for (uint32_t c = 0; c < 47; ++c) EXPECT_EQ(data.GetDeckCardCount(c), expected[c]) << c;
        data.AddCardPackToDeck("starter");  // IDs compare exactly
        data.AddCardPackToDeck(2u);         // no such row
        EXPECT_EQ(data.GetDeckCardCount(kCardRetreatBoost), expected[kCardRetreatBoost]);
        data.AddCardPackToDeck("Starter");
        EXPECT_GE(data.GetDeckCardCount(kCardRetreatBoost), expected[kCardRetreatBoost] + 2);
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

// The hub's notice lights in the frame the game server reports a push, once; the notices' texts
// come from the text manager (here none: a key stands for itself).
TEST(GameHooks, APushTheServerReceivedLightsTheHubNotice) {
  VunksTest::InFreshProcess([] {
    InstallGameHooks();
    LocalNotifications::SetHubNotice(false);
    LocalNotifications::NoteReceivedPush();  // no game server
    EXPECT_FALSE(LocalNotifications::HasPending());
    ZelPtr<ServerMan> server(VunksTest::NewServerMan());
    LocalNotifications::NoteReceivedPush();
    EXPECT_FALSE(LocalNotifications::HasPending());
    // The push reaches the manager's next update; the notice reads it until the update after.
    server->OnPushNotification(ServerMan::kNotificationInvite, "Ann", "");
    LocalNotifications::NoteReceivedPush();
    EXPECT_FALSE(LocalNotifications::HasPending()) << "not before the manager's update";
    server->LogicUpdate(0);
    LocalNotifications::NoteReceivedPush();
    EXPECT_TRUE(LocalNotifications::HasPending());
    LocalNotifications::SetHubNotice(false);  // the hub opened
    server->LogicUpdate(20);
    LocalNotifications::NoteReceivedPush();
    EXPECT_FALSE(LocalNotifications::HasPending());
    char text[16];
    LocalNotifications::FormatText(1, "Some.Key", "name,Bob", text, sizeof text);
    EXPECT_STREQ(text, "Some.Key");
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
    NetGameTest::NetGame net({"Ann", "Bob"});
    ASSERT_TRUE(net.Open());
    net.Player("Bob")->m_Slot = 2;
    ASSERT_EQ(net.Net().FindPlayer(1, true), nullptr);
    EXPECT_EQ(teams.GetTeamSlot(1), 1u);  // no game logic: the team's player id, 1, is nobody's
    GameLogic logic;
    logic.EditTeamRecord(1).id = net.IdOf("Bob");
    EXPECT_EQ(teams.GetTeamSlot(1), 2u);
    EXPECT_EQ(teams.GetTeamSlot(0), 0u);
  });
}

TEST(GameHooks, TheRoundResultsKeepTheirCountersInTheGameLogicsTeamRecords) {
  VunksTest::InFreshProcess([] {
    InstallGameHooks();
    EXPECT_EQ(TurnLogic::RoundRecord(0), nullptr);  // no game logic, no records
    GameLogic logic;
    uint32_t* record = TurnLogic::RoundRecord(2);
    ASSERT_NE(record, nullptr);
    record[TurnLogic::kRoundsWon] = 3;
    record[TurnLogic::kRoundVunksLost] = 5;
    EXPECT_EQ(logic.GetTeamRecord(2).RoundsWon(), 3u);
    EXPECT_EQ(logic.GetTeamRecord(2).VunksLost(), 5u);
    EXPECT_EQ(TurnLogic::RoundRecord(4), nullptr);  // four records only
  });
}

// A hand screen's live-instance record, set while the object lives.
class TestHand : public HandScreen {
 public:
  explicit TestHand(bool select) : m_Select(select) {
    if (m_Select)
      SetSelectHand(this);
    else
      SetRandomHand(this);
  }
  ~TestHand() override {
    if (m_Select)
      SetSelectHand(nullptr);
    else
      SetRandomHand(nullptr);
  }
  void GetHand(int32_t hand[kHandSize]) const override {
    for (uint32_t i = 0; i < kHandSize; ++i) hand[i] = -1;
  }
  bool IsHandReady() const override { return false; }
  void Close() override {}

 private:
  bool m_Select;
};

// The match's view of the front end: the front-end manager's overlay flag, an overlay screen
// that holds the running game (counted in with the game flow) or the hand selection screen, a
// screen over the match's own.
TEST(GameHooks, TheMatchSeesTheFrontEndsOverlaysAndScreens) {
  VunksTest::InFreshProcess([] {
    InstallGameHooks();
    const FrontEndView& view = GetFrontEndView();
    EXPECT_FALSE(view.isOverlayBlocking());
    EXPECT_FALSE(view.screenTakesInput());
    EXPECT_FALSE(view.isScreenOpen());
    FrontendMan frontEnd;
    frontEnd.PushScreenStack(new FrontendMan::ScreenStack("InGame", CLSID_FrontendMan));
    EXPECT_FALSE(view.isScreenOpen());
    frontEnd.PushScreenStack(new FrontendMan::ScreenStack("PauseScreen", CLSID_FrontendMan));
    EXPECT_TRUE(view.isScreenOpen());
    frontEnd.SetOverlayOpen(true);
    EXPECT_TRUE(view.isOverlayBlocking());
    GameFlow flow;
    EXPECT_FALSE(view.screenTakesInput());
    flow.SetOverlayCount(1);
    EXPECT_TRUE(view.screenTakesInput());
    flow.SetOverlayCount(0);
    // The hand selection screen takes the input while it exists, the random deal does not.
    {
      TestHand random(false);
      EXPECT_FALSE(view.screenTakesInput());
      TestHand select(true);
      EXPECT_TRUE(view.screenTakesInput());
    }
    EXPECT_FALSE(view.screenTakesInput());
  });
}

// The front end's questions of a match: without one each answers "none"; then the turn
// logic's states and flags, the network game, the asynchronous match, the weapon screen and
// the game flow's transition as the game has them.
TEST(GameHooks, TheFrontEndSeesTheMatchItHandsOver) {
  VunksTest::InFreshProcess([] {
    VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                            &RegisterXSUnit, &RegisterXSClasses, &RegisterVunksVUDUnit, &RegisterDataClasses});
    InstallGameHooks();
    const UiHooks& hooks = GetUiHooks();
    uint32_t mainState = 99, subState = 99, flags = 99;
    EXPECT_FALSE(hooks.getTurnLogicState(mainState, subState, flags));
    EXPECT_FALSE(hooks.isNetworkGame());
    EXPECT_FALSE(hooks.isAsyncMatchRunning());
    EXPECT_FALSE(hooks.isWeaponsPanelOpen());
    EXPECT_FALSE(hooks.isTurnTimerShown());
    EXPECT_FALSE(hooks.isPauseScreenAlive());
    hooks.requestGameFlowTransition(1);  // no game flow: nothing
    hooks.restartGame();                  // no game: nothing
    hooks.pauseHud();                     // no HUD: nothing

    struct InState : BaseTurnLogic {
      using BaseTurnLogic::SetState;
    } turns;
    turns.SetState(3, 8);
    ASSERT_TRUE(hooks.getTurnLogicState(mainState, subState, flags));
    EXPECT_EQ(mainState, 3u);
    EXPECT_EQ(subState, 8u);
    EXPECT_EQ(flags, turns.GetFlags());
    NetworkMan net;
    EXPECT_FALSE(CommonGameData::IsNetworkGameRunning());
    net.SetFlags(true, NetworkMan::kFlagGameRunning, NetworkMan::kFlagEnd);
    EXPECT_TRUE(hooks.isNetworkGame());
    EXPECT_TRUE(CommonGameData::IsNetworkGameRunning());  // the data layer asks the service too
    TurnBasedMatchHelper matches;
    VunksTest::ScriptedAsyncGames matchesGames{matches};
    matchesGames.SetMatchRunning(true);
    EXPECT_TRUE(hooks.isAsyncMatchRunning());
    {
      WeaponsPanelScreen weapons;  // a live weapon screen, as the front end makes it
      EXPECT_TRUE(hooks.isWeaponsPanelOpen());
    }
    EXPECT_FALSE(hooks.isWeaponsPanelOpen());
    GameFlow flow;
    hooks.requestGameFlowTransition(1);
    EXPECT_EQ(flow.GetRequest(), 1u);
  });
}

// The online service manager holds the one asynchronous match, made by its class id through the
// factory the game installs; letting the manager go releases it as the engine releases what it
// made (the class's instance count goes back), and no match stays behind.
TEST(GameHooks, TheServiceManagerHoldsTheMatchMadeByClassIdAndReleasesIt) {
  VunksTest::InFreshProcess([] {
    VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                            &RegisterXSUnit, &RegisterXSClasses, &RegisterVunksVUDUnit, &RegisterDataClasses,
                            &RegisterOnlineClasses, &RegisterAsyncClasses});
    InstallGameHooks();
    ZelClass* cls = TurnBasedMatchHelper::StaticClass();
    const uint32_t before = cls->GetInstanceCount();
    {
      ZelPtr<ServerMan> server(VunksTest::NewServerMan());
      ASSERT_TRUE(server);
      IAsyncMatch* match = server->GetAsyncMatch();
      ASSERT_NE(match, nullptr);
      EXPECT_EQ(static_cast<IAsyncMatch*>(TurnBasedMatchHelper::GetInstance()), match);
      EXPECT_EQ(IAsyncMatch::GetInstance(), match);
      EXPECT_EQ(cls->GetInstanceCount(), before + 1);
      EXPECT_FALSE(IsAsyncMatchRunning()) << "made, no match is played yet";
    }
    EXPECT_EQ(TurnBasedMatchHelper::GetInstance(), nullptr);
    EXPECT_EQ(IAsyncMatch::GetInstance(), nullptr);
    EXPECT_EQ(cls->GetInstanceCount(), before);
    IAsyncMatch::SetFactory(nullptr);
  });
}

// The front end's backdrop and title screen: the backdrop's bundle in the game flow's table
// (bit 0x80000), the demo-start permission, the shutdown; nothing while there is no game flow.
TEST(GameHooks, TheBackdropAndTheTitleScreenReachTheGameFlow) {
  VunksTest::InFreshProcess([] {
    VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                            &RegisterXSUnit, &RegisterXSClasses, &RegisterVunksVUDUnit, &RegisterDataClasses});
    InstallGameHooks();
    const UiHooks& hooks = GetUiHooks();
    hooks.loadFrontEndBackdropBundle();  // no game flow: nothing
    hooks.setDemoGamesAllowed(true);
    EXPECT_FALSE(hooks.isApplicationShuttingDown());
    GameFlow flow;
    hooks.loadFrontEndBackdropBundle();
    EXPECT_EQ(flow.GetLoadedBundles() & GameFlow::kBundleFEBackground, static_cast<uint32_t>(GameFlow::kBundleFEBackground));
    EXPECT_EQ(static_cast<uint32_t>(GameFlow::kBundleFEBackground), 0x80000u);
    hooks.unloadFrontEndBackdropBundle();
    EXPECT_EQ(flow.GetLoadedBundles() & GameFlow::kBundleFEBackground, 0u);
  });
}

// The generator's view of a network fort game: the session's players taking part, from the
// last entry to the first, and their team records read as copies and stored back.
TEST(GameHooks, TheGeneratorReadsAndStoresTheNetworkPlayersTeamRecords) {
  VunksTest::InFreshProcess([] {
    // The records travel through the network stream, which needs the data classes.
    VunksTest::StartEngine({&RegisterXBaseUnit, &RegisterXBaseClasses, &RegisterXCtrUnit, &RegisterXCtrClasses,
                            &RegisterXSUnit, &RegisterXSClasses, &RegisterVunksVUDUnit, &RegisterDataClasses});
    InstallGameHooks();
    const RandomLandscape::Hooks& hooks = RandomLandscape::GetHooks();
    uint8_t ids[4] = {};
    uint16_t slots[4] = {};
    EXPECT_EQ(hooks.networkPlayers(ids, slots, 4), 0u);  // no network service
    // This machine hosts Ann; Bob's and Cid's machines take part, Dan's asks to join and waits.
    NetGameTest::NetGame net({"Ann", "Bob", "Cid"});
    ASSERT_TRUE(net.Open());
    net.acceptJoiners = false;
    net.AddMachine("Dan");
    ASSERT_TRUE(net.RunUntil([&] { return net.Player("Dan") != nullptr; }));
    EXPECT_FALSE(net.Player("Dan")->IsFlagSet(tNetPlayer::kFlagInMatch));
    ZelPtr<TeamData> sent(
        static_cast<TeamData*>(static_cast<IXSerializable*>(ZelFactory<TeamData>(TeamData::StaticClass()))));
    sent->SetFort(XString("Fort02"));
    ASSERT_TRUE(NetGameTest::GiveRanks(*sent));
    // Bob's machine publishes his team record through his mirror.
    uint32_t length = 0;
    const uint8_t* record = net.Net().GetContainerStream().Write(sent.Get(), length);
    ASSERT_TRUE(record && length > 0);
    const std::vector<uint8_t> bytes(record, record + length);
    ASSERT_TRUE(net.Other(1).Publish(bytes.data(), static_cast<uint16_t>(bytes.size())));
    const uint16_t bob = net.Player("Bob")->m_PlayerNumber, cid = net.Player("Cid")->m_PlayerNumber,
                   ann = net.Player("Ann")->m_PlayerNumber;
    ASSERT_TRUE(net.RunUntil([&] { return net.Net().ReadPlayerContainer(bob) != nullptr; }));
    // From the last player to the first, those who take part.
    ASSERT_EQ(hooks.networkPlayers(ids, slots, 4), 3u);
    EXPECT_EQ(ids[0], net.IdOf("Cid"));
    EXPECT_EQ(slots[0], cid);
    EXPECT_EQ(ids[1], net.IdOf("Bob"));
    EXPECT_EQ(slots[1], bob);
    EXPECT_EQ(ids[2], net.IdOf("Ann"));
    EXPECT_EQ(slots[2], ann);
    EXPECT_EQ(hooks.networkPlayers(ids, slots, 1), 1u);
    EXPECT_FALSE(hooks.getPlayerTeam(cid));  // Cid sent no team
    ZelPtr<TeamData> copy = hooks.getPlayerTeam(bob);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetFort(), XString("Fort02"));
    // Stored back: this machine's own player's record goes out through its mirror to the
    // others; another machine's player's record is that machine's to publish.
    copy->SetAlliedGroup(2);
    hooks.storePlayerTeam(ann, copy.Get());
    hooks.storePlayerTeam(bob, copy.Get());
    const auto seenAtBob = [&](const char* name) -> ZelPtr<TeamData> {
      const tNetPlayer* p = net.Other(1).set.FindByName(name);
      const uint8_t* data = nullptr;
      uint16_t size = 0;
      if (!p || !p->GetData(data, size) || !data) return ZelPtr<TeamData>();
      return net.Net().GetContainerStream().ReadTeamData(data, size);
    };
    ASSERT_TRUE(net.RunUntil([&] { return seenAtBob("Ann") != nullptr; }));
    EXPECT_EQ(seenAtBob("Ann")->GetAlliedGroup(), 2u);
    ZelPtr<TeamData> bobs = net.Net().ReadPlayerContainer(bob);
    ASSERT_TRUE(bobs);
    EXPECT_NE(bobs->GetAlliedGroup(), 2u);
  });
}

}  // namespace
