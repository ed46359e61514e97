// The turn hand-over manager on the bars' world: the band's edges and its slide, the records
// compared with the creatures' health, the changes played only once the band has arrived, the
// end of a hand-over and the new-turn line. The match's team list is a game set-up of two
// teams; there are no creatures, so the records' health is set by each case.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HudBarsFixture.h"
#include "VunksVUD/Data/CommonGameData.h"
#include "VunksVUD/Data/DataFields.h"
#include "VunksVUD/Data/DataIds.h"
#include "VunksVUD/Data/GameData.h"
#include "VunksVUD/Data/TeamData.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/TaskMan.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/Hud/Q7_HotSeatTextBox.h"
#include "VunksVUD/Hud/Q7_TeamHealthControl.h"
#include "VunksVUD/Hud/Q7_TeamHealthsControl.h"
#include "VunksVUD/Hud/ScreenGloomMan.h"
#include "VunksVUD/Network/NetworkMan.h"
#include "VunksVUD/Ui/MenuBox.h"
#include "VunksVUD/Ui/Q7_Box.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Vunks/Q7_VunkBox.h"
#include "Xrm/XDataResourceManager.h"
#include "Xrm/XResourceInstance.h"

namespace HudBarTest {
namespace {

using Edges = ScreenEdgeManager;
constexpr float kTol = 1e-3f;
// The display of the bars' world: "TOP" 383, "BOTTOM" -383, "LEFT" -511, "RIGHT" 511.
constexpr float kTop = 383, kHeight = 766, kLeft = -511, kWidth = 1022;

float Position(const char* edge) { return Edges::GetEdgePosition(Edges::FindEdge(edge)); }
float Multiplier(const char* edge) { return Edges::GetEdgeMultiplier(Edges::FindEdge(edge)); }
float Value(const char* edge) {
  const ScreenEdge* e = Edges::GetEdge(Edges::FindEdge(edge));
  return e ? e->value : NAN;
}

XDataResourceManager* TextStore() {
  ZelIUnknown* s = Zelmo::GetInstance()->GetService(CLSID_XDataResourceManager);
  return s ? static_cast<XDataResourceManager*>(static_cast<IXTypedObject*>(s)) : nullptr;
}

class HotSeatBand : public BarsWorld {
 protected:
  void SetUp() override {
    BarsWorld::SetUp();
    if (XDataResourceManager* store = TextStore()) {
      store->AddResource(Q7_HotSeatTextBox::kPlayerTurnText, "%TeamName%, it's your turn!", 0, 0);
      store->AddResource(Q7_HotSeatTextBox::kComputerTurnText, "gets ready...", 0, 0);
    }
    m_Game = CreateByClassId<GameData>(CLSID_GameData);
    ASSERT_TRUE(m_Game);
    AddTeam("Reds", 1, 7, 2);
    AddTeam("Blues", 2, 0, 2);
    m_Common.SetGameData(m_Game.Get());
  }
  void TearDown() override {
    if (m_Manager) {
      if (TaskMan* tasks = TaskMan::GetInstance()) tasks->RemoveChild(m_World.screen.Get(), m_Manager.Get());
      m_Manager.Reset();
    }
    m_Common.SetGameData(nullptr);
    m_Game.Reset();
    if (XDataResourceManager* store = TextStore()) {
      store->RemoveResource(Q7_HotSeatTextBox::kPlayerTurnText);
      store->RemoveResource(Q7_HotSeatTextBox::kComputerTurnText);
    }
    BarsWorld::TearDown();
  }
  void AddTeam(const char* name, uint32_t colour, uint32_t flag, uint32_t vunks) {
    ZelPtr<TeamData> team = CreateByClassId<TeamData>(CLSID_TeamData);
    team->SetTeamName(name);
    team->SetAlliedGroup(colour);
    team->SetAffiliation(static_cast<uint8_t>(flag));
    team->SetNumVunks(vunks);
    ZelAppendMFCtr(m_Game.Get(), DataFieldOffset(m_Game.Get(), &m_Game->m_Team), team.Get());
  }
  // The manager made, initialised and added under the screen, as a match adds it under its game.
  Q7_HotSeatManager& Make() {
    testing::internal::CaptureStdout();
    m_Manager = static_cast<Q7_HotSeatManager*>(
        TaskMan::CreateChildTask(m_World.screen.Get(), CLSID_Q7_HotSeatManager, "Q7_HotSeatManager", "test"));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(m_Manager);
    EXPECT_EQ(Q7_HotSeatManager::GetInstance(), m_Manager.Get());
    return *m_Manager;
  }
  // The records given these healths (one list per team; the entries of dead taken off the
  // bar) and the bars re-read from them.
  void Load(const std::vector<std::vector<float>>& health, const std::vector<bool>& dead = {}) {
    TeamHealth teams[TeamHealth::kMaxTeams];
    for (uint32_t t = 0; t < health.size(); ++t) {
      teams[t] = m_Manager->GetTeamHealth(t);
      teams[t].totalHealth = 0;
      for (uint32_t j = 0; j < health[t].size(); ++j) {
        teams[t].vunks[j].health = health[t][j];
        teams[t].vunks[j].dead = t == 0 && j < dead.size() && dead[j] ? 1 : 0;
        teams[t].totalHealth += health[t][j];
      }
    }
    m_Manager->SetTeamHealths(teams);
    testing::internal::CaptureStdout();
    m_Manager->GetPanel()->ResetTeams(m_Manager->GetTeamHealths(), m_Manager->GetTeamCount());
    testing::internal::GetCapturedStdout();
  }
  Q7_TeamHealthControl& Bar(uint32_t t) { return *m_Manager->GetPanel()->GetBar(t); }
  // Frames with the bars' chain prints kept off the test's output.
  void Quiet(uint32_t n) {
    testing::internal::CaptureStdout();
    Frames(n);
    testing::internal::GetCapturedStdout();
  }

  CommonGameData m_Common;
  ZelPtr<GameData> m_Game;
  ZelPtr<Q7_HotSeatManager> m_Manager;
  ScreenGloomMan m_Gloom;
};

TEST_F(HotSeatBand, TheBandIsBuiltAboveTheTopAndSlidesUnderItIn350Ms) {
  Q7_HotSeatManager& hotSeat = Make();
  ASSERT_TRUE(hotSeat.GetBand() && hotSeat.GetPanel() && hotSeat.GetVunkBox() && hotSeat.GetTextBox());
  EXPECT_EQ(hotSeat.GetTeamCount(), 2u);
  EXPECT_EQ(hotSeat.GetTeamHealth(0).teamName, XString("Reds"));
  EXPECT_EQ(hotSeat.GetTeamHealth(0).flagId, 7u);
  EXPECT_EQ(hotSeat.GetTeamHealth(1).colourIndex, 2u);
  EXPECT_EQ(hotSeat.GetTeamHealth(1).vunkCount, 2u);
  EXPECT_EQ(hotSeat.GetBand()->GetRenderLayer(), 21);
  EXPECT_EQ(hotSeat.GetBand()->GetName(), XString("HotSeatPromptBg"));
  ASSERT_TRUE(hotSeat.GetPanel()->GetBar(1));
  EXPECT_EQ(hotSeat.GetPanel()->GetBar(1)->GetRenderLayer(), 22);
  // The creature box and the line start hidden; the band is shown, above the top.
  EXPECT_TRUE(hotSeat.GetBand()->IsShown());
  EXPECT_FALSE(hotSeat.GetVunkBox()->IsShown());
  EXPECT_FALSE(hotSeat.GetTextBox()->IsShown());

  Quiet(1);
  const float n = 2;
  const auto bottomAt = [&](float m) { return kTop + (n * -0.065f - 0.02f) * kHeight * m; };
  EXPECT_NEAR(Multiplier("TeamHealthsPromptBottom"), -0.15f, kTol);
  EXPECT_NEAR(Position("TeamHealthsPromptBottom"), bottomAt(-0.15f), kTol);
  EXPECT_GT(Position("TeamHealthsPromptBottom"), kTop) << "wholly above the top";
  EXPECT_NEAR(Position("TeamHealthsPromptTop"), bottomAt(-0.15f) + n * 0.065f * kHeight, kTol);
  EXPECT_NEAR(Position("TeamHealthsPromptLeft"), kLeft + 0.3f * kWidth, kTol);
  EXPECT_NEAR(Position("TeamHealthsPromptRight"), -kLeft - 0.3f * kWidth, kTol);

  hotSeat.RequestSlideIn();
  Quiet(1);  // the slide starts; its first update takes the time
  EXPECT_TRUE(hotSeat.IsSlidingIn());
  EXPECT_FALSE(hotSeat.IsSlideInRequested());
  uint32_t frames = 0;
  while (!hotSeat.IsBandShown() && frames < 40) {
    Quiet(1);
    ++frames;
  }
  EXPECT_GE(frames, 17u);
  EXPECT_LE(frames, 19u) << "350 ms at 20 ms a frame";
  Quiet(1);
  EXPECT_NEAR(Multiplier("TeamHealthsPromptBottom"), 1.0f, kTol);
  EXPECT_NEAR(Position("TeamHealthsPromptBottom"), bottomAt(1.0f), kTol);
}

TEST_F(HotSeatBand, ASlideOutDuringTheSlideInTurnsItBackAtOnceAndASlideInWaitsForARunningSlide) {
  Q7_HotSeatManager& hotSeat = Make();
  hotSeat.RequestSlideIn();
  Quiet(6);  // 100 ms of the slide
  const float reached = Multiplier("TeamHealthsPromptBottom");
  ASSERT_GT(reached, -0.15f);
  ASSERT_LT(reached, 1.0f);
  hotSeat.RequestSlideOut();
  Quiet(3);
  EXPECT_LT(Multiplier("TeamHealthsPromptBottom"), reached) << "turned back at once";
  // The way back takes the part of the 350 ms already run.
  EXPECT_NEAR(static_cast<float>(hotSeat.GetSlide().GetMovementTime()), 350.0f * (reached + 0.15f) / 1.15f, 25.0f);
  // A slide-in asked for now waits until the band is back up.
  hotSeat.RequestSlideIn();
  Quiet(1);
  EXPECT_TRUE(hotSeat.IsSlideInRequested());
  EXPECT_FALSE(hotSeat.IsBandShown()) << "the band turned back has not arrived";
  uint32_t frames = 0;
  while (hotSeat.IsSlideInRequested() && frames < 40) {
    Quiet(1);
    ++frames;
  }
  EXPECT_LT(frames, 40u);
  EXPECT_FALSE(hotSeat.IsBandShown()) << "not shown before the new slide ends";
  Quiet(25);
  EXPECT_TRUE(hotSeat.IsBandShown());
  EXPECT_NEAR(Multiplier("TeamHealthsPromptBottom"), 1.0f, kTol);
}

TEST_F(HotSeatBand, ChangesPlayOnlyOnceTheBandHasArrivedAndTheEndOfTheHandOverSettlesEverything) {
  Q7_HotSeatManager& hotSeat = Make();
  Load({{100, 100}, {100, 60}});
  hotSeat.BeginHandOver();
  EXPECT_TRUE(hotSeat.IsHandOverActive());
  EXPECT_EQ(m_Gloom.GetPendingRequest(), ScreenGloomMan::kRequestFadeIn);
  EXPECT_TRUE(hotSeat.GetVunkBox()->IsShown());
  EXPECT_TRUE(hotSeat.GetTextBox()->IsShown());
  // Team 0's first creature fell from 100 to 30 during the last turn.
  hotSeat.SyncVunkHealth(0, 0, 30);
  ASSERT_TRUE(Bar(0).HasPendingChanges());
  const float start = Bar(0).GetSegmentLength(0);
  EXPECT_NEAR(start, 0.85f, kTol);

  uint32_t ticks = 0;
  while (!hotSeat.IsBandShown() && ticks < 40) {
    Quiet(1);
    ++ticks;
    if (!hotSeat.IsBandShown()) {
      EXPECT_NEAR(Bar(0).GetSegmentLength(0), start, kTol) << "moved during the slide";
    }
  }
  ASSERT_TRUE(hotSeat.IsBandShown());
  const float frame = Bar(0).GetFrameLength(), segment = Bar(0).GetSegmentLength(0);
  Quiet(10);
  EXPECT_NEAR(Bar(0).GetSegmentLength(0), segment - 10 * 0.02f, kTol) << "0.02 a tick";
  EXPECT_NEAR(Bar(0).GetFrameLength(), frame - 10 * 0.02f, kTol) << "the frame with it";
  // Played out (0.85 to 0.255 at 0.02 a tick), then ranked: team 1 (160) above team 0 (130).
  Quiet(40);
  EXPECT_FALSE(Bar(0).HasPendingChanges());
  EXPECT_NEAR(Bar(0).GetSegmentLength(0), 0.255f, 0.02f);
  EXPECT_EQ(hotSeat.GetTeamHealth(1).rank, 0u) << "the ranks go back to the records";
  EXPECT_EQ(hotSeat.GetTeamHealth(0).rank, 1u);
  EXPECT_NEAR(Value("edge_TeamName1_TOP"), hotSeat.GetPanel()->GetRankRow(0), 1e-5f);

  // A change queued after the end of the hand-over does not play.
  hotSeat.EndHandOver();
  EXPECT_FALSE(hotSeat.IsHandOverActive());
  EXPECT_TRUE(hotSeat.IsSlideOutRequested());
  EXPECT_EQ(m_Gloom.GetPendingRequest(), ScreenGloomMan::kRequestFadeOut);
  EXPECT_FALSE(hotSeat.GetVunkBox()->IsShown());
  EXPECT_FALSE(hotSeat.GetTextBox()->IsShown());
  EXPECT_NEAR(Bar(0).GetSegmentLength(0), 30 / 100.0f * 0.85f, kTol) << "set from the record at once";
  hotSeat.SyncVunkHealth(1, 1, 20);
  Quiet(30);
  EXPECT_TRUE(Bar(1).HasPendingChanges());
  EXPECT_FALSE(hotSeat.IsBandShown());
  EXPECT_NEAR(Multiplier("TeamHealthsPromptBottom"), -0.15f, kTol);

  // The pause screen's switch of the bars, and a reset asked for at the end of a hand-over.
  hotSeat.SetHealthBarsShown(false);
  EXPECT_FALSE(hotSeat.GetPanel()->IsShown());
  hotSeat.SetHealthBarsShown(true);
  EXPECT_TRUE(hotSeat.GetPanel()->IsShown());
  hotSeat.EndHandOverAndReset();
  EXPECT_TRUE(hotSeat.IsResetRequested());
  testing::internal::CaptureStdout();
  hotSeat.ResetFromTeams();
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(hotSeat.IsResetRequested());
  EXPECT_FALSE(hotSeat.IsSlideOutRequested());
  EXPECT_FALSE(Bar(1).HasPendingChanges());
  EXPECT_EQ(hotSeat.GetTeamHealth(1).teamName, XString("Blues"));
}

// One creature's recorded health against its health now.
TEST_F(HotSeatBand, EachDifferenceFromTheCreaturesReachesTheBars) {
  struct Case {
    const char* what;
    std::vector<float> team0;  // the records before
    std::vector<bool> dead;    // entries already taken off the bar
    uint32_t entry;
    float now;
    // Expected: the record's total and entry, the change queued (0: none), and the bar's state.
    float total, health;
    float fraction, direction;
    bool entryDead, segmentShown, eliminated;
  };
  const Case cases[] = {
      {"the same health: nothing", {100, 80}, {false, false}, 1, 80, 180, 80, 0, 0, false, true, false},
      {"damage queues a shrink", {100, 80}, {false, false}, 0, 70, 150, 70, 0.3f, 1, false, true, false},
      {"a heal queues a growth", {50, 80}, {false, false}, 0, 90, 170, 90, -0.4f, -1, false, true, false},
      {"a death removes the segment", {100, 80}, {false, false}, 1, 0, 100, 0, 0, 0, true, false, false},
      {"the last death eliminates the team", {0, 40}, {true, false}, 1, -5, 0, 0, 0, 0, true, false, true},
      {"back above 0 after death", {0, 40}, {true, false}, 0, 35, 75, 35, 0, 0, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Q7_HotSeatManager& hotSeat = Make();
    Load({c.team0, {100, 100}}, c.dead);
    testing::internal::CaptureStdout();
    hotSeat.SyncVunkHealth(0, c.entry, c.now);
    testing::internal::GetCapturedStdout();
    const TeamHealth record = hotSeat.GetTeamHealth(0);
    EXPECT_NEAR(record.totalHealth, c.total, kTol);
    EXPECT_NEAR(record.vunks[c.entry].health, c.health, kTol);
    EXPECT_EQ(record.vunks[c.entry].dead != 0, c.entryDead);
    const std::vector<Q7_TeamHealthControl::Anim_t>& pending = Bar(0).GetPendingChanges();
    if (c.fraction == 0) {
      EXPECT_TRUE(pending.empty());
    } else {
      ASSERT_EQ(pending.size(), 1u);
      EXPECT_EQ(pending[0].entry, static_cast<int32_t>(c.entry));
      EXPECT_NEAR(pending[0].target, c.team0[c.entry] / 100.0f * 0.85f - c.fraction * 0.85f, kTol);
      EXPECT_EQ(pending[0].direction, c.direction);
    }
    if (!c.eliminated) {
      EXPECT_EQ(Bar(0).GetChainPosition(c.entry) >= 0, c.segmentShown);
    }
    if (c.segmentShown && c.fraction == 0) {
      EXPECT_NEAR(Bar(0).GetSegmentLength(c.entry), c.health / 100.0f * 0.85f, kTol) << "with that health";
    }
    ASSERT_TRUE(Bar(0).GetBox());
    EXPECT_EQ(Bar(0).GetBox()->IsVisible(), !c.eliminated) << "an eliminated bar is hidden, not shortened";
    EXPECT_EQ(hotSeat.GetPanel()->CountLivingTeams(), c.eliminated ? 1u : 2u);
    EXPECT_EQ(hotSeat.AreAllVunksDead(0), c.eliminated);
    EXPECT_NEAR(hotSeat.GetTeamHealth(1).totalHealth, 200, kTol) << "the other team untouched";
    TaskMan::GetInstance()->RemoveChild(m_World.screen.Get(), m_Manager.Get());
    m_Manager.Reset();
  }
}

TEST_F(HotSeatBand, WithoutATeamLogicOrATeamNothingIsSynced) {
  Q7_HotSeatManager& hotSeat = Make();
  Load({{100, 50}, {100, 100}});
  hotSeat.SyncHealthFromVunks();  // no team logic in this world
  EXPECT_NEAR(hotSeat.GetTeamHealth(0).totalHealth, 150, kTol);
  EXPECT_TRUE(Bar(0).GetPendingChanges().empty());
  // A team without entries counts as all dead.
  EXPECT_TRUE(hotSeat.AreAllVunksDead(3));
  // An empty team list reads no teams.
  ZelPtr<GameData> empty = CreateByClassId<GameData>(CLSID_GameData);
  m_Common.SetGameData(empty.Get());
  testing::internal::CaptureStdout();
  hotSeat.ResetFromTeams();
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(hotSeat.GetTeamCount(), 0u);
  hotSeat.SyncHealthFromVunks();
  hotSeat.SyncVunkHealth(0, 0, 10);  // past the team count: ignored
  EXPECT_NEAR(hotSeat.GetTeamHealth(0).totalHealth, 0, kTol);
}

TEST_F(HotSeatBand, TheNewTurnLineNamesTheTeamInItsColourAndStandsLowerWithoutCards) {
  struct Case {
    const char* what;
    bool computer, network, cards;
    const char* text;
    float top;
  };
  const Case cases[] = {
      {"human, no cards", false, false, false, "Reds, it's your turn!", -0.45f},
      {"human, cards", false, false, true, "Reds, it's your turn!", 0.0f},
      {"human, network", false, true, false, " ", -0.45f},
      {"computer, cards", true, false, true, "Reds gets ready...", -0.45f},
      {"computer, network", true, true, false, "Reds gets ready...", -0.45f},
  };
  Q7_HotSeatManager& hotSeat = Make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    m_Game->SetCardsGameType(c.cards ? kCardsGameType_Random : kCardsGameType_None);
    testing::internal::CaptureStdout();
    hotSeat.Initialize();  // the cards are read there; the children stand
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(hotSeat.AreCardsInPlay(), c.cards);
    NetworkMan network;
    network.SetFlags(c.network, NetworkMan::kFlagGameRunning, NetworkMan::kFlagEnd);
    hotSeat.ShowNewTurnTextFor("Reds", 1, c.computer);
    EXPECT_EQ(std::string(hotSeat.GetNewTurnText().c_str()), c.text);
    EXPECT_NEAR(Value("edge_NewTurnText_TOP"), c.top, 1e-6f);
    Q7_HotSeatTextBox* box = hotSeat.GetTextBox();
    ASSERT_TRUE(box && box->GetText());
    EXPECT_EQ(std::string(box->GetText()->GetText().c_str()), c.text);
    EXPECT_EQ(box->GetText()->GetColourSet(), 20) << "the team colour's colour set";
    EXPECT_EQ(box->GetFlagId(), 0u);
    EXPECT_TRUE(box->IsShown());
  }
  // A colour outside the four takes the other teams' colour set.
  hotSeat.ShowNewTurnTextFor("Odd", 9, true);
  EXPECT_EQ(hotSeat.GetTextBox()->GetText()->GetColourSet(), 12);
  hotSeat.HideNewTurnText();
  EXPECT_FALSE(hotSeat.GetTextBox()->IsShown());
}

}  // namespace
}  // namespace HudBarTest
