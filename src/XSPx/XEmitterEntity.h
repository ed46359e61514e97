// A live particle emitter of the particle service: a private clone of an emitter template,
// the clone's particle set and a drawing instance of the template's graphical resource. Its
// user switches it on and off, moves, turns and blows it; the service runs its simulation
// every frame and drops it once it has finished or was told to die.
#pragma once
#include <cstdint>

#include "XBase/ZelPtr.h"
#include "XBase/ZelUnknown.h"
#include "XMath/XValueTypes.h"
#include "Xrm/XResourceInstance.h"

class ParticleService;
class XParticleEmitter;
class XShape;

class XEmitterEntity : public ZelIUnknown {
 public:
  XEmitterEntity() = default;
  ~XEmitterEntity() override;
  XEmitterEntity(const XEmitterEntity&) = delete;
  XEmitterEntity& operator=(const XEmitterEntity&) = delete;

  // Always fails with 0x80000008 and a null result: the entity has no interfaces beyond its
  // count.
  ZelResult QueryInterface(const _ZELGUID& iid, void** out) override;
  // The new count.
  uint32_t AddRef() override;
  // The new count; the entity is destroyed at 0, giving its memory estimate back to the
  // service.
  uint32_t Release() override;

  // Takes the clone, records the id, gives the clone a new particle set, creates the drawing
  // instance from the clone's graphical resource in sceneBin and starts the emitter at the
  // service's clock (service may be null: the emitter then starts at 0 outside any budget).
  void Init(XParticleEmitter* clone, int32_t id, int32_t sceneBin, ParticleService* service);

  // Every operation below does nothing, or answers false or 0, once the entity has finished.
  // Emitting while on; switching on an expired emitter with a positive life span restarts it.
  void SetActive(bool on);
  // Seconds from now; 0 ends emission at the next update and lets the particles die out.
  void SetLifeSpan(float seconds);
  bool IsActive() const;
  uint32_t GetParticleCount() const;
  // World space: where new particles are born (live ones stay); local space: moves the
  // drawing instance with every particle.
  void SetPosition(const XVector3& position);
  // Three angles in radians (axis order XYZ), of the emitter's transform in world space or of
  // the drawing instance in local space.
  void SetOrientation(const XVector3& angles);
  // The effect's direction is taken as the three angles of its orientation.
  void SetDirection(const XVector3& direction) { SetOrientation(direction); }
  void SetWindVector(const XVector3& wind);

  // Set by a user before its last release: the service drops the entity at the end of its
  // next update.
  void SetKill(bool kill) { m_Kill = kill ? 1 : 0; }
  bool IsKilled() const { return m_Kill != 0; }
  bool IsFinished() const { return m_Finished != 0; }
  // Set by the service when it drops the entity.
  void MarkFinished() { m_Finished = 1; }
  bool IsInitialised() const { return m_Initialised != 0; }
  // One update at timeMs of the service clock: finished once the emitter's state is, then the
  // simulation of its kind.
  void Update(uint32_t timeMs, bool paused);

  int32_t GetId() const { return m_Id; }
  // 0 none, 1 basic, 2 trail, 3 snow.
  int32_t GetKind() const { return m_Kind; }
  XParticleEmitter* GetEmitter() const { return m_Emitter.Get(); }
  IXResourceInstance* GetDrawingInstance() const { return m_Drawing.Get(); }
  bool HasDrawingInstance() const { return m_Drawing.Get() != nullptr; }
  // The shape the particle set was plugged into (the drawing instance's one shape), or null.
  XShape* GetShape() const { return m_Shape; }
  // Where the emitter is: the translation of its transform in world space, else the drawing
  // instance's position (the origin without one).
  XVector3 GetPosition() const;
  const XVector3& GetDirection() const { return m_LastOrientation; }

 private:
  // World space with a drawing shape: its bounding sphere follows the emitter.
  void UpdateBounds();

  uint32_t m_RefCount = 0;
  int32_t m_Id = -1;
  uint8_t m_Initialised = 0;
  uint8_t m_Finished = 0;
  uint8_t m_Kill = 0;
  ZelPtr<IXResourceInstance> m_Drawing;
  ZelPtr<XParticleEmitter> m_Emitter;
  XVector3 m_LastOrientation{0.0f, 0.0f, 0.0f};
  int32_t m_Kind = 0;
  XShape* m_Shape = nullptr;  // held by the drawing instance's graph
};
