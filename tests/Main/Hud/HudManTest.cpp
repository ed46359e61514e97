// The match HUD in the headless match (turn logic, Vunks, weapon manager, HUD): the element
// mask and what each element does, the weapon-panel mode, the loss of control, the snapshot,
// the Zozodo Vavozu gauge, the commentary rules, the floating texts and the interface the
// input translator reaches it through.
#include "VunksVUD/Hud/HudMan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "MatchFixture.h"
#include "Support/HudLines.h"
#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Framework/HudInputView.h"
#include "VunksVUD/Framework/RawInputTranslator.h"
#include "VunksVUD/Hud/CardHudMan.h"
#include "VunksVUD/Hud/HudTransMan.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/Hud/WeaponsPanelScreen.h"
#include "Main/Network/NetGameFixture.h"
#include "VunksVUD/Network/tNetPlayer.h"
#include "VunksVUD/Vunks/FloatingText.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksiPhoneZIZ/Classes/OSXMouse.h"
#include "XInput/DisplayMetrics.h"
#include "Xrm/XMeshDescriptor.h"
#include "Xrm/XMeshInstance.h"
#include "Xrm/XTextInstance.h"
#include "XSAnim/XAnimInstance.h"
#include "XrmFixture.h"
#include "XrmMeshContent.h"
#include "Support/ScriptedAsyncGames.h"

namespace {

using MatchTest::DrawTrace;
using MatchTest::MatchWorld;

uint32_t Bit(uint32_t e) { return 1u << e; }

// The gauge's mesh with its three clips (added once).
void AddGaugeMesh() {
  if (XrmTest::Grm()->FindDescriptor("HudGoldenDonkey")) return;
  ZelPtr<XMeshDescriptor> d = XrmTest::MakeDescriptor<XMeshDescriptor>("HudGoldenDonkey");
  XrmTest::SetMeshContent(d.Get(), {{XString("CountDown"), 2.0f}, {XString("Pulse"), 0.3f}, {XString("BlueGold"), 1.5f}});
  XBaseResourceDescriptor* all[] = {d.Get()};
  XrmTest::LoadDescriptors("HudGauge", std::vector<XBaseResourceDescriptor*>(all, all + 1));
}

class HudManTest : public MatchWorld {
 protected:
  void SetUp() override {
    MatchWorld::SetUp();
    input = std::make_unique<RawInputTranslator>();
    input->SetUpLayout();
    WeaponsPanelScreen::Close();
    OSXMouse::GetInstance()->HideCursor();
  }
  void TearDown() override {
    WeaponsPanelScreen::Close();
    input.reset();
    MatchWorld::TearDown();
  }
  HudMan& Hud() { return M().hud; }
  bool ZoneOn(uint32_t id) {
    const RawInputTranslator::TouchZone* zone = input->FindZone(id);
    return zone && zone->enabled != 0;
  }
  void SetZone(uint32_t id, bool on) { input->SetZoneEnabled(id, on); }
  std::unique_ptr<RawInputTranslator> input;
};

// ---- Element mask -------------------------------------------------------------------------------

TEST_F(HudManTest, OnTheOpponentsTurnOfAnAsynchronousMatchOnlyTheFlagsAndTheTimerAreShown) {
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
  helperGames.SetMatchRunning(true);
  helperGames.SetLocalTeamTurn(false);
  Q7_HotSeatManager hotSeat;
  for (uint32_t e = 0; e < HudMan::kNumElements; ++e) {
    const bool allowed = e == 1 || e == 2 || (e >= 8 && e <= 11);
    Hud().ShowElement(e);
    EXPECT_EQ(Hud().IsElementShown(e), allowed) << e;
  }
  EXPECT_EQ(WeaponsPanelScreen::GetInstance(), nullptr);  // element 0 refused: no panel
  // 3 and 4 refused: no band and no hand-over on the opponent's turn.
  EXPECT_FALSE(hotSeat.IsHandOverActive());
  EXPECT_FALSE(hotSeat.IsSlideInRequested());
  // On the local turn the same calls go through.
  helperGames.SetLocalTeamTurn(true);
  Hud().ShowElement(12);
  EXPECT_TRUE(Hud().IsElementShown(12));
}

TEST_F(HudManTest, AShownElementReturnsAtOnceButTheDropItemButtonIsReevaluated) {
  Vunk* v = M().soldier;
  ASSERT_EQ(M().vunks->GetCurrentVunk(), v);
  v->SetState(Vunk::kStateJetPack);
  Hud().ShowElement(16);
  EXPECT_TRUE(Hud().IsElementShown(16));
  EXPECT_TRUE(ZoneOn(3));
  v->SetState(Vunk::kStateIdle);
  Hud().ShowElement(16);  // re-evaluated: no utility in use any more
  EXPECT_TRUE(Hud().IsElementShown(16));
  EXPECT_FALSE(ZoneOn(3));
  // Any other element shown twice does nothing the second time.
  Hud().ShowElement(4);
  Hud().HideElement(3);  // bit 4 goes with bit 3
  Q7_HotSeatManager hotSeat;
  Hud().ShowElement(4);
  EXPECT_TRUE(hotSeat.IsHandOverActive());
  EXPECT_TRUE(hotSeat.IsSlideInRequested());
  hotSeat.RequestSlideOut();
  Hud().ShowElement(4);  // no second hand-over: the band is not asked in again
  EXPECT_FALSE(hotSeat.IsSlideInRequested());
  EXPECT_TRUE(Hud().IsElementShown(3));
}

TEST_F(HudManTest, WhileHiddenOnlyBitsAreRecordedAndShowAllDisplaysZeroToSevenOnly) {
  Q7_HotSeatManager hotSeat;
  Hud().HideAll();
  ASSERT_TRUE(Hud().IsHidden());
  for (uint32_t e : {0u, 3u, 12u, 22u}) Hud().ShowElement(e);
  EXPECT_EQ(Hud().GetElementMask(), Bit(0) | Bit(3) | Bit(12) | Bit(22));
  EXPECT_EQ(WeaponsPanelScreen::GetInstance(), nullptr);
  EXPECT_FALSE(hotSeat.IsSlideInRequested());
  Hud().ShowAll();
  EXPECT_FALSE(Hud().IsHidden());
  // 0 first: with the panel up the band is not asked to slide in; 8-28 are left to their callers.
  EXPECT_TRUE(Hud().IsElementShown(0));
  EXPECT_TRUE(Hud().IsWeaponPanelOpen());
  EXPECT_FALSE(hotSeat.IsSlideInRequested());
  EXPECT_EQ(Hud().GetElementMask(), Bit(0) | Bit(3));
  // Above 28 nothing.
  const uint32_t mask = Hud().GetElementMask();
  Hud().HideElement(29);
  Hud().HideElement(1000);
  EXPECT_EQ(Hud().GetElementMask(), mask);
}

TEST_F(HudManTest, PausingTakesTheButtonsGaugeAndMovementControlsDown) {
  const uint32_t everything = Bit(HudMan::kNumElements) - 1;
  for (uint32_t e = 1; e < HudMan::kNumElements; ++e) Hud().ShowElement(e);
  for (uint32_t id : {2u, 3u, 4u, 7u, 8u, 15u, 22u}) SetZone(id, true);
  const uint32_t before = Hud().GetElementMask();
  Hud().SetPaused(false);
  EXPECT_EQ(Hud().GetElementMask(), before);
  Hud().SetPaused(true);
  uint32_t down = 0;
  for (uint32_t e : {13u, 12u, 16u, 14u, 15u, 17u, 18u, 21u, 25u, 26u, 27u, 28u, 22u, 23u, 24u}) down |= Bit(e);
  EXPECT_EQ(Hud().GetElementMask(), before & (everything & ~down));
  for (uint32_t id : {2u, 3u, 4u, 7u, 8u, 15u, 22u}) EXPECT_FALSE(ZoneOn(id)) << id;
  EXPECT_TRUE(Hud().IsElementShown(19) && Hud().IsElementShown(20) && Hud().IsElementShown(6));
}

TEST_F(HudManTest, TheCrosshairRequestSurvivesAHideOutsideTheAimRangeAndReturnsWithThePanel) {
  struct Case {
    float aim;
    bool back;  // element 6 shown again when the panel closes
  } cases[] = {{120.0f, true}, {-100.0f, true}, {30.0f, false}, {-94.0f, false}};
  for (const Case& c : cases) {
    HudMan hud;
    hud.ShowElement(6);
    M().soldier->SetAim(c.aim);
    hud.HideElement(6);
    EXPECT_FALSE(hud.IsElementShown(6)) << c.aim;
    hud.ShowElement(0);  // takes the weapons button down
    EXPECT_FALSE(hud.IsElementShown(12)) << c.aim;
    hud.HideElement(0);
    EXPECT_EQ(hud.IsElementShown(6), c.back) << c.aim;
    EXPECT_TRUE(hud.IsElementShown(12)) << c.aim;  // the weapons button last
  }
}

TEST_F(HudManTest, WhileThePanelIsOpenTheCrosshairIsRefusedAndTheFireButtonGoes) {
  Hud().ShowElement(13);
  SetZone(4, true);
  Hud().ShowElement(17);
  Hud().ShowElement(0);
  EXPECT_TRUE(Hud().IsWeaponPanelOpen());
  EXPECT_FALSE(Hud().IsElementShown(13));
  EXPECT_FALSE(ZoneOn(4));
  EXPECT_TRUE(Hud().IsElementShown(17));  // the girder button's bit stays
  Hud().ShowElement(6);
  EXPECT_FALSE(Hud().IsElementShown(6));
  Hud().HideElement(0);
  EXPECT_FALSE(Hud().IsWeaponPanelOpen());
  EXPECT_TRUE(Hud().IsElementShown(6));  // requested meanwhile: shown once the panel closes
  EXPECT_TRUE(Hud().IsElementShown(12) && Hud().IsElementShown(21));
}

// ---- Weapon-panel mode ----------------------------------------------------------------------------

TEST_F(HudManTest, WeaponPanelModeOpensThePanelAndTakesTheMoveControlsAndCardsAway) {
  CardHudMan cards;
  cards.SetVisible(true);
  Q7_HotSeatManager hotSeat;
  for (uint32_t e : {1u, 3u, 22u, 23u, 24u}) Hud().ShowElement(e);
  for (uint32_t id : {7u, 8u, 22u}) SetZone(id, true);
  Hud().EnterWeaponPanelMode();
  EXPECT_TRUE(Hud().IsElementShown(0));
  EXPECT_TRUE(Hud().IsWeaponPanelOpen());
  for (uint32_t e : {1u, 3u, 22u, 23u, 24u}) EXPECT_FALSE(Hud().IsElementShown(e)) << e;
  for (uint32_t id : {7u, 8u, 22u}) EXPECT_FALSE(ZoneOn(id)) << id;
  EXPECT_TRUE(OSXMouse::GetInstance()->IsCursorVisible());
  EXPECT_FALSE(cards.IsVisible());
  EXPECT_TRUE(hotSeat.IsSlideOutRequested());  // bit 3 cleared while the panel opened

  Hud().LeaveWeaponPanelMode();
  EXPECT_FALSE(Hud().IsElementShown(0));
  EXPECT_EQ(WeaponsPanelScreen::GetInstance(), nullptr);
  EXPECT_FALSE(Hud().IsWeaponPanelOpen());
  for (uint32_t e : {1u, 22u, 23u, 24u}) EXPECT_TRUE(Hud().IsElementShown(e)) << e;
  EXPECT_FALSE(OSXMouse::GetInstance()->IsCursorVisible());
  EXPECT_TRUE(cards.IsVisible());
}

TEST_F(HudManTest, ThePanelsChoiceIsTakenOnce) {
  EXPECT_EQ(Hud().TakeWeaponPanelChoice(), -1);  // no panel open
  Hud().EnterWeaponPanelMode();
  // The screen as it stands before it is shown (this match has no front end to show it).
  WeaponsPanelScreen screen;
  ASSERT_EQ(WeaponsPanelScreen::GetInstance(), &screen);
  EXPECT_EQ(Hud().TakeWeaponPanelChoice(), -1);
  screen.Cancel();
  EXPECT_EQ(Hud().TakeWeaponPanelChoice(), 48);
  EXPECT_EQ(Hud().TakeWeaponPanelChoice(), -1);
  // The translator reaches the same HUD through the framework's interface while the HUD lives.
  EXPECT_EQ(IHudInputView::Get(), static_cast<IHudInputView*>(&Hud()));
  screen.Cancel();
  EXPECT_EQ(IHudInputView::Get()->TakeWeaponPanelChoice(), 48);
  EXPECT_TRUE(IHudInputView::Get()->IsWeaponPanelOpen());
  {
    HudMan second;
    EXPECT_EQ(IHudInputView::Get(), static_cast<IHudInputView*>(&second));
  }
  EXPECT_EQ(IHudInputView::Get(), nullptr);
}

// ---- Control --------------------------------------------------------------------------------------

// The player of this machine in a network game plays at it (its flag 2): the HUD gives it the
// crosshair and the action group as outside a network game.
TEST_F(HudManTest, ANetworkGamesLocalPlayerIsInControlOfTheCrosshairAndTheActionGroup) {
  NetGameTest::NetGame net({"Ann", "Bob"});
  ASSERT_TRUE(net.Open());
  ASSERT_NE(net.Net().GetLocalPlayer(), nullptr);
  EXPECT_TRUE(net.Net().GetLocalPlayer()->IsFlagSet(tNetPlayer::kFlagLocal));
  for (uint32_t e : {13u, 12u, 20u, 19u, 14u, 16u, 17u, 18u, 15u, 21u, 22u}) Hud().ShowElement(e);
  Hud().LogicUpdate(M().Now());
  for (uint32_t e : {13u, 12u, 21u, 22u}) EXPECT_TRUE(Hud().IsElementShown(e)) << e;
}

// In an asynchronous match the opponent's turn takes the action group and the crosshair away
// only once the turn is live: in the opening placement each side places its own team.
TEST_F(HudManTest, TheOpponentsTurnTakesTheControlsAwayOnlyOnceThePlacementIsOver) {
  TurnBasedMatchHelper helper;
  VunksTest::ScriptedAsyncGames helperGames{helper};
  M().logic.SetMainState(BaseTurnLogic::kStateInTurn);
  for (uint32_t e : {1u, 12u, 13u}) Hud().ShowElement(e);
  helperGames.SetMatchRunning(true);
  helperGames.SetLocalTeamTurn(false);
  for (uint32_t turnsPlayed : {0u, 2u}) {
    helper.GetReceivedRecord().turnsPlayed = turnsPlayed;
    Hud().LogicUpdate(M().Now());
    const bool live = turnsPlayed > 1;
    EXPECT_EQ(helper.IsTurnLive(), live);
    for (uint32_t e : {1u, 12u, 13u}) EXPECT_EQ(Hud().IsElementShown(e), !live) << turnsPlayed << " " << e;
  }
}

TEST_F(HudManTest, InTheHotSeatTheMovementControlsAndTheActionGroupGo) {
  for (uint32_t e : {12u, 13u, 22u, 23u, 24u}) Hud().ShowElement(e);
  M().logic.SetMainState(BaseTurnLogic::kStateInTurn);
  Hud().LogicUpdate(M().Now());
  for (uint32_t e : {12u, 13u, 22u, 23u, 24u}) EXPECT_TRUE(Hud().IsElementShown(e)) << e;
  M().logic.SetMainState(BaseTurnLogic::kStateHotSeat);
  Hud().LogicUpdate(M().Now());
  for (uint32_t e : {12u, 13u, 22u, 23u, 24u}) EXPECT_FALSE(Hud().IsElementShown(e)) << e;
}

TEST_F(HudManTest, AfterSetUpTheMaskIsEmptyAndTheHudHiddenUntilTheHotSeatShowsIt) {
  HudMan hud;
  hud.Initialize();
  EXPECT_EQ(hud.GetElementMask(), 0u);
  EXPECT_EQ(hud.GetLabelMask(), 0u);
  EXPECT_EQ(hud.GetDamageMask(), 0u);
  EXPECT_TRUE(hud.IsHidden());
  // The turn logic's hot-seat entry.
  for (uint32_t e : {2u, 7u, 1u, 5u}) hud.ShowElement(e);
  EXPECT_TRUE(hud.IsHidden());
  hud.ShowAll();
  EXPECT_EQ(hud.GetElementMask(), Bit(1) | Bit(2) | Bit(5) | Bit(7));
  EXPECT_FALSE(hud.IsHidden());
}

// ---- Snapshot ---------------------------------------------------------------------------------------

std::vector<uint8_t> Save(HudMan& hud) {
  std::vector<uint8_t> bytes(hud.GetDataSize() + 8, 0xEE);
  EXPECT_EQ(hud.SnapshotTo(bytes.data()), 81u);
  bytes.resize(81);
  return bytes;
}

TEST_F(HudManTest, TheSnapshotIsEightyOneBytesAndARestoreRebuildsZeroToSevenAndTheLabels) {
  EXPECT_EQ(Hud().GetDataSize(), 81u);
  for (uint32_t e : {1u, 3u, 5u, 12u, 22u}) Hud().ShowElement(e);
  Hud().ShowVunkElement(HudMan::kVunkLabel, 1);
  Hud().ShowVunkElement(HudMan::kVunkDamage, 0);
  // Indexes outside the match's 16 Vunks (a Vunk not found is -1) change nothing.
  for (const int32_t outside : {-1, 16, 40}) {
    Hud().ShowVunkElement(HudMan::kVunkLabel, outside);
    Hud().ShowVunkElement(HudMan::kVunkDamage, outside);
    Hud().HideVunkElement(HudMan::kVunkLabel, outside);
    Hud().ShowVunkDamage(outside, 10);
    Hud().RefreshVunkLabel(outside);
  }
  Hud().LogicUpdate(4321);
  const std::vector<uint8_t> saved = Save(Hud());
  // Element, label and damage masks, the last update time, then the 16 activity ids.
  const auto word = [&saved](size_t at) {
    return static_cast<uint32_t>(saved[at]) | static_cast<uint32_t>(saved[at + 1]) << 8 |
           static_cast<uint32_t>(saved[at + 2]) << 16 | static_cast<uint32_t>(saved[at + 3]) << 24;
  };
  EXPECT_EQ(word(0), Bit(1) | Bit(3) | Bit(5) | Bit(12) | Bit(22));
  EXPECT_EQ(word(4), Bit(1));
  EXPECT_EQ(word(8), Bit(0));
  EXPECT_EQ(word(12), 4321u);
  for (size_t i = 0; i < 16; ++i) EXPECT_EQ(word(16 + 4 * i), 0xFFFFFFFFu) << i;

  Hud().ShowElement(0);
  Hud().HideVunkElement(HudMan::kVunkLabel, 1);
  Q7_HotSeatManager hotSeat;
  EXPECT_EQ(Hud().RestoreFrom(saved.data()), 81u);
  EXPECT_EQ(Save(Hud()), saved);
  Hud().PostRestoreSnapshot();
  // 0-7 of the restored mask again (bit 3's band asked to slide in), 8-28 left to their callers.
  EXPECT_EQ(Hud().GetElementMask(), Bit(1) | Bit(3) | Bit(5));
  EXPECT_TRUE(hotSeat.IsSlideInRequested());
  EXPECT_TRUE(Hud().IsVunkLabelShown(1));
  EXPECT_FALSE(Hud().IsVunkLabelShown(0));
  // The panel was closed in the block: the HUD no longer takes it for open, so the crosshair
  // can come back.
  EXPECT_FALSE(Hud().IsWeaponPanelOpen());
  Hud().ShowElement(6);
  EXPECT_TRUE(Hud().IsElementShown(6));
}

TEST_F(HudManTest, ARestoredBlockWithThePanelBitOpensThePanelFirst) {
  Hud().ShowElement(0);
  Hud().ShowElement(3);
  const std::vector<uint8_t> saved = Save(Hud());
  Hud().HideElement(0);
  Hud().HideElement(3);
  Q7_HotSeatManager hotSeat;
  Hud().RestoreFrom(saved.data());
  Hud().PostRestoreSnapshot();
  EXPECT_TRUE(Hud().IsWeaponPanelOpen());
  EXPECT_FALSE(hotSeat.IsSlideInRequested());  // the band waits for the panel
  EXPECT_EQ(Hud().GetElementMask(), Bit(0) | Bit(3));
}

// ---- Gauge ------------------------------------------------------------------------------------------

// The turn logic's answer on the Zozodo Vavozu's charge, as the case sets it.
class ChargeTurnLogic : public MatchTest::FixtureTurnLogic {
 public:
  bool IsGoldenDonkeyCharged(double* fraction) override {
    if (fraction) *fraction = charge;
    return ready;
  }
  bool ready = false;
  double charge = 0.0;
};

class HudGaugeTest : public HudManTest {
 protected:
  void SetUp() override {
    HudManTest::SetUp();
    AddGaugeMesh();
    SetDisplayWidth(1024.0f);
    SetDisplayHeight(768.0f);
  }
  void TearDown() override {
    SetDisplayWidth(480.0f);
    SetDisplayHeight(320.0f);
    HudManTest::TearDown();
  }
  // A fresh HUD set up in a game of the logic type.
  std::unique_ptr<HudMan> MakeHud(LogicType type) {
    M().game->SetLogicType(type);
    auto hud = std::make_unique<HudMan>();
    hud->Initialize();
    return hud;
  }
  uint32_t Brays() {
    uint32_t n = 0;
    for (const std::string& s : M().TakeSounds()) n += s.find("donkeybray") != std::string::npos ? 1 : 0;
    return n;
  }
};

TEST_F(HudGaugeTest, TheGaugeExistsOnlyWhereTheZozodoVavozuIsOffered) {
  const struct {
    LogicType type;
    bool gauge;
  } cases[] = {{kLogicTypeTurn, false}, {kLogicTypeTutorial, false}, {kLogicTypeChallenge, true}, {kLogicTypeWarZone, true}};
  for (const auto& c : cases) {
    std::unique_ptr<HudMan> hud = MakeHud(c.type);
    XMeshInstance* gauge = hud->GetDonkeyGauge();
    ASSERT_EQ(gauge != nullptr, c.gauge) << c.type;
    if (!gauge) continue;
    EXPECT_FLOAT_EQ(gauge->GetPosition()->x, 1024.0f - 0.015f * 1024.0f);
    EXPECT_FLOAT_EQ(gauge->GetPosition()->y, 0.76f * 768.0f);
    EXPECT_FLOAT_EQ(gauge->GetScale()->x, ScaleToDisplayX(0.6f));
    EXPECT_FLOAT_EQ(gauge->GetScale()->z, ScaleToDisplayX(0.6f));
    EXPECT_FALSE(gauge->IsVisible());
  }
}

TEST_F(HudGaugeTest, TheClipsFollowTheChargeAndTheBrayComesOncePerBecomingReady) {
  ChargeTurnLogic turn;
  std::unique_ptr<HudMan> hud = MakeHud(kLogicTypeChallenge);
  XMeshInstance* gauge = hud->GetDonkeyGauge();
  ASSERT_NE(gauge, nullptr);
  const uint32_t countDown = static_cast<uint32_t>(gauge->FindOptionalAnim("CountDown"));
  const uint32_t blueGold = static_cast<uint32_t>(gauge->FindOptionalAnim("BlueGold"));
  IXAnimInstance* anim = gauge->GetAnimInstance();
  ASSERT_NE(anim, nullptr);
  M().TakeSounds();
  uint32_t t = 1000;
  const auto tick = [&] { hud->LogicUpdate(t += 20); };

  // Ready from the first tick: no bray.
  turn.ready = true;
  turn.charge = 1.0;
  tick();
  EXPECT_EQ(Brays(), 0u);
  // Charging: the count-down clip stands at its length times the charge.
  turn.ready = false;
  turn.charge = 0.25;
  tick();
  EXPECT_FLOAT_EQ(anim->GetClipState(countDown)->offset, 2.0f * 0.25f);
  EXPECT_FLOAT_EQ(anim->GetClipState(blueGold)->offset, 0.0f);
  // Ready again: one bray, not repeated while it stays ready.
  turn.ready = true;
  turn.charge = 1.0;
  tick();
  tick();
  EXPECT_EQ(Brays(), 1u);
  // Selected: blue to gold at full length.
  turn.golden = true;
  tick();
  EXPECT_FLOAT_EQ(anim->GetClipState(blueGold)->offset, 1.5f);
  turn.golden = false;
  // One tick not ready, then ready: another bray.
  turn.ready = false;
  tick();
  turn.ready = true;
  tick();
  EXPECT_EQ(Brays(), 1u);
}

// ---- Commentary -----------------------------------------------------------------------------------

TEST_F(HudManTest, InATutorialOrWhileHiddenTheRandomLinesAreDrawnButNotQueued) {
  struct Case {
    const char* what;
    LogicType type;
    bool hidden;
    bool queued;
  } cases[] = {{"turn game", kLogicTypeTurn, false, true},
               {"tutorial", kLogicTypeTutorial, false, false},
               {"hidden", kLogicTypeTurn, true, false}};
  for (const Case& c : cases) {
    M().game->SetLogicType(c.type);
    if (c.hidden) Hud().HideAll();
    Hud().GetCommentary().Clear();
    {
      DrawTrace trace;
      Hud().ShowCommentary(19, false);
      Hud().ShowDrownedCommentary("Bubbles");
      EXPECT_EQ(trace.Count("HudCommentary::Show -- uStrChoice"), 1u) << c.what;
      EXPECT_EQ(trace.Count("HudCommentary::ShowDrownedVunk -- uStrChoice"), 1u) << c.what;
      Hud().ShowCommentaryText("FEText.Comm.FirstBlood", false);
      EXPECT_EQ(trace.Tags().size(), 2u) << c.what;  // plain texts draw nothing
    }
    const std::vector<std::string> lines = HudLines::Waiting(Hud());
    ASSERT_EQ(lines.size(), c.queued ? 3u : 0u) << c.what;
    if (c.queued) {
      EXPECT_TRUE(HudLines::IsLineOf(lines[0], "Com.TurnStart.")) << lines[0];
      EXPECT_TRUE(HudLines::IsDrowningLineOf(lines[1], "Bubbles")) << lines[1];
    }
    // Queued lines go in whatever the state.
    Hud().QueueCommentaryText("Card played", true);
    EXPECT_EQ(HudLines::Waiting(Hud()), std::vector<std::string>{"Card played"}) << c.what;
    Hud().ShowAll();
  }
}

TEST_F(HudManTest, TheCommentaryTicksWithTheHudAndARestoreHidesItsText) {
  HudTransMan trans;
  Hud().GetCommentary().Initialize();
  Hud().QueueCommentaryText("Hello", false);
  uint32_t t = 1000;
  for (int i = 0; i < 5; ++i) {
    Hud().LogicUpdate(t += 20);
    trans.Tick();
  }
  XTextInstance* text = Hud().GetCommentary().GetTextInstance();
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->IsVisible());
  EXPECT_STREQ(text->GetText().c_str(), "Hello");
  Hud().PostRestoreSnapshot();
  EXPECT_FALSE(text->IsVisible());
}

// ---- Floating texts ---------------------------------------------------------------------------------

TEST_F(HudManTest, AFloatingTextFadesFromOneSecondAndEndsAtOneAndAHalf) {
  Hud().AddFloatingText("-12", XVector3{10.0f, 20.0f, 0.0f}, XVector3{1.0f, 2.0f, 0.0f}, 0xFF2020FFu);
  ASSERT_EQ(Hud().GetFloatingTexts().size(), 1u);
  const FloatingText* text = Hud().GetFloatingTexts()[0];
  EXPECT_STREQ(text->GetText().c_str(), "-12");
  const XVector3 gravity = M().collisions->GetGravity();
  const uint32_t start = 5000;
  Hud().LogicUpdate(start);
  // Moved by its velocity; the velocity bent by a share of gravity.
  EXPECT_FLOAT_EQ(text->GetPosition().x, 11.0f);
  EXPECT_FLOAT_EQ(text->GetPosition().y, 22.0f);
  EXPECT_FLOAT_EQ(text->GetVelocity().y, 2.0f + 0.02f * gravity.y);
  const struct {
    uint32_t age;
    float alpha;
    bool alive;
  } steps[] = {{1000, 1.0f, true}, {1250, 0.5f, true}, {1499, 0.002f, true}, {1500, 0.0f, false}};
  for (const auto& s : steps) {
    Hud().LogicUpdate(start + s.age);
    ASSERT_EQ(Hud().GetFloatingTexts().size(), s.alive ? 1u : 0u) << s.age;
    if (s.alive) {
      EXPECT_NEAR(text->GetAlpha(), s.alpha, 1e-4f) << s.age;
    }
  }
}

}  // namespace
