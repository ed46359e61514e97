// A button that carries a coin reward: on one styled box, an icon at its left end ("IconGFX"),
// a text in its middle ("Text") and a gain counter at its right end ("CoinReward"), which starts
// at the record's reward. Pressing it queues the record's callback; the owner may then hand the
// reward to a counter of its own with GiveRewardTo. The button changes no balance.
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
  uint8_t lookUp;  // the text is a key, looked up through the text manager
  int32_t coinReward = 0;
  float iconRotation;
  float iconScale;  // 1.0 gives an icon of 0.85 of the button's height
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

  // Counts the reward into counter (null: the reward counts down into nothing).
  void GiveRewardTo(Q7_CoinControl* counter);
  void SetGraphicId(int32_t id);
  void SetIconRotation(float rotation);
  // The layer as given: the box maps it, the children map theirs, each once.
  void SetLayer(uint8_t layer);

  // Pending-change bits.
  enum Bits : uint32_t {
    kText = 0x1,
    kVisibility = 0x4,
    kSize = 0x8,
    kTextSize = 0x10,
    kLayer = 0x40,
    kGraphic = 0x80,
    kRotation = 0x100,
    kShownState = 0x2000,
  };

  const XString& GetText() const { return m_Text; }
  // Whether the record's text was a text key.
  bool IsTextKey() const { return m_KeyFlag; }
  int32_t GetIconGraphicId() const { return m_IconGraphic; }
  int32_t GetCoinReward() const { return m_CoinReward; }
  Q7_CoinControl* GetCounter() const { return m_Counter.Get(); }
  Q7_StaticGraphic* GetIcon() const { return m_Icon.Get(); }
  Q7_StaticText* GetTextWindow() const { return m_TextWindow.Get(); }
  MenuBox* GetBox() const { return m_Box.Get(); }
  uint8_t GetLayer() const { return m_Layer; }
  const XVector2f& GetTextBox() const { return m_TextBox; }
  const XVector2f& GetIconBox() const { return m_IconBox; }
  const XVector2f& GetRewardBox() const { return m_RewardBox; }
  const XVector3& GetIconOffset() const { return m_IconOffset; }
  const XVector3& GetRewardOffset() const { return m_RewardOffset; }

 private:
  void Layout();
  void BuildChildren();
  void PlaceChildren();

  uint8_t m_Layer = 27;
  XString m_Text;
  int32_t m_CoinReward = 0;
  int32_t m_BoxStyle = 6;
  int32_t m_IconGraphic = 0;
  float m_IconRotation = 0;
  float m_IconScale = 1.0f;
  ZelPtr<MenuBox> m_Box;
  ZelPtr<Q7_StaticGraphic> m_Icon;
  ZelPtr<Q7_StaticText> m_TextWindow;
  ZelPtr<Q7_CoinControl> m_Counter;
  uint32_t m_Pending = 0;
  bool m_KeyFlag = false;
  XVector2f m_TextBox{0, 0}, m_IconBox{0, 0}, m_RewardBox{0, 0};
  XVector3 m_TextOffset{0, 0, 0}, m_IconOffset{0, 0, 0}, m_RewardOffset{0, 0, 0};
};
