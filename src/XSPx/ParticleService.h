// The particle service: the engine service that owns every live particle emitter. It builds
// emitter entities from templates, advances them with its own clock in the task manager's
// graphic pass, drops those that finished or were told to die, keeps the running total of
// their estimated particle memory (the budget every emitter start is held to) and can be
// paused as a whole. It also builds the custom resources particles are drawn with: a group
// holding one shape whose material is a texture atlas of 1, 4 or 16 cells.
#pragma once
#include <cstdint>

#include "XApp/Service.h"
#include "XBase/ZelPtr.h"
#include "XSPx/XEmitterEntity.h"

class IXBaseResourceDescriptor;
class XCustomDescriptor;
class XParticleEmitter;

class ParticleService : public Service {
  ZEL_DECLARE_CLASS(ParticleService, XServiceClass)

 public:
  ParticleService();
  ~ParticleService() override;
  ParticleService(const ParticleService&) = delete;
  ParticleService& operator=(const ParticleService&) = delete;

  // Null while there is no particle service, or once it was removed from the task manager.
  static ParticleService* GetInstance() { return s_Instance; }

  // A new entity running a clone of the template (the template is never changed), with one
  // reference for the caller; the list keeps its own. sceneBin goes to the drawing instance
  // (callers pass 255). Without a template the entity shows nothing; null when the template
  // cannot be cloned.
  XEmitterEntity* CreateEmitter(XParticleEmitter* emitterTemplate, int32_t sceneBin = 255);
  // Unlinks the first entry holding the entity and drops the list's reference; the caller's
  // stays.
  void RemoveEmitter(XEmitterEntity* emitter);
  // Sets the kill flag of every listed entity: the next update drops them all.
  void StopAllEmitters();
  // The live particles of every listed entity.
  uint32_t GetParticleCount() const;

  // One pass over the list at timeMs of the service clock: entries of entities dropped by the
  // pass before are freed, every other entity is updated, and those that finished or were
  // killed are dropped (their entries go at the next pass). Returns 0.
  uint32_t Update(uint32_t timeMs) override;
  // The frame pass: the clock moves by the time since the frame before (the first frame only
  // records its time), then Update with the clock.
  uint32_t GraphicUpdate(uint32_t frameMs) override;
  // Graphic pass only.
  uint32_t GetUpdateType() override { return kTaskWantsGraphic; }
  // 64 (registration) resets the service once the base handling succeeded; 66 (removal)
  // clears the instance record first.
  int32_t HandleMessage(const Message* msg) override;
  // Clock += ms, then Update with the new clock.
  uint32_t AdvanceClock(uint32_t ms);

  // Clears the running scene's effects: every emitter stopped, then one update by ms so they
  // are gone at once. Nothing without a particle service.
  static void StopAllAndUpdate(uint32_t ms) {
    if (ParticleService* particles = GetInstance()) {
      particles->StopAllEmitters();
      particles->Update(ms);
    }
  }

  // Raised by the full pause of the game: particles stand still, nothing is born or dies.
  bool IsPaused() const { return m_Paused != 0; }
  void SetPaused(bool on) { m_Paused = on ? 1 : 0; }

  // List entries, dropped ones too until the next pass frees them.
  uint32_t GetEntryCount() const { return m_EntityCount; }
  // Listed entities not dropped yet.
  uint32_t GetEmitterCount() const;
  // Bytes: the sum of the memory estimates of every entity that still exists.
  uint32_t GetMemoryUsed() const { return m_MemoryTotal; }
  const uint32_t* GetMemoryTotal() const { return &m_MemoryTotal; }
  // An entity that goes gives its estimate back.
  void ReturnMemory(uint32_t bytes) { m_MemoryTotal = bytes < m_MemoryTotal ? m_MemoryTotal - bytes : 0; }
  void AddMemory(uint32_t bytes) { m_MemoryTotal += bytes; }
  // Milliseconds; every emitter time is this over 1000.
  uint32_t GetClock() const { return m_Clock; }

  // What the game flow's tests read: the stops, the passes and the time of the last pass.
  uint32_t GetStopAllCount() const { return m_StopAlls; }
  uint32_t GetUpdateCount() const { return m_Updates; }
  uint32_t GetLastUpdateMs() const { return m_LastUpdateMs; }

  // The builders the game registers for custom resources, by atlas size and blending; each
  // gives 0, or 0x80000008 when the descriptor's source bitmap cannot be instantiated (the
  // descriptor then keeps no custom data).
  static ZelResult Create1x1CustomResource(IXBaseResourceDescriptor* descriptor);
  static ZelResult Create1x1AdditiveCustomResource(IXBaseResourceDescriptor* descriptor);
  static ZelResult Create2x2CustomResource(IXBaseResourceDescriptor* descriptor);
  static ZelResult Create2x2AdditiveCustomResource(IXBaseResourceDescriptor* descriptor);
  static ZelResult Create4x4CustomResource(IXBaseResourceDescriptor* descriptor);
  static ZelResult Create4x4AdditiveCustomResource(IXBaseResourceDescriptor* descriptor);
  // The custom data of descriptor: a group holding one shape drawn with an atlas of n x n cells
  // of its source bitmap, blended additively or normally.
  static ZelResult CreateCustomResource(XCustomDescriptor* descriptor, uint32_t n, bool additive);

  // Public: the game sets it when it pauses and clears it when it resumes.
  uint8_t m_Paused = 0;

 private:
  struct Entry {
    ZelPtr<XEmitterEntity> entity;  // null once dropped
    Entry* next = nullptr;
  };
  // Frees every entry (and lets go of its entity).
  void ClearList();

  static inline ParticleService* s_Instance = nullptr;
  Entry* m_Head = nullptr;
  uint32_t m_EntityCount = 0;
  uint32_t m_MemoryTotal = 0;
  uint32_t m_NextId = 0;
  uint32_t m_Clock = 0;
  uint32_t m_LastFrameTime = 0xFFFFFFFF;  // none yet
  uint32_t m_StopAlls = 0;
  uint32_t m_Updates = 0;
  uint32_t m_LastUpdateMs = 0;
};
