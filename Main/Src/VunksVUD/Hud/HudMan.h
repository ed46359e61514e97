// The in-game HUD of one match: a manager task that owns every HUD sprite, text and mesh and
// shows or hides them when the turn logic, the Vunks, the held weapon, the cards, the
// tutorials and the input translator ask, by element number (0-28) and by per-Vunk kind
// (9 label, 10 damage number, 11 name). It keeps its pieces placed, animated and coloured on
// every tick; it decides nothing itself.
//
// The element mask: bit n set means element n is shown (kept even while the whole HUD is
// hidden, which only stops things from coming on screen). Elements: 0 the in-game weapon
// panel, 1 and 7-11 flags without a display, 2 the turn timer and wind gauge, 3 the hot-seat
// band, 4 the hand-over prompt, 5 the current-Vunk arrow, 6 the aim crosshair and dots, 12-18
// and 23-28 the touch buttons, 19 and 20 the rope and jet-pack arrows, 21 the Zozodo Vavozu
// gauge, 22 the direction pad.
//
// Positions are display pixels, origin bottom left, y up. Snapshot block (81 bytes): element
// mask, label mask, damage mask, last update time, the 16 label activity ids, then the task
// byte. Created by the game host after the turn logic; hidden from Initialize until ShowAll.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Framework/BaseManager.h"
#include "VunksVUD/Framework/HudInputView.h"
#include "VunksVUD/Hud/HudCommentary.h"
#include "VunksVUD/Hud/HudControls.h"
#include "VunksVUD/Hud/HudLabels.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XValueTypes.h"

class FloatingText;
class SoundInstance;
class TurnTimerWidget;
class Vunk;
class XMeshInstance;

class HudMan : public BaseManager, public IHudInputView {
  ZEL_DECLARE_CLASS(HudMan, XEntityClass)

 public:
  static constexpr uint32_t kNumElements = 29;
  static constexpr uint32_t kMaxVunks = 16;
  static constexpr uint32_t kSnapshotBytes = 80;
  // Per-Vunk kinds.
  static constexpr uint32_t kVunkLabel = 9, kVunkDamage = 10, kVunkName = 11;

  HudMan();
  ~HudMan() override;
  HudMan(const HudMan&) = delete;
  HudMan& operator=(const HudMan&) = delete;

  // Null outside a match.
  static HudMan* GetInstance() { return s_Instance; }

  // ---- Task -----------------------------------------------------------------------------------
  void Initialize() override;
  void CleanUp() override;
  // Game time in ms; returns 20.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  // Returns 0.
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  // 6: logic and graphics passes.
  uint32_t GetUpdateType() override;
  uint32_t SnapshotTo(uint8_t* out) override;
  uint32_t RestoreFrom(const uint8_t* in) override;
  // Re-displays the HUD from the restored masks (also the body of ShowAll).
  void PostRestoreSnapshot() override;
  void CustomSnapshot() override;
  void CustomRestore() override;
  uint32_t GetDataSize() override;

  // ---- Elements -------------------------------------------------------------------------------
  void ShowElement(uint32_t element);
  // Elements above 28 are ignored.
  void HideElement(uint32_t element);
  bool IsElementShown(uint32_t element) const {
    return element < kNumElements && ((m_ElementMask >> element) & 1u) != 0;
  }
  uint32_t GetElementMask() const { return m_ElementMask; }
  uint32_t GetLabelMask() const { return m_LabelMask; }
  uint32_t GetDamageMask() const { return m_DamageMask; }
  // The direction pad (22) and the jump and backflip buttons (23, 24).
  void SetMoveControlsShown(bool pad, bool jumps);
  // Hides elements 0-7 and every Vunk's label and damage number; nothing comes on screen until
  // ShowAll, which re-displays from the masks.
  void HideAll();
  void ShowAll();
  bool IsHidden() const { return m_Hidden != 0; }
  // An overlay pausing the match (true) takes the buttons, gauge and movement controls down;
  // false does nothing. (Not the task's paused flag, which TaskObject::SetPaused sets.)
  void SetPaused(bool paused);
  // The game flow pausing: every changed HUD item is drawn at once.
  void OnGamePaused(bool paused);

  // ---- Weapon panel -----------------------------------------------------------------------------
  void EnterWeaponPanelMode();
  void LeaveWeaponPanelMode();
  bool IsWeaponPanelOpen() const override { return m_WeaponPanelOpen != 0; }
  int32_t TakeWeaponPanelChoice() override;

  // ---- Commentary -----------------------------------------------------------------------------
  // A random line of kind 0-20; the draw is made even when no line is queued (in a tutorial or
  // while the HUD is hidden).
  void ShowCommentary(uint32_t kind, bool clear);
  void ShowDrownedCommentary(const char* name);
  // A text or text key; nothing in a tutorial or while the HUD is hidden.
  void ShowCommentaryText(const char* text, bool clear);
  // The same, always.
  void QueueCommentaryText(const char* text, bool clear);
  // The text keys of the random lines of kinds 0-20 but 3 (the drowning lines are the
  // commentary's own).
  static void CollectTextKeys(std::vector<std::string>& keys);
  HudCommentary& GetCommentary() { return m_Commentary; }
  const HudCommentary& GetCommentary() const { return m_Commentary; }

  // ---- Settings read at set-up ------------------------------------------------------------------
  // Texts get shadows and backgrounds only with high-quality text.
  bool HasHighQualityText() const { return m_HighQualityText != 0; }
  void SetHighQualityText(bool on) { m_HighQualityText = on ? 1 : 0; }
  bool IsHudDisabled() const { return m_HudDisabled != 0; }
  // Pixels per world unit, as the labels last measured it.
  float GetPixelsPerUnit() const { return m_PixelsPerUnit; }
  void SetPixelsPerUnit(float p) { m_PixelsPerUnit = p; }

  // ---- Floating texts ---------------------------------------------------------------------------
  // A text at the screen projection of the world position, with shadow (0, 0, 0, 0) and scale
  // 40, moving by velocity; ended and destroyed by LogicUpdate.
  void AddFloatingText(const char* text, const XVector3& world, const XVector3& velocity, uint32_t colour);
  const std::vector<FloatingText*>& GetFloatingTexts() const { return m_FloatingTexts; }
  // World point to display point; the application installs it (without it the world point is
  // used as it stands).
  using ProjectFn = bool (*)(const float* world, float* screen);
  static void SetProjectionHook(ProjectFn fn);
  static XVector3 Project(const XVector3& world);

  // ---- Zozodo Vavozu gauge ------------------------------------------------------------------------
  XMeshInstance* GetDonkeyGauge() const { return m_DonkeyGauge.Get(); }

  // ---- buttons and direction pad ------------------------------------------------------------------
  // The buttons by index (the magnet and strike elements have two each).
  enum Button : uint32_t {
    kFireButton,
    kJumpButton,
    kBackflipButton,
    kWeaponsButton,
    kFuseButton,
    kGirderButton,
    kMagnetAttractButton,
    kMagnetRepelButton,
    kStrikeLeftButton,
    kStrikeRightButton,
    kDropItemButton,
    kPlaceVunkButton,
    kUndoButton,
    kConfirmButton,
    kRandomPlaceButton,
    kNumButtons
  };
  void SetButtonStyle(uint32_t style) override;
  void SetButtonLayout(const ButtonRect* groups, uint32_t n) override;
  void SetDpadLayout(float x, float y, float scale) override;
  void SetButtonHighlight(uint32_t element, bool on);
  uint32_t GetButtonStyle() const { return m_Controls.style; }
  bool IsButtonHighlighted(uint32_t element) const {
    return element < kNumElements && m_Controls.highlights[element] != 0;
  }
  // The number the fuse button shows for the current Vunk's weapon and the fuse setting: the
  // setting for the grenade, the cluster bomb and the banana bomb while below 6, else 0.
  static int32_t GetFuseNumber(int32_t weapon, int32_t setting);
  // What the buttons, the pad and the arrows show (read by the tests and the picture checks).
  const HudControls& GetControls() const { return m_Controls; }
  // ---- end of buttons and direction pad -------------------------------------------------------------

  // ---- labels and aim -------------------------------------------------------------------------------
  void ShowVunkElement(uint32_t kind, int32_t vunk);
  void HideVunkElement(uint32_t kind, int32_t vunk);
  void ShowVunkDamage(int32_t vunk, int32_t amount);
  void SetVunkName(const Vunk* vunk);
  void RefreshVunkLabel(int32_t vunk);
  void ToggleVunkLabels();
  bool IsVunkLabelShown(int32_t vunk) const {
    return vunk >= 0 && vunk < static_cast<int32_t>(kMaxVunks) && ((m_LabelMask >> vunk) & 1u) != 0;
  }
  // What the labels and aim markers show; the crosshair's display place is read by the input
  // translator while it is up.
  const HudLabels& GetLabels() const { return m_Labels; }
  // A Vunk's label name: its own, or in a network game whose player owning its team is not
  // found "Vunk %2d" of index.
  static XString GetVunkLabelName(const Vunk& vunk, int32_t index);
  // ---- end of labels and aim ------------------------------------------------------------------------

  // ---- timer and wind -------------------------------------------------------------------------------
  // Whether the turn-timer mesh is visible.
  bool IsTimerVisible() const;
  // The turn timer and wind gauge (null before Initialize).
  TurnTimerWidget* GetTurnTimer() const { return m_Timer; }
  // ---- end of timer and wind ------------------------------------------------------------------------

 private:
  static inline HudMan* s_Instance = nullptr;
  static inline ProjectFn s_Project = nullptr;

  // The local side is in control (network flag 2, the live asynchronous turn).
  bool IsLocalInControl() const;
  // Every element refused on the opponent's turn of an asynchronous match.
  static bool IsRefusedOffTurn(uint32_t element);
  bool IsAsyncOffTurn() const;
  // Touch region id of the input translator on or off.
  static void SetTouchRegion(uint32_t id, bool on);
  // Element 6's hide when the current Vunk's aim angle lies strictly within (-95, 95).
  void HideAimWithinRange();
  void HideActionGroup();
  void UpdateDonkeyGauge();
  void CreateDonkeyGauge();
  void DestroyFloatingTexts();
  bool CommentaryEnabled() const;

  // The names whose text is laid out again at the next drawn frame (by Vunk slot): a shown name
  // is refreshed every logic update, and only a drawn frame shows it. No part of the snapshot.
  uint32_t m_NameRefreshMask = 0;
  // The snapshot block, in this order.
  uint32_t m_ElementMask = 0;
  uint32_t m_LabelMask = 0;
  uint32_t m_DamageMask = 0;
  uint32_t m_LastUpdateTime = 0;
  int32_t m_LabelActivities[kMaxVunks];

  uint8_t m_Hidden = 0;
  uint8_t m_WeaponPanelOpen = 0;
  uint8_t m_CrosshairRequested = 0;
  uint8_t m_HudDisabled = 0;
  uint8_t m_HighQualityText = 1;
  float m_PixelsPerUnit = 0.0f;
  HudCommentary m_Commentary;
  std::vector<FloatingText*> m_FloatingTexts;
  ZelPtr<XMeshInstance> m_DonkeyGauge;
  int32_t m_CountDownClip = -1;
  int32_t m_PulseClip = -1;
  int32_t m_BlueGoldClip = -1;
  uint8_t m_DonkeyWasReady = 1;
  ZelPtr<SoundInstance> m_Bray;

  // ---- buttons and direction pad ------------------------------------------------------------------
  // Creates the 15 buttons and the movement controls (Initialize); released by the destructor.
  void CreateButtons();
  void ReleaseButtons();
  // State 1 with the chosen variant shown (and the icon of an icon button), or state 0 with
  // every variant, icon and number hidden; the touch region is not touched.
  void SetButtonShown(Button button, bool shown);
  // The per-tick button update.
  void UpdateButtons();
  // After a restore: every button down with its variants and icons hidden; the direction pad
  // and the arrows hidden.
  void ResetButtons();
  void SetDpadShown(bool shown);
  void SetRopeArrowsShown(bool shown);
  void SetJetpackArrowsShown(bool shown);
  // The direction pad at its stored centre and scale.
  void PlaceDpad();
  HudControls m_Controls;
  // ---- end of buttons and direction pad -------------------------------------------------------------

  // ---- labels and aim -------------------------------------------------------------------------------
  // The per-Vunk texts, the item sprites ("HUD2", "HUD3D"), "power_icon", "Dots" and the two
  // "PaperArrow" meshes (Initialize); ReleaseLabels releases "HUD2" and "HUD3D" (CleanUp).
  void CreateLabels();
  void ReleaseLabels();
  // Item 136 active (its transition cancelled) or inactive.
  void SetCrosshairShown(bool shown);
  void SetDotsShown(bool shown);
  void SetArrowShown(bool shown);
  void UpdatePowerGuide();
  void UpdateLabelCounters(uint32_t timeMs);
  void PlaceDots();
  void UpdateLabels(uint32_t timeMs);
  void UpdatePointer();
  void DrawChangedItems();
  void UpdateArrow();
  // After a restore: every item inactive and changed.
  void ResetItems();
  // Every Vunk's displayed health becomes its current health.
  void ResetDisplayedHealth();
  // Whether i is the index of one of the match's Vunks (0-15), and that Vunk.
  bool IsLabelIndex(int32_t i) const;
  const Vunk* LabelVunk(int32_t i) const;
  // Pixels per unit measured from the projection.
  void MeasurePixelsPerUnit();
  // The current Vunk's arrow place and colour, aim dots, crosshair and power guide.
  void PlaceAimMarkers(const Vunk& vunk, float pixelsPerUnit);
  HudLabels m_Labels;
  // ---- end of labels and aim ------------------------------------------------------------------------

  // ---- timer and wind -------------------------------------------------------------------------------
  void CreateTimer();
  void DestroyTimer();
  void TickTimer(uint32_t timeMs);
  void SetTimerShown(bool shown);
  void RestoreTimer();
  TurnTimerWidget* m_Timer = nullptr;
  // ---- end of timer and wind ------------------------------------------------------------------------
};
