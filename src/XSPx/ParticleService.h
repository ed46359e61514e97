// The particle service: the emitters of the running scene, their update and the pause of the
// particle effects.
// Stand-in: the emitters' finished flags, the count of the stops, the count and time of the
// updates and the pause flag, behind the global pointer.
#pragma once
#include <cstdint>
#include <vector>

class ParticleService {
 public:
  ParticleService() { s_Instance = this; }
  ~ParticleService() {
    if (s_Instance == this) s_Instance = nullptr;
  }
  ParticleService(const ParticleService&) = delete;
  ParticleService& operator=(const ParticleService&) = delete;

  // Null while there is no particle service.
  static ParticleService* GetInstance() { return s_Instance; }

  // A new emitter, not finished; returns its index.
  uint32_t AddEmitter() {
    m_EmitterFinished.push_back(0);
    return static_cast<uint32_t>(m_EmitterFinished.size() - 1);
  }
  uint32_t GetEmitterCount() const { return static_cast<uint32_t>(m_EmitterFinished.size()); }
  bool IsEmitterFinished(uint32_t index) const {
    return index < m_EmitterFinished.size() && m_EmitterFinished[index] != 0;
  }
  // Marks every emitter of the list as finished.
  void StopAllEmitters() {
    ++m_StopAlls;
    for (uint8_t& finished : m_EmitterFinished) finished = 1;
  }
  uint32_t GetStopAllCount() const { return m_StopAlls; }

  // Clears the running scene's effects: every emitter stopped, then one update by ms so they
  // are gone at once. Nothing without a particle service.
  static void StopAllAndUpdate(uint32_t ms) {
    if (ParticleService* particles = GetInstance()) {
      particles->StopAllEmitters();
      particles->Update(ms);
    }
  }

  // One update of the emitters by ms.
  void Update(uint32_t ms) {
    ++m_Updates;
    m_LastUpdateMs = ms;
  }
  uint32_t GetUpdateCount() const { return m_Updates; }
  uint32_t GetLastUpdateMs() const { return m_LastUpdateMs; }

  // Raised by the full pause of the game: the effects stand still.
  bool IsPaused() const { return m_Paused != 0; }
  void SetPaused(bool on) { m_Paused = on ? 1 : 0; }

 private:
  static inline ParticleService* s_Instance = nullptr;
  std::vector<uint8_t> m_EmitterFinished;
  uint32_t m_StopAlls = 0;
  uint32_t m_Updates = 0;
  uint32_t m_LastUpdateMs = 0;
  uint8_t m_Paused = 0;
};
