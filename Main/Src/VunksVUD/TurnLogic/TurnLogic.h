// The 19-state turn machine of a match.
// Stand-in: the current wind, the turn timer and the turn number, behind the global pointer; the pad pass
// that the game logic hands on arrives in InputUpdate.
#pragma once
#include <cstdint>

#include "VunksVUD/TurnLogic/BaseTurnLogic.h"

class TurnLogic : public BaseTurnLogic {
 public:
  TurnLogic() : m_Wind(0.0f), m_TurnTimerMs(0) { s_Instance = this; }
  ~TurnLogic() override {
    if (s_Instance == this) s_Instance = nullptr;
  }

  // Null outside a match.
  static TurnLogic* GetInstance() { return s_Instance; }

  float GetWind() const { return m_Wind; }
  // Milliseconds left in the turn.
  uint32_t GetTurnTimer() const { return m_TurnTimerMs; }
  // The number of the turn being played.
  uint32_t GetTurnNumber() const { return m_TurnNumber; }
  void SetTurnNumber(uint32_t n) { m_TurnNumber = n; }

 private:
  static inline TurnLogic* s_Instance = nullptr;

 public:
  float m_Wind;
  uint32_t m_TurnTimerMs;
  uint32_t m_TurnNumber = 0;
};
