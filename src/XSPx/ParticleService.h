// The particle service: the engine service that owns every live emitter entity. It advances
// them with a clock of its own in the task manager's graphic pass, drops those that finished or
// were told to die, keeps the memory total the emitters' budget is checked against, can be
// paused as a whole, and builds the atlas materials the emitters draw with.
#pragma once
#include <cstdint>

#include "XApp/Service.h"
#include "XBase/ZelPtr.h"
#include "XSPx/XEmitterEntity.h"

class IXBaseResourceDescriptor;
class XCustomDescriptor;
class XOptimizeAttributesAction;
class XParticleEmitter;

class ParticleService : public Service {
  ZEL_DECLARE_CLASS(ParticleService, XServiceClass)

 public:
  // The bytes all live emitters together may take (their estimates).
  static constexpr uint32_t kMemoryBudget = 0x100000;

  ParticleService();
  ~ParticleService() override;
  ParticleService(const ParticleService&) = delete;
  ParticleService& operator=(const ParticleService&) = delete;

  // Null while there is no service, or once it has been taken out of the task manager.
  static ParticleService* GetInstance() { return s_Instance; }

  // A new entity over a clone of the template (which stays untouched), at the head of the list,
  // with one reference for the caller (the list keeps another). sceneBin goes to the drawing
  // instance; callers pass 255. Null without a template or when it cannot be cloned.
  XEmitterEntity* CreateEmitter(XParticleEmitter* templ, uint8_t sceneBin = 255);
  // Unlinks the first entry holding the entity and drops the list's reference; the caller's stays.
  void RemoveEmitter(XEmitterEntity* entity);
  // Sets the kill flag of every listed entity.
  void StopAllEmitters();
  // The live particles of every listed entity.
  uint32_t GetParticleCount() const;

  // One pass over the list at the service time ms: entries whose entity was dropped at the last
  // pass go; every other entity is updated, and dropped when it finished or was killed. 0.
  uint32_t Update(uint32_t ms) override;
  // Advances the clock by the frame time since the last call (the first only records it), then
  // Update with the clock.
  uint32_t GraphicUpdate(uint32_t frameMs) override;
  // The graphic pass only.
  uint32_t GetUpdateType() override { return kTaskWantsGraphic; }
  // 64 (registration): after the base handling, the service is reset (unpaused, emptied,
  // counts, total and ids 0); 66 (removal): GetInstance answers null from then on.
  int32_t HandleMessage(const Message* msg) override;
  // The clock moves on by ms, then Update with the new clock.
  uint32_t AdvanceClock(uint32_t ms);

  // Clears the running scene's effects: every emitter stopped, then one pass at ms so that they
  // are dropped at once. Nothing without a service.
  static void StopAllAndUpdate(uint32_t ms) {
    if (ParticleService* particles = GetInstance()) {
      particles->StopAllEmitters();
      particles->Update(ms);
    }
  }

  // The entries of the list (an entry of a dropped entity counts until the next pass).
  uint32_t GetEmitterCount() const { return m_EntityCount; }
  // The listed entity at position index from the head (the newest first), or null.
  XEmitterEntity* GetEmitter(uint32_t index) const;
  // The sum of the memory estimates of every entity that still exists, listed or not.
  uint32_t GetMemoryTotal() const { return m_MemoryTotal; }
  void AddMemory(uint32_t bytes) { m_MemoryTotal += bytes; }
  void RemoveMemory(uint32_t bytes) { m_MemoryTotal = bytes > m_MemoryTotal ? 0 : m_MemoryTotal - bytes; }
  uint32_t GetClock() const { return m_Clock; }

  // Set while the game is paused: every entity update freezes its particles.
  bool IsPaused() const { return m_Paused != 0; }
  void SetPaused(bool on) { m_Paused = on ? 1 : 0; }
  uint8_t m_Paused = 0;

  // The custom-resource builders the game registers by name: each gives the descriptor a group
  // with one particle shape whose material shows the descriptor's source bitmap cut into n x n
  // cells, with normal or additive blending. 0, or 0x80000008 when the bitmap cannot be made.
  static ZelResult Create1x1CustomResource(IXBaseResourceDescriptor* descriptor);
  static ZelResult Create1x1AdditiveCustomResource(IXBaseResourceDescriptor* descriptor);
  static ZelResult Create2x2CustomResource(IXBaseResourceDescriptor* descriptor);
  static ZelResult Create2x2AdditiveCustomResource(IXBaseResourceDescriptor* descriptor);
  static ZelResult Create4x4CustomResource(IXBaseResourceDescriptor* descriptor);
  static ZelResult Create4x4AdditiveCustomResource(IXBaseResourceDescriptor* descriptor);
  static ZelResult CreateCustomResource(XCustomDescriptor* descriptor, uint32_t cells, bool additive);
  // The attribute optimiser every particle material goes through, made on first use and kept
  // for the rest of the run.
  static XOptimizeAttributesAction* GetAttributeOptimiser();

 private:
  struct cEmitterListEntry {
    ZelPtr<XEmitterEntity> entity;  // null once dropped; the entry goes at the next pass
    cEmitterListEntry* next = nullptr;
  };
  void FreeList();

  static inline ParticleService* s_Instance = nullptr;
  static inline XOptimizeAttributesAction* s_Optimiser = nullptr;  // one reference while made
  cEmitterListEntry* m_Head = nullptr;
  uint32_t m_EntityCount = 0;
  uint32_t m_MemoryTotal = 0;
  uint32_t m_NextId = 0;
  uint32_t m_Clock = 0;
  uint32_t m_LastFrame = 0xFFFFFFFF;  // none yet
};
