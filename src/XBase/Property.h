// Small value helpers used across the game.
#pragma once
#include <cstdint>
#include <cstring>

template <class T>
class Property {
 public:
  Property() = default;
  explicit Property(const T& v) : m_Value(v) {}
  const T& Read() const { return m_Value; }
  T& Write() { return m_Value; }

 private:
  T m_Value{};
};

// 32 flags; bit numbers are taken modulo 32.
class BoolSet {
 public:
  using BoolSet_t = uint32_t;
  bool IsSet(uint32_t bit) const { return (m_Bits.Read() >> (bit % 32)) & 1u; }
  void Set(uint32_t bit) { m_Bits.Write() |= 1u << (bit % 32); }
  void Unset(uint32_t bit) { m_Bits.Write() &= ~(1u << (bit % 32)); }
  void Set(uint32_t bit, bool on) { on ? Set(bit) : Unset(bit); }
  Property<BoolSet_t> m_Bits;
};

// Reads the value stored at a byte offset of a container (the third argument is unused).
template <class T = uint32_t>
T ZelGet(const void* container, uint32_t offset, uint32_t = 0) {
  T v;
  std::memcpy(&v, static_cast<const char*>(container) + offset, sizeof(T));
  return v;
}
