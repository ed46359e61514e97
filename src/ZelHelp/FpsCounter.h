// Frames per second over the last 100 frames, for applications that run their own loop.
#pragma once
#include <cstdint>

namespace ZelHelp {

class FpsCounter {
 public:
  static constexpr uint32_t kSamples = 100;

  // The process's counter.
  static FpsCounter& Get();

  // Remembers the current time and zeroes the frame counter.
  void Reset();
  // One frame: counts it and pushes (frame number, ms since the previous tick).
  void Tick();
  // Replaces the oldest sample; frames are counted as the difference to the previous frame
  // number (0 for the first sample).
  void Push(uint32_t frameNumber, float ms);
  // sum of frames x 1000 / sum of ms, 0 while the ms sum is (nearly) 0.
  float GetFps() const;

 private:
  struct Sample {
    uint32_t frames;
    float ms;
  };
  Sample m_Ring[kSamples] = {};
  uint32_t m_Capacity = kSamples;
  uint32_t m_SumFrames = 0;
  float m_SumMs = 0;
  uint32_t m_Write = 0;
  int64_t m_LastFrame = -1;
  uint32_t m_LastTime = 0;
  uint32_t m_Frames = 0;
};

}  // namespace ZelHelp
