#include "XInput/XDeviceState.h"

namespace {
// The length is in elements: bytes for the buttons, floats for the axes.
template <class T>
const T* Answer(const std::vector<T>& array, uint32_t* count) {
  if (count) *count = static_cast<uint32_t>(array.size());
  return array.empty() ? nullptr : array.data();
}
}  // namespace

const uint8_t* XDeviceState::GetButtons(uint32_t* lengthBytes) { return Answer(m_Buttons, lengthBytes); }
const float* XDeviceState::GetAxes(uint32_t* count) { return Answer(m_Axes, count); }
const float* XDeviceState::GetSecondAxes(uint32_t* count) { return Answer(m_SecondAxes, count); }
const float* XDeviceState::GetThirdAxes(uint32_t* count) { return Answer(m_ThirdAxes, count); }
