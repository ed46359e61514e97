// The slide-in panel in which the player rebinds the keyboard keys of the game's actions: the
// action names and their keys in two lists that scroll together with a slider, a Defaults
// button below, and the screen's back button. Pressing a key cell makes it blink "FE.PressKey"
// until the next key press binds that key; the bindings live in the platform's input mapper,
// which saves them into the key-mapping settings when the panel closes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "VunksVUD/Ui/BaseEdge.h"
#include "VunksVUD/Ui/BasePanel.h"
#include "XBase/ZelPtr.h"

class BaseSliderControl;
class GridList;
class Q7_IconTextGridItem;

class KeyboardControlsPanel : public BasePanel {
  ZEL_DECLARE_CLASS(KeyboardControlsPanel, XEntityClass)

 public:
  // The actions shown: the first 21 of the mapper's 33 (the quick-select ones keep their keys).
  static constexpr uint32_t kShownActions = 21;
  static constexpr uint64_t kBlinkPeriodMs = 300;
  // A capture that ended with Return blocks the next one until the cooldown passes this.
  static constexpr uint32_t kCooldownMs = 100;
  static constexpr uint32_t kCooldownExpired = 0xFFFFFFFFu;
  // The ids of the rows that show the fixed menu keys and the header row's key cell.
  static constexpr uint32_t kFixedNameId = 999, kFixedKeyId = 28284, kHeaderKeyId = 99999;
  static constexpr uint32_t kPauseKey = 53, kSelectKey = 36;
  static constexpr int32_t kGraphicBlank = 14, kGraphicBack = 15;
  static constexpr const char* kPressKeyText = "FE.PressKey";
  static constexpr const char* kKeyListName = "KeyboardGrid";
  static constexpr const char* kNameListName = "KeyboardNameGrid";
  static constexpr const char* kSliderName = "KeyboardPanelSlider";
  static constexpr const char* kDefaultsName = "DefaultsButtonText";
  static constexpr const char* kBackName = "ChangeKeyboardBack";

  KeyboardControlsPanel();
  ~KeyboardControlsPanel() override;

  // What AddPanelToScreen<KeyboardControlsPanel> makes: the panel set up on the record and
  // placed under its parent; null for a missing parent or a record the set-up refuses.
  static ZelPtr<BasePanel> CreatePanel(BasePanelStruct& record);
  static ZelPtr<KeyboardControlsPanel> Create(BasePanelStruct& record);

  using BasePanel::Setup;
  // The base set-up; keeps the names of the record's four sides.
  ZelResult Setup(const BasePanelStruct& record) override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  void Initialize() override;
  void CleanUp() override;
  // The background box, then the panel's own controls (once).
  void CreateControls() override;
  void BuildControls();

  // Starts a capture for the action (ignored while one runs or during the cooldown).
  void StartRemap(uint32_t action, uint32_t unused);
  // Ends a capture without change.
  void CancelRemap();
  // Shows the current keys and ends a capture.
  void RefreshKeyTexts();
  // The default keys, shown at once; saved only when the panel closes.
  void ResetToDefaults();
  // Ends a running capture, saves the keys and hides the panel.
  void Close() override;

  GridList* GetKeyList() const { return m_KeyList.Get(); }
  GridList* GetNameList() const { return m_NameList.Get(); }
  BaseSliderControl* GetSlider() const { return m_Slider.Get(); }
  Q7_IconTextGridItem* GetWaitingCell() const { return m_WaitingCell; }
  bool IsCapturing() const { return m_WaitingCell != nullptr; }
  uint32_t GetCooldown() const { return m_Cooldown; }
  int32_t GetCloseHandlerId() const { return m_CloseHandler; }
  int32_t GetCancelHandlerId() const { return m_CancelHandler; }

  static void CollectTextKeys(std::vector<std::string>& keys);

 private:
  void RemoveCancelHandler();
  void ReleaseLists();

  ZelPtr<GridList> m_NameList, m_KeyList;
  ZelPtr<BaseSliderControl> m_Slider;
  uint64_t m_NextBlink = 0;
  uint64_t m_BlinkPeriod = kBlinkPeriodMs;
  bool m_BlinkPhase = false;
  Q7_IconTextGridItem* m_WaitingCell = nullptr;  // a child of the key list, not counted
  uint32_t m_Cooldown = kCooldownExpired;
  int32_t m_CloseHandler = -1;
  int32_t m_CancelHandler = -1;
  bool m_Built = false;
  std::string m_Sides[4];  // top, bottom, left, right
  std::vector<EdgeId> m_Edges;
};
