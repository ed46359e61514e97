// A coin counter of the front end: a number beside an icon, in one of seven counter types.
// Types 0 and 2 are gains ("+%d!") that count down to 0 while a balance counter on the same
// screen (the partner) counts up by as much, then start the next gain of a chain; types 1 and 6
// are balances ("%d") that count up to a target; 3 and 4 are fixed gain labels; 5 shows no text.
// A live counter (type 6 always, on the premium currency) glides to every new balance of its
// currency over three seconds. The counter changes no balance. It draws through two children
// it makes on its first graphics update: the icon "IconGFX" and the text "Text".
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
  uint32_t stepInterval;  // milliseconds between two counting steps
  int32_t startValue;     // first shown value, also the first target
  float iconRotation;
  float iconScale;
  uint32_t counterType;  // 0 to 6
  ZelPtr<FrontEndCallback> callback;  // bound to touch zone 0
  uint8_t shown;
  uint8_t live;  // follow the currency balance
};

class Q7_CoinControl : public BaseWindowSource {
  ZEL_DECLARE_CLASS(Q7_CoinControl, XEntityClass)

 public:
  enum Mode : int32_t {
    kModeGive = 0,       // counts down, "+%d!"
    kModeTotal = 1,      // counts up to the target, "%d"
    kModeGiveCrate = 2,  // as 0
    kModeShow = 3,       // a fixed "+%d!"
    kModeShowAlt = 4,    // as 3
    kModeIconOnly = 5,   // no text
    kModePremium = 6,    // as 1, always live on the premium currency
  };
  // Pending-change bits.
  enum Bits : uint32_t {
    kText = 0x1,
    kVisibility = 0x4,
    kSize = 0x8,
    kTextSize = 0x10,
    kLayer = 0x40,
    kGraphic = 0x80,
    kLayout = 0x100,
    kRotation = 0x400,
    kShownState = 0x2000,
  };
  static constexpr int32_t kGraphicWip = 0;
  static constexpr int32_t kCoinGraphic = 153;
  // The time a live counter takes to glide to a new balance, and how old a change may be to
  // start one.
  static constexpr uint32_t kGlideMs = 3000, kFreshChangeMs = 999;

  Q7_CoinControl();
  ~Q7_CoinControl() override;

  static Q7_CoinControl* Cast(BaseWindow* window) { return dynamic_cast<Q7_CoinControl*>(window); }

  void Setup(const BaseScreenControlStruct& desc) override;
  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void CleanUp() override;

  // Starts this counter: the partner's target grows by this counter's value and the partner
  // counts up with it; when this one reaches 0, next starts with the same partner. A gain with
  // nothing to count hands on to next at once. Either may be null.
  void StartCounting(Q7_CoinControl* partner, Q7_CoinControl* next);

  void SetGraphicId(int32_t id);
  void SetIconRotation(float rotation);
  void SetCounterType(uint32_t type);
  void SetIconScale(float scale);
  // The layer as given: the children map theirs (in a panel, raised once) when they draw.
  void SetLayer(uint8_t layer);

  // The text of the counter's value in its type's form; what a live counter shows is GetText.
  XString ShownText() const;
  const XString& GetText() const { return m_Text; }
  int32_t GetAmount() const { return m_Value; }
  int32_t GetGoal() const { return m_Target; }
  int32_t GetMode() const { return static_cast<int32_t>(m_CounterType); }
  uint32_t GetCurrency() const { return m_Currency; }
  bool IsLive() const { return m_Live; }
  int32_t GetGraphicId() const { return m_GraphicId; }
  int32_t GetStepInterval() const { return static_cast<int32_t>(m_StepInterval); }
  uint8_t GetLayer() const { return m_Layer; }
  uint32_t GetPendingChanges() const { return m_Pending; }
  bool IsCounting() const { return m_Counting; }
  Q7_StaticText* GetTextWindow() const { return m_TextControl.Get(); }
  Q7_StaticGraphic* GetIcon() const { return m_Icon.Get(); }
  const XVector2f& GetTextBox() const { return m_TextBox; }
  const XVector2f& GetIconBox() const { return m_IconBox; }
  const XVector3& GetTextOffset() const { return m_TextOffset; }
  const XVector3& GetIconOffset() const { return m_IconOffset; }

  // The last balance each currency's live counters showed, shared by them all; unset (-1)
  // until a live counter is made. Tests put it back between cases.
  static int32_t GetLastShownBalance(uint32_t currency) { return currency < 2 ? s_LastShown[currency] : -1; }
  static void ResetLastShownBalances() { s_LastShown[0] = s_LastShown[1] = -1; }

 private:
  bool IsGain() const { return m_CounterType == kModeGive || m_CounterType == kModeGiveCrate; }
  bool IsBalance() const { return m_CounterType == kModeTotal || m_CounterType == kModePremium; }
  void Step(uint32_t timeMs);
  void UpdateLive();
  void Layout();
  void BuildChildren();
  void PlaceChildren();

  static int32_t s_LastShown[2];

  uint8_t m_Layer = 0;
  uint32_t m_CounterType = kModeGive;
  XString m_Text;
  int32_t m_Value = 0;
  int32_t m_Target = 0;
  uint32_t m_Currency = 0;
  int32_t m_GraphicId = kGraphicWip;
  float m_IconRotation = 0;
  float m_IconScale = 1.0f;
  bool m_Counting = false;
  uint32_t m_StepInterval = 0;
  uint32_t m_LastStepTime = 0;
  bool m_Live = false;
  ZelPtr<Q7_CoinControl> m_Next, m_Partner;
  ZelPtr<Q7_StaticGraphic> m_Icon;
  ZelPtr<Q7_StaticText> m_TextControl;
  uint32_t m_Pending = 0;
  XVector2f m_TextBox{0, 0}, m_IconBox{0, 0};
  XVector3 m_TextOffset{0, 0, 0}, m_IconOffset{0, 0, 0};
  // This counter's glide: each live counter ends on its own currency's balance.
  bool m_CatchUpRunning = false;
  uint32_t m_CatchUpStart = 0;
  int32_t m_CatchUpFrom = 0;
};
