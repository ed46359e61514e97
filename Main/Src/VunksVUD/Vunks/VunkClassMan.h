// The per-class parameters of the Vunks (four classes).
// Stand-in: a table of parameters that callers set, 1.0 until set, behind the global pointer.
#pragma once
#include <cstdint>

class VunkClassMan {
 public:
  static constexpr uint32_t kNumClasses = 4;
  static constexpr uint32_t kNumParams = 64;
  // Parameters read by the collision response.
  static constexpr uint32_t kBackFlipHorizontalCoef = 36;
  static constexpr uint32_t kFallingBounceCoef = 37;
  static constexpr uint32_t kVunkCushionMineCoef = 43;

  VunkClassMan() {
    for (auto& row : m_Params)
      for (float& p : row) p = 1.0f;
    s_Instance = this;
  }
  ~VunkClassMan() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  VunkClassMan(const VunkClassMan&) = delete;
  VunkClassMan& operator=(const VunkClassMan&) = delete;

  static VunkClassMan* GetInstance() { return s_Instance; }

  // 0 for an index out of range.
  float GetClassParam(uint32_t param, uint32_t classIndex) const {
    return (param < kNumParams && classIndex < kNumClasses) ? m_Params[classIndex][param] : 0.0f;
  }
  void SetClassParam(uint32_t param, uint32_t classIndex, float value) {
    if (param < kNumParams && classIndex < kNumClasses) m_Params[classIndex][param] = value;
  }

 private:
  static inline VunkClassMan* s_Instance = nullptr;
  float m_Params[kNumClasses][kNumParams];
};
