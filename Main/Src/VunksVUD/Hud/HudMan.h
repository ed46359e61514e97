// The match HUD.
// Stand-in: the weapons-panel selection, the controls-hidden flag and the last placements of
// the on-screen controls, behind the global pointer.
#pragma once
#include <cstdint>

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
};
