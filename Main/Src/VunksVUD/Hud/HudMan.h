// The match HUD.
// Stand-in: the weapons-panel selection, the controls-hidden flag and the last placements of
// the on-screen controls; the shown elements (0-28) with their mask, the whole HUD hidden,
// the movement controls, the element and button highlights and the label toggle; the
// creatures' label elements and the health changes shown on them; the commentary queue (text
// keys and texts as queued, and the kinds asked for) and the names of the drowned creatures
// its drowning lines name; and the list of flying texts with the damage text colour, behind
// the global pointer.
// The commentary line and the transition animator that slides it are members: Initialize sets
// the text-shadow flag and initialises the line, Update ticks the line with the game time and
// then the animator.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Async/TurnBasedMatchHelper.h"
#include "VunksVUD/Hud/FlyingText.h"
#include "VunksVUD/Hud/HudCommentary.h"
#include "VunksVUD/Hud/HudTransMan.h"

class HudMan {
 public:
  struct ControlButton {
    float x = 0, y = 0, width = 0, height = 0;  // centre and size, screen fractions
  };
  static constexpr uint32_t kControlButtons = 5;

  HudMan() { s_Instance = this; }
  ~HudMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  HudMan(const HudMan&) = delete;
  HudMan& operator=(const HudMan&) = delete;

  // Null outside a match.
  static HudMan* GetInstance() { return s_Instance; }

  // The weapon picked on the open weapons panel, -1 for none.
  int32_t GetPanelSelection() const { return m_PanelSelection; }
  void SetPanelSelection(int32_t weapon) { m_PanelSelection = weapon; }
  bool AreControlsHidden() const { return m_ControlsHidden != 0; }
  void SetControlsHidden(bool on) { m_ControlsHidden = on ? 1 : 0; }

  void PlaceVirtualDpad(float x, float y, float width, float height, float scale) {
    m_Dpad[0] = x;
    m_Dpad[1] = y;
    m_Dpad[2] = width;
    m_Dpad[3] = height;
    m_Dpad[4] = scale;
  }
  // Vunk panel, fire, jump, back-flip jump and fuse.
  void PlaceControlButtons(const ControlButton* buttons, uint32_t n) {
    for (uint32_t i = 0; i < n && i < kControlButtons; ++i) m_Buttons[i] = buttons[i];
  }
  void SelectButtonSet(bool alternate) { m_AlternateButtons = alternate ? 1 : 0; }

  // HUD elements (0-28): 5 and 6 the aiming display, 16 the utility button, 17 the girder
  // placement, 19 the rope arrows, 20 the jet pack arrows. Showing is refused in an
  // asynchronous match while it is not the local player's turn.
  static constexpr uint32_t kNumElements = 29;
  void ShowElement(uint32_t n) {
    const TurnBasedMatchHelper* helper = TurnBasedMatchHelper::GetInstance();
    if (n < kNumElements && !(helper && !helper->IsLocalTeamTurn())) m_Elements |= 1u << n;
  }
  void HideElement(uint32_t n) {
    if (n < kNumElements) m_Elements &= ~(1u << n);
  }
  bool IsElementShown(uint32_t n) const { return n < kNumElements && ((m_Elements >> n) & 1u) != 0; }
  uint32_t GetElementMask() const { return m_Elements; }
  // The whole HUD hidden (the element mask kept) and shown again.
  void HideAll() { m_AllHidden = 1; }
  void ShowAll() { m_AllHidden = 0; }
  bool IsAllHidden() const { return m_AllHidden != 0; }
  // The movement controls: the on-screen buttons and the direction pad.
  void SetMoveControlsShown(bool buttons, bool dpad) {
    m_MoveButtons = buttons ? 1 : 0;
    m_MoveDpad = dpad ? 1 : 0;
  }
  bool AreMoveButtonsShown() const { return m_MoveButtons != 0; }
  bool IsMoveDpadShown() const { return m_MoveDpad != 0; }
  void SetElementHighlight(uint32_t n, bool on) {
    if (n < kNumElements) m_Highlights = on ? (m_Highlights | (1u << n)) : (m_Highlights & ~(1u << n));
  }
  bool IsElementHighlighted(uint32_t n) const { return n < kNumElements && ((m_Highlights >> n) & 1u) != 0; }
  // The highlights of the weapon-panel, fuse and target buttons.
  void SetPanelButtonHighlight(bool on) { m_PanelHighlight = on ? 1 : 0; }
  void SetFuseButtonHighlight(bool on) { m_FuseHighlight = on ? 1 : 0; }
  void SetTargetButtonHighlight(bool on) { m_TargetHighlight = on ? 1 : 0; }
  bool IsPanelButtonHighlighted() const { return m_PanelHighlight != 0; }
  bool IsFuseButtonHighlighted() const { return m_FuseHighlight != 0; }
  bool IsTargetButtonHighlighted() const { return m_TargetHighlight != 0; }
  // The creatures' labels shown or hidden all together.
  void ToggleVunkLabels() { m_LabelsOff ^= 1; }
  bool AreVunkLabelsOff() const { return m_LabelsOff != 0; }
  // A request of the aiming display to show the current creature's weapon held out, pending
  // until the display takes it or the creature's re-selection is cleared.
  void RequestAim() { m_AimRequest = 1; }
  void ClearAimRequest() { m_AimRequest = 0; }
  bool IsAimRequested() const { return m_AimRequest != 0; }

  // A creature's label items by its slot (0-15): 9 the name and health label, 11 the arrow.
  void ShowVunkElement(uint32_t item, int32_t slot) { SetVunkElement(item, slot, true); }
  void HideVunkElement(uint32_t item, int32_t slot) { SetVunkElement(item, slot, false); }
  bool IsVunkElementShown(uint32_t item, int32_t slot) const {
    return slot >= 0 && slot < 16 && item < 32 && ((m_VunkElements[slot] >> item) & 1u) != 0;
  }
  // The labels of a creature shown again (after invisibility).
  void RefreshVunkLabels(int32_t slot) {
    ShowVunkElement(9, slot);
    ShowVunkElement(11, slot);
  }
  // A health change on a creature's label (negative: a gain).
  void ShowHealthChange(int32_t slot, int32_t amount) { m_HealthChanges.push_back({slot, amount}); }
  struct HealthChange {
    int32_t slot;
    int32_t amount;
  };
  const std::vector<HealthChange>& GetHealthChanges() const { return m_HealthChanges; }

  // The commentary queue: a text (key or text) with its flags, or a commentary kind; kinds 5 to
  // 13 are the kill lines "Com.VunkKill1." to "Com.VunkKill9.", 4 "Com.SuddenDeath.", 15
  // "Com.CrateDrop.", 16 "Com.HealthDrop." and 19 "Com.TurnStart.". A clearing line empties the
  // queue first.
  // A text line with a non-zero flag clears the queue first.
  void ShowCommentaryText(const char* text, uint32_t flags) {
    if (flags) m_Commentary.clear();
    m_Commentary.emplace_back(text ? text : "");
    m_CommentaryLine.ShowText(text, flags != 0);
  }
  void ShowCommentary(uint32_t kind, bool clear) {
    m_CommentaryKinds.push_back({kind, clear});
    if (clear) m_Commentary.clear();
    if (kind >= 5 && kind <= 13) m_Commentary.push_back("Com.VunkKill" + std::to_string(kind - 4) + ".");
    const char* key = kind == 4 ? "Com.SuddenDeath." : kind == 15 ? "Com.CrateDrop." : kind == 16 ? "Com.HealthDrop."
                      : kind == 19 ? "Com.TurnStart." : nullptr;
    if (key) m_Commentary.emplace_back(key);
  }
  const std::vector<std::string>& GetCommentary() const { return m_Commentary; }
  struct CommentaryKind {
    uint32_t kind;
    bool clear;
  };
  const std::vector<CommentaryKind>& GetCommentaryKinds() const { return m_CommentaryKinds; }
  // A drowning commentary line naming the creature.
  void ShowDrownedVunk(const char* name) { m_Drowned.emplace_back(name ? name : ""); }
  const std::vector<std::string>& GetDrownedVunks() const { return m_Drowned; }

  // The flying texts, oldest first; each tick advances them and drops the finished ones.
  void AddFlyingText(const FlyingText& text) { m_FlyingTexts.push_back(text); }
  void UpdateFlyingTexts(uint32_t timeMs, const XVector3& gravity) {
    for (size_t i = 0; i < m_FlyingTexts.size();) {
      if (m_FlyingTexts[i].Update(timeMs, gravity))
        m_FlyingTexts.erase(m_FlyingTexts.begin() + static_cast<std::ptrdiff_t>(i));
      else
        ++i;
    }
  }
  const std::vector<FlyingText>& GetFlyingTexts() const { return m_FlyingTexts; }
  // RGBA bytes, red lowest.
  uint32_t GetDamageTextColour() const { return m_DamageTextColour; }

  // ---- The commentary line, the animator, the world scale ----------------------------------
  // The text-shadow flag (on when "bLowGFX" is off or the device is high-end), then the line.
  void Initialize();
  // One HUD tick (every 20 ms) at game time now: the line, then the animator.
  void Update(uint32_t now);
  // After a snapshot restore only the line's text is hidden.
  void PostRestoreSnapshot() { m_CommentaryLine.SetVisible(false); }
  void HideCommentary() { m_CommentaryLine.Hide(true); }
  bool GetTextShadow() const { return m_TextShadow != 0; }
  void SetTextShadow(bool on) { m_TextShadow = on ? 1 : 0; }
  HudCommentary& GetCommentaryLine() { return m_CommentaryLine; }
  HudTransMan& GetTransMan() { return m_TransMan; }
  // Screen pixels per world unit, as the HUD measured it last; 0 before.
  float GetWorldScale() const { return m_WorldScale; }
  void SetWorldScale(float scale) { m_WorldScale = scale; }
  // ---- end of the commentary block ------------------------------------------------------------

  const float* GetDpadPlacement() const { return m_Dpad; }
  const ControlButton& GetControlButton(uint32_t i) const { return m_Buttons[i % kControlButtons]; }
  bool IsAlternateButtonSet() const { return m_AlternateButtons != 0; }

 private:
  static inline HudMan* s_Instance = nullptr;
  int32_t m_PanelSelection = -1;
  uint8_t m_ControlsHidden = 0;
  uint8_t m_AlternateButtons = 1;
  float m_Dpad[5] = {0, 0, 0, 0, 0};
  ControlButton m_Buttons[kControlButtons];
  uint32_t m_Elements = 0;
  uint32_t m_VunkElements[16] = {};
  std::vector<HealthChange> m_HealthChanges;
  std::vector<std::string> m_Commentary;
  std::vector<CommentaryKind> m_CommentaryKinds;
  uint8_t m_AllHidden = 0;
  uint8_t m_MoveButtons = 0;
  uint8_t m_MoveDpad = 0;
  uint32_t m_Highlights = 0;
  uint8_t m_PanelHighlight = 0;
  uint8_t m_FuseHighlight = 0;
  uint8_t m_TargetHighlight = 0;
  uint8_t m_LabelsOff = 0;
  uint8_t m_AimRequest = 0;
  std::vector<std::string> m_Drowned;
  std::vector<FlyingText> m_FlyingTexts;
  uint32_t m_DamageTextColour = 0xFF2020FFu;
  // The commentary block: the animator first, so that it exists while the line lives.
  HudTransMan m_TransMan;
  HudCommentary m_CommentaryLine;
  uint8_t m_TextShadow = 1;
  float m_WorldScale = 0.0f;

  void SetVunkElement(uint32_t item, int32_t slot, bool on) {
    if (slot < 0 || slot >= 16 || item >= 32) return;
    m_VunkElements[slot] = on ? (m_VunkElements[slot] | (1u << item)) : (m_VunkElements[slot] & ~(1u << item));
  }
};
