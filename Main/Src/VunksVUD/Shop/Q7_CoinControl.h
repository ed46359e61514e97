// A coin counter of the front end: a coin icon and a number. Modes 0 and 2 count their amount
// down, showing "+%d!", and hand it to a target counter; mode 1 counts up to its goal, showing
// "%d"; modes 3 and 4 show the amount as it stands; mode 6 shows the player's coin balance. A
// counter steps once per step interval of the game time. Several counters pay into one total
// in turn: TransferTo starts one, and when its count-down ends the next one starts.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindowSource.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"
#include "XBase/XString.h"
#include "XBase/ZelPtr.h"

class Q7_StaticGraphic;
class Q7_StaticText;

// Code 22: a coin counter.
class ScreenControlStruct_CoinControl : public BaseScreenControlStruct {
 public:
  ScreenControlStruct_CoinControl() { ScreenControlStruct_CoinControl::Reset(); }
  bool IsOfType(uint32_t code) const override {
    return code == kControl_CoinControl || BaseScreenControlStruct::IsOfType(code);
  }
  // The press callback is kept.
  void Reset() override;
  int32_t stepIntervalMs;  // between two steps of the count
  int32_t amount;          // the number shown
  int32_t option1;
  float scale;
  int32_t mode;
  ZelPtr<FrontEndCallback> callback;
  uint8_t shown;
  uint8_t option2;
};

class Q7_CoinControl : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_CoinControl, XEntityClass)

 public:
  enum Mode : int32_t {
    kModeGive = 0,      // counts down, "+%d!"
    kModeTotal = 1,     // counts up to the goal, "%d"
    kModeGiveCrate = 2, // as 0
    kModeShow = 3,      // the amount, not counted
    kModeShowAlt = 4,   // as 3
    kModeBalance = 6,   // the player's coins
  };
  // kGraphicID_CoinIcon.
  static constexpr int32_t kCoinGraphic = 153;

  Q7_CoinControl();
  ~Q7_CoinControl() override;

  static Q7_CoinControl* Cast(BaseWindow* window) { return dynamic_cast<Q7_CoinControl*>(window); }

  void Setup(const BaseScreenControlStruct& desc) override;
  // One step of the count each time a step interval of game time has gone by.
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void CleanUp() override;

  // Starts counter paying into target, then next after it. A counter with nothing to pay
  // hands on to next at once. Any of the three may be null.
  static void TransferTo(Q7_CoinControl* counter, Q7_CoinControl* target, Q7_CoinControl* next);

  // The text the counter shows now.
  XString ShownText() const;
  int32_t GetAmount() const { return m_Amount; }
  int32_t GetGoal() const { return m_Goal; }
  int32_t GetMode() const { return m_Mode; }
  int32_t GetStepInterval() const { return m_StepInterval; }
  // Still counting, or waiting for coins to count.
  bool IsCounting() const { return m_CountingDown || m_Amount != m_Goal; }
  Q7_StaticText* GetTextWindow() const { return m_Text.Get(); }
  Q7_StaticGraphic* GetIcon() const { return m_Icon.Get(); }

 private:
  void Step();
  void PlaceChildren();

  int32_t m_StepInterval = 30;
  int32_t m_Amount = 0;
  int32_t m_Goal = 0;
  int32_t m_Mode = kModeGive;
  uint8_t m_Layer = 28;
  bool m_CountingDown = false;
  bool m_HasLastStep = false;
  uint32_t m_LastStep = 0;
  // The counter paid into while counting down and the one that follows, held for that time.
  ZelPtr<Q7_CoinControl> m_Target, m_Next;
  int32_t m_IconGraphic = kCoinGraphic;
  ZelPtr<Q7_StaticGraphic> m_Icon;
  ZelPtr<Q7_StaticText> m_Text;
  XString m_ShownText;
  bool m_SeenVisible = false;
  XVector2f m_PlacedSize{-1, -1};
};
