// Test support for the particle tests: new emitters by class, and a running emitter driven by
// explicit service times (no clock), with views of its state and particle arrays.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "XBase/ZelPtr.h"
#include "XS/XParticleSet.h"
#include "XSPx/BaseEmitterState.h"
#include "XSPx/EmitterRandom.h"
#include "XSPx/EmitterSimulation.h"
#include "XSPx/XParticleEmitter.h"

namespace XSPxTest {

// A new object of container class T, held by the returned pointer.
template <class T>
ZelPtr<T> Make() {
  return ZelPtr<T>(static_cast<T*>(T::StaticClass()->CreateInstance()));
}

// An emitter of class T that emits straight up from the origin, with fixed lives and sizes
// (no spreads), so that every particle's path is known: active, capacity max, rate per second,
// life span forever, each particle living energy seconds at size 1 and alpha 1.
template <class T>
ZelPtr<T> MakeEmitter(uint32_t max = 10, float rate = 0.0f, float energy = 100.0f) {
  ZelPtr<T> e = Make<T>();
  e->SetActive(true);
  e->SetMaxParticles(max);
  e->SetRate(rate);
  e->SetLifeSpan(-1.0f);
  e->SetInitialEnergy(energy);
  e->SetInitialSize(1.0f);
  e->SetInitialAlpha(1.0f);
  return e;
}

// Runs an emitter as its kind, at service times in milliseconds.
class Running {
 public:
  explicit Running(XParticleEmitter* emitter, uint32_t startMs = 0, const uint32_t* memoryInUse = nullptr,
                   bool seed = true)
      : m_Emitter(emitter), m_Kind(GetEmitterKind(emitter)) {
    if (seed) SeedEmitterRandom(12345);
    StartEmitter(emitter, m_Kind, static_cast<float>(startMs) / 1000.0f, memoryInUse);
  }
  void Update(uint32_t ms, bool paused = false) { UpdateEmitter(m_Emitter, m_Kind, ms, paused); }
  // Updates every stepMs after fromMs up to toMs.
  void UpdateEvery(uint32_t stepMs, uint32_t fromMs, uint32_t toMs) {
    for (uint32_t t = fromMs + stepMs; t <= toMs; t += stepMs) Update(t);
  }

  BaseEmitterState* State() const { return m_Emitter->GetState(); }
  XParticleSet* Set() const { return m_Emitter->GetParticleSet(); }
  uint32_t Live() const { return State() ? State()->GetLiveCount() : 0; }
  uint32_t Slots() const { return Set()->m_PositionSize.GetCount(); }
  const XCoord4f& At(uint32_t slot) const { return Set()->m_PositionSize[slot]; }
  // Gives every live particle in the listed slots no life left, so the next update kills them.
  void Expire(std::initializer_list<uint32_t> slots) {
    for (uint32_t s : slots) State()->m_Energies[s] = 0.0f;
  }

 private:
  XParticleEmitter* m_Emitter;
  int32_t m_Kind;
};

}  // namespace XSPxTest
