// The state arrays of an input device: buttons (one byte each) and three float arrays.
#pragma once
#include <cstdint>
#include <vector>

#include "XInput/IXInputDevice.h"

class XDeviceState : public IXDeviceState {
 public:
  const uint8_t* GetButtons(uint32_t* lengthBytes) override;
  const float* GetAxes(uint32_t* count) override;
  const float* GetSecondAxes(uint32_t* count) override;
  const float* GetThirdAxes(uint32_t* count) override;

 protected:
  ~XDeviceState() = default;

  std::vector<uint8_t> m_Buttons;
  std::vector<float> m_Axes;
  std::vector<float> m_SecondAxes;
  std::vector<float> m_ThirdAxes;
};
