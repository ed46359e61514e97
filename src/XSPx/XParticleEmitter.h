// An emitter definition: the data container that holds one particle stream's parameters
// (capacity, rate, birth shape, speed, life, size, alpha, colour and wind). Templates are read
// from archives and never changed; the particle service runs a clone of one for every live
// emitter, which carries its run-time state while it runs.
#pragma once
#include <cstdint>

#include "XBase/XString.h"
#include "XBase/ZelPtr.h"
#include "XMath/XMatrix3.h"
#include "XMath/XMatrix43.h"
#include "XMath/XValueTypes.h"
#include "XS/XGeometry.h"
#include "XSPx/XSPxEnums.h"

class BaseEmitterState;
class XParticleSet;

class XParticleEmitter : public XGeometry {
  ZEL_DECLARE_CLASS(XParticleEmitter, XContainerClass)

 public:
  // The stored schema version: fields marked with a later "FromVersion" are left at their
  // defaults when an older archive is read.
  static constexpr uint32_t kSchemaVersion = 5;

  XParticleEmitter();
  ~XParticleEmitter() override;

  // The geometry holding the live particles' arrays; the entity installs a fresh one.
  XParticleSet* GetParticleSet() const { return m_ParticleSet.Get(); }
  // Takes a reference to the new set and lets the old one go.
  void SetParticleSet(XParticleSet* value);
  // The emitter's name.
  const XString& GetName() const { return m_Name; }
  void SetName(const XString& value) { m_Name = value; }
  // Emitting; cleared when the life span runs out.
  bool GetActive() const { return m_Active; }
  void SetActive(bool value) { m_Active = value; }
  // The most particles alive at once; 0 when over the memory budget.
  uint32_t GetMaxParticles() const { return m_MaxParticles; }
  void SetMaxParticles(uint32_t value) { m_MaxParticles = value; }
  // Seconds of emission after the start; -1 never expires.
  float GetLifeSpan() const { return m_LifeSpan; }
  void SetLifeSpan(float value) { m_LifeSpan = value; }
  // An expired emitter without particles stays listed and can restart.
  bool GetEmitterStaysAliveWhenExpired() const { return m_EmitterStaysAliveWhenExpired; }
  void SetEmitterStaysAliveWhenExpired(bool value) { m_EmitterStaysAliveWhenExpired = value; }
  // The custom resource the particles are drawn with.
  const XString& GetGraphicalResource() const { return m_GraphicalResource; }
  void SetGraphicalResource(const XString& value) { m_GraphicalResource = value; }
  // Stored only: blending comes from the graphical resource.
  BlendMode GetBlendMode() const { return m_BlendMode; }
  void SetBlendMode(BlendMode value) { m_BlendMode = value; }
  // Particles live in world coordinates and stay put when the emitter moves.
  bool GetEmitterUsesWorldSpace() const { return m_EmitterUsesWorldSpace; }
  void SetEmitterUsesWorldSpace(bool value) { m_EmitterUsesWorldSpace = value; }
  // Rows 0-2 turn initial velocities in world space; row 3 is the emitter position.
  const XMatrix43* GetEmitterXForm() const { return &m_EmitterXForm; }
  void SetEmitterXForm(const XMatrix43* value) {
    if (value) m_EmitterXForm = *value;
  }
  // Orientation of gravity in local space (its second row).
  const XMatrix3* GetGravityMatrix() const { return &m_GravityMatrix; }
  void SetGravityMatrix(const XMatrix3* value) {
    if (value) m_GravityMatrix = *value;
  }
  // The camera transform a snow emitter follows.
  const XMatrix43* GetCameraMatrix() const { return &m_CameraMatrix; }
  void SetCameraMatrix(const XMatrix43* value) {
    if (value) m_CameraMatrix = *value;
  }
  // Narrowest direction, degrees from straight up.
  float GetMinSpreadAngle() const { return m_MinSpreadAngle; }
  void SetMinSpreadAngle(float value) { m_MinSpreadAngle = value; }
  // Widest direction, degrees from straight up (180 horizontal, 360 down).
  float GetMaxSpreadAngle() const { return m_MaxSpreadAngle; }
  void SetMaxSpreadAngle(float value) { m_MaxSpreadAngle = value; }
  // Downward acceleration, units per second squared.
  float GetGravity() const { return m_Gravity; }
  void SetGravity(float value) { m_Gravity = value; }
  // Particles emitted per second.
  float GetRate() const { return m_Rate; }
  void SetRate(float value) { m_Rate = value; }
  // Spread of the rate, drawn anew each update.
  float GetRateDeviation() const { return m_RateDeviation; }
  void SetRateDeviation(float value) { m_RateDeviation = value; }
  // Alpha over a particle's life.
  FadeMode GetFadeMode() const { return m_FadeMode; }
  void SetFadeMode(FadeMode value) { m_FadeMode = value; }
  // Colour over a particle's life.
  ColourChange GetColourChange() const { return m_ColourChange; }
  void SetColourChange(ColourChange value) { m_ColourChange = value; }
  // Size over a particle's life.
  SizeChange GetSizeChange() const { return m_SizeChange; }
  void SetSizeChange(SizeChange value) { m_SizeChange = value; }
  // Where particles are born relative to the emitter.
  EmitterShape GetEmitterShape() const { return m_EmitterShape; }
  void SetEmitterShape(EmitterShape value) { m_EmitterShape = value; }
  // Outer radius of the disc, sphere and cylinder shapes.
  float GetMaxEmitterRadius() const { return m_MaxEmitterRadius; }
  void SetMaxEmitterRadius(float value) { m_MaxEmitterRadius = value; }
  // Inner radius when positive.
  float GetMinEmitterRadius() const { return m_MinEmitterRadius; }
  void SetMinEmitterRadius(float value) { m_MinEmitterRadius = value; }
  // Radius of the drawn particles' bounding sphere.
  float GetBoundsSphereRadius() const { return m_BoundsSphereRadius; }
  void SetBoundsSphereRadius(float value) { m_BoundsSphereRadius = value; }
  // Cylinder: when positive the smallest height offset (either sign).
  float GetCylinderEmitterMinHeight() const { return m_CylinderEmitterMinHeight; }
  void SetCylinderEmitterMinHeight(float value) { m_CylinderEmitterMinHeight = value; }
  // Cylinder: the largest height offset.
  float GetCylinderEmitterMaxHeight() const { return m_CylinderEmitterMaxHeight; }
  void SetCylinderEmitterMaxHeight(float value) { m_CylinderEmitterMaxHeight = value; }
  // Speed of a new particle; negative reverses its direction.
  float GetInitialSpeed() const { return m_InitialSpeed; }
  void SetInitialSpeed(float value) { m_InitialSpeed = value; }
  // Spread of the initial speed.
  float GetInitialSpeedDeviation() const { return m_InitialSpeedDeviation; }
  void SetInitialSpeedDeviation(float value) { m_InitialSpeedDeviation = value; }
  // Nominal particle life in seconds; the time base of sizes, colours and frames.
  float GetInitialEnergy() const { return m_InitialEnergy; }
  void SetInitialEnergy(float value) { m_InitialEnergy = value; }
  // Spread of the particle life.
  float GetEnergyDeviation() const { return m_EnergyDeviation; }
  void SetEnergyDeviation(float value) { m_EnergyDeviation = value; }
  // Size of a new particle.
  float GetInitialSize() const { return m_InitialSize; }
  void SetInitialSize(float value) { m_InitialSize = value; }
  // Spread of the size; when not 0 each particle keeps its starting size.
  float GetInitialSizeDeviation() const { return m_InitialSizeDeviation; }
  void SetInitialSizeDeviation(float value) { m_InitialSizeDeviation = value; }
  // End factor of the single-stage size and of the second size stage.
  float GetFinalSizeFactor() const { return m_FinalSizeFactor; }
  void SetFinalSizeFactor(float value) { m_FinalSizeFactor = value; }
  // Alpha of a new particle.
  float GetInitialAlpha() const { return m_InitialAlpha; }
  void SetInitialAlpha(float value) { m_InitialAlpha = value; }
  // Alpha between fade-in and fade-out.
  float GetTargetAlpha() const { return m_TargetAlpha; }
  void SetTargetAlpha(float value) { m_TargetAlpha = value; }
  // Alpha at the end of a fade.
  float GetFinalAlpha() const { return m_FinalAlpha; }
  void SetFinalAlpha(float value) { m_FinalAlpha = value; }
  // Remaining energy at which the fade-in is complete.
  float GetFadeInEnergy() const { return m_FadeInEnergy; }
  void SetFadeInEnergy(float value) { m_FadeInEnergy = value; }
  // Remaining energy at which the fade-out begins.
  float GetFadeOutEnergy() const { return m_FadeOutEnergy; }
  void SetFadeOutEnergy(float value) { m_FadeOutEnergy = value; }
  // Extra velocity: added once at birth, or at every update when recurring.
  const XVector3* GetLinearVelocity() const { return &m_LinearVelocity; }
  void SetLinearVelocity(const XVector3* value) {
    if (value) m_LinearVelocity = *value;
  }
  // LinearVelocity moves particles at every update instead.
  bool GetRecurringLinearVelocityUpdate() const { return m_RecurringLinearVelocityUpdate; }
  void SetRecurringLinearVelocityUpdate(bool value) { m_RecurringLinearVelocityUpdate = value; }
  // Added to every particle's velocity once per update.
  const XVector3* GetWindVector() const { return &m_WindVector; }
  void SetWindVector(const XVector3* value) {
    if (value) m_WindVector = *value;
  }
  // Stored only.
  const XString& GetSecondaryEmitterContainerName() const { return m_SecondaryEmitterContainerName; }
  void SetSecondaryEmitterContainerName(const XString& value) { m_SecondaryEmitterContainerName = value; }
  // Stored only.
  const XString& GetParticleDeathEmitterContainerName() const { return m_ParticleDeathEmitterContainerName; }
  void SetParticleDeathEmitterContainerName(const XString& value) { m_ParticleDeathEmitterContainerName = value; }

  // The run-time state while the emitter runs (not stored): null until its entity starts it;
  // released with the emitter.
  BaseEmitterState* GetState() const { return m_State.Get(); }
  void SetState(BaseEmitterState* state);

  static ZelResult InitClass(ZelClass* cls);

 private:
  ZelPtr<XParticleSet> m_ParticleSet;
  XString m_Name;
  bool m_Active = false;
  uint32_t m_MaxParticles = 0;
  float m_LifeSpan = 0.0f;
  bool m_EmitterStaysAliveWhenExpired = false;
  XString m_GraphicalResource;
  BlendMode m_BlendMode = kBlendModeNormal;
  bool m_EmitterUsesWorldSpace = false;
  XMatrix43 m_EmitterXForm = XMatrix43::Identity;
  XMatrix3 m_GravityMatrix{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f};
  XMatrix43 m_CameraMatrix = XMatrix43::Identity;
  float m_MinSpreadAngle = 0.0f;
  float m_MaxSpreadAngle = 0.0f;
  float m_Gravity = 0.0f;
  float m_Rate = 0.0f;
  float m_RateDeviation = 0.0f;
  FadeMode m_FadeMode = kFadeModeNone;
  ColourChange m_ColourChange = kColourChangeNone;
  SizeChange m_SizeChange = kSizeChangeNone;
  EmitterShape m_EmitterShape = kEmitterShapePoint;
  float m_MaxEmitterRadius = 0.0f;
  float m_MinEmitterRadius = 0.0f;
  float m_BoundsSphereRadius = 10000000.0f;
  float m_CylinderEmitterMinHeight = 0.0f;
  float m_CylinderEmitterMaxHeight = 0.0f;
  float m_InitialSpeed = 0.0f;
  float m_InitialSpeedDeviation = 0.0f;
  float m_InitialEnergy = 0.0f;
  float m_EnergyDeviation = 0.0f;
  float m_InitialSize = 0.0f;
  float m_InitialSizeDeviation = 0.0f;
  float m_FinalSizeFactor = 0.0f;
  float m_InitialAlpha = 0.0f;
  float m_TargetAlpha = 0.0f;
  float m_FinalAlpha = 0.0f;
  float m_FadeInEnergy = 0.0f;
  float m_FadeOutEnergy = 0.0f;
  XVector3 m_LinearVelocity{0.0f, 0.0f, 0.0f};
  bool m_RecurringLinearVelocityUpdate = false;
  XVector3 m_WindVector{0.0f, 0.0f, 0.0f};
  XString m_SecondaryEmitterContainerName;
  XString m_ParticleDeathEmitterContainerName;
  ZelPtr<BaseEmitterState> m_State;
};
