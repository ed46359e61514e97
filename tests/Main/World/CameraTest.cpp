// The camera in the headless match with an engine camera whose view is 1.5 by 1 at unit
// distance: the zoom table, the hold of a manual pan, the range at a distance, the widest view
// for a parachute drop, the zoom toggle, what frames the view for a human's and a computer's
// turn, panning in an asynchronous match, and the snapshot block.
#include <gtest/gtest.h>

#include <vector>

#include "MatchFixture.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/WeaponSchemeData.h"
#include "VunksVUD/Framework/FrontEndView.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/TurnLogic/PlayerMan.h"
#include "VunksVUD/World/CrateMan.h"
#include "VunksiPhoneZIZ/Classes/PlatformTouchList.h"
#include "XS/XCamera.h"
#include "Support/ScriptedAsyncGames.h"

namespace {

using MatchTest::MatchWorld;

class CameraTest : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    players = ZelPtr<PlayerMan>(
        static_cast<PlayerMan*>(static_cast<IXSerializable*>(ZelCreateInstance(CLSID_PlayerMan))));
    ASSERT_TRUE(players);
    players->Initialize();
    engine = ZelPtr<XCamera>(static_cast<XCamera*>(static_cast<IXTypedObject*>(ZelCreateInstance(CLSID_XCamera))));
    ASSERT_TRUE(engine);
    const XCameraFrustum frustum = {-0.75f, 0.75f, -0.5f, 0.5f, 20.0f, 21000.0f, false};
    engine->SetFrustum(&frustum);
    M().cameras->SetCamera(engine.Get());
    C().SetMode(Camera::kModeFollow);
  }
  void TearDown() override {
    if (players) TaskMan::GetInstance()->KillChildren(players.Get());
    players.Reset();
    MatchWorld::TearDown();
  }
  Camera& C() { return *M().cameras->GetCamera(); }
  // The pad of the local player on pad 0, with these buttons and stick.
  void Pad(uint32_t buttons, int8_t sx = 0, int8_t sy = 0) {
    RawPadRecord sample;
    sample.buttons = buttons;
    sample.analogue[0] = static_cast<uint8_t>(sx);
    sample.analogue[1] = static_cast<uint8_t>(sy);
    sample.inputKind = PadSource::kInputLocal;
    players->InputPad(0, sample);
  }
  void Input() {
    players->AdvanceFrame();
    C().InputUpdate(M().Now(), 0, 0xFFFFFFFFu);
  }

  ZelPtr<PlayerMan> players;
  ZelPtr<XCamera> engine;
};

TEST_F(CameraTest, TheZoomTableAndTheGameLogicsZoomLevel) {
  EXPECT_EQ(C().GetZoomLevel(), 0u);
  EXPECT_EQ(C().GetZoomDistance(), 160.0f);
  for (const auto& [level, distance] : {std::pair{0u, 160.0f}, std::pair{1u, 250.0f}, std::pair{2u, 340.0f}}) {
    C().SetZoomLevel(level);
    EXPECT_EQ(C().GetZoomDistance(), distance) << level;
  }
  C().SetZoomLevel(7);
  EXPECT_EQ(C().GetZoomLevel(), 2u);
  // The game logic hands the engine camera over: it stands at the target looking down -z.
  const XVector3* p = engine->GetPosition();
  EXPECT_EQ(p->x, C().GetTarget().x);
  EXPECT_EQ(engine->GetTarget()->z, p->z - 1.0f);
}

TEST_F(CameraTest, TheRangeOfATwoThousandUnitLevelAtDistance340Is845) {
  M().Land().SetScale(2000.0f / 2048.0f);
  ASSERT_TRUE(M().landMan->GetLand().Create(2048, 256, true));
  ASSERT_FLOAT_EQ(M().Land().GetWorldWidth(), 2000.0f);
  C().ResetToLevel();
  EXPECT_EQ(C().GetLevelHalf().x, 1100.0f);
  C().SetZoomLevel(2);
  M().Tick();
  EXPECT_FLOAT_EQ(C().GetCurrentDistance(), 340.0f);
  EXPECT_FLOAT_EQ(C().GetRangeHalfWidth(), 845.0f);
}

TEST_F(CameraTest, APanHoldsTheViewFor5000MsAndNoLonger) {
  C().TrackMainTarget(true);
  C().SetTargetPosition(XVector3{20.0f, M().ground, 0.0f}, false);
  struct Case {
    int64_t age;
    bool follows;
  };
  for (const Case c : {Case{5000, false}, Case{5001, true}}) {
    C().SetTargetPos(XVector3{5.0f, 5.0f, 160.0f});
    C().SetLastManualMove(static_cast<int64_t>(M().Now()) + 20 - c.age);  // the tick runs at now + 20
    M().Tick();
    // Following frames the main target; a held view keeps its own target.
    EXPECT_EQ(C().GetTarget().x != 5.0f, c.follows) << c.age;
  }
  C().ResumeAutoFollow();
  EXPECT_EQ(C().GetLastManualMove(), -5000);
}

TEST_F(CameraTest, AParachuteDropZoomsOutUntilTheChuteHasClosedAndNoCrateFalls) {
  CrateMan* crates = static_cast<CrateMan*>(TaskMan::CreateChildTask(M().root.Get(), CLSID_CrateMan, "CrateMan", "Test"));
  for (int32_t w = 0; w < 48; ++w)
    DataElement<WeaponSchemeData>(M().scheme->m_WeaponData, static_cast<uint32_t>(w))->SetChanceInCrateWeight(1.0f);
  C().SetZoomLevel(0);
  M().Tick();
  EXPECT_LT(C().GetCurrentDistance(), 200.0f);
  ASSERT_TRUE(crates->AddNewCrate(CrateMan::kWeapon, 1, true, 30.0f, M().ground, M().ground + 150.0f));
  M().Tick();
  EXPECT_FLOAT_EQ(C().GetCurrentDistance(), std::min(340.0f, 2.0f * C().GetLevelHalf().y / 1.0f));
  uint32_t ticks = 0;
  while ((crates->GetDropState() != 0 || crates->IsAnyCrateFalling()) && ticks++ < 3000) M().Tick();
  ASSERT_LT(ticks, 3000u);
  M().Tick();
  EXPECT_FLOAT_EQ(C().GetCurrentDistance(), std::min(160.0f, 2.0f * C().GetLevelHalf().y / 1.0f));
}

TEST_F(CameraTest, ThreePressesOfTheZoomToggleComeBackToTheFirstLevel) {
  M().logic.maskInput = false;  // the toggle is button bit 23
  for (uint32_t press = 1; press <= 3; ++press) {
    C().GraphicUpdate(0);  // a frame was drawn
    Pad(Camera::kPadZoomToggle);
    Input();
    Pad(0);
    Input();
    EXPECT_EQ(C().GetZoomLevel(), press % 3) << press;
  }
  // Without a frame drawn since the last toggle nothing changes.
  Pad(Camera::kPadZoomToggle);
  Input();
  Pad(0);
  Input();
  EXPECT_EQ(C().GetZoomLevel(), 0u);
}

TEST_F(CameraTest, AHumansTurnFramesOnlyTheCreatureAComputersAlsoWhatMoves) {
  // A body with an activity far to the right of the tracked creature.
  C().TrackMainTarget(true);
  C().SetTargetPosition(M().soldier->GetPosition(), false);
  ActivityMan& activities = *M().activities;
  const int32_t id = activities.AddActivity("Rolling", ActivityMan::kTypeOwned, &M().heavy->GetEntityIdRecord());
  struct Case {
    bool cpu;
    float expectedX;
  };
  const float soldierX = M().soldier->GetPosition().x, heavyX = M().heavy->GetPosition().x;
  for (const Case c : {Case{false, soldierX}, Case{true, (soldierX + heavyX) / 2.0f}}) {
    M().teams.EditTeam(0).computer = c.cpu ? 1 : 0;
    C().ResumeAutoFollow();
    M().Tick();
    // The target's x is the box's centre, within the range of the view.
    const float lo = C().GetLevelCentre().x - C().GetRangeHalfWidth(), hi = C().GetLevelCentre().x + C().GetRangeHalfWidth();
    EXPECT_FLOAT_EQ(C().GetTarget().x, std::min(hi, std::max(lo, c.expectedX))) << c.cpu;
  }
  activities.RemoveActivity(id);
}

TEST_F(CameraTest, InAnAsynchronousMatchTheStickPansOnlyOnTheLocalTeamsTurn) {
  ASSERT_TRUE(M().landMan->GetLand().Create(2560, 1280, true));  // a level wider than the view
  C().ResetToLevel();
  M().Tick();
  ASSERT_GT(C().GetRangeHalfWidth(), 10.0f);
  TurnBasedMatchHelper async;
  VunksTest::ScriptedAsyncGames asyncGames{async};
  asyncGames.SetMatchRunning(true);
  asyncGames.SetLocalTeams(0x1);
  struct Case {
    const Vunk* inPlay;  // the heavy of team 1, the soldier of team 0
    bool pans;
  };
  for (const Case c : {Case{M().heavy, false}, Case{M().soldier, true}}) {
    M().vunks->SetCurrentVunk(M().vunks->FindVunkIndex(c.inPlay));
    ASSERT_EQ(async.IsLocalTeamTurn(), c.pans);
    Pad(0, 64, 0);
    Input();
    EXPECT_EQ(C().WasMovedByInput(), c.pans) << c.inPlay->GetTeam();
    EXPECT_EQ(C().GetPanOffset().x != 0.0f, c.pans) << c.inPlay->GetTeam();
  }
  EXPECT_FLOAT_EQ(C().GetPanOffset().x, 2.0f);  // 64 / 32
  EXPECT_EQ(C().GetLastManualMove(), static_cast<int64_t>(M().Now()));
  // Outside an asynchronous match the stick pans whoever is in play, also when the match object
  // would answer for another game (a start-game reply of another game, the heavy in play).
  asyncGames.SetMatchRunning(false);
  asyncGames.SetTurnOwner(0);
  VunksTest::ScriptStartGame(VunksTest::ScriptedAsyncGames::kMatchId + 1);
  EditChannelStatusWords().startGame = kChannelDone;
  M().vunks->SetCurrentVunk(M().vunks->FindVunkIndex(M().heavy));
  ASSERT_FALSE(async.IsLocalTeamTurn());
  Pad(0, 64, 0);
  Input();
  EXPECT_TRUE(C().WasMovedByInput());
}

// The front end's answers, as the test sets them.
bool g_OverlayBlocking = false, g_ScreenTakesInput = false, g_ScreenOpen = false;
bool OverlayBlocking() { return g_OverlayBlocking; }
bool ScreenTakesInput() { return g_ScreenTakesInput; }
bool ScreenOpen() { return g_ScreenOpen; }

// What the front end holds back: an overlay blocks the stick except in the hand-over and card
// states, a screen that takes the input takes it all, and a touch on an on-screen button
// neither pans nor toggles the zoom; with a screen open the toggle's release keeps the level.
TEST_F(CameraTest, TheFrontEndAndTheOnScreenButtonsHoldTheStickAndTheZoomToggleBack) {
  ASSERT_TRUE(M().landMan->GetLand().Create(2560, 1280, true));  // a level wider than the view
  C().ResetToLevel();
  M().Tick();
  ASSERT_GT(C().GetRangeHalfWidth(), 10.0f);
  M().logic.maskInput = false;  // the zoom toggle is button bit 23
  SetFrontEndView({&OverlayBlocking, &ScreenTakesInput, &ScreenOpen});
  RawInputTranslator input;
  struct Case {
    bool overlay, takes, touch;
    uint32_t state;
    bool pans;
  };
  const Case cases[] = {
      {false, false, false, BaseTurnLogic::kStateInTurn, true},
      {true, false, false, BaseTurnLogic::kStateInTurn, false},
      {true, false, false, BaseTurnLogic::kStateHotSeat, true},
      {true, false, false, BaseTurnLogic::kStatePostTurnCards, true},
      {false, true, false, BaseTurnLogic::kStateHotSeat, false},
      {false, false, true, BaseTurnLogic::kStateInTurn, false},
  };
  for (const Case& c : cases) {
    g_OverlayBlocking = c.overlay;
    g_ScreenTakesInput = c.takes;
    PlatformTouchList::s_TouchOnButton = c.touch ? 1 : 0;
    M().logic.SetMainState(c.state);
    C().StopPanning();
    Pad(0, 64, 0);
    Input();
    EXPECT_EQ(C().WasMovedByInput(), c.pans) << c.overlay << c.takes << c.touch << " state " << c.state;
    EXPECT_EQ(C().GetPanOffset().x != 0.0f, c.pans) << c.overlay << c.takes << c.touch << " state " << c.state;
    // The zoom toggle under the same answers: it cycles only where the stick pans.
    const uint32_t level = C().GetZoomLevel();
    C().GraphicUpdate(0);
    Pad(Camera::kPadZoomToggle);
    Input();
    Pad(0);
    Input();
    EXPECT_EQ(C().GetZoomLevel() != level, c.pans) << c.overlay << c.takes << c.touch << " state " << c.state;
  }
  g_OverlayBlocking = g_ScreenTakesInput = false;
  PlatformTouchList::s_TouchOnButton = 0;
  // With a screen open the toggle's release is spent without a change of level.
  g_ScreenOpen = true;
  const uint32_t level = C().GetZoomLevel();
  C().GraphicUpdate(0);
  Pad(Camera::kPadZoomToggle);
  Input();
  Pad(0);
  Input();
  EXPECT_EQ(C().GetZoomLevel(), level);
  g_ScreenOpen = false;
  Pad(Camera::kPadZoomToggle);
  Input();
  Pad(0);
  Input();
  EXPECT_EQ(C().GetZoomLevel(), level) << "no frame was drawn since the spent release";
  SetFrontEndView({});
}

// A touch on an on-screen button drives the manual zoom even without the zoom button.
TEST_F(CameraTest, ATouchOnAnOnScreenButtonHoldsTheManualZoom) {
  RawInputTranslator input;
  C().SetZoomLevel(1);
  M().Tick();
  EXPECT_FALSE(C().IsManualZoomActive());
  PlatformTouchList::s_TouchOnButton = 1;
  M().Tick();
  EXPECT_TRUE(C().IsManualZoomActive());
  EXPECT_FLOAT_EQ(C().GetZoomDistance(), 250.0f);
  PlatformTouchList::s_TouchOnButton = 0;
  M().Tick();
  EXPECT_FALSE(C().IsManualZoomActive());
}

// A stick pan the level's horizontal limit stops has the touch recogniser measure the finger
// pair's movement again from where the fingers are; a pan within the limits does not.
TEST_F(CameraTest, APanStoppedAtTheLevelsEdgeReAnchorsTheFingerPair) {
  ASSERT_TRUE(M().landMan->GetLand().Create(2560, 1280, true));
  C().ResetToLevel();
  M().Tick();
  RawInputTranslator input;
  PlatformTouchList::Clear();
  uint8_t buttons[PlatformTouchList::kButtons] = {};
  float axes[PlatformTouchList::kAxes] = {};
  PlatformTouchList::TouchBegan(1, 100, 100);
  PlatformTouchList::TouchBegan(2, 200, 100);
  PlatformTouchList::Recognise(buttons, axes);
  PlatformTouchList::TouchMoved(1, 100, 110);
  PlatformTouchList::TouchMoved(2, 200, 110);
  PlatformTouchList::Recognise(buttons, axes);
  ASSERT_FLOAT_EQ(axes[15], 10.0f);
  C().StopPanning();
  Pad(0, 64, 0);
  Input();
  PlatformTouchList::Recognise(buttons, axes);
  EXPECT_FLOAT_EQ(axes[15], 10.0f) << "a pan within the limits";
  float last = C().GetPanOffset().x;
  for (int i = 0; i < 10000; ++i) {
    Pad(0, 64, 0);
    Input();
    if (C().GetPanOffset().x == last) break;
    last = C().GetPanOffset().x;
  }
  PlatformTouchList::Recognise(buttons, axes);
  EXPECT_FLOAT_EQ(axes[15], 0.0f) << "stopped at the edge";
  PlatformTouchList::Clear();
}

TEST_F(CameraTest, TheSnapshotBlockIs105BytesAndAZoomLevelAbove2IsRefused) {
  C().SetZoomLevel(1);
  M().Tick();
  const std::vector<uint8_t> block = WorldTest::Snapshot(C());
  ASSERT_EQ(block.size(), 105u);
  EXPECT_EQ(block[56], 1);   // zoom level
  EXPECT_EQ(block[60], 1);   // mode
  EXPECT_EQ(block[84], 0);   // manual zoom off
  std::vector<uint8_t> bad = block;
  bad[56] = 3;
  EXPECT_EQ(C().RestoreFrom(bad.data()), 0u);
  EXPECT_EQ(WorldTest::Snapshot(C()), block);
  M().Tick();
  EXPECT_EQ(C().RestoreFrom(block.data()), 105u);
  EXPECT_EQ(WorldTest::Snapshot(C()), block);
}

}  // namespace
