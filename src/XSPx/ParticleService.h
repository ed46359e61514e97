// The particle service: the live emitters of the running scene, their update and the pause
// of the particle effects. Stand-in until the particle simulation exists: the emitter
// entities it makes from definitions (see XEmitterEntity), the count of the stops, the count
// and time of the updates and the pause flag, behind the global pointer.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelPtr.h"
#include "XSPx/XEmitterEntity.h"

class XParticleEmitter;

class ParticleService {
 public:
  // Estimated bytes a live particle takes, for the memory figure.
  static constexpr uint32_t kBytesPerParticle = 64;

  ParticleService();
  ~ParticleService();
  ParticleService(const ParticleService&) = delete;
  ParticleService& operator=(const ParticleService&) = delete;

  // Null while there is no particle service.
  static ParticleService* GetInstance() { return s_Instance; }

  // A new emitter entity built from a clone of definition (a null definition gives an entity
  // that shows nothing), added to the list, with one reference for the caller; the list keeps
  // its own. sceneBin is passed to the drawing instance (callers pass 255). Null when the
  // definition cannot be cloned.
  XEmitterEntity* CreateEmitter(XParticleEmitter* definition, int32_t sceneBin = 255);
  // Takes the entity out of the list and drops the list's reference; the caller's stays.
  void RemoveEmitter(XEmitterEntity* emitter);
  uint32_t GetEmitterCount() const { return static_cast<uint32_t>(m_Emitters.size()); }
  // The listed entity (in creation order), or null.
  XEmitterEntity* GetEmitter(uint32_t index) const {
    return index < m_Emitters.size() ? m_Emitters[index].Get() : nullptr;
  }
  // The live particles of every listed entity, and the memory they are estimated to take.
  uint32_t GetParticleCount() const;
  uint32_t GetMemoryUsed() const { return GetParticleCount() * kBytesPerParticle; }

  // Sets the kill flag of every listed entity.
  void StopAllEmitters();
  uint32_t GetStopAllCount() const { return m_StopAlls; }

  // Clears the running scene's effects: every emitter stopped, then one update by ms so they
  // are gone at once. Nothing without a particle service.
  static void StopAllAndUpdate(uint32_t ms) {
    if (ParticleService* particles = GetInstance()) {
      particles->StopAllEmitters();
      particles->Update(ms);
    }
  }

  // One update of the emitters by ms: each entity is updated, and those that finished or
  // were killed leave the list.
  void Update(uint32_t ms);
  uint32_t GetUpdateCount() const { return m_Updates; }
  uint32_t GetLastUpdateMs() const { return m_LastUpdateMs; }

  // Raised by the full pause of the game: the effects stand still.
  bool IsPaused() const { return m_Paused != 0; }
  void SetPaused(bool on) { m_Paused = on ? 1 : 0; }

 private:
  static inline ParticleService* s_Instance = nullptr;
  std::vector<ZelPtr<XEmitterEntity>> m_Emitters;
  int32_t m_NextId = 0;
  uint32_t m_StopAlls = 0;
  uint32_t m_Updates = 0;
  uint32_t m_LastUpdateMs = 0;
  uint8_t m_Paused = 0;
};
