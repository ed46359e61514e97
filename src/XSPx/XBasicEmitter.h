// The emitter the particle entity runs as kind 1: particles born from a point, disc, sphere
// or cylinder that move, spin, animate, change size and colour and die.
#pragma once
#include <cstdint>

#include "XMath/XValueTypes.h"
#include "XSPx/XParticleEmitter.h"

class XBasicEmitter : public XParticleEmitter {
  ZEL_DECLARE_CLASS(XBasicEmitter, XContainerClass)

 public:
  XBasicEmitter();
  ~XBasicEmitter() override;

  // Smallest spin magnitude, degrees per second.
  float GetMinRotationRate() const { return m_MinRotationRate; }
  void SetMinRotationRate(float value) { m_MinRotationRate = value; }
  // Largest spin magnitude; 0.001 is added when it equals the smallest.
  float GetMaxRotationRate() const { return m_MaxRotationRate; }
  void SetMaxRotationRate(float value) { m_MaxRotationRate = value; }
  // None keeps no rotation array; Static gives a random fixed angle.
  RotationDirection GetRotationDirection() const { return m_RotationDirection; }
  void SetRotationDirection(RotationDirection value) { m_RotationDirection = value; }
  // Speed multiplier reached after InitialEnergy seconds; 1 never damps.
  float GetFinalSpeedFactor() const { return m_FinalSpeedFactor; }
  void SetFinalSpeedFactor(float value) { m_FinalSpeedFactor = value; }
  // Animation cells (a power of two); 2 or more keeps a frame array.
  uint32_t GetNumFrames() const { return m_NumFrames; }
  void SetNumFrames(uint32_t value) { m_NumFrames = value; }
  // A new particle starts at a random cell instead of 0.
  bool GetRandomStartFrame() const { return m_RandomStartFrame; }
  void SetRandomStartFrame(bool value) { m_RandomStartFrame = value; }
  // Cells per second over a particle's age; below 1 no animation.
  float GetAnimationFrameRate() const { return m_AnimationFrameRate; }
  void SetAnimationFrameRate(float value) { m_AnimationFrameRate = value; }
  // Two-stage size: factor reached at the end of the first stage.
  float GetTargetSizeFactor() const { return m_TargetSizeFactor; }
  void SetTargetSizeFactor(float value) { m_TargetSizeFactor = value; }
  // Remaining energy at which the first size stage begins.
  float GetFirstSizeChangeStart() const { return m_FirstSizeChangeStart; }
  void SetFirstSizeChangeStart(float value) { m_FirstSizeChangeStart = value; }
  // Remaining energy at which the first size stage ends.
  float GetFirstSizeChangeEnd() const { return m_FirstSizeChangeEnd; }
  void SetFirstSizeChangeEnd(float value) { m_FirstSizeChangeEnd = value; }
  // Remaining energy at which the second size stage begins.
  float GetSecondSizeChangeStart() const { return m_SecondSizeChangeStart; }
  void SetSecondSizeChangeStart(float value) { m_SecondSizeChangeStart = value; }
  // Remaining energy at which the second size stage ends.
  float GetSecondSizeChangeEnd() const { return m_SecondSizeChangeEnd; }
  void SetSecondSizeChangeEnd(float value) { m_SecondSizeChangeEnd = value; }
  // Colour of a new particle.
  const XColor4f* GetInitialColour() const { return &m_InitialColour; }
  void SetInitialColour(const XColor4f* value) {
    if (value) m_InitialColour = *value;
  }
  // Colour at the end of the first colour stage.
  const XColor4f* GetTargetColour() const { return &m_TargetColour; }
  void SetTargetColour(const XColor4f* value) {
    if (value) m_TargetColour = *value;
  }
  // Colour at the end of life, or of the second stage.
  const XColor4f* GetFinalColour() const { return &m_FinalColour; }
  void SetFinalColour(const XColor4f* value) {
    if (value) m_FinalColour = *value;
  }
  // Remaining energy at which the first colour stage begins.
  float GetFirstColourChangeStart() const { return m_FirstColourChangeStart; }
  void SetFirstColourChangeStart(float value) { m_FirstColourChangeStart = value; }
  // Remaining energy at which the first colour stage ends.
  float GetFirstColourChangeEnd() const { return m_FirstColourChangeEnd; }
  void SetFirstColourChangeEnd(float value) { m_FirstColourChangeEnd = value; }
  // Remaining energy at which the second colour stage begins.
  float GetSecondColourChangeStart() const { return m_SecondColourChangeStart; }
  void SetSecondColourChangeStart(float value) { m_SecondColourChangeStart = value; }
  // Remaining energy at which the second colour stage ends.
  float GetSecondColourChangeEnd() const { return m_SecondColourChangeEnd; }
  void SetSecondColourChangeEnd(float value) { m_SecondColourChangeEnd = value; }

  static ZelResult InitClass(ZelClass* cls);

 private:
  float m_MinRotationRate = 0.0f;
  float m_MaxRotationRate = 0.0f;
  RotationDirection m_RotationDirection = kRotationDirectionNone;
  float m_FinalSpeedFactor = 0.0f;
  uint32_t m_NumFrames = 0;
  bool m_RandomStartFrame = false;
  float m_AnimationFrameRate = 0.0f;
  float m_TargetSizeFactor = 0.0f;
  float m_FirstSizeChangeStart = 0.0f;
  float m_FirstSizeChangeEnd = 0.0f;
  float m_SecondSizeChangeStart = 0.0f;
  float m_SecondSizeChangeEnd = 0.0f;
  XColor4f m_InitialColour{0.0f, 0.0f, 0.0f, 0.0f};
  XColor4f m_TargetColour{0.0f, 0.0f, 0.0f, 0.0f};
  XColor4f m_FinalColour{0.0f, 0.0f, 0.0f, 0.0f};
  float m_FirstColourChangeStart = 0.0f;
  float m_FirstColourChangeEnd = 0.0f;
  float m_SecondColourChangeStart = 0.0f;
  float m_SecondColourChangeEnd = 0.0f;
};
