// A live particle emitter of the particle service: a private clone of an emitter template with
// its particle set and its drawing instance, switched on and off, moved, turned and blown by its
// user, and dropped by the service once it has finished or was told to die. Reference counted
// on its own; neither a container nor a class of the object manager.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "XBase/ZelUnknown.h"
#include "XMath/XValueTypes.h"

class IXResourceInstance;
class XParticleEmitter;
class XShape;

class XEmitterEntity : public ZelIUnknown {
 public:
  XEmitterEntity();
  ~XEmitterEntity() override;
  XEmitterEntity(const XEmitterEntity&) = delete;
  XEmitterEntity& operator=(const XEmitterEntity&) = delete;

  // Always fails (0x80000008, a null result): the entity has no interfaces beyond its count.
  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;
  // The new count; the last Release destroys the entity.
  uint32_t AddRef() override;
  uint32_t Release() override;

  // Takes the clone, gives it a new particle set, makes the drawing instance from its
  // "GraphicalResource" in sceneBin and starts it at the service time. Without a resource of
  // the particle form the entity simulates without drawing.
  void Init(XParticleEmitter* clone, int32_t id, uint8_t sceneBin);

  // Every operation below does nothing, or answers false or 0, once the entity has finished.
  // Emitting while on; switching on an emitter whose life ran out restarts its life.
  void SetActive(bool on);
  // Seconds; 0 ends emission at the next update and the particles die out; -1 never runs out.
  void SetLifeSpan(float seconds);
  // World space: where new particles are born (live ones stay); local space: the drawing
  // instance, with every particle.
  void SetPosition(const XVector3& position);
  // Three angles (radians, axis order 0), as SetPosition.
  void SetOrientation(const XVector3& angles);
  void SetWindVector(const XVector3& wind);
  bool IsActive() const;
  uint32_t GetParticleCount() const;

  // Set by a user before its last release: the service drops the entity at the end of its next
  // update.
  void SetKill(bool kill) { m_Kill = kill ? 1 : 0; }
  bool IsKilled() const { return m_Kill != 0; }
  bool IsFinished() const { return m_Finished != 0; }
  bool IsInitialised() const { return m_Initialised != 0; }
  // One update at service time ms: finished once the emitter's state is, else the kind's update.
  void Update(uint32_t ms);

  int32_t GetId() const { return m_Id; }
  int32_t GetKind() const { return m_Kind; }
  XParticleEmitter* GetEmitter() const { return m_Emitter.Get(); }
  IXResourceInstance* GetDrawingInstance() const { return m_Drawing.Get(); }
  // The emitter's current position: the translation of its transform in world space, else the
  // drawing instance's position.
  XVector3 GetPosition() const;
  const XVector3& GetLastOrientation() const { return m_LastOrientation; }
  // The particle shape of the drawing instance (its graph's group with one child), or null.
  XShape* GetParticleShape() const;

 private:
  // The shape's bounding sphere at the emitter's translation, in world space.
  void UpdateBounds();

  uint32_t m_RefCount = 0;
  int32_t m_Id = -1;
  uint8_t m_Initialised = 0;
  uint8_t m_Finished = 0;
  uint8_t m_Kill = 0;
  ZelPtr<IXResourceInstance> m_Drawing;
  ZelPtr<XParticleEmitter> m_Emitter;
  XVector3 m_LastOrientation{0.0f, 0.0f, 0.0f};
  int32_t m_Kind = 0;  // an EmitterKind: what the entity runs
};
