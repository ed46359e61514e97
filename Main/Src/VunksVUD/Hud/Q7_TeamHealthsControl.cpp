/*
 * Lays out one health bar per team in rows, hands health events on to the bars and ranks the rows
 * again when the queued changes have played. Setup copies the team records and Initialize builds
 * edges and bars from them, so Setup has to come first. A bar stays with its team's slot for good;
 * ranking only writes m_RankRows[rank] into that slot's top edge, and the bottom edge hangs from
 * the top one. SortByHealth refreshes the copied records from the hot-seat manager when there is
 * one, so its totals decide the order.
 */
#include "VunksVUD/Hud/Q7_TeamHealthsControl.h"

#include <algorithm>
#include <string>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Hud/Q7_HotSeatManager.h"
#include "VunksVUD/Hud/Q7_TeamHealthControl.h"
#include "VunksVUD/Ui/EdgeRelativeOffset.h"
#include "VunksVUD/Ui/ScreenEdgeManager.h"
#include "VunksVUD/Ui/UiClasses.h"
#include "VunksVUD/Vunks/Vunk.h"
#include "VunksVUD/Vunks/VunkMan.h"
#include "VunksVUD/Data/TeamData.h"

ZEL_CLASS_RECORD(Q7_TeamHealthsControl, "Q7_TeamHealthsControl", CLSID_Q7_TeamHealthsControl, &g_VunksVUDUnit, 0);
XEntityClass Q7_TeamHealthsControl::s_Class(&s_Q7_TeamHealthsControl_Record, BaseWindowSource::StaticClass(),
                                            &ZelFactory<Q7_TeamHealthsControl>);

namespace {
using Edges = ScreenEdgeManager;
constexpr float kRowHeight = 0.075f;  // of the panel's edges per team
constexpr float kPanelFoot = 0.02f;
}  // namespace

Q7_TeamHealthsControl::Q7_TeamHealthsControl() = default;
Q7_TeamHealthsControl::~Q7_TeamHealthsControl() = default;

bool Q7_TeamHealthsControl::Create(ZelPtr<Q7_TeamHealthsControl>& out, ScreenControlStruct_TeamHealths& desc) {
  return CreateControlOfClass(out, desc, kControl_TeamHealths, CLSID_Q7_TeamHealthsControl);
}

void Q7_TeamHealthsControl::Setup(const BaseScreenControlStruct& desc) {
  BaseWindowSource::Setup(desc);
  const auto* d = dynamic_cast<const ScreenControlStruct_TeamHealths*>(&desc);
  // A record of another type leaves the team count at 0, and Initialize then builds no bars.
  if (!d) return;
  m_BarLayer = d->sceneBin;
  CopyTeams(d->teams, d->teamCount);
}

void Q7_TeamHealthsControl::CopyTeams(const TeamHealth* teams, uint32_t count) {
  m_TeamCount = TeamHealth::HeldTeamCount(count);
  for (uint32_t i = 0; i < m_TeamCount; ++i) m_Teams[i] = teams[i];
}

void Q7_TeamHealthsControl::Initialize() {
  BaseWindowSource::Initialize();
  BuildTeamBars();
}

void Q7_TeamHealthsControl::CleanUp() {
  for (ZelPtr<Q7_TeamHealthControl>& bar : m_Bars) {
    // The bar leaves the window tree before its pointer is reset, since RemoveChild needs the
    // pointer.
    if (bar) RemoveChild(bar.Get());
    bar.Reset();
  }
  BaseWindowSource::CleanUp();
}

// ---- Layout --------------------------------------------------------------------------------

// Row i's top lies -(i / n) of the panel's height below its top, less a margin: the whole
// margin for the first row, half of it for the others; three and four teams share a smaller one.
void Q7_TeamHealthsControl::ComputeRankRows(uint32_t n) {
  // No teams would divide by zero below, so the earlier rows are kept. Two teams give -0.07 and
  // -0.5 - 0.035 = -0.535; four give -0.0175 for the first row and -0.25 - 0.00875 = -0.25875 for
  // the second. The index is not checked, so n must not exceed kTeams.
  if (n == 0) return;
  const float t = 1.0f / static_cast<float>(n);
  const float o = n > 2 ? static_cast<float>(n) : 1.0f;
  for (uint32_t i = 0; i < n; ++i) {
    const float d = i == 0 ? 1.0f : 2.0f;
    m_RankRows[i] = -(static_cast<float>(i) * t) - (0.07f / o) / d;
  }
}

// The panel grows both ways with the number of teams, plus the foot at the bottom: two teams set
// 0.15 and -0.17, four set 0.3 and -0.32.
void Q7_TeamHealthsControl::SetPanelExtent(uint32_t teams) {
  const float l = static_cast<float>(teams);
  Edges::SetEdgeValue(m_Anchor.GetTopEdge(), l * kRowHeight);
  Edges::SetEdgeValue(m_Anchor.GetBottomEdge(), l * -kRowHeight - kPanelFoot);
}

void Q7_TeamHealthsControl::BuildTeamBars() {
  const EdgeId top(m_Anchor.GetTopEdge()), bottom(m_Anchor.GetBottomEdge());
  const EdgeId left(m_Anchor.GetLeftEdge()), right(m_Anchor.GetRightEdge());
  // An edge of that name already alive (a panel before this one) is used as it stands.
  const auto between = [this](const char* name, const EdgeId& base, const EdgeId& from, const EdgeId& to,
                              float fraction, uint32_t axis) {
    // The handle is kept in the member so that it outlives this function, one for each edge asked
    // for.
    m_EdgeHandles.push_back(std::make_unique<EdgeRelativeOffset>());
    EdgeId made = m_EdgeHandles.back()->CreateBetween(name, base, from, to, fraction, 1.0f, axis, false);
    return made.IsNone() ? EdgeId(Edges::FindEdge(name)) : made;
  };
  between("TeamNameRightEdge", right, right, left, -0.51f, kEdgeAxis_Horizontal);
  between("TeamNameLeftEdge", left, right, left, 0.01f, kEdgeAxis_Horizontal);

  const uint32_t n = m_TeamCount;
  ComputeRankRows(n);
  const float t = n ? 1.0f / static_cast<float>(n) : 0.0f;
  const float o = n > 2 ? static_cast<float>(n) : 1.0f;
  for (uint32_t i = 0; i < n; ++i) {
    XString topName, bottomName, barName;
    topName.Format("edge_TeamName%u_TOP", i);
    bottomName.Format("edge_TeamName%u_BOTTOM", i);
    barName.Format("TeamHealth%u", i);
    m_RowTops[i] = between(topName.c_str(), top, top, bottom, m_RankRows[i], kEdgeAxis_Vertical);
    // The bottom edge is based on the row's own top edge, so the top must be made first and a
    // later change of rank moves both with a single value. The fraction is the row's height: with
    // two teams 0.105 - 0.5 = -0.395, with four 0.02625 - 0.25 = -0.22375.
    m_RowBottoms[i] =
        between(bottomName.c_str(), m_RowTops[i], top, bottom, (0.07f / o) * 1.5f - t, kEdgeAxis_Vertical);

    ScreenControlStruct_Healthbar record;
    record.name = barName.c_str();
    record.sceneBin = m_BarLayer;
    // The names point into the strings local to this pass, so the record must not be used after
    // it.
    record.topEdge = topName.c_str();
    record.bottomEdge = bottomName.c_str();
    record.leftEdge = left.IsNone() ? nullptr : Edges::GetEdgeName(left);
    record.rightEdge = right.IsNone() ? nullptr : Edges::GetEdgeName(right);
    record.introType = 0;
    record.teamSlot = i;
    record.teamName = m_Teams[i].teamName.c_str();
    record.flagId = m_Teams[i].flagId;
    record.parent = this;
    // A bar that cannot be made leaves its row edges in place and its slot without a bar, which is
    // why the other methods test m_Bars[i] before using it.
    if (!Q7_TeamHealthControl::Create(m_Bars[i], record)) continue;
    m_Bars[i]->SetParentScreen(GetParentScreen());
    m_Bars[i]->SetPanel(this);
    m_Bars[i]->SetAbsolutePositioning(false);
    m_Bars[i]->BuildBars(m_Teams[i]);
  }
  // This waits until every bar is built, because the largest total decides how far each one is
  // shortened.
  FitToLargestTeam();
}

// ---- Ranking -------------------------------------------------------------------------------

void Q7_TeamHealthsControl::SortByHealth() {
  // The hand-over's records hold the health the changes are playing towards.
  if (const Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance()) {
    // The smaller count keeps the copy inside both arrays.
    const uint32_t n = std::min(hotSeat->GetTeamCount(), m_TeamCount);
    for (uint32_t i = 0; i < n; ++i) m_Teams[i] = hotSeat->GetTeamHealths()[i];
  }
  bool ranked[kTeams] = {};
  // Each pass gives the next rank to the healthiest team not yet ranked, and the loop ends when
  // none with health is left. Totals of 150, 300, 0 and 300 give slot 1 rank 0, slot 3 rank 1 and
  // slot 0 rank 2; slot 2 gets no new rank.
  for (uint32_t rank = 0;; ++rank) {
    int32_t best = -1;
    for (uint32_t i = 0; i < m_TeamCount; ++i) {
      if (ranked[i] || m_Teams[i].totalHealth <= 0) continue;
      // Strictly greater: of equal totals the lower slot, met first, keeps the place.
      if (best < 0 || m_Teams[i].totalHealth > m_Teams[best].totalHealth) best = static_cast<int32_t>(i);
    }
    if (best < 0) break;
    ranked[best] = true;
    m_Teams[best].rank = rank;
  }
  for (uint32_t i = 0; i < m_TeamCount; ++i) {
    // A team without health keeps its row edge where it was. The rank is also checked against
    // kTeams because it indexes m_RankRows.
    if (m_Teams[i].totalHealth <= 0 || m_Teams[i].rank >= kTeams) continue;
    Edges::SetEdgeValue(m_RowTops[i], m_RankRows[m_Teams[i].rank]);
  }
}

void Q7_TeamHealthsControl::ResetTeams(const TeamHealth* teams, uint32_t count) {
  const uint32_t n = TeamHealth::HeldTeamCount(count);
  // The extent and the rows are worked out afresh from the given count, which undoes the values
  // OnTeamEliminated put there. The loop below then touches only slots built at the start, and
  // with no teams it never reaches the division.
  SetPanelExtent(n);
  ComputeRankRows(n);
  const float o = n > 2 ? static_cast<float>(n) : 1.0f;
  for (uint32_t i = 0; i < n && i < m_TeamCount; ++i) {
    Edges::SetEdgeValue(m_RowTops[i], m_RankRows[i]);
    Edges::SetEdgeValue(m_RowBottoms[i], (0.07f / o) * 1.5f - 1.0f / static_cast<float>(n));
    m_Teams[i] = teams[i];
    if (m_Bars[i]) m_Bars[i]->ResetBars(m_Teams[i]);
  }
  SortByHealth();
}

void Q7_TeamHealthsControl::SetTeams(const TeamHealth* teams, uint32_t count) {
  // Unlike ResetTeams, this leaves the panel's extent, the row heights and m_RankRows as the
  // eliminations left them; only the records, bars and ranks change.
  const uint32_t n = std::min(TeamHealth::HeldTeamCount(count), m_TeamCount);
  for (uint32_t i = 0; i < n; ++i) {
    m_Teams[i] = teams[i];
    if (m_Bars[i]) m_Bars[i]->SetBarsInstantly(m_Teams[i]);
  }
  SortByHealth();
}

void Q7_TeamHealthsControl::FitToLargestTeam() {
  float m = 0;
  for (uint32_t i = 0; i < m_TeamCount; ++i) m = std::max(m, m_Teams[i].totalHealth);
  // Up to 400 no bar is touched.
  if (m <= kLargestShown) return;
  for (uint32_t i = 0; i < m_TeamCount; ++i) {
    const uint32_t vunks = m_Teams[i].HeldVunkCount();
    if (!m_Bars[i] || vunks == 0) continue;  // no creatures: nothing to shorten
    // Every team is scaled by 400 / m, and what it loses is shared equally among its creatures.
    // With m = 600, four creatures totalling 600 lose 600 x 200 / 600 / 4 = 50 each and show 400;
    // three totalling 300 lose 33.3 each and show 200, so the bars keep their proportions.
    const float offset = m_Teams[i].totalHealth * (m - kLargestShown) / m / static_cast<float>(vunks);
    m_Bars[i]->ApplyDisplayOffset(m_Teams[i], offset);
  }
}

// ---- Changes -------------------------------------------------------------------------------

bool Q7_TeamHealthsControl::HasPendingChanges() const {
  for (uint32_t i = 0; i < m_TeamCount; ++i)
    if (m_Bars[i] && m_Bars[i]->HasPendingChanges()) return true;
  return false;
}

void Q7_TeamHealthsControl::Update(uint32_t elapsedMs) {
  (void)elapsedMs;  // a step a tick, whatever its length
  // The tick that empties the last queue still only steps. The ranking follows on the next tick,
  // and clearing m_ChangesRunning makes it happen once for each run of changes.
  if (HasPendingChanges()) {
    m_ChangesRunning = true;
    for (uint32_t i = 0; i < m_TeamCount; ++i)
      if (m_Bars[i]) m_Bars[i]->StepHealthChanges();
  } else if (m_ChangesRunning) {
    m_ChangesRunning = false;
    SortByHealth();
    if (Q7_HotSeatManager* hotSeat = Q7_HotSeatManager::GetInstance()) {
      uint32_t ranks[kTeams] = {};
      for (uint32_t i = 0; i < m_TeamCount; ++i) ranks[i] = m_Teams[i].rank;
      // The ranks go back to the manager because SortByHealth copies whole records from it, rank
      // included. Slots past the team count are sent as 0.
      hotSeat->SetRanks(ranks);
    }
  }
}

void Q7_TeamHealthsControl::OnHealthChanged(uint32_t team, int32_t entry, float fraction, float direction) {
  if (team < m_TeamCount && m_Bars[team]) m_Bars[team]->QueueHealthChange(entry, fraction, direction);
}

void Q7_TeamHealthsControl::OnVunkDied(uint32_t team, int32_t entry) {
  if (team >= m_TeamCount || !m_Bars[team]) return;
  m_Bars[team]->RemoveVunkBar(entry);
  // A death ranks the teams at once, without waiting for queued changes to finish.
  SortByHealth();
}

void Q7_TeamHealthsControl::OnVunkRevived(uint32_t team, int32_t entry, float health) {
  // No sort here, unlike a death: the bar holds this panel, given by SetPanel, to run the fit and
  // the ranking again.
  if (team < m_TeamCount && m_Bars[team]) m_Bars[team]->ReviveVunkBar(entry, health);
}

void Q7_TeamHealthsControl::OnTeamEliminated(uint32_t team) {
  if (team >= m_TeamCount) return;
  // Zeroed before the count, so that CountLivingTeams leaves this team out.
  m_Teams[team].totalHealth = 0;
  if (m_Bars[team]) m_Bars[team]->HideAll();
  const uint32_t living = CountLivingTeams();
  SetPanelExtent(living);
  // An offset of 0 from its own top edge folds the eliminated team's row flat.
  Edges::SetEdgeValue(m_RowBottoms[team], 0);
  float others = 0;
  if (living == 3) {
    // Close to what ComputeRankRows(3) gives but not the same: the second row is -0.3416667 here
    // and -0.345 there.
    const float rows[kTeams] = {-0.0233333f, -0.3416667f, -0.6716667f, -1.0f};
    std::copy(std::begin(rows), std::end(rows), m_RankRows);
    others = -0.295f;
  } else if (living == 2) {
    // The first two rows and the height of -0.395 equal what ResetTeams works out for two teams.
    m_RankRows[0] = -0.07f;
    m_RankRows[1] = -0.535f;
    m_RankRows[2] = -1.0f;
    others = -0.395f;
  }
  // With one team or none left, the rank rows and the other teams' row heights stay as they are,
  // and only the panel's extent shrinks.
  if (living == 2 || living == 3)
    for (uint32_t i = 0; i < m_TeamCount; ++i)
      if (i != team) Edges::SetEdgeValue(m_RowBottoms[i], others);
  SortByHealth();
}

uint32_t Q7_TeamHealthsControl::CountLivingTeams() const {
  uint32_t living = 0;
  for (uint32_t i = 0; i < m_TeamCount; ++i)
    if (m_Teams[i].totalHealth > 0) ++living;
  return living;
}

void Q7_TeamHealthsControl::HighlightTeam(const char* name, uint32_t colourIndex) {
  // A colour outside the four has no colour set of its own: the team is shown as the others.
  const int32_t own = TeamHealth::ColourSetOf(colourIndex);
  constexpr int32_t kColourSet_EverythingWhite = TeamHealth::kColourSet_EverythingWhite;
  for (uint32_t i = 0; i < m_TeamCount; ++i) {
    if (!m_Bars[i]) continue;
    // Bars are matched by team name, not by slot, so teams sharing a name are highlighted
    // together. A null name matches none and turns every bar white.
    const bool current = name && m_Bars[i]->GetTeamName() == XString(name);
    m_Bars[i]->SetHighlightColourSet(current ? own : kColourSet_EverythingWhite);
  }
}

void Q7_TeamHealthsControl::HighlightCurrentTeam() {
  VunkMan* vunks = VunkMan::GetInstance();
  const Vunk* vunk = vunks ? vunks->GetCurrentVunk() : nullptr;
  const TeamData* team = vunk ? vunk->GetTeamData() : nullptr;
  // Without a current creature or its team, the last highlight stays.
  if (team) HighlightTeam(team->GetTeamName().c_str(), team->GetAlliedGroup());
}
