// A player creature.
// Stand-in: the fields the physics reads (class index, one-hot state word, backflip flag).
#pragma once
#include <cstdint>

#include "VunksVUD/Physics/CollidableEntity.h"

class Vunk : public CollidableEntity {
 public:
  // Bits of the one-hot state word.
  static constexpr uint32_t kStateAirborne = 0x20;
  static constexpr uint32_t kStateBlasted = 0x40;
  static constexpr uint32_t kStatePlacingGirder = 0x100000;

  Vunk() : m_ClassIndex(0), m_StateWord(0), m_BackFlip(0) {}

  uint32_t GetClassIndex() const { return m_ClassIndex; }
  uint32_t GetStateWord() const { return m_StateWord; }
  bool IsBackFlipping() const { return m_BackFlip != 0; }
  void SetClassIndex(uint32_t index) { m_ClassIndex = index < 4 ? index : 0; }
  void SetStateWord(uint32_t state) { m_StateWord = state; }
  void SetBackFlip(bool on) { m_BackFlip = on ? 1 : 0; }

 private:
  uint32_t m_ClassIndex;  // 0-3
  uint32_t m_StateWord;
  uint8_t m_BackFlip;
};
