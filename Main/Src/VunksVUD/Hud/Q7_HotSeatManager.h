// The HUD of the turn hand-over, one per match: at a change of turn the band of team health bars
// slides down from the top of the screen and plays the health changes of the last turn, a box
// in the middle shows the creature whose turn it is with a line below it saying who plays, and
// the scene is dimmed. The HUD also slides the band in on its own (element 3) while a player
// idles. The manager is passive: the HUD, the turn logic, the cards and the screens call it
// through its global pointer.
//
// It keeps one health record per team slot, read from the match's team list at Initialize and
// again on ResetFromTeams; at the start of a hand-over the records are compared with the
// creatures and every difference is queued on the band's bars, which play the changes only while
// the hand-over is active and the band has fully arrived. Nothing here changes the match.
#pragma once
#include <cstdint>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Hud/TeamHealth.h"
#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/EdgeAnimator.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class BaseWindowSource;
class Q7_Box;
class Q7_HotSeatTextBox;
class Q7_TeamHealthsControl;
class Q7_VunkBox;
class RootWindow;

class Q7_HotSeatManager : public BaseManager {
  ZEL_DECLARE_CLASS(Q7_HotSeatManager, XEntityClass)

 public:
  static constexpr uint32_t kTeams = TeamHealth::kMaxTeams;
  // The band's multiplier hidden (wholly above the top) and shown, and the time of a slide.
  static constexpr float kBandHidden = -0.15f, kBandShown = 1.0f;
  static constexpr uint32_t kSlideMs = 350;
  // The screen height a team's row takes in the band, and the band's gap under the top.
  static constexpr float kRowFraction = 0.065f, kBandGap = 0.02f;
  static constexpr uint8_t kBandLayer = 21, kPanelLayer = 22, kVunkBoxLayer = 21;
  // Where the new-turn line stands below the creature box: lower without cards in play.
  static constexpr float kTurnTextLow = -0.45f, kTurnTextUnderBox = -0.0f;
  // What ApplyHealthEvent forwards to the panel.
  enum HealthEvent : uint32_t { kEventRevived = 1, kEventDied = 2, kEventChanged = 3 };

  Q7_HotSeatManager();
  ~Q7_HotSeatManager() override;
  Q7_HotSeatManager(const Q7_HotSeatManager&) = delete;
  Q7_HotSeatManager& operator=(const Q7_HotSeatManager&) = delete;

  // Null outside a match.
  static Q7_HotSeatManager* GetInstance() { return s_Instance; }

  // Reads the teams and builds the band, the creature box and the new-turn line (each once).
  void Initialize() override;
  // Plays the bars' changes while a hand-over is active and the band has arrived; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // Slides the band; returns the task base's answer.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }

  // ---- The hand-over ---------------------------------------------------------------------------
  // The records compared with the creatures, the team in play highlighted, the creature box,
  // the dimmer and the new-turn line shown, the band asked in.
  void BeginHandOver();
  // The bars set from the records at once and fitted; the creature box and the line hidden,
  // the dimmer faded out and the band asked out.
  void EndHandOver();
  // EndHandOver, and the teams re-read at the next hand-over state.
  void EndHandOverAndReset();
  void RequestSlideIn();
  void RequestSlideOut();
  // Reads the teams again and rebuilds the bars from them.
  void ResetFromTeams();
  // The health panel shown or not.
  void SetHealthBarsShown(bool shown);
  // The band's box and its health panel shown or not (the pause screen hides them while open).
  void SetPromptShown(bool shown);

  // ---- The records -----------------------------------------------------------------------------
  // The records from the match's team list and the creatures' health now (totals from 0).
  void ReadTeams();
  // Each record against its creatures' health, every difference forwarded to the panel; nothing
  // without a team logic or a team.
  void SyncHealthFromVunks();
  // One creature's entry against its health now (the step SyncHealthFromVunks takes for each).
  void SyncVunkHealth(uint32_t team, uint32_t entry, float health);
  TeamHealth GetTeamHealth(uint32_t team) const;
  const TeamHealth* GetTeamHealths() const { return m_Teams; }
  // Copies the first team-count records.
  void SetTeamHealths(const TeamHealth* teams);
  void SubtractHealth(uint32_t team, uint32_t entry, float amount);
  // The ranks the panel settled on, one per team.
  void SetRanks(const uint32_t* ranks);
  // Every entry taken off the bar; true for a team without entries.
  bool AreAllVunksDead(uint32_t team) const;
  // 1 revived with value as its health, 2 died, 3 changed by value (a fraction of 100).
  void ApplyHealthEvent(uint32_t event, uint32_t team, uint32_t entry, float value);

  // ---- The new-turn line ----------------------------------------------------------------------
  // The line for the team of the creature whose turn it is.
  void ShowNewTurnText();
  // The line for a team of that name and colour, played by the computer or not.
  void ShowNewTurnTextFor(const char* teamName, uint32_t colourIndex, bool computer);
  void HideNewTurnText();

  // The bodies of LogicUpdate and GraphicUpdate.
  void UpdateHealthBars(uint32_t timeMs);
  void UpdateSlide(uint32_t timeMs);

  // ---- State ----------------------------------------------------------------------------------
  uint32_t GetTeamCount() const { return m_TeamCount; }
  bool IsHandOverActive() const { return m_HandOverActive != 0; }
  bool IsSlideInRequested() const { return m_SlideInRequested != 0; }
  bool IsSlideOutRequested() const { return m_SlideOutRequested != 0; }
  bool IsSlidingIn() const { return m_SlidingIn != 0; }
  bool IsBandShown() const { return m_BandShown != 0; }
  bool IsResetRequested() const { return m_ResetRequested != 0; }
  bool AreCardsInPlay() const { return m_CardsInPlay != 0; }
  const EdgeAnimator& GetSlide() const { return m_Slide; }
  Q7_VunkBox* GetVunkBox() const { return m_VunkBox.Get(); }
  Q7_Box* GetBand() const { return m_Band.Get(); }
  Q7_TeamHealthsControl* GetPanel() const { return m_Panel.Get(); }
  Q7_HotSeatTextBox* GetTextBox() const { return m_TextBox.Get(); }
  // The new-turn line's text as last shown.
  const XString& GetNewTurnText() const { return m_NewTurnText; }

 private:
  void ClearRecords();
  void BuildBand();
  void BuildVunkBox();
  void BuildNewTurnText();

  static inline Q7_HotSeatManager* s_Instance = nullptr;
  uint8_t m_ResetRequested = 0;
  uint8_t m_CardsInPlay = 0;
  TeamHealth m_Teams[kTeams];
  uint32_t m_TeamCount = 0;
  EdgeAnimator m_Slide;
  uint8_t m_SlideInRequested = 0;
  uint8_t m_SlideOutRequested = 0;
  uint8_t m_SlidingIn = 0;
  uint8_t m_BandShown = 0;
  uint8_t m_HandOverActive = 0;
  ZelPtr<RootWindow> m_Root;
  ZelPtr<Q7_VunkBox> m_VunkBox;
  ZelPtr<Q7_Box> m_Band;
  ZelPtr<Q7_TeamHealthsControl> m_Panel;
  ZelPtr<BaseWindowSource> m_TextHolder;
  ZelPtr<Q7_HotSeatTextBox> m_TextBox;
  uint32_t m_PreviousTime = 0;
  XString m_NewTurnText;
  // The edges the manager made, held while it lives.
  EdgeId m_BandEdges[4];
  EdgeId m_VunkBoxEdges[5];
  EdgeId m_TextEdges[2];
};
