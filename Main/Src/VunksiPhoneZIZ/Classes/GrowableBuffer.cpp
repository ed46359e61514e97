/*
 * Keeps a byte block with a count of used bytes, and holds a separate helper that eases an angle
 * toward a target. Appends fail until Allocate has succeeded; each one calls Reserve, then writes
 * at m_Used, so the count stays within the capacity. A failed append leaves the bytes in use and
 * their count unchanged. The reallocator is one pointer shared by all buffers.
 */
#include "GrowableBuffer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

void* DefaultReallocate(void* block, size_t size) { return std::realloc(block, size); }

GrowableBuffer::Reallocator g_Reallocate = &DefaultReallocate;

}  // namespace

void GrowableBuffer::SetReallocator(Reallocator reallocator) {
  g_Reallocate = reallocator ? reallocator : &DefaultReallocate;
}

uint32_t GrowableBuffer::Allocate(uint32_t size, uint32_t growthStep) {
  Free();
  if (size == 0) return kFailed;
  auto* block = static_cast<uint8_t*>(g_Reallocate(nullptr, size));
  if (!block) return kFailed;
  m_Data = block;
  m_Used = 0;
  m_Capacity = size;
  m_Data[0] = 0;
  m_GrowthStep = growthStep;
  return kOk;
}

void GrowableBuffer::Free() {
  // Blocks are released with std::free whichever reallocator made them, so a replacement must hand
  // out blocks that std::free accepts.
  if (m_Data) std::free(m_Data);
  m_Data = nullptr;
  m_Used = 0;
  m_Capacity = 0;
  m_GrowthStep = 0;
}

void GrowableBuffer::Reset() {
  if (m_Data) m_Used = 0;
}

uint32_t GrowableBuffer::Reserve(uint32_t n) {
  // Compared by subtraction, since m_Used + n could wrap in 32 bits.
  if (m_Capacity - m_Used >= n) return kOk;
  if (m_GrowthStep == 0) return kFailed;
  // The new capacity must fit the 32-bit count: a wrapped sum would leave a block too small for
  // the copy that follows.
  const uint64_t wanted = uint64_t{m_Capacity} + n + m_GrowthStep;
  // The growth is added to the capacity, not to the used count: capacity 100 with 90 used and a
  // step of 50, asked for 20 more, becomes 170.
  if (wanted > UINT32_MAX) return kFailed;
  auto* block = static_cast<uint8_t*>(g_Reallocate(m_Data, static_cast<size_t>(wanted)));
  if (!block) return kFailed;  // the old block is still ours, unchanged
  m_Data = block;
  m_Capacity = static_cast<uint32_t>(wanted);
  return kOk;
}

uint32_t GrowableBuffer::AppendText(const char* text) {
  if (!m_Data || !text || !*text) return kFailed;
  const size_t length = std::strlen(text);
  if (length > UINT32_MAX) return kFailed;
  const auto n = static_cast<uint32_t>(length);
  if (Reserve(n) != kOk) return kFailed;
  std::memcpy(m_Data + m_Used, text, n);
  m_Used += n;
  if (m_Used < m_Capacity) m_Data[m_Used] = 0;
  return kOk;
}

uint32_t GrowableBuffer::AppendBytes(const void* bytes, uint32_t n) {
  if (!m_Data || !bytes || n == 0) return kFailed;
  // Growing may move the block, so the source must not point into this buffer.
  if (Reserve(n) != kOk) return kFailed;
  std::memcpy(m_Data + m_Used, bytes, n);
  m_Used += n;
  return kOk;
}

uint32_t GrowableBuffer::AppendFill(uint32_t n, bool fill, uint8_t value) {
  if (!m_Data || n == 0) return kFailed;
  if (Reserve(n) != kOk) return kFailed;
  if (fill) std::memset(m_Data + m_Used, value, n);
  m_Used += n;
  return kOk;
}

float StepAngleTowards(float& angle, float target, float factor, float maxStep) {
  constexpr float kTwoPi = 6.2831855f;
  constexpr float kPi = 3.1415927f;
  angle -= std::trunc(angle / kTwoPi) * kTwoPi;
  target -= std::trunc(target / kTwoPi) * kTwoPi;
  if (target - angle > kPi) target -= kTwoPi;
  // From angle 3 to target -3 the gap is 6, so the target becomes 3.283 and the turn goes forward.
  // With factor 0.5 the blend is 3.142, and a maxStep of 0.1 limits the result to 3.1.
  if (angle - target > kPi) target += kTwoPi;
  float result = (1.0f - factor) * angle + factor * target;
  if (result - angle > maxStep) {
    result = angle + maxStep;
  } else if (angle - result > maxStep) {
    result = angle - maxStep;
  }
  const float change = result - angle;
  // The result is stored without wrapping; the next call drops any whole turns.
  angle = result;
  return change;
}
