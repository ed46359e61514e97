// A window that owns its own scene node: children and graphics hang below a "NULL" node that
// the window moves with its layout and scales or rotates as a whole for three small
// animations: the press shrink, the focus pulse and the intro (grow or wobble).
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/BaseWindow.h"
#include "XBase/ZelPtr.h"
#include "Xrm/XResourceInstance.h"

class BaseWindowSource : public BaseWindow {
  ZEL_DECLARE_CLASS(BaseWindowSource, XEntityClass)

 public:
  static constexpr uint8_t kNodeSceneBin = 255;
  enum IntroType : int32_t { kIntroNone = 0, kIntroGrow = 1, kIntroGrowAlt = 2, kIntroWobble = 3, kIntroHalfWobble = 4 };

  BaseWindowSource();
  ~BaseWindowSource() override;

  uint32_t LogicUpdate(uint32_t timeMs) override;
  uint32_t GraphicUpdate(uint32_t timeMs) override;
  uint32_t GetUpdateType() override { return 6; }
  void Initialize() override;
  void CleanUp() override;

  // The intro from the record (type, shortest and longest duration, repeats), then the base.
  void Setup(const BaseScreenControlStruct& desc) override;
  IXResourceInstance* pResource() override;
  // Stores the screen and starts the intro.
  void SetParentScreen(BaseScreen* screen) override;
  bool SetFocused(bool focused) override;
  void OnFlagsChanged(uint32_t changed) override;
  // The grid list keeps still when focused.
  virtual bool AllowsFocusPulse() { return true; }

  void RestartIntroAnimation();
  void SetIntroAnimation(int32_t type, int32_t repeats, bool restart, float durationMs);
  // The press shrink or the focus pulse onto the node's scale.
  void UpdateScale();

  IXResourceInstance* GetNode() const { return m_Node.Get(); }
  bool IsIntroRunning() const { return m_IntroStep != Step::kNone; }
  float GetIntroDuration() const { return m_IntroDuration; }
  int32_t GetIntroType() const { return m_IntroType; }
  int32_t GetPulseTime() const { return m_PulseTime; }
  int32_t GetIntroRepeats() const { return m_IntroRepeats; }

 protected:
  enum class Step { kNone, kGrow, kWobble };
  void GrowStep(uint32_t timeMs);
  void StartIntro(uint32_t timeMs);
  void WobbleStep(uint32_t timeMs);
  void SetNodeScale(float x, float y);

  ZelPtr<IXResourceInstance> m_Node;
  uint32_t m_IntroStart = 0;  // the graphic time the running intro started at
  bool m_IntroStarted = false;  // false: the intro starts at the next step
  float m_IntroDuration = 0;
  int32_t m_IntroType = kIntroNone;
  int32_t m_PulseTime = -1;  // -1: not focused
  int32_t m_IntroRepeats = 0;
  Step m_IntroStep = Step::kNone;
};
