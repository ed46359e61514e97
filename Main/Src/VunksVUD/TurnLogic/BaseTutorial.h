// The turn logic of a tutorial match: the base turn machine runs underneath, and on every
// logic update one step of a script runs (a member function of the concrete script stored with
// SetUpdate; each step stores the next when its event has happened). Around the steps it offers
// what every script needs: the prompt line at the top of the screen with its box and slide,
// numbered pop-ups (title, text, icon, button) from the tutorial string table of the active
// pad's input method, the arrow pointing at a place in the world (pinned to the screen's edge
// when the place is off screen), one ammunition table for the player, the revival of the
// player's creature at PreTurn, creature and crate health pinning, the card phases the script
// switches on and off, and the end of the tutorial with its stars and its one-time coins.
// A plain BaseTutorial (no script) runs the turn machine with no step at all.
//
// Operations are spread by topic: BaseTutorial.cpp (set-up, the tick, texts, prompts, pop-ups,
// the arrow, creatures, crates, ammunition, the end) and BaseTutorialPhases.cpp (the turn
// states a tutorial replaces: no hot-seat wait, no replay, script-driven card phases, a match
// over that ends only through the results screen).
//
// The snapshot is the base turn machine's block only: a restored tutorial clears its
// ammunition, hides its prompt and starts its script again from the first step.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "VunksVUD/TurnLogic/BaseTurnLogic.h"
#include "VunksVUD/TurnLogic/ReplayMan.h"
#include "VunksVUD/Ui/EdgeAnimator.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class BaseMesh;
class Q7_Box;
class Q7_MultiLineText;

class BaseTutorial : public BaseTurnLogic {
  ZEL_DECLARE_CLASS(BaseTutorial, XEntityClass)

 public:
  static constexpr uint32_t kMaxPrompts = 20;
  static constexpr uint32_t kMaxPopUps = 40;
  static constexpr uint32_t kNumAmmo = 48;
  static constexpr uint32_t kHandSize = 10;
  static constexpr int32_t kWeaponSkipGo = 42;
  static constexpr const char* kArrowMeshName = "PaperArrow";
  static constexpr const char* kArrowClipName = "PlayArrow";
  static constexpr int32_t kArrowSceneBin = 20;
  static constexpr const char* kWipIcon = "kGraphicID_WIP";
  static constexpr const char* kPromptEdgeLeft = "BaseTutPromptLeft";
  static constexpr const char* kPromptEdgeRight = "BaseTutPromptRight";
  static constexpr const char* kPromptEdgeBottom = "BaseTutPromptBottom";
  static constexpr const char* kPromptEdgeTop = "BaseTutPromptTop";
  static constexpr float kPromptHidden = -0.15f;
  static constexpr float kPromptShown = 1.0f;
  static constexpr uint32_t kPromptSlideMs = 350;
  // The arrow's margins from the screen's edges when it is pinned there.
  static constexpr float kArrowEdgeX = 25.0f, kArrowEdgeY = 12.0f;

  // World point to a screen point of the game view (x, y, depth); false without the
  // application, which installs it.
  using ProjectFn = bool (*)(const float* world, float* screen);
  static void SetProjectionHook(ProjectFn fn) { s_Project = fn; }

  BaseTutorial();
  ~BaseTutorial() override;

  // Null unless the match's turn logic is a tutorial.
  static BaseTutorial* GetInstance();

  // --- Task operations ----------------------------------------------------------------------
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void CleanUp() override;
  void PostRestoreSnapshot() override;

  // --- The one ammunition table (the team is not looked at) -------------------------------------
  void SetAmmo(uint32_t team, uint32_t weapon, int32_t count) override;
  void AddAmmo(uint32_t team, uint32_t weapon, int32_t count) override;
  void UseAmmo(uint32_t team, uint32_t weapon, int32_t count) override;
  int32_t GetAmmo(uint32_t team, uint32_t weapon) override;

  // --- The turn states a tutorial replaces (BaseTutorialPhases.cpp) ---------------------------
  // A tutorial's pad is never masked.
  void ApplyInputMask(PadState& pad) override;
  void StartMain_MatchStart() override;
  void StartMain_HotSeat() override;
  void StartMain_EndingTurn() override;
  void StartMain_PostTurnCards() override;
  void StartMain_MatchOver() override;
  void UpdateMain_HotSeat(uint32_t timeMs) override;
  void UpdateMain_Replay(uint32_t timeMs) override;
  void UpdateMain_PostTurnCards(uint32_t timeMs) override;
  void UpdateMain_MatchOver(uint32_t timeMs) override;
  void SelectDefaultWeapon() override;

  // --- The step mechanism -------------------------------------------------------------------------
  using Step = void (BaseTutorial::*)();
  // Stores the step of the concrete script called on every logic update from the next one on.
  template <class T>
  void SetUpdate(void (T::*step)()) {
    m_UpdateStep = static_cast<Step>(step);
  }
  void NoStep() {}

  // --- Prompts ----------------------------------------------------------------------------------------
  void LoadPrompts(int32_t tutorial);
  void ShowPrompt(uint32_t index);
  void HidePrompt();
  uint32_t GetPromptCount() const { return m_PromptCount; }
  const XString& GetPrompt(uint32_t i) const { return m_Prompts[i < kMaxPrompts ? i : 0]; }
  uint32_t GetCurrentPrompt() const { return m_CurrentPrompt; }
  bool IsPromptShown() const { return m_PromptShown != 0; }
  bool IsPromptSuppressed() const { return m_PromptSuppressed != 0; }
  const EdgeAnimator& GetPromptAnimator() const { return m_PromptAnimator; }
  Q7_MultiLineText* GetPromptText() const { return m_PromptText.Get(); }
  Q7_Box* GetPromptBox() const { return m_PromptBox.Get(); }

  // --- Pop-ups -----------------------------------------------------------------------------------------
  void LoadPopUps(int32_t tutorial);
  uint32_t GetPopUpCount() const { return m_PopUpCount; }
  void ShowPopUp(uint32_t index);
  bool IsPopUpOpen() const;
  bool IsPopUpDismissed() const;
  void ClosePopUp();
  void OnPopUpButton();
  void ReloadTextForInputMethod();
  const XString& GetPopUpTitle(uint32_t i) const { return m_PopUpTitles[i < kMaxPopUps ? i : 0]; }
  const XString& GetPopUpText(uint32_t i) const { return m_PopUpTexts[i < kMaxPopUps ? i : 0]; }
  const XString& GetPopUpButton(uint32_t i) const { return m_PopUpButtons[i < kMaxPopUps ? i : 0]; }
  const XString& GetPopUpIcon(uint32_t i) const { return m_PopUpIcons[i < kMaxPopUps ? i : 0]; }
  uint32_t GetTutorialNumber() const { return m_TutorialNumber; }

  // --- The arrow ---------------------------------------------------------------------------------------
  void SetArrowTarget(const XVector3& position) { m_ArrowTarget = position; }
  const XVector3& GetArrowTarget() const { return m_ArrowTarget; }
  void ShowArrow(bool on);
  BaseMesh* GetArrow() const { return m_Arrow.Get(); }
  // The arrow's place and roll on the screen for a projected target (x, y, depth) and the
  // projected target plus the arrow's offset: on screen above the target, else pinned to the
  // screen's edge and turned toward it.
  static void PlaceArrow(const float* target, const float* offsetTarget, float width, float height, XVector3& position,
                         XVector3& rotation);

  // --- Creatures, crates and weapons ------------------------------------------------------------------
  void SetRespawnPosition(const XVector3& position) { m_RespawnPosition = position; }
  void SetRespawnHealth(float health) {
    if (health > 0.0f) m_RespawnHealth = health;
  }
  const XVector3& GetRespawnPosition() const { return m_RespawnPosition; }
  float GetRespawnHealth() const { return m_RespawnHealth; }
  void SetVunkHealth(uint32_t vunk, uint32_t health);
  void PinCrateHealth(uint32_t type, uint32_t index, uint32_t health);
  void SelectWeapon(int32_t weapon);

  // --- Cards ---------------------------------------------------------------------------------------------
  void EnableCardPhases() { m_CardPhases = 1; }
  void DisableCardPhases() { m_CardPhases = 0; }
  void EnableCardChoice() { m_CardChoice = 1; }
  void DisableCardChoice() { m_CardChoice = 0; }
  bool AreCardPhasesOn() const { return m_CardPhases != 0; }
  bool IsCardChoiceOn() const { return m_CardChoice != 0; }
  void DisableCardScreenClose();
  void EnableCardScreenClose();
  bool IsCardScreenClosed() const;
  // Team 0's hand: the cards given, the rest of the ten entries -1.
  void SetHand(std::initializer_list<int32_t> cards);

  // --- The end ---------------------------------------------------------------------------------------------
  void FinishTutorial();
  bool AreCoinsGiven() const;
  bool GetCoinsAlreadyGiven() const { return m_CoinsAlreadyGiven != 0; }

 protected:
  // The step after FinishTutorial: the auto-save, then RoundOver, then no step.
  void EndRound();
  // The card screen opened and its list shown; the card phases' handling of an open screen
  // (a chosen card played for team 0, the sub-state 18; true when it finished without one and
  // was dismissed).
  void OfferTutorialCard();
  bool UpdateOpenCardScreen();

  XString m_Prompts[kMaxPrompts];
  XString m_PopUpTitles[kMaxPopUps];
  XString m_PopUpTexts[kMaxPopUps];
  XString m_PopUpButtons[kMaxPopUps];
  XString m_PopUpIcons[kMaxPopUps];
  uint32_t m_PromptCount = 0;
  uint32_t m_PopUpCount = 0;
  uint32_t m_CurrentPrompt = 0;
  uint8_t m_PromptShowRequested = 0;
  uint8_t m_PromptHideRequested = 0;
  uint8_t m_PromptShown = 0;
  uint8_t m_PromptSuppressed = 0;
  uint8_t m_PopUpClosed = 0;
  uint32_t m_InputMethod = 1;
  uint32_t m_TutorialNumber = 0;
  uint8_t m_CardPhases = 0;
  uint8_t m_CardChoice = 1;
  int32_t m_Ammo[kNumAmmo] = {};
  XVector3 m_ArrowOffset{0.0f, 20.0f, 0.0f};
  XVector3 m_ArrowTarget{};
  XVector3 m_RespawnPosition{};
  float m_RespawnHealth = 100.0f;
  uint8_t m_CoinsAlreadyGiven = 0;

 private:
  void CreateArrow();
  void CreatePrompt();
  void AssignTeams();
  void ReviveAtPreTurn();
  void UpdatePromptSuppression();
  // Slides the prompt to the graphics pass's game time now (ms).
  void UpdatePromptAnimation(uint32_t nowMs);
  void UpdateArrow();
  // A text of the tutorial table: its text, the key itself for an empty text, "" when missing.
  static XString LookUp(const char* key, bool* present = nullptr);
  static bool InputMethodControllerConnected(uint32_t method);

  Step m_UpdateStep;
  ZelPtr<BaseMesh> m_Arrow;
  // Child tasks of the turn logic; these references keep them for its own calls.
  ZelPtr<Q7_MultiLineText> m_PromptText;
  ZelPtr<Q7_Box> m_PromptBox;
  ReplayMan::PromptEdges m_PromptEdges;
  EdgeAnimator m_PromptAnimator;
  static inline ProjectFn s_Project = nullptr;
};
