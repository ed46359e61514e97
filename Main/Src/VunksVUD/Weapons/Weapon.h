// The weapon a creature holds.
// Stand-in: its id and fire state word (0 idle; 2 and 4 waiting), set by whoever drives it,
// the fire button it was last given, its shots and bridge pieces left, and the class it was
// last set up for.
#pragma once
#include <cstdint>

class Weapon {
 public:
  static constexpr uint32_t kFireIdle = 0;

  int32_t GetId() const { return m_Id; }
  void SetId(int32_t id) { m_Id = id; }
  uint32_t GetFireState() const { return m_FireState; }
  void SetFireState(uint32_t state) { m_FireState = state; }
  // A press starts a shot (or the second action of a flying round); a release ends a power-up.
  void SetFireButton(bool pressed) {
    m_FireButton = pressed ? 1 : 0;
    if (pressed) ++m_Presses;
  }
  bool IsFireButtonDown() const { return m_FireButton != 0; }
  uint32_t GetPressCount() const { return m_Presses; }

  // Prepares the weapon for the turn of a creature of the class.
  void SetUp(int32_t id, uint32_t classIndex) {
    m_Id = id;
    m_Class = classIndex;
    m_FireState = kFireIdle;
    ResetShotsLeft(true);
  }
  // The shots of a turn: the weapon's shots per turn when asked (the stand-in's count), else 1.
  void ResetShotsLeft(bool perTurn) { m_ShotsLeft = perTurn ? m_ShotsPerTurn : 1; }
  uint32_t GetShotsLeft() const { return m_ShotsLeft; }
  void SetShotsLeft(uint32_t n) { m_ShotsLeft = n; }
  void SetShotsPerTurn(uint32_t n) { m_ShotsPerTurn = n; }
  // The bridge kit's pieces still to place (5 for a new bridge).
  uint32_t GetBridgePieces() const { return m_BridgePieces; }
  void SetBridgePieces(uint32_t n) { m_BridgePieces = n; }
  uint32_t GetClassIndex() const { return m_Class; }

 private:
  int32_t m_Id = -1;
  uint32_t m_FireState = kFireIdle;
  uint8_t m_FireButton = 0;
  uint32_t m_Presses = 0;
  uint32_t m_ShotsLeft = 1;
  uint32_t m_ShotsPerTurn = 1;
  uint32_t m_BridgePieces = 5;
  uint32_t m_Class = 0;
};
