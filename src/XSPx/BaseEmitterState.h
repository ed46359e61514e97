// The run-time state an emitter carries while it runs: per-slot velocities and energies, the
// live count, the slot bookkeeping (highest slot in use, free-slot hint), the emission clock
// and the memory estimate that the particle service adds to its budget. Created when the
// entity starts the emitter and owned by the emitter through its state reference.
#pragma once
#include <cstdint>
#include <vector>

#include "XBase/ZelUnknown.h"
#include "XMath/XValueTypes.h"

class BaseEmitterState : public ZelIUnknown {
 public:
  BaseEmitterState() = default;
  ~BaseEmitterState() override;
  BaseEmitterState(const BaseEmitterState&) = delete;
  BaseEmitterState& operator=(const BaseEmitterState&) = delete;

  // Answers only IID_ZelIUnknown.
  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;
  // The count before the increment (16 bits, one thread).
  uint32_t AddRef() override;
  // The new count; the state is destroyed at 0.
  uint32_t Release() override;

  // What the emitter entity reads and sets.
  uint32_t GetLiveCount() const { return m_LiveCount; }
  // Bytes this emitter's particle arrays are estimated to take (0 over the budget).
  uint32_t GetMemoryEstimate() const { return m_MemoryEstimate; }
  bool IsFinished() const { return m_Finished != 0; }
  // Seconds of the service clock.
  float GetLastUpdate() const { return m_LastUpdate; }
  float GetExpiry() const { return m_Expiry; }
  void SetExpiry(float seconds) { m_Expiry = seconds; }
  int32_t GetHighestSlot() const { return m_HighestSlot; }
  int32_t GetFreeSlotHint() const { return m_FreeSlotHint; }
  float GetNextEmission() const { return m_NextEmission; }

  // Per slot, sized to the emitter's capacity once at the start: x, y, z of the velocity.
  std::vector<XCoord4f> m_Velocities;
  // Per slot: the remaining life in seconds.
  std::vector<float> m_Energies;
  uint32_t m_LiveCount = 0;
  uint32_t m_MemoryEstimate = 0;
  int32_t m_HighestSlot = -1;   // -1 when no slot is in use
  int32_t m_FreeSlotHint = -1;  // a slot of size 0 at or below the highest, or -1
  float m_Expiry = 0.0f;        // seconds; 0 for an emitter that never expires
  float m_NextEmission = 0.0f;  // seconds
  float m_LastUpdate = 0.0f;    // seconds
  float m_TimeStep = 0.0f;      // seconds since the update before
  float m_RateJitter = 0.0f;    // particles per second, applied at the next emission
  uint8_t m_Finished = 0;
  float m_MinSpread = 0.0f;  // MinSpreadAngle / 180
  float m_MaxSpread = 0.0f;  // MaxSpreadAngle / 180
  int32_t m_Kind = 0;        // the EmitterKind it was started as

 private:
  uint16_t m_RefCount = 0;
};
