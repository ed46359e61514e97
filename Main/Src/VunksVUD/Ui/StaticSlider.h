// A scroll button: a picture that moves the position it shares with its linked peers (a list
// and its slider) by a fixed step each press, and by a fifth of the step at each repeat while it
// is held (the first after 250 ms, then 100 ms, then every 80 ms). The press callback of its
// record, when given, runs after each press step.
#pragma once
#include <cstdint>

#include "VunksVUD/Ui/Q7_StaticGraphic.h"
#include "VunksVUD/Ui/SliderConnection.h"
#include "XBase/ZelPtr.h"

class StaticSlider : public Q7_StaticGraphic, public SliderConnection {
  ZEL_DECLARE_CLASS(StaticSlider, XEntityClass)

 public:
  static constexpr uint32_t kRepeatDelay = 250, kRepeatInterval = 100;
  static constexpr float kRepeatFraction = 0.2f;

  StaticSlider();
  ~StaticSlider() override;

  // Made by class id from a static-graphic record with code 9 into out, set up and added to the
  // record's parent window; false when the class cannot be made or the record is of another
  // type.
  static bool Create(ZelPtr<StaticSlider>& out, ScreenControlStruct_StaticGraphic& desc);

  // The picture's part with the press and the hold bound to the steps, then the step.
  void Setup(const BaseScreenControlStruct& desc) override;
  // 0 the range, 1 the position, taken as they come; never sends.
  void RecieveRemoteValue(enumSliderConnectionValueType type, float value) override;

  // The press: position + step held to [0, range], sent, then the record's press callback.
  void StepForward();
  // A hold repeat: the same with a fifth of the step, without the callback.
  void StepRepeat();
  // position + amount held to [0, range], sent.
  void ScrollBy(float amount);

  float GetRange() const { return m_Range; }
  float GetSliderPosition() const { return m_SliderPosition; }
  float GetStep() const { return m_Step; }
  const ZelPtr<FrontEndCallback>& GetUserCallback() const { return m_UserCallback; }

 private:
  void Move(float amount);

  float m_Range = 0;
  float m_SliderPosition = 0;
  float m_Step = 0;
  ZelPtr<FrontEndCallback> m_UserCallback;
};
