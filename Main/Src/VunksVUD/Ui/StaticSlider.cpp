/*
 * Turns presses and holds on a picture into steps of a shared scroll position. Setup binds both to
 * this object's own methods, which go through Move to change the position and send it; values from
 * peers are stored without being sent on.
 */
#include "VunksVUD/Ui/StaticSlider.h"

#include <algorithm>

#include "VunksVUD/Framework/GameIds.h"
#include "VunksVUD/Framework/GenericCallback.h"
#include "VunksVUD/Framework/VunksVUDUnit.h"
#include "VunksVUD/Ui/ScreenControlStruct.h"

ZEL_CLASS_RECORD(StaticSlider, "StaticSlider", CLSID_StaticSlider, &g_VunksVUDUnit, 0);
XEntityClass StaticSlider::s_Class(&s_StaticSlider_Record, Q7_StaticGraphic::StaticClass(), &ZelFactory<StaticSlider>);

StaticSlider::StaticSlider() = default;
StaticSlider::~StaticSlider() = default;

bool StaticSlider::Create(ZelPtr<StaticSlider>& out, ScreenControlStruct_StaticGraphic& desc) {
  return CreateOfClass(out, desc, CLSID_StaticSlider);
}

void StaticSlider::Setup(const BaseScreenControlStruct& desc) {
  const auto* graphic = dynamic_cast<const ScreenControlStruct_StaticGraphic*>(&desc);
  if (!graphic) {
    Q7_StaticGraphic::Setup(desc);
    return;
  }
  // Saved before the copy's callback is replaced, so StepForward can still run it.
  m_UserCallback = graphic->callback;
  // The caller's record stays as it was; the picture is set up from a copy whose press and
  // hold step the position.
  ScreenControlStruct_StaticGraphic own = *graphic;
  own.callback = GenericCallback::ZeroParam<StaticSlider>::Make(&StaticSlider::StepForward, this);
  own.repeatCallback = GenericCallback::ZeroParam<StaticSlider>::Make(&StaticSlider::StepRepeat, this);
  own.repeatDelay = kRepeatDelay;
  own.repeatInterval = kRepeatInterval;
  Q7_StaticGraphic::Setup(own);
  m_Step = graphic->step;
}

void StaticSlider::RecieveRemoteValue(enumSliderConnectionValueType type, float value) {
  if (type == kValueRange)
    m_Range = value;
  else if (type == kValuePosition)
    m_SliderPosition = value;
}

void StaticSlider::Move(float amount) {
  // Position 95 with step 10 and range 100 stops at 100. A range of 0, as before a peer has sent
  // one, gives 0.
  m_SliderPosition = std::max(0.0f, std::min(m_SliderPosition + amount, m_Range));
  SendValue(kValuePosition, m_SliderPosition);
}

void StaticSlider::StepForward() {
  // The new position is sent before the callback runs.
  Move(m_Step);
  if (m_UserCallback) m_UserCallback->execute();
}

void StaticSlider::StepRepeat() { Move(m_Step * kRepeatFraction); }

void StaticSlider::ScrollBy(float amount) { Move(amount); }
