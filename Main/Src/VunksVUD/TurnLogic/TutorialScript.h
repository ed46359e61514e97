// What the three tutorial scripts share: their places (landscape pixels from the top left,
// converted to world units at Initialize), the names given to the creatures they bring in, the
// prompt and pop-up counters, and the kinds of step each script is built from: Wait (for the
// pop-up shown to be dismissed), Run to (pop-ups shown one after another), Drop (one crate at a
// place, retried until it drops), Pick (until the crate's weapon has ammunition), Select (until
// the weapon is held), Kill (until the target is dead at the next PreTurn) and Card (until the
// named cards are played and the choose-a-card screen is closed). Each kind answers whether
// the step is over; the script then runs the step's exit actions and stores the next step.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "VunksVUD/TurnLogic/BaseTutorial.h"
#include "XMath/XValueTypes.h"

class Vunk;

class TutorialScript : public BaseTutorial {
 public:
  static constexpr uint32_t kMaxPoints = 13;
  static constexpr uint32_t kCrateWeaponType = 0, kCrateUtilityType = 1, kCrateHealthType = 2, kCrateCoinType = 4;
  // The pad's clicked bits the steps look at.
  static constexpr uint32_t kClickWeaponOption = 3, kClickFire = 4, kClickJump = 7;
  // HUD elements the steps highlight.
  static constexpr uint32_t kHudPanelButton = 12, kHudFireButton = 13, kHudFuseButton = 14, kHudStrikeButton = 18,
                            kHudJumpButton = 23;

  struct Pixel {
    int32_t x, y;
  };

  const XVector3& GetPoint(uint32_t i) const { return m_Points[i < kMaxPoints ? i : 0]; }
  uint32_t GetPopUpIndex() const { return m_PopUpIndex; }
  uint32_t GetPromptIndex() const { return m_PromptIndex; }

 protected:
  // The base's set-up, then the land made indestructible, or else closed with its level border,
  // the places converted and the texts of the tutorial loaded.
  void InitializeScript(int32_t tutorial, const Pixel* pixels, uint32_t count, bool closedLand);
  // The counters cleared (the first step's opening).
  void ResetCounters();

  // --- Shared actions
  void NextPrompt();
  void FirstPopUp();
  void NextPopUp();
  static void Highlight(uint32_t element, bool on);
  static void Focus(int32_t weapon);
  static void ClearFocus();
  void TeleportVunk(uint32_t vunk, uint32_t point, int32_t health, const char* name);
  void TeleportVunkAt(uint32_t vunk, const XVector3& at, int32_t health, const char* name);
  void ArrowAt(uint32_t point);
  void ArrowTarget(uint32_t point) { SetArrowTarget(GetPoint(point)); }
  void RespawnAt(uint32_t point) { SetRespawnPosition(GetPoint(point)); }
  // Moved to (9999, 9999) and deactivated; activated.
  static void Park(uint32_t vunk);
  static void Activate(uint32_t vunk);
  static Vunk* GetVunk(uint32_t vunk);
  // The player's creature faces right and comes in at the point with the health; the others
  // parked; the player's made current with the camera following.
  void OpenWithPlayer(uint32_t point, int32_t health, const char* name, std::initializer_list<uint32_t> parked);
  // The camera's target on the point.
  void CameraAt(uint32_t point);
  // A clicked bit of the turn's pad.
  bool Clicked(uint32_t bit) const { return (m_Pad.released >> bit) & 1u; }
  // Whether the creature is alive and idle, and whether it is dead (absent: false).
  static bool IsAliveAndIdle(uint32_t vunk);
  static bool IsDead(uint32_t vunk);

  // --- Step kinds: true when the step is over (the exit actions run next)
  bool OpeningWait();
  bool WaitStep();
  // With the coin choice, the entry before the last (the first completion's) is skipped when
  // the coins were given before, so the last (the repeated completion's) is shown instead.
  bool RunToStep(uint32_t run, bool coinChoice = false);
  bool DropStep(uint32_t type, uint32_t contents, uint32_t point);
  bool PickStep(int32_t weapon) { return GetAmmo(0, static_cast<uint32_t>(weapon)) != 0; }
  bool SelectStep(int32_t weapon);
  // The arrow follows the target while it is alive and idle; the fire click takes the fire
  // highlight off (unless not).
  bool KillStep(uint32_t vunk, bool fireHighlight = true);
  // The player's creature stops what it is doing (a swing on the rope, a flight).
  static void StopPlayerAction();
  bool CardStep(std::initializer_list<int32_t> cards);
  // The tutorial's last step: the completion pop-up closed once dismissed, then the end.
  void FinishStep();

  XVector3 m_Points[kMaxPoints] = {};
  uint32_t m_PromptIndex = 0;
  uint32_t m_PopUpIndex = 0;
  uint32_t m_PopUpRun = 0;
  uint32_t m_WaitTicks = 0;
  uint8_t m_CrateFlags = 0;
};
