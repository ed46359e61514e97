// A button that shares a result on a social service and pays coins for it: a styled box with
// the service's icon ("IconGFX"), a text and its own coin counter ("CoinReward"), which starts
// at the record's reward. Pressing it queues the record's callback; the owner then moves the
// reward into its total with TransferReward.
#pragma once
#include <cstdint>

#include "VunksVUD/Shop/Q7_CoinControl.h"
#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class MenuBox;
class Q7_StaticGraphic;
class Q7_StaticText;

// Code 24: a share button.
class ScreenControlStruct_ShareButton : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_ShareButton() { ScreenControlStruct_ShareButton::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_ShareButton || BaseScreenControlStruct::IsOfType(code);
  }
  // The coin reward and the press callback are kept.
  void Reset() override;
  int32_t iconGraphicId;
  const char* text;
  uint8_t lookUp;  // the text is a key
  int32_t coinReward = 0;
  float iconOption1;
  float iconOption2;
  int32_t boxStyle;
  ZelPtr<FrontEndCallback> callback;
  uint64_t reserved;
  uint8_t shown;
};

class Q7_ShareButton : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_ShareButton, XEntityClass)

 public:
  Q7_ShareButton();
  ~Q7_ShareButton() override;

  static Q7_ShareButton* Cast(BaseWindow* window) { return dynamic_cast<Q7_ShareButton*>(window); }

  void Setup(const BaseScreenControlStruct& desc) override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void CleanUp() override;
  // Queues the callback, as a click does, unless the button is disabled.
  void Activate() override;
  void OnFlagsChanged(uint32_t changed) override;

  // Moves the button's reward into target (null: its counter counts down into nothing).
  static void TransferReward(Q7_ShareButton* button, Q7_CoinControl* target);

  const XString& GetText() const { return m_Text; }
  int32_t GetIconGraphicId() const { return m_IconGraphic; }
  int32_t GetCoinReward() const { return m_CoinReward; }
  Q7_CoinControl* GetCounter() const { return m_Counter.Get(); }
  Q7_StaticGraphic* GetIcon() const { return m_Icon.Get(); }
  Q7_StaticText* GetTextWindow() const { return m_TextWindow.Get(); }
  MenuBox* GetBox() const { return m_Box.Get(); }

 private:
  void PlaceChildren();

  uint8_t m_Layer = 27;
  int32_t m_IconGraphic = 0;
  int32_t m_CoinReward = 0;
  int32_t m_BoxStyle = 6;
  XString m_Text;
  ZelPtr<MenuBox> m_Box;
  ZelPtr<Q7_StaticGraphic> m_Icon;
  ZelPtr<Q7_StaticText> m_TextWindow;
  ZelPtr<Q7_CoinControl> m_Counter;
  XVector2f m_PlacedSize{-1, -1};
  bool m_SeenVisible = false;
  bool m_LooksChanged = true;
};
