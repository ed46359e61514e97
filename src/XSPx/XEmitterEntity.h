// A live particle emitter of the particle service: a private clone of an emitter definition,
// switched on and off, moved, turned and blown by its user, and dropped by the service once
// it has finished or was told to die. Stand-in until the particle simulation exists: it
// keeps what it is given, its live particle count is what tests script, and it takes one
// place of the graphical resource manager's custom-instance pool for its drawing instance.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "XBase/ZelUnknown.h"
#include "XMath/XValueTypes.h"

class IXResourceInstance;
class XParticleEmitter;

class XEmitterEntity : public ZelIUnknown {
 public:
  // clone: the entity's own copy of the definition (null: an entity that shows nothing).
  XEmitterEntity(XParticleEmitter* clone, int32_t id);
  ~XEmitterEntity() override;
  XEmitterEntity(const XEmitterEntity&) = delete;
  XEmitterEntity& operator=(const XEmitterEntity&) = delete;

  // Always fails: the entity has no interfaces beyond its count.
  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;
  // The new count.
  uint32_t AddRef() override;
  uint32_t Release() override;

  // Every operation below does nothing, or answers false or 0, once the entity has finished.
  // Emitting while active; switching on an emitter whose life ran out restarts its life.
  void SetActive(bool on);
  // Seconds; 0 ends emission at once, and the entity finishes when its last particle has
  // died; a negative life never runs out.
  void SetLifeSpan(float seconds);
  bool IsActive() const;
  uint32_t GetParticleCount() const;
  void SetPosition(const XVector3& position);
  // The direction the emitter points along (its orientation).
  void SetDirection(const XVector3& direction);
  void SetWindVector(const XVector3& wind);

  // Set by a user before its last release: the service drops the entity at its next update
  // and its particles vanish.
  void SetKill(bool kill) { m_Kill = kill ? 1 : 0; }
  bool IsKilled() const { return m_Kill != 0; }
  bool IsFinished() const { return m_Finished != 0; }
  // One update by the service (ms of its clock): finished when killed, or when its life was
  // ended and no particle is left.
  void Update(uint32_t ms);

  int32_t GetId() const { return m_Id; }
  XParticleEmitter* GetEmitter() const { return m_Emitter.Get(); }
  const XVector3& GetPosition() const { return m_Position; }
  const XVector3& GetDirection() const { return m_Direction; }
  bool HasDrawingInstance() const { return m_HasDrawingInstance != 0; }
  // Stand-in: the live particle count.
  void SetParticleCount(uint32_t count) { m_ParticleCount = count; }

 private:
  uint32_t m_RefCount = 0;
  int32_t m_Id;
  uint8_t m_Finished = 0;
  uint8_t m_Kill = 0;
  uint8_t m_Expired = 0;  // the life span ran out (or was set to 0)
  uint8_t m_HasDrawingInstance = 0;
  ZelPtr<XParticleEmitter> m_Emitter;
  ZelPtr<IXResourceInstance> m_Drawing;  // its place in the custom pool, while it has one
  XVector3 m_Position{0.0f, 0.0f, 0.0f};
  XVector3 m_Direction{0.0f, 0.0f, 0.0f};
  uint32_t m_ParticleCount = 0;
};
