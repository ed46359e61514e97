// The panel of the hand-over band holding one health bar per team (up to four), one above the
// other in rows by rank: the team with the most health on top once every change has played. The
// rows are edges whose values the ranking sets; the bars are made once and never again.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "VunksVUD/Hud/TeamHealth.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "XBase/ZelPtr.h"

class EdgeRelativeOffset;
class Q7_TeamHealthControl;

class Q7_TeamHealthsControl : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_TeamHealthsControl, XEntityClass)

 public:
  static constexpr uint32_t kTeams = TeamHealth::kMaxTeams;
  // The greatest total a bar shows in full: four creatures at 100.
  static constexpr float kLargestShown = 400.0f;

  Q7_TeamHealthsControl();
  ~Q7_TeamHealthsControl() override;
  static Q7_TeamHealthsControl* Cast(BaseWindow* window) { return dynamic_cast<Q7_TeamHealthsControl*>(window); }
  // Made by class id from the record, set up and parented to its parent window (which builds
  // the bars); false for a record of another type or when the class cannot be made.
  static bool Create(ZelPtr<Q7_TeamHealthsControl>& out, ScreenControlStruct_TeamHealths& desc);

  void Setup(const BaseScreenControlStruct& desc) override;
  void Initialize() override;
  uint32_t GetUpdateType() override { return 6; }
  void CleanUp() override;

  // One tick while the band is fully shown: the pending changes stepped, or, once they have all
  // played, the teams ranked again.
  void Update(uint32_t elapsedMs);
  bool HasPendingChanges() const;
  void SortByHealth();
  // The teams re-read: rows, bars and ranks from the records.
  void ResetTeams(const TeamHealth* teams, uint32_t count);
  // The end of a hand-over: every bar as its record stands.
  void SetTeams(const TeamHealth* teams, uint32_t count);
  void FitToLargestTeam();
  void OnHealthChanged(uint32_t team, int32_t entry, float fraction, float direction);
  void OnVunkDied(uint32_t team, int32_t entry);
  void OnVunkRevived(uint32_t team, int32_t entry, float health);
  void OnTeamEliminated(uint32_t team);
  uint32_t CountLivingTeams() const;
  // The bar whose team is named name takes the team colour's colour set (colourIndex + 19),
  // every other colour set 12.
  void HighlightTeam(const char* name, uint32_t colourIndex);
  // HighlightTeam for the team of the creature whose turn it is; nothing without one.
  void HighlightCurrentTeam();

  uint32_t GetTeamCount() const { return m_TeamCount; }
  const TeamHealth& GetTeam(uint32_t i) const { return m_Teams[i < kTeams ? i : 0]; }
  Q7_TeamHealthControl* GetBar(uint32_t i) const { return i < kTeams ? m_Bars[i].Get() : nullptr; }
  float GetRankRow(uint32_t rank) const { return rank < kTeams ? m_RankRows[rank] : 0.0f; }
  bool AreChangesRunning() const { return m_ChangesRunning; }
  // The edge of a team's row ("edge_TeamName%d_TOP" and "_BOTTOM"), -1 without.
  int32_t GetRowTopEdge(uint32_t i) const { return i < kTeams ? m_RowTops[i].Get() : -1; }
  int32_t GetRowBottomEdge(uint32_t i) const { return i < kTeams ? m_RowBottoms[i].Get() : -1; }

 private:
  void BuildTeamBars();
  void ComputeRankRows(uint32_t n);
  void SetPanelExtent(uint32_t teams);
  void CopyTeams(const TeamHealth* teams, uint32_t count);

  TeamHealth m_Teams[kTeams];
  uint32_t m_TeamCount = 0;
  ZelPtr<Q7_TeamHealthControl> m_Bars[kTeams];
  float m_RankRows[kTeams] = {};
  bool m_ChangesRunning = false;
  uint8_t m_BarLayer = 0;
  std::vector<std::unique_ptr<EdgeRelativeOffset>> m_EdgeHandles;
  EdgeId m_RowTops[kTeams], m_RowBottoms[kTeams];
};
