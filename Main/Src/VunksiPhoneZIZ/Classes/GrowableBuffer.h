// The byte buffer that the online reply writer and the turn writer fill: one block that grows by
// a fixed step whenever an append does not fit. StepAngleTowards turns an angle toward a target.
#pragma once
#include <cstddef>
#include <cstdint>

class GrowableBuffer {
 public:
  static constexpr uint32_t kOk = 0;
  static constexpr uint32_t kFailed = 0x80000008u;

  GrowableBuffer() = default;
  ~GrowableBuffer() { Free(); }
  GrowableBuffer(const GrowableBuffer&) = delete;
  GrowableBuffer& operator=(const GrowableBuffer&) = delete;

  // A block of size bytes (first byte 0, nothing used) that grows by growthStep bytes beyond
  // what an append needs; a step of 0 forbids growing. Any old block is freed first.
  uint32_t Allocate(uint32_t size, uint32_t growthStep);
  void Free();
  // Nothing used; the block stays.
  void Reset();
  // Room for n more bytes, growing the block when needed.
  uint32_t Reserve(uint32_t n);
  // The text without its terminator; a 0 byte follows it (not counted) when there is room.
  uint32_t AppendText(const char* text);
  uint32_t AppendBytes(const void* bytes, uint32_t n);
  // n bytes, set to value when fill is true, else left as the block holds them.
  uint32_t AppendFill(uint32_t n, bool fill, uint8_t value);

  const uint8_t* GetData() const { return m_Data; }
  uint32_t GetUsed() const { return m_Used; }
  uint32_t GetCapacity() const { return m_Capacity; }
  uint32_t GetGrowthStep() const { return m_GrowthStep; }

  // The allocator's reallocation, replaceable so that tests can refuse it (nullptr restores the
  // C library's).
  using Reallocator = void* (*)(void* block, size_t size);
  static void SetReallocator(Reallocator reallocator);

 private:
  uint8_t* m_Data = nullptr;
  uint32_t m_Used = 0;
  uint32_t m_Capacity = 0;
  uint32_t m_GrowthStep = 0;
};

// Turns angle (radians) toward target by the blend factor, by at most maxStep, the short way
// round; returns the change made.
float StepAngleTowards(float& angle, float target, float factor, float maxStep);
