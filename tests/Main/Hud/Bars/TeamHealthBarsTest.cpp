// The team health bars: the records and the control factory, one bar's lengths and chain, its
// queued changes played a step a tick, a death and a revival in the chain, and the panel's rows,
// ranking, eliminations and fit to the largest team.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "HudBarsFixture.h"
#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Hud/Q7_HotSeatTextBox.h"
#include "VunksVUD/Hud/Q7_TeamHealthControl.h"
#include "VunksVUD/Hud/Q7_TeamHealthsControl.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseScreen.h"
#include "VunksVUD/Ui/Q7_StaticText.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "Xrm/XResourceInstance.h"

namespace HudBarTest {
namespace {

using Edges = ScreenEdgeManager;
// Far below the 0.02 a length moves in a tick, so one step too many or too few cannot pass as
// rounding.
constexpr float kTol = 1e-5f;

// A team of the slot and colour with one creature per health given.
TeamHealth Team(uint32_t slot, uint32_t colour, std::vector<float> health, const char* name = nullptr) {
  TeamHealth team;
  team.teamIndex = slot;
  team.rank = slot;
  team.colourIndex = colour;
  team.teamName = name ? name : ("Team" + std::to_string(slot)).c_str();
  // The count is the full number of healths given, while the loop fills no more than kMaxVunks
  // entries.
  team.vunkCount = static_cast<uint32_t>(health.size());
  for (uint32_t j = 0; j < health.size() && j < TeamHealth::kMaxVunks; ++j) {
    // Numbers the creatures uniquely across the teams: creature 1 of slot 2 gets 9.
    team.vunks[j].vunkIndex = slot * 4 + j;
    team.vunks[j].teamIndex = slot;
    team.vunks[j].health = health[j];
    team.totalHealth += health[j];
  }
  return team;
}

// Adds the panel's four bounding edges to the bars' world, with makers for a lone bar and for a
// whole panel. The controls print their chain as they work, so the helpers capture that output to
// keep it out of the test log.
class TeamHealthBars : public BarsWorld {
 protected:
  void SetUp() override {
    // The base comes first because it makes the edge table that the edges below need.
    BarsWorld::SetUp();
    // The panel's four bounds: fixed edges of the whole display's height and width.
    m_Top = m_Handles[0].Create("BarsTop", kEdgeAxis_Vertical, false, 300, 1);
    m_Bottom = m_Handles[1].Create("BarsBottom", kEdgeAxis_Vertical, false, 100, 1);
    m_Left = m_Handles[2].Create("BarsLeft", kEdgeAxis_Horizontal, false, 100, 1);
    m_Right = m_Handles[3].Create("BarsRight", kEdgeAxis_Horizontal, false, 400, 1);
  }
  // Makes a bar in two steps, as the bar needs: Create sets up the control from the record, then
  // BuildBars hangs the segments for the team's creatures. A failed Create is reported and gives
  // back an empty handle, so callers check it before use.
  ZelPtr<Q7_TeamHealthControl> MakeBar(const TeamHealth& team) {
    ScreenControlStruct_Healthbar desc;
    desc.name = "Bar";
    desc.width = 300;
    desc.height = 40;
    desc.introType = 0;
    desc.sceneBin = 22;
    desc.teamSlot = team.teamIndex;
    // The record holds a bare pointer into the team's own string, which is valid here because the
    // team outlives the Create call.
    desc.teamName = team.teamName.c_str();
    desc.flagId = team.flagId;
    desc.parent = Root();
    ZelPtr<Q7_TeamHealthControl> bar;
    EXPECT_TRUE(Q7_TeamHealthControl::Create(bar, desc));
    if (!bar) return bar;
    // The capture covers BuildBars alone, so m_Printed holds just the chain line and can be
    // compared whole.
    testing::internal::CaptureStdout();
    bar->BuildBars(team);
    m_Printed = testing::internal::GetCapturedStdout();
    return bar;
  }
  // Makes a panel whose entry i is teams[i], so a team's place in the list should equal its slot.
  // The loop has no bound of its own: pass no more teams than the record has room for.
  ZelPtr<Q7_TeamHealthsControl> MakePanel(const std::vector<TeamHealth>& teams) {
    ScreenControlStruct_TeamHealths desc;
    desc.name = "Bars";
    // The edges are found by name, so these four must match the names given in SetUp.
    desc.topEdge = "BarsTop";
    desc.bottomEdge = "BarsBottom";
    desc.leftEdge = "BarsLeft";
    desc.rightEdge = "BarsRight";
    desc.introType = 0;
    desc.sceneBin = 22;
    for (uint32_t i = 0; i < teams.size(); ++i) desc.teams[i] = teams[i];
    desc.teamCount = static_cast<uint32_t>(teams.size());
    desc.parent = Root();
    ZelPtr<Q7_TeamHealthsControl> panel;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(Q7_TeamHealthsControl::Create(panel, desc));
    testing::internal::GetCapturedStdout();
    return panel;
  }
  static float Value(int32_t edge) {
    const ScreenEdge* e = Edges::GetEdge(edge);
    // A missing edge reads as NAN, which is near nothing, so the comparison fails instead of a
    // null pointer being read.
    return e ? e->value : NAN;
  }
  // The row fractions of the panel's bars, by team slot.
  static std::vector<float> Rows(const Q7_TeamHealthsControl& panel) {
    // The order is by slot and not by rank, so the wanted values have to be listed by slot too.
    std::vector<float> rows;
    for (uint32_t i = 0; i < panel.GetTeamCount(); ++i) rows.push_back(Value(panel.GetRowTopEdge(i)));
    return rows;
  }
  static void ExpectNear(const std::vector<float>& got, const std::vector<float>& want) {
    // Guards the indexing below. A failed ASSERT leaves this helper only; the calling test goes
    // on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], kTol) << "at " << i;
  }
  // Steps the bar until nothing is pending (at most limit ticks); the ticks that moved it.
  static uint32_t PlayOut(Q7_TeamHealthControl& bar, uint32_t limit = 500) {
    uint32_t moving = 0;
    testing::internal::CaptureStdout();
    // The limit keeps a change that never finishes from hanging the run; the caller then sees the
    // pending change or a wrong count.
    for (uint32_t i = 0; i < limit && bar.HasPendingChanges(); ++i) {
      const float before = bar.GetFrameLength();
      bar.StepHealthChanges();
      // A tick that leaves the frame's length as it was is not counted.
      if (bar.GetFrameLength() != before) ++moving;
    }
    testing::internal::GetCapturedStdout();
    return moving;
  }

  EdgeFixed m_Handles[4];
  EdgeId m_Top, m_Bottom, m_Left, m_Right;
  std::string m_Printed;
};

TEST_F(TeamHealthBars, TheRecordsResetToTheirDefaultsAndTheFactoryMakesBothControls) {
  ScreenControlStruct_Healthbar bar;
  // Each record answers to its own type and to the common type 0, but not to the other's.
  EXPECT_TRUE(bar.IsOfType(0) && bar.IsOfType(12) && !bar.IsOfType(13));
  EXPECT_EQ(bar.typeCode, 12u);
  EXPECT_EQ(bar.teamSlot, 0u);
  EXPECT_EQ(bar.teamName, nullptr);
  EXPECT_EQ(bar.flagId, 0u);
  ScreenControlStruct_TeamHealths panel;
  EXPECT_TRUE(panel.IsOfType(0) && panel.IsOfType(13) && !panel.IsOfType(12));
  EXPECT_EQ(panel.typeCode, 13u);
  EXPECT_EQ(panel.teamCount, 0u);
  EXPECT_EQ(panel.boxStyle, 0u);

  // Only the name and the parent are set, so the factory is also shown to work with the remaining
  // defaults, a null team name among them.
  bar.name = "Made";
  bar.parent = Root();
  testing::internal::CaptureStdout();
  ZelPtr<BaseWindow> made = BaseScreen::CreateControl(bar, m_World.screen.Get());
  EXPECT_NE(Q7_TeamHealthControl::Cast(made.Get()), nullptr);
  panel.teams[0] = Team(0, 1, {100});
  panel.teamCount = 1;
  panel.parent = Root();
  ZelPtr<BaseWindow> panelMade = BaseScreen::CreateControl(panel, m_World.screen.Get());
  testing::internal::GetCapturedStdout();
  EXPECT_NE(Q7_TeamHealthsControl::Cast(panelMade.Get()), nullptr);
}

TEST_F(TeamHealthBars, ABarsSegmentsAndFrameAreAsLongAsTheHealthAndHangEndToEnd) {
  ZelPtr<Q7_TeamHealthControl> bar = MakeBar(Team(0, 2, {100, 50, 25, 80}));
  ASSERT_TRUE(bar && bar->GetFrame());
  // Each length is health / 100 * 0.85, so 50 gives 0.425 and 80 gives 0.68.
  const float lengths[] = {0.85f, 0.425f, 0.2125f, 0.68f};
  // The frame starts at -0.15 and gains 0.18 with each segment's length: 2.1675 + 4 * 0.18 - 0.15
  // = 2.7375.
  float frame = -0.15f;
  for (uint32_t j = 0; j < 4; ++j) {
    EXPECT_NEAR(bar->GetSegmentLength(j), lengths[j], kTol);
    // The length is shown through the clip's time, so the stored number and the clip must agree.
    EXPECT_NEAR(ControlsTest::ClipTime(bar->GetSegment(j), bar->GetSegmentClip()), lengths[j], kTol);
    frame += lengths[j] + 0.18f;
  }
  EXPECT_NEAR(bar->GetFrameLength(), frame, kTol);
  EXPECT_NEAR(ControlsTest::ClipTime(bar->GetFrame(), bar->GetFrameClip()), frame, kTol);
  // The chain: the first on the frame, each next one on the one before.
  EXPECT_EQ(bar->GetSegment(0)->GetParent(), bar->GetFrame());
  for (uint32_t j = 1; j < 4; ++j) EXPECT_EQ(bar->GetSegment(j)->GetParent(), bar->GetSegment(j - 1));
  EXPECT_EQ(m_Printed, "-->> 0 -->> 1 -->> 2 -->> 3 \n");
  ASSERT_TRUE(bar->GetNameBox() && bar->GetNameBox()->GetText());
  EXPECT_EQ(bar->GetNameBox()->GetText()->GetText(), XString("Team0"));
}

TEST_F(TeamHealthBars, OnlyTheFourColoursHaveAFrame) {
  struct Case {
    uint32_t colour;
    bool frame;
  };
  // Both ends of the valid range 1 to 4 are tried, with the values just outside them and the
  // largest one.
  const Case cases[] = {{0, false}, {1, true}, {4, true}, {5, false}, {0xFFFFFFFFu, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.colour);
    ZelPtr<Q7_TeamHealthControl> bar = MakeBar(Team(0, c.colour, {100, 60}));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->GetFrame() != nullptr, c.frame);
    // The sum is 1.57 with or without a frame, so code that reads the length need not ask whether
    // a frame exists.
    EXPECT_NEAR(bar->GetFrameLength(), 0.85f + 0.51f + 2 * 0.18f - 0.15f, kTol) << "the lengths are kept";
    bar->RemoveFromParent();
  }
}

TEST_F(TeamHealthBars, ACountPastFourIsHeldToFour) {
  TeamHealth team = Team(0, 1, {100, 100, 100, 100});
  // Only the count is raised; there are still four entries, so a loop trusting the raw count would
  // run past them.
  team.vunkCount = 9;
  EXPECT_EQ(team.HeldVunkCount(), 4u);
  ZelPtr<Q7_TeamHealthControl> bar = MakeBar(team);
  ASSERT_TRUE(bar);
  EXPECT_NEAR(bar->GetFrameLength(), 4 * (0.85f + 0.18f) - 0.15f, kTol);
  EXPECT_EQ(TeamHealth::HeldTeamCount(7), 4u);
}

TEST_F(TeamHealthBars, AQueuedChangeTakesItsTargetFromTheCurrentLengthAndStaysWithin0And2) {
  struct Case {
    const char* what;
    float health;
    float first, second;  // fractions, the second replacing the first
    float direction;
    float target;
  };
  // The change is its fraction times 0.85, and a heal's fraction is negative. Health 40 is 0.34
  // long, and 0.34 - 0.765 is held at 0; health 200 is 1.7 long, and 1.7 + 0.85 is held at 2.
  const Case cases[] = {
      {"damage", 100, 0.2f, 0.5f, 1, 0.85f - 0.425f},
      {"damage past 0", 40, 0.1f, 0.9f, 1, 0},
      {"heal", 50, -0.1f, -0.5f, -1, 0.425f + 0.425f},
      {"heal past 2", 200, -0.1f, -1.0f, -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZelPtr<Q7_TeamHealthControl> bar = MakeBar(Team(0, 1, {c.health, 100}));
    bar->QueueHealthChange(0, c.first, c.direction);
    // A change for another segment goes in between, so finding entry 0 at the back shows that its
    // second change was queued anew at the end and did not overwrite the first in place.
    bar->QueueHealthChange(1, 0.1f, 1);
    bar->QueueHealthChange(0, c.second, c.direction);
    // Three calls leave two changes, because a segment has at most one pending. No tick has run,
    // so the second target starts from the unchanged length: 0.85 - 0.425, with nothing taken off
    // for the replaced 0.2.
    ASSERT_EQ(bar->GetPendingChanges().size(), 2u);
    const Q7_TeamHealthControl::Anim_t& last = bar->GetPendingChanges().back();
    EXPECT_EQ(last.entry, 0);
    EXPECT_NEAR(last.target, c.target, kTol);
    EXPECT_EQ(last.direction, c.direction);
    bar->RemoveFromParent();
  }
}

TEST_F(TeamHealthBars, AChangeMovesItsSegmentAndTheFrame002ATick) {
  ZelPtr<Q7_TeamHealthControl> bar = MakeBar(Team(0, 1, {100, 100}));
  const float frame = bar->GetFrameLength();
  bar->QueueHealthChange(0, 1.0f, 1);
  bar->StepHealthChanges();
  EXPECT_NEAR(bar->GetSegmentLength(0), 0.83f, kTol);
  EXPECT_NEAR(bar->GetFrameLength(), frame - 0.02f, kTol);
  EXPECT_NEAR(ControlsTest::ClipTime(bar->GetSegment(0), bar->GetSegmentClip()), 0.83f, kTol);
  // A full segment takes 43 ticks in all (the last passing 0 by less than a step).
  EXPECT_EQ(1 + PlayOut(*bar), 43u);
  // The last step is not cut short at the target, so the length ends near -0.01 and not at exactly
  // 0.
  EXPECT_LE(bar->GetSegmentLength(0), 0.0f);
  EXPECT_GT(bar->GetSegmentLength(0), -0.02f);
  EXPECT_FALSE(bar->HasPendingChanges());
}

TEST_F(TeamHealthBars, RemovingSegmentsMendsTheChainAndTheLastLeavesTheFrameEmpty) {
  ZelPtr<Q7_TeamHealthControl> bar = MakeBar(Team(0, 1, {100, 100, 100}));
  testing::internal::CaptureStdout();
  bar->RemoveVunkBar(1);  // the middle: the third hangs from the first
  EXPECT_EQ(bar->GetSegment(2)->GetParent(), bar->GetSegment(0));
  bar->RemoveVunkBar(0);  // the first: the third hangs from the frame
  EXPECT_EQ(bar->GetSegment(2)->GetParent(), bar->GetFrame());
  bar->RemoveVunkBar(2);  // the last one
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(bar->GetSegment(2)->GetParent(), nullptr);
  EXPECT_EQ(bar->GetFrame()->GetNumChildren(), 0u);
  // With no segment left, only the frame's starting -0.15 remains; every length and its 0.18 must
  // have been taken off again.
  EXPECT_NEAR(bar->GetFrameLength(), -0.15f, kTol);
  // One line is printed for each removal. A slot outside the chain shows -1, as does the fourth,
  // which this team never had. The third shows 3 whether it hangs from the first segment or from
  // the frame, so the number is no count of places from the frame.
  EXPECT_EQ(printed, "-->> 0 -->> -1 -->> 3 -->> -1 \n-->> -1 -->> -1 -->> 3 -->> -1 \n"
                     "-->> -1 -->> -1 -->> -1 -->> -1 \n");

  // Revived with nothing else shown, it hangs alone from the frame.
  testing::internal::CaptureStdout();
  // The revival takes its own health: 50 gives 0.425, whatever the segment had before.
  bar->ReviveVunkBar(1, 50);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(bar->GetSegment(1)->GetParent(), bar->GetFrame());
  EXPECT_EQ(bar->GetFrame()->GetNumChildren(), 1u);
  EXPECT_NEAR(bar->GetSegmentLength(1), 0.425f, kTol);
  EXPECT_NEAR(bar->GetFrameLength(), 0.425f + 0.18f - 0.15f, kTol);
}

TEST_F(TeamHealthBars, ARevivedSegmentGoesBackBetweenItsNeighbours) {
  ZelPtr<Q7_TeamHealthControl> bar = MakeBar(Team(0, 1, {100, 100, 100}));
  testing::internal::CaptureStdout();
  bar->RemoveVunkBar(1);
  // The third segment moved up to the first when the middle one left, so the revival has to hang
  // it back on the middle one as well as place the middle one itself.
  bar->ReviveVunkBar(1, 30);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(bar->GetSegment(1)->GetParent(), bar->GetSegment(0));
  EXPECT_EQ(bar->GetSegment(2)->GetParent(), bar->GetSegment(1));
  EXPECT_EQ(bar->GetChainPosition(1), 1);
}

TEST_F(TeamHealthBars, TheRowsOfTwoAndFourTeams) {
  struct Case {
    std::vector<TeamHealth> teams;
    std::vector<float> rows;
  };
  // Rows run downwards as negative fractions, and the whole set depends on the number of teams:
  // the second row lies at -0.535 for two teams but at -0.25875 for four.
  const Case cases[] = {
      {{Team(0, 1, {100}), Team(1, 2, {90})}, {-0.07f, -0.535f}},
      {{Team(0, 1, {100}), Team(1, 2, {90}), Team(2, 3, {80}), Team(3, 4, {70})},
       {-0.0175f, -0.25875f, -0.50875f, -0.75875f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.teams.size());
    ZelPtr<Q7_TeamHealthsControl> panel = MakePanel(c.teams);
    ASSERT_TRUE(panel);
    for (uint32_t r = 0; r < c.rows.size(); ++r) EXPECT_NEAR(panel->GetRankRow(r), c.rows[r], kTol);
    // Ranks and slots agree here because Team gives each team its slot as its rank, so one list
    // serves both checks.
    ExpectNear(Rows(*panel), c.rows);
    panel->RemoveFromParent();
  }
}

TEST_F(TeamHealthBars, RankingPutsTheMostHealthOnTopKeepsEmptyTeamsAndBreaksTiesBySlot) {
  // Slot 3 starts with 50 and falls to 0 only in the teams set below, so it already has a rank and
  // a row to keep.
  ZelPtr<Q7_TeamHealthsControl> panel =
      MakePanel({Team(0, 1, {100}), Team(1, 2, {300}), Team(2, 3, {100}), Team(3, 4, {50})});
  ASSERT_TRUE(panel);
  TeamHealth teams[4] = {Team(0, 1, {100}), Team(1, 2, {300}), Team(2, 3, {100}), Team(3, 4, {0})};
  testing::internal::CaptureStdout();
  panel->SetTeams(teams, 4);
  testing::internal::GetCapturedStdout();
  // Slot 1 first; of the equal 0 and 2 the lower slot higher; slot 3 at 0 keeps its rank 3.
  EXPECT_EQ(panel->GetTeam(1).rank, 0u);
  EXPECT_EQ(panel->GetTeam(0).rank, 1u);
  EXPECT_EQ(panel->GetTeam(2).rank, 2u);
  EXPECT_EQ(panel->GetTeam(3).rank, 3u);
  // Listed by slot: slot 0 stands in the row of rank 1 and slot 1 in the row of rank 0.
  ExpectNear(Rows(*panel), {panel->GetRankRow(1), panel->GetRankRow(0), panel->GetRankRow(2), panel->GetRankRow(3)});

  // A team at 0 is not moved even when its rank's row would change.
  Edges::SetEdgeValue(panel->GetRowTopEdge(3), 0.5f);
  // No row lies at 0.5, so if the sort placed this team at all, the value would change.
  panel->SortByHealth();
  EXPECT_NEAR(Value(panel->GetRowTopEdge(3)), 0.5f, kTol);
}

TEST_F(TeamHealthBars, AnEliminationClosesTheRowsOverTheLivingTeams) {
  ZelPtr<Q7_TeamHealthsControl> panel =
      MakePanel({Team(0, 1, {100}), Team(1, 2, {90}), Team(2, 3, {80}), Team(3, 4, {70})});
  ASSERT_TRUE(panel);
  testing::internal::CaptureStdout();
  // The living slots 0, 2 and 3 close up into the three-team rows in their old order, leaving no
  // gap where slot 1 stood.
  panel->OnTeamEliminated(1);
  EXPECT_EQ(panel->CountLivingTeams(), 3u);
  ExpectNear({Value(panel->GetRowTopEdge(0)), Value(panel->GetRowTopEdge(2)), Value(panel->GetRowTopEdge(3))},
             {-0.0233333f, -0.3416667f, -0.6716667f});
  // The living rows share one bottom value that depends on how many are left, -0.295 for three and
  // -0.395 for two; the eliminated row's goes to 0.
  for (uint32_t i : {0u, 2u, 3u}) EXPECT_NEAR(Value(panel->GetRowBottomEdge(i)), -0.295f, kTol);
  EXPECT_NEAR(Value(panel->GetRowBottomEdge(1)), 0, kTol);
  // The panel moves the outer edges it was given, so the block shrinks with the living teams:
  // 0.225 and -0.245 for three, 0.15 and -0.17 for two.
  EXPECT_NEAR(Value(m_Top), 3 * 0.075f, kTol);
  EXPECT_NEAR(Value(m_Bottom), 3 * -0.075f - 0.02f, kTol);

  panel->OnTeamEliminated(3);
  testing::internal::GetCapturedStdout();
  // The same rows as in a panel made with two teams, so the layout follows the living count and
  // not the count at creation.
  ExpectNear({Value(panel->GetRowTopEdge(0)), Value(panel->GetRowTopEdge(2))}, {-0.07f, -0.535f});
  for (uint32_t i : {0u, 2u}) EXPECT_NEAR(Value(panel->GetRowBottomEdge(i)), -0.395f, kTol);
  EXPECT_NEAR(Value(m_Top), 2 * 0.075f, kTol);
  EXPECT_NEAR(Value(m_Bottom), 2 * -0.075f - 0.02f, kTol);
}

TEST_F(TeamHealthBars, TheLargestTeamOver400ShortensEveryTeamsSegmentsByItsShare) {
  struct Case {
    std::vector<float> big;
    float offset;  // of each of the big team's creatures
  };
  // At 500 the big team loses 100 over its four; at 400 nothing moves.
  const Case cases[] = {{{125, 125, 125, 125}, 25}, {{100, 100, 100, 100}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    ZelPtr<Q7_TeamHealthsControl> panel = MakePanel({Team(0, 1, c.big), Team(1, 2, {100, 100})});
    ASSERT_TRUE(panel);
    Q7_TeamHealthControl* big = panel->GetBar(0);
    Q7_TeamHealthControl* small = panel->GetBar(1);
    ASSERT_TRUE(big && small);
    // Both cases end at 0.85, from (125 - 25) / 100 and from 100 / 100: the largest team is never
    // longer than four full segments.
    for (uint32_t j = 0; j < 4; ++j)
      EXPECT_NEAR(big->GetSegmentLength(j), (c.big[j] - c.offset) / 100 * 0.85f, kTol);
    // The small team (200 of 500) loses 40 over its two.
    const float smallOffset = c.offset > 0 ? 20.0f : 0.0f;
    // The share is 200 / 500 * 100 = 40, or 20 for each creature, so a segment shrinks from 0.85
    // to 0.68 and the teams stay in proportion.
    for (uint32_t j = 0; j < 2; ++j) EXPECT_NEAR(small->GetSegmentLength(j), (100 - smallOffset) / 100 * 0.85f, kTol);
    panel->RemoveFromParent();
  }
}

TEST_F(TeamHealthBars, ThePanelPlaysEveryChangeThenRanksAgain) {
  ZelPtr<Q7_TeamHealthsControl> panel = MakePanel({Team(0, 1, {100}), Team(1, 2, {60})});
  ASSERT_TRUE(panel);
  panel->OnHealthChanged(0, 0, 0.1f, 1);
  testing::internal::CaptureStdout();
  panel->Update(20);
  EXPECT_TRUE(panel->AreChangesRunning());
  // The change needs about five steps, from 0.85 past its target of 0.765, so ten more updates are
  // plenty.
  for (int i = 0; i < 10; ++i) panel->Update(20);
  EXPECT_FALSE(panel->HasPendingChanges());
  // The queue is already empty here; the running state is required to be over only after this
  // further update.
  panel->Update(20);
  testing::internal::GetCapturedStdout();
  EXPECT_FALSE(panel->AreChangesRunning());
  // The tolerance is a whole step, since the last step may pass the target by almost that much.
  EXPECT_NEAR(panel->GetBar(0)->GetSegmentLength(0), 0.85f - 0.1f, 0.02f);
}

TEST_F(TeamHealthBars, TheCurrentTeamsNameTakesItsColourAndTheOthersWhite) {
  ZelPtr<Q7_TeamHealthsControl> panel = MakePanel({Team(0, 3, {100}, "Reds"), Team(1, 2, {60}, "Blues")});
  ASSERT_TRUE(panel);
  // The team is picked by its name, and the colour comes from the call and not from the team's
  // record.
  panel->HighlightTeam("Blues", 2);
  EXPECT_EQ(panel->GetBar(1)->GetNameBox()->GetText()->GetColourSet(), 21);
  EXPECT_EQ(panel->GetBar(0)->GetNameBox()->GetText()->GetColourSet(), 12);
  // The name still matches, so this also shows that the set of 21 from the call before is taken
  // back.
  panel->HighlightTeam("Blues", 9);  // no colour of its own: shown as the others
  EXPECT_EQ(panel->GetBar(1)->GetNameBox()->GetText()->GetColourSet(), 12);
}

}  // namespace
}  // namespace HudBarTest
