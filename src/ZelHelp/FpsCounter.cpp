/*
 * Measures the frame rate as running sums over a ring of samples, so neither adding a frame nor
 * reading the rate walks the ring.
 */
#include "ZelHelp/FpsCounter.h"

#include <cmath>

#include "XBase/ZelTime.h"

namespace ZelHelp {

FpsCounter& FpsCounter::Get() {
  static FpsCounter counter;
  return counter;
}

void FpsCounter::Reset() {
  m_LastTime = ZelGetTimeMs();
  m_Frames = 0;
}

void FpsCounter::Tick() {
  const uint32_t now = ZelGetTimeMs();
  ++m_Frames;
  Push(m_Frames, static_cast<float>(now - m_LastTime));
  m_LastTime = now;
}

void FpsCounter::Push(uint32_t frameNumber, float ms) {
  const uint32_t frames =
      m_LastFrame < 0 ? 0 : frameNumber - static_cast<uint32_t>(m_LastFrame);
  m_LastFrame = frameNumber;
  // The slot about to be overwritten holds the oldest sample; its share must leave both sums
  // first.
  Sample& slot = m_Ring[m_Write];
  m_SumFrames -= slot.frames;
  m_SumMs -= slot.ms;
  slot = {frames, ms};
  m_SumFrames += frames;
  m_SumMs += ms;
  m_Write = (m_Write + 1) % m_Capacity;
}

float FpsCounter::GetFps() const {
  if (std::fabs(m_SumMs) <= 0.001f) return 0;
  // 100 frames over 1600 ms give 62.5.
  return static_cast<float>(m_SumFrames) * 1000.0f / m_SumMs;
}

}  // namespace ZelHelp
